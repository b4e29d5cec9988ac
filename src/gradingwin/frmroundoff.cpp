/*
 * Edits the thirteen minimum values that map a weighted average to a final letter or number grade,
 * and chooses whether that rounding is used at all. The grid shows fixed letter and number columns
 * beside an editable value column loaded from one of the class's value sets: 0 the defaults, 1 to
 * 3 the teacher's saved sets, 4 the unsaved current values. pending records edits not yet stored
 * in a set; skipping rounding or leaving through offersave asks where to keep them. Every button
 * runs its handler inside guarded, only after bind() succeeds and with an OnClass made from slot()
 * alive.
 */
#include "gradingwin/frmroundoff.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/marks.h"
#include "core/numbers.h"
#include "grading/schemeedit.h"
#include "gradingwin/editgrid.h"
#include "gradingwin/openers.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

namespace {
// These are two message titles used by different prompts; they differ only in case.
const QString lowernote = QStringLiteral("Note to the teacher.");
const QString uppernote = QStringLiteral("Note to the Teacher.");
}  // namespace

frmroundoff::frmroundoff(Opened with)
    : GradingPortal("frmroundoff", QStringLiteral("Rounding Modification Portal"), with)
{
    grdgrade = new FlexGrid(this);
    grdgrade->setObjectName(QStringLiteral("grdgrade"));
    finalletter = new QRadioButton(QStringLiteral("Letter Values"), this);
    finalletter->setObjectName(QStringLiteral("finalletter"));
    finalnumber = new QRadioButton(QStringLiteral("Numeric Values"), this);
    finalnumber->setObjectName(QStringLiteral("finalnumber"));
    noskip = button("noskip", QStringLiteral("&Enable Rounding"));
    skip = button("skip", QStringLiteral("S&kip Rounding"));  // Alt+S is Screen's
    // Index 0 is the Default set, which can be used but not saved, so savenames[0] is never read
    // and no save button 0 is made.
    const char* usenames[] = {"usescale0", "usescale1", "usescale2", "usescale3"};
    const char* usecaps[] = {"&Default", "1", "2", "3"};
    const char* savenames[] = {"", "savescale1", "savescale2", "savescale3"};
    for (int n = 0; n <= 3; ++n) {
        usescale[static_cast<std::size_t>(n)] = button(usenames[n], QString::fromLatin1(usecaps[n]));
        connect(usescale[static_cast<std::size_t>(n)], &QPushButton::clicked, this, [this, n] {
            // The handler is skipped when bind() fails, and the OnClass made from slot() stays
            // alive while it runs.
            guarded([&] {
                if (bind()) {
                    OnClass on(slot());
                    usescale_Click(n);
                }
            });
        });
        if (n >= 1) {
            savescale[static_cast<std::size_t>(n)] = button(savenames[n], QString::number(n));
            connect(savescale[static_cast<std::size_t>(n)], &QPushButton::clicked, this, [this, n] {
                guarded([&] {
                    if (bind()) {
                        OnClass on(slot());
                        savescale_Click(n);
                    }
                });
            });
        }
    }
    writeclip = button("writeclip", QStringLiteral("Copy &To"));
    readclip = button("readclip", QStringLiteral("Paste &From"));
    continue_ = button("continue", QStringLiteral("&Screen"));
    contprinter = button("contprinter", QStringLiteral("&Printer"));
    cancel = button("cancel", QStringLiteral("&Cancel"));
    continueprint = button("continueprint", QStringLiteral("C&ontinue"));
    usuage = label("usuage");
    Label1 = label("Label1", QStringLiteral("Final/Report Card Grade"));
    mesage = label("mesage");
    mesage->setWordWrap(true);
    auto act = [this](QPushButton* b, void (frmroundoff::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] {
            guarded([&] {
                if (bind()) {
                    OnClass on(slot());
                    (this->*fn)();
                }
            });
        });
    };
    act(noskip, &frmroundoff::noskip_Click);
    act(skip, &frmroundoff::skip_Click);
    act(writeclip, &frmroundoff::writeclip_Click);
    act(readclip, &frmroundoff::readclip_Click);
    act(continue_, &frmroundoff::continue_Click);
    act(contprinter, &frmroundoff::contprinter_Click);
    act(continueprint, &frmroundoff::continueprint_Click);
    // Cancel is the way out of Escape and the close box: done() leads back to the summary.
    connect(cancel, &QPushButton::clicked, this, &GradingPortal::reject);
    // Letter mode stores finalmode 3 and numeric mode stores 0; the fixed columns are then redrawn
    // for the choice.
    auto pick = [this](QRadioButton* b, Integer mode) {
        connect(b, &QRadioButton::clicked, this, [this, mode] {
            guarded([&] {
                if (bind()) {
                    OnClass on(slot());
                    cls().finalmode = mode;
                    fillcutoffs();
                }
            });
        });
    };
    pick(finalletter, 3);
    pick(finalnumber, 0);
    // Focusing any of these four controls marks the class changed, through eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{finalletter, finalnumber, noskip, skip}) {
        w->installEventFilter(this);
    }

    // Layout.
    auto* ff = frame("framefinal", QStringLiteral("For Final/Report Card Grades use"));
    auto* vf = new QVBoxLayout(ff);
    vf->addWidget(finalletter);
    vf->addWidget(finalnumber);
    auto* fm = frame("framemethod", QStringLiteral("Method of Rounding "));
    auto* vm = new QVBoxLayout(fm);
    vm->addWidget(noskip);
    vm->addWidget(skip);
    vm->addWidget(new QLabel(QStringLiteral("(Current selection grayed-out)"), fm));
    auto* fu = frame("frameuse", QStringLiteral("Use Rounding Values"));
    auto* hu = new QHBoxLayout(fu);
    for (QPushButton* b : usescale) {
        hu->addWidget(b);
    }
    auto* fs = frame("framesave", QStringLiteral("Save Rounding Values As"));
    auto* hs = new QHBoxLayout(fs);
    for (int n = 1; n <= 3; ++n) {
        hs->addWidget(savescale[static_cast<std::size_t>(n)]);
    }
    auto* fc = frame("frameclip", QStringLiteral("Clip Board"));
    auto* hc = new QHBoxLayout(fc);
    hc->addWidget(writeclip);
    hc->addWidget(readclip);
    framecontinue = frame("framecontinue", QStringLiteral("Continue to"));
    auto* hn = new QHBoxLayout(framecontinue);
    hn->addWidget(continue_);
    hn->addWidget(contprinter);
    framecancel = frame("framecancel", QString());
    (new QHBoxLayout(framecancel))->addWidget(cancel);
    frameprint = frame("frameprint", QString());
    (new QHBoxLayout(frameprint))->addWidget(continueprint);
    // The Continue print frame replaces the Continue to and Cancel frames only when the portal is
    // opened from the summary.
    frameprint->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(grdgrade, 1);
    left->addWidget(usuage);
    auto* right = new QVBoxLayout;
    right->addWidget(ff);
    right->addWidget(fm);
    right->addWidget(fu);
    right->addWidget(fs);
    right->addWidget(fc);
    auto* leave = new QHBoxLayout;
    leave->addWidget(framecontinue);
    leave->addWidget(framecancel);
    leave->addWidget(frameprint);
    right->addLayout(leave);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(mesage);
    lay->setSizeConstraint(QLayout::SetMinimumSize);

    edit_ = new EditGrid(grdgrade, 2, EditGrid::TextMode);
    // Values take typing only while rounding is not skipped.
    edit_->accept = [this](int) { return cls().skipround != 1; };
    edit_->before = [this](int) {
        // The first edit in a cell marks the values pending, so later loads, skips or exits ask
        // before losing them.
        pending = true;
        checkround(cls());
    };

    // Opening.
    ClassRec& c = cls();
    // A skipround of 2 is settled on opening: it becomes 0 (rounding on) for weight methods below
    // 2 and 1 (skipped) for methods 2 and up.
    if (c.skipround == 2) {
        c.skipround = c.weightmethod < 2 ? 0 : 1;
    }
    readclip->setEnabled(false);
    // The button for the current choice is greyed. While rounding is on, Paste From is enabled
    // only when the clipboard already holds a valid 12z block.
    if (c.skipround != 1) {
        skip->setEnabled(true);
        noskip->setEnabled(false);
        setbuttons(true);
        readclip->setEnabled(readblock(getclip(), "12z").has_value());
    } else {
        skip->setEnabled(false);
        noskip->setEnabled(true);
        setbuttons(false);
        lettercutoffs();
    }
    (c.finalmode == 3 ? finalletter : finalnumber)->setChecked(true);
    fillcutoffs();
    // Opening itself counts as no pending change, and selset starts as the class's chosen set.
    pending = false;
    selset = c.roundset;
    for (int n = 1; n <= 3; ++n) {
        // Sets 1 to 3 show as empty (italic) when their value at index 2 is zero.
        markempty(n, c.roundvalues[static_cast<std::size_t>(n)][2] == 0);
    }
    setlabels();
    edit_->newcell = false;
    grdgrade->setRow(2);
    grdgrade->setCol(2);
    // Column 2 is filled from the class's chosen set once the fixed columns are drawn.
    gridlayout(c.roundset);
    // From the summary, leadsback(false) is set and Continue print becomes the only leaving button
    // besides Escape and the close box.
    if (fromsummary()) {
        leadsback(false);
        framecontinue->hide();
        framecancel->hide();
        frameprint->show();
    }
    mesage->setText(QStringLiteral(
        "Tallwick provides an 'AVERAGE ROUNDING OPTION' for schools using standardized "
        "number grades (e.g., grades in multiples of '5') or letter grades. "
        "If you do not use this option, click on Skip Rounding; the grade will be the weighted average to the nearest "
        "whole number (or your letter grade equivalent). A teacher grading with points who wants to use the average "
        "rounding option should click on Enable Rounding.\n\n"
        "You can use Tallwick's Default Rounding Values, or you can make up to 3 sets of your own values and save "
        "them; the program will later automatically use your last selected values.\n\n"
        "When making up your new Minimum Values, note: If your school uses standard number grades, but does not use "
        "one or more of the grades listed, then enter '101' for each item not used. (For example, if your school "
        "doesn't use a grade of '88' [B+], then enter '101' next to that grade.)"));
    // The explanation wraps at the window's width; the window keeps the height the wrapped text
    // needs, so the buttons above it are never squeezed.
    layout()->activate();
    const QMargins m = layout()->contentsMargins();
    // The window is at least 760 pixels wide even when the layout asks for less.
    const int width = std::max(760, layout()->sizeHint().width());
    mesage->setMinimumWidth(width - m.left() - m.right());
    mesage->setMinimumHeight(mesage->heightForWidth(width - m.left() - m.right()));
    resize(width, minimumSizeHint().height());
    grdgrade->setFocus();
}

