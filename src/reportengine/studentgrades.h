// One student's grade reports, a page (or more) per chosen student: every grade title with the
// student's mark, the category table and the average lines (12, "All Grades" on the Computed
// Average tab; 13, "All Grades" on the Individual Student(s) tab without the average), and the
// category table alone (18 with the average lines, 17 without); each with the options of the
// Show on Printout frame. Their text files.
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"

namespace tw {

inline constexpr const char* allgradesavgtitle = " All Grades/Average for ";      // 12
inline constexpr const char* allgradestitle = " All Grades for ";                 // 13
inline constexpr const char* summarytitle = " Summary of Grades for ";            // 17
inline constexpr const char* summaryavgtitle = " Summary of Grades/Average for "; // 18

// Rows of a student's pages: the grade titles 1..T in the order shown, the category table's
// rows, the summary periods (with "Att. Summary"), then a row per line of the closing blocks
// (comments, overall comment, average lines, signature): a page drawn again draws the closing
// lines its rows cover, and ends by the part the counting closed it in (below).
// The parts of a student's pages, in order (Pass::step). A replayed page draws the parts up to
// the one in which the counting closed it, and closes it there too.
namespace studentpart {
enum : Integer {
    Rows = 1,       // the grade rows
    AfterRows,      // the empty line after them, before the category table
    Table,          // the category table
    BeforePeriods,  // the fit test before the period block (17, 18)
    Periods,        // the period block
    BeforeClosing,  // the fit test before the closing blocks
    Closing,        // the closing blocks and the student's last footer
};
}  // namespace studentpart
void allgradespage(Pass& p, Integer student, Integer spare, Integer& page);
void gradesummarypage(Pass& p, Integer student, Integer spare, Integer& page);

// The text files: every student of the run, or the page's student for "Current student only".
bool allgradesfile(const ReportRun& run, const std::string& path, Integer page);
bool gradesummaryfile(const ReportRun& run, const std::string& path, Integer page);

void addstudentgradesreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
