// The view computations: missing marks, rankings, the failing-mark rule, column orders, date
// texts, the roster keeper and the total-absence text.
#include <QDate>
#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/globals.h"
#include "core/marks.h"
#include "platform/locale.h"
#include "records/views.h"
#include "reportengine/totalabsent.h"
#include "support/fixturewriter.h"
#include "support/localeguard.h"

using namespace tw;

namespace {

// One title, one student per mark, students named S1.. in roster order.
ClassRec markclass(const std::vector<std::string>& marks)
{
    ClassRec c = twtest::makeclass(static_cast<int>(marks.size()), 1, 0, 0, 0);
    const int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    for (int k = 0; k < 14; ++k) {
        c.lettervalues[k] = standard[k];
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        c.students[i + 1].grades[1] = marks[i];
    }
    return c;
}

std::vector<std::string> rankedmarks(const ClassRec& c, bool highfirst)
{
    std::vector<std::string> out;
    for (int s : rankstudents(c, 1, highfirst)) {
        out.push_back(c.students[s].grades[1]);
    }
    return out;
}

}  // namespace

// Only the uppercase ABS, CUT, NEW and NON count as missing, and spaces around them are trimmed
// first. Lowercase, a space inside, an extra character, EXC, a letter and the empty text are all
// marks.
TEST(Missing, OnlyTheFourMarksExactlyAfterTrimming)
{
    struct Case {
        const char* mark;
        bool missing;
    } cases[] = {{"ABS", true},  {" ABS ", true}, {"CUT", true}, {"NEW  ", true}, {"NON", true},
                 {"abs", false}, {"EXC", false},  {"85", false}, {"A", false},    {"", false},
                 {"ABS1", false}, {"N EW", false}};
    for (const Case& k : cases) {
        EXPECT_EQ(ismissing(k.mark), k.missing) << '"' << k.mark << '"';
    }
}

TEST(Missing, TitlesOfOneStudentInTitleOrder)
{
    ClassRec c = twtest::makeclass(2, 5, 0, 0, 0);
    // Entry 0 is a placeholder so that marks[t] belongs to title t. Title 1 ("ABS ") and title 4
    // ("NON") are missing, and "abs" in title 3 is not.
    const char* marks[] = {"", "ABS ", "90", "abs", "NON", "EXC"};
    for (int t = 1; t <= 5; ++t) {
        c.students[1].grades[t] = marks[t];
        c.students[2].grades[t] = "80";
    }
    EXPECT_EQ(missingtitles(c, 1), (std::vector<int>{1, 4}));
    EXPECT_TRUE(missingtitles(c, 2).empty());
    // Student 3 does not exist in this two-student class, and the answer is an empty list rather
    // than a failure.
    EXPECT_TRUE(missingtitles(c, 3).empty());  // no such student
}

// In the mixed case the high order is 96, A, 90, B+, so A's letter value lies between 90 and 96
// and B+ lies below 90. The low order is the reverse of those four, while ABS and "" stay last in
// roster order.
TEST(Ranking, NumbersLettersAndSpecialMarks)
{
    struct Case {
        std::vector<std::string> marks;
        std::vector<std::string> high, low;
    } cases[] = {
        {{"95", "88", "100"}, {"100", "95", "88"}, {"88", "95", "100"}},
        // Letters rank by the class's letter values: A+ above A, whatever the text order.
        {{"B", "A+", "A"}, {"A+", "A", "B"}, {"B", "A", "A+"}},
        // Numbers and letters together by value; marks without a value last in both orders.
        {{"96", "ABS", "A", "B+", "", "90"}, {"96", "A", "90", "B+", "ABS", ""}, {"B+", "90", "A", "96", "ABS", ""}},
        // Ties keep the roster order.
        {{"90 ", "A-", "85", "90"}, {"90 ", "A-", "90", "85"}, {"85", "90 ", "A-", "90"}},
    };
    // Each case builds a fresh class, so one case's marks never reach the next.
    for (const Case& k : cases) {
        ClassRec c = markclass(k.marks);
        EXPECT_EQ(rankedmarks(c, true), k.high);
        EXPECT_EQ(rankedmarks(c, false), k.low);
    }
}

