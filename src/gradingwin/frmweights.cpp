/*
 * Edits one weight for each grade title: the grid shows title, type, the old weight stored on the
 * title, and a new weight in column 3 that the teacher types or fills with the buttons. Each edit
 * marks itemstate 1 and runs recompute. recompute updates the total, the extra credit and the
 * per-type sums in the totals window. exit_Click checks the drop settings and that the total is
 * 100, writes column 3 into itemweights by title, and sets weightmethod 0. It may save, then opens
 * the options or the rounding portal.
 */
#include "gradingwin/frmweights.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/scheme.h"
#include "core/text.h"
#include "grading/categories.h"
#include "grading/schemeedit.h"
#include "gradingwin/editgrid.h"
#include "gradingwin/frmtotals.h"
#include "gradingwin/openers.h"
#include "mainwindow/portals.h"
#include "platform/beside.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

frmweights::frmweights(Opened with)
    : WeightEditor("frmweights", QStringLiteral("Weights Portal - Individual Items"), with)
{
    grdgrade = new FlexGrid(this);
    grdgrade->setObjectName(QStringLiteral("grdgrade"));
    totals = label("totals");
    extra = label("extra");
    labs->setText(QStringLiteral("Drop \"ABS\"/\"EXC\" or  \"NEW\" as lowest"));
    newwt = button("newwt", QStringLiteral("&New"));
    equal = button("equal", QStringLiteral("&Equal"));
    oldwt = button("oldwt", QStringLiteral("&Use Old"));
    clearwt = button("clearwt", QStringLiteral("C&lear"));
    paste = button("paste", QStringLiteral("Copy &To"));
    frombd = button("frombd", QStringLiteral("Paste &From"));
    types = button("types", QStringLiteral("T&ypes"));
    prints = button("prints", QStringLiteral("&Print"));
    cancel = button("cancel", QStringLiteral("&Cancel"));
    exit = button("exit", QStringLiteral("C&ontinue"));

    auto act = [this](QPushButton* b, void (frmweights::*fn)()) { onclick(b, [this, fn] { (this->*fn)(); }); };
    act(newwt, &frmweights::newwt_Click);
    act(equal, &frmweights::equal_Click);
    act(oldwt, &frmweights::oldwt_Click);
    act(clearwt, &frmweights::clearwt_Click);
    act(paste, &frmweights::paste_Click);
    act(frombd, &frmweights::frombd_Click);
    act(types, &frmweights::types_Click);
    act(prints, &frmweights::prints_Click);
    act(exit, &frmweights::exit_Click);
    connect(cancel, &QPushButton::clicked, this, &GradingPortal::reject);

    // Layout: the grid on the left, the frames on the right.
    auto* side = new QVBoxLayout;
    auto* ft = frame("frameTotal", QStringLiteral("Total Weights"));
    (new QVBoxLayout(ft))->addWidget(totals);
    auto* fe = frame("frameExtra", QStringLiteral("Extra Credit"));
    (new QVBoxLayout(fe))->addWidget(extra);
    auto* fw = frame("frameWeights", QStringLiteral("Weights"));
    auto* gw = new QGridLayout(fw);
    gw->addWidget(newwt, 0, 0);
    gw->addWidget(equal, 0, 1);
    gw->addWidget(oldwt, 1, 0);
    gw->addWidget(clearwt, 1, 1);
    auto* fc = frame("frameClip", QStringLiteral("Clip Board"));
    auto* hc = new QHBoxLayout(fc);
    hc->addWidget(paste);
    hc->addWidget(frombd);
    auto* fs = frame("frameShow", QStringLiteral("Show Total"));
    (new QVBoxLayout(fs))->addWidget(types);
    auto* fp = frame("framePrint", QStringLiteral("Print Weights"));
    (new QVBoxLayout(fp))->addWidget(prints);
    auto* fd = frame("frameDrop", QStringLiteral("Drop Lowest Grade"));
    auto* vd = new QVBoxLayout(fd);
    vd->addWidget(dropyn);
    vd->addWidget(droptype);
    vd->addWidget(labs);
    auto* totalsrow = new QHBoxLayout;
    totalsrow->addWidget(ft);
    totalsrow->addWidget(fe);
    side->addLayout(totalsrow);
    side->addWidget(fw);
    side->addWidget(fd);
    auto* small = new QHBoxLayout;
    small->addWidget(fc);
    small->addWidget(fs);
    small->addWidget(fp);
    side->addLayout(small);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    side->addStretch();
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(grdgrade, 1);
    lay->addLayout(side);

    // Tab as the weights are filled: the grid, the buttons that fill it, the drop options, then
    // the clipboard, the totals by type, printing, Continue and Cancel.
    taborder({grdgrade, newwt, equal, oldwt, clearwt, dropyn, droptype, labs, paste, frombd, types, prints,
              exit, cancel});

    // Column 3 is edited as text. Before an edit, the hook marks itemstate on this window's class;
    // after it, the totals are worked out again.
    auto* eg = weights_ = new EditGrid(grdgrade, 3, EditGrid::TextMode);
    eg->before = [this](int) {
        if (bind()) {
            OnClass on(slot());
            cls().itemstate = 1;
        }
    };
    eg->edited = [this](int) { recompute(); };

    // Opening.
    loading_ = true;
    loadtotals(totals_, opened().method, slot());
    catcodes(typecodes);
    ClassRec& c = cls();
    // Sized ntitles+1 so titles index from 1; a negative ntitles leaves one entry.
    c.itemweights.resize(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1);
    makeweightgrid();
    eg->newcell = true;
    recompute();
    dropyn->setChecked(false);
    labs->setEnabled(false);
    labs->setChecked(false);
    // The class stores -1 for a checked option; dropyn is checked only when anydrop() returns 2
    // and dropsingle is -1.
    if (c.dropabs == -1) {
        labs->setChecked(true);
    }
    if (c.droptype == -1) {
        droptype->setChecked(true);
    }
    if (anydrop() == 2 && c.dropsingle == -1) {
        dropyn->setChecked(true);
    }
    loading_ = false;
    // The grid's column widths plus room for the side frames, turned into pixels, plus 420.
    resize(grdgrade->pixels(3450 + 530 + 780 + 1300 + 600) + 420, 560);
    // The keyboard starts in the first weight a key can change, the row that shows selected,
    // not on the first check box.
    firstweight();
}

