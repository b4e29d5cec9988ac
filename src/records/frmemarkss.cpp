/*
 * Shows one student's mark for every grade title of the class in the slot fixed at construction,
 * and lets the teacher change them. A choice in lstName loads that student into the grid through
 * showgrades, and the MarkGrid sets `edited` whenever a cell's text changes. Edits are stored only
 * by checkstudent and by Exitt_Click. The event filter runs checkstudent when the list takes focus
 * or a click, before the choice changes. A student left with a blank mark is refused and the list
 * choice is put back, so unsaved marks are never dropped by choosing someone else. `index_` and
 * the shared `curindex` both hold the 1-based student shown.
 */
#include "records/frmemarkss.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"
#include "records/markgrid.h"
#include "records/portalparts.h"

namespace tw {

namespace {
QString note() { return QString::fromLatin1(noteteacher); }
}  // namespace

// The slot is read once here, and cls() reads that slot for the portal's whole life.
frmEMarksS::frmEMarksS(QWidget* parent) : PortalDialog(parent), slot_(workslot())
{
    setObjectName(QStringLiteral("frmEMarksS"));
    setWindowTitle(QStringLiteral("Edit Grades by Student Name Portal"));

    lstName = named<ListBox>(this, "lstName");
    Label2 = label(this, "Label2", nameid == 73 ? "Id 's" : "Names");
    grdgrade = named<FlexGrid>(this, "grdgrade");
    // Column 1 is where showgrades puts the marks and where allblank, anyblank and savegrades read
    // them.
    marks = new MarkGrid(grdgrade, 1, MarkGrid::Edit, this);
    // Resetting `checkstate` to 1 on each edit means the next check starts from a pass.
    marks->changed = [this] {  // only a cell whose text changed is an edit
        edited = 1;
        checkstate = 1;
    };
    auto* Frame2 = named<QGroupBox>(this, "Frame2");
    Command1 = button(Frame2, "Command1", "ABS [F6]");
    Command2 = button(Frame2, "Command2", "NON [F7]");
    Command3 = button(Frame2, "Command3", "CUT [F8]");
    Command4 = button(Frame2, "Command4", "EXC [F9]");
    auto* f2 = new QGridLayout(Frame2);
    f2->addWidget(label(Frame2, "Label7", "Special  Grade Function Keys"), 0, 0, 1, 4);
    f2->addWidget(Command1, 1, 0);
    f2->addWidget(Command2, 1, 1);
    f2->addWidget(Command3, 1, 2);
    f2->addWidget(Command4, 1, 3);
    Exitt = button(this, "Exitt", "E&xit");
    cancel = button(this, "cancel", "&Cancel");

    auto* left = new QVBoxLayout;
    left->addWidget(label(this, "Label3", "Choose From List of Student "));
    left->addWidget(Label2);
    left->addWidget(lstName, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(label(this, "Label1", "Title of Grades"));
    right->addWidget(grdgrade, 1);
    right->addWidget(Frame2);
    auto* bt = new QHBoxLayout;
    bt->addStretch();
    bt->addWidget(Exitt);
    bt->addWidget(cancel);
    right->addLayout(bt);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right, 1);
    resize(760, 500);

    connect(Command1, &QPushButton::clicked, this, [this] { special("ABS"); });
    connect(Command2, &QPushButton::clicked, this, [this] { special("NON"); });
    connect(Command3, &QPushButton::clicked, this, [this] { special("CUT"); });
    connect(Command4, &QPushButton::clicked, this, [this] { special("EXC"); });
    connect(Exitt, &QPushButton::clicked, this, [this] { Exitt_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    enterpressesnodefault();  // Enter in a box presses no button
    // Both are filtered because a click arrives at the viewport while keyboard focus arrives at
    // the list itself. Either way checkstudent runs on the student still shown, before
    // currentRowChanged can reach choose.
    lstName->installEventFilter(this);
    lstName->viewport()->installEventFilter(this);
    // The row is 0-based, and -1 when the list is cleared or has no choice.
    connect(lstName, &QListWidget::currentRowChanged, this, [this](int row) { choose(row); });

    // Load.
    fillstudents();
    // With no student, showgrades lists the titles with an empty mark column. The grid stays
    // disabled until a choice, so special() and edits cannot touch it before a student is loaded.
    curindex = 0;
    showgrades();
    edited = 0;
    checkstate = 1;
    marks->reset();
    lstName->setEnabled(true);
    grdgrade->setEnabled(false);
}

ClassRec& frmEMarksS::cls() const
{
    return classes[static_cast<std::size_t>(slot_)];
}

void frmEMarksS::fillstudents()
{
    const ClassRec& c = cls();
    // With nameid 82 the id comes first, so the tab sits at 56. Otherwise it follows the longest
    // last plus first name, plus 75.
    lstName->setTabStops({nameid == 82 ? 56 : c.maxlastlen + c.maxfirstlen + 75});
    // Blocking stops clear() and the refill from firing currentRowChanged into choose.
    const QSignalBlocker block(lstName);
    lstName->clear();
    // Students are 1-based with index 0 unused, so the vector can hold at most size-1 of them.
    // Example: nstudents 30 with a vector of 25 lists students 1 to 24.
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    for (int i = 1; i <= ns; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        const std::string name = std::string(trim(s.lastname)) + ", " + std::string(trim(s.firstname));
        std::string entry;
        switch (nameid) {
        case 68: entry = name + "\t" + s.id; break;
        case 73: entry = " " + s.id; break;
        case 82: entry = " " + std::string(trim(s.id)) + "\t" + name; break;
        default: entry = name; break;
        }
        lstName->addItem(fromclass(entry));
    }
    // No row is chosen, so the first click or arrow is a real change and reaches choose.
    lstName->setListIndex(-1);
}

void frmEMarksS::showgrades()
{
    const ClassRec& c = cls();
    FlexGridModel& g = grdgrade->grid();
    // The count is capped the same way as the student list: one row per title that both the count
    // and the vector hold.
    const int nt = std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1);
    g.setRedraw(false);
    // The fixed counts are cleared before the sizes change, then one header row and one title
    // column are restored.
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(nt + 1);
    g.setCols(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, 3100);
    g.setColWidth(1, 580);
    g.setTextMatrix(0, 0, QStringLiteral("  TITLES"));
    g.setTextMatrix(0, 1, QStringLiteral("GR."));
    g.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    // A null student (index_ 0 or out of range) leaves the mark column empty.
    const StudentRec* s = index_ >= 1 && index_ < static_cast<int>(c.students.size())
                              ? &c.students[static_cast<std::size_t>(index_)]
                              : nullptr;
    for (int k = 1; k <= nt; ++k) {
        const GradeTitleRec& t = c.titles[static_cast<std::size_t>(k)];
        g.setTextMatrix(k, 0, fromclass(std::string(trim(t.title)) + " " + std::string(trim(t.itemdate))));
        // Titles past the end of the student's grades vector show a blank mark. Example: a vector
        // of size 5 with 8 titles leaves rows 5 to 8 empty.
        if (s && static_cast<std::size_t>(k) < s->grades.size()) {
            g.setTextMatrix(k, 1, fromclass(s->grades[static_cast<std::size_t>(k)]));
        }
    }
    g.setRedraw(true);
    fitcolumns(*grdgrade);
    fitgridwidth(*grdgrade);
    if (nt > 0) {
        grdgrade->setSelection(1, 1, 1, 1);  // the keyboard comes in on the first title
    }
}

void frmEMarksS::choose(int index)
{
    // -1 comes from a cleared list and changes nothing.
    if (index < 0) {
        return;
    }
    // `edited` is still 1 here only when checkstudent just refused the shown student, because a
    // save resets it to 0.
    if (edited == 1) {
        // The student on screen failed the check: he stays chosen with his edits.
        const QSignalBlocker block(lstName);
        // The blocker keeps this restore of the old row from re-entering choose.
        lstName->setListIndex(index_ - 1);
        return;
    }
    // List row 0 is student 1. `curindex` is set as well so other code sees the same student.
    index_ = index + 1;
    curindex = static_cast<Integer>(index_);
    showgrades();
    grdgrade->setEnabled(true);
}

bool frmEMarksS::allblank() const
{
    // Only an exactly empty cell counts here, and row 0 (the header) is skipped. With no titles
    // (Rows() 1) allblank is true while anyblank is false.
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        if (!grdgrade->TextMatrix(r, 1).isEmpty()) {
            return false;
        }
    }
    return true;
}

bool frmEMarksS::anyblank() const
{
    for (int r = 1; r < grdgrade->Rows(); ++r) {
        // Unlike allblank, a cell counts as blank by whatever blankmark accepts, not only the
        // empty text.
        if (blankmark(toclass(grdgrade->TextMatrix(r, 1)))) {
            return true;
        }
    }
    return false;
}

void frmEMarksS::grademessage()
{
    MsgBox(QStringLiteral("You must fill in a GRADE for each testing instruement.\r"
                          "Use TAB to move from one column to the next.\r"
                          "Use ARROW KEYS to move between grade titles."),
           mb::OKOnly | mb::Critical, note());
    grdgrade->setFocus();
    if (marks->hasrows()) {
        // The row is clamped to 1..Rows()-1, so focus never lands on the header. Example: lastrow
        // 0 returns to row 1.
        grdgrade->setRow(std::clamp(marks->lastrow, 1, grdgrade->Rows() - 1));
    }
}

void frmEMarksS::savegrades()
{
    ClassRec& c = cls();
    // With no student shown nothing is stored, and `edited` keeps its value.
    if (index_ < 1 || index_ >= static_cast<int>(c.students.size())) {
        return;
    }
    std::vector<Text>& g = c.students[static_cast<std::size_t>(index_)].grades;
    const int nt = grdgrade->Rows() - 1;
    // The grades vector grows, filled with nomark, to hold every grid row, but never shrinks.
    // Example: size 4 and a grid of 7 rows gives nt 6, a resize to 7, and entries 1 to 6 written.
    if (g.size() < static_cast<std::size_t>(nt) + 1) {
        g.resize(static_cast<std::size_t>(nt) + 1, nomark);
    }
    for (int k = 1; k <= nt; ++k) {
        g[static_cast<std::size_t>(k)] = toclass(grdgrade->TextMatrix(k, 1));
    }
    // -1 flags the class as changed.
    c.changed = -1;
    edited = 0;
    checkstate = 1;
}

void frmEMarksS::checkstudent()
{
    if (edited != 1) {
        return;
    }
    // On a blank the message shows and `edited` stays 1, so choose then puts the list back on this
    // student.
    if (anyblank()) {
        grademessage();
        checkstate = 1;
        return;
    }
    savegrades();
}

void frmEMarksS::special(const char* mark)
{
    // A disabled grid means no student is loaded yet.
    if (!grdgrade->isEnabled()) {
        return;
    }
    marks->putmark(QString::fromLatin1(mark));  // an edit when the cell held another text
}

void frmEMarksS::Exitt_Click()
{
    // An all-empty mark column closes without storing, even after edits. Otherwise a blank
    // refuses, and only an edited student is saved before closing.
    if (allblank()) {
        close();
        return;
    }
    if (anyblank()) {
        grademessage();
        return;
    }
    if (edited == 1) {
        savegrades();
    }
    close();
}

bool frmEMarksS::mayleave()
{
    // The question is asked only while edits are unsaved.
    return edited != 1 || MsgBox(QStringLiteral("Data has been entered. Are you sure you want to CANCEL?"),
                                 mb::YesNo | mb::Question, QStringLiteral("CANCEL")) == mb::Yes;
}

bool frmEMarksS::eventFilter(QObject* watched, QEvent* e)
{
    if ((watched == lstName && e->type() == QEvent::FocusIn) ||
        (watched == lstName->viewport() && e->type() == QEvent::MouseButtonPress)) {
        checkstudent();
    }
    // The event always passes on, so the list still gets its focus and click.
    return QDialog::eventFilter(watched, e);
}

void openfrmEMarksS()
{
    // The dialog lives on the stack and is shown modally until it closes.
    frmEMarksS f;
    showmodal(f);
}

}  // namespace tw
