/*
 * Checks how mark text becomes a numeric value through the current class's letter values, the
 * fixed letter, legend and default tables, and the cutoff tables built from them. The fixture
 * resets core state through CoreTest and then fills the current class's letter values with
 * classvalues, so gradevalue has a table to look in before any test body runs.
 */
#include "core/marks.h"
#include "coretest.h"

using namespace tw;

namespace {

class Marks : public twtest::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // classvalues has to come after the base SetUp, because that is what leaves the current
        // class in place for it to fill.
        classvalues();
    }
};

TEST_F(Marks, GradeValueTable)
{
    struct Case {
        const char* mark;
        double value;
    };
    // Letters give the class's letter value, and a trailing blank is allowed ("B+ " is 88). Lower
    // case, a leading blank, an extra letter and the code words all give 0. Other text is read as
    // its leading number with blanks dropped ("9 5" is 95) and rounded to four places (87.555555
    // becomes 87.5556).
    const Case cases[] = {
        {"A", 95},      {"A+", 99},      {"A-", 90},    {"B+", 88},     {"B+ ", 88},  {"B", 85},
        {"B-", 80},     {"C+", 78},      {"C", 75},     {"C-", 70},     {"D+", 68},   {"D", 65},
        {"D-", 60},     {"F", 55},       {"a", 0},      {"A+x", 0},     {" A", 0},    {"CUT", 0},
        {"NON", 0},     {"NEW", 0},      {"ABS", 0},    {"EXC", 0},     {"-5", -5},   {"", 0},
        {"87.555555", 87.5556},          {"85", 85},    {"9 5", 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(gradevalue(c.mark), Currency::fromDouble(c.value));
    }
}

TEST_F(Marks, LetterValuesAreTheClassOwn)
{
    cur().lettervalues[8] = 77;  // "C"
    EXPECT_EQ(gradevalue("C"), Currency(77));
    // Slot 2 is cleared and given the default values, and there "C" is the standard 75 again. The
    // 77 was therefore held only in the first class's own table.
    classes[2].inuse = 10;
    curclass = 2;
    clearclass();
    classvalues();
    EXPECT_EQ(gradevalue("C"), Currency(75));
}

TEST_F(Marks, Tables)
{
    EXPECT_EQ(letters[0], "A+ ");
    EXPECT_EQ(letters[2], "A  ");
    EXPECT_EQ(letters[13], "F  ");
    EXPECT_EQ(legends[0], "(A+/EX/4.0)     ");
    EXPECT_EQ(legends[14], " (F/UNSAT/ABS)  ");
    EXPECT_EQ(legends[14].size(), 16u);
    EXPECT_EQ(defvalues[0], Currency(100));
    EXPECT_EQ(defvalues[13], Currency(55));
    cur().lettervalues[0] = 343;
    // classvalues writes the defaults over anything already in the table, so the 343 set above is
    // gone.
    classvalues();
    EXPECT_EQ(cur().lettervalues[0], Currency(100));
    classcutoffs();
    // Each minimum is the midpoint between two neighbouring default values: (100+99)/2 = 99.5,
    // (99+95)/2 = 97, (95+90)/2 = 92.5.
    const float mins[13] = {99.5f, 97, 92.5f, 89, 86.5f, 82.5f, 78.5f, 76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};
    for (int r = 0; r < 13; ++r) {
        EXPECT_EQ(cur().roundvalues[0][r], mins[r]) << r;
    }
}

TEST_F(Marks, LetterCutoffsBuildTheWorkingSet)
{
    cur().lettervalues[3] = Currency::fromDouble(89.5);
    // lettercutoffs copies the class's letter values into working set 4 and makes it current. The
    // changed A- value of 89.5 shows up at index 3, and the untouched ends stay at 100 and 55.
    lettercutoffs();
    EXPECT_EQ(cur().roundset, 4);
    EXPECT_EQ(cur().roundvalues[4][0], 100.f);
    EXPECT_EQ(cur().roundvalues[4][1], 99.f);
    EXPECT_EQ(cur().roundvalues[4][3], 89.5f);
    EXPECT_EQ(cur().roundvalues[4][13], 55.f);
}

}  // namespace
