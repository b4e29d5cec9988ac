// Installs the openers of the main window's own portals (wizard, class information, text file,
// password, printer font and set-up).
#pragma once

namespace tw {

void installmainwindowportals();

}  // namespace tw