bool frmroundoff::eventFilter(QObject* o, QEvent* e)
{
    // Only focus arriving on the four filtered controls while a class is bound marks it changed;
    // every event still goes on to the base filter.
    if (e->type() == QEvent::FocusIn && bind()) {
        cls().changed = -1;
    }
    return GradingPortal::eventFilter(o, e);
}

void frmroundoff::markempty(int n, bool on)
{
    // The italic font shows the state, and the emptyset property is what isempty reads back. It is
    // called for sets 1 to 3 only.
    for (QPushButton* b : {usescale[static_cast<std::size_t>(n)], savescale[static_cast<std::size_t>(n)]}) {
        QFont f = b->font();
        f.setItalic(on);
        b->setFont(f);
        b->setProperty("emptyset", on);
    }
}

bool frmroundoff::isempty(int n) const
{
    return usescale[static_cast<std::size_t>(n)]->property("emptyset").toBool();
}

void frmroundoff::fillcutoffs()
{
    const ClassRec& c = cls();
    FlexGridModel& g = grdgrade->grid();
    // Row 0 is the header and rows 1 to 13 hold the cutoffs; the first two columns are fixed, so
    // only column 2 takes input.
    g.setRows(14);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setColWidth(0, 900);
    g.setColWidth(1, 900);
    g.setColWidth(2, 1390);
    g.setTextMatrix(0, 0, QStringLiteral("Letter"));
    g.setTextMatrix(0, 1, QStringLiteral("Number"));
    g.setTextMatrix(0, 2, QStringLiteral(" Min. Value"));
    // Row 1 is hidden when grading by letters or skipping rounding. Otherwise it stays visible
    // with its letter blanked.
    bool hidetop = c.finalmode == 3 || c.skipround == 1;
    g.setRowHeight(1, hidetop ? 0 : -1);
    for (int r = 1; r <= 13; ++r) {
        auto k = static_cast<std::size_t>(r - 1);
        bool blank = r == 1 && c.finalmode != 3 && c.skipround != 1;
        g.setTextMatrix(r, 0, blank ? QStringLiteral("    ") : fromclass(letters[k]));
        // Column 1 shows the default numbers whatever set is loaded.
        g.setTextMatrix(r, 1, shown(defvalues[k]));
    }    // The kind of final grade not in use is greyed, header and values alike.
    greycolumn(g, 0, 0, 13, c.finalmode != 3);
    greycolumn(g, 1, 0, 13, c.finalmode == 3);
    fitcolumns(*grdgrade, true);
}

