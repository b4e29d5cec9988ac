/*
 * Edits the current class's percent weight for each of 26 types. The grid has one row per type
 * with the name, a marker, the code, the item count, the old percent and the new percent, and only
 * the new-percent column (5) is edited. The constructor fills the grid from the class's
 * oldpercents text and typeweights. The buttons refill column 5 and call recompute and starrule.
 * exit_Click checks the drop types and the total, may save a snapshot, writes the weights and drop
 * flags back to the class, and opens the summary or rounding. In point mode the extra-credit row
 * holds "*" and cannot be edited.
 */
#include "gradingwin/frmpercents.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/numbers.h"
#include "core/scheme.h"
#include "core/text.h"
#include "grading/categories.h"
#include "grading/schemeedit.h"
#include "gradingwin/editgrid.h"
#include "gradingwin/openers.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

frmpercents::frmpercents(Opened with) : WeightEditor("frmpercents", QStringLiteral("Weights Portals - Type"), with)
{
    const Integer method = with.method;
    typegrid = new FlexGrid(this);
    typegrid->setObjectName(QStringLiteral("typegrid"));
    totals = label("totals");
    extra = label("extra");
    labs->setText(QStringLiteral("Drop \"ABS\"/\"EXC\"  or \"NEW\"as lowest"));
    redist = checkbox("redist", QStringLiteral("Disallow redist. of weights across Types when student "
                                               "has only ABS/EXC in a Type"));
    watchfocus(redist);
    newwt = button("newwt", QStringLiteral("&New"));
    equal = button("equal", QStringLiteral("&Equal"));
    oldwt = button("oldwt", QStringLiteral("&Use Old"));
    clearwt = button("clearwt", QStringLiteral("C&lear"));
    paste = button("paste", QStringLiteral("Copy &To"));
    frombd = button("frombd", QStringLiteral("Paste &From"));
    print = button("print", QStringLiteral("&Print"));
    cancel = button("cancel", QStringLiteral("&Cancel"));
    exit = button("exit", QStringLiteral("C&ontinue"));
    // Every button except Cancel goes through onclick. Cancel rejects the portal directly.
    auto act = [this](QPushButton* b, void (frmpercents::*fn)()) { onclick(b, [this, fn] { (this->*fn)(); }); };
    act(newwt, &frmpercents::newwt_Click);
    act(equal, &frmpercents::equal_Click);
    act(oldwt, &frmpercents::oldwt_Click);
    act(clearwt, &frmpercents::clearwt_Click);
    act(paste, &frmpercents::paste_Click);
    act(frombd, &frmpercents::frombd_Click);
    act(print, &frmpercents::print_Click);
    act(exit, &frmpercents::exit_Click);
    connect(cancel, &QPushButton::clicked, this, &GradingPortal::reject);

    auto* side = new QVBoxLayout;
    auto* ft = frame("frameTotal", QStringLiteral("Total Weights"));
    (new QVBoxLayout(ft))->addWidget(totals);
    auto* fe = frame("frameExtra", QStringLiteral("Extra Credit"));
    (new QVBoxLayout(fe))->addWidget(extra);
    auto* row = new QHBoxLayout;
    row->addWidget(ft);
    row->addWidget(fe);
    side->addLayout(row);
    auto* fw = frame("frameType", QStringLiteral("By Type"));
    auto* gw = new QGridLayout(fw);
    gw->addWidget(newwt, 0, 0);
    gw->addWidget(equal, 0, 1);
    gw->addWidget(oldwt, 1, 0);
    gw->addWidget(clearwt, 1, 1);
    side->addWidget(fw);
    Frame3 = frame("Frame3", QStringLiteral("Drop Lowest Grade"));
    auto* v3 = new QVBoxLayout(Frame3);
    v3->addWidget(dropyn);
    v3->addWidget(droptype);
    v3->addWidget(labs);
    side->addWidget(Frame3);
    Frame5 = frame("Frame5", QStringLiteral("Disallow Weights Redistribution"));
    (new QVBoxLayout(Frame5))->addWidget(redist);
    auto* fc = frame("frameClip", QStringLiteral("Clip Board"));
    auto* hc = new QHBoxLayout(fc);
    hc->addWidget(paste);
    hc->addWidget(frombd);
    auto* fp = frame("framePrint", QStringLiteral("Print Weights"));
    (new QVBoxLayout(fp))->addWidget(print);
    auto* small = new QHBoxLayout;
    small->addWidget(fc);
    small->addWidget(fp);
    side->addLayout(small);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exit);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    side->addStretch();
    // The long redistribution box runs under both columns, so the side column stays narrow
    // and the grid shows every column beside it.
    auto* top = new QHBoxLayout;
    top->addWidget(typegrid, 1);
    top->addLayout(side);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top, 1);
    lay->addWidget(Frame5);

    // Tab as the weights are filled: the grid, the buttons that fill it, the options, then the
    // clipboard, printing, Continue and Cancel.
    taborder({typegrid, newwt, equal, oldwt, clearwt, dropyn, droptype, labs, redist, paste, frombd, print,
              exit, cancel});

    // Edits with column 5, the New % column, which is the only column the other methods read back
    // as the weights.
    auto* eg = weights_ = new EditGrid(typegrid, 5, EditGrid::TextMode);
    // A row is refused before the grid has its 6 columns, when the type has an item count of "0",
    // and for the extra-credit row in point mode.
    eg->accept = [this](int r) {
        if (typegrid->Cols() != 6 || typegrid->TextMatrix(r, 3) == QLatin1String("0")) {
            return false;
        }
        return !(ptmode_ && isextra(r));
    };
    // Marks the class's weights as changed before an edit, and only when bind succeeds.
    eg->before = [this](int) {
        if (bind()) {
            OnClass on(slot());
            cls().typestate = 1;
        }
    };
    eg->edited = [this](int) { recompute(); };

    // Opening.
    loading_ = true;
    catcodes(typecodes);
    ClassRec& c = cls();
    setmode();
    maketypegrid();
    // Both percent columns start at "0", so types missing from oldpercents or typeweights still
    // show a number.
    for (int t = 1; t <= 26; ++t) {
        typegrid->setTextMatrix(t, 4, QStringLiteral("0"));
        typegrid->setTextMatrix(t, 5, QStringLiteral("0"));
    }
    // oldpercents holds one value per type, in type order, separated by carriage returns, which is
    // the format exit_Click writes. Parsing stops after 26 values or at the end of the text. For
    // example, "10\r20" gives type 1 an old 10 and type 2 an old 20, and the rest stay 0.
    if (!c.oldpercents.empty()) {
        std::string_view rest = c.oldpercents;
        for (int t = 1; t <= 26 && !rest.empty(); ++t) {
            std::size_t cr = rest.find('\r');
            typegrid->setTextMatrix(t, 4, fromclass(shownnumber(rest.substr(0, cr))));
            rest = cr == std::string_view::npos ? std::string_view() : rest.substr(cr + 1);
        }
    }
    for (int t = 1; t <= 26; ++t) {
        typegrid->setTextMatrix(t, 5, shown(c.typeweights[static_cast<std::size_t>(t)]));
    }
    starrule();
    recompute();
    // The snapshot is taken after starrule, so a "*" put in at opening does not make holdstyped
    // report a change.
    for (int t = 1; t <= 26; ++t) {
        opened_[static_cast<std::size_t>(t)] = typegrid->TextMatrix(t, 5);
    }
    dropyn->setChecked(false);
    labs->setEnabled(false);
    labs->setChecked(false);
    redist->setChecked(c.noredist == -1);
    // The single-drop box is ticked only when anydrop() returns 2 and dropsingle is -1.
    if (anydrop() == 2 && c.dropsingle == -1) {
        dropyn->setChecked(true);
    }
    if (c.dropabs == -1) {
        labs->setChecked(true);
    }
    // The drop-by-type box is ticked only when the class or the opening method is 1.
    if (c.droptype == -1 && (c.weightmethod == 1 || method == 1)) {
        droptype->setChecked(true);
    }
    loading_ = false;
    fitcolumns(*typegrid, true);
    resize(minimumSizeHint().width(), 640);
    // The keyboard starts in the first weight a key can change, the row that shows selected,
    // not on the first check box.
    firstweight();
}

