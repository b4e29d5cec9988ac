// Comparing a grade title across classes: list entries, panels, totals, the distribution and
// the table texts for two and five classes.
#include <gtest/gtest.h>

#include "analysis/compare.h"
#include "analysistest.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

TEST(Compare, ClassListEntries)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Data\\Grades\\Math\\Period1.TLK", "C:\\Data\\ ... \\Period1.TLK"},
        {"C:\\Short\\Math1.TLK", "C:\\Short\\Math1.TLK"},
        {"/home/teacher/classes/Math1.TLK", "/home/ ... /Math1.TLK"},
        {"C:\\AVeryLongFileNameWithoutFolders.TLK", " ... \\AVeryLongFileNameWithoutFolders.TLK"},
        {"", ""},
    };
    for (const auto& [path, entry] : cases) {
        EXPECT_EQ(listentry(path), entry) << path;
    }
    // classfilename takes what follows the last separator, backslash or slash alike, so Windows
    // and Unix paths both give the bare file name.
    EXPECT_EQ(classfilename("C:\\Data\\Period1.TLK"), "Period1.TLK");
    EXPECT_EQ(classfilename("/a/b/Math2.TLK"), "Math2.TLK");
    EXPECT_EQ(classfilename(""), "");
    // The path is UTF-8; the name shows as named, letters that windows-1252 lacks included.
    EXPECT_EQ(classfilename("/a/\xC3\x89" "conomie & <Co>.TLK"), QStringLiteral(u"Économie & <Co>.TLK"));
    EXPECT_EQ(classfilename("/a/No\xC3\xABl \xC5\x81\xC3\xB3" "d\xC5\xBA.TLK"), QStringLiteral(u"Noël Łódź.TLK"));
    EXPECT_EQ(classfilename("/a/\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC.TLK"),
              QStringLiteral(u"Ελληνικά.TLK"));
}

TEST(Compare, PanelsAndPooledTotalsOfTwoClasses)
{
    // Class 1 has two absent codes, "NEW" and "new". Only the capital one is absent, so 80, 90 and
    // 0 are present. That gives 2 passed of 3, shown as 67 %, and an average of 170/3 = 56.67. The
    // deviation is taken over the present count: the squared gaps 544.4 + 1111.1 + 3211.1 divided
    // by 3 give 1622.2, whose root is 40.28.
    putclass({marks({"80", "90", "NEW", "new"})}, 1, "/data/Math1.TLK");
    // The code "ABS " counts as absent despite its trailing blank, as do EXC, NON and CUT, which
    // leaves 60 and 70 present. Their average is 65, and 70 passes while 60 fails.
    putclass({marks({"60", "70", "ABS ", "EXC", "NON", "CUT"})}, 2, "/data/Math2.TLK");
    CompareStats s = comparestats({{1, 1}, {2, 1}});
    ASSERT_EQ(s.panels.size(), 2u);
    // "new" in small letters is present with the value 0.
    EXPECT_EQ(s.panels[0], (PanelCaptions{"Math1.TLK", "# Present  3", "# Absent  1", "# Passed  2",
                                          "# Failed  1", "% Passed  67 %", "% Failed  33 %",
                                          "Lowest  0", "Hightest  90", "Average  56.67",
                                          "Deviation  40.28"}));
    EXPECT_EQ(s.panels[1].present, "# Present  2");
    EXPECT_EQ(s.panels[1].absent, "# Absent  4");
    EXPECT_EQ(s.panels[1].average, "Average  65");
    EXPECT_EQ(s.panels[1].std, "Deviation  5");
    EXPECT_EQ(s.panels[1].passedper, "% Passed  50 %");
    // The totals add the present and absent counts of both classes: 3 + 2 and 1 + 4. Lowest and
    // highest are taken over all present marks.
    ASSERT_TRUE(s.totalsfilled);
    EXPECT_EQ(s.totals.cls, "     Totals");
    EXPECT_EQ(s.totals.present, "# Present  5");
    EXPECT_EQ(s.totals.absent, "# Absent  5");
    EXPECT_EQ(s.totals.lowest, "Lowest  0");
    EXPECT_EQ(s.totals.highest, "Hightest  90");
}

