/*
 * Computes the figures of one grade title for the statistics portal, together with the number
 * texts they are shown in. computestats walks the class's students once. It counts special marks
 * as absent and sums the values and squares of the other marks, then derives the average, the
 * population deviation and the pass percentage, and writes them as text into fixed label slots.
 * The pass score is taken from passtext, and that same text is both shown and read back as the
 * threshold, so the shown score and the score used cannot differ. markpercent also serves the
 * progress points.
 */
#include "analysis/stats.h"

#include <cmath>

#include "core/marks.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/types.h"

namespace tw {

bool isspecialmark(std::string_view mark)
{
    // Only trailing blanks are removed; a leading blank keeps the mark from counting as special.
    std::string_view m = rtrim(mark);
    return m == "NON" || m == "CUT" || m == "EXC" || m == "NEW" || m == "ABS";
}

namespace {

std::string dropzero(std::string s)
{
    // " 0.47" -> " .47", "-0.5" -> "-.5"
    if (s.size() > 2 && s[1] == '0' && s[2] == '.' && (s[0] == ' ' || s[0] == '-')) {
        s.erase(1, 1);
    }
    return s;
}

}  // namespace

std::string statnum(Currency v) { return dropzero(numtext(v)); }
std::string statnum(long long v) { return numtext(v); }

std::string passtext(const GradeTitleRec& title)
{
    std::string_view low = trim(title.lowpass);
    if (startsmarknumber(low)) {
        return std::string(low);
    }
    // No number to read: 65 % of the maximum score rather than a pass for everyone.
    return shorttext(Currency::fromDouble(title.maxscore * 65.0 / 100.0));
}

// A lowest passing score is a typed number: "6,5" (typed so, or kept so by an older save) is 6.5.
Currency passscore(const GradeTitleRec& title) { return typedvalue(passtext(title)); }

bool markpercent(std::string_view mark, Integer maxscore, std::int64_t& p)
{
    if (maxscore == 0) {
        return false;
    }
    // Example with maximum score 50: a mark valued 42.5 gives 4250 / 50 = 85, and 42.25 gives
    // 84.5, which rounds to even, 84.
    Currency v = gradevalue(mark) * Currency(100);
    p = static_cast<std::int64_t>(roundeven(v.toDouble() / maxscore));
    return true;
}

TitleStats computestats(const ClassRec& cls, int index)
{
    TitleStats r;
    // An index below 1 is taken as title 1 rather than rejected; an index past the stored titles
    // returns empty labels with ok false.
    if (index < 1) {
        index = 1;
    }
    if (index >= static_cast<int>(cls.titles.size())) {
        return r;
    }
    const GradeTitleRec& t = cls.titles[static_cast<std::size_t>(index)];
    r.lpassv = passtext(t);
    const Currency pass = typedvalue(r.lpassv);

    std::int64_t absent = 0, passed = 0;
    Currency sum, sumsq;
    // These start values lie outside ordinary marks, so the first present mark within ±10000
    // replaces both.
    Currency lowest(10000), highest(-10000);
    // Bounded by both nstudents and the stored list, so a count larger than the list stops at its
    // end.
    for (int s = 1; s <= cls.nstudents && s < static_cast<int>(cls.students.size()); ++s) {
        const auto& g = cls.students[static_cast<std::size_t>(s)].grades;
        std::string_view mark = static_cast<std::size_t>(index) < g.size() ? std::string_view(g[static_cast<std::size_t>(index)]) : std::string_view();
        if (isspecialmark(mark)) {
            ++absent;
            continue;
        }
        Currency v = gradevalue(mark);
        highest = std::max(highest, v);
        lowest = std::min(lowest, v);
        sum += v;
        // A mark equal to the pass score counts as passed.
        if (v >= pass) {
            ++passed;
        }
        sumsq += v * v;
    }
    const std::int64_t present = cls.nstudents - absent;
    if (present <= 0) {
        return r;  // nobody to average: every result label stays empty
    }
    const double n = static_cast<double>(present);
    // The average is kept in hundredths: a sum of 255 over 3 present gives 85, so avg100 is 8500.
    const std::int64_t avg100 = static_cast<std::int64_t>(roundeven(sum.toDouble() / n * 100.0));
    // Variance is (Σv² − (Σv)²/n) / n, the population form: marks 80 and 90 give 14500 − 14450 =
    // 50, divided by 2 gives 25, so the deviation is 5.
    Currency tsq = Currency::fromDouble(sum.toDouble() * sum.toDouble() / n);
    double var = (sumsq - tsq).toDouble() / n;
    // A negative result leaves every label empty and ok false, as when nobody is present.
    if (var < 0) {
        return r;
    }
    Currency d = Currency::fromDouble(std::sqrt(var));
    const std::int64_t dev100 = static_cast<std::int64_t>(roundeven(d.toDouble() * 100.0));
    // Passed 2 of 3 gives 66.67, rounded to 67; the failed share is written as 100 − pct (33), so
    // the two percentages always add up to 100.
    const std::int64_t pct = static_cast<std::int64_t>(roundeven(static_cast<double>(passed * 100) / n));

    r.labels[0] = std::string(rtrim(t.title));
    r.labels[1] = t.code;
    r.labels[2] = t.itemtype;
    // Deviation and average are shown from their values rounded to hundredths, not from the
    // unrounded d and sum / n.
    r.labels[11] = statnum(Currency::fromRaw(dev100 * 100));
    r.labels[12] = statnum(Currency::fromRaw(avg100 * 100));
    r.labels[5] = statnum(passed);
    r.labels[6] = statnum(pct) + " %";
    r.labels[7] = statnum(present - passed);
    r.labels[8] = statnum(100 - pct) + " %";
    r.labels[9] = statnum(lowest);
    r.labels[10] = statnum(highest);
    r.labels[3] = statnum(present);
    r.labels[4] = statnum(absent);
    r.ok = true;
    return r;
}

}  // namespace tw