// Point mode applies for method 3, or for method 5 when the class uses method 3. The drop and
// redistribution frames show unless point mode applies while neither the class nor the opening
// method is 1. Returns whether the mode changed.
bool frmpercents::setmode()
{
    const ClassRec& c = cls();
    const Integer method = opened().method;
    const bool was = ptmode_;
    ptmode_ = method == 3 || (method == 5 && c.weightmethod == 3);
    const bool framesshown = c.weightmethod == 1 || method == 1 || !ptmode_;
    Frame3->setVisible(framesshown);
    Frame5->setVisible(framesshown);
    return ptmode_ != was;
}

// Recounts only when the mode changed.
void frmpercents::retaken()
{
    if (setmode()) {
        recount(true);  // counted again in the new mode
    }
}

bool frmpercents::isextra(int row) const
{
    return typegrid->TextMatrix(row, 2).trimmed() == QLatin1String("X");
}

// Uses 27 rows, a heading and then type t in row t. Column 1 is drawn in red for the marker that
// counttypes puts in used types.
void frmpercents::maketypegrid()
{
    const ClassRec& c = cls();
    std::array<Text, 27> names;
    catnames(names);
    FlexGridModel& g = typegrid->grid();
    g.setRedraw(false);
    g.setRows(27);
    g.setCols(6);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const int widths[] = {1900, 300, 650, 950, 900, 900};
    const char* heads[] = {"NAME of TYPE", "", "Type", "# of Items", "Old %", "New %"};
    for (int k = 0; k < 6; ++k) {
        g.setColWidth(k, widths[k]);
        g.setColAlignment(k, Qt::AlignLeft | Qt::AlignTop);
        g.setTextMatrix(0, k, QString::fromLatin1(heads[k]));
    }
    for (int t = 1; t <= 26; ++t) {
        auto k = static_cast<std::size_t>(t);
        g.setTextMatrix(t, 0, fromclass(names[k]));
        g.setTextMatrix(t, 2, fromclass(typecodes[k]));
        g.setCellForeColor(t, 1, QColor(255, 0, 0));
    }
    counttypes(c);
    g.setRedraw(true);
    typegrid->setRow(1);
}

