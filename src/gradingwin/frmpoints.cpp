/*
 * Shows each title of the class with its type and maximum, and lets the teacher toggle whether it
 * counts in the total possible points. It keeps running totals for regular titles and for
 * extra-credit ("X") titles. The constructor builds the grid and side panel, loads rows through
 * rows_ and filltitle, and hooks an EditGrid on column 3 whose edits adjust the totals step by
 * step; recount redoes them from scratch after bulk changes. showtypes sums counted maxima per
 * type into the frmtotals window. Continue runs savepoints, which writes per-title flags and the
 * method back to the class and offers to save, then opens the next portal by method.
 */
#include "gradingwin/frmpoints.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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

frmpoints::frmpoints(Opened with) : GradingPortal("frmpoints", QStringLiteral("Points Portal"), with)
{
    grdgrade = new FlexGrid(this);
    grdgrade->setObjectName(QStringLiteral("grdgrade"));
    method = label("method");
    totals = label("totals");
    extra = label("extra");
    Sumanry = button("Sumanry", QStringLiteral("&Summary"));
    paste = button("paste", QStringLiteral("Copy &To"));
    frombd = button("frombd", QStringLiteral("Paste &From"));
    print = button("print", QStringLiteral("&Print"));
    exit = button("exit", QStringLiteral("C&ontinue "));
    cancel = button("cancel", QStringLiteral("&Cancel"));
    // Each handler runs through onclick, which wraps the member call; Cancel instead goes straight
    // to reject.
    auto act = [this](QPushButton* b, void (frmpoints::*fn)()) { onclick(b, [this, fn] { (this->*fn)(); }); };
    act(Sumanry, &frmpoints::Sumanry_Click);
    act(paste, &frmpoints::paste_Click);
    act(frombd, &frmpoints::frombd_Click);
    act(print, &frmpoints::print_Click);
    act(exit, &frmpoints::exit_Click);
    connect(cancel, &QPushButton::clicked, this, &GradingPortal::reject);

    auto* side = new QVBoxLayout;
    auto* fm = frame("methodFrame", QStringLiteral("Method Used to Make Up Grades"));
    (new QVBoxLayout(fm))->addWidget(method);
    side->addWidget(fm);
    auto* ft = frame("frameTotal", QStringLiteral("Total Points"));
    auto* vt = new QVBoxLayout(ft);
    vt->addWidget(totals);
    vt->addWidget(new QLabel(QStringLiteral("Excluding extra credit"), ft));
    side->addWidget(ft);
    auto* fe = frame("frameExtra", QStringLiteral("Extra Credit"));
    (new QVBoxLayout(fe))->addWidget(extra);
    side->addWidget(fe);
    auto* fs = frame("frameSum", QStringLiteral("Sum of Points by Types"));
    (new QVBoxLayout(fs))->addWidget(Sumanry);
    side->addWidget(fs);
    auto* fc = frame("frameClip", QStringLiteral("Clip Board"));
    auto* hc = new QHBoxLayout(fc);
    hc->addWidget(paste);
    hc->addWidget(frombd);
    side->addWidget(fc);
    auto* fp = frame("framePrint", QStringLiteral("Print Points"));
    (new QVBoxLayout(fp))->addWidget(print);
    side->addWidget(fp);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    side->addStretch();
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(grdgrade, 1);
    lay->addLayout(side);

    // Column 3 is edited in toggle mode, and edited treats a cell as counted only when it reads Y.
    // It moves the totals by the row's maximum instead of recounting: a 20-point regular title
    // turned to Y lifts a total of 180 to 200, and turning it back drops it to 180.
    auto* eg = new EditGrid(grdgrade, 3, EditGrid::ToggleMode);
    eg->enterturns = true;
    eg->before = [this](int) { bind(); };
    eg->edited = [this](int r) {
        ClassRec& c = cls();
        // Any toggle marks the points as changed, which savepoints checks before offering to save.
        c.itemstate = 1;
        const Currency max = maxof(r);
        bool on = grdgrade->TextMatrix(r, 3) == QLatin1String("Y");
        if (isextra(r)) {
            // The extra credit running value lives only in its label, so it is read back from the
            // text and rewritten.
            Currency e = valueof(extra->text());
            extra->setText(shown(on ? e + max : e - max));
        } else {
            pointstotal = on ? pointstotal + max : pointstotal - max;
        }
        totals->setText(shown(pointstotal));
        showtypes();
    };

    ClassRec& c = cls();
    // Titles are numbered from 1, so the flags need ntitles + 1 entries with slot 0 unused; a
    // negative count still leaves one entry.
    c.countflags.resize(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1);
    catcodes(typecodes);
    fillgrid();
    fitcolumns(*grdgrade, true);
    showtypes();
    retaken();
    // The width follows the four column widths plus a margin, converted to pixels by the grid.
    resize(grdgrade->pixels(3800 + 530 + 700 + 800 + 500) + 260, 560);
}

