// The distribution of a grade title: the kind of ranges, the numeric and letter counts, the
// text block and the chart models.
#include <gtest/gtest.h>

#include "analysis/distribution.h"
#include "analysistest.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

// chooseranges answers 5 for letter ranges and 9 for numeric ones. Printmode 2 chooses from the
// marks: four letters in ten gives letters, three gives numbers, and no students gives letters.
// The letter " B " counts as a letter despite its blanks.
TEST(Distribution, KindOfRanges)
{
    struct Case {
        const char* name;
        std::vector<std::string> marks;
        int printmode;
        int nranges;
    };
    std::vector<std::string> four(10, "80"), three(10, "80");
    for (int i = 0; i < 4; ++i) {
        four[static_cast<std::size_t>(i)] = i == 0 ? " B " : "A";
    }
    for (int i = 0; i < 3; ++i) {
        three[static_cast<std::size_t>(i)] = "C+";
    }
    const Case cases[] = {
        {"four of ten letters", four, 2, 5},
        {"three of ten letters", three, 2, 9},
        {"no students", {}, 2, 5},
        {"printmode 1 forces numeric", four, 1, 9},
        {"printmode 0 forces letters", three, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassRec& cls = putclass({marks(c.marks)});
        EXPECT_EQ(chooseranges(cls, 1, c.printmode), c.nranges);
    }
}

TEST(Distribution, NumericRangeBoundaries)
{
    struct Case {
        std::string mark;
        int maxscore;
        int range;  // 0: none
    };
    // Marks are taken as a percent of the maximum and rounded halves to even. So 94.5 gives 94
    // (range 2), 95.5 gives 96 (range 1), 89.5 gives 90 and 64.5 gives 64. Likewise 47.25 of 50 is
    // 94.5, giving 94, and 47.75 is 95.5, giving 96. Marks over the maximum stay in the top range.
    // Negative marks and absent codes count nowhere, while an empty mark and "9a" land in the
    // lowest range.
    const Case cases[] = {
        {"94.4", 100, 2}, {"94.5", 100, 2}, {"95.5", 100, 1}, {"95", 100, 1}, {"90", 100, 2},
        {"89.5", 100, 2}, {"85", 100, 3},   {"80", 100, 4},   {"75", 100, 5}, {"70", 100, 6},
        {"65", 100, 7},   {"64.5", 100, 8}, {"55", 100, 8},   {"54.5", 100, 9}, {"0", 100, 9},
        {"105", 100, 1},  {"-2", 100, 0},   {"ABS", 100, 0},  {"NEW  ", 100, 0}, {"B", 100, 3},
        {"40", 50, 4},    {"47.25", 50, 2}, {"47.75", 50, 1}, {"", 100, 9},   {"9a", 100, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark + " of " + std::to_string(c.maxscore));
        ClassRec& cls = putclass({marks({c.mark}, c.maxscore)});
        RangeCounts d = countnum(cls, 1);
        for (int r = 1; r <= 9; ++r) {
            EXPECT_EQ(d[static_cast<std::size_t>(r)], r == c.range ? 1 : 0) << "range " << r;
        }
    }
}

TEST(Distribution, LetterRanges)
{
    // In letter counting, 69.5 rounds to 70, which is C-, and a negative mark counts as F, unlike
    // its numeric count. NEW, the empty mark and "odd" are the three of the twelve left out.
    ClassRec& cls = putclass({marks({"83", "59", "C+", "F", "NEW", "90", "-5", "A-", "D", "69.5", "", "odd"})});
    RangeCounts d = countletter(cls, 1);
    // A: 90, A-; B: 83; C: C+; D: D, 69.5 (70 rounds to even? 69.5 -> 70: C-) ...
    EXPECT_EQ(d[1], 2);
    EXPECT_EQ(d[2], 1);
    EXPECT_EQ(d[3], 2);  // C+ and 69.5 (70 percent, C-)
    EXPECT_EQ(d[4], 1);
    EXPECT_EQ(d[5], 3);  // 59, F, -5
    // The empty and the odd mark are left out; the rest still count.
    EXPECT_EQ(d[1] + d[2] + d[3] + d[4] + d[5], 9);

    // 40 of 50 is 80 percent, which falls in the B range.
    ClassRec& half = putclass({marks({"40"}, 50)});
    EXPECT_EQ(countletter(half, 1)[2], 1);  // 80 percent is B-
}

TEST(Distribution, TextBlockColumns)
{
    RangeCounts d{};
    d[1] = 0;
    d[2] = 7;
    d[3] = 12;
    d[4] = 123;
    // The title is trimmed and put in capitals. Counts are right-aligned in two places after the
    // range label, so 123 runs one place further. Every line ends in "\r".
    std::string t = showdist("Midterm  ", 9, d);
    EXPECT_EQ(t.substr(0, 32), "\rMIDTERM\r\rDISTRIBUTION OF GRADES");
    EXPECT_NE(t.find("\r\r95 - 100     0\r90 - 94      7\r85 - 89     12\r80 - 84     123\r"), std::string::npos);
    EXPECT_NE(t.find("0  - 54      0\r"), std::string::npos);

    RangeCounts l{};
    l[1] = 5;
    // Five ranges give the letter labels instead, the last one being a lone F.
    std::string lt = showdist("quiz", 5, l);
    EXPECT_NE(lt.find("A- - A+      5\rB- - B+      0\r"), std::string::npos);
    EXPECT_NE(lt.find("   F         0\r"), std::string::npos);
}

TEST(Distribution, ChartModelsKeepTheCounts)
{
    RangeCounts d{};
    for (int r = 1; r <= 9; ++r) {
        // The chart lists values from the lowest range up, so counts set to 1..9 from the top come
        // out as 9 down to 1.
        d[static_cast<std::size_t>(r)] = r;  // top range 1 .. lowest 9
    }
    const ChartKind kinds[] = {ChartKind::Bar, ChartKind::Pie, ChartKind::Bar, ChartKind::Line};
    for (ChartKind k : kinds) {
        ChartModel m = distchart(k, "  Midterm ", 9, d);
        EXPECT_EQ(m.kind, k);
        EXPECT_EQ(m.title, "MIDTERM");
        ASSERT_EQ(m.sets.size(), 1u);
        EXPECT_EQ(m.sets[0].values, (std::vector<double>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
        EXPECT_EQ(m.labels.front(), "0-54");
        EXPECT_EQ(m.labels.back(), "95-100");
        EXPECT_EQ(m.legends.front(), "0-54");
    }
    RangeCounts l{};
    l[1] = 4;
    l[5] = 1;
    // For letters the values run from F up to A, so A's 4 comes last. The first label is F padded
    // with blanks, while the legends name the letters bare.
    ChartModel m = distchart(ChartKind::Pie, "q", 5, l);
    EXPECT_EQ(m.sets[0].values, (std::vector<double>{1, 0, 0, 0, 4}));
    EXPECT_EQ(m.labels.front(), "       F");
    EXPECT_EQ(m.legends, (std::vector<QString>{"F", "D", "C", "B", "A"}));
}
