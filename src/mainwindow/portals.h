// The portals (and the few commands) that belong to other parts of the program, reached by name.
// A menu command sets the hand-over globals its portal reads, then calls openportal(); a part
// that owns a portal installs its opener once at start. An opener not installed does nothing,
// so every command can be wired before its portal exists.
#pragma once

#include <functional>
#include <string>

namespace tw {

using PortalOpener = std::function<void()>;

void setportalopener(const std::string& name, PortalOpener opener);  // empty opener removes
bool hasportalopener(const std::string& name);
void openportal(const std::string& name);

}  // namespace tw
