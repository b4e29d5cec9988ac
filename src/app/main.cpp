// Start-up only: the application, the report fonts, the frame with the command line.
#include <QApplication>
#include <QStringList>

#include "mainwindow/mdiform1.h"
#include "platform/fonts.h"
#include "platform/memory.h"

int main(int argc, char** argv)
{
    tw::keepfreedmemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallwick"));
    tw::registerfonts();
    // The command line is one class file taken whole, blanks and all.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    tw::MDIForm1 frame(args.join(QLatin1Char(' ')));
    frame.show();
    frame.activateWindow();
    return app.exec();
}
