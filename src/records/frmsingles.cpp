/*
 * Lists the class's grade titles. Choosing one shows that title's name, code, date and type, and a
 * grid of each student's mark for it. The students appear either in the class's current roster
 * order or ranked by rankstudents. curtitle is the title shown, counted from 1 with 0 meaning
 * none, and every handler shares it. Each menu item changes curtitle or the checks and then calls
 * showtitle, which builds the student order and passes it to fillsingle. Roster items sort the
 * class itself through RosterKeeper.
 */
#include "records/frmsingles.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <numeric>

#include "core/globals.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/textcodec.h"
#include "records/views.h"

namespace tw {

namespace {

// Makes a checkable item. The handlers below set every check in a group explicitly.
QAction* checkitem(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    return a;
}

}  // namespace

frmsingles::frmsingles(int slot, QWidget* parent)
    : PortalDialog(parent), slot_(slot), roster_(std::make_unique<RosterKeeper>(classes[slot]))
{
    setObjectName(QStringLiteral("frmsingles"));
    setWindowTitle(QStringLiteral("Display Single Grade Portal"));

    auto* bar = new QMenuBar(this);
    QMenu* list = bar->addMenu(QStringLiteral("&Show Roster"));
    list->setObjectName(QStringLiteral("mnulist"));
    QMenu* byname = list->addMenu(QStringLiteral(" By &Name"));
    byname->setObjectName(QStringLiteral("mnuname"));
    mnunamewith = checkitem(byname, "mnunamewith", "With &ID");
    mnunamewithout = checkitem(byname, "mnunamewithout", "&Without ID");
    QMenu* byid = list->addMenu(QStringLiteral(" By &ID "));
    byid->setObjectName(QStringLiteral("mnuid"));
    mnuidwith = checkitem(byid, "mnuidwith", "With &Name");
    mnuidwithout = checkitem(byid, "mnuidwithout", "&Without Name");
    QMenu* sort = bar->addMenu(QStringLiteral("Sort &Grades"));
    sort->setObjectName(QStringLiteral("mnusort"));
    mnuheighest = checkitem(sort, "mnuheighest", "Rank - &Highest to Lowest");
    mnulowest = checkitem(sort, "mnulowest", "Rank - &Lowest to Highest");
    mnunone = checkitem(sort, "mnunone", "&No Sort");
    mnunext = bar->addAction(QStringLiteral("&Next"));
    mnunext->setObjectName(QStringLiteral("mnunext"));
    mnuprevious = bar->addAction(QStringLiteral("&Previous"));
    mnuprevious->setObjectName(QStringLiteral("mnuprevious"));
    mnuExit = bar->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    // Roster codes: 68 name with ID, 57 name only, 82 ID then name, 73 ID only.
    connect(mnunamewith, &QAction::triggered, this, [this] { rosteritem(68); });
    connect(mnunamewithout, &QAction::triggered, this, [this] { rosteritem(57); });
    connect(mnuidwith, &QAction::triggered, this, [this] { rosteritem(82); });
    connect(mnuidwithout, &QAction::triggered, this, [this] { rosteritem(73); });
    connect(mnuheighest, &QAction::triggered, this, [this] { rank(true); });
    connect(mnulowest, &QAction::triggered, this, [this] { rank(false); });
    connect(mnunone, &QAction::triggered, this, [this] { mnunone_Click(); });
    connect(mnunext, &QAction::triggered, this, [this] { mnunext_Click(); });
    connect(mnuprevious, &QAction::triggered, this, [this] { mnuprevious_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    lstName = new ListBox(this);
    lstName->setObjectName(QStringLiteral("lstName"));
    // The list holds titles, so row r selects title r + 1. A row of -1 is ignored.
    connect(lstName, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            lstName_Click();
        }
    });

    auto* labels = new QGridLayout;
    // Adds a caption in column 0 and an empty value label beside it in column 1. It returns the
    // value label, which the caller then renames.
    auto caption = [&](const char* name, const char* text, int row) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        labels->addWidget(l, row, 0);
        auto* v = new QLabel(this);
        v->setTextFormat(Qt::PlainText);  // the title as typed, "<i>" included
        v->setMinimumWidth(180);
        v->setTextInteractionFlags(Qt::NoTextInteraction);
        labels->addWidget(v, row, 1);
        return v;
    };
    Title = caption("lbtitle", "Title of Grade", 0);
    Title->setObjectName(QStringLiteral("Title"));
    code = caption("lbcode", "Code", 1);
    code->setObjectName(QStringLiteral("code"));
    testdate = caption("Label1", "Date", 2);
    testdate->setObjectName(QStringLiteral("testdate"));
    typecat = caption("Label2", "Type", 3);
    typecat->setObjectName(QStringLiteral("typecat"));

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));

    auto* left = new QVBoxLayout;
    left->addWidget(lstName, 1);
    left->addLayout(labels);
    auto* all = new QHBoxLayout(this);
    all->setMenuBar(bar);
    all->addLayout(left, 2);
    all->addWidget(Grid1, 3);
    resize(860, 520);

    // Opening: the roster in the display mode, an empty mark column and empty labels.
    filltitles();
    Title->clear();
    code->clear();
    testdate->clear();
    curtitle = 0;
    rostermode = nameid;
    // Ranking starts off: only No Sort is checked.
    mnunone->setChecked(true);
    checkroster();
    // order[j] = j, with entry 0 unused. For example, 3 students give {0, 1, 2, 3}, the roster as
    // it stands.
    std::vector<int> order(std::max<int>(cls().nstudents, 0) + 1);
    std::iota(order.begin(), order.end(), 0);
    fillsingle(order);
    // With curtitle 0, fillsingle still writes each student's grades[0] into column 2. The column
    // is therefore blanked afterwards so the portal opens with no marks.
    for (int s = 1; s < Grid1->Rows(); ++s) {
        Grid1->setTextMatrix(s, 2, QString());
    }
}