void frmroundoff::gridlayout(int set)
{
    const ClassRec& c = cls();
    // Any set outside 0 to 4 falls back to the defaults; the value column is greyed while rounding
    // is skipped.
    int s = set >= 0 && set <= 4 ? set : 0;
    grdgrade->setTextMatrix(0, 2, QStringLiteral(" Min. Value"));
    for (int r = 1; r <= 13; ++r) {
        Single v = c.roundvalues[static_cast<std::size_t>(s)][static_cast<std::size_t>(r - 1)];
        grdgrade->setTextMatrix(r, 2, shown(Currency::fromDouble(static_cast<double>(v))));
    }    greycolumn(grdgrade->grid(), 2, 1, 13, c.skipround == 1);
}

void frmroundoff::storegrid(int set)
{
    ClassRec& c = cls();
    // Each of the 13 cells is parsed with typeddouble and stored as a Single into the given set;
    // callers pass 1 to 4.
    for (int r = 1; r <= 13; ++r) {
        c.roundvalues[static_cast<std::size_t>(set)][static_cast<std::size_t>(r - 1)] =
            static_cast<Single>(typeddouble(toclass(grdgrade->TextMatrix(r, 2))));
    }
}

void frmroundoff::setlabels()
{
    Integer s = cls().roundset;
    // Set 0 reads "Value - Def." and any other set shows its number, so the unsaved set 4 shows
    // "Value - 4".
    usuage->setText(s == 0 ? QStringLiteral("Value - Def.") : QStringLiteral("Value - ") + QString::number(s));
}