bool frmpoints::isextra(int row) const
{
    // Type X marks an extra-credit title, whose maximum goes to the extra total instead of the
    // points total.
    return grdgrade->TextMatrix(row, 1).trimmed() == QLatin1String("X");
}

void frmpoints::filltitle(int row, int t)
{
    const ClassRec& c = cls();
    const GradeTitleRec& ti = c.titles[static_cast<std::size_t>(t)];
    grdgrade->setTextMatrix(row, 0, fromclass(ti.title));
    grdgrade->setTextMatrix(row, 1, fromclass(ti.itemtype));
    grdgrade->setTextMatrix(row, 2, QString::number(ti.maxscore));
    const auto k = static_cast<std::size_t>(t);
    // Flags beyond the vector read as 0. Flag 1 forces Y and 2 forces N. Flag 0 falls back to the
    // title's stored countin, with an empty one meaning Y; any other flag leaves the cell blank.
    const Currency f = k < c.countflags.size() ? c.countflags[k] : Currency();
    QString cell;
    if (f == 1) {
        cell = QStringLiteral("Y");
    } else if (f == 2) {
        cell = QStringLiteral("N");
    } else if (f == 0) {
        cell = fromclass(trim(ti.countin));
        if (cell.isEmpty()) {
            cell = QStringLiteral("Y");
        }
    }
    grdgrade->setTextMatrix(row, 3, cell);
}

void frmpoints::fillgrid()
{
    const ClassRec& c = cls();
    FlexGridModel& g = grdgrade->grid();
    g.setRedraw(false);
    g.setCols(4);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const int widths[] = {3800, 530, 700, 800};
    const char* heads[] = {"  TITLES", "Type", "Max Pts.", "Count in Total Pts."};
    for (int k = 0; k < 4; ++k) {
        g.setColWidth(k, widths[k]);
        g.setTextMatrix(0, k, QString::fromLatin1(heads[k]));
    }
    g.setRowHeight(0, 450);
    // rows_ decides which title goes on each grid row, and filltitle fills that row.
    rows_.load(c, grdgrade, 3, [this](int row, int t) { filltitle(row, t); });
    recount();
    g.setRedraw(true);
    // The cursor starts on the first title's count cell when there is one.
    if (c.ntitles >= 1) {
        grdgrade->setRow(1);
        grdgrade->setCol(3);
    }
}

Currency frmpoints::maxof(int row) const
{
    const ClassRec& c = cls();
    const int t = rows_.title(c, row);
    // Rows that map to no title (index below 1) contribute zero.
    return t >= 1 ? Currency(c.titles[static_cast<std::size_t>(t)].maxscore) : Currency();
}

bool frmpoints::follow()
{
    if (!grdgrade) {
        return false;
    }
    catcodes(typecodes);  // the class's modifiable types may have changed
    // When rows_ reports nothing changed, the grid, totals and type sums are left as they are.
    if (!rows_.follow(cls(), grdgrade, [this](int row, int t) { filltitle(row, t); })) {
        return false;
    }
    fitcolumns(*grdgrade, true);
    recount();
    showtypes();
    return true;
}

void frmpoints::retaken()
{
    // Opened from the summary it keeps the class's own points method.
    const Integer m = opened().method;
    // A method of 2 or 3 given at opening wins; any other value falls back to the class's weight
    // method.
    method->setText(methodname(m == 2 || m == 3 ? m : cls().weightmethod));
}

bool frmpoints::holdstyped() const
{
    return rows_.typed(grdgrade);
}

void frmpoints::showtypes()
{
    // loadtotals fills the totals window for the opened method before column 2 of its type grid is
    // rewritten below.
    loadtotals(totals_, opened().method, slot());
    const ClassRec& c = cls();
    // For each of the 26 type codes, column 2 gets the sum of maxima of counted (Y) titles of that
    // type; blank and N cells add nothing. Every grid row is walked once per type.
    for (int t = 1; t <= 26; ++t) {
        Currency sum;
        for (int i = 1; i < grdgrade->Rows(); ++i) {
            const int k = rows_.title(c, i);
            if (k >= 1 && grdgrade->TextMatrix(i, 3) == QLatin1String("Y") &&
                sametype(c.titles[static_cast<std::size_t>(k)].itemtype, typecodes[static_cast<std::size_t>(t)])) {
                sum += Currency(c.titles[static_cast<std::size_t>(k)].maxscore);
            }
        }
        totals_->typegrid->setTextMatrix(t, 2, shown(sum));
    }
}

