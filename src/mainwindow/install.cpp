#include "mainwindow/install.h"

#include <QApplication>

#include "core/globals.h"
#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/portals.h"
#include "mainwindow/printerwin.h"

namespace tw {

void installmainwindowportals()
{
    setportalopener("frmpassword", [] { showpassword(); });
    // The class file readers ask for the password of a protected file through it.
    hooks.passwordportal = [] { openportal("frmpassword"); };
    setportalopener("frmWizard", [] { showwizard(); });
    setportalopener("frmclassinfo", [] { showclassinfo(); });
    setportalopener("printerfont", [] { printerfont(QApplication::activeWindow()); });
    setportalopener("printersetup", [] { printersetup(QApplication::activeWindow(), pdprintsetup); });
}

}  // namespace tw