// Each class's marks lie 5 from their own average of 85 or 65, so the pooled deviation is 5.
// Around the overall average of 75, the same four marks would give the root of 500/4, about 11.18.
TEST(Compare, DeviationOfTotalsIsPooledAroundEachClassAverage)
{
    putclass({marks({"80", "90"})}, 1);
    putclass({marks({"60", "70"})}, 2);
    CompareStats s = comparestats({{1, 1}, {2, 1}});
    ASSERT_TRUE(s.totalsfilled);
    EXPECT_EQ(s.totals.std, "Deviation  5");
    EXPECT_EQ(s.totals.average, "Average  75");
}

TEST(Compare, ThresholdsAndNobodyPresent)
{
    // With a passing text of "65", 64.5 falls short and only 65 passes.
    putclass({marks({"64.5", "65"}, 100, "65")}, 1);
    putclass({marks({"64.5", "65"}, 100, "64.5")}, 2);  // 64.5 rounds to 64
    putclass({marks({"ABS", "NEW"})}, 3);
    CompareStats s = comparestats({{1, 1}, {2, 1}, {3, 1}});
    ASSERT_EQ(s.panels.size(), 3u);
    EXPECT_EQ(s.panels[0].passed, "# Passed  1");
    EXPECT_EQ(s.panels[1].passed, "# Passed  2");
    // A class with nobody present shows zeros for its average and deviation and 100 % failed. Its
    // absent students still add to the totals: 2 + 2 present and 0 + 2 absent.
    EXPECT_EQ(s.panels[2].present, "# Present  0");
    EXPECT_EQ(s.panels[2].average, "Average  0");
    EXPECT_EQ(s.panels[2].std, "Deviation  0");
    EXPECT_EQ(s.panels[2].passedper, "% Passed  0 %");
    EXPECT_EQ(s.panels[2].failedpre, "% Failed  100 %");
    EXPECT_EQ(s.totals.present, "# Present  4");
    EXPECT_EQ(s.totals.absent, "# Absent  2");

    // Once every compared class has nobody present, the totals are not filled at all.
    putclass({marks({"ABS"})}, 1);
    putclass({marks({"NEW"})}, 2);
    EXPECT_FALSE(comparestats({{1, 1}, {2, 1}}).totalsfilled);
}

// The comparison's pass threshold: the leading number of the passing text rounded to a whole
// number; an empty text passes every present student with a value of 0 or more; only a text
// without any number falls back to 65 % of the maximum.
TEST(Compare, PassThresholdOfEmptyAndWordTexts)
{
    struct Case {
        const char* lowpass;
        const char* passed;  // of the marks -1, 0, 10, 31, 32, 33 out of 50
    } cases[] = {
        {"", "# Passed  5"},     // 0 and more
        {"   ", "# Passed  5"},  // blanks only are empty
        {"D", "# Passed  2"},    // 65 % of 50 is 32.5, 32 as a whole number
        {"pass", "# Passed  2"},
        {"31", "# Passed  3"},
        {"32.5", "# Passed  2"}, // halves to even: 32
    };
    // Class 2, a single 50 of 50 under an empty passing text, checks that the second panel always
    // shows one pass, whatever class 1's text is. Tracing "31": the marks 31, 32 and 33 reach it,
    // so 3 pass, while -1, 0 and 10 fail.
    for (const Case& k : cases) {
        putclass({marks({"-1", "0", "10", "31", "32", "33"}, 50, k.lowpass)}, 1);
        putclass({marks({"50"}, 50, "")}, 2);
        CompareStats s = comparestats({{1, 1}, {2, 1}});
        ASSERT_EQ(s.panels.size(), 2u);
        EXPECT_EQ(s.panels[0].passed, k.passed) << "'" << k.lowpass << "'";
        EXPECT_EQ(s.panels[1].passed, "# Passed  1");
    }
}

