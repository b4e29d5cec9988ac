/*
 * Shows one student of the class at a time: a list of students, that student's mark for each
 * title, attendance for each period, and the exact and rounded average. Every list click and
 * button press goes through guarded and choose. choose binds the class and calls follow, which
 * rebuilds the list if the class's students changed, before the action runs. keys_ holds the
 * identity of each list line, so a student is found by identity rather than by position; index_ is
 * the 1-based line shown and student_ its index in the class. showstudent draws by weightmethod
 * and records shown_, so follow can redraw marks that changed while the list stayed the same.
 */
#include "gradingwin/frmscrnavg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/marks.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "grading/averages.h"
#include "grading/rounding.h"
#include "gradingwin/openers.h"
#include "platform/flexgrid.h"
#include "platform/help.h"
#include "platform/keylocks.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "records/students.h"

namespace tw {

frmscrnavg::frmscrnavg() : GradingPortal("frmscrnavg", QStringLiteral("Grades Portal")), nameid_(nameid)
{
    lstName = new ListBox(this);
    lstName->setObjectName(QStringLiteral("lstName"));
    Lname = label("Lname");
    fname = label("fname");
    id = label("id");
    comments = new QLineEdit(this);
    comments->setObjectName(QStringLiteral("comments"));
    comments->setReadOnly(true);
    comments->installEventFilter(this);
    grdgrade = new FlexGrid(this);
    grdgrade->setObjectName(QStringLiteral("grdgrade"));
    grdatt = new FlexGrid(this);
    grdatt->setObjectName(QStringLiteral("grdatt"));
    avg = label("avg", QStringLiteral("Exact Average"));
    average = label("average");
    suggr = label("suggr", QStringLiteral("Rounded Average"));
    suggrade = label("suggrade");
    PREVIOUS = button("PREVIOUS", QStringLiteral("&Previous"));
    nextt = button("nextt", QStringLiteral("&Next"));
    exit = button("exit", QStringLiteral("E&xit"));
    // A click, or a key that moves the choice; the buttons' own selection shows the same line.
    connect(lstName, &ListBox::Click, this, [this] {
        int line = lstName->ListIndex();
        if (line >= 0 && (line + 1 != index_ || student_ == 0)) {
            // The student clicked, by identity: the list may have to follow the class first.
            const int k = line < static_cast<int>(keys_.size()) ? line : -1;
            const RowKey key = k >= 0 ? keys_[static_cast<std::size_t>(k)] : RowKey();
            guarded([&] {
                choose([&] {
                    // Looked up again after choose has run follow, because the clicked student may
                    // now sit on another line; the row is then reselected at its new place.
                    const int now = k >= 0 ? lineof(key) : 0;
                    if (now >= 1) {
                        lstName_Click(now - 1);
                        lstName->setCurrentRow(now - 1);
                    } else {
                        clearstudent();  // gone from the class
                    }
                });
            });
        }
    });
    // A press on the line already chosen changes no choice: the list still follows the class.
    connect(lstName, &QAbstractItemView::pressed, this, [this] { guarded([&] { choose([] {}); }); });
    // Each button gets the same wrapping as the list, so the list follows the class before
    // Previous, Next or Exit acts on index_.
    auto act = [this](QPushButton* b, void (frmscrnavg::*fn)()) {
        connect(b, &QPushButton::clicked, this, [this, fn] { guarded([&] { choose([&] { (this->*fn)(); }); }); });
    };
    act(PREVIOUS, &frmscrnavg::PREVIOUS_Click);
    act(nextt, &frmscrnavg::nextt_Click);
    act(exit, &frmscrnavg::exit_Click);

    fnames_ = frame("framenames", QStringLiteral("Students"));
    (new QVBoxLayout(fnames_))->addWidget(lstName);
    auto* fstudent = frame("framestudent", QStringLiteral("Student"));
    auto* gs = new QGridLayout(fstudent);
    gs->addWidget(Lname, 0, 0);
    gs->addWidget(fname, 0, 1);
    gs->addWidget(id, 1, 0, 1, 2);
    gs->addWidget(comments, 2, 0, 1, 2);
    gs->addWidget(grdgrade, 3, 0, 1, 2);
    auto* fav = frame("frameaverage", QStringLiteral("Average"));
    auto* ga = new QGridLayout(fav);
    ga->addWidget(avg, 0, 0);
    ga->addWidget(average, 0, 1);
    ga->addWidget(suggr, 1, 0);
    ga->addWidget(suggrade, 1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(grdatt, 1);
    right->addWidget(PREVIOUS);
    right->addWidget(nextt);
    right->addWidget(exit);
    auto* mid = new QVBoxLayout;
    mid->addWidget(fstudent, 1);
    mid->addWidget(fav);
    auto* lay = new QHBoxLayout(this);
    lay->addWidget(fnames_, 0);
    lay->addLayout(mid, 1);
    lay->addLayout(right, 0);

    // Opening.
    ClassRec& c = cls();
    fillnames();
    letternames();
    letterlegends();
    // The split is the one showstudent makes: methods above 1 draw through showpoints and get
    // topic 530; methods 0 and 1 get topic 527.
    helpcontext = c.weightmethod > 1 ? 530 : 527;
    // Students start at index 1. The loop stops at nstudents or at the end of the vector,
    // whichever comes first, and an empty grades vector is grown to one entry before slot 0 gets
    // "-".
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        std::vector<Text>& g = c.students[static_cast<std::size_t>(i)].grades;
        if (g.empty()) {
            g.resize(1);
        }
        g[0] = "-";
    }
    // Opens with no student shown; the grids are drawn with titles and period codes but with empty
    // mark and attendance cells.
    student_ = 0;
    index_ = 0;
    showgrades();
    showattend();
    average->clear();
    Lname->clear();
    fname->clear();
    id->clear();
    comments->clear();
    suggrade->clear();
    avg->setText(QStringLiteral("Exact Average"));
    fitnames();
    // The height is fixed at 560, and the width is at least what the layout needs once fitnames
    // has fixed the list's width.
    resize(std::max(sizeHint().width(), minimumSizeHint().width()), 560);
}

void frmscrnavg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showhelp(QString::fromStdString(helpfile), helpcontext);
        return;
    }
    GradingPortal::keyPressEvent(e);
}

