#include "attendance/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installattendanceportals()
{
}

}  // namespace tw
