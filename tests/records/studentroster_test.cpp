// The roster rules the student portals share: list entries and tab stops, the unique-ID
// rule, appending, removing with every per-student array, the name-length maxima.
#include <gtest/gtest.h>

#include "core/records.h"
#include "records/students.h"
#include "support/fixturewriter.h"

namespace {

using namespace tw;

ClassRec threestudents()
{
    // Names and IDs carry spaces before or after them to exercise trimming. The maxima 5 and 3 are
    // the trimmed lengths.
    ClassRec c = twtest::makeclass(3, 1, 0, 0, 0);
    const char* last[] = {"", "Baker  ", " Adams", "Cole"};
    const char* first[] = {"", "Ann", "Bob ", "Cy"};
    const char* ids[] = {"", "300 ", " 200", "100"};
    for (int i = 1; i <= 3; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = ids[i];
    }
    c.maxlastlen = 5;
    c.maxfirstlen = 3;
    return c;
}

TEST(StudentRoster, ListEntriesFollowTheDisplayMode)
{
    const ClassRec c = threestudents();
    // Each mode value with its expected list entries and tab stop. Names appear trimmed ("Baker  "
    // as "Baker"), while IDs keep their padding ("300 ", " 200").
    struct Case {
        Integer mode;
        std::vector<Text> want;
        int tabstop;
    } cases[] = {
        {57, {"Baker, Ann", "Adams, Bob", "Cole, Cy"}, 88},
        {68, {"Baker, Ann\t300 ", "Adams, Bob\t 200", "Cole, Cy\t100"}, 103},
        {73, {" 300 ", "  200", " 100"}, 88},
        {82, {" 300\tBaker, Ann", " 200\tAdams, Bob", " 100\tCole, Cy"}, 56},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(studententries(c, k.mode), k.want) << "mode " << k.mode;
        EXPECT_EQ(studenttabstop(c, k.mode), k.tabstop) << "mode " << k.mode;
    }
    // Raising maxlastlen to 25 leaves mode 82's stop at 56.
    ClassRec wide = c;
    wide.maxlastlen = 25;
    EXPECT_EQ(studenttabstop(wide, 82), 56);  // a fixed stop whatever the lengths
}

TEST(StudentRoster, IdsClashAfterTrimmingWithCaseKept)
{
    // With "ab12" in slot 3, matching trims spaces but keeps case: "AB12" finds nothing, while
    // padded forms find 3. self 3 drops slot 3 itself. "20" does not match "200", "300" matches
    // the padded "300 ", and self 1 still reports slot 2.
    ClassRec c = threestudents();
    c.students[3].id = "ab12";
    struct Case {
        const char* id;
        int self;
        std::vector<int> want;
    } cases[] = {
        {"ab12", 0, {3}},    {"AB12", 0, {}},   {"ab12 ", 0, {3}}, {"  ab12", 0, {3}},
        {"ab12", 3, {}},     {"300", 0, {1}},   {"200", 1, {2}},   {"20", 0, {}},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(idclashes(c, k.id, k.self), k.want) << "'" << k.id << "' self " << k.self;
    }
    c.students[2].id = "ab12";  // every clashing student is named
    // Both holders are listed in slot order.
    EXPECT_EQ(idclashes(c, "ab12", 0), (std::vector<int>{2, 3}));
}

TEST(StudentRoster, BlankFieldsAreEmpty)
{
    // Only an empty string or spaces count as blank. A tab does not.
    EXPECT_TRUE(blankfield(""));
    EXPECT_TRUE(blankfield("   "));
    EXPECT_FALSE(blankfield(" a "));
    EXPECT_FALSE(blankfield("\t"));
}

TEST(StudentRoster, RemovingMovesEveryLaterStudentWithAllItsData)
{
    // Ten students with values in every per-student array. Removing 3 moves students 4..10 down to
    // 3..9 whole, and the vector shrinks to slot 0 plus 9.
    const ClassRec before = twtest::makeclass(10, 4, 6, 3, 2);
    ClassRec c = before;
    removestudent(c, 3);
    ASSERT_EQ(c.nstudents, 9);
    ASSERT_EQ(c.students.size(), 10u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(c.students[i], before.students[i]) << i;
    }
    for (int i = 3; i <= 9; ++i) {
        // Whole records: marks, daily codes, period values and seats come along.
        EXPECT_EQ(c.students[i], before.students[i + 1]) << i;
        EXPECT_EQ(c.students[i].grades, before.students[i + 1].grades);
        EXPECT_EQ(c.students[i].dailycodes, before.students[i + 1].dailycodes);
        EXPECT_EQ(c.students[i].seatrow, before.students[i + 1].seatrow);
    }
}

TEST(StudentRoster, RemovingTheEndsAndTheOnlyStudent)
{
    ClassRec c = twtest::makeclass(3, 1, 1, 1, 0);
    const StudentRec second = c.students[2];
    // Removing the last student, then the first, leaves the original second student in slot 1.
    // Removing the only one leaves an empty roster, and removing from an empty roster changes
    // nothing.
    removestudent(c, 3);
    removestudent(c, 1);
    ASSERT_EQ(c.nstudents, 1);
    EXPECT_EQ(c.students[1], second);
    removestudent(c, 1);
    EXPECT_EQ(c.nstudents, 0);
    removestudent(c, 1);  // nothing there: nothing happens
    EXPECT_EQ(c.nstudents, 0);
}

TEST(StudentRoster, AppendingAfterADeletionDropsTheStaleTail)
{
    ClassRec c = twtest::makeclass(3, 1, 0, 0, 0);
    // Six slots for three students. Appending puts the new student in slot 4 and cuts the vector
    // to 5 (slot 0 plus 4), dropping the stale slot beyond.
    c.students.resize(6);  // a store larger than the roster
    StudentRec s = newstudent(c);
    s.lastname = "New";
    appendstudent(c, s);
    EXPECT_EQ(c.nstudents, 4);
    ASSERT_EQ(c.students.size(), 5u);
    EXPECT_EQ(c.students[4].lastname, "New");

    // A default ClassRec also accepts an append, ending with slot 0 plus one student.
    ClassRec empty;
    appendstudent(empty, newstudent(empty));
    EXPECT_EQ(empty.nstudents, 1);
    EXPECT_EQ(empty.students.size(), 2u);
}

TEST(StudentRoster, NewStudentDefaults)
{
    // No students, 2 titles and 3 periods. The grades hold "" in slot 0 and "NEW" per title, and
    // the seat arrays hold 0 in slot 0 and -1 in the others.
    ClassRec c = twtest::makeclass(0, 2, 0, 3, 2);
    StudentRec s = newstudent(c);
    EXPECT_EQ(s.grades, (std::vector<Text>{"", "NEW", "NEW"}));
    EXPECT_EQ(s.absences[1], "0    ");
    EXPECT_EQ(s.absences[3], "0    ");
    EXPECT_EQ(s.lates[2], "0");
    EXPECT_EQ(s.periodcounts[3], " 0/ 0/ 0/ 0/");
    EXPECT_EQ(s.seatrow, (std::vector<Integer>{0, -1, -1}));
    EXPECT_EQ(s.seatcol, (std::vector<Integer>{0, -1, -1}));
}

TEST(StudentRoster, MaximaAreRecomputedFromTrimmedNames)
{
    // Maxima are set high first to show that recomputing can also lower them. After Baker and
    // Adams are removed only "Cole"/"Cy" remain, giving 4 and 2.
    ClassRec c = threestudents();
    c.maxlastlen = 20;
    c.maxfirstlen = 20;
    recomputemaxlens(c);
    EXPECT_EQ(c.maxlastlen, 5);   // "Baker  " and " Adams" trimmed
    EXPECT_EQ(c.maxfirstlen, 3);
    removestudent(c, 1);
    removestudent(c, 1);
    recomputemaxlens(c);
    EXPECT_EQ(c.maxlastlen, 4);
    EXPECT_EQ(c.maxfirstlen, 2);
}

}  // namespace
