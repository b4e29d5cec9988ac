/*
 * Lays out a FlexGrid of one class's students for an attendance period, checks the counts typed
 * into it, and shows the message asking for them. buildperiodgrid sets one header row and one row
 * per student, so grid row s shows student s, with name and ID columns arranged by display mode
 * and then the period's columns. periodgridcounts reads back columns 2 and 3 of those rows.
 */
#include "attendance/periodgrid.h"

#include "core/text.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

void buildperiodgrid(FlexGrid& grid, const ClassRec& c, Integer mode, PeriodGrid kind)
{
    FlexGridModel& g = grid.grid();
    // Never more rows than the students vector holds past its unused index 0: nstudents 30 with a
    // vector of size 25 gives 24 rows; a negative count or an empty vector gives 0.
    const int n = std::max(0, std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1));
    const int cols = kind == PeriodGrid::calculated ? 9 : 4;
    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setRows(n + 1);
    g.setCols(cols);
    // With no students the grid is only the header row, so no row is left fixed.
    g.setFixedRows(n > 0 ? 1 : 0);
    g.setFixedCols(2);

    QString name = QStringLiteral("     NAME"), id = QStringLiteral("       ID");
    int wname = kind == PeriodGrid::hand ? 3125 : 3100;
    int wid = 1440;
    if (kind == PeriodGrid::edit) {
        name = mode == 57 ? QStringLiteral("     NAME") : mode == 82 ? QStringLiteral("NAME ") : QStringLiteral("NAME");
        id = mode == 73 ? QStringLiteral("      ID ") : mode == 82 ? QStringLiteral("ID ") : QStringLiteral("ID");
    }
    // Mode 82 shows ID then name, mode 68 name then ID; any other mode uses one wide column 0 (ID
    // in mode 73, name otherwise) and hides column 1 with width 0.
    if (mode == 82) {
        g.setColWidth(0, kind == PeriodGrid::hand ? 1460 : 1440);
        g.setColWidth(1, kind == PeriodGrid::hand ? 3125 : 3100);
        g.setTextMatrix(0, 0, id);
        g.setTextMatrix(0, 1, name);
    } else if (mode == 68) {
        g.setColWidth(0, wname);
        g.setColWidth(1, wid);
        g.setTextMatrix(0, 0, name);
        g.setTextMatrix(0, 1, id);
    } else {
        g.setColWidth(0, kind == PeriodGrid::edit ? 3800 : 4000);
        g.setColWidth(1, 0);
        g.setTextMatrix(0, 0, mode == 73 ? id : name);
    }
    // The calculated kind fills columns 2 to 8, which is why it asks for 9 columns above.
    if (kind == PeriodGrid::calculated) {
        const int widths[] = {300, 290, 290, 290, 290, 300, 300};
        const char* heads[] = {"A", "C", "E", "S", "N", "L", "T"};
        for (int k = 0; k < 7; ++k) {
            g.setColWidth(2 + k, widths[k]);
            g.setTextMatrix(0, 2 + k, QString::fromLatin1(heads[k]));
            g.setColAlignment(2 + k, Qt::AlignLeft | Qt::AlignVCenter);
        }
    } else {
        g.setColWidth(2, kind == PeriodGrid::edit ? 765 : 780);
        g.setColWidth(3, kind == PeriodGrid::edit ? 600 : 625);
        g.setTextMatrix(0, 2, QStringLiteral("ABS"));
        g.setTextMatrix(0, 3, QStringLiteral("LATE"));
        g.setColAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
        g.setColAlignment(3, Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int s = 1; s <= n; ++s) {
        const StudentRec& st = c.students[s];
        QString nm = fromclass(Text(rtrim(st.lastname)) + ", " + Text(rtrim(st.firstname)));
        const QString ident = fromclass(rtrim(st.id)) + QLatin1Char(' ');
        // Editing numbers the names where the name is shown first: student 3 reads " 3 LAST,
        // FIRST".
        if (kind == PeriodGrid::edit && mode != 73 && mode != 82) {
            nm = QLatin1Char(' ') + QString::number(s) + QLatin1Char(' ') + nm;
        }
        switch (mode) {
        case 68: g.setTextMatrix(s, 0, nm); g.setTextMatrix(s, 1, ident); break;
        case 82: g.setTextMatrix(s, 0, ident); g.setTextMatrix(s, 1, nm); break;
        case 73: g.setTextMatrix(s, 0, ident); break;
        default: g.setTextMatrix(s, 0, nm); break;
        }
        // Only hand entry starts at zero; the edit grid's ABS and LATE cells stay empty here.
        if (kind == PeriodGrid::hand) {
            g.setTextMatrix(s, 2, QStringLiteral("0"));
            g.setTextMatrix(s, 3, QStringLiteral("0"));
        }
    }
    g.setRedraw(true);
    // The widths above are the least: the longest name, numbered when editing, shows whole.
    fitcolumns(grid);
}

bool periodgridcounts(const FlexGrid& grid, int students)
{
    // Rows past the grid's end are not checked, so a smaller grid cannot be read out of range.
    for (int s = 1; s <= students && s < grid.Rows(); ++s) {
        for (int col : {2, 3}) {
            const QString t = grid.TextMatrix(s, col).trimmed();
            bool ok = false;
            const int v = t.toInt(&ok);
            // toInt accepts a leading plus, so "+5" is refused here, while " 7 " passes once
            // trimmed.
            if (t.isEmpty() || !ok || v < 0 || v > 99999 || t.startsWith(QLatin1Char('+'))) {
                return false;
            }
        }
    }
    return true;
}

void periodentrymessage()
{
    MsgBox(QStringLiteral("You must fill in the TITLE and CODE of the attendance period, and the ATTENDANCE for each "
                          "student.\rUse TAB to move from one entry to the next.\rUse ARROW KEYS to move between "
                          "student names."),
           mb::Critical, QString::fromLatin1(noteteacher));
}

}  // namespace tw
