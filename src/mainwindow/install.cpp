#include "mainwindow/install.h"

#include "mainwindow/frmtxt.h"
#include "mainwindow/portals.h"

namespace tw {

void installmainwindowportals()
{
    setportalopener("frmtxt", [] { showfrmtxt(); });
}

}  // namespace tw
