/*
 * A daily attendance register that shows one month of a class's day codes per student in a grid,
 * takes codes typed or picked from a drop-down, and stores them on Exit. codes holds one string
 * per row, indexed by class day number with index 0 unused. storedcodes_ holds the same as last
 * stored, and keys_, names_ and ids_ tie each row to its student. putmonth copies the shown month
 * from the grid into codes, and showmonth and maketotals redraw the grid from codes, so putmonth
 * must run before the month changes or anything is stored. follow remaps the rows when the class's
 * students change while the register is open.
 */
#include "attendance/frmatt.h"

#include <QApplication>
#include <QStringList>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "attendance/classmenus.h"
#include "attendance/frmatset.h"
#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/text.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/keylocks.h"
#include "platform/printtarget.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "reportengine/monthattend.h"
#include "reportengine/printprogress.h"

namespace tw {

namespace {

// A QPointer clears itself when the register is destroyed, so openregister then returns null. Each
// new register replaces the one tracked before it.
QPointer<frmAtt> theregister;

constexpr QRgb blue = 0xff0000ff;
constexpr QRgb black = 0xff000000;
constexpr QRgb lightgrey = 0xffe0e0e0;

// The order matters: pickcode maps entries 0 to 5 onto the letters "ACESNL" and entry 6, Delete,
// onto a blank.
const char* const pickentries[] = {"A - Absent",
                                   "C - Cut",
                                   "E - Excused-per Admin.",
                                   "S - Special Abs.-per Admin.",
                                   "N - Absent-Note Received",
                                   "L - Late",
                                   "Delete Entry (Backspace)"};

}  // namespace

frmAtt* openregister()
{
    return theregister.data();
}

// nameid_ is copied from the global nameid at opening, so the name and ID columns keep the layout
// the register opened with.
frmAtt::frmAtt(int slot, Integer mode, QWidget* parent)
    : PortalDialog(parent), ClassWatcher(slot), slot_(slot), mode_(mode), nameid_(nameid)
{
    setObjectName(QStringLiteral("frmAtt"));
    theregister = this;
    // keys_ is the list of students at opening. Grid rows follow this list, in this order, until
    // follow replaces it.
    keys_ = studentkeys(classes[slot_]);

    auto* bar = new QMenuBar(this);
    auto add = [&](const char* name, const char* caption) {
        QAction* a = bar->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnudate = add("mnudate", "&Date Setting  ");
    munatt = add("munatt", "&Att Summary  ");
    mnuPrint = add("mnuPrint", "&Print  ");
    QMenu* totals = bar->addMenu(QStringLiteral("Display &Totals  "));
    totals->setObjectName(QStringLiteral("mnuOptiona"));
    mnuOptiona = totals->menuAction();
    mnuStudent = totals->addAction(QStringLiteral("Show &Student Summary"));
    mnuStudent->setObjectName(QStringLiteral("mnuStudent"));
    mnuStudent->setCheckable(true);
    mnuDaily = totals->addAction(QStringLiteral("Show &Daily Summary"));
    mnuDaily->setObjectName(QStringLiteral("mnuDaily"));
    mnuDaily->setCheckable(true);
    mnucancel = add("mnucancel", "&Cancel  ");
    mnuExit = add("mnuExit", "E&xit");
    connect(mnudate, &QAction::triggered, this, [this] { mnudate_Click(); });
    connect(munatt, &QAction::triggered, this, [this] { munatt_Click(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    // A click toggles the check mark, then shows or hides the totals.
    connect(mnuStudent, &QAction::triggered, this, [this] { mnuStudent_Click(); });
    connect(mnuDaily, &QAction::triggered, this, [this] { mnuDaily_Click(); });
    connect(mnucancel, &QAction::triggered, this, [this] { close(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    Command1 = new QPushButton(QStringLiteral("<<"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral(">>"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    enterpressesnodefault();  // Enter in a box presses no button
    connect(Command1, &QPushButton::clicked, this, [this] { monthbutton(-1); });
    connect(Command2, &QPushButton::clicked, this, [this] { monthbutton(1); });
    monthlabel = new QLabel(this);
    monthlabel->setObjectName(QStringLiteral("monthlabel"));
    endyear = new QLabel(this);
    endyear->setObjectName(QStringLiteral("endyear"));
    QFont big = monthlabel->font();
    big.setBold(true);
    monthlabel->setFont(big);
    endyear->setFont(big);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    QFont small = Grid1->font();
    small.setPointSize(8);  // two-digit days fit the narrow day columns
    Grid1->setFont(small);
    Combo1 = new QComboBox(Grid1->viewport());
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setFocusPolicy(Qt::ClickFocus);
    Combo1->hide();
    // activated fires on every pick the user makes, including the entry already shown, so the same
    // code can be picked again.
    connect(Combo1, &QComboBox::activated, this, [this](int entry) { pickcode(entry); });
    connect(Grid1, &FlexGrid::EnterCell, this, [this] { entercell(); });
    // Returning true tells the grid that the key was handled here. Backspace reaches typekey as
    // '\b', which clears the day.
    Grid1->keyhook = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Backspace) {
            typekey(QLatin1Char('\b'));
            return true;
        }
        // A key typedkey accepts goes to typekey as its first character; any other key is left to
        // the grid.
        if (typedkey(*e)) {
            typekey(e->text().at(0));
            return true;
        }
        return false;
    };

    auto* top = new QHBoxLayout;
    top->addWidget(Command1);
    top->addWidget(monthlabel);
    top->addWidget(endyear);
    top->addWidget(Command2);
    top->addStretch();
    auto* all = new QVBoxLayout(this);
    all->setMenuBar(bar);
    all->addLayout(top);
    all->addWidget(Grid1, 1);
    resize(1100, 600);
    // The arrows are the keyboard's way to another month: Tab reaches them as they stand (an
    // arrow greyed at the end of the range hands the keyboard to the codes, setmonthbuttons).
    taborder({Command1, Command2, Grid1});

    // Opening.
    exitmode = 2;
    datachanged = 0;
    mnuStudent->setChecked(false);
    mnuDaily->setChecked(false);
    // Mode 112 is view-only throughout: typekey, entercell, mnudate_Click, munatt_Click and
    // mnuPrint_Click all do nothing in it.
    setWindowTitle(mode_ == 15    ? QStringLiteral("Enter Attendance Portal")
                   : mode_ == 112 ? QStringLiteral("View Daily Attendance Portal")
                                  : QStringLiteral("Edit Attendance Portal"));
    // Both arrows stay disabled until setmonthbuttons knows the class's range.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    fillcodes();
    // A class without days opens the settings first. If it still has none afterwards, loaded_ is
    // false, and mayclose and mayleave let the register go without asking or storing.
    if (cls().ndays <= 0) {
        frmatset settings(slot_, &codes, parentWidget());
        showmodal(settings);
        if (cls().ndays <= 0) {
            loaded_ = false;  // nothing is stored and nothing asked
            return;
        }
        // The days were just made, so Cancel asks and Exit stores.
        datachanged = 1;
    }
    const ClassRec& c = cls();
    const QDate today = QDate::currentDate();
    curdate = dateof(today.year(), today.month(), today.day());
    // Today is used only when it lies within the class's days. Otherwise the register opens on the
    // month of the last day; for example, a range ending in June opened in August shows June.
    if (curdate > c.days[c.ndays].daydate || curdate < c.days[1].daydate) {
        curdate = c.days[c.ndays].daydate;
    }
    setmonthlabels();
    setmonthbuttons();
    loadgrid();
    nocell();
    showmonth();
    maketotals();
    Grid1->setFocus();  // the keyboard opens on the month's codes
    if (mode_ == 112) {
        for (QAction* a : {mnudate, mnuPrint, mnuExit, munatt}) {
            a->setVisible(false);
        }
        mnucancel->setText(QStringLiteral("E&xit"));
    }
}

frmAtt::~frmAtt() = default;

ClassRec& frmAtt::cls() const
{
    return classes[slot_];
}

// The class in our slot is still the one we opened on.
bool frmAtt::sameclass() const
{
    return watching() && watchedslot() == slot_;
}

// The class position of the student of each row, found by name and ID (0: no longer there).
std::vector<int> frmAtt::classrows() const
{
    // findstudents gives one entry per key. The 0 inserted in front makes the vector 1-based like
    // the grid rows.
    std::vector<int> rows = findstudents(cls(), keys_);
    rows.insert(rows.begin(), 0);
    return rows;
}

void frmAtt::loadgrid()
{
    // Rows follow the students we opened on, in that order.
    const ClassRec& c = cls();
    // Row 0 is unused. A student no longer in the class gets ndays + 1 blanks, covering index 0
    // and days 1 to ndays.
    codes.assign(keys_.size() + 1, std::string());
    const std::vector<int> rows = classrows();
    CodeTable stored = loadcodes(c);
    names_.assign(keys_.size() + 1, QString());
    ids_.assign(keys_.size() + 1, QString());
    for (std::size_t i = 1; i < codes.size(); ++i) {
        codes[i] = rows[i] > 0 ? stored[rows[i]] : std::string(c.ndays + 1, ' ');
        if (rows[i] > 0) {
            names_[i] = rowname(c, rows[i]);
            ids_[i] = rowid(c, rows[i]);
        }
    }
    // The baseline that follow compares against to tell whether codes were typed for a student
    // since deleted.
    storedcodes_ = codes;
}

QString frmAtt::rowname(const ClassRec& c, int student)
{
    const StudentRec& s = c.students[static_cast<std::size_t>(student)];
    return fromclass(Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname)));
}

QString frmAtt::rowid(const ClassRec& c, int student)
{
    return QLatin1Char(' ') + fromclass(rtrim(c.students[static_cast<std::size_t>(student)].id));
}

void frmAtt::follow()
{
    // Does nothing before the register is loaded, while it is closing, or once its slot holds
    // another class.
    if (!loaded_ || closing_ || !sameclass()) {
        return;
    }
    const ClassRec& c = cls();
    const std::vector<StudentKey> now = studentkeys(c);
    const int n = static_cast<int>(keys_.size());
    // Rows are rebuilt only when the keys differ or a shown name or ID changed under the same
    // keys.
    bool same = now == keys_;
    for (int i = 1; same && i <= n; ++i) {
        same = rowname(c, i) == names_[i] && rowid(c, i) == ids_[i];
    }
    if (same) {
        return;
    }
    // The shown month goes into codes first, so codes typed on screen are carried with their
    // students.
    putmonth();
    // The day chosen stays with its student, wherever the student's row goes.
    StudentKey chosen;
    int chosencol = -1;
    const bool picker = Combo1->isVisible();
    if (Grid1->hascurrent() && Grid1->Row() >= 1 && Grid1->Row() <= n) {
        chosen = keys_[static_cast<std::size_t>(Grid1->Row() - 1)];
        chosencol = Grid1->Col();
    }
    // Where each row's student stands now (0: deleted), and the row each student had.
    const std::vector<int> at = classrows();
    // rowof is the inverse of at. It is indexed by class position and gives the register row, with
    // 0 for a student added since.
    std::vector<int> rowof(now.size() + 1, 0);
    for (int i = 1; i <= n; ++i) {
        if (at[static_cast<std::size_t>(i)] > 0) {
            rowof[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])] = i;
        }
    }
    const CodeTable fromclass = loadcodes(c);
    CodeTable kept(1), stored(1);
    std::vector<QString> names(1), ids(1);
    // The new rows follow class order. A student from the opening list keeps the register's codes
    // and baseline. One added since takes the class's stored codes as both, so it never counts as
    // changed.
    for (int s = 1; s <= static_cast<int>(now.size()); ++s) {
        if (const int row = rowof[static_cast<std::size_t>(s)]; row > 0) {
            kept.push_back(codes[static_cast<std::size_t>(row)]);
            stored.push_back(storedcodes_[static_cast<std::size_t>(row)]);
        } else {
            kept.push_back(s < static_cast<int>(fromclass.size()) ? fromclass[s] : std::string(c.ndays + 1, ' '));
            stored.push_back(kept.back());
        }
        names.push_back(rowname(c, s));
        ids.push_back(rowid(c, s));
    }
    QStringList dropped;  // students deleted since, with codes typed for them
    for (int i = 1; i <= n; ++i) {
        // Only a deleted student whose codes differ from the baseline is reported; one left
        // untouched vanishes silently.
        if (at[static_cast<std::size_t>(i)] == 0 && codes[i] != storedcodes_[i]) {
            dropped << names_[i];
        }
    }
    keys_ = now;
    codes = std::move(kept);
    storedcodes_ = std::move(stored);
    names_ = std::move(names);
    ids_ = std::move(ids);
    // The scroll positions are saved before nocell and showmonth rebuild the grid, so the view
    // stays where it was.
    const int across = Grid1->horizontalScrollBar()->value(), down = Grid1->verticalScrollBar()->value();
    nocell();
    showmonth();
    maketotals();
    Grid1->horizontalScrollBar()->setValue(across);
    Grid1->verticalScrollBar()->setValue(down);
    if (chosencol >= 0) {
        const auto at = std::find(keys_.begin(), keys_.end(), chosen);
        if (at != keys_.end()) {
            const int row = static_cast<int>(at - keys_.begin()) + 1;
            Grid1->setSelection(row, chosencol, row, chosencol);
            // Selecting the cell again must not bring up the picker unless it was open before.
            if (!picker) {
                hidecombo();
            }
        }
    }
    if (!dropped.isEmpty()) {
        MsgBox(QStringLiteral("These students were deleted from the class while the register was open. The codes typed for them were not stored:\n") +
                   dropped.join(QLatin1Char('\n')),
               mb::OKOnly | mb::Information, QString::fromLatin1(noteteacher));
    }
}

void frmAtt::announce()
{
    // One announcement follows each store. stored_ is cleared so a second call does nothing, and
    // nothing is announced once the slot holds another class.
    if (stored_ && sameclass()) {
        stored_ = false;
        announceclasschange(slot_);
    }
}

bool frmAtt::mayclose()
{
    // Closing is answered for a register that is already closing, was never loaded, or is hidden,
    // such as while the summary portal is open.
    if (closing_ || !loaded_ || !isVisible()) {
        return true;
    }
    // follow runs first, so deleted students are reported before the question. exitmode 2 makes
    // confirmclose ask rather than store.
    follow();
    exitmode = 2;
    raise();
    activateWindow();
    return confirmclose();
}

void frmAtt::closenow()
{
    // closing_ lets mayleave pass without asking, so the changes are dropped.
    closing_ = true;
    exitmode = 2;
    hidecombo();
    done(Rejected);
}

void frmAtt::setmonthlabels()
{
    int y = 0, m = 0, d = 0;
    splitdate(curdate, y, m, d);
    monthlabel->setText(monthname(m));
    endyear->setText(QString::number(y));
}

void frmAtt::monthrange()
{
    int y = 0, m = 0, d = 0;
    splitdate(curdate, y, m, d);
    // monthdays counts the days from the 1st of curdate's month up to nextmonth(y, m). monthoffset
    // maps grid day j to class day monthoffset + j; if the month starts at class day 31,
    // monthoffset is 30.
    monthdays = static_cast<Integer>(daysbetween(dateof(y, m, 1), nextmonth(y, m)));
    monthoffset = static_cast<Integer>(monthstart(cls(), y, m) - 1);
}

void frmAtt::setmonthbuttons()
{
    const ClassRec& c = cls();
    auto same = [](Date a, Date b) {
        int ya, ma, da, yb, mb, db;
        splitdate(a, ya, ma, da);
        splitdate(b, yb, mb, db);
        return ya == yb && ma == mb;
    };
    // Only the month and year are compared. The back arrow is greyed in the first day's month and
    // the forward arrow in the last day's month.
    const bool back = !same(curdate, c.days[1].daydate), on = !same(curdate, c.days[c.ndays].daydate);
    // An arrow greyed at the end of the range hands the keyboard to the month's codes, never to
    // the other arrow, where a further Enter or Space would step back the other way.
    if ((!back && Command1->hasFocus()) || (!on && Command2->hasFocus())) {
        Grid1->setFocus(Qt::OtherFocusReason);
    }
    Command1->setEnabled(back);
    Command2->setEnabled(on);
}

void frmAtt::showmonth()
{
    // Columns: 0 and 1 hold the name and ID, 2 to monthdays + 1 the days, and the last 6 the
    // student totals, giving monthdays + 8. Rows: 0 is the header, 1 to n the students, and the
    // last 7 the daily totals block (a label row plus six), giving n + 8.
    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    g.Clear();
    monthrange();
    const int n = static_cast<int>(keys_.size());
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setCols(monthdays + 8);
    g.setRows(n + 8);
    g.setFixedRows(1);
    g.setFixedCols(2);
    const int rows = g.Rows();
    const char* labels[] = {"        Daily Totals", "Absent", "Cut", "Excused", "Special Absence",
                            "Absent with Note", "Late"};
    for (int k = 0; k < 7; ++k) {
        g.setTextMatrix(rows - 7 + k, 0, QString::fromLatin1(labels[k]));
    }
    for (int r = 0; r < rows; ++r) {
        // Height 0 hides the daily totals block below the students until mnuDaily shows it.
        g.setRowHeight(r, r > n ? 0 : -1);
    }
    const QString name = QStringLiteral("   NAME"), id = QStringLiteral("      ID");
    int w0 = 3000, w1 = 0;
    // Each case sets what columns 0 and 1 hold and how wide they are. The default shows the name
    // alone, with column 1 at width 0.
    switch (nameid_) {
    case 73: w0 = 2000; g.setTextMatrix(0, 0, id); break;
    case 82: w0 = 1500; w1 = 3100; g.setTextMatrix(0, 0, id); g.setTextMatrix(0, 1, name); break;
    case 68: w0 = 3100; w1 = 1500; g.setTextMatrix(0, 0, name); g.setTextMatrix(0, 1, id); break;
    default: g.setTextMatrix(0, 0, name); break;
    }
    g.setColWidth(0, w0);
    g.setColWidth(1, w1);
    const ClassRec& c = cls();
    const std::vector<int> pos = classrows();
    for (int i = 1; i <= n; ++i) {
        // A row whose student is no longer in the class shows no name or ID.
        if (pos[i] < 1) {
            continue;
        }
        const QString nm = rowname(c, pos[i]);
        const QString ident = rowid(c, pos[i]);
        switch (nameid_) {
        case 73: g.setTextMatrix(i, 0, ident); break;
        case 82: g.setTextMatrix(i, 0, ident); g.setTextMatrix(i, 1, nm); break;
        case 68: g.setTextMatrix(i, 0, nm); g.setTextMatrix(i, 1, ident); break;
        default: g.setTextMatrix(i, 0, nm); break;
        }
    }
    g.setRedraw(true);
}

void frmAtt::maketotals()
{
    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    for (int j = 1; j <= monthdays; ++j) {
        g.setTextMatrix(0, j + 1, QString::number(j));
    }
    const int cols = g.Cols();
    const char* heads[] = {"Totals: ABS", "CUT", "EXC", "SPA", "NOTE", "LATE"};
    for (int k = 0; k < 6; ++k) {
        g.setTextMatrix(0, cols - 6 + k, QString::fromLatin1(heads[k]));
        // Width 0 hides the student totals until mnuStudent gives them widths.
        g.setColWidth(cols - 6 + k, 0);
    }
    const int n = static_cast<int>(keys_.size());
    for (int j = 1; j <= monthdays; ++j) {
        for (int i = 1; i <= n; ++i) {
            const std::string& row = codes[i];
            const int day = monthoffset + j;
            // A day outside the row's string, below 1 or past its end, shows as a blank.
            const char ch = day >= 1 && day < static_cast<int>(row.size()) ? row[day] : ' ';
            g.setTextMatrix(i, j + 1, QString(QLatin1Char(ch)));
        }
    }
    g.setRedraw(true);
    // The totals shown stay shown, counted for the month now shown; showing them fits the grid.
    if (mnuStudent->isChecked()) {
        mnuStudent_Click();
    }
    if (mnuDaily->isChecked()) {
        mnuDaily_Click();
    }
    if (!mnuStudent->isChecked() && !mnuDaily->isChecked()) {
        fitgrid();
    }
}

void frmAtt::fitgrid()
{
    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    for (int j = 1; j <= monthdays; ++j) {
        g.setColWidth(j + 1, daywidth);
    }
    fitcolumns(*Grid1);
    // The days stay alike: each as wide as the widest heading or daily total needs.
    int widest = daywidth;
    for (int j = 1; j <= monthdays; ++j) {
        widest = std::max(widest, g.ColWidth(j + 1));
    }
    for (int j = 1; j <= monthdays; ++j) {
        g.setColWidth(j + 1, widest);
    }
    g.setRedraw(true);
    // The most digits a total now has, which the columns were fitted to.
    const int rows = g.Rows(), cols = g.Cols(), students = static_cast<int>(keys_.size());
    // fitteddigits_ records the longest total the columns now fit, which fitgrown compares
    // against.
    fitteddigits_ = 0;
    for (int k = 0; k < 6; ++k) {
        for (int r = 1; r <= students; ++r) {
            fitteddigits_ = std::max(fitteddigits_, g.TextMatrix(r, cols - 6 + k).size());
        }
        for (int j = 1; j <= monthdays; ++j) {
            fitteddigits_ = std::max(fitteddigits_, g.TextMatrix(rows - 6 + k, j + 1).size());
        }
    }
}

void frmAtt::fitgrown(int row, int col)
{
    const int rows = Grid1->Rows(), cols = Grid1->Cols();
    qsizetype digits = 0;
    for (int k = 0; k < 6; ++k) {
        if (mnuStudent->isChecked() && row > 0 && row < rows) {
            digits = std::max(digits, Grid1->TextMatrix(row, cols - 6 + k).size());
        }
        if (mnuDaily->isChecked() && col > 0 && col < cols) {
            digits = std::max(digits, Grid1->TextMatrix(rows - 6 + k, col).size());
        }
    }
    // Only a total grown by a digit needs the grid fitted again (a large class's grid is long).
    if (digits > fitteddigits_) {
        fitgrid();
    }
}

void frmAtt::putmonth()
{
    // monthedited is cleared here, so monthbutton and mnuPrint_Click copy the grid only after a
    // new edit.
    monthedited = 0;
    const int n = static_cast<int>(keys_.size());
    for (int i = 1; i <= n; ++i) {
        std::string& row = codes[i];
        for (int j = 1; j <= monthdays; ++j) {
            const int day = monthoffset + j;
            if (day >= 1 && day < static_cast<int>(row.size())) {
                const QString t = Grid1->TextMatrix(i, j + 1);
                // An empty cell stores a blank, and otherwise only the cell's first character is
                // kept.
                row[day] = t.isEmpty() ? ' ' : static_cast<char>(t.at(0).toLatin1());
            }
        }
    }
}

void frmAtt::savegrid()
{
    ClassRec& c = cls();
    // The codes are written to the class positions of the rows. They then become the new baseline,
    // and the class's period summaries are recounted when it has periods.
    storecodes(c, codes, classrows());
    storedcodes_ = codes;
    if (c.nperiods > 0) {
        periodsummary(c);
    }
    datachanged = 0;
    c.changed = -1;
    // stored_ makes the next announce tell others that the class changed.
    stored_ = true;
}

void frmAtt::fillcodes()
{
    Combo1->clear();
    for (const char* e : pickentries) {
        Combo1->addItem(QString::fromLatin1(e));
    }
    Combo1->setCurrentIndex(-1);
}

bool frmAtt::studentcell(int row, int col) const
{
    const int rows = Grid1->Rows(), cols = Grid1->Cols();
    if (row < 1 || row > static_cast<int>(keys_.size()) || col < 2) {
        return false;
    }
    // The checks against the totals blocks keep a total cell from being edited as a day.
    if (mnuDaily->isChecked() && row >= rows - 7) {
        return false;
    }
    if (mnuStudent->isChecked() && col >= cols - 6) {
        return false;
    }
    return col <= monthdays + 1;
}

void frmAtt::entercell()
{
    const int row = Grid1->Row(), col = Grid1->Col();
    // Leaving a day cell: the student's name goes back to black.
    if (lastpickrow_ >= 1) {
        Grid1->grid().setCellForeColor(lastpickrow_, 0, black);
    }
    // In view mode, and on a header, totals or name cell, only the picker is hidden.
    if (mode_ == 112 || row > static_cast<int>(keys_.size()) || col < 2) {
        hidecombo();
        return;
    }
    pickrow_ = row;
    pickcol_ = col;
    showcombo(row, col);
}

void frmAtt::showcombo(int row, int col)
{
    if (!studentcell(row, col)) {
        hidecombo();
        return;
    }
    // The chosen student's name turns blue while its day is being picked.
    Grid1->grid().setCellForeColor(row, 0, blue);
    lastpickrow_ = pickrow_;
    lastpickcol_ = pickcol_;
    const QRect r = Grid1->visualRect(Grid1->model()->index(row, col));
    // The picker covers the cell but is never narrower than pixels(500); its list opens wider
    // still.
    Combo1->setGeometry(r.left(), r.top(), std::max(Grid1->pixels(500), r.width()), r.height() + 2);
    Combo1->view()->setMinimumWidth(Grid1->pixels(2320));
    Combo1->setCurrentIndex(-1);
    Combo1->show();
    Combo1->raise();
}

void frmAtt::hidecombo()
{
    Combo1->hide();
}

// No day is current until the teacher picks one, so that a key typed at once stores nothing.
void frmAtt::nocell()
{
    hidecombo();
    if (lastpickrow_ >= 1) {
        Grid1->grid().setCellForeColor(lastpickrow_, 0, black);
    }
    lastpickrow_ = lastpickcol_ = pickrow_ = pickcol_ = -1;
    Grid1->clearcurrent();
}

void frmAtt::refreshtotals(int row, int col)
{
    const int rows = Grid1->Rows(), cols = Grid1->Cols();
    if (mnuDaily->isChecked() && col > 0 && col < cols - 6) {
        dailysummaryone(col);
    }
    if (mnuStudent->isChecked() && row > 0 && row < rows - 7) {
        studentSummaryone(row);
    }
    fitgrown(row, col);
}

void frmAtt::typekey(QChar key)
{
    if (mode_ == 112) {
        return;
    }
    const int row = Grid1->Row(), col = Grid1->Col();
    if (!Grid1->hascurrent() || !studentcell(row, col)) {
        return;
    }
    QString text;
    if (key != QLatin1Char('\b')) {
        const QChar up = key.toUpper();
        // Lower case is accepted ('a' becomes "A"). Backspace and a refused letter both leave text
        // empty, and that empty text is what is written to the cell.
        if (QStringLiteral("ACENLS").contains(up)) {
            text = up;
        } else {
            QApplication::beep();
        }
    }
    // A key that leaves the day's code as it was (Backspace or a refused letter on a day without
    // one, the same code again) is no change.
    if (Grid1->TextMatrix(row, col).trimmed() != text) {
        datachanged = 1;
        monthedited = 1;
    }
    Grid1->setTextMatrix(row, col, text);
    hidecombo();
    refreshtotals(row, col);
}

void frmAtt::pickcode(int entry)
{
    // A pick counts as a change even when it matches the code already there.
    datachanged = 1;
    monthedited = 1;
    hidecombo();
    const bool current = Grid1->hascurrent();
    // The cell remembered by entercell wins. The current cell is used only when none was
    // remembered, and -1 when there is neither.
    const int row = pickrow_ >= 0 ? pickrow_ : current ? Grid1->Row() : -1;
    const int col = pickcol_ >= 0 ? pickcol_ : current ? Grid1->Col() : -1;
    if (entry >= 0 && entry <= 6 && studentcell(row, col)) {
        // The letters follow the order of pickentries, so entry 6, Delete, writes a blank.
        const char* codesin = "ACESNL ";
        Grid1->setTextMatrix(row, col, QString(QLatin1Char(codesin[entry])));
    }
    if (mnuDaily->isChecked() && col > 0) {
        dailysummaryone(col);
    }
    if (mnuStudent->isChecked() && row > 0) {
        studentSummaryone(row);
    }
    fitgrown(row, col);
    Grid1->setFocus();
}

void frmAtt::studentSummaryone(int row)
{
    // The six counts follow the order of the totals headings: ABS, CUT, EXC, SPA, NOTE, LATE.
    CodeCounts n{};
    for (int c = 2; c <= monthdays + 1; ++c) {
        countcode(n, Grid1->TextMatrix(row, c).toStdString());
    }
    const int cols = Grid1->Cols();
    for (int k = 0; k < 6; ++k) {
        Grid1->setTextMatrix(row, cols - 6 + k, QString::number(n[k]));
    }
}

int frmAtt::studenttotal(int row, int kind) const
{
    // kind 0 to 5 picks one of the six totals columns, in heading order; an empty total reads as
    // 0.
    return Grid1->TextMatrix(row, Grid1->Cols() - 6 + kind).toInt();
}

void frmAtt::dailysummaryone(int col)
{
    CodeCounts n{};
    const int students = static_cast<int>(keys_.size());
    for (int r = 1; r <= students; ++r) {
        countcode(n, Grid1->TextMatrix(r, col).toStdString());
    }
    const int rows = Grid1->Rows();
    for (int k = 0; k < 6; ++k) {
        Grid1->setTextMatrix(rows - 6 + k, col, QString::number(n[k]));
    }
}

void frmAtt::dailysummary()
{
    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    const int rows = g.Rows();
    // The label row and the six daily totals get a visible height; showmonth had them at 0.
    for (int r = rows - 7; r < rows; ++r) {
        g.setRowHeight(r, 240);
    }
    for (int c = 2; c <= monthdays + 1; ++c) {
        dailysummaryone(c);
    }
    g.setRedraw(true);
}

void frmAtt::studentsummary()
{
    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    const int cols = g.Cols();
    g.setColWidth(cols - 6, 1125);
    for (int c = cols - 5; c < cols; ++c) {
        g.setColWidth(c, 600);
    }
    for (int r = 1; r <= static_cast<int>(keys_.size()); ++r) {
        studentSummaryone(r);
    }
    g.setRedraw(true);
}

void frmAtt::mnuDaily_Click()
{
    FlexGridModel& g = Grid1->grid();
    const int rows = g.Rows();
    if (mnuDaily->isChecked()) {
        dailysummary();
        g.setRedraw(false);
        // Only the six total rows are shaded; the label row above them is not.
        for (int r = rows - 6; r < rows; ++r) {
            for (int c = 2; c <= monthdays + 1; ++c) {
                g.setCellBackColor(r, c, lightgrey);
            }
        }
        g.setRedraw(true);
        fitgrid();
        Grid1->showfrom(rows - 7, 2);
    } else {
        for (int r = rows - 7; r < rows; ++r) {
            g.setRowHeight(r, 0);
        }
        fitgrid();  // the days as narrow as their headings again
        // std::min keeps the row to scroll to inside a grid with few rows.
        Grid1->showfrom(std::min(3, rows - 1), 2);
    }
}

void frmAtt::mnuStudent_Click()
{
    FlexGridModel& g = Grid1->grid();
    const int rows = g.Rows(), cols = g.Cols();
    if (mnuStudent->isChecked()) {
        studentsummary();
        g.setRedraw(false);
        for (int r = 1; r < rows - 7 + 1 && r < rows; ++r) {
            for (int c = cols - 6; c < cols; ++c) {
                g.setCellBackColor(r, c, lightgrey);
            }
        }
        g.setRedraw(true);
        fitgrid();
        // The view scrolls to the column before the totals, so the totals come into sight.
        Grid1->showfrom(std::min(2, rows - 1), cols - 7);
    } else {
        g.setRedraw(false);
        for (int c = cols - 6; c < cols; ++c) {
            g.setColWidth(c, 0);
        }
        g.setRedraw(true);
        Grid1->showfrom(std::min(3, rows - 1), 2);
    }
}

void frmAtt::monthbutton(int by)
{
    // The shown month goes into codes before the grid is redrawn for another month; without this,
    // its edits would be lost.
    if (monthedited == 1) {
        putmonth();
    }
    int y = 0, m = 0, d = 0;
    splitdate(curdate, y, m, d);
    stepmonth(m, y, by);
    // curdate moves to the 1st of the new month. That is enough for setmonthbuttons, which
    // compares only months.
    curdate = dateof(y, m, 1);
    setmonthlabels();
    setmonthbuttons();
    nocell();
    showmonth();
    maketotals();
}

void frmAtt::mnudate_Click()
{
    if (mode_ == 112) {
        return;
    }
    hidecombo();
    if (monthedited == 1) {
        putmonth();
    }
    // The dialog gets the register's own codes, so a change of range moves them in place.
    frmatset settings(slot_, &codes, this);
    showmodal(settings);
    if (settings.rangechanged) {
        // The moved codes are the register's own until Exit; leaving by Cancel asks.
        datachanged = 1;
        // The class's stored codes moved with their days too.
        const CodeTable moved = loadcodes(cls());
        const std::vector<int> rows = classrows();
        for (std::size_t i = 1; i < storedcodes_.size() && i < rows.size(); ++i) {
            if (rows[i] > 0 && rows[i] < static_cast<int>(moved.size())) {
                storedcodes_[i] = moved[static_cast<std::size_t>(rows[i])];
            }
        }
        stored_ = true;
    }
    const ClassRec& c = cls();
    // A range that no longer holds curdate sends the register to the month of the last day, and
    // this counts as a change.
    if (curdate < c.days[1].daydate || curdate > c.days[c.ndays].daydate) {
        curdate = c.days[c.ndays].daydate;
        setmonthlabels();
        datachanged = 1;
    }
    setmonthbuttons();
    nocell();
    showmonth();
    maketotals();
    announce();
}

void frmAtt::munatt_Click()
{
    if (mode_ == 112) {
        return;
    }
    if (cls().nperiods >= maxperiods) {
        MsgBox(QStringLiteral("You have entered the maximum number of summary attendance periods allowed for this class."),
               mb::OKOnly, QString::fromLatin1(noteteacher));
        return;
    }
    // Codes typed so far are stored before the summary portal opens, so its counts read the class
    // with them.
    putmonth();
    if (datachanged == 1) {
        savegrid();
    }
    // The period count is kept so that a period added in the portal still leads to an
    // announcement.
    const Integer periods = cls().nperiods;
    hide();
    {
        OnClass on(slot_);
        openportal("frmAtsum");
    }
    show();
    stored_ = stored_ || (sameclass() && cls().nperiods != periods);
    announce();
}

void frmAtt::mnuPrint_Click()
{
    if (mode_ == 112 || !sameclass()) {
        return;
    }
    // Codes typed in the shown month are stored first; printing without a change stores nothing.
    if (monthedited == 1) {
        putmonth();
        savegrid();
    }
    // The month as the register shows it: codes moved to other months and not stored yet print
    // as they stand on screen too.
    ClassRec shown = cls();
    storecodes(shown, codes, classrows());
    int y = 0, m = 0, d = 0;
    splitdate(curdate, y, m, d);
    OnClass on(slot_);
    WithNames names(nameid_);
    printattendmonth(shown, m, y);
    announce();
}

void frmAtt::mnuExit_Click()
{
    // exitmode 1 makes confirmclose store and makes done accept.
    exitmode = 1;
    if (!closing_ && loaded_) {
        // When the register is already closing or was never loaded, nothing is stored here.
        confirmclose();  // stores the register
    }
    closing_ = true;
    done(Accepted);
    announce();
}

bool frmAtt::confirmclose()
{
    // follow first, so rows match the class before the shown month is copied into codes.
    follow();
    putmonth();
    if (datachanged == 1) {
        // Returns false only when the Cancel question is answered No. Exit stores while the slot
        // still holds the opening class, and otherwise only warns.
        if (exitmode == 2) {
            if (MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"), mb::YesNo,
                       QStringLiteral("CANCEL")) != mb::Yes) {
                return false;
            }
        } else if (sameclass()) {
            savegrid();
            slotmenus(slot_);
        } else {
            MsgBox(QStringLiteral("The class this register was opened for is no longer open: its codes were not stored."),
                   mb::OKOnly, QString::fromLatin1(noteteacher));
        }
    }
    return true;
}

bool frmAtt::mayleave()
{
    if (closing_ || !loaded_) {
        return true;
    }
    if (!confirmclose()) {
        exitmode = 2;
        // A refused close sets exitmode back to asking, so a later close asks again.
        closeprogress();
        return false;
    }
    closing_ = true;
    return true;
}

void frmAtt::done(int r)
{
    closeprogress();
    // After Exit, the dialog ends as Accepted whatever result the caller passed.
    PortalDialog::done(exitmode == 1 ? Accepted : r);
}

}  // namespace tw