TEST(Compare, DistributionAndTablesForTwoAndFiveClasses)
{
    // Counting these marks by range: 95.5 and 105 fall in the top range, and 94.4 and 94.5 in
    // 90-94, since 94.5 rounds to 94. Next, 64.5 goes to 55-64 and 54.5 to 00-54. The marks -2 and
    // ABS are in no range, and slot 0 of each row is always 0.
    putclass({marks({"94.4", "94.5", "95.5", "54.5", "64.5", "105", "-2", "ABS"})}, 1, "/d/Math1.TLK");
    // The letter B is counted as 85, and 40 of 50 is 80 percent, which lands in 80-84.
    putclass({marks({"B", "40"}, 50)}, 2, "/d/Math2.TLK");
    CompareDist d = countdist({{1, 1}, {2, 1}});
    ASSERT_EQ(d.rangecount.size(), 2u);
    EXPECT_EQ(d.rangecount[0], (CompareRow{0, 2, 2, 0, 0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(d.rangecount[1], (CompareRow{0, 1, 0, 0, 1, 0, 0, 0, 0, 0}));  // B 85 of 50 = 170
    EXPECT_EQ(d.rangetotal, (CompareRow{0, 3, 2, 0, 1, 0, 0, 0, 1, 1}));

    // The table has one column per class plus a Total column. Its lines are separated by "\n\r",
    // with a blank line after the header.
    CompareTable t = maketable({{1, 1}, {2, 1}}, d);
    const std::string L = "\n\r";
    EXPECT_EQ(t.tablelabel, " Range" + L + L + "95-100" + L + "90-94" + L + "85-89" + L + "80-84" + L +
                                "75-79" + L + "70-74" + L + "65-69" + L + "55-64" + L + "00-54" + L);
    ASSERT_EQ(t.grades.size(), 3u);
    EXPECT_EQ(t.grades[0], " 1" + L + L + " 2" + L + " 2" + L + " 0" + L + " 0" + L + " 0" + L + " 0" +
                               L + " 0" + L + " 1" + L + " 1" + L);
    EXPECT_EQ(t.grades[2].substr(0, 9), "Total" + L + L);
    EXPECT_EQ(t.openclasses,
              QString::fromStdString("List of Compared Classes" + L + "   1.   Math1.TLK" + L + "   2.   Math2.TLK" + L));
    EXPECT_EQ(t.openclass, "List of Compared Titles" + L + "   1.   Q1:  Quiz" + L + "   2.   Q1:  Quiz" + L);
    // The class names drop their .TLK and are joined by "/ ", while the title codes are joined by
    // " & ".
    EXPECT_EQ(t.classnames, "Math1/ Math2");
    EXPECT_EQ(t.titlecodes, "Q1 & Q1");

    ChartModel m = comparechart(ChartKind::Line, t, d);
    EXPECT_EQ(m.title, "Comparisons for Math1/ Math2");
    EXPECT_EQ(m.rangetitle, "Range for Q1 & Q1");
    ASSERT_EQ(m.sets.size(), 2u);
    // A chart set runs from the lowest range up to the top one, the reverse of the row order.
    // Class 1's row read backwards gives 1, 1, 0, 0, 0, 0, 0, 2, 2.
    EXPECT_EQ(m.sets[0].values, (std::vector<double>{1, 1, 0, 0, 0, 0, 0, 2, 2}));
    EXPECT_EQ(m.labels.front(), "00-54");
    EXPECT_EQ(m.labels.back(), "95-100");

    // Five classes: five sets and five class columns before the total.
    std::vector<Compared> five;
    for (int s = 1; s <= 5; ++s) {
        // The five marks are 60, 70, 80, 90 and 100. They land one each in ranges 8, 6, 4, 2 and
        // 1, and average 80.
        putclass({marks({std::to_string(50 + 10 * s)})}, s, "/d/C" + std::to_string(s) + ".TLK");
        five.push_back({s, 1});
    }
    CompareDist d5 = countdist(five);
    CompareTable t5 = maketable(five, d5);
    EXPECT_EQ(t5.grades.size(), 6u);
    EXPECT_EQ(t5.classnames, "C1/ C2/ C3/ C4/ C5");
    EXPECT_EQ(comparechart(ChartKind::Bar, t5, d5).sets.size(), 5u);
    EXPECT_EQ(d5.rangetotal, (CompareRow{0, 1, 1, 0, 1, 0, 1, 0, 1, 0}));
    CompareStats s5 = comparestats(five);
    EXPECT_EQ(s5.panels.size(), 5u);
    EXPECT_EQ(s5.totals.average, "Average  80");
}
