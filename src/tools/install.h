// Installs the openers of this folder's portals (word processor, letters and labels, e-mail, seating charts).
#pragma once

namespace tw {

void installtoolsportals();

}  // namespace tw