// hasletter answers 1 only when some mark of the title is exactly a letter name once it is
// trimmed. Lowercase "b+", the missing marks and "A++" do not count.
TEST(Ranking, HasLetterIsExact)
{
    struct Case {
        std::vector<std::string> marks;
        Integer result;
    } cases[] = {{{"90", "85"}, 0}, {{"90", " B+ "}, 1}, {{"b+", "85"}, 0}, {{"F"}, 1},
                 {{"ABS", "EXC"}, 0}, {{"A++"}, 0}};
    for (const Case& k : cases) {
        EXPECT_EQ(hasletter(markclass(k.marks), 1), k.result) << k.marks[0];
    }
}

// A number is red only when it is below the lowpass text, so 59.5 against 59.5 is not red. NON and
// CUT are red whatever the lowpass, even "0" or empty. F is the only red letter. ABS, EXC, NEW,
// "-5", ".5" and a number with an empty lowpass are not red. Spaces are trimmed, and "59abc" fails
// against 60.
TEST(RollBook, FailingMarkRule)
{
    struct Case {
        const char* mark;
        const char* lowpass;
        bool red;
    } cases[] = {{"59", "60", true},     {"60", "60", false},   {"59.5", "59.5", false},
                 {"59.5", "60", true},   {"NON", "0", true},    {"CUT", "", true},
                 {"F", "60", true},      {"D-", "60", false},   {"ABS", "60", false},
                 {"EXC", "60", false},   {"NEW", "60", false},  {"-5", "60", false},
                 {".5", "60", false},    {"50", "", false},     {" 59 ", " 60 ", true},
                 {"59abc", "60", true}};
    for (const Case& k : cases) {
        EXPECT_EQ(failingmark(k.mark, k.lowpass), k.red) << k.mark << " / " << k.lowpass;
    }
}

TEST(RollBook, ColumnsByTypeFollowTheTypeCodes)
{
    ClassRec c = twtest::makeclass(1, 5, 0, 0, 0);
    // The two "Q " titles, 1 and 4, keep title order within their type group.
    const char* types[] = {"", "Q ", "HW", "  ", "Q ", "??"};
    for (int t = 1; t <= 5; ++t) {
        c.titles[t].itemtype = types[t];
    }
    // The class is placed in the global table and made current before titlesbytype reads it.
    classes[1] = c;
    curclass = 1;
    // HW before Q; no type with the last code; a type not among the codes after all others.
    EXPECT_EQ(titlesbytype(classes[1]), (std::vector<int>{2, 1, 4, 3, 5}));
}

TEST(RollBook, ColumnsByDateWithBadDatesLast)
{
    // The guard sets the short date format used to read the title dates, so the order does not
    // depend on the machine's locale.
    twtest::LocaleGuard keep(QStringLiteral("M/d/yyyy"));
    ClassRec c = twtest::makeclass(1, 5, 0, 0, 0);
    const char* dates[] = {"", "9/20/2026", "soon", "9/5/2026", "9/12/2026", "9/5/2026"};
    for (int t = 1; t <= 5; ++t) {
        c.titles[t].itemdate = dates[t];
    }
    // Titles 3 and 5 share 9/5 and keep title order, then come 9/12 (title 4) and 9/20 (title 1).
    // Title 2's "soon" is not a date and goes last.
    EXPECT_EQ(titlesbydate(c), (std::vector<int>{3, 5, 4, 1, 2}));
}

TEST(Dates, TextsInTheShortDateOrder)
{
    struct Case {
        const char* format;
        const char* text;
        // The cases show that a first field above 12 is read as the day, as in "13/1/2026".
        // February 29 counts only in a leap year. A two-digit year 26 is read as 2026 and 45 as
        // 1945. The ISO form is accepted under M/d/yyyy, and trailing characters, an empty field
        // or a missing year refuse the text.
        int y, m, d;  // 0: not a date
    } cases[] = {{"M/d/yyyy", "9/5/2026", 2026, 9, 5},   {"M/d/yyyy", " 09/05/2026 ", 2026, 9, 5},
                 {"M/d/yyyy", "13/1/2026", 2026, 1, 13},    {"M/d/yyyy", "2/29/2024", 2024, 2, 29},
                 {"M/d/yyyy", "2/29/2023", 0, 0, 0},     {"M/d/yyyy", "9/5/26", 2026, 9, 5},
                 {"M/d/yyyy", "9/5/45", 1945, 9, 5},     {"M/d/yyyy", "2026-09-05", 2026, 9, 5},
                 {"M/d/yyyy", "9/5", 0, 0, 0},           {"M/d/yyyy", "", 0, 0, 0},
                 {"M/d/yyyy", "9/5/2026x", 0, 0, 0},     {"dd.MM.yyyy", "5.9.2026", 2026, 9, 5},
                 {"yyyy-MM-dd", "2026-9-5", 2026, 9, 5}, {"M/d/yyyy", "9//2026", 0, 0, 0}};
    for (const Case& k : cases) {
        twtest::LocaleGuard keep(k.format);
        // The result is checked only when textdate reports success, so the -1 start is never
        // compared.
        Date d = -1;
        bool ok = textdate(k.text, d);
        EXPECT_EQ(ok, k.y != 0) << k.text;
        if (ok && k.y) {
            // Date is a day count from 30 December 1899, so the expected value is that QDate
            // difference.
            EXPECT_EQ(d, QDate(1899, 12, 30).daysTo(QDate(k.y, k.m, k.d))) << k.text;
        }
    }
}

