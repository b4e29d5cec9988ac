// The window a top-level window tells the X window system it belongs to (WM_TRANSIENT_FOR).
#pragma once

class QWidget;

namespace twtest {

// The X window id of the window `w` belongs to; 0 for none, or off an X server.
unsigned long transientfor(QWidget* w);

}  // namespace twtest