bool frmscrnavg::eventFilter(QObject* o, QEvent* e)
{
    if (o == comments && e->type() == QEvent::FocusIn) {
        // Tab goes on through the box; it takes the keyboard without selecting the comment, which
        // would scroll it to its end.
        if (bykeys(static_cast<QFocusEvent*>(e)->reason())) {
            // The replacement event has a non-keyboard reason and goes straight to the box;
            // returning true drops the original Tab-reason event.
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(comments, &plain);
            return true;
        }
    } else if (o == comments && e->type() == QEvent::FocusOut) {
        comments->setCursorPosition(0);  // passed on: the comment shows from its first word again
    }
    return GradingPortal::eventFilter(o, e);
}

QStringList frmscrnavg::lines() const
{
    QStringList out;
    // One line per entry of studententries in the display mode the window opened with, each passed
    // through fromclass.
    for (const Text& line : studententries(cls(), nameid_)) {
        out << fromclass(line);
    }
    return out;
}

void frmscrnavg::fillnames()
{
    const ClassRec& c = cls();
    // In display mode 82 the tab stop is 56. Otherwise it is the sum of the longest last name and
    // longest first name lengths plus 72, so the second column starts past every name.
    lstName->setTabStops({nameid_ == 82 ? 56 : c.maxlastlen + c.maxfirstlen + 72});
    lstName->clear();
    lstName->addItems(lines());
    keys_.clear();
    // keys_ is rebuilt right after the lines; lineof and studentof treat keys_[k-1] as list line
    // k.
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        keys_.push_back(studentrow(c, i));
    }
}

