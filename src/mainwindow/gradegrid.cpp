/*
 * Rebuilds a flex grid from a class record and picks the tooltip for each cell. fillgrid turns
 * redraw off, sizes the grid with two fixed rows and two fixed columns, and writes the headings,
 * the title codes and one row per student before turning redraw back on. The display mode decides
 * which fixed column holds names and which holds IDs, and may hide one of them at width zero.
 * gridtooltip reads the same layout: row 0 holds headings, row 1 title codes, and grade columns
 * start at 2.
 */
#include "mainwindow/gradegrid.h"

#include "core/text.h"

#include "platform/flexgrid.h"
#include "platform/textcodec.h"

namespace tw {

namespace {


constexpr int namewidth = 3360;  // twips
constexpr int idwidth = 1440;
const QString nameheading = QStringLiteral("     NAME");
const QString idheading = QStringLiteral("       ID");

}  // namespace

void fillgrid(FlexGridModel& g, const ClassRec& c, Integer mode)
{
    const int nstudents = c.nstudents;
    const int ntitles = c.ntitles;
    // IDs first from mode 73 on; anything but 68, 73 and 82 shows names only.
    const bool idsfirst = mode > 68;
    const bool namesonly = mode != 68 && mode != 73 && mode != 82;

    g.setRedraw(false);
    g.Clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    // There are always at least 26 student rows below the two heading rows: 10 students give 28
    // rows and 30 give 32. Columns are likewise two fixed plus the titles, or 11 (13 in mode 73)
    // when there are 7 titles or fewer.
    int rows = nstudents > 26 ? nstudents + 2 : 28;
    int cols = ntitles > 7 ? ntitles + 2 : (mode == 73 ? 13 : 11);
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(2);
    g.setFixedCols(2);
    for (int r = 0; r < rows; ++r) {
        g.setRowHeight(r, -1);
    }
    g.setRowHeight(0, 2 * g.DefaultRowHeight());

    if (idsfirst) {
        g.setColWidth(0, idwidth);
        // Mode 73 shows IDs only, so the name column gets width zero.
        g.setColWidth(1, mode == 73 ? 0 : namewidth);
        g.setTextMatrix(0, 0, idheading);
        g.setTextMatrix(0, 1, nameheading);
    } else {
        g.setColWidth(0, namewidth);
        // Mode 57 hides the ID column the same way.
        g.setColWidth(1, mode == 57 ? 0 : idwidth);
        g.setTextMatrix(0, 0, nameheading);
        g.setTextMatrix(0, 1, idheading);
    }
    for (int k = 2; k < cols; ++k) {
        g.setColWidth(k, -1);
    }

    // Every grade column of row 0 gets the same heading, with merging turned on for that row.
    g.setMergeRow(0, true);
    const QString heading = QString::fromLatin1(gradeheading);
    for (int k = 2; k < cols; ++k) {
        g.setTextMatrix(0, k, heading);
    }
    // Titles are 1-based: title t goes to column t+1 of row 1, and the size check stops at a short
    // title list.
    for (int t = 1; t <= ntitles && t < static_cast<int>(c.titles.size()); ++t) {
        g.setTextMatrix(1, t + 1, fromclass(c.titles[t].code));
    }
    for (int t = 1; t <= ntitles; ++t) {
        g.setColAlignment(t + 1, Qt::AlignLeft | Qt::AlignTop);
    }

    for (int i = 1; i <= nstudents && i < static_cast<int>(c.students.size()); ++i) {
        const StudentRec& s = c.students[i];
        const QString name = fromclass(std::string(trim(s.lastname)) + ", " + std::string(trim(s.firstname)));
        const QString id = QLatin1Char(' ') + fromclass(s.id);
        // Names first puts the student's number and name in column 0, and mode 68 adds the ID in
        // column 1. Otherwise column 0 holds the ID, and mode 82 adds the name in column 1.
        if (namesonly || mode == 68) {
            g.setTextMatrix(i + 1, 0,
                            QString::fromStdString(numtext(static_cast<long long>(i))) +
                                QLatin1Char(' ') + name);
            if (mode == 68) {
                g.setTextMatrix(i + 1, 1, id);
            }
        } else {
            g.setTextMatrix(i + 1, 0, id);
            if (mode == 82) {
                g.setTextMatrix(i + 1, 1, name);
            }
        }
        // A short mark list leaves the missing cells empty.
        const int marks = std::min<int>(ntitles, static_cast<int>(s.grades.size()) - 1);
        // Index 0 of grades is unused: with 5 titles and a grades list of size 4, marks is 3 and
        // the last two grade cells stay empty.
        for (int t = 1; t <= marks; ++t) {
            g.setTextMatrix(i + 1, t + 1, fromclass(trim(s.grades[t])));
        }
    }
    g.setRedraw(true);
}

QString gridtooltip(int row, int col, Integer mode, const QString& last)
{
    // A negative row or column keeps the previous tooltip.
    if (row < 0 || col < 0) {
        return last;
    }
    const bool idsfirst = mode >= 73;
    if (row == 0) {
        if (col == 0) {
            return QStringLiteral("Double Click to Enter a New Student");
        }
        if (col == 1) {
            return QStringLiteral("Double Click - Enter a New Student");
        }
        return QStringLiteral("Double Click to Enter a New Grade");
    }
    if (col >= 2) {
        return QStringLiteral("Double Click on a Grade to Edit");
    }
    // The two fixed columns of row 1 have no tooltip of their own.
    if (row == 1) {
        return last;
    }
    if (col == 0) {
        return idsfirst
                   ? QStringLiteral("Double Click on an ID to Edit a Name, ID or Supplementary Info")
                   : QStringLiteral("Double Click on a Name to Edit a Name, ID or Supplementary Info");
    }
    // Column 1 of a student row holds whichever of name and ID is not in column 0.
    return idsfirst ? QStringLiteral("Name") : QStringLiteral("ID");
}

}  // namespace tw
