/*
 * Starts the program in a fixed order: the application set-up, report fonts, window fitting, every
 * folder's portal openers and the program icon, then the first window and the event loop.
 * installportals runs inside startprogram before first builds the frame, so the portals are
 * registered by name before the frame exists. runprogram takes the window builder as a function so
 * that a test can start the same sequence with its own window.
 */
#include "app/programstart.h"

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

int runprogram(const std::function<std::unique_ptr<QWidget>()>& first)
{
    startprogram();
    // The window is owned here until exec returns. When first gives null, nothing is shown, but
    // the loop still runs.
    std::unique_ptr<QWidget> window = first();
    if (window) {
        window->show();
        window->activateWindow();
    }
    return QApplication::exec();
}

std::unique_ptr<QWidget> framewindow()
{
    // Each argument is one class file (the shell has split and unquoted them).
    QStringList args = QApplication::arguments();
    // The first argument is the program's own path, not a class file.
    args.removeFirst();
    return std::make_unique<MDIForm1>(args);
}

}  // namespace tw