// In point mode, a title counts only if its countflags entry equals 1. Otherwise every title of
// the type counts. Column 3 gets the count, and column 1 gets the marker when the count is above
// 0.
void frmpercents::counttypes(const ClassRec& c)
{
    typecount.fill(0);
    for (int t = 1; t <= 26; ++t) {
        auto k = static_cast<std::size_t>(t);
        for (int i = 1; i <= c.ntitles && i < static_cast<int>(c.titles.size()); ++i) {
            if (!sametype(c.titles[static_cast<std::size_t>(i)].itemtype, typecodes[k])) {
                continue;
            }
            if (ptmode_ && !(static_cast<std::size_t>(i) < c.countflags.size() &&
                             c.countflags[static_cast<std::size_t>(i)] == 1)) {
                continue;
            }
            ++typecount[k];
        }
        typegrid->setTextMatrix(t, 3, QString::number(typecount[k]));
        typegrid->setTextMatrix(t, 1, typecount[k] > 0 ? QStringLiteral("\u00bb") : QString());
    }
}

// Does nothing during opening or before the grid has its 6 columns. Otherwise it returns whether
// recount changed anything.
bool frmpercents::follow()
{
    if (loading_ || typegrid->Cols() != 6) {
        return false;
    }
    // Opened from the summary, the mode is the class's method, which may have changed behind it.
    return recount(setmode());
}

bool frmpercents::recount(bool modechanged)
{
    // The class's modifiable types may have changed their names and codes.
    const std::array<Text, 27> codeswere = typecodes;
    catcodes(typecodes);
    std::array<Text, 27> names;
    catnames(names);
    bool renamed = typecodes != codeswere;
    for (int t = 1; t <= 26; ++t) {
        const QString name = fromclass(names[static_cast<std::size_t>(t)]);
        renamed = renamed || typegrid->TextMatrix(t, 0) != name;
        typegrid->setTextMatrix(t, 0, name);
        typegrid->setTextMatrix(t, 2, fromclass(typecodes[static_cast<std::size_t>(t)]));
    }
    const std::array<Integer, 27> was = typecount;
    counttypes(cls());
    // When the counts, names, codes and mode are all unchanged, the typed weights are left alone.
    if (typecount == was && !renamed && !modechanged) {
        return false;
    }
    // Extra credit that no longer counts as points takes a percent again.
    if ((!ptmode_ || typecount[extratype] == 0) && typegrid->TextMatrix(extratype, 5) == QLatin1String("*")) {
        typegrid->setTextMatrix(extratype, 5, QStringLiteral("0"));
    }
    recompute();
    starrule();
    return true;
}

// Only ever puts in "*"; clearing it is left to recount.
void frmpercents::starrule()
{
    if (ptmode_ && typecount[extratype] > 0) {
        typegrid->setTextMatrix(extratype, 5, QStringLiteral("*"));
        extra->setText(QStringLiteral("*"));
    }
}

// Sums column 5 over every row that is not extra credit; the extra-credit row's text is shown as
// it stands. For example, 40 and 60 with an X row of 10 give a total of 100 and an extra of 10.
void frmpercents::recompute()
{
    Currency total;
    for (int r = 1; r <= 26; ++r) {
        if (!isextra(r)) {
            total += valueof(typegrid->TextMatrix(r, 5));
        }
    }
    totals->setText(shown(total));
    extra->setText(typegrid->TextMatrix(extratype, 5));
}

// Reports a change when any column-5 text differs from the values held at opening.
bool frmpercents::holdstyped() const
{
    for (int t = 1; t <= 26; ++t) {
        if (typegrid->TextMatrix(t, 5) != opened_[static_cast<std::size_t>(t)]) {
            return true;
        }
    }
    return false;
}

void frmpercents::markchanged()
{
    cls().typestate = 1;
}