frmsingles::~frmsingles() = default;

ClassRec& frmsingles::cls() const
{
    return classes[slot_];
}

void frmsingles::filltitles()
{
    const ClassRec& c = cls();
    lstName->clear();
    QStringList titles;
    // List row r holds title r + 1. Titles beyond either ntitles or the end of the vector are left
    // out.
    for (int t = 1; t <= c.ntitles && t < static_cast<int>(c.titles.size()); ++t) {
        titles << fromclass(c.titles[t].title);
    }
    lstName->addItems(titles);
}

void frmsingles::checkroster()
{
    mnuidwithout->setChecked(rostermode == 73);
    mnuidwith->setChecked(rostermode == 82);
    mnunamewith->setChecked(rostermode == 68);
    // Any mode other than 73, 82 or 68 counts as name without ID, the layout fillsingle's default
    // branch draws.
    mnunamewithout->setChecked(rostermode != 73 && rostermode != 82 && rostermode != 68);
}

// Fills the grid with the students in `order` (entry j, from 1, the student of row j).
void frmsingles::fillsingle(const std::vector<int>& order)
{
    const ClassRec& c = cls();
    // order[0] is unused, so n is the number of student rows. An empty class gives n = 0, a grid
    // with only the heading row, and no fixed row.
    const int n = static_cast<int>(order.size()) - 1;
    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(n + 1);
    g.setCols(3);
    g.setFixedRows(n > 0 ? 1 : 0);

    const QString name = QStringLiteral("     NAME"), id = QStringLiteral("       ID");
    struct Columns {
        int w0, w1;
        QString h0, h1;
    } cols;
    switch (rostermode) {
    // A width of 0 hides column 1 in the ID-only and name-only modes. Column 2 holds the marks in
    // every mode.
    case 68: cols = {3200, 1450, name, id}; break;
    case 73: cols = {2000, 0, id, {}}; break;
    case 82: cols = {1450, 3100, id, name}; break;
    default: cols = {3500, 0, name, {}}; break;
    }
    g.setColWidth(0, cols.w0);
    g.setColWidth(1, cols.w1);
    g.setColWidth(2, 1350);
    g.setTextMatrix(0, 0, cols.h0);
    g.setTextMatrix(0, 1, cols.h1);
    g.setColAlignment(2, Qt::AlignLeft | Qt::AlignTop);

    for (int row = 1; row <= n; ++row) {
        const StudentRec& s = c.students[order[row]];
        const QString namecol = fromclass(Text(trim(s.lastname)) + ", " + Text(trim(s.firstname)));
        const QString idcol = QLatin1Char(' ') + fromclass(s.id);
        switch (rostermode) {
        case 68:
            g.setTextMatrix(row, 0, QLatin1Char(' ') + namecol);
            g.setTextMatrix(row, 1, idcol);
            break;
        case 73: g.setTextMatrix(row, 0, idcol); break;
        case 82:
            g.setTextMatrix(row, 0, idcol);
            g.setTextMatrix(row, 1, namecol);
            break;
        default: g.setTextMatrix(row, 0, QLatin1Char(' ') + namecol); break;
        }
        // When curtitle is 0 this reads grades[0]. A student with fewer grades than the title
        // number gets no mark.
        if (curtitle >= 0 && curtitle < static_cast<int>(s.grades.size())) {
            g.setTextMatrix(row, 2, fromclass(trim(s.grades[curtitle])));
        }
    }
    g.setRedraw(true);
    fitcolumns(*Grid1);
}

