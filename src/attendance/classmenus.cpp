#include "attendance/classmenus.h"

#include "core/globals.h"
#include "mainwindow/classwin.h"

namespace tw {

void slotmenus(int slot)
{
    const Integer keep = curclass;
    curclass = static_cast<Integer>(slot);
    setmenus(true);
    curclass = keep;
}

}  // namespace tw
