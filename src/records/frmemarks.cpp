/*
 * Lets the teacher pick one grade title of the current class from a list and correct its details
 * and each student's mark for it, held in column 2 of the grid. Choosing a row runs choose, which
 * fills the boxes and the mark column through showtitle. Any typed change, special mark or type
 * choice sets `edited`. Before the list can move on, a focus or mouse press on it runs checktitle,
 * which validates through checkentry and writes back through savetitle; while the check fails,
 * `edited` stays 1 and choose puts the list back on the title being edited. Exit saves the same
 * way, and mayleave asks before discarding unsaved input.
 */
#include "records/frmemarks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/dates.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "mainwindow/termdate.h"
#include "platform/datebox.h"
#include "records/gradetitles.h"
#include "records/markgrid.h"
#include "records/portalparts.h"

namespace tw {

namespace {

// Shown by entrymessage whenever a required box or any student's mark is blank; its lines are
// separated by carriage returns.
const char* const msgentry =
    "You must fill in the TITLE and CODE of the grading instrument, and a GRADE for each student.\r"
    "Use TAB to move from one entry to the next.\r"
    "Use ARROW KEYS to move between student names.";

QString note() { return QString::fromLatin1(noteteacher); }

// Picks the grid's columns and captions from the global nameid; any value not listed gets the
// default layout.
StudentGridLayout gridlayout()
{
    switch (nameid) {
    case 73: return {9840, 3850, 2500, 0, "      ID ", ""};
    case 82: return {0, 0, 1430, 3050, "ID ", "NAME "};
    case 57: return {9840, 3950, 3050, 0, "     NAME", ""};
    default: return {0, 0, 3050, 1430, "NAME", "ID"};
    }
}

}  // namespace

// slot_ is read once from workslot(); cls(), OnClass and invalidateschemeof all go through it, so
// the dialog stays on that class.
frmEmarks::frmEmarks(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmEmarks"));
    setWindowTitle(QStringLiteral("Edit Grades by Title Portal"));

    List1 = named<ListBox>(this, "List1");
    Frame1 = named<QGroupBox>(this, "Frame1");
    Title = named<QLineEdit>(Frame1, "Title");
    Title->setMaxLength(50);
    code = named<QLineEdit>(Frame1, "code");
    code->setMaxLength(3);
    auto* datebox = new QWidget(Frame1);
    date_ = new TermDate(datebox, QStringLiteral("tempdate"), QStringLiteral("testdate"), storedmax);
    testdate = date_->picker();
    tempdate = date_->text();
    mvalue = named<QLineEdit>(Frame1, "mvalue");
    lowpass = named<QLineEdit>(Frame1, "lowpass");
    ttypelist = named<QComboBox>(Frame1, "ttypelist");
    dropyn = named<QLineEdit>(Frame1, "dropyn");
    auto* f1 = new QFormLayout(Frame1);
    f1->addRow(label(Frame1, "Label1", "Title of  Grade"), Title);
    f1->addRow(label(Frame1, "Label2", "Up to 3 Character Code"), code);
    f1->addRow(label(Frame1, "Label3", "Date"), datebox);
    f1->addRow(label(Frame1, "Label4", "Maximum Score     for Grade"), mvalue);
    f1->addRow(label(Frame1, "Label5", "Lowest Passing Score  for Grade"), lowpass);
    f1->addRow(label(Frame1, "ttypelabel", "Type of Grade"), ttypelist);
    f1->addRow(label(Frame1, "Label6", "May be dropped when making up avg. (Y/N)"), dropyn);

    Grid1 = named<FlexGrid>(this, "Grid1");
    marks = new MarkGrid(Grid1, 2, MarkGrid::Edit, this);
    marks->changed = [this] { markedited(); };  // only a cell whose text changed is an edit

    Frame2 = named<QGroupBox>(this, "Frame2");
    Command1 = button(Frame2, "Command1", "ABS [F6]");
    Command2 = button(Frame2, "Command2", "NON [F7]");
    Command3 = button(Frame2, "Command3", "CUT [F8]");
    Command4 = button(Frame2, "Command4", "EXC [F9]");
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(label(Frame2, "Label7", "Special  Grade Function Keys"), 0, 0, 1, 2);
    f2->addWidget(Command1, 1, 0);
    f2->addWidget(Command2, 1, 1);
    f2->addWidget(Command3, 2, 0);
    f2->addWidget(Command4, 2, 1);
    Exitt = button(this, "Exitt", "E&xit");
    cancel = button(this, "cancel", "&Cancel");

    auto* left = new QVBoxLayout;
    left->addWidget(label(this, "Label8", "Choose From List of Titles of Grades"));
    left->addWidget(List1, 1);
    left->addWidget(Frame1);
    auto* right = new QVBoxLayout;
    right->addWidget(Grid1, 1);
    right->addWidget(Frame2);
    auto* bt = new QHBoxLayout;
    bt->addStretch();
    bt->addWidget(Exitt);
    bt->addWidget(cancel);
    right->addLayout(bt);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 0);
    all->addLayout(right, 1);

