/*
 * Remakes a slot's class window menus while that slot's class is current.
 */
#include "attendance/classmenus.h"

#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/classwin.h"

namespace tw {

void slotmenus(int slot)
{
    OnClass on(slot);
    setmenus(true);
}

}  // namespace tw
