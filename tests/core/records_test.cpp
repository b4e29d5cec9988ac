/*
 * Checks that clearing a class record resets every field while the slot stays taken, and that
 * emptying the open-class table frees each slot. It also checks how a new student's arrays are
 * sized and filled from a class header, and that records copy deeply; fixtext cuts or pads to a
 * width. Records uses CoreTest unchanged, so each test starts from its reset state.
 */
#include "coretest.h"
#include "support/fixturewriter.h"

using namespace tw;

namespace {

using Records = twtest::CoreTest;

TEST_F(Records, ClearClassEmptiesEverything)
{
    // Every kind of field gets a value that is not its default, so each one shows whether
    // clearclass reset it.
    cur() = twtest::makeclass(4, 3, 2, 1, 2);
    cur().inuse = 10;
    cur().customcats[3] = "Labs~LB";
    cur().weightmethod = 1;
    cur().itemweights.assign(4, Currency(5));
    cur().typeweights[2] = 40;
    cur().dropflags[2] = 2;
    cur().changed = -1;
    cur().password = "x";
    fileerror = 70;
    curmethod = 2;
    clearclass();
    const ClassRec& c = cur();
    // inuse survives the clear, so the slot stays taken. The globals fileerror and curmethod are
    // reset as well, and curmethod gets 5, the same as the cleared weightmethod.
    EXPECT_EQ(c.inuse, 10);
    EXPECT_EQ(fileerror, 0);
    EXPECT_EQ(curmethod, 5);
    EXPECT_EQ(c.weightmethod, 5);
    EXPECT_EQ(c.skipround, 2);
    EXPECT_EQ(c.reserved3h, "12");
    EXPECT_EQ(c.reserved4h, "21");
    // A cleared record still carries these fixed header texts and skipround 2 rather than empty
    // values.
    EXPECT_EQ(c.formattag, "tk8");
    EXPECT_EQ(c.nstudents + c.ntitles + c.ndays + c.nperiods + c.ncharts, 0);
    EXPECT_TRUE(c.students.empty() && c.titles.empty() && c.days.empty() && c.periods.empty());
    EXPECT_TRUE(c.itemweights.empty() && c.countflags.empty());
    EXPECT_TRUE(c.chartseats.empty() && c.chartrows.empty());
    EXPECT_EQ(c.customcats[3], "");
    EXPECT_EQ(c.typeweights[2], Currency(0));
    EXPECT_EQ(c.dropflags[2], Currency(0));
    EXPECT_EQ(c.changed, 0);
    EXPECT_EQ(c.password, "");
    EXPECT_EQ(c.lettervalues[1], Currency(0));
    EXPECT_EQ(c.roundvalues[0][0], 0.f);
    EXPECT_TRUE(c.filepath.empty());
}

TEST_F(Records, EmptyTableFreesEverySlot)
{
    curclass = 3;
    classes[3].inuse = 10;
    classes[3].nstudents = 4;
    emptytable();
    EXPECT_EQ(curclass, 3);  // the current class is the frame's to set, not the table's
    // Slots are numbered 1 to maxopen, and each one has to lose its use flag and its counts.
    for (int s = 1; s <= maxopen; ++s) {
        EXPECT_EQ(classes[s].inuse, 0) << s;
        EXPECT_EQ(classes[s].nstudents, 0) << s;
    }
}

TEST_F(Records, NewStudentHasNoDataInEveryArray)
{
    ClassHeaderRec h;
    h.ntitles = 2;
    h.ndays = 3;
    h.nperiods = 1;
    h.ncharts = 2;
    StudentRec s = newstudent(h);
    // Index 0 of grades is empty and each title from 1 to ntitles starts as "NEW". The daily codes
    // run 0 to ndays (4 entries), period absences are "0" padded to five characters, and seats are
    // 0 at index 0 and -1 for each chart.
    EXPECT_EQ(s.grades, (std::vector<Text>{"", "NEW", "NEW"}));
    EXPECT_EQ(s.dailycodes.size(), 4u);
    EXPECT_EQ(s.dailycodes[3], " ");
    EXPECT_EQ(s.absences[1], "0    ");
    EXPECT_EQ(s.lates[1], "0");
    EXPECT_EQ(s.periodcounts[1], " 0/ 0/ 0/ 0/");
    EXPECT_EQ(s.seatrow, (std::vector<Integer>{0, -1, -1}));
    EXPECT_EQ(s.seatcol, s.seatrow);
}

// A class without titles, days, periods or charts: marks 0..0, none of the attendance arrays,
// seats 0..1 holding zeros. Three periods and two charts: each array 0..count.
TEST_F(Records, NewStudentOfABareClassAndOfOneWithPeriodsAndCharts)
{
    StudentRec bare = newstudent(ClassHeaderRec{});
    EXPECT_EQ(bare.grades, std::vector<Text>{""});
    EXPECT_TRUE(bare.dailycodes.empty());
    EXPECT_TRUE(bare.absences.empty());
    EXPECT_TRUE(bare.lates.empty());
    EXPECT_TRUE(bare.periodcounts.empty());
    EXPECT_EQ(bare.seatrow, (std::vector<Integer>{0, 0}));
    EXPECT_EQ(bare.seatcol, (std::vector<Integer>{0, 0}));

    ClassHeaderRec h;
    h.nperiods = 3;
    h.ncharts = 2;
    StudentRec s = newstudent(h);
    // Index 0 of the period arrays holds blanks or empty text, while each period from 1 to 3
    // starts at zero in its own format.
    EXPECT_EQ(s.absences, (std::vector<Text>{"     ", "0    ", "0    ", "0    "}));
    EXPECT_EQ(s.lates, (std::vector<Text>{"", "0", "0", "0"}));
    EXPECT_EQ(s.periodcounts[3], " 0/ 0/ 0/ 0/");
    EXPECT_EQ(s.seatrow, (std::vector<Integer>{0, -1, -1}));
    EXPECT_EQ(s.seatcol, (std::vector<Integer>{0, -1, -1}));
    EXPECT_TRUE(s.dailycodes.empty());
}

TEST_F(Records, CopyingARecordCopiesEverything)
{
    ClassRec a = twtest::makeclass(2, 2, 1, 1, 1);
    ClassRec b = a;
    // Changing the copy's student leaves the original as it was, so students are held by value.
    b.students[1].grades[1] = "changed";
    EXPECT_NE(a.students[1].grades[1], "changed");
    // fixtext cuts longer text to the width and pads shorter text with blanks on the right: "0"
    // becomes "0" and four blanks.
    EXPECT_EQ(fixtext("abcdefg", 5), "abcde");
    EXPECT_EQ(fixtext("0", 5), "0    ");
}

}  // namespace
