/*
 * Read-only view of one student of the class in the slot passed in. It shows a list of names, a
 * grid of title marks, a grid of per-period absence totals and lates, and the student's comment. A
 * list choice, Next or Previous sets the shared 1-based `curindex`, and showstudent refreshes the
 * comment and both grids from it. Graph opens another portal for the shown student, which may
 * change `curindex`. For that reason Next, Previous and Graph read the student from the list row
 * rather than from `curindex`. Focus that lands in the comment box is sent back to the list.
 */
#include "records/frminfo.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "records/studentlist.h"
#include "reportengine/totalabsent.h"

namespace tw {

// Unlike the editing portals, the slot comes from the caller, not from workslot().
frminfo::frminfo(int slot, QWidget* parent) : PortalDialog(parent), slot_(slot)
{
    setObjectName(QStringLiteral("frminfo"));
    setWindowTitle(QStringLiteral("Show Information Portal"));

    auto* bar = new QMenuBar(this);
    auto add = [&](const char* name, const char* caption) {
        QAction* a = bar->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuext = add("mnuext", "&Next");
    mnuprevious = add("mnuprevious", "&Previous");
    mnugraph = add("mnugraph", "&Graph");
    mnuExit = add("mnuExit", "E&xit");
    connect(mnuext, &QAction::triggered, this, [this] { mnuext_Click(); });
    connect(mnuprevious, &QAction::triggered, this, [this] { mnuprevious_Click(); });
    connect(mnugraph, &QAction::triggered, this, [this] { mnugraph_Click(); });
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    grdgrade = new FlexGrid(this);
    grdgrade->setObjectName(QStringLiteral("grdgrade"));
    grdatt = new FlexGrid(this);
    grdatt->setObjectName(QStringLiteral("grdatt"));
    comments = new QPlainTextEdit(this);
    comments->setObjectName(QStringLiteral("comments"));
    comments->setReadOnly(true);
    comments->installEventFilter(this);
    comments->setMaximumHeight(90);
    // A click always refreshes. A row change refreshes only when it moves away from `curindex`.
    // Example: after Next sets `curindex` to 4, setListIndex(3) fires row 3, and 3+1 equals 4, so
    // nothing is drawn twice.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row + 1 != curindex) {
            List1_Click();
        }
    });

    auto* all = new QVBoxLayout(this);
    all->setMenuBar(bar);
    auto* top = new QHBoxLayout;
    top->addWidget(List1, 2);
    top->addWidget(grdgrade, 3);
    top->addWidget(grdatt, 2);
    all->addLayout(top, 1);
    auto* label = new QLabel(QStringLiteral("Comments"), this);
    label->setObjectName(QStringLiteral("Label1"));
    all->addWidget(label);
    all->addWidget(comments);
    resize(900, 480);

    // `curindex` 0 draws the titles and periods with no marks or attendance, and no comment.
    fillnames();
    curindex = 0;
    comments->clear();
    showgrades();
    showatt();
}

ClassRec& frminfo::cls() const
{
    return classes[slot_];
}

void frminfo::fillnames()
{
    fillstudentlist(*List1, cls(), nameid, 80, 88, false);
}

