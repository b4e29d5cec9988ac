// Rounding an average and its letter grade: every row boundary in both rounding modes.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/marks.h"
#include "grading/rounding.h"
#include "gradingtest.h"

using namespace tw;
using namespace gradingtest;

namespace {

// One letter row; an enablemin of 9950 reads as 99.50, and row 13 has 0 because it has no minimum.
struct Row {
    int enablemin;  // default minimum of cutoff set 0, in hundredths
    int value;      // standard number grade, also the default letter value (set 4 minimum)
    const char* legend;
};

// The program's letter rows as the teacher sees them.
const Row rows[14] = {
    {9950, 100, "(A+/EX/4.0)"},  {9700, 99, "(A+/EX/4.0)"},  {9250, 95, "(A/EX/4.0)"},
    {8900, 90, "(A-/EX/4.0)"},   {8650, 88, "(B+/SAT/3.5)"}, {8250, 85, "(B/SAT/3.0)"},
    {7850, 80, "(B-/SAT/3.0)"},  {7650, 78, "(C+/SAT/2.5)"}, {7250, 75, "(C/SAT/2.0)"},
    {6850, 70, "(C-/SAT/2.0)"},  {6650, 68, "(D+/N/1.5)"},   {6250, 65, "(D/N/1.0)"},
    {5850, 60, "(D-/N/1.0)"},    {0, 55, "(F/UNSAT/0.0)"},
};

// Pads the legend with blanks to 16 characters, the width the grade text uses after the number.
std::string legend16(const char* text)
{
    std::string s = text;
    s.resize(16, ' ');
    return s;
}

struct Outcome {
    std::string text;
    int row;
    std::string shown;   // grades(0)
    std::string curavg;  // after the call
};

// rounding: 0 Enable, 1 Skip (which selects the working set built from the letter values).
Outcome grade(int skipround, Currency average, int roundset = -1)
{
    // Builds two students with no titles; the second is graded so the first can show that nothing
    // else is written.
    ClassRec c = buildclass({}, {{}, {}}, scheme(0));
    useclass(c, 2);
    classes[1].skipround = static_cast<Integer>(skipround);
    // Skip rounding grades against the working set that lettercutoffs builds from the letter
    // values, so the set is rebuilt here after useclass.
    if (skipround == 1) {
        lettercutoffs();
    }
    // A roundset of -1 leaves the set 0 chosen by buildclass.
    if (roundset >= 0) {
        classes[1].roundset = static_cast<Integer>(roundset);
    }
    classes[1].students[1].grades[0] = "-";
    curavg = average;
    // Starts at -1 so a row that is never written shows up.
    Integer row = -1;
    Text text = lettergrade(row);
    EXPECT_EQ(classes[1].students[1].grades[0], "-") << "only student curindex is written";
    // lettergrade also rewrites curavg, so curavg is read back after the call.
    return {text, row, classes[1].students[2].grades[0], fourplaces(curavg)};
}

// Raw units are ten-thousandths, so hundredths(8900) is 89.00.
Currency hundredths(long long h) { return Currency::fromRaw(h * 100); }

// ---- every boundary, generated from the rows above ---------------------------------------------

TEST(LetterGrade, EnableRoundingEveryBoundary)
{
    struct Probe {
        const char* what;
        long long offset;  // ten-thousandths from the minimum
        int rowstep;       // 0: the row itself, 1: the row below
        long long rounded; // hundredths from the minimum after the two-decimal rounding
    };
    // Enable rounding takes the average to two decimals, half up, then finds the first row whose
    // minimum it reaches. For row 3, with minimum 89.00, 88.995 rounds to 89.00 and stays in row
    // 3. 88.9949 rounds to 88.99 and falls to row 4.
    const Probe probes[] = {
        {"exactly on", 0, 0, 0},
        {"just over", 100, 0, 1},
        {"just under", -100, 1, -1},
        {"half a hundredth under rounds up onto it", -50, 0, 0},
        {"less than half a hundredth under stays under", -51, 1, -1},
    };
    // Only rows 0 to 12 have minimums; std::min keeps "the row below" row 12 at row 13.
    for (int i = 0; i <= 12; ++i) {
        for (const Probe& p : probes) {
            Currency avg = Currency::fromRaw(rows[i].enablemin * 100LL + p.offset);
            int expect = std::min(i + p.rowstep, 13);
            Outcome o = grade(0, avg);
            std::string where = "row " + std::to_string(i) + ", " + p.what;
            EXPECT_EQ(o.row, expect) << where;
            // The text is a blank, the row's value, a blank and the 16-character legend.
            EXPECT_EQ(o.text, " " + std::to_string(rows[expect].value) + " " +
                                  legend16(rows[expect].legend))
                << where;
            EXPECT_EQ(o.shown, std::to_string(rows[expect].value)) << where;
            EXPECT_EQ(o.curavg, fourplaces(hundredths(rows[i].enablemin + p.rounded))) << where;
        }
    }
}

TEST(LetterGrade, SkipRoundingEveryBoundary)
{
    // With Skip Rounding the letter follows the whole-number average, rounded half up, against
    // the class's letter values: the boundary of a letter worth M sits at M - 0.5.
    struct Probe {
        const char* what;
        long long offset;  // ten-thousandths from the letter value
        int rowstep;
        int whole;         // whole-number average relative to the letter value
    };
    // Row 3 is worth 90. An average of 89.50 gives 90, while 89.49 gives 89 and row 4. 89.495
    // first rounds to 89.50 and gives 90, and 89.4949 rounds to 89.49 and gives 89.
    const Probe probes[] = {
        {"exactly on", 0, 0, 0},
        {"just over", 100, 0, 0},
        {"exactly half under rounds up onto it", -5000, 0, 0},
        {"just under the half", -5100, 1, -1},
        {"half a hundredth under the half rounds up onto it", -5050, 0, 0},
        {"less than half a hundredth under the half", -5051, 1, -1},
    };
    for (int i = 0; i <= 12; ++i) {
        for (const Probe& p : probes) {
            Currency avg = Currency::fromRaw(rows[i].value * 10000LL + p.offset);
            int expect = std::min(i + p.rowstep, 13);
            int r = rows[i].value + p.whole;
            Outcome o = grade(1, avg);
            std::string where = "row " + std::to_string(i) + ", " + p.what;
            EXPECT_EQ(o.row, expect) << where;
            // With skip rounding, the number shown is the whole-number average, not the row's
            // value.
            EXPECT_EQ(o.text, " " + std::to_string(r) + " " + legend16(rows[expect].legend)) << where;
            EXPECT_EQ(o.shown, std::to_string(r)) << where;
        }
    }
}

// ---- the cases teachers and callers meet --------------------------------------------------------

TEST(LetterGrade, Cases)
{
    struct Case {
        const char* name;
        int skipround;
        const char* average;
        const char* text;
        int row;
        const char* shown;
        const char* after;
        int roundset = -1;
    };
    // Averages of 40.00 and below, after the two-decimal rounding, show a different legend and a
    // blank before the number in grades(0). The leading blank in the text is the sign's place,
    // which -5 fills. Above 100, enable rounding shows the top row's 100 while skip rounding shows
    // the whole number. A roundset of 9 is read as set 0, and the last case uses the largest value
    // the raw count holds.
    const Case cases[] = {
        {"89.5 gets A- with rounding", 0, "89.5", " 90 (A-/EX/4.0)     ", 3, "90", "89.5000"},
        {"89.5 gets A- without rounding", 1, "89.5", " 90 (A-/EX/4.0)     ", 3, "90", "89.5000"},
        {"89.495 is 89.50 and gets A- without rounding", 1, "89.495", " 90 (A-/EX/4.0)     ", 3,
         "90", "89.5000"},
        {"89.4949 is 89.49 and gets B+ without rounding", 1, "89.4949", " 89 (B+/SAT/3.5)    ", 4,
         "89", "89.4900"},
        {"85.5 snaps to 85", 0, "85.5", " 85 (B/SAT/3.0)     ", 5, "85", "85.5000"},
        {"92.5 snaps to 95", 0, "92.5", " 95 (A/EX/4.0)      ", 2, "95", "92.5000"},
        {"99.49 snaps to 99", 0, "99.49", " 99 (A+/EX/4.0)     ", 1, "99", "99.4900"},
        {"58.49 is an F at 55", 0, "58.49", " 55 (F/UNSAT/0.0)   ", 13, "55", "58.4900"},
        {"45 is an F at 55", 0, "45", " 55 (F/UNSAT/0.0)   ", 13, "55", "45.0000"},
        {"59.49 without rounding is 59, row 13", 1, "59.49", " 59 (F/UNSAT/0.0)   ", 13, "59",
         "59.4900"},
        {"40.004 becomes 40.00: the 40-and-below legend", 0, "40.004", " 40 (F/UNSAT/ABS)  ", 13,
         " 40", "40.0000"},
        {"40.005 becomes 40.01 and goes through the table", 0, "40.005", " 55 (F/UNSAT/0.0)   ",
         13, "55", "40.0100"},
        {"40.005 without rounding: 40 from the table", 1, "40.005", " 40 (F/UNSAT/0.0)   ", 13,
         "40", "40.0100"},
        {"40 without rounding keeps the 40-and-below legend", 1, "40", " 40 (F/UNSAT/ABS)  ", 13,
         " 40", "40.0000"},
        {"nothing graded", 0, "0", " 0 (F/UNSAT/ABS)  ", 13, " 0", "0.0000"},
        {"nothing graded without rounding", 1, "0", " 0 (F/UNSAT/ABS)  ", 13, " 0", "0.0000"},
        {"a negative average", 0, "-5", "-5 (F/UNSAT/ABS)  ", 13, "-5", "-5.0000"},
        {"39.5 rounds half up to 40", 0, "39.5", " 40 (F/UNSAT/ABS)  ", 13, " 40", "39.5000"},
        {"above 100 with rounding shows 100", 0, "105", " 100 (A+/EX/4.0)     ", 0, "100",
         "105.0000"},
        {"above 100 without rounding shows the whole number", 1, "105.7143",
         " 106 (A+/EX/4.0)     ", 0, "106", "105.7100"},
        {"far above 16 bits without rounding", 1, "40000.25", " 40000 (A+/EX/4.0)     ", 0,
         "40000", "40000.2500"},
        {"a damaged set number reads set 0", 0, "89", " 90 (A-/EX/4.0)     ", 3, "90", "89.0000",
         9},
        {"the largest average a damaged mark can give stays at the top", 0,
         "922337203685477.5807", " 100 (A+/EX/4.0)     ", 0, "100", "922337203685477.5800"},
    };
    for (const Case& k : cases) {
        // Each case starts from a fresh class through grade().
        Outcome o = grade(k.skipround, cur(k.average), k.roundset);
        EXPECT_EQ(o.text, k.text) << k.name;
        EXPECT_EQ(o.row, k.row) << k.name;
        EXPECT_EQ(o.shown, k.shown) << k.name;
        EXPECT_EQ(o.curavg, k.after) << k.name;
    }
}

// A minimum of 101 marks a row unused, and the search takes the first row reached from row 0, so
// rows below an unused one still count. Skip mode compares the whole-number average with the set
// and shows it, while enable mode shows the row's value. Set 2's 89.3 is held in single precision,
// yet the test expects an average of exactly 89.3 to reach that row.
TEST(LetterGrade, TeacherSetsAreSearchedFromTheTop)
{
    // Set 1 leaves rows 0, 1 and 6 unused (101); rows below an unused one still count.
    const float set1[13] = {101, 101, 94, 91, 89.5f, 80, 101, 75, 70, 65, 60, 55, 50};
    // Set 2 has a minimum typed with a fraction that single precision cannot hold exactly.
    const float set2[13] = {99.5f, 97, 92.5f, 89.3f, 86.5f, 82.5f, 78.5f,
                            76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};
    struct Case {
        const char* name;
        int set;
        int skipround;
        const char* average;
        const char* text;
        int row;
    };
    const Case cases[] = {
        {"skip: whole number against set 1", 1, 1, "89.4", " 89 (B/SAT/3.0)     ", 5},
        {"skip: 100 never reaches a row marked 101", 1, 1, "100", " 100 (A/EX/4.0)      ", 2},
        {"skip: row 6 unused, 80 still gives row 5", 1, 1, "80", " 80 (B/SAT/3.0)     ", 5},
        {"enable: exact average against set 1", 1, 0, "89.4", " 85 (B/SAT/3.0)     ", 5},
        {"enable: 89.5 on a minimum of 89.5", 1, 0, "89.5", " 88 (B+/SAT/3.5)    ", 4},
        {"enable: exactly on a typed 89.3", 2, 0, "89.3", " 90 (A-/EX/4.0)     ", 3},
        {"enable: 89.295 rounds onto a typed 89.3", 2, 0, "89.295", " 90 (A-/EX/4.0)     ", 3},
        {"enable: just under a typed 89.3", 2, 0, "89.29", " 88 (B+/SAT/3.5)    ", 4},
    };
    for (const Case& k : cases) {
        // buildclass fills only set 0, so sets 1 and 2 are written here.
        ClassRec c = buildclass({}, {{}}, scheme(0));
        for (int r = 0; r < 13; ++r) {
            c.roundvalues[1][r] = set1[r];
            c.roundvalues[2][r] = set2[r];
        }
        c.roundset = static_cast<Integer>(k.set);
        c.skipround = static_cast<Integer>(k.skipround);
        useclass(c);
        curavg = cur(k.average);
        Integer row = -1;
        EXPECT_EQ(lettergrade(row), k.text) << k.name;
        EXPECT_EQ(row, k.row) << k.name;
    }
}

TEST(LetterGrade, SkipRoundingUsesTheClassLetterValues)
{
    // "C" is worth 77 in this class: 76 is a C- here, a C with the default values.
    ClassRec c = buildclass({}, {{}}, scheme(0));
    // Row 8 (C) is made worth 77, and lettercutoffs rebuilds the skip-rounding set from it, which
    // moves the C boundary to 76.5. An average of 76 falls to row 9, and 76.5 rounds to 77 and
    // reaches row 8.
    c.lettervalues[8] = 77;
    c.skipround = 1;
    useclass(c);
    lettercutoffs();
    curavg = 76;
    Integer row = -1;
    EXPECT_EQ(lettergrade(row), " 76 (C-/SAT/2.0)    ");
    EXPECT_EQ(row, 9);
    curavg = cur("76.5");
    EXPECT_EQ(lettergrade(row), " 77 (C/SAT/2.0)     ");
    EXPECT_EQ(row, 8);
}

// A student read without a marks array (a class without grade titles) gets entry 0 made for
// the average shown.
TEST(LetterGrade, AStudentWithoutMarksGetsEntryZero)
{
    ClassRec c = buildclass({}, {{}}, scheme(0));
    c.students[1].grades.clear();
    useclass(c, 1);
    curavg = 91;
    Integer row = -1;
    // An average of 91 lands in row 3, so entry 0 is created holding "90".
    lettergrade(row);
    EXPECT_EQ(classes[1].students[1].grades, std::vector<Text>{"90"});
}

TEST(LetterGrade, WithoutAStudentNothingIsStored)
{
    ClassRec c = buildclass({}, {{}}, scheme(0));
    // Student 0 means there is no current student: the text is still returned, and student 1's
    // entry 0 keeps its empty value.
    useclass(c, 0);
    curavg = 91;
    Integer row = -1;
    EXPECT_EQ(lettergrade(row), " 90 (A-/EX/4.0)     ");
    EXPECT_EQ(classes[1].students[1].grades[0], "");
}

}  // namespace
