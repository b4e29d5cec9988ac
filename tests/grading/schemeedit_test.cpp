// What the grading editors compute apart from their windows: equal shares, the total check, the
// scheme texts, the clipboard blocks, checkround and the letter values shared with new classes.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include "core/globals.h"
#include "core/marks.h"
#include "core/scheme.h"
#include "core/settings.h"
#include "grading/schemeedit.h"
#include "gradingtest.h"
#include "platform/locale.h"
#include "platform/settingsstore.h"

using namespace tw;
using namespace gradingtest;

namespace {

// Each row but the last gets the rounded share, and the last row takes what is left so the shares
// sum to exactly 100. For example, seven rows at three places give 6 × 14.286 = 85.716, leaving
// 14.284; sixty-four rows give 63 × 1.562 = 98.406, leaving 1.594; six rows at whole numbers give
// 5 × 17 = 85, leaving 15.
TEST(EqualShares, ItemsAtThousandthsAndTypesAtWholeNumbers)
{
    // n is the row count, decimals the places of each share, share the text of every row before
    // the last and last the text of the final row.
    struct Case {
        int n, decimals;
        const char* share;
        const char* last;
    } cases[] = {
        {3, 3, "33.333", "33.334"}, {7, 3, "14.286", "14.284"}, {64, 3, "1.562", "1.594"},
        {3, 0, "33", "34"},         {6, 0, "17", "15"},         {8, 0, "12", "16"},
        {1, 3, "100", "100"},       {4, 0, "25", "25"},
    };
    for (const Case& k : cases) {
        std::vector<Currency> v = equalshares(k.n, k.decimals);
        ASSERT_EQ(v.size(), static_cast<std::size_t>(k.n)) << k.n;
        Currency sum;
        for (int i = 0; i < k.n; ++i) {
            sum += v[static_cast<std::size_t>(i)];
            EXPECT_EQ(shorttext(v[static_cast<std::size_t>(i)]), i + 1 < k.n ? k.share : k.last)
                << k.n << " rows, share " << i;
        }
        EXPECT_EQ(sum, Currency(100)) << k.n;
    }
    // Zero rows yield no shares at all rather than a single row of 100.
    EXPECT_TRUE(equalshares(0, 3).empty());
}

// The check compares the exact four-place value, so one ten-thousandth either side of 100 fails,
// while "100.00" passes because it parses to the same value as "100".
TEST(TotalCheck, OnlyExactlyOneHundredPasses)
{
    struct Case {
        const char* total;
        bool ok;
    } cases[] = {{"99.9999", false}, {"100", true}, {"100.0001", false}, {"0", false}, {"100.00", true}};
    for (const Case& k : cases) {
        EXPECT_EQ(totalok(cur(k.total)), k.ok) << k.total;
    }
}

TEST(SchemeTexts, WeightsAndPoints)
{
    // Only entries 1 through 26 of the array are written, after the five leading fields, so
    // drops[12] comes out as the twelfth of those 26 values.
    std::array<Currency, 28> none{};
    std::array<Currency, 28> drops{};
    drops[12] = 2;
    std::string zeros26;
    for (int t = 0; t < 26; ++t) {
        zeros26 += ", 0";
    }
    EXPECT_EQ(weightsnapshot(0, false, true, -1, false, none), " 0, 0, 1,0, 0" + zeros26);
    std::string withT = ", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2";
    for (int t = 13; t <= 26; ++t) {
        withT += ", 0";
    }
    EXPECT_EQ(weightsnapshot(1, true, false, 1, true, drops), " 1, 1, 0, 1, 1" + withT);
    EXPECT_EQ(weightsnapshot(3, false, false, 0, false, none), " 3, 0, 0, 0, 0" + zeros26);
    // The points text is the method number followed by thirty zeros, with no space after the
    // commas.
    std::string pts = " 2";
    for (int i = 0; i < 30; ++i) {
        pts += ",0";
    }
    EXPECT_EQ(pointsnapshot(2), pts);
    EXPECT_EQ(pointsnapshot(2).substr(0, 10), " 2,0,0,0,0");
    // Every text the editors write reads back through the class reader's parser.
    classes[1] = ClassRec{};
    curclass = 1;
    classes[1].weightsnapshot = weightsnapshot(1, true, false, 1, true, drops);
    ASSERT_TRUE(parsesnapshot());
    EXPECT_EQ(classes[1].weightmethod, 1);
    EXPECT_EQ(classes[1].dropabs, -1);
    EXPECT_EQ(classes[1].noredist, -1);
    EXPECT_EQ(classes[1].droptype, -1);
    EXPECT_EQ(classes[1].dropflags[12], Currency(2));
}

TEST(ClipboardBlocks, ExactBytes)
{
    // Lines follow the tag, each after a carriage return, and the last argument adds one more
    // carriage return at the end.
    EXPECT_EQ(makeblock("5z", {"40", "40", "20"}, false), "5z\r40\r40\r20");
    EXPECT_EQ(makeblock("4z", {"Y", "N", "Y"}, false), "4z\rY\rN\rY");
    EXPECT_EQ(makeblock("4z", {}, false), "4z\r");  // no titles
    std::vector<Text> minimums = {"99.5", "97", "92.5", "89", "86.5", "82.5", "78.5",
                                  "76.5", "72.5", "68.5", "66.5", "62.5", "58.5"};
    EXPECT_EQ(makeblock("12z", minimums, true),
              "12z\r99.5\r97\r92.5\r89\r86.5\r82.5\r78.5\r76.5\r72.5\r68.5\r66.5\r62.5\r58.5\r");
}

// A block is accepted only if its first line equals the tag exactly, so "4z", "6z" or an empty
// text are refused when "5z" is expected. With need 0 any number of lines passes, none included.
// With need 13 there must be thirteen lines, and a final carriage return does not add an empty
// fourteenth.
TEST(ClipboardBlocks, ReadingChecksTagAndLines)
{
    struct Case {
        const char* text;
        const char* tag;
        std::size_t need;
        bool ok;
        std::vector<Text> lines;
    } cases[] = {
        {"5z\r40\r40\r20", "5z", 0, true, {"40", "40", "20"}},
        {"5z\r40", "5z", 0, true, {"40"}},
        {"5z", "5z", 0, true, {}},
        {"4z\rY\rN", "5z", 0, false, {}},
        {"6z\r10", "5z", 0, false, {}},
        {"", "5z", 0, false, {}},
        {"12z\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r13\r", "12z", 13, true,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}},
        {"12z\r1\r2\r3\r", "12z", 13, false, {}},
        {"5z\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r13\r", "12z", 13, false, {}},
    };
    for (const Case& k : cases) {
        std::optional<std::vector<Text>> r = readblock(k.text, k.tag, k.need);
        ASSERT_EQ(r.has_value(), k.ok) << k.text;
        if (r) {
            EXPECT_EQ(*r, k.lines) << k.text;
        }
    }
}