// A linear search that returns the first matching line, 1-based, or 0 when the key is absent.
int frmscrnavg::lineof(RowKey key) const
{
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        if (keys_[k] == key) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// Compares a fresh key list and fresh line texts with keys_ and the text the list shows now. When
// both match, only the student's marks may be stale, and they are redrawn when shownfrom differs
// from shown_.
bool frmscrnavg::follow()
{
    const ClassRec& c = cls();
    std::vector<RowKey> keys;
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        keys.push_back(studentrow(c, i));
    }
    QStringList now = lines();
    QStringList shown;
    for (int i = 0; i < lstName->count(); ++i) {
        shown << lstName->item(i)->text();
    }
    if (keys == keys_ && now == shown) {
        if (index_ >= 1 && shownfrom() != shown_) {
            showstudent();  // the student's marks as they are now
        }
        return false;
    }
    // The identity of the line shown before the refill, or a default RowKey when none was shown or
    // index_ is past keys_.
    const RowKey was = index_ >= 1 && index_ <= static_cast<int>(keys_.size())
                           ? keys_[static_cast<std::size_t>(index_ - 1)]
                           : RowKey();
    const bool any = index_ >= 1;
    fillnames();
    fitnames();
    // any keeps a default key from being looked up when no student was shown; a student no longer
    // in the class gives 0, which clears the panel.
    index_ = any ? lineof(was) : 0;
    if (index_ >= 1) {
        lstName->setCurrentRow(index_ - 1);
        showstudent();
    } else {
        clearstudent();
    }
    return true;
}

void frmscrnavg::choose(const std::function<void()>& fn)
{
    // When bind fails, nothing runs: the list is not followed and the action is dropped.
    if (!bind()) {
        return;
    }
    // on lives until fn returns, so follow and the action both run on this window's slot.
    OnClass on(slot());
    follow();
    fn();
}

void frmscrnavg::clearstudent()
{
    index_ = 0;
    student_ = 0;
    lstName->setCurrentRow(-1);
    lstName->clearSelection();
    Lname->clear();
    fname->clear();
    id->clear();
    comments->clear();
    average->clear();
    suggrade->clear();
    avg->setText(QStringLiteral("Exact Average"));
    showgrades();
    showattend();
}

void frmscrnavg::fitnames()
{
    // As wide as the widest line (an ID or a name alone in modes 73 and 57, both columns
    // otherwise), so no line is cut and a single column takes no more room than it needs.
    int widest = lstName->fontMetrics().averageCharWidth() * 16;
    if (lstName->count() > 0) {
        widest = std::max(widest, lstName->sizeHintForColumn(0));
    }
    if (nameid_ != 73 && nameid_ != 57) {
        // In two-column modes the tab stop, converted to pixels, plus 12 characters leaves room
        // for the second column.
        widest = std::max(widest, lstName->unitpixels(lstName->TabStops().front()) +
                                      lstName->fontMetrics().averageCharWidth() * 12);
    }
    // Adds room for the vertical scroll bar, both frame edges and 4 pixels, so the widest line is
    // not cut when the bar shows.
    lstName->setFixedWidth(widest + lstName->verticalScrollBar()->sizeHint().width() +
                           2 * lstName->frameWidth() + 4);
}

int frmscrnavg::studentof(int line) const
{
    const ClassRec& c = classes[slot()];
    // Lines outside 1..keys_.size(), including 0, give student 0, which showstudent treats as no
    // student.
    if (line < 1 || line > static_cast<int>(keys_.size())) {
        return 0;
    }
    return findstudent(c, keys_[static_cast<std::size_t>(line - 1)]);
}

