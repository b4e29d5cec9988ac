#include "platform/busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace tw {

namespace {
int depth = 0;  // the pointer is restored once per "on", never more
}

void busycursor(bool on)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return;
    }
    if (on) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++depth;
    } else if (depth > 0) {
        QGuiApplication::restoreOverrideCursor();
        --depth;
    }
}

}  // namespace tw
