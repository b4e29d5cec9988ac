/*
 * Fills the program-wide letter tables from fixed standard values, names and legends, sets a
 * class's default letter values and cutoff rows, and maps a mark to its letter row. The class
 * routines change whatever class workclass() returns.
 */
#include "core/marks.h"

#include "core/classscope.h"
#include "core/globals.h"
#include "core/text.h"

namespace tw {

namespace {

constexpr int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
constexpr const char* names[14] = {"A+", "A+", "A", "A-", "B+", "B", "B-",
                                   "C+", "C", "C-", "D+", "D", "D-", "F"};
constexpr const char* legendtexts[15] = {
    "(A+/EX/4.0)",  "(A+/EX/4.0)",  "(A/EX/4.0)",   "(A-/EX/4.0)", "(B+/SAT/3.5)",
    "(B/SAT/3.0)",  "(B-/SAT/3.0)", "(C+/SAT/2.5)", "(C/SAT/2.0)", "(C-/SAT/2.0)",
    "(D+/N/1.5)",   "(D/N/1.0)",    "(D-/N/1.0)",   "(F/UNSAT/0.0)", " (F/UNSAT/ABS)"};
constexpr Single minimums[13] = {99.5f, 97.f, 92.5f, 89.f, 86.5f, 82.5f, 78.5f,
                                 76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};

}  // namespace

Currency gradevalue(std::string_view grade)
{
    return gradevalue(grade, workclass().lettervalues);
}

int markletter(std::string_view grade)
{
    const std::string_view g = rtrim(grade);
    // Starting at 1 skips row 0, which repeats "A+", so "A+" gives 1. The match is exact, so "a+"
    // gives 0.
    for (int k = 1; k <= 13; ++k) {
        if (g == names[k]) {
            return k;
        }
    }
    return 0;
}

int letterindex(std::string_view mark) { return markletter(ltrim(mark)); }

void defaultvalues()
{
    for (int i = 0; i < 14; ++i) {
        defvalues[i] = standard[i];
    }
}

void letternames()
{
    for (int i = 0; i < 14; ++i) {
        letters[i] = fixtext(names[i], 3);
    }
}

void letterlegends()
{
    for (int i = 0; i < 15; ++i) {
        legends[i] = fixtext(legendtexts[i], 16);
    }
}

void classvalues()
{
    for (int i = 0; i < 14; ++i) {
        workclass().lettervalues[i] = standard[i];
    }
}

void classcutoffs()
{
    // minimums has 13 entries, so row 13 of set 0 keeps its old value.
    for (int r = 0; r < 13; ++r) {
        workclass().roundvalues[0][r] = minimums[r];
    }
}

void lettercutoffs()
{
    ClassRec& c = workclass();
    c.roundset = 4;
    c.roundvalues[4][0] = 100.f;
    for (int r = 1; r <= 13; ++r) {
        // Row r takes the class's value of letter r, so with the standard values row 1 is 99 and
        // row 13 is 55.
        c.roundvalues[4][r] = static_cast<Single>(c.lettervalues[r].toDouble());
    }
}

}  // namespace tw
