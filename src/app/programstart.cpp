#include "app/programstart.h"

#include <QApplication>

#include "analysis/install.h"
#include "attendance/install.h"
#include "gradingwin/install.h"
#include "mainwindow/fitwindow.h"
#include "mainwindow/install.h"
#include "records/install.h"
#include "reportengine/install.h"
#include "reportui/install.h"
#include "tools/install.h"
#include "platform/appstart.h"
#include "platform/fonts.h"
#include "platform/icons.h"

namespace tw {

void startprogram()
{
    startapplication();
    registerfonts();
    fitwindowsonscreen();
    installportals();
    QApplication::setWindowIcon(programicon());
}

void installportals()
{
    installmainwindowportals();
    installreportengineportals();
    installrecordsportals();
    installgradingwinportals();
    installattendanceportals();
    installanalysisportals();
    installreportuiportals();
    installtoolsportals();
}

}  // namespace tw
