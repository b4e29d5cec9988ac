#include "grading/rounding.h"

#include "core/classscope.h"
#include "core/globals.h"

namespace tw {

namespace {

__int128 floordiv(__int128 a, __int128 b)
{
    __int128 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Whether an exact average reaches the minimum of a letter row. The minimum counts at the four
// places it was entered with: a typed 89.3 is held a little above 89.3 in single precision, and
// an average of exactly 89.30 must still reach it.
bool reaches(Currency v, Single minimum)
{
    return minimum == minimum && v >= Currency::fromDouble(static_cast<double>(minimum));
}

void storeshown(const Text& shown)
{
    ClassRec& c = workclass();
    if (curindex < 1 || curindex > c.nstudents || curindex >= static_cast<int>(c.students.size())) {
        return;
    }
    std::vector<Text>& grades = c.students[static_cast<std::size_t>(curindex)].grades;
    if (grades.empty()) {
        grades.resize(1);
    }
    grades[0] = shown;
}

}  // namespace

Text lettergrade(Integer& row)
{
    const ClassRec& c = workclass();
    // Half up to two decimals, exactly: Int(curavg * 100 + 0.5) / 100. Worked wide: at the top
    // of the range (a damaged mark) the half step must not wrap round to a negative average.
    curavg = Currency::fromRaw(
        static_cast<std::int64_t>(floordiv(static_cast<__int128>(curavg.raw()) + 50, 100) * 100));
    // Whole-number average, half up (curavg has two decimals, so the extra 0.0001 breaks ties
    // upwards). Kept wide: an average past 32767 with extra credit must not wrap.
    long long r = (curavg + Currency::fromRaw(1)).toWhole();

    if (curavg <= 40) {
        Text shown = numtext(r);
        storeshown(shown);  // keeps its leading blank
        row = 13;
        return shown + legends[14];
    }
    // A damaged file's set number must not index past the table.
    int set = (c.roundset >= 0 && c.roundset <= 4) ? c.roundset : 0;
    const auto& minimums = c.roundvalues[static_cast<std::size_t>(set)];

    if (c.skipround == 1) {
        int found = 13;
        for (int i = 0; i <= 12; ++i) {
            if (minimums[static_cast<std::size_t>(i)] <= static_cast<Single>(r)) {
                found = i;
                break;
            }
        }
        storeshown(std::to_string(r));
        row = static_cast<Integer>(found);
        return numtext(r) + " " + legends[static_cast<std::size_t>(found)];
    }

    int found = 13;
    for (int i = 0; i <= 12; ++i) {
        if (reaches(curavg, minimums[static_cast<std::size_t>(i)])) {
            found = i;
            break;
        }
    }
    Currency value = defvalues[static_cast<std::size_t>(found)];
    storeshown(shorttext(value));
    row = static_cast<Integer>(found);
    return numtext(value) + " " + legends[static_cast<std::size_t>(found)];
}

}  // namespace tw