void frmscrnavg::showgrades()
{
    const ClassRec& c = cls();
    FlexGridModel& g = grdgrade->grid();
    // Redraw is held off while every cell is rewritten and turned back on before the columns are
    // fitted.
    g.setRedraw(false);
    g.setRows(c.ntitles + 1);
    g.setCols(2);
    g.setFixedRows(1);
    g.setColWidth(0, 3100);
    g.setColWidth(1, 575);
    g.setTextMatrix(0, 0, QStringLiteral("  TITLES"));
    g.setTextMatrix(0, 1, QStringLiteral("GR."));
    const StudentRec* s = student_ >= 1 && student_ < static_cast<int>(c.students.size())
                              ? &c.students[static_cast<std::size_t>(student_)] : nullptr;
    for (int k = 1; k <= c.ntitles && k < static_cast<int>(c.titles.size()); ++k) {
        const GradeTitleRec& t = c.titles[static_cast<std::size_t>(k)];
        // Column 0 is the trimmed title, a space, and the trimmed item date.
        g.setTextMatrix(k, 0, fromclass(Text(trim(t.title)) + " " + Text(trim(t.itemdate))));
        // A missing student, or a grades vector shorter than the titles, leaves the cell empty
        // instead of keeping an earlier student's mark.
        g.setTextMatrix(k, 1, s && k < static_cast<int>(s->grades.size()) ? fromclass(s->grades[static_cast<std::size_t>(k)]) : QString());
    }
    g.setRedraw(true);
    fitcolumns(*grdgrade, true);
}

void frmscrnavg::showattend()
{
    const ClassRec& c = cls();
    FlexGridModel& g = grdatt->grid();
    // One fixed header row and one row per period; period codes show even when no student is
    // shown.
    g.setRows(c.nperiods + 1);
    g.setCols(3);
    g.setFixedRows(1);
    const int widths[] = {515, 740, 535};
    const char* heads[] = {"Code", "  Att", "Late"};
    for (int k = 0; k < 3; ++k) {
        g.setColWidth(k, widths[k]);
        g.setTextMatrix(0, k, QString::fromLatin1(heads[k]));
    }
    const StudentRec* s = student_ >= 1 && student_ < static_cast<int>(c.students.size())
                              ? &c.students[static_cast<std::size_t>(student_)] : nullptr;
    for (int k = 1; k <= c.nperiods && k < static_cast<int>(c.periods.size()); ++k) {
        auto p = static_cast<std::size_t>(k);
        g.setTextMatrix(k, 0, fromclass(c.periods[p].code));
        // No student shown: the cells are empty, not left as the last student had them.
        g.setTextMatrix(k, 1, s && p < s->absences.size() ? fromclass(s->absences[p]) : QString());
        g.setTextMatrix(k, 2, s && p < s->lates.size() ? fromclass(s->lates[p]) : QString());
    }
    fitcolumns(*grdatt, true);
}

void frmscrnavg::showstudent()
{
    // When bind fails, the panel keeps whatever it showed before.
    if (!bind()) {
        return;
    }
    OnClass on(slot());
    student_ = studentof(index_);
    if (student_ == 0) {
        clearstudent();  // its student is gone: nothing of another student is shown
        return;
    }
    if (cls().weightmethod < 2) {
        showweighted();
    } else {
        showpoints();
    }
    shown_ = shownfrom();  // after the showing, which stores his rounded average
}

frmscrnavg::Shown frmscrnavg::shownfrom() const
{
    const ClassRec& c = cls();
    Shown s;
    if (student_ >= 1 && student_ < static_cast<int>(c.students.size())) {
        s.student = c.students[static_cast<std::size_t>(student_)];
    }
    s.grading = gradingstate(c);
    // Clamps nperiods between 0 and periods.size()-1; with nperiods 5 and four stored periods, n
    // is 3 and periods 1..3 are copied. Slot 0 is never compared.
    const int n = std::max(0, std::min<int>(c.nperiods, static_cast<int>(c.periods.size()) - 1));
    if (n > 0) {
        s.periods.assign(c.periods.begin() + 1, c.periods.begin() + n + 1);
    }
    return s;
}