TEST(Roster, KeeperPutsBackTheOrderItFound)
{
    ClassRec c = twtest::makeclass(4, 1, 0, 0, 0);
    const char* last[] = {"", "Moss", "Abel", "Zorn", "Abel"};
    const char* ids[] = {"", "30", "40", "10", "20"};
    for (int i = 1; i <= 4; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = "X";
        c.students[i].id = ids[i];
    }
    // changed is cleared before the copy, so the final comparisons also cover the flag as it was
    // found.
    c.changed = 0;
    const ClassRec before = c;
    {
        // The keeper sorts the class in place and puts back the order it found, both when it is
        // destroyed and on restore(). The two Abels (IDs 40 and 20) test that a tie is restored to
        // its first order, not merely re-sorted.
        RosterKeeper keeper(c);
        keeper.sortbyid();
        EXPECT_EQ(c.students[1].id, "10");
        EXPECT_EQ(c.students[4].id, "40");
        keeper.sortbyname();
        EXPECT_EQ(c.students[1].lastname, "Abel");
        EXPECT_EQ(c.students[4].lastname, "Zorn");
        keeper.sortbyid();
    }  // the keeper restores when it goes
    EXPECT_EQ(c, before);

    RosterKeeper keeper(c);
    keeper.sortbyname();
    keeper.restore();
    keeper.restore();  // twice is harmless
    EXPECT_EQ(c, before);
}

TEST(Attendance, TotalAbsentText)
{
    struct Case {
        const char* absences;
        const char* counts;
        const char* total;
    } cases[] = {{"3    ", " 1/ 2/ 0/ 1/", "5"},  // excused (second) is not counted
                 {"0    ", " 0/ 4/ 0/ 0/", "0"},  // below 1: the absences text
                 {"abc  ", " 1/ 0/ 0/ 0/", "1"},
                 {"", "", ""},
                 {"     ", " 2/ 1", "2"},          // a missing "/" ends the reading
                 {"2", "x/ 0/ 3/ 0/", "5"},
                 {"12   ", " 10/ 0/ 0/ 0/", "22"}};
    // Case 1 adds 3 absences to the first, third and fourth counts (1+0+1) for 5, skipping the
    // excused 2. Case 6 reads "x" as 0 and adds the third count, so 2+3=5. The fifth case stops at
    // " 1" because no "/" follows it.
    for (const Case& k : cases) {
        ClassRec c = twtest::makeclass(1, 0, 0, 1, 0);
        c.students[1].absences[1] = k.absences;
        c.students[1].periodcounts[1] = k.counts;
        EXPECT_EQ(totalabsent(c, 1, 1), k.total) << k.absences << '|' << k.counts;
    }
    ClassRec c = twtest::makeclass(1, 0, 0, 1, 0);
    // Student 2 and period 5 are outside this one-student, one-period class, and both give the
    // empty text.
    EXPECT_EQ(totalabsent(c, 2, 1), "");  // no such student
    EXPECT_EQ(totalabsent(c, 1, 5), "");  // no such period
}

TEST(Dates, MonthSteps)
{
    struct Case {
        int month, year, by, tomonth, toyear;
    } cases[] = {{1, 2026, -1, 12, 2025}, {12, 2025, 1, 1, 2026}, {6, 2026, 0, 6, 2026},
                 {3, 2026, -15, 12, 2024}, {11, 2026, 14, 1, 2028}};
    for (const Case& k : cases) {
        int m = k.month, y = k.year;
        stepmonth(m, y, k.by);
        EXPECT_EQ(m, k.tomonth) << k.month << '/' << k.year << ' ' << k.by;
        EXPECT_EQ(y, k.toyear) << k.month << '/' << k.year << ' ' << k.by;
    }
}