void frminfo::showgrades()
{
    const ClassRec& c = cls();
    // A negative title count gives only the header row.
    const int n = std::max<int>(c.ntitles, 0);
    FlexGridModel& g = grdgrade->grid();
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(n + 1);
    g.setCols(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColWidth(0, 3700);
    g.setColWidth(1, 700);
    g.setTextMatrix(0, 0, QStringLiteral("  TITLES"));
    g.setTextMatrix(0, 1, QStringLiteral("GR."));
    g.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    // The mark column is filled only for a student in 1..nstudents.
    const bool shown = curindex > 0 && curindex <= c.nstudents;
    // The loop stops at the end of the titles vector too. Example: ntitles 10 with a vector of
    // size 8 leaves rows 8 to 10 empty.
    for (int j = 1; j <= n && j < static_cast<int>(c.titles.size()); ++j) {
        g.setTextMatrix(j, 0, fromclass(Text(trim(c.titles[j].title)) + " " + Text(trim(c.titles[j].itemdate))));
        if (shown && j < static_cast<int>(c.students[curindex].grades.size())) {
            g.setTextMatrix(j, 1, fromclass(c.students[curindex].grades[j]));
        }
    }
    g.setRedraw(true);
    fitcolumns(*grdgrade);
}

void frminfo::showatt()
{
    const ClassRec& c = cls();
    const int n = std::max<int>(c.nperiods, 0);
    FlexGridModel& g = grdatt->grid();
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(n + 1);
    g.setCols(3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    const int widths[] = {600, 820, 700};
    const char* headings[] = {"Codes", "  Att", "Late"};
    for (int k = 0; k < 3; ++k) {
        g.setColWidth(k, widths[k]);
        g.setTextMatrix(0, k, QString::fromLatin1(headings[k]));
    }
    g.setColAlignment(1, Qt::AlignLeft | Qt::AlignVCenter);
    g.setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
    const bool shown = curindex > 0 && curindex <= c.nstudents;
    for (int i = 1; i <= n && i < static_cast<int>(c.periods.size()); ++i) {
        g.setTextMatrix(i, 0, fromclass(c.periods[i].code));
        if (shown) {
            // The absence figure is computed per period by totalabsent. Lates are read as stored,
            // and a period past the end of the lates vector shows a blank.
            g.setTextMatrix(i, 1, fromclass(totalabsent(c, curindex, i)));
            const auto& lates = c.students[curindex].lates;
            if (i < static_cast<int>(lates.size())) {
                g.setTextMatrix(i, 2, fromclass(lates[i]));
            }
        }
    }
    g.setRedraw(true);
    fitcolumns(*grdatt);
}

void frminfo::showstudent()
{
    const ClassRec& c = cls();
    // Outside 1..nstudents the comment box keeps its previous text.
    if (curindex >= 1 && curindex <= c.nstudents) {
        comments->setPlainText(fromclass(c.students[curindex].comment));
    }
    showgrades();
    showatt();
}

void frminfo::List1_Click()
{
    if (List1->currentRow() < 0) {
        return;
    }
    // List row 0 is student 1.
    curindex = static_cast<Integer>(List1->currentRow() + 1);
    showstudent();
}

void frminfo::mnuext_Click()
{
    // `curindex` may have been changed by a portal opened from here: keep to our own student.
    const int shown = List1->currentRow() + 1;
    // With no row chosen, shown is 0, so Next moves to student 1 when the class has any students.
    // At the last student nothing changes, but focus still returns to the list.
    curindex = static_cast<Integer>(std::max(shown, 0));
    if (curindex < cls().nstudents) {
        ++curindex;
        showstudent();
        List1->setListIndex(curindex - 1);
    }
    List1->setFocus();
}

void frminfo::mnuprevious_Click()
{
    const int shown = List1->currentRow() + 1;
    curindex = static_cast<Integer>(std::max(shown, 0));
    // With no row chosen, or on student 1, Previous does nothing.
    if (curindex > 1) {
        --curindex;
        showstudent();
        List1->setListIndex(curindex - 1);
    }
    List1->setFocus();
}

void frminfo::mnugraph_Click()
{
    const int shown = List1->currentRow() + 1;
    // A row is required, since `curindex` may not match the list.
    if (shown < 1) {
        MsgBox(QStringLiteral("You must first select a student"), mb::OKOnly,
               QString::fromLatin1(noteteacher));
        return;
    }
    // With fewer than two titles no portal opens, and no message is shown.
    if (cls().ntitles > 1) {
        // The opened portal gets this window's slot through OnClass, and the list's student
        // through `curindex`.
        OnClass on(slot_);
        curindex = static_cast<Integer>(shown);
        openportal("frmgrone");
    }
}

bool frminfo::eventFilter(QObject* watched, QEvent* e)
{
    // The comment box is read-only, so its focus goes back to the names, where the arrow keys move
    // between students.
    if (watched == comments && e->type() == QEvent::FocusIn) {
        List1->setFocus();
    }
    return QDialog::eventFilter(watched, e);
}

}  // namespace tw
