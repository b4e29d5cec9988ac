/*
 * Prints the per-type grade table on a page or writes it to a text file. listed picks the grade
 * types that have at least one grade, and familyof turns the report code into a set of columns.
 * typeaverage computes each type's percent in exact integer arithmetic. Table row n is page-map
 * row ntitles + legendbase + n: a counting pass draws every row and breaks pages, while a drawing
 * pass draws only the rows of the page's entry. Column places are multiples of a unit taken from
 * the font's character width, fitted once to the widest texts of all rows and to the right margin.
 */
#include "reportengine/categorytable.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/pagehead.h"

namespace tw {

namespace {

// The columns a report shows after the category, its code and the number of grades.
enum class Family {
    Class,          // 1 to 7: the possible points
    ClassWeights,   // 11: the possible points and, for methods 1 and 3, the weight
    Student,        // 13, 17: the scores and the possible points
    StudentAverage, // 12, 18: the scores, the possible points, the type average, the weight
};

Family familyof(Integer code)
{
    switch (code) {
    case 11: return Family::ClassWeights;
    case 13: case 17: return Family::Student;
    case 12: case 18: return Family::StudentAverage;
    // Any code not named here, including 1 to 7, gets only the possible points.
    default: return Family::Class;
    }
}

// Only weight methods 1 and 3 show a weight column.
bool weighted(const ClassRec& c) { return c.weightmethod == 1 || c.weightmethod == 3; }

// Types with at least one grade, in type order.
std::vector<int> listed(const TypeTotals& totals)
{
    std::vector<int> rows;
    // Types are numbered 1 to 26, so slot 0 of the arrays is never listed.
    for (int t = 1; t <= 26; ++t) {
        if (totals.counts[static_cast<std::size_t>(t)] >= 1) {
            rows.push_back(t);
        }
    }
    return rows;
}

QString q(const std::string& s) { return fromclass(s); }

}  // namespace

bool typeaverage(Currency earned, Currency possible, Currency& average)
{
    // When nothing is possible the function returns false and average is left as it was, so
    // callers print nothing in that column.
    if (possible.raw() == 0) {
        return false;
    }
    // Hundredths of a percent: earned x 10000 / possible, halves to the even hundredth.
    const __int128 n = static_cast<__int128>(earned.raw()) * 10000;
    // The 128-bit product keeps earned.raw() * 10000 from overflowing 64 bits.
    const __int128 d = possible.raw();
    __int128 qt = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r = -r;
    }
    const __int128 ad = d < 0 ? -d : d;
    // This rounds to the nearest hundredth, and a tie goes to the even quotient. For example,
    // earned raw 2 and possible raw 3 give n 20000, qt 6666 and r 2. Since 2r = 4 > 3, qt becomes
    // 6667, and the average is 66.67.
    if (2 * r > ad || (2 * r == ad && (qt & 1) != 0)) {
        // The step moves away from zero on the quotient's sign, so a negative ratio rounds
        // downward in value.
        qt += ((n < 0) != (d < 0)) ? -1 : 1;
    }
    // The factor of 100 turns hundredths of a percent into the raw units of a two-decimal Currency
    // result.
    average = Currency::fromRaw(static_cast<std::int64_t>(qt * 100));
    return true;
}

int legendbase(Integer reportcode, const ClassRec& c)
{
    if (reportcode == 3 || reportcode == 4) {
        // Codes 3 and 4 have one row more than their students. A class of 30 gives 31 for codes 3
        // and 4, 30 for 1, 2, 5 to 7 and 11, and 0 for any other code.
        return c.nstudents + 1;
    }
    return (reportcode >= 1 && reportcode <= 7) || reportcode == 11 ? c.nstudents : 0;
}