bool frmweights::isextra(int row) const
{
    // A row counts as extra credit when its trimmed type is exactly "X".
    return grdgrade->TextMatrix(row, 1).trimmed() == QLatin1String("X");
}

void frmweights::filltitle(int row, int t)
{
    const ClassRec& c = cls();
    const GradeTitleRec& ti = c.titles[static_cast<std::size_t>(t)];
    grdgrade->setTextMatrix(row, 0, fromclass(ti.title));
    grdgrade->setTextMatrix(row, 1, fromclass(ti.itemtype));
    grdgrade->setTextMatrix(row, 2, shown(ti.weight));
    const auto k = static_cast<std::size_t>(t);
    // A title past the end of itemweights shows a zero new weight.
    grdgrade->setTextMatrix(row, 3, shown(k < c.itemweights.size() ? c.itemweights[k] : Currency()));
}

void frmweights::makeweightgrid()
{
    const ClassRec& c = cls();
    FlexGridModel& g = grdgrade->grid();
    g.setRedraw(false);
    g.setCols(4);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const int widths[] = {3450, 530, 780, 1300};
    const char* heads[] = {"  TITLES", "Type", "Old Wts.", "New Wts."};
    for (int k = 0; k < 4; ++k) {
        g.setColWidth(k, widths[k]);
        g.setColAlignment(k, Qt::AlignLeft | Qt::AlignTop);
        g.setTextMatrix(0, k, QString::fromLatin1(heads[k]));
    }
    // rows_ fills each row through filltitle and keeps which title each row shows; exit_Click
    // reads it back through rows_.title.
    rows_.load(c, grdgrade, 3, [this](int row, int t) { filltitle(row, t); });
    g.setRedraw(true);
    fitcolumns(*grdgrade, true);
    if (c.ntitles >= 1) {
        grdgrade->setRow(1);
    }
}

bool frmweights::follow()
{
    if (loading_) {
        return false;
    }
    // Codes are read again before rows_.follow, so showtypes later compares types against the
    // class's current codes.
    catcodes(typecodes);  // the class's modifiable types may have changed
    if (!rows_.follow(cls(), grdgrade, [this](int row, int t) { filltitle(row, t); })) {
        return false;
    }
    fitcolumns(*grdgrade, true);
    recompute();
    return true;
}

bool frmweights::holdstyped() const
{
    return rows_.typed(grdgrade);
}

void frmweights::recompute()
{
    Currency total, ex;
    // Extra-credit rows add to ex and every other row to total; rows of 40, 60 and an X row of 5
    // give 100 and 5.
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        (isextra(r) ? ex : total) += valueof(grdgrade->TextMatrix(r, 3));
    }
    totals->setText(shown(total));
    extra->setText(shown(ex));
    showtypes();
}

void frmweights::showtypes()
{
    // Reloaded before every write, because the window deletes itself when the teacher closes it.
    loadtotals(totals_, opened().method, slot());
    for (int t = 1; t <= 26; ++t) {
        Currency sum;
        std::string_view code = trim(typecodes[static_cast<std::size_t>(t)]);
        for (int r = 1; r < grdgrade->Rows(); ++r) {
            // Each row's type is converted back with toclass and compared through sametype with
            // the trimmed code of type t.
            if (sametype(toclass(grdgrade->TextMatrix(r, 1)), code)) {
                sum += valueof(grdgrade->TextMatrix(r, 3));
            }
        }
        totals_->typegrid->setTextMatrix(t, 2, shown(sum));
    }
}

