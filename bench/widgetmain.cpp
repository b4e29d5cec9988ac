// The main of the benchmarks that need windows or print targets: offscreen unless a platform is
// named, the memory set-up the program makes at start, and one application object started as the
// program starts it (its name and the keyboard's rules).
#include "benchrun.h"

#include <QApplication>
#include <cstdlib>

#include "platform/appstart.h"
#include "platform/memory.h"

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tw::keepfreedmemory();  // as the program does at start
    QApplication app(argc, argv);
    tw::startapplication();
    return twbench::runall(argc, argv);
}
