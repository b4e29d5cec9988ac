// The total possible points of the points methods: one class's total is never another's.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "grading/averages.h"
#include "gradingtest.h"

using namespace tw;
using namespace gradingtest;

namespace {

// A title counted as false is left out of the totals, as the Q title below shows.
TitleDef P(const char* type, int max, bool counted = true) { return {type, max, "0", false, counted}; }

// studentavg works on the current class and student; the three tables are scratch, and the result
// is read from the global curavg.
Currency average()
{
    TypeCounts counts;
    TypeAmounts earned;
    TypeAmounts possible;
    studentavg(counts, earned, possible);
    return curavg;
}

// totalpossible adds to whatever totalpoints already holds rather than resetting it. Here only
// HW's 100 is added, so a preset 30 becomes 130.
TEST(TotalPossible, AddsCountedRegularMaximaToWhatItFinds)
{
    useclass(buildclass({P("HW", 100), P("X ", 50), P("Q ", 20, false)}, {{}}, scheme(2)));
    totalpossible();
    EXPECT_EQ(static_cast<long long>(totalpoints), 100);
    totalpoints = 30;
    totalpossible();
    EXPECT_EQ(static_cast<long long>(totalpoints), 130);
}

TEST(TotalPossible, OnlyAFlagOfExactlyOneCounts)
{
    // countflags is indexed by title number, so entries 2 and 3 belong to the 40 and 7 point
    // titles.
    ClassRec c = buildclass({P("T ", 100), P("T ", 40), P("T ", 7)}, {{}}, scheme(2));
    c.countflags[2] = Currency::fromRaw(10001);  // 1.0001
    c.countflags[3] = 0;
    useclass(c);
    totalpossible();
    EXPECT_EQ(static_cast<long long>(totalpoints), 100);
}

TEST(TotalPossible, LargeTotalsDoNotWrap)
{
    // 3 x 20000 is beyond what 16 bits hold.
    useclass(buildclass({P("T ", 20000), P("T ", 20000), P("T ", 20000)},
                        {{"15000", "15000", "15000"}}, scheme(2)));
    // 45000 of 60000 earned makes 75.
    EXPECT_EQ(fourplaces(average()), "75.0000");
    EXPECT_EQ(static_cast<long long>(totalpoints), 60000);
}

TEST(TotalPoints, AvgpointsFillsItWhenNotYetComputed)
{
    // 90 + 45 + 10 earned against 100 + 50 + 10 possible.
    useclass(buildclass({P("T ", 100), P("Q ", 50), P("X ", 10)}, {{"90", "45", "10"}}, scheme(2)));
    EXPECT_EQ(static_cast<long long>(totalpoints), 0);
    EXPECT_EQ(fourplaces(average()), "96.6667");  // 145 of 150
    EXPECT_EQ(static_cast<long long>(totalpoints), 150);
}

TEST(TotalPoints, AValueSetForTheClassIsUsed)
{
    // The points editor and the summary set the total themselves; the engine takes it as set.
    useclass(buildclass({P("T ", 100), P("Q ", 100)}, {{"90", "60"}}, scheme(2)));
    // 150 earned against the preset 300 gives 50, not the 75 a computed 200 would give.
    totalpoints = 300;
    EXPECT_EQ(fourplaces(average()), "50.0000");
    EXPECT_EQ(static_cast<long long>(totalpoints), 300);
}

TEST(TotalPoints, NeverCarriedToAnotherOpenClass)
{
    // totalpoints reads per class: class 1 computes 200 (150 of 200 is 75), class 2 starts at 0
    // and computes 50 (40 of 50 is 80), and class 1 still reads 200 afterwards.
    classes[1] = buildclass({P("T ", 100), P("Q ", 100)}, {{"90", "60"}}, scheme(2));
    classes[2] = buildclass({P("T ", 50)}, {{"40"}}, scheme(2));
    classes[1].filepath = "/data/first.TLK";
    classes[2].filepath = "/data/second.TLK";
    curindex = 1;
    curclass = 1;
    totalpoints = 0;
    EXPECT_EQ(fourplaces(average()), "75.0000");
    curclass = 2;
    EXPECT_EQ(static_cast<long long>(totalpoints), 0);
    EXPECT_EQ(fourplaces(average()), "80.0000");  // 40 of its own 50, not of 200
    curclass = 1;
    EXPECT_EQ(fourplaces(average()), "75.0000");
    EXPECT_EQ(static_cast<long long>(totalpoints), 200);
}

TEST(TotalPoints, NeverCarriedToTheNextClassInTheSameSlot)
{
    ClassRec first = buildclass({P("T ", 100), P("Q ", 100)}, {{"90", "60"}}, scheme(2));
    first.filepath = "/data/first.TLK";
    useclass(first);
    totalpoints = 200;
    ClassRec second = buildclass({P("T ", 100), P("Q ", 100)}, {{"90", "60"}}, scheme(2));
    second.filepath = "/data/second.TLK";
    // A class with a different file path in the same slot reads the total as not yet computed.
    classes[1] = second;  // closed and another opened in its slot
    EXPECT_EQ(static_cast<long long>(totalpoints), 0);
}

TEST(TotalPoints, RecomputedAfterACountedTitleChanges)
{
    useclass(buildclass({P("T ", 100), P("Q ", 100)}, {{"90", "60"}}, scheme(2)));
    EXPECT_EQ(fourplaces(average()), "75.0000");
    // With a maximum of 50 the total falls to 150, so 150 of 150 gives 100. Dropping the title
    // from the count leaves 90 of 100.
    classes[1].titles[2].maxscore = 50;  // edited in the title portal
    EXPECT_EQ(fourplaces(average()), "100.0000");
    classes[1].countflags[2] = 2;  // taken out of the total
    EXPECT_EQ(fourplaces(average()), "90.0000");
    classes[1].titles[2].title = "Renamed";  // nothing the total depends on
    // A rename does not reset the total, so the value set here survives the next rename.
    totalpoints = 400;
    classes[1].titles[2].title = "Renamed again";
    EXPECT_EQ(static_cast<long long>(totalpoints), 400);
}

TEST(TotalPoints, AddingKeepsTheCurrentClass)
{
    useclass(buildclass({P("T ", 100)}, {{}}, scheme(2)));
    // Adding to totalpoints builds on the current class's value: 0 + 40 + 2.
    totalpoints = 0;
    totalpoints += 40;
    totalpoints += 2;
    EXPECT_EQ(static_cast<long long>(totalpoints), 42);
}

}  // namespace
