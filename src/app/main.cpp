// Start-up only: the memory set-up, the application, then the program's run with its frame.
#include <QApplication>

#include "app/programstart.h"
#include "platform/memory.h"

int main(int argc, char** argv)
{
    tw::keepfreedmemory();
    QApplication app(argc, argv);
    return tw::runprogram(tw::framewindow);
}
