/*
 * Shows one student at a time from the class in `slot_`: a grid of the grade titles that
 * missingtitles reports for that student, with each title's code and date and the student's
 * current mark, and the student's comment below it. A student is chosen by clicking the name list
 * or by stepping with Next and Previous. Each of these sets curstudent and calls refresh, which
 * rebuilds the empty grid and then fills it. The class is read through classes[slot_] on every
 * call, so each refresh shows the class as it stands then.
 */
#include "records/frmmgrade.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "records/studentlist.h"
#include "records/views.h"

namespace tw {

frmMgrade::frmMgrade(int slot, QWidget* parent) : PortalDialog(parent), slot_(slot)
{
    setObjectName(QStringLiteral("frmMgrade"));
    setWindowTitle(QStringLiteral("Missing Grades Portal"));

    auto* bar = new QMenuBar(this);
    auto add = [&](const char* name, const char* caption) {
        QAction* a = bar->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnunextt = add("mnunextt", "&Next");
    mnuprevious = add("mnuprevious", "&Previous");
    mnuExit = add("mnuExit", "E&xit");
    connect(mnunextt, &QAction::triggered, this, [this] { mnunextt_Click(); });
    connect(mnuprevious, &QAction::triggered, this, [this] { mnuprevious_Click(); });
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);

    List1 = new ListBox(this);
    List1->setObjectName(QStringLiteral("List1"));
    grdgrade = new FlexGrid(this);
    grdgrade->setObjectName(QStringLiteral("grdgrade"));
    Label1 = new QLabel(QStringLiteral("Comments"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    comments = new QPlainTextEdit(this);
    comments->setObjectName(QStringLiteral("comments"));
    comments->setReadOnly(true);
    comments->installEventFilter(this);
    comments->setMaximumHeight(90);
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // Next and Previous set curstudent and refresh before they move the list. When this row change
    // arrives, row + 1 already equals curstudent, so the grid is not rebuilt twice. A row chosen
    // from the keyboard differs from curstudent, so it is shown.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row + 1 != curstudent) {
            List1_Click();
        }
    });

    auto* all = new QVBoxLayout(this);
    all->setMenuBar(bar);
    auto* top = new QHBoxLayout;
    top->addWidget(List1, 2);
    top->addWidget(grdgrade, 3);
    all->addLayout(top, 1);
    all->addWidget(Label1);
    all->addWidget(comments);
    resize(820, 480);

    fillnames();
    setupgrid();
    // 0 means no student is chosen. fillmissing then leaves only the headings until one is chosen.
    curstudent = 0;
}

ClassRec& frmMgrade::cls() const
{
    return classes[slot_];
}

void frmMgrade::fillnames()
{
    fillstudentlist(*List1, cls(), nameid, 80, 95, true);
}

void frmMgrade::setupgrid()
{
    FlexGridModel& g = grdgrade->grid();
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    // The grid gets one row per title of the class plus the heading row. Rows past the missing
    // titles stay blank, and a negative ntitles counts as none.
    g.setRows(std::max<int>(cls().ntitles, 0) + 1);
    g.setCols(4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    const int widths[] = {3075, 525, 1000, 500};
    const char* headings[] = {"  Titles", "Code", "Date", "GR."};
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, widths[c]);
        g.setTextMatrix(0, c, QString::fromLatin1(headings[c]));
    }
    g.setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    g.setRedraw(true);
    fitcolumns(*grdgrade);  // the headings whole before a student is chosen
}

void frmMgrade::fillmissing()
{
    const ClassRec& c = cls();
    // Student 0, the state at opening, and any number past the class show nothing.
    if (curstudent < 1 || curstudent > c.nstudents) {
        return;
    }
    FlexGridModel& g = grdgrade->grid();
    int k = 0;
    // Row k holds the k-th title returned, in that order, starting under the heading row.
    // setupgrid has just emptied the grid, so no earlier student's titles remain below the last
    // one.
    for (int t : missingtitles(c, curstudent)) {
        ++k;
        const GradeTitleRec& title = c.titles[t];
        g.setTextMatrix(k, 0, fromclass(trim(title.title)));
        g.setTextMatrix(k, 1, fromclass(trim(title.code)));
        g.setTextMatrix(k, 2, fromclass(trim(title.itemdate)));
        g.setTextMatrix(k, 3, fromclass(trim(c.students[curstudent].grades[t])));
    }
    fitcolumns(*grdgrade);
    comments->setPlainText(fromclass(c.students[curstudent].comment));
}

void frmMgrade::refresh()
{
    setupgrid();
    fillmissing();
}

void frmMgrade::List1_Click()
{
    if (List1->currentRow() < 0) {
        return;
    }
    // List rows count from 0 and students from 1, so row 2 shows student 3.
    curstudent = static_cast<Integer>(List1->currentRow() + 1);
    refresh();
}

void frmMgrade::mnunextt_Click()
{
    // Stops at the last student. The focus returns to the list in either case.
    if (curstudent < cls().nstudents) {
        ++curstudent;
        refresh();
        List1->setListIndex(curstudent - 1);
    }
    List1->setFocus();
}

void frmMgrade::mnuprevious_Click()
{
    if (curstudent > 1) {
        --curstudent;
        refresh();
        List1->setListIndex(curstudent - 1);
    }
    List1->setFocus();
}

bool frmMgrade::eventFilter(QObject* watched, QEvent* e)
{
    // The comment is shown, never edited: the focus goes back to the list.
    if (watched == comments && e->type() == QEvent::FocusIn) {
        List1->setFocus();
    }
    // The focus event is passed on, not consumed.
    return QDialog::eventFilter(watched, e);
}

}  // namespace tw
