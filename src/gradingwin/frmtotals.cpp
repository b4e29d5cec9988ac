/*
 * A window that lists the 26 grade types by name and code, with a total for each type in column 2
 * that the weight editors write. loadtotals builds it only when its QPointer is empty. The window
 * deletes itself on closing, which clears the pointer, so the next call builds a new one. follow
 * rewrites only the names and codes, leaving the editors' totals in place.
 */
#include "gradingwin/frmtotals.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "grading/categories.h"
#include "platform/flexgrid.h"
#include "platform/textcodec.h"

namespace tw {

frmtotals::frmtotals(Integer method) : GradingPortal("frmtotals", QStringLiteral("Totals for Weights Entered"))
{
    typegrid = new FlexGrid(this);
    typegrid->setObjectName(QStringLiteral("typegrid"));
    ok = button("ok", QStringLiteral("&OK"));
    connect(ok, &QPushButton::clicked, this, [this] { finish(); });
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(typegrid);
    lay->addWidget(ok, 0, Qt::AlignHCenter);
    filltotals(method);
    setMinimumWidth(captionwidth());
    resize(minimumSizeHint().width(), 560);
}

frmtotals* loadtotals(QPointer<frmtotals>& window, Integer method, int slot)
{
    if (!window) {
        // on lives only while the window is built, so the type names and codes come from the
        // editor's class.
        OnClass on(slot);  // made at any key of the editor: its names and codes of the editor's class
        window = new frmtotals(method);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

void frmtotals::filltotals(Integer method)
{
    FlexGridModel& g = typegrid->grid();
    // Row 0 is the heading; rows 1..26 are the types.
    g.setRows(27);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const int widths[] = {1900, 650, 700};
    for (int c = 0; c < 3; ++c) {
        g.setColWidth(c, widths[c]);
    }
    // Method 5 takes the heading from the class's own weightmethod; methods 2 and 3 head the
    // column "Points", any other "Weight".
    int m = method == 5 ? cls().weightmethod : method;
    g.setTextMatrix(0, 0, QStringLiteral("NAME of TYPE"));
    g.setTextMatrix(0, 1, QStringLiteral("Type"));
    g.setTextMatrix(0, 2, (m == 2 || m == 3) ? QStringLiteral("Points") : QStringLiteral("Weight"));
    for (int t = 1; t <= 26; ++t) {
        // Each total reads 0 until an editor writes its sums.
        g.setTextMatrix(t, 2, QStringLiteral("0"));
    }
    filltypes();
    typegrid->setRow(1);
    fitcolumns(*typegrid, true);
}

bool frmtotals::filltypes()
{
    std::array<Text, 27> names, codes;
    catnames(names);
    catcodes(codes);
    bool changed = false;
    for (int t = 1; t <= 26; ++t) {
        const QString name = fromclass(names[static_cast<std::size_t>(t)]);
        const QString code = fromclass(codes[static_cast<std::size_t>(t)]);
        // Each cell is compared before it is overwritten; once one differs, the comparison is
        // skipped for the rest of the loop.
        changed = changed || typegrid->TextMatrix(t, 0) != name || typegrid->TextMatrix(t, 1) != code;
        typegrid->setTextMatrix(t, 0, name);
        typegrid->setTextMatrix(t, 1, code);
    }
    return changed;
}

bool frmtotals::follow()
{
    return filltypes();
}

}  // namespace tw
