// The user's one temporary file, written for a hand-over (a report's text or a letter to the
// e-mail portal, a report's text on its way to an HTML page).
#pragma once

#include <functional>
#include <string>

namespace tw {

// The user's one temporary file (makeprivatetempfile) as `write` writes it, readable by the user
// alone: its path, or "" when the file could not be made (said here) or written (`write` says
// why). Every temporary text of the program goes this way.
std::string writetempfile(const std::function<bool(const std::string& path)>& write);

}  // namespace tw
