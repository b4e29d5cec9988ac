// The monthly attendance grid: report 8 ("Daily Attendance by month") and the month the daily
// register prints by itself (100), with the text and HTML files of report 8. One grid per month:
// a row per student, a column per day with its code, and the totals ABS, CUT, EXC, SPA, NOT, LAT
// and TOT.
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "core/daycodes.h"
#include "core/records.h"
#include "reportengine/run.h"

namespace tw {

// A month of a report's range and where its days lie in the class's day list.
struct ReportMonth {
    int month = 0, year = 0;
    Date firstday = 0;
    int days = 0;     // days of the month, 28..31
    int start = 0;    // day-list index of its day 1 (0: the list has none of its days)
    int listed = 0;   // how many of its days the list holds, from day 1
    bool operator==(const ReportMonth&) const = default;
};

// The months from `startmonth` of `year` to `endmonth`: an end month below the start month is
// one of the next year, so a range runs past December and covers at most twelve months.
std::vector<ReportMonth> reportmonths(const ClassRec& c, int startmonth, int year, int endmonth);

// The student's code on day d (from 1) of the month, blanks removed; empty where the day list
// has no such day.
std::string_view monthcode(const StudentRec& s, const ReportMonth& m, int d);
// The counts of the student's codes over the month.
CodeCounts monthcounts(const StudentRec& s, const ReportMonth& m);

// "Attendance Summary - October,  2026": the month's title on the page and in the HTML file, in
// the user's locale's own letters.
QString monthtitle(const ReportMonth& m);

// Page routine of reports 8 and 100: while counting, every month of the run's range from its
// first student to its last, each month on new pages (the month and year of page n go into
// pagearg1(n) and pagearg2(n)); drawing, the month of page `page`.
void monthattendpage(Pass& p, Integer first, Integer last, Integer& page);

// The whole class, every month from the month and year of page 1 to the run's last month.
bool monthattendfile(const ReportRun& run, const std::string& path, Integer page);
bool monthattendhtml(const ReportRun& run, const std::string& path, Integer page);

// The daily register's Print: the month `month` of `year` of the class as the register shows
// it, every student, counted on a hidden page and drawn page by page onto `paper` (the printer,
// or a test's target), in landscape with Times New Roman 9 and no title; the printer's settings
// are put back afterwards, also after a cancel. The run is the run of the current class slot.
// False when nothing was printed to the end.
bool printattendmonth(const ClassRec& shown, int month, int year, PrintTarget& paper);
bool printattendmonth(const ClassRec& shown, int month, int year);

void addmonthattendreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
