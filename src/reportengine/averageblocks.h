// The two lines that end a student's block in the grade reports with an average: the average
// (or, for the points methods, the points earned and possible and the average) and the rounded
// average with its letter grade. The numbers come from the averaging engine (RunGrading).
#pragma once

#include "reportengine/categorytable.h"
#include "reportengine/run.h"
#include "reportengine/rungrading.h"
#include "reportengine/textwriter.h"

namespace tw {

// The full-grades block of report 11: computes the average of `student` and prints the lines;
// the per-type sums the engine filled are left in `totals`.
void avgfull(Pass& p, RunGrading& g, int student, TypeTotals& totals);
// Report 11's text form: an empty line, then the lines with the averages to two decimals.
void averagelinesfile(TextWriter& w, RunGrading& g, int student, TypeTotals& totals);
// The one-student reports' lines, from the average the report computed for its student.
void avgtoprint(Pass& p, const StudentAverage& a);
// Their text form: an empty line, then the lines with the averages as printed numbers.
void avgtofile(TextWriter& w, const StudentAverage& a);

// The first line's text: "AVERAGE IS: " or "TOTAL POINTS: ... AVERAGE = ..."; the average
// with two decimals or as a printed number.
std::string averageline(const StudentAverage& a, bool twodecimalaverage);
std::string roundedline(const StudentAverage& a);

}  // namespace tw
