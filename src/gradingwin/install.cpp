#include "gradingwin/install.h"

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

void openoptions(bool modal)
{
    if (!classopen()) {
        return;
    }
    if (modal) {
        showmodal<frmoptions>();
    } else {
        showmodeless<frmoptions>();
    }
}

void openroundoff(bool modal)
{
    if (!classopen()) {
        return;
    }
    if (modal) {
        showmodal<frmroundoff>();
    } else {
        showmodeless<frmroundoff>();
    }
}

void openweights()
{
    if (classopen()) {
        showmodeless<frmweights>();
    }
}

void openpercents(bool modal)
{
    if (!classopen()) {
        return;
    }
    if (modal) {
        showmodal<frmpercents>();
    } else {
        showmodeless<frmpercents>();
    }
}

void openpoints()
{
    if (classopen()) {
        showmodeless<frmpoints>();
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
    setportalopener("frmoptions", [] { openoptions(true); });
    setportalopener("frmroundoff", [] { openroundoff(true); });
    setportalopener("frmweights", [] { openweights(); });
    setportalopener("frmpercents", [] { openpercents(false); });
    setportalopener("frmpoints", [] { openpoints(); });
    setportalopener("frmscrnavg", [] { openscrnavg(); });
    setportalopener("frmgradesave", [] { opengradesave(); });
    setportalopener("frmletter", [] { openletter(); });
}

}  // namespace tw