void frmroundoff::setbuttons(bool on)
{
    // Paste From is left alone here; its state follows the clipboard checks in the constructor and
    // writeclip_Click.
    for (int n = 1; n <= 3; ++n) {
        savescale[static_cast<std::size_t>(n)]->setEnabled(on);
        usescale[static_cast<std::size_t>(n)]->setEnabled(on);
    }
    usescale[0]->setEnabled(on);
    writeclip->setEnabled(on);
}

void frmroundoff::noskip_Click()
{
    ClassRec& c = cls();
    c.skipround = 0;
    fillcutoffs();
    checkround(c);
    skip->setEnabled(true);
    noskip->setEnabled(false);
    setbuttons(true);
    // Enabling rounding brings back the set remembered by the last skip. If that was the unsaved
    // set 4, its values become pending again, so leaving still offers to save them.
    c.roundset = selset;
    setlabels();
    gridlayout(c.roundset);
    if (selset == 4) {
        pending = true;
    }
}

void frmroundoff::skip_Click()
{
    ClassRec& c = cls();
    // selset keeps the chosen set so that Enable Rounding can restore it. When values are pending,
    // offersave can keep the portal open, and then nothing is skipped.
    selset = c.roundset;
    if (pending && offersave()) {
        return;
    }
    c.skipround = 1;
    fillcutoffs();
    skip->setEnabled(false);
    noskip->setEnabled(true);
    checkround(c);
    setbuttons(false);
    lettercutoffs();
    gridlayout(c.roundset);
    setlabels();
}

void frmroundoff::usescale_Click(int n)
{
    ClassRec& c = cls();
    // Loading a set overwrites unsaved edits, so they are confirmed first; Cancel leaves
    // everything as it was.
    if (pending) {
        if (MsgBox(QStringLiteral("You've changed current Rounding Value(s). If you load a Rounding Value, "
                                  "you'll lose that change. Continue?"),
                   mb::OKCancel | mb::Information, lowernote) == mb::Cancel) {
            return;
        }
        pending = false;
    }
    // The Default set is refreshed by classcutoffs before it is checked and loaded.
    if (n == 0) {
        classcutoffs();
    }
    // A set whose value at index 1 is zero counts as empty and is not loaded, although pending was
    // already cleared if edits were confirmed above.
    if (c.roundvalues[static_cast<std::size_t>(n)][1] == 0) {
        MsgBox(QStringLiteral("Rounding Values %1 is currently empty.  To create new values, change the "
                              "current Min. Values and Save Rounding Values as %1.").arg(n),
               mb::OKOnly, lowernote);
        return;
    }
    c.roundset = static_cast<Integer>(n);
    setlabels();
    gridlayout(n);
    c.changed = -1;
    checkround(c);
}