void frmscrnavg::shownames()
{
    // Indexes without a range check; it is called only from showweighted and showpoints, after
    // showstudent has found a nonzero student_.
    const StudentRec& s = cls().students[static_cast<std::size_t>(student_)];
    Lname->setText(fromclass(s.lastname));
    fname->setText(fromclass(s.firstname));
    id->setText(fromclass(s.id));
    comments->setText(fromclass(s.comment));
    comments->setCursorPosition(0);  // a comment longer than its box shows from its first word
}

void frmscrnavg::showweighted()
{
    shownames();
    showgrades();
    showattend();
    TypeCounts counts{};
    TypeAmounts earned{}, possible{};
    curindex = static_cast<Integer>(student_);  // the engines' student, for this call
    // Method 1 averages through avgpercents; any other method that reaches here, which showstudent
    // limits to below 2, goes through avgweights.
    if (cls().weightmethod == 1) {
        avgpercents(counts, earned, possible);
    } else {
        avgweights(counts, earned, possible);
    }
    Integer row = 0;
    suggrade->setText(fromclass(lettergrade(row)));
    // The exact average is read from curavg after the engine call.
    average->setText(shown(curavg));
}

void frmscrnavg::showpoints()
{
    shownames();
    showgrades();
    showattend();
    TypeCounts counts{};
    TypeAmounts earned{}, possible{};
    Currency earnedtotal, possibletotal;
    curindex = static_cast<Integer>(student_);  // the engines' student, for this call
    // Method 2 totals through avgpoints; higher methods go through avgpointtypes.
    if (cls().weightmethod == 2) {
        avgpoints(earnedtotal, possibletotal, counts, earned, possible);
    } else {
        avgpointtypes(earnedtotal, possibletotal, counts, earned, possible);
    }
    avg->setText(QStringLiteral("Points/Average"));
    // Two decimals from the exact values, in the user's decimal separator.
    const char point = decimalpoint();
    QString points = QString::fromStdString(twodecimals(earnedtotal, point));
    Integer row = 0;
    suggrade->setText(fromclass(Text(trim(lettergrade(row)))));
    // The text is earned points with two decimals, a slash, the possible points, two spaces, and
    // the average with two decimals.
    average->setText(points + QStringLiteral("/") + QString::fromStdString(numtext(possibletotal)) +
                     QStringLiteral("  ") + QString::fromStdString(twodecimals(curavg, point)));
}

void frmscrnavg::lstName_Click(int line)
{
    // Turns the 0-based list row into the 1-based index_ that studentof reads.
    index_ = line + 1;
    showstudent();
}

void frmscrnavg::nextt_Click()
{
    // Stops at the last line; showstudent runs before the row is selected, so the list and the
    // panel agree. The list takes focus whether or not the index moved.
    if (index_ < lstName->count()) {
        ++index_;
        showstudent();
        lstName->setCurrentRow(index_ - 1);
    }
    lstName->setFocus();
}

void frmscrnavg::PREVIOUS_Click()
{
    if (index_ > 1) {
        --index_;
        showstudent();
        lstName->setCurrentRow(index_ - 1);
    }
    lstName->setFocus();
}

void frmscrnavg::exit_Click()
{
    // The slot is read before finish and then passed to redrawclass.
    int s = slot();
    finish();
    redrawclass(s);
}

void frmscrnavg::Form_QueryUnload()
{
    // enableaverages runs before the question, whatever the answer is.
    enableaverages(slot());
    const ClassRec& c = cls();
    // Asks when typestate is at least 1 under method 1 or 3, or when itemstate is at least 1 under
    // any method but 1. For example, method 2 with itemstate 1 asks, but method 1 with only
    // itemstate 1 does not.
    bool ask = (c.typestate >= 1 && (c.weightmethod == 1 || c.weightmethod == 3)) ||
               (c.itemstate >= 1 && c.weightmethod != 1);
    if (ask && MsgBox(QStringLiteral("Save Rounded Averaged Grades? (Recommended)"), mb::YesNo | mb::Question,
                      QStringLiteral("Save File")) == mb::Yes) {
        opengradesave();
    }
}

}  // namespace tw
