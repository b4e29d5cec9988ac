#include "attendance/install.h"

#include <QApplication>

#include "attendance/attendance.h"
#include "attendance/frmatsum.h"
#include "attendance/frmatt.h"
#include "attendance/frmdatt.h"
#include "attendance/frmeatt.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/portals.h"
#include "platform/beside.h"
#include "platform/msgbox.h"
#include "platform/portal.h"

namespace tw {

namespace {

template <class Window>
PortalOpener modal()
{
    return [] {
        Window w(workslot(), QApplication::activeWindow());
        showmodal(w);
    };
}

// The caption of the class a modeless register was opened for, kept on the register.
constexpr const char* heldcaption = "heldcaption";

void openregister_()
{
    // One register at a time: a second request brings it to the front. When it holds another
    // class, the teacher is told so, not left to take this class's attendance on its students.
    if (frmAtt* open = openregister()) {
        if (!open->heldfor(workslot())) {
            // Named as it was opened: its class may be closed by now and its slot hold another.
            MsgBox(QStringLiteral("The daily attendance of ") + open->property(heldcaption).toString() +
                       QStringLiteral(" is open. Leave it by Exit or Cancel before you open the daily attendance of another class."),
                   mb::OKOnly | mb::Information, QString::fromLatin1(noteteacher));
        }
        open->raise();
        open->activateWindow();
        return;
    }
    const Integer mode = opcode;
    if (mode == 112) {
        frmAtt w(workslot(), mode, QApplication::activeWindow());
        if (w.loaded()) {
            showmodal(w);
        }
        return;
    }
    const int slot = workslot();
    auto* w = new frmAtt(slot, mode, QApplication::activeWindow());
    if (!w->loaded()) {
        delete w;
        return;
    }
    if (slot >= 1 && slot <= maxopen) {
        if (const Form1* c = classwin[static_cast<std::size_t>(slot - 1)]) {
            w->setProperty(heldcaption, c->caption());
        }
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    showbeside(w);  // kept above the frame, below its menus
}

}  // namespace

void installattendanceportals()
{
    setportalopener("frmAtt", openregister_);
    setportalopener("frmAtsum", modal<frmAtsum>());
    setportalopener("frmEatt", modal<frmEatt>());
    setportalopener("frmDatt", modal<frmDatt>());
    // The converters of older class files rebuild the calculated periods through it.
    hooks.periodsummary = [] { periodsummary(workclass()); };
}

}  // namespace tw
