#include "mainwindow/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installmainwindowportals()
{
}

}  // namespace tw
