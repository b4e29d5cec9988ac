// Installs the openers of this folder's portals (the grading-scheme windows (they redraw the class window, which sits above the grading engine)).
#pragma once

namespace tw {

void installgradingwinportals();

}  // namespace tw
