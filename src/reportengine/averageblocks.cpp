/*
 * Builds the two lines that close a student's block with an average, and either draws them on the
 * print target or writes them to a text file. The report-11 entry points first ask the grading
 * engine for the student's average and copy its per-type counts and sums into the caller's totals.
 * The one-student entry points take an average that was already computed. Both paths build their
 * text with averageline and roundedline.
 */
#include "reportengine/averageblocks.h"

#include "core/numbers.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

void keep(const StudentAverage& a, TypeTotals& totals)
{
    totals.counts = a.counts;
    totals.earned = a.earnedbytype;
    totals.possible = a.possiblebytype;
}

void printlines(Pass& p, const StudentAverage& a)
{
    p.t.Print(fromclass(averageline(a, false)));
    p.t.Print(fromclass(roundedline(a)));
}

void writelines(TextWriter& w, const StudentAverage& a, bool twodecimalaverage)
{
    w.endline();
    w.line(averageline(a, twodecimalaverage));
    w.line(roundedline(a));
}

}  // namespace

std::string averageline(const StudentAverage& a, bool twodecimalaverage)
{
    const std::string avg = twodecimalaverage ? twodecimalslocal(a.average)
                                              : printednumber(a.average);
    // A method that is not a points method shows the average alone. The points methods show the
    // earned total with two decimals, the possible total as a printed number, then the average.
    if (!a.points) {
        return "AVERAGE IS: " + avg;
    }
    return "TOTAL POINTS: " + twodecimalslocal(a.earned) + "/" +
           printednumber(a.possible) + "  AVERAGE = " + avg;
}

std::string roundedline(const StudentAverage& a) { return "ROUNDED AVERAGE/GRADE: " + a.grade; }

void avgfull(Pass& p, RunGrading& g, int student, TypeTotals& totals)
{
    const StudentAverage a = g.average(student);
    keep(a, totals);
    printlines(p, a);
}

void averagelinesfile(TextWriter& w, RunGrading& g, int student, TypeTotals& totals)
{
    const StudentAverage a = g.average(student);
    keep(a, totals);
    // Report 11's file form shows the average with two decimals, while the drawn form and
    // avgtofile pass false and show it as a printed number.
    writelines(w, a, true);
}

void avgtoprint(Pass& p, const StudentAverage& a) { printlines(p, a); }

void avgtofile(TextWriter& w, const StudentAverage& a) { writelines(w, a, false); }

}  // namespace tw
