// The full grades reports: every student of the class with the mark of every grade title,
// report 1 ("All Grades") and report 11 ("Full Class" on the Computed Average tab, with each
// student's average), their legend of grade titles and category table, and their text files.
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

inline constexpr const char* fullgradestitle = " Full Grades Printout";                       // 1
inline constexpr const char* fullaveragetitle = " Full Grades and Computed Average Printout";  // 11

// Rows of the page map: students 1..N, then the legend's titles N + 1..N + T, then the category
// table's rows. The pairs of code and mark lines (which titles share a line) are measured while
// the first student is counted and kept in the run's page values: pagearg1(k)..pagearg2(k) are
// the titles of pair k.
void fullgradespage(Pass& p, Integer first, Integer last, Integer& page);
// Student p.curindex: the name, then the pairs of code and mark lines.
void gradetable(Pass& p);
// Student p.curindex: the summary periods' codes over total absences/lates.
void printterms(Pass& p);
// The legend of grade titles and the category table after it; counting, it breaks pages and
// closes the last one itself; drawing, the caller closes the page (the last page ends a line
// lower, as counted). Also the roll book's legend. A drawn page shows the legend's heading,
// rows and table as the counting put them on it, each title once.
void gradecolumns(Pass& p, Integer& page);
// The parts of the legend (Pass::step) in which the counting closes a page; the pages before it
// (the students, the roll book's grid) are closed in part 0.
namespace legendpart {
enum : Integer {
    Legend = 1,  // the legend's heading and rows
    LegendEnd,   // the fit test after the last row, before the table
    Table,       // the rule and the category table, and the last footer
};
}  // namespace legendpart
// True when page n of the run is drawn with (part of) the legend or its table.
bool legendpage(const Pass& p, Integer n);

// The text writers of reports 1 and 11.
bool fullgradesfile(const ReportRun& run, const std::string& path);
bool fullaveragefile(const ReportRun& run, const std::string& path);
// Their blocks: a student's name and code/mark lines (the last marks line left open), a
// student's summary periods, the legend without and with the weight column (each followed by
// the category table).
void gradegridfile(TextWriter& w, const ClassRec& c, int student, Integer nameid);
void periodrowfile(TextWriter& w, const ClassRec& c, int student);
void codelegendfile(TextWriter& w, const RunSnapshot& s);
void codelegendwtfile(TextWriter& w, const RunSnapshot& s);

void addfullgradesreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
