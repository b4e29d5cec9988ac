// Start-up only: the application, the report fonts, the frame with the command line.
#include <QApplication>
#include <QStringList>

#include "analysis/install.h"
#include "attendance/install.h"
#include "gradingwin/install.h"
#include "mainwindow/fitwindow.h"
#include "mainwindow/install.h"
#include "mainwindow/mdiform1.h"
#include "records/install.h"
#include "reportengine/install.h"
#include "reportui/install.h"
#include "tools/install.h"
#include "platform/appstart.h"
#include "platform/fonts.h"
#include "platform/icons.h"
#include "platform/memory.h"

int main(int argc, char** argv)
{
    tw::keepfreedmemory();
    QApplication app(argc, argv);
    tw::startapplication();
    tw::registerfonts();
    tw::fitwindowsonscreen();
    tw::installmainwindowportals();
    tw::installreportengineportals();
    tw::installrecordsportals();
    tw::installgradingwinportals();
    tw::installattendanceportals();
    tw::installanalysisportals();
    tw::installreportuiportals();
    tw::installtoolsportals();
    QApplication::setWindowIcon(tw::programicon());
    // Each argument is one class file (the shell has split and unquoted them).
    QStringList args = QApplication::arguments();
    args.removeFirst();
    tw::MDIForm1 frame(args);
    frame.show();
    frame.activateWindow();
    return app.exec();
}