void frmpoints::recount()
{
    // Both totals are rebuilt from zero so they follow bulk changes such as a paste or refreshed
    // titles, unlike the step-by-step toggle edits.
    pointstotal = Currency();
    extrapoints = Currency();
    for (int i = 1; i < grdgrade->Rows(); ++i) {
        if (grdgrade->TextMatrix(i, 3) == QLatin1String("Y")) {
            (isextra(i) ? extrapoints : pointstotal) += maxof(i);
        }
    }
    totals->setText(shown(pointstotal));
    extra->setText(shown(extrapoints));
}

void frmpoints::Sumanry_Click()
{
    showtypes();
    showbeside(totals_, this);  // above the editor it came from
}

void frmpoints::paste_Click()
{
    // Despite its name this copies to the clipboard: one line per row from column 3, in grid
    // order, as a 4z block, with the column selected to show what was copied.
    std::vector<Text> lines;
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        lines.push_back(toclass(grdgrade->TextMatrix(r, 3)));
    }
    if (grdgrade->Rows() > 1) {
        grdgrade->setSelection(1, 3, grdgrade->Rows() - 1, 3);
    }
    putclip(makeblock("4z", lines, false));
    showtypes();
}

void frmpoints::frombd_Click()
{
    cls().itemstate = 1;
    // readblock yields nothing unless the clipboard holds a 4z block. Lines past the last row are
    // ignored.
    std::optional<std::vector<Text>> lines = readblock(getclip(), "4z");
    if (!lines) {
        MsgBox(QString::fromLatin1(clipmessage), mb::OKOnly, QString::fromLatin1(noteteacher));
        return;
    }
    // Titles without a line keep their cell.
    for (int r = 1; r < grdgrade->Rows() && static_cast<std::size_t>(r - 1) < lines->size(); ++r) {
        grdgrade->setTextMatrix(r, 3, fromclass((*lines)[static_cast<std::size_t>(r - 1)]));
    }
    recount();
    showtypes();
}

void frmpoints::print_Click()
{
    openportal("printpoints");
}

void frmpoints::savepoints()
{
    ClassRec& c = cls();
    grdgrade->setCol(3);
    // Each choice on its own title.
    c.countflags.resize(static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1, Currency(1));
    // Only an N cell records flag 2. Y, a blank or anything else records 1, and rows with no title
    // in range are skipped.
    for (int i = 1; i < grdgrade->Rows(); ++i) {
        if (const int t = rows_.title(c, i); t >= 1 && t <= c.ntitles) {
            c.countflags[static_cast<std::size_t>(t)] = grdgrade->TextMatrix(i, 3) == QLatin1String("N") ? 2 : 1;
        }
    }
    totalpoints = static_cast<long long>(valueof(totals->text()).toWhole());
    // The method this portal was opened with, whatever was chosen elsewhere since.
    const Integer method = opened().method;
    // Switching to method 2 marks the item points changed, and switching to method 3 marks the
    // type weights changed; any other method leaves the class's method as it was.
    if (method == 2 && c.weightmethod != 2) {
        c.itemstate = 1;
    }
    if (method == 3 && c.weightmethod != 3) {
        c.typestate = 1;
    }
    if (method == 2 || method == 3) {
        c.weightmethod = method;
    }
    // Nothing is written or saved unless the points changed and the teacher answers Yes; a No
    // still keeps the flags and method set above.
    if (c.itemstate == 1 &&
        MsgBox(QStringLiteral("Do you want to save these points"), mb::YesNo | mb::Question,
               QStringLiteral("SAVE POINTS")) == mb::Yes) {
        for (int i = 1; i < grdgrade->Rows(); ++i) {
            if (const int t = rows_.title(c, i); t >= 1 && t <= c.ntitles) {
                c.titles[static_cast<std::size_t>(t)].countin = toclass(grdgrade->TextMatrix(i, 3));
            }
        }
        c.weightsnapshot = pointsnapshot(c.weightmethod);
        // A failed write leaves the points unsaved (and the class changed) for the next try.
        if (savecurrent()) {
            cls().itemstate = 2;
        } else {
            cls().changed = -1;
        }
    }
    // totalpoints belongs to the class it was computed for.
    totalpoints = static_cast<long long>(valueof(totals->text()).toWhole());
}

void frmpoints::exit_Click()
{
    savepoints();
    enableaverages(slot());
    // The method is read after savepoints, so it may be the one just set; finish ends this portal
    // before the next one opens.
    Integer method = cls().weightmethod;
    finish();
    // The next window goes on with what this one was opened with.
    if (fromsummary() && method == 2) {
        openoptions(false, opened());
    } else if (method != 2) {
        openpercents(true, opened());
    } else {
        openroundoff(true, opened());
    }
}

void frmpoints::Form_QueryUnload()
{
    // totals_ is a QPointer, so it is null once the totals window was destroyed, and then closing
    // is skipped.
    if (totals_) {
        totals_->close();
    }
}

}  // namespace tw