Integer categorytable(Pass& p, Integer& page, const RunGrading& g, const TypeTotals& totals)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const Integer code = p.snap.reportcode;
    const Family family = familyof(code);
    const std::vector<int> rows = listed(totals);
    const int catrows = static_cast<int>(rows.size());
    // Table row n is page-map row offset + n: the report's base rows come first, then the legend's
    // ntitles title rows.
    const int offset = c.ntitles + legendbase(code, c);

    int first = 1, last = catrows;
    if (!p.counting) {
        const PageEntry& e = p.entry(page);
        if (e.first - offset > catrows) {
            return static_cast<Integer>(catrows);  // the page holds no row of the table
        }
        // An entry that starts at row 1 or below draws from the table's first row. For example,
        // offset 35 and entry rows 38..60 with 10 types draw table rows 3 to 10.
        first = e.first > 1 ? std::max(e.first - offset, 1) : 1;
        last = std::min(e.last - offset, catrows);
    }

    // The column unit follows the font of the target being drawn.
    double u = roundeven(25 * p.snap.charwidth);
    // Fonts below 9.7 points get the wider multiplier 27, fonts above 10 get 22.2, and sizes from
    // 9.7 to 10 keep 25.
    if (t.FontSize() < 9.7) {
        u = roundeven(27 * p.snap.charwidth);
    } else if (t.FontSize() > 10) {
        u = roundeven(22.2 * p.snap.charwidth);
    }
    const bool weights = weighted(c);
    const bool student = family == Family::Student || family == Family::StudentAverage;
    const bool average = family == Family::StudentAverage;
    // The weight column shows only for a weighted method in the families that carry weights (codes
    // 11, 12 and 18).
    const bool weightcol = weights && (family == Family::ClassWeights || average);
    // The columns: category (cut before the type), type, number, then the family's own. Each
    // keeps its place unless a wider text or the right margin moves it.
    auto wide = [&t](const char* text) { return t.TextWidth(QString::fromLatin1(text)); };
    TableColumns k;
    enum { Category, Type, Number, Total, Max, Avg, Weight, Count };
    // col maps each logical column to its index in k, and -1 marks a column this family does not
    // show. Every later use of Total, Avg or Weight sits under the same test that added it.
    int col[Count];
    std::fill(std::begin(col), std::end(col), -1);
    col[Category] = k.addcut(0);
    col[Type] = k.add(u, u, wide("TYPE"), 0);
    col[Number] = k.add(1.33 * u, 1.33 * u, std::max(wide("NUMBER"), wide("OF GRADES")), 0);
    if (student) {
        col[Total] = k.add(1.7 * u, 1.7 * u, std::max(wide("TOTAL"), wide("SCORES")), 0);
        // In the student families the heading sits at 2u and the numbers at 2.1u. fit moves both
        // together, so they stay that far apart.
        col[Max] = k.add(2 * u, 2.1 * u, std::max(wide("MAX. SCORE"), wide("POSSIBLE")), 0);
    } else {
        col[Max] = k.add(1.7 * u, 1.7 * u, std::max(wide("MAX. SCORE"), wide("POSSIBLE")), 0);
    }
    if (average) {
        col[Avg] = k.add(2.4 * u, 2.4 * u, std::max(wide("TYPE"), wide("AVG.")), 0);
    }
    if (weightcol) {
        col[Weight] = k.add(average ? 2.65 * u : 2.4 * u, average ? 2.65 * u : 2.4 * u, wide("WEIGHT"), 0);
    }
    // Every listed row is measured, not only the rows of this page, so each page of the table lays
    // the same columns.
    for (int r : rows) {
        const std::size_t ty = static_cast<std::size_t>(r);
        k.widen(col[Type], t.TextWidth(q(g.codes()[ty])));
        k.widen(col[Number], t.TextWidth(q(printednumber(totals.counts[ty]))));
        if (student) {
            k.widen(col[Total], t.TextWidth(q(printednumber(totals.earned[ty]))));
        }
        k.widen(col[Max], t.TextWidth(q(printednumber(totals.possible[ty]))));
        Currency avg;
        if (average && typeaverage(totals.earned[ty], totals.possible[ty], avg)) {
            k.widen(col[Avg], t.TextWidth(q(printednumber(avg))));
        }
        if (weightcol) {
            k.widen(col[Weight], t.TextWidth(q(printednumber(c.typeweights[ty]))));
        }
    }
    k.fit(t, p.snap.pagewidth);
    auto at = [&t](double x, const char* text) {
        t.Column(x);
        t.Print(QString::fromLatin1(text), false);
    };
    auto head = [&](int which, const char* text) { at(k.head(col[which]), text); };
    auto value = [&](int which, const QString& text) {
        t.Column(k.row(col[which]));
        t.Print(text, false);
    };
    // The heading is a lambda so that HeadAddition can draw it again at the top of a continuation
    // page. The average family adds one more empty line after "AVG.".
    auto heading = [&] {
        t.EndLine();
        t.setCurrentX(0);
        // "CATEGORY" is cut before the TYPE heading's place, because the category column has no
        // width of its own.
        t.PrintCut(QStringLiteral("CATEGORY"), k.head(col[Type]), false);
        head(Type, "TYPE");
        head(Number, "NUMBER");
        if (student) {
            head(Total, "TOTAL");
        }
        head(Max, "MAX. SCORE");
        if (average) {
            head(Avg, "TYPE");
        }
        if (weightcol) {
            head(Weight, "WEIGHT");
        }
        t.EndLine();
        head(Number, "OF GRADES");
        if (student) {
            head(Total, "SCORES");
        }
        head(Max, "POSSIBLE");
        if (average) {
            head(Avg, "AVG.");
            t.EndLine();
        }
        t.EndLine();
        t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
        t.EndLine();
    };
    heading();

    // A continuation page of the table starts with its heading again.
    std::optional<HeadAddition> repeat(std::in_place, p, heading);
    const double th = t.TextHeight("A");
    for (int n = first; n <= last; ++n) {
        const std::size_t ty = static_cast<std::size_t>(rows[static_cast<std::size_t>(n - 1)]);
        // Counting keeps room for four text heights below a row. A row that does not fit starts a
        // new page, and the footer gets row offset + n, the row being moved.
        if (p.counting && t.CurrentY() + 4 * th > p.snap.pagebottom) {
            p.pagefooter(page, static_cast<Integer>(offset + n));
            p.newpage(page);
        }
        t.setCurrentX(0);
        // Category names are cut at the type column's row place, which can lie a little apart from
        // its heading place.
        t.PrintCut(q(g.names()[ty]), k.row(col[Type]), false);
        value(Type, q(g.codes()[ty]));
        value(Number, q(printednumber(totals.counts[ty])));
        if (student) {
            value(Total, q(printednumber(totals.earned[ty])));
        }
        value(Max, q(printednumber(totals.possible[ty])));
        if (average) {
            // Nothing possible: no average, the line goes on with the weight.
            Currency avg;
            if (typeaverage(totals.earned[ty], totals.possible[ty], avg)) {
                value(Avg, q(printednumber(avg)));
            }
        }
        if (weightcol) {
            value(Weight, q(printednumber(c.typeweights[ty])));
        }
        t.EndLine();
    }
    // Ending the HeadAddition here keeps pages that begin after the table, including the one the
    // caller may open next, from starting with the table's heading.
    repeat.reset();
    // The closing rule comes after the last row, on the page that holds it.
    if (last == catrows) {
        t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
        t.EndLine();
    }
    // catrows is returned whatever this page drew, so the caller's rows go on from offset +
    // catrows on every pass.
    return static_cast<Integer>(catrows);
}

