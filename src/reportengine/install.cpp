#include "reportengine/install.h"

#include <QApplication>
#include <QWidget>

#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "reportengine/frmmargins.h"
#include "reportengine/run.h"
#include "reportengine/schemeprints.h"

namespace tw {

namespace {

// The grid of the open grading editor that prints, found by the editor's and the grid's names:
// with editors of the same kind open on several classes, the one of the class the editor's Print
// hands in (each editor's click runs on its own class), never another class's.
const FlexGridModel* editorgrid(const char* window, const char* grid)
{
    const FlexGridModel* any = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() != window) {
            continue;
        }
        auto* g = w->findChild<FlexGrid*>(grid);
        if (!g) {
            continue;
        }
        if (const auto* watcher = dynamic_cast<const ClassWatcher*>(w)) {
            if (watcher->watching() && watcher->watchedslot() == workslot()) {
                return &g->grid();
            }
            continue;  // an editor of another class
        }
        if (!any) {
            any = &g->grid();
        }
    }
    return any;
}

void printeditor(const char* window, const char* grid,
                 void (*print)(PrintTarget&, const GridCells&))
{
    const FlexGridModel* model = editorgrid(window, grid);
    GridCells cells = [model](int row, int col) {
        return model ? model->TextMatrix(row, col) : QString();
    };
    MeasureTarget page;  // the editor's own page set-up: margins, pagewidth, pagebottom
    pagesetup(page, false, printer().Width(), printer().Height());
    print(printer(), cells);
}

}  // namespace

void installreportengineportals()
{
    setportalopener("frmmargins", [] {
        frmmargins dlg(QApplication::activeWindow());
        showmodal(dlg);
    });
    setportalopener("printweights", [] { printeditor("frmweights", "grdgrade", printweights); });
    setportalopener("printpoints", [] { printeditor("frmpoints", "grdgrade", printpoints); });
    setportalopener("printpercents", [] { printeditor("frmpercents", "typegrid", printpercents); });
}

}  // namespace tw
