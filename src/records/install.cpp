/*
 * Registers one opener per portal name. Four portals get a modalview opener, which builds a modal
 * window of the current work slot; the others get the opener functions of their own headers.
 * frmEmarks alone is registered through setportalopenerat.
 */
#include "records/install.h"

#include <QApplication>

#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/portal.h"
#include "records/frminfo.h"
#include "records/frmmgrade.h"
#include "records/frmrollbook.h"
#include "records/frmsingles.h"
#include "records/frmadd.h"
#include "records/frmdelete.h"
#include "records/frmedit.h"
#include "records/frmstudents.h"
#include "records/frmdgrade.h"
#include "records/frmemarks.h"
#include "records/frmemarkss.h"
#include "records/frmmarks.h"

namespace tw {

namespace {

// A modal view of the class handed in (workslot), bound to that class's slot.
template <class Window>
PortalOpener modalview()
{
    // The lambda captures nothing: workslot and the active window are read each time the opener
    // runs, and the window lives on the stack for the length of that call.
    return [] {
        Window w(workslot(), QApplication::activeWindow());
        showmodal(w);
    };
}

}  // namespace

void installrecordsportals()
{
    setportalopener("frmMgrade", modalview<frmMgrade>());
    setportalopener("frminfo", modalview<frminfo>());
    setportalopener("frmsingles", modalview<frmsingles>());
    setportalopener("FRMROLLBOOK", modalview<FRMROLLBOOK>());
    setportalopener("frmAdd", showfrmadd);
    setportalopener("frmEdit", showfrmedit);
    setportalopener("frmdelete", showfrmdelete);
    setportalopener("frmstudents", showstudentpicker);
    setportalopener("frmMarks", openfrmMarks);
    setportalopener("frmdGrade", openfrmdGrade);
    setportalopenerat("frmEmarks", openfrmEmarks);
    setportalopener("frmEMarksS", openfrmEMarksS);
}

}  // namespace tw
