#include "mainwindow/install.h"

#include "core/globals.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/portals.h"

namespace tw {

void installmainwindowportals()
{
    setportalopener("frmpassword", [] { showpassword(); });
    // The class file readers ask for the password of a protected file through it.
    hooks.passwordportal = [] { openportal("frmpassword"); };
}

}  // namespace tw
