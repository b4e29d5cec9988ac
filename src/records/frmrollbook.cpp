/*
 * Shows every student of the class in `slot_` against every grade title in one grid: a heading
 * row, a date or type row, and one row per student. Marks that failingmark judges failing against
 * the title's low pass are drawn in red. The Show Roster items set rostermode and have
 * RosterKeeper sort the class by name or ID. The Sort Grades items set gradesort. Both kinds of
 * item then rebuild the whole grid through fillrollbook.
 */
#include "records/frmrollbook.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <numeric>

#include "core/globals.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/textcodec.h"
#include "records/views.h"

namespace tw {

namespace {

// Makes a checkable item. Callers clear the whole group before checking one item, so one item per
// group shows as chosen.
QAction* checkitem(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    return a;
}

// Opaque ARGB colours: red for failing marks, black for all others.
constexpr QRgb red = 0xffff0000;
constexpr QRgb black = 0xff000000;

}  // namespace

// roster_ wraps the class before any sorting, so that restore in done can bring back the order the
// class had when the portal opened.
FRMROLLBOOK::FRMROLLBOOK(int slot, QWidget* parent)
    : PortalDialog(parent), slot_(slot), roster_(std::make_unique<RosterKeeper>(classes[slot]))
{
    setObjectName(QStringLiteral("FRMROLLBOOK"));
    setWindowTitle(QStringLiteral("View  Roll Book Portal"));

    auto* bar = new QMenuBar(this);
    QMenu* list = bar->addMenu(QStringLiteral("Show &Roster"));
    list->setObjectName(QStringLiteral("mnunlist"));
    QMenu* byname = list->addMenu(QStringLiteral("By &Name"));
    byname->setObjectName(QStringLiteral("mnuname"));
    mnunameid = checkitem(byname, "mnunameid", "With &ID");
    mnunamenoid = checkitem(byname, "mnunamenoid", "&Without ID");
    QMenu* byid = list->addMenu(QStringLiteral("By &ID"));
    byid->setObjectName(QStringLiteral("mnuid"));
    mnuidandname = checkitem(byid, "mnuidandname", "With &Name");
    mnuidnoname = checkitem(byid, "mnuidnoname", "&Without Name");
    QMenu* grades = bar->addMenu(QStringLiteral("Sort &Grades"));
    grades->setObjectName(QStringLiteral("mnugrades"));
    mnudate = checkitem(grades, "mnudate", "By &Date");
    mnutype = checkitem(grades, "mnutype", "By &Type");
    mnunone = checkitem(grades, "mnunone", "&No Sort");
    mnuExit = bar->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));

    // Each roster item passes its mode code: 68 name with ID, 57 name only, 82 ID then name, 73 ID
    // only. The grade items pass 1 for class order, 2 for by date and 3 for by type.
    connect(mnunameid, &QAction::triggered, this, [this] { rosteritem(68); });
    connect(mnunamenoid, &QAction::triggered, this, [this] { rosteritem(57); });
    connect(mnuidandname, &QAction::triggered, this, [this] { rosteritem(82); });
    connect(mnuidnoname, &QAction::triggered, this, [this] { rosteritem(73); });
    connect(mnudate, &QAction::triggered, this, [this] { gradeitem(2); });
    connect(mnutype, &QAction::triggered, this, [this] { gradeitem(3); });
    connect(mnunone, &QAction::triggered, this, [this] { gradeitem(1); });
    connect(mnuExit, &QAction::triggered, this, &QDialog::accept);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->setMenuBar(bar);
    all->addWidget(Grid1);  // the grid fills the window at every size
    resize(900, 560);

    // The opening mode comes from the global nameid. Only the menu check follows it; the class is
    // not re-sorted here. Any value other than 68, 82 or 73 checks Without ID, which is the layout
    // fillrollbook's default branch draws.
    rostermode = nameid;
    clearrostermenus();
    switch (rostermode) {
    case 68: mnunameid->setChecked(true); break;
    case 82: mnuidandname->setChecked(true); break;
    case 73: mnuidnoname->setChecked(true); break;
    default: mnunamenoid->setChecked(true); break;
    }
    clearsortmenus();
    gradesort = 1;
    fillrollbook();
}

FRMROLLBOOK::~FRMROLLBOOK() = default;

ClassRec& FRMROLLBOOK::cls() const
{
    return classes[slot_];
}

void FRMROLLBOOK::clearrostermenus()
{
    for (QAction* a : {mnunameid, mnuidandname, mnuidnoname, mnunamenoid}) {
        a->setChecked(false);
    }
}

void FRMROLLBOOK::clearsortmenus()
{
    for (QAction* a : {mnunone, mnutype, mnudate}) {
        a->setChecked(false);
    }
}

