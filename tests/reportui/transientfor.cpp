/*
 * Reads the window that the X server records as the owner of a widget's top-level window,
 * returning 0 when not on X or no owner is set.
 */
#include "transientfor.h"

#include <QGuiApplication>
#include <QWidget>

// Last, because Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace twtest {

unsigned long transientfor(QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* d = x11 ? x11->display() : nullptr;
    if (!d || !w) {
        return 0;
    }
    // Flushes queued requests first, so a hint Qt just set is on the server before it is read.
    XSync(d, False);
    ::Window parent = 0;
    if (!XGetTransientForHint(d, static_cast<::Window>(w->winId()), &parent)) {
        return 0;
    }
    return parent;
}

}  // namespace twtest
