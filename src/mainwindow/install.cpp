#include "mainwindow/install.h"

#include <QApplication>

#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/portals.h"
#include "mainwindow/printerwin.h"

namespace tw {

void installmainwindowportals()
{
    setportalopener("frmWizard", [] { showwizard(); });
    setportalopener("frmclassinfo", [] { showclassinfo(); });
    setportalopener("printerfont", [] { printerfont(QApplication::activeWindow()); });
    setportalopener("printersetup", [] { printersetup(QApplication::activeWindow(), pdprintsetup); });
}

}  // namespace tw
