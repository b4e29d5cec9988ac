// The table that sums up grades by grade type: the legend's closing table of the class-wide
// grade reports and the per-type table of the one-student reports. The run's report code
// chooses its columns.
#pragma once

#include "grading/averages.h"
#include "reportengine/run.h"
#include "reportengine/rungrading.h"
#include "reportengine/textwriter.h"

namespace tw {

// Per grade type 1..26: number of grades, points scored, points possible.
struct TypeTotals {
    TypeCounts counts{};
    TypeAmounts earned{}, possible{};
};

// The type average earned / possible x 100, to two decimals (halves to the even digit); false
// when nothing is possible.
bool typeaverage(Currency earned, Currency possible, Currency& average);

// The page-map rows a class-wide report has before its legend of grade titles: its students,
// or for the roll book its grid rows (the sort-key row and the students); none for a
// one-student report. Title j of the legend is row legendbase + j; the table's rows follow.
int legendbase(Integer reportcode, const ClassRec& c);

// The printed table at the current position; returns the number of types listed (catrows).
// Counting, it breaks pages between rows (never closing the last one); a drawn page shows the
// rows of the table its page-map entry covers, under the table's heading, or nothing when its
// first row lies past the table.
Integer categorytable(Pass& p, Integer& page, const RunGrading& g, const TypeTotals& totals);

// The same table in a text file.
void categorytablefile(TextWriter& w, Integer reportcode, const ClassRec& c, const RunGrading& g,
                       const TypeTotals& totals);

}  // namespace tw
