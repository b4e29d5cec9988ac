// Start-up only: the application, the program's start, the frame with the command line.
#include <QApplication>
#include <QStringList>

#include "app/programstart.h"
#include "mainwindow/mdiform1.h"
#include "platform/memory.h"

int main(int argc, char** argv)
{
    tw::keepfreedmemory();
    QApplication app(argc, argv);
    tw::startprogram();
    // Each argument is one class file (the shell has split and unquoted them).
    QStringList args = QApplication::arguments();
    args.removeFirst();
    tw::MDIForm1 frame(args);
    frame.show();
    frame.activateWindow();
    return app.exec();
}