// For every method a state of 0 becomes 2 and a nonzero state is left as it is. Methods 0, 2 and 5
// touch only the item state, method 1 only the type state, and method 3 both.
TEST(CheckRound, StatesPerMethod)
{
    struct Case {
        Integer method, item, type;
        Integer itemafter, typeafter;
    } cases[] = {
        {0, 0, 0, 2, 0}, {0, 1, 0, 1, 0}, {1, 0, 0, 0, 2}, {1, 0, 1, 0, 1},
        {2, 0, 0, 2, 0}, {2, 1, 1, 1, 1}, {3, 0, 0, 2, 2}, {3, 2, 1, 2, 1}, {5, 0, 0, 2, 0},
    };
    for (const Case& k : cases) {
        ClassRec c;
        c.weightmethod = k.method;
        c.itemstate = k.item;
        c.typestate = k.type;
        checkround(c);
        EXPECT_EQ(c.itemstate, k.itemafter) << "method " << k.method;
        EXPECT_EQ(c.typestate, k.typeafter) << "method " << k.method;
    }
}

// Surrounding spaces are trimmed and a comma reads as the decimal point. A leading minus with
// digits is accepted, but an empty cell, letters, trailing letters or a lone minus are refused.
TEST(LetterValues, CellsMustBeNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        const char* value;
    } cases[] = {{"91", true, "91"}, {" 92.5 ", true, "92.5"}, {"92,5", true, "92.5"},
                 {"", false, ""},    {"ABC", false, ""},       {"9A", false, ""},
                 {"-", false, ""},   {"-3", true, "-3"}};
    for (const Case& k : cases) {
        std::optional<Currency> v = lettercell(k.text);
        ASSERT_EQ(v.has_value(), k.ok) << k.text;
        if (v) {
            EXPECT_EQ(*v, cur(k.value)) << k.text;
        }
    }
}

class LetterSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removing the settings folder ensures no LetterString is left over from an earlier test.
        // classvalues then gives class 1 its own default letter values, so letter 3 starts at 90.
        QDir(settingsfolder()).removeRecursively();
        classes[1] = ClassRec{};
        classes[1].inuse = 10;
        curclass = 1;
        classvalues();
    }
    // One test switches the user locale to German, so it is restored after each test.
    void TearDown() override { resetuserlocale(); }
    static QString setting() { return GetSetting(appname, "startup", "LetterString"); }
};

TEST_F(LetterSetting, TickedBoxWritesWithPointWhateverTheLocale)
{
    setuserlocale(QLocale(QLocale::German, QLocale::Germany));
    classes[1].lettervalues[3] = cur("92.5");
    // With the box ticked, entry 0 becomes the marker 343 and all fourteen entries are written,
    // each followed by an apostrophe, using a point even under a German locale.
    ASSERT_TRUE(saveletters(true));
    EXPECT_EQ(classes[1].lettervalues[0], Currency(343));
    EXPECT_EQ(setting(), "343'99'95'92.5'88'85'80'78'75'70'68'65'60'55'");
    // A new class takes the values back.
    classes[2] = ClassRec{};
    curclass = 2;
    classvalues();
    // A fresh class starts from its defaults, and getletterstring then replaces them with the
    // shared values, marker included.
    getletterstring();
    EXPECT_EQ(classes[2].lettervalues[0], Currency(343));
    EXPECT_EQ(classes[2].lettervalues[3], cur("92.5"));
}

TEST_F(LetterSetting, ClearBoxNeverClearsTheSharedValues)
{
    SaveSetting(appname, "startup", "LetterString", "343'99'95'91'88'85'80'78'75'70'68'65'60'55'");
    // A clear box sets the class's marker to 243 but leaves the stored setting untouched; only the
    // second argument set to true empties it.
    ASSERT_TRUE(saveletters(false));
    EXPECT_EQ(classes[1].lettervalues[0], Currency(243));
    EXPECT_EQ(setting(), "343'99'95'91'88'85'80'78'75'70'68'65'60'55'");
    // Switching sharing off empties it.
    ASSERT_TRUE(saveletters(false, true));
    EXPECT_EQ(classes[1].lettervalues[0], Currency(243));
    EXPECT_EQ(setting(), "");
}

TEST_F(LetterSetting, ReadsCommaValuesAndIgnoresDamagedTexts)
{
    struct Case {
        const char* text;
        const char* third;  // value of letter 3 after reading
    } cases[] = {
        {"343'99'95'90,5'88'85'80'78'75'70'68'65'60'55'", "90.5"},
        {"343'99'95'90.25'88'85'80'78'75'70'68'65'60'55'", "90.25"},
        {"343'99'95'", "90"},  // fewer than fourteen values: the class keeps its own
        {"", "90"},
    };
    for (const Case& k : cases) {
        // classvalues restores the defaults on each pass, so a damaged text leaves letter 3 at its
        // default of 90 instead of the previous case's value.
        classvalues();
        SaveSetting(appname, "startup", "LetterString", k.text);
        getletterstring();
        EXPECT_EQ(classes[1].lettervalues[3], cur(k.third)) << k.text;
    }
}

}  // namespace
