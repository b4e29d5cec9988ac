#include "gradingwin/install.h"

#include <QApplication>

#include "core/classscope.h"

#include "gradingwin/frmcategories.h"
#include "gradingwin/frmgradesave.h"
#include "gradingwin/frmletter.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "gradingwin/openers.h"
#include "mainwindow/portals.h"

namespace tw {

namespace {
// A class must be open in the slot handed in (the window's that opens it) for any grading window.
bool classopen()
{
    const int s = workslot();
    return s >= 1 && s <= maxopen && classes[static_cast<std::size_t>(s)].inuse == 10;
}
}  // namespace

Opened handedover()
{
    return Opened{curmethod, opcode};
}

namespace {

// The modeless editor of type T already open on the class handed in, brought forward: a second
// request for it on that class is the same window again, which takes what the later request
// opens it with (the command chosen last decides).
template <class T>
bool forward(const char* name, Opened with)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* t = qobject_cast<T*>(w);
        if (t && w->objectName() == QLatin1String(name) && t->isVisible() && !t->isModal() &&
            t->slot() == workslot() && t->watching()) {
            t->retake(with);
            t->raise();
            t->activateWindow();
            return true;
        }
    }
    return false;
}

}  // namespace

void openoptions(bool modal, Opened with)
{
    if (!classopen()) {
        return;
    }
    if (modal) {
        showmodal<frmoptions>(with);
    } else {
        showmodeless<frmoptions>(with);
    }
}

void openroundoff(bool modal, Opened with)
{
    if (!classopen()) {
        return;
    }
    if (modal) {
        showmodal<frmroundoff>(with);
    } else {
        showmodeless<frmroundoff>(with);
    }
}

void openweights(Opened with)
{
    if (classopen() && !forward<frmweights>("frmweights", with)) {
        showmodeless<frmweights>(with);
    }
}

void openpercents(bool modal, Opened with)
{
    if (!classopen()) {
        return;
    }
    if (modal) {
        showmodal<frmpercents>(with);
    } else if (!forward<frmpercents>("frmpercents", with)) {
        showmodeless<frmpercents>(with);
    }
}

void openpoints(Opened with)
{
    if (classopen() && !forward<frmpoints>("frmpoints", with)) {
        showmodeless<frmpoints>(with);
    }
}

void openscrnavg()
{
    if (classopen()) {
        showmodeless<frmscrnavg>();
    }
}

void opengradesave()
{
    if (classopen()) {
        showmodal<frmgradesave>();
    }
}

void openletter()
{
    if (classopen()) {
        showmodal<frmletter>();
    }
}

void installgradingwinportals()
{
    setportalopener("frmcategories", [] { showcategories(); });
    // A menu sets the hand-over (`curmethod`, `opcode`) and opens by name in one command: the
    // window opened takes it as its own at once.
    setportalopener("frmoptions", [] { openoptions(true, handedover()); });
    setportalopener("frmroundoff", [] { openroundoff(true, handedover()); });
    setportalopener("frmweights", [] { openweights(handedover()); });
    setportalopener("frmpercents", [] { openpercents(false, handedover()); });
    setportalopener("frmpoints", [] { openpoints(handedover()); });
    setportalopener("frmscrnavg", [] { openscrnavg(); });
    setportalopener("frmgradesave", [] { opengradesave(); });
    setportalopener("frmletter", [] { openletter(); });
}

}  // namespace tw
