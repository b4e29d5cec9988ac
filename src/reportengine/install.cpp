#include "reportengine/install.h"

#include <QApplication>
#include <QWidget>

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

// The grid of an open grading editor, found by the editor's and the grid's names.
const FlexGridModel* editorgrid(const char* window, const char* grid)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == window) {
            if (auto* g = w->findChild<FlexGrid*>(grid)) {
                return &g->grid();
            }
        }
    }
    return nullptr;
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