void frmweights::markchanged()
{
    cls().itemstate = 1;
}

void frmweights::newwt_Click()
{
    firstweight();
    showtypes();
}

void frmweights::equal_Click()
{
    cls().itemstate = 1;
    std::vector<int> rows;
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        if (!isextra(r)) {
            rows.push_back(r);
        }
    }
    // Only rows that are not extra credit get shares; extra-credit rows keep their value. With no
    // such rows, nothing is written.
    std::vector<Currency> shares = equalshares(static_cast<int>(rows.size()), 3);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        grdgrade->setTextMatrix(rows[k], 3, shown(shares[k]));
    }
    recompute();
}

void frmweights::oldwt_Click()
{
    cls().itemstate = 1;
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        // Copies each row's old weight, column 2, over its new weight.
        grdgrade->setTextMatrix(r, 3, grdgrade->TextMatrix(r, 2));
    }
    recompute();
}

void frmweights::clearwt_Click()
{
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        grdgrade->setTextMatrix(r, 3, QStringLiteral("0"));
    }
    recompute();
}

void frmweights::paste_Click()
{
    // Copies column 3 of rows 1 to the last under the "5z" tag.
    copycolumn(grdgrade, 3, 1, grdgrade->Rows() - 1, "5z");
}

void frmweights::frombd_Click()
{
    // Column 3 is cleared first, so rows the paste does not fill read 0.
    clearwt_Click();
    cls().itemstate = 1;
    if (pastecolumn(grdgrade, 3, 1, grdgrade->Rows() - 1, "5z")) {
        recompute();
    }
}

void frmweights::types_Click()
{
    showtypes();
    // showtypes runs first, so the window shows sums for the grid as it is now.
    showbeside(totals_, this);  // above the editor it came from
}

void frmweights::prints_Click()
{
    openportal("printweights");
}

void frmweights::exit_Click()
{
    ClassRec& c = cls();
    if (totals_) {
        totals_->hide();
    }
    if (c.weightmethod != 0) {
        c.itemstate = 1;
    }
    // A false result stops before the total check; the totals window stays hidden.
    if (!storedroptypes(typecodes)) {
        return;
    }
    // The total is read back from its label, which leaves out extra-credit rows.
    if (!totalok(valueof(totals->text()))) {
        MsgBox(QStringLiteral("The weights, excluding 'Extra Credit', must equal 100"),
               mb::OKOnly | mb::Critical, QStringLiteral("Note to the Teacher "));
        return;
    }
    // Each value on its own title.
    c.itemweights.resize(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1);
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        // Rows whose title is outside 1..ntitles write nothing.
        if (const int t = rows_.title(c, r); t >= 1 && t <= c.ntitles) {
            c.itemweights[static_cast<std::size_t>(t)] = valueof(grdgrade->TextMatrix(r, 3));
        }
    }
    c.weightmethod = 0;
    if (c.itemstate == 1 &&
        MsgBox(QStringLiteral("Do you want to save these weights?"), mb::YesNo | mb::Question,
               QStringLiteral("SAVE WEIGHTS")) == mb::Yes) {
        for (int r = 1; r <= c.ntitles; ++r) {
            c.titles[static_cast<std::size_t>(r)].weight = c.itemweights[static_cast<std::size_t>(r)];
        }
        c.weightsnapshot = weightsnapshot(0, labs->isChecked(), dropyn->isChecked(), -1,
                                          droptype->isChecked(), c.dropflags);
        // A failed write leaves the weights unsaved (and the class changed) for the next try.
        Integer keep = c.itemstate;
        // Only a successful write sets itemstate to 2; otherwise it keeps its value and the class
        // is marked changed.
        c.itemstate = savecurrent() ? 2 : keep;
        if (c.itemstate != 2) {
            classes[slot()].changed = -1;
        }
    }
    ClassRec& k = cls();
    // The drop options are stored whether or not the weights were saved.
    k.dropabs = labs->isChecked() ? -1 : 0;
    k.dropsingle = dropyn->isChecked() ? -1 : 0;
    k.droptype = droptype->isChecked() ? -1 : 0;
    finish();
    // Continue leads to the options when opened from the summary, and to the rounding portal
    // otherwise.
    if (fromsummary()) {
        openoptions(true, opened());
    } else {
        openroundoff(true, opened());
    }
}

void frmweights::Form_QueryUnload()
{
    if (totals_) {
        // The totals window closes with the editor, which deletes it; loadtotals builds a new one
        // on the next opening.
        totals_->close();
    }
    closedrop();
}

}  // namespace tw