void frmsingles::showtitle()
{
    const ClassRec& c = cls();
    // The labels change only for a valid title. With none chosen they keep what they last showed.
    if (curtitle >= 1 && curtitle <= c.ntitles && curtitle < static_cast<int>(c.titles.size())) {
        const GradeTitleRec& t = c.titles[curtitle];
        Title->setText(fromclass(t.title));
        code->setText(fromclass(t.code));
        testdate->setText(fromclass(t.itemdate));
        typecat->setText(fromclass(t.itemtype));
    }
    std::vector<int> order(std::max<int>(c.nstudents, 0) + 1);
    std::iota(order.begin(), order.end(), 0);
    // Ranking applies only when a title is chosen and a rank item is checked. rankstudents' order
    // overwrites the entries from index 1 on, and entry 0 stays unused. With No Sort the roster
    // order stands.
    if (curtitle >= 1 && (mnuheighest->isChecked() || mnulowest->isChecked())) {
        std::vector<int> ranked = rankstudents(c, curtitle, mnuheighest->isChecked());
        std::copy(ranked.begin(), ranked.end(), order.begin() + 1);
    }
    fillsingle(order);
}

void frmsingles::lstName_Click()
{
    // List row 0 is title 1.
    curtitle = static_cast<Integer>(lstName->currentRow() + 1);
    showtitle();
}

void frmsingles::rank(bool highfirst)
{
    mnuheighest->setChecked(highfirst);
    mnulowest->setChecked(!highfirst);
    mnunone->setChecked(false);
    // With no title chosen, this picks title 1 so there are marks to order. A class with no titles
    // stays at 0.
    if (curtitle == 0 && cls().ntitles > 0) {
        curtitle = 1;
    }
    showtitle();
}

void frmsingles::mnunone_Click()
{
    mnunone->setChecked(true);
    mnuheighest->setChecked(false);
    mnulowest->setChecked(false);
    showtitle();
}

void frmsingles::rosteritem(Integer mode)
{
    Grid1->setCol(0);
    // Codes 73 and 82 sort the class by ID, and every other code sorts it by name. showtitle below
    // then reads the new order.
    if (mode == 73 || mode == 82) {
        roster_->sortbyid();
    } else {
        roster_->sortbyname();
    }
    rostermode = mode;
    checkroster();
    // As in rank, title 1 is picked when none is chosen so the grid has marks.
    if (curtitle == 0 && cls().ntitles > 0) {
        curtitle = 1;
    }
    showtitle();
}

void frmsingles::mnunext_Click()
{
    // This only moves the list. The list's currentRowChanged handler then sets curtitle from the
    // row again and calls showtitle with the chosen ranking. For example, from title 2 of 5:
    // curtitle becomes 3, list row 2 is selected, and title 3 is shown.
    if (curtitle < cls().ntitles) {
        ++curtitle;
        lstName->setListIndex(curtitle - 1);  // shows it, ranked as chosen
    }
}

void frmsingles::mnuprevious_Click()
{
    // Stops at title 1. When no title is chosen, curtitle is 0 and nothing happens.
    if (curtitle > 1) {
        --curtitle;
        lstName->setListIndex(curtitle - 1);
    }
}

void frmsingles::mnuExit_Click()
{
    // accept ends in done, which restores the roster.
    accept();
}

void frmsingles::done(int r)
{
    // However the window closes, the class gets back the roster order it had.
    roster_->restore();
    QDialog::done(r);
}

}  // namespace tw
