// The attendance records of a class as plain functions: the day list and its month range, the
// daily codes with their totals, and the summary periods. No windows here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/daycodes.h"
#include "core/records.h"

namespace tw {

// ---- the day list -------------------------------------------------------------------------------
struct MonthRange {
    int firstmonth = 0, firstyear = 0;  // first month of the range
    int lastmonth = 0, lastyear = 0;    // last month of the range (included)
    Date first() const { return dateof(firstyear, firstmonth, 1); }
    Date end() const { return nextmonth(lastyear, lastmonth); }  // exclusive
    bool operator==(const MonthRange&) const = default;
};
// The months a class's day list covers; all zero without days.
MonthRange daysrange(const ClassRec& c);

// The working copy of the daily codes: entry i (from 1) is student i, character j (from 1) is
// day j, a blank for no code. Entry 0 and character 0 are unused.
using CodeTable = std::vector<std::string>;
CodeTable loadcodes(const ClassRec& c);
// Stores the table into the students' codes, rows by the students the table was made for
// (`rows[i]` is the class position of row i, 0 for a student no longer there).
void storecodes(ClassRec& c, const CodeTable& codes, const std::vector<int>& rows);

// The first setting of the range: one day per calendar day, every student's codes blank, the
// term dates set; the class is marked changed.
void makedays(ClassRec& c, const MonthRange& r);
// What a change of the range will lose: codes of earlier months (the start moves later) and of
// later months (the end moves earlier).
bool losesearlier(const ClassRec& c, const MonthRange& r);
bool loseslater(const ClassRec& c, const MonthRange& r);
// Moves a table of codes from the class's present day list to the range's, each code staying on
// its calendar day, codes of days outside the new range dropped.
void movecodes(const ClassRec& c, const MonthRange& r, CodeTable& codes);
// Changes the range of a class that has days: the stored codes move with their days, the day
// list and the term dates follow, the class is marked changed.
void changerange(ClassRec& c, const MonthRange& r);

// ---- summary periods --------------------------------------------------------------------------------
inline constexpr int maxperiods = 20;
// The days (from 1) a calculated period covers: the days of the range from its start date to its
// end date, both included; an empty range (first > last) when none.
std::pair<int, int> perioddays(const ClassRec& c, const AttPeriodRec& p);
// Recounts every calculated period of the class from the daily codes.
void periodsummary(ClassRec& c);

// The values one student gets for a new period.
struct PeriodValues {
    Text absences, lates, periodcounts;
};
// Appends a period with every student's values (values[s], s from 1); a calculated period gets
// the next sequence number and its code and title.
void addperiod(ClassRec& c, AttPeriodRec p, const std::vector<PeriodValues>& values);
// The sequence number the next calculated period gets.
Integer nextseq(const ClassRec& c);
// Removes period p (from 1); later periods and every student's values move up one.
void deleteperiod(ClassRec& c, int p);

}  // namespace tw