void frmroundoff::savescale_Click(int n)
{
    ClassRec& c = cls();
    // Overwriting a set that already holds data (index 1 non-zero) needs confirmation. Saving then
    // makes it the chosen set and clears pending.
    if (c.roundvalues[static_cast<std::size_t>(n)][1] != 0 &&
        MsgBox(QStringLiteral("You've already saved Rounding Values as %1. Do you wish to overwrite them "
                              "with the current Values?").arg(n),
               mb::OKCancel | mb::Information, lowernote) == mb::Cancel) {
        return;
    }
    pending = false;
    c.roundset = static_cast<Integer>(n);
    setlabels();
    storegrid(n);
    markempty(n, false);
    c.changed = -1;
}

// Returns true when the caller must stay in the portal and false when it may go on. Answering No
// keeps the values as unsaved set 4. Answering Yes offers only the first empty set among 1 to 3:
// with sets 1 and 3 in use it asks about set 2. Yes saves there and goes on; No clears pending and
// stays. When all three hold data the teacher must pick one to overwrite, so the portal stays.
bool frmroundoff::offersave()
{
    ClassRec& c = cls();
    if (MsgBox(QStringLiteral("You've entered current Rounding Value(s). Do you wish to save those values? "),
               mb::YesNo | mb::Information, uppernote) != mb::Yes) {
        storegrid(4);
        c.roundset = 4;
        return false;
    }
    for (int n = 1; n <= 3; ++n) {
        if (c.roundvalues[static_cast<std::size_t>(n)][1] != 0) {
            continue;
        }
        if (MsgBox(QStringLiteral("Save your current Rounding Values as %1?").arg(n),
                   mb::YesNo | mb::Information, uppernote) == mb::Yes) {
            storegrid(n);
            c.roundset = static_cast<Integer>(n);
            pending = false;
            c.changed = -1;
            markempty(n, false);
            selset = static_cast<Integer>(n);
            return false;
        }
        pending = false;
        return true;
    }
    MsgBox(QStringLiteral("All Rounding Values Save options currently contain Data. Select one to overwrite "
                          "with the newly entered data."),
           mb::OKOnly | mb::Information, lowernote);
    return true;
}

void frmroundoff::writeclip_Click()
{
    std::vector<Text> lines;
    // The 13 trimmed values go out as a 12z block, and Paste From becomes usable since the
    // clipboard now holds one.
    for (int r = 1; r <= 13; ++r) {
        lines.push_back(toclass(grdgrade->TextMatrix(r, 2).trimmed()));
    }
    putclip(makeblock("12z", lines, true));
    readclip->setEnabled(true);
}

void frmroundoff::readclip_Click()
{
    if (pending &&
        MsgBox(QStringLiteral("You've changed current Rounding Value(s). If you load a Rounding Value, "
                              "you'll lose that change. Continue?"),
               mb::OKCancel | mb::Information, lowernote) == mb::Cancel) {
        return;
    }
    // The block is accepted only with 13 lines. Values pasted in become pending like typed ones.
    std::optional<std::vector<Text>> lines = readblock(getclip(), "12z", 13);
    if (!lines) {
        MsgBox(QString::fromLatin1(clipmessage), mb::OKOnly, QString::fromLatin1(noteteacher));
        return;
    }
    for (int r = 1; r <= 13; ++r) {
        grdgrade->setTextMatrix(r, 2, fromclass((*lines)[static_cast<std::size_t>(r - 1)]));
    }
    pending = true;
}

void frmroundoff::continue_Click()
{
    if (pending && offersave()) {
        return;
    }
    // The slot is taken before finish(); enableaverages uses it, and OnClass holds it while the
    // screen averages open.
    int s = slot();
    finish();
    enableaverages(s);
    OnClass on(s);
    openscrnavg();
}

void frmroundoff::contprinter_Click()
{
    if (pending && offersave()) {
        return;
    }
    // This follows the same order as Screen, but it goes on to the print portal in print mode 4.
    int s = slot();
    finish();
    enableaverages(s);
    OnClass on(s);
    printmode = 4;
    openportal("frmprintall");
}

void frmroundoff::continueprint_Click()
{
    if (pending && offersave()) {
        return;
    }
    // Its frame is shown only when the portal is opened from the summary. It returns to the
    // options portal with the opening arguments instead of going on to the averages.
    finish();
    openoptions(false, opened());
}

}  // namespace tw