// The whole grid in the current roster mode, the grade columns in the current order (the class
// order, by date or by type) with the date or type row when ordered.
void FRMROLLBOOK::fillrollbook()
{
    const ClassRec& c = cls();
    // Students and titles are numbered from 1, so index 0 of each vector is unused and each count
    // is capped at size - 1. For example, nstudents 30 with 26 records gives 25. A negative result
    // becomes 0.
    const int nstudents = std::max(0, std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1));
    const int ntitles = std::max(0, std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1));
    // columns[k] is the title number shown in grid column k + 2.
    std::vector<int> columns;
    if (gradesort == 2) {
        columns = titlesbydate(c);
    } else if (gradesort == 3) {
        columns = titlesbytype(c);
    } else {
        // With no sort the columns are titles 1, 2, ... ntitles, in class order.
        columns.resize(ntitles);
        std::iota(columns.begin(), columns.end(), 1);
    }

    FlexGridModel& g = Grid1->grid();
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    // Row 0 holds headings, row 1 the date or type, and students start at row 2. Columns 0 and 1
    // hold the roster, and titles start at column 2. The second fixed row and column are kept only
    // when there are students or titles.
    g.setRows(nstudents + 2);
    g.setCols(ntitles + 2);
    g.setFixedRows(nstudents > 0 ? 2 : 1);
    g.setFixedCols(ntitles > 0 ? 2 : 1);

    const QString name = QStringLiteral("     NAME"), id = QStringLiteral("       ID");
    switch (rostermode) {
    case 68:
        g.setColWidth(0, 3200); g.setColWidth(1, 1450);
        g.setTextMatrix(0, 0, name); g.setTextMatrix(0, 1, id);
        break;
    case 73:
        // A width of 0 hides column 1 in the one-column modes.
        g.setColWidth(0, 2000); g.setColWidth(1, 0);
        g.setTextMatrix(0, 0, id);
        break;
    case 82:
        g.setColWidth(0, 1440); g.setColWidth(1, 3100);
        g.setTextMatrix(0, 0, id); g.setTextMatrix(0, 1, name);
        break;
    default:
        g.setColWidth(0, 3300); g.setColWidth(1, 0);
        g.setTextMatrix(0, 0, name);
        break;
    }

    // Grade columns are wider when the date row is shown.
    const int width = gradesort == 2 ? 1120 : 800;
    const QString twoblanks = QStringLiteral("  ");
    // Each column's low pass is parsed once here and reused for every student row.
    std::vector<Currency> lowpass(ntitles);
    for (int k = 0; k < ntitles; ++k) {
        const GradeTitleRec& t = c.titles[columns[k]];
        lowpass[k] = typedvalue(trim(t.lowpass));
        const int col = k + 2;
        g.setColWidth(col, width);
        g.setColAlignment(col, Qt::AlignLeft | Qt::AlignTop);
        g.setTextMatrix(0, col, fromclass(t.code));
        g.setTextMatrix(1, col, gradesort == 2   ? fromclass(t.itemdate)
                                : gradesort == 3 ? fromclass(t.itemtype)
                                                 : twoblanks);
    }

    for (int s = 1; s <= nstudents; ++s) {
        const StudentRec& st = c.students[s];
        const int row = s + 1;
        const QString namecol = fromclass(Text(trim(st.lastname)) + ", " + Text(trim(st.firstname)));
        const QString idcol = QLatin1Char(' ') + fromclass(st.id);
        switch (rostermode) {
        case 68:
            // The name modes put the student's number in the class before the name.
            g.setTextMatrix(row, 0, QString::fromStdString(numtext(static_cast<long long>(s))) +
                                        QLatin1Char(' ') + namecol);
            g.setTextMatrix(row, 1, idcol);
            break;
        case 73: g.setTextMatrix(row, 0, idcol); break;
        case 82:
            g.setTextMatrix(row, 0, idcol);
            g.setTextMatrix(row, 1, namecol);
            break;
        default:
            g.setTextMatrix(row, 0, QString::fromStdString(numtext(static_cast<long long>(s))) +
                                        QLatin1Char(' ') + namecol);
            break;
        }
        for (int k = 0; k < ntitles; ++k) {
            const int t = columns[k];
            // If a student's grades vector is shorter than the title number, that cell stays
            // empty.
            if (t >= static_cast<int>(st.grades.size())) {
                continue;
            }
            std::string_view mark = trim(st.grades[t]);
            // The colour is set per cell, so red marks only that one mark.
            g.setCellForeColor(row, k + 2, failingmark(mark, lowpass[k]) ? red : black);
            g.setTextMatrix(row, k + 2, fromclass(mark));
        }
    }
    g.setRedraw(true);
    fitcolumns(*Grid1);
}

void FRMROLLBOOK::rosteritem(Integer mode)
{
    clearrostermenus();
    switch (mode) {
    case 68: mnunameid->setChecked(true); break;
    case 57: mnunamenoid->setChecked(true); break;
    case 82: mnuidandname->setChecked(true); break;
    default: mnuidnoname->setChecked(true); break;
    }
    // Codes 73 and 82 sort by ID, and every other code sorts by name. The rebuild below then reads
    // the class in its new order.
    if (mode == 73 || mode == 82) {
        roster_->sortbyid();
    } else {
        roster_->sortbyname();
    }
    rostermode = mode;
    fillrollbook();  // keeps the chosen grade order
}

void FRMROLLBOOK::gradeitem(Integer sort)
{
    clearsortmenus();
    (sort == 2 ? mnudate : sort == 3 ? mnutype : mnunone)->setChecked(true);
    gradesort = sort;
    fillrollbook();
}

void FRMROLLBOOK::done(int r)
{
    // restore runs before the base done closes the dialog. Exit's accept also reaches here.
    roster_->restore();
    QDialog::done(r);
}

}  // namespace tw