// Only moves the keyboard to the first weight; nothing is cleared.
void frmpercents::newwt_Click()
{
    firstweight();
}

// Resets every row to 0, then splits the shares among the used types that are not extra credit, in
// row order. The extra-credit row stays 0 until starrule puts in "*" for point mode.
void frmpercents::equal_Click()
{
    cls().typestate = 1;
    std::vector<int> rows;
    for (int r = 1; r <= 26; ++r) {
        typegrid->setTextMatrix(r, 5, QStringLiteral("0"));
        if (typecount[static_cast<std::size_t>(r)] > 0 && !isextra(r)) {
            rows.push_back(r);
        }
    }
    std::vector<Currency> shares = equalshares(static_cast<int>(rows.size()), 0);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        typegrid->setTextMatrix(rows[k], 5, shown(shares[k]));
    }
    recompute();
    starrule();
}

// A type with an item count below 1 gets 0, and every other type copies its Old %.
void frmpercents::oldwt_Click()
{
    cls().typestate = 1;
    for (int r = 1; r <= 26; ++r) {
        bool none = valueof(typegrid->TextMatrix(r, 3)) < Currency(1);
        typegrid->setTextMatrix(r, 5, none ? QStringLiteral("0") : typegrid->TextMatrix(r, 4));
    }
    recompute();
    starrule();
}

// Unlike the other fill buttons, this does not set typestate.
void frmpercents::clearwt_Click()
{
    for (int r = 1; r <= 26; ++r) {
        typegrid->setTextMatrix(r, 5, QStringLiteral("0"));
    }
    recompute();
    starrule();
}

void frmpercents::paste_Click()
{
    // Copies rows 1 to 26 of column 5 under the same tag that frombd reads back.
    copycolumn(typegrid, 5, 1, 26, "6z");
    cls().typestate = 1;
}

// Clears first, so rows that the pasted data does not cover stay at 0. The totals are refreshed
// only when pastecolumn reports success.
void frmpercents::frombd_Click()
{
    clearwt_Click();
    cls().typestate = 1;
    if (pastecolumn(typegrid, 5, 1, 26, "6z")) {
        recompute();
        starrule();
    }
}

void frmpercents::print_Click()
{
    openportal("printpercents");
}

void frmpercents::exit_Click()
{
    ClassRec& c = cls();
    // The drop types are stored and checked before the total. Either failure leaves the portal
    // open with nothing written to the weights.
    if (!storedroptypes(typecodes)) {
        return;
    }
    if (!totalok(valueof(totals->text()))) {
        MsgBox(QStringLiteral("The weights, excluding 'Extra Credit', must equal 100"),
               mb::OKOnly | mb::Critical, QStringLiteral("Note to the Teacher "));
        return;
    }
    // The save question is forced when there is no snapshot yet or the class is not on method 1.
    if (trim(c.weightsnapshot).empty() || c.weightmethod != 1) {
        c.typestate = 1;
    }
    if (opened().method == 1) {
        c.weightmethod = 1;
    }
    if (c.typestate == 1 &&
        MsgBox(QStringLiteral("Do you want to save these weights?"), mb::YesNo | mb::Question,
               QStringLiteral("SAVE WEIGHTS")) == mb::Yes) {
        Text old;
        for (int r = 1; r <= 26; ++r) {
            if (r > 1) {
                old += '\r';
            }
            // Written in the carriage-return format that the constructor parses back into Old %.
            old += typednumber(toclass(typegrid->TextMatrix(r, 5)));
        }
        c.oldpercents = old;
        c.weightsnapshot = weightsnapshot(c.weightmethod, labs->isChecked(), dropyn->isChecked(),
                                          redist->isChecked() ? 1 : 0, droptype->isChecked(),
                                          c.dropflags);
        // A failed write leaves the weights unsaved (and the class changed) for the next try.
        if (savecurrent()) {
            cls().typestate = 2;
        } else {
            cls().changed = -1;
        }
    }
    // The weights and drop flags are written to the class whether or not the save was accepted.
    // The class is fetched again here after the save.
    ClassRec& k = cls();
    for (int t = 1; t <= 26; ++t) {
        k.typeweights[static_cast<std::size_t>(t)] = valueof(typegrid->TextMatrix(t, 5));
    }
    k.dropabs = labs->isChecked() ? -1 : 0;
    k.dropsingle = dropyn->isChecked() ? -1 : 0;
    k.noredist = redist->isChecked() ? -1 : 0;
    k.droptype = droptype->isChecked() ? -1 : 0;
    finish();
    // Leads back to the summary when opened from it, and otherwise on to rounding.
    if (fromsummary()) {
        openoptions(true, opened());
    } else {
        openroundoff(true, opened());
    }
}

void frmpercents::Form_QueryUnload()
{
    closedrop();
}

}  // namespace tw
