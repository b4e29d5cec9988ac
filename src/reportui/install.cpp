#include "reportui/install.h"

#include <QApplication>
#include <QPointer>

#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/beside.h"
#include "reportengine/run.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"

namespace tw {

void installreportuiportals()
{
    // One selection portal at a time; opening it again brings it forward.
    setportalopener("frmprintall", [] {
        static QPointer<frmprintall> open;
        if (open && open->slot() != workslot()) {
            open->close();
        }
        if (!open) {
            open = new frmprintall;
        }
        showbeside(open);
    });
    // The preview of the run the engine counted last (a report counted by another portal).
    setportalopener("frmprintpre", [] {
        showpreview(currentrun());
    });
}

}  // namespace tw