    connect(Command1, &QPushButton::clicked, this, [this] { special("ABS"); });
    connect(Command2, &QPushButton::clicked, this, [this] { special("NON"); });
    connect(Command3, &QPushButton::clicked, this, [this] { special("CUT"); });
    connect(Command4, &QPushButton::clicked, this, [this] { special("EXC"); });
    connect(Exitt, &QPushButton::clicked, this, [this] { Exitt_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    markwayout(cancel);
    enterpressesnodefault();  // Enter in a box presses no button
    // The list and its viewport are watched so that focus entering the list, or a click on an
    // item, runs checktitle before currentRowChanged reaches choose.
    List1->installEventFilter(this);
    List1->viewport()->installEventFilter(this);
    // A change of the title or its code is an edit; a key that changes nothing (Tab, Shift+Tab, a
    // key that only moves, Shift for a capital the box refuses) is none.
    connect(Title, &QLineEdit::textEdited, this, [this] {
        markedited();
        // Makes choose rebuild the list, so a renamed title shows under its new text.
        titleedited = 1;
    });
    connect(code, &QLineEdit::textEdited, this, [this] { markedited(); });
    // So are the scores: passing through their boxes, or a key that only moves there, is none,
    // and the proposed passing score follows a changed maximum only.
    connect(mvalue, &QLineEdit::textEdited, this, [this] {
        markedited();
        proposelowpass(*mvalue, *lowpass);
    });
    connect(lowpass, &QLineEdit::textEdited, this, [this] { markedited(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { choose(row); });
    connect(date_, &TermDate::worked, this, [this] {
        markedited();
        datetouched_ = true;
    });
    // Only a choice made by the user counts as an edit; showtitle's setCurrentIndex does not emit
    // activated.
    connect(ttypelist, QOverload<int>::of(&QComboBox::activated), this, [this] { edited = 1; });

    // Load.
    edited = 0;
    titleedited = 0;
    // checkstate is 1 normally, 2 after a blank required entry, 3 after a refused maximum score.
    checkstate = 1;
    marks->reset();
    const StudentGridLayout g = gridlayout();
    fillstudentgrid(*Grid1, cls(), nameid, g);
    // A layout whose windowwidth is zero gets 11000 twips; the height is always 7600 twips.
    resize(twipspx(g.windowwidth ? g.windowwidth : 11000), twipspx(7600));
    filltypebox(*ttypelist);
    wholenumberbox(*mvalue);  // before its guard, which keeps it
    for (QLineEdit* e : {Title, code, mvalue, dropyn, lowpass}) {
        guardtext(e);
    }
    // After the guard's: the last filter put on a box sees its keys first, so that the drop box
    // swallows the chords of paste, undo and redo before the guard would do them.
    for (QLineEdit* e : {mvalue, lowpass, dropyn}) {
        e->installEventFilter(this);
    }
    for (QLineEdit* e : {Title, code, mvalue, dropyn, lowpass}) {
        // Cleared after the guards are installed, so the boxes start empty under their guards.
        e->clear();
    }
    date_->show(QString());  // today's date in the hidden picker, the empty box shown
    filltitles();
    List1->setEnabled(true);
    // Nothing can be edited until a title is chosen; special() also checks the disabled grid and
    // does nothing.
    Grid1->setEnabled(false);
    makefields(false);
}

ClassRec& frmEmarks::cls() const
{
    return classes[static_cast<std::size_t>(slot_)];
}

void frmEmarks::makefields(bool enabled)
{
    for (QWidget* w : {static_cast<QWidget*>(Title), static_cast<QWidget*>(code),
                       static_cast<QWidget*>(mvalue), static_cast<QWidget*>(dropyn),
                       static_cast<QWidget*>(testdate), static_cast<QWidget*>(tempdate),
                       static_cast<QWidget*>(lowpass),
                       static_cast<QWidget*>(ttypelist)}) {
        w->setEnabled(enabled);
    }
}

void frmEmarks::filltitles()
{
    // Blocked so that clearing and refilling do not emit currentRowChanged and call choose. Titles
    // are 1-based with index 0 unused, and the count is capped by the vector: ntitles 5 with
    // titles.size() 4 lists only 3, list row k-1 showing title k.
    const QSignalBlocker block(List1);
    List1->clear();
    const ClassRec& c = cls();
    const int n = std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1);
    for (int k = 1; k <= n; ++k) {
        List1->addItem(fromclass(c.titles[static_cast<std::size_t>(k)].title));
    }
    // Leaves no row chosen; callers that need a selection set it again themselves.
    List1->setListIndex(-1);
}

void frmEmarks::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Form_Activate runs on the first show only; later shows leave the focus and selection as they
    // are.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmEmarks::Form_Activate()
{
    List1->setFocus();
    // curindex is a 1-based title number: with 5 titles, curindex 7 falls back to title 1.
    if (curindex > List1->count()) {
        curindex = 1;
    }
    if (curindex > 0) {
        List1->setListIndex(curindex - 1);  // chooses that title
        // setListIndex has just run choose through currentRowChanged, so index_ == curindex
        // confirms the title was taken. startstudent is a grid row, row 0 being the header.
        if (index_ == curindex && startstudent >= 1 && startstudent < Grid1->Rows()) {
            // Opened from that student's mark: the keyboard goes to it.
            Grid1->setSelection(startstudent, 2, startstudent, 2);
            Grid1->setFocus();
        }
    }
}

// index is the 0-based list row; title numbers are row + 1.
void frmEmarks::choose(int index)
{
    if (index < 0) {
        return;
    }
    // Example: editing title 3, the teacher clicks title 5; the click runs checktitle first, the
    // check fails and `edited` stays 1, so here the list returns to row 2 without signalling
    // again.
    if (edited == 1) {
        // The title on screen failed its check: it stays chosen with its edits.
        const QSignalBlocker block(List1);
        List1->setListIndex(index_ - 1);
        return;
    }
    curindex = static_cast<Integer>(index + 1);
    index_ = index + 1;
    // filltitles leaves no row chosen, so the row is chosen again under a blocker to avoid
    // re-entering choose.
    if (titleedited == 1) {
        filltitles();
        titleedited = 0;
        const QSignalBlocker block(List1);
        List1->setListIndex(index);
    }
    showtitle();
    Grid1->setEnabled(true);
    makefields(true);
    marks->newcell = 1;
}

void frmEmarks::showtitle()
{
    OnClass on(slot_);
    const ClassRec& c = cls();
    // Returns before touching any box when index_ is out of range.
    if (index_ < 1 || index_ >= static_cast<int>(c.titles.size())) {
        return;
    }
    const GradeTitleRec& t = c.titles[static_cast<std::size_t>(index_)];
    datetouched_ = false;
    Title->setText(fromclass(rtrim(t.title)));
    code->setText(fromclass(rtrim(t.code)));
    mvalue->setText(QString::number(t.maxscore));
    showdropyn(*dropyn, t.dropyn);
    // In the picker when the reports' reader reads it, else as its text: never the date of the
    // title shown before.
    date_->show(fromclass(trim(t.itemdate)), ClassDates(c));
    lowpass->setText(fromclass(shownnumber(trim(t.lowpass))));  // in the teacher's decimal sign
    // A type that no caption carries leaves no caption chosen, and the title keeps its code.
    int found = -1;
    for (int i = 0; i < ttypelist->count(); ++i) {
        if (sametype(typecodeof(ttypelist->itemText(i)), t.itemtype)) {
            found = i;
        }
    }
    ttypelist->setCurrentIndex(found);
    // Student i fills grid row i. A student whose grades vector does not reach index_ shows an
    // empty cell, and savetitle later grows it.
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    for (int i = 1; i <= ns && i < Grid1->Rows(); ++i) {
        const std::vector<Text>& g = c.students[static_cast<std::size_t>(i)].grades;
        const Text mark = static_cast<std::size_t>(index_) < g.size() ? g[static_cast<std::size_t>(index_)] : Text();
        Grid1->setTextMatrix(i, 2, fromclass(rtrim(mark)));
    }
    // Starts on the first student's mark.
    if (marks->hasrows()) {
        Grid1->setSelection(1, 2, 1, 2);
    }
}

// Only truly empty cells count here, for Exit's nothing-entered test; anyblank uses blankmark
// instead and decides whether checkentry refuses.
bool frmEmarks::allblank() const
{
    for (int r = 1; r < Grid1->Rows(); ++r) {
        if (!Grid1->TextMatrix(r, 2).isEmpty()) {
            return false;
        }
    }
    return true;
}

bool frmEmarks::anyblank() const
{
    for (int r = 1; r < Grid1->Rows(); ++r) {
        if (blankmark(toclass(Grid1->TextMatrix(r, 2)))) {
            return true;
        }
    }
    return false;
}

// The focus goes to the first of Title or code that is empty, else to the grid at marks->lastrow
// held within the student rows: lastrow 0 with 10 rows gives row 1.
void frmEmarks::entrymessage()
{
    MsgBox(QString::fromLatin1(msgentry), mb::OKOnly | mb::Critical, note());
    if (Title->text().isEmpty()) {
        Title->setFocus();
    } else if (code->text().isEmpty()) {
        code->setFocus();
    } else {
        Grid1->setFocus();
        if (marks->hasrows()) {
            Grid1->setRow(std::clamp(marks->lastrow, 1, Grid1->Rows() - 1));
        }
    }
}

// Title, code, maximum and drop box must hold text and no mark may be blank; lowpass and the date
// may stay empty. Only then is the maximum score checked.
bool frmEmarks::checkentry()
{
    auto empty = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
    if (empty(Title) || empty(code) || empty(mvalue) || empty(dropyn) || anyblank()) {
        entrymessage();
        checkstate = 2;
        return false;
    }
    const MaxScore m = checkmaxscore(toclass(mvalue->text()));
    if (m != MaxScore::ok) {
        if (m == MaxScore::notwhole) {
            wholenumbernote();
        } else {
            MsgBox(QString::fromLatin1(m == MaxScore::toolarge ? msgmaxtoolarge : msgmaxpositive), mb::OKOnly,
                   QStringLiteral(" Note To The Teacher"));
        }
        mvalue->setFocus();
        checkstate = 3;
        return false;
    }
    return true;
}

// Runs only on an edited title. On failure `edited` stays 1, which is what makes choose refuse the
// new row.
void frmEmarks::checktitle()
{
    if (edited != 1) {
        return;
    }
    if (checkentry()) {
        savetitle();
    } else {
        checkstate = 1;
    }
}

void frmEmarks::savetitle()
{
    OnClass on(slot_);
    ClassRec& c = cls();
    // Saves only a title within ntitles.
    if (index_ < 1 || index_ > c.ntitles) {
        return;
    }
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    for (int i = 1; i <= ns && i < Grid1->Rows(); ++i) {
        std::vector<Text>& g = c.students[static_cast<std::size_t>(i)].grades;
        // Example: index_ 4 with a grades vector of size 3 resizes it to 5, entries 3 and 4
        // becoming nomark before entry 4 is overwritten.
        if (g.size() <= static_cast<std::size_t>(index_)) {
            g.resize(static_cast<std::size_t>(index_) + 1, nomark);
        }
        g[static_cast<std::size_t>(index_)] = toclass(Grid1->TextMatrix(i, 2));
    }
    GradeTitleRec& t = c.titles[static_cast<std::size_t>(index_)];
    const Text oldtype = t.itemtype;
    t.title = toclass(Title->text());
    t.code = toclass(code->text());
    t.maxscore = maxscorevalue(toclass(mvalue->text()));
    // Trailing blanks are stripped from the drop answer before it is stored.
    t.dropyn = std::string(rtrim(toclass(dropyn->text())));
    // A date left alone keeps its text, also one no reader can read.
    if (datetouched_) {
        t.itemdate = ClassDates(c).text(testdate->date());
    }
    // typednumber reads the teacher's decimal sign, the reverse of showtitle's shownnumber.
    t.lowpass = typednumber(toclass(lowpass->text()));
    // With no caption chosen the title keeps its stored type code.
    if (ttypelist->currentIndex() >= 0) {
        t.itemtype = typecodeof(ttypelist->currentText());
    }
    // Marks the class as changed.
    c.changed = -1;
    edited = 0;
    checkstate = 1;
    // A new type breaks a type-based scheme unless the new type was already in use and the old
    // one still is, by another title.
    if (!sametype(t.itemtype, oldtype) && c.weightmethod != 0 && c.weightmethod != 2) {
        bool newused = false, oldused = false;
        for (int k = 1; k <= c.ntitles && k < static_cast<int>(c.titles.size()); ++k) {
            if (k == index_) {
                continue;
            }
            newused = newused || sametype(c.titles[static_cast<std::size_t>(k)].itemtype, t.itemtype);
            oldused = oldused || sametype(c.titles[static_cast<std::size_t>(k)].itemtype, oldtype);
        }
        if (!(newused && oldused)) {
            invalidateschemeof(slot_);
        }
    }
}

void frmEmarks::markedited()
{
    edited = 1;
    checkstate = 1;
}

// A special mark goes to the current cell only after a title is chosen.
void frmEmarks::special(const char* mark)
{
    if (!Grid1->isEnabled()) {
        return;
    }
    marks->putmark(QString::fromLatin1(mark));  // an edit when the cell held another text
}

void frmEmarks::Exitt_Click()
{
    auto empty = [](const QLineEdit* e) { return e->text().trimmed().isEmpty(); };
    // With no title filled in and no mark typed, there is nothing to save: `edited` is cleared so
    // that leaving does not ask.
    if (allblank() && empty(Title) && empty(code) && empty(mvalue) && empty(dropyn)) {
        edited = 0;
        close();
        return;
    }
    // A refused entry keeps the dialog open on the title.
    if (!checkentry()) {
        checkstate = 1;
        return;
    }
    // An unchanged title is not rewritten, so class.changed stays as it was.
    if (edited == 1) {
        savetitle();
    }
    close();
}

bool frmEmarks::mayleave()
{
    // A date typed and not yet read is data entered too; one refused and put back is not.
    return (edited != 1 && !testdate->pending()) || MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"),
                                 mb::YesNo | mb::Question, QStringLiteral("CANCEL")) == mb::Yes;
}

bool frmEmarks::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    // After checktitle the event goes on to QDialog::eventFilter, not consumed, so the list still
    // takes the focus or the click.
    if ((watched == List1 && type == QEvent::FocusIn) ||
        (watched == List1->viewport() && type == QEvent::MouseButtonPress)) {
        checktitle();
    } else if (watched == dropyn) {
        // The drop box keeps only keys dropevent lets pass; turned means the answer changed, which
        // is an edit.
        const DropKey d = dropevent(*dropyn, *e);
        if (d == DropKey::turned) {
            markedited();
        }
        return d != DropKey::passes;
    } else if (watched == mvalue && wholenumberevent(*mvalue, *e)) {
        return true;
    }
    if (watched == mvalue || watched == lowpass) {
        selectonentry(*static_cast<QLineEdit*>(watched), *e);
    }
    return QDialog::eventFilter(watched, e);
}

// student is the grid row whose mark gets the focus when the dialog opens on the current title;
// the dialog lives on the stack and runs modally.
void openfrmEmarks(int student)
{
    frmEmarks f;
    f.startstudent = student;
    showmodal(f);
}

}  // namespace tw