// The file form uses fixed character columns and lists every type at once, with no page breaks. In
// the wide families "MAX.SCORE" loses its blank, and the possible points move from column 58 to
// 55, so that the average at 65 and the weight at 72 or 73 fit within the 80-character rule.
void categorytablefile(TextWriter& w, Integer reportcode, const ClassRec& c, const RunGrading& g,
                       const TypeTotals& totals)
{
    const Family family = familyof(reportcode);
    const bool scores = family == Family::Student || family == Family::StudentAverage;
    const bool wide = family == Family::ClassWeights || family == Family::StudentAverage;
    const bool weights = weighted(c);
    w.endline();
    w.at(1, "CATEGORY");
    w.at(30, "TYPE");
    w.at(37, "NUMBER");
    if (scores) {
        w.at(48, "TOTAL");
    }
    if (wide) {
        w.at(55, "MAX.SCORE");
        if (family == Family::StudentAverage) {
            w.at(65, "TYPE");
        }
        if (weights) {
            w.at(72, "WEIGHT");
        }
    } else {
        w.at(55, "MAX. SCORE");
    }
    w.endline();
    w.at(37, "OF GRADES");
    if (scores) {
        w.at(48, "SCORE");
    }
    w.at(55, "POSSIBLE");
    if (family == Family::StudentAverage) {
        w.at(65, "AVG.");
        // The extra empty line in the average family matches the drawn heading's added line.
        w.endline();
    }
    w.endline();
    w.line(std::string(80, '_'));
    w.endline();
    for (int t : listed(totals)) {
        const std::size_t ty = static_cast<std::size_t>(t);
        w.print(g.names()[ty]);
        w.at(30, g.codes()[ty]);
        w.at(37, printednumber(totals.counts[ty]));
        if (scores) {
            w.at(48, printednumber(totals.earned[ty]));
        }
        if (!wide) {
            w.at(58, printednumber(totals.possible[ty]));
        } else {
            w.at(55, printednumber(totals.possible[ty]));
            if (family == Family::StudentAverage) {
                Currency avg;
                if (typeaverage(totals.earned[ty], totals.possible[ty], avg)) {
                    w.at(65, printednumber(avg));
                }
            }
            if (weights) {
                w.at(73, printednumber(c.typeweights[ty]));
            }
        }
        w.endline();
    }
    w.line(std::string(80, '_'));
    w.endline();
}

}  // namespace tw
