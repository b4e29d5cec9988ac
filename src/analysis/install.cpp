#include "analysis/install.h"

#include <QApplication>

#include "analysis/frmcompare.h"
#include "analysis/frmgraph.h"
#include "analysis/frmgrone.h"
#include "analysis/frmmulti.h"
#include "analysis/frmstatistic.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/portal.h"

namespace tw {

void installanalysisportals()
{
    setportalopener("frmstatistic", openfrmstatistic);
    setportalopener("frmgrone", openfrmgrone);
    setportalopener("frmmulti", openfrmmulti);
    // Reached by name too: the graph of grade title `curindex` of the current class, and the
    // comparison of the open classes.
    setportalopener("frmgraph", [] { opengraph(workslot(), curindex, nullptr); });
    setportalopener("frmcompare", [] {
        frmcompare w(QApplication::activeWindow());
        showmodal(w);
    });
}

}  // namespace tw
