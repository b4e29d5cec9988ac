// The class window's data menus and toolbar, as the attendance windows leave a class.
#pragma once

namespace tw {

// Sets the data menus and toolbar of a slot's class window for its class as it now stands (days,
// periods), whatever class is current meanwhile.
void slotmenus(int slot);

}  // namespace tw
