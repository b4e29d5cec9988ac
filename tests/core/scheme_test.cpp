/*
 * Checks how a class's grading scheme is read. This covers the weight snapshot text (method, four
 * option flags and 26 drop flags), the older carriage-return percent list, what afterload fills
 * for each weighting method, and anydrop. Each test sets fields on the current class and then
 * calls the reader. The titles helper builds the title rows those readers look at.
 */
#include "core/scheme.h"
#include "coretest.h"

using namespace tw;

namespace {

class Scheme : public twtest::CoreTest {
protected:
    // Replaces the titles with an empty row 0 plus one row per pair, each weighted ten times its
    // index (title 1 is 10, title 2 is 20). ntitles is set to the row count without row 0.
    void titles(std::initializer_list<std::pair<const char*, const char*>> countin_dropyn)
    {
        ClassRec& c = cur();
        c.titles.assign(1, GradeTitleRec{});
        for (auto [countin, dropyn] : countin_dropyn) {
            GradeTitleRec t;
            t.countin = countin;
            t.dropyn = dropyn;
            t.weight = Currency(static_cast<int>(c.titles.size()) * 10);
            c.titles.push_back(t);
        }
        c.ntitles = static_cast<Integer>(c.titles.size() - 1);
    }
};

// Adds 26 drop fields, each after a comma, to the five leading fields, so a well-formed snapshot
// has 31 comma-separated fields.
std::string snapshot(const std::string& first5, const std::string& dropfield = " 0")
{
    std::string s = first5;
    for (int t = 1; t <= 26; ++t) {
        s += "," + dropfield;
    }
    return s;
}

TEST_F(Scheme, SnapshotGrammar)
{
    struct Case {
        std::string text;
        bool parsed;
        Integer method, dropabs, dropsingle, noredist, droptype;
    };
    // A flag of 1 turns the option on (-1), and any other number, 2 included, leaves it off (0).
    // The method is rounded, so 0.6 gives 1. After any failure the method stays at clearclass's 5,
    // and curmethod follows weightmethod.
    const Case cases[] = {
        {"", false, 5, 0, 0, 0, 0},
        {"   ", false, 5, 0, 0, 0, 0},
        {snapshot("2,0,1,0,1", "0"), true, 2, 0, -1, 0, -1},
        {snapshot("2,0,2,0,1", "0"), true, 2, 0, 0, 0, -1},      // 2 leaves the option off
        {snapshot(" 1, 1, 0, 1, 0"), true, 1, -1, 0, -1, 0},
        {snapshot(" 3, 1, 1, 1, 1"), true, 3, -1, -1, -1, -1},
        {snapshot(" 0.6, 0, 0, 0, 0"), true, 1, 0, 0, 0, 0},    // method is rounded
        {snapshot(" 0, x, 0, 0, 0"), false, 5, 0, 0, 0, 0},      // a flag that is no number
        {snapshot(" 0, 1, 0, 0, 0", "?"), false, 5, 0, 0, 0, 0}, // a drop flag that is no number
        {" 0, 1, 0, 0, 0, 2", false, 5, 0, 0, 0, 0},             // too few fields
        {snapshot(" 0, , 0, 0, 0"), false, 5, 0, 0, 0, 0},       // an empty field
        {snapshot(" 1e9, 0, 0, 0, 0"), false, 5, 0, 0, 0, 0},    // a method beyond 16 bits
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        clearclass();
        cur().dropabs = -1;  // a failed parse must not leave options behind
        cur().weightsnapshot = k.text;
        EXPECT_EQ(parsesnapshot(), k.parsed);
        EXPECT_EQ(cur().weightmethod, k.method);
        // A blank snapshot fails before any option is touched, so the -1 set above survives. A
        // non-blank snapshot that fails resets dropabs to 0.
        EXPECT_EQ(cur().dropabs, k.parsed ? k.dropabs : (k.text.find_first_not_of(' ') == std::string::npos ? -1 : 0));
        EXPECT_EQ(cur().dropsingle, k.dropsingle);
        EXPECT_EQ(cur().noredist, k.noredist);
        EXPECT_EQ(cur().droptype, k.droptype);
        EXPECT_EQ(curmethod, k.method);
    }
}

TEST_F(Scheme, DropFlagsOfTheSnapshot)
{
    // The fields are method 1, dropabs 1, dropsingle 0, noredist 0, droptype 1, then drop flag 1
    // set to 2; the loop adds drop flags 2 to 25.
    std::string s = " 1, 1, 0, 0, 1, 2";
    for (int t = 2; t <= 25; ++t) {
        s += ", 0";
    }
    s += ", 2";  // the last field is the rest of the text
    cur().weightsnapshot = s;
    ASSERT_TRUE(parsesnapshot());
    EXPECT_EQ(cur().dropflags[1], Currency(2));
    EXPECT_EQ(cur().dropflags[2], Currency(0));
    EXPECT_EQ(cur().dropflags[26], Currency(2));
    // Drop flags go to indexes 1 to 26 only, so index 0 and index 27 stay 0.
    EXPECT_EQ(cur().dropflags[0], Currency(0));
    EXPECT_EQ(cur().dropflags[27], Currency(0));
}

TEST_F(Scheme, OldPercents)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<int, double>> weights;  // type, weight; the rest 0
    };
    // Builds "1\r2\r...\r26", which gives each type t the weight t.
    std::string full;
    std::vector<std::pair<int, double>> each;
    for (int t = 1; t <= 26; ++t) {
        full += (t > 1 ? "\r" : "") + std::to_string(t);
        each.emplace_back(t, t);
    }
    // Each field is read by its leading number. "40.00005 pct" rounds to 40 at four places, since
    // the tie goes to even, and " abc" gives 0. In the fourth case type 26 gets "7\r8", whose
    // leading number is 7.
    const Case cases[] = {
        {"26 fields", full, each},
        {"empty", "", {}},
        {"fields with text", "40.00005 pct\r abc\r 33.333", {{1, 40.0}, {3, 33.333}}},
        {"last field takes the rest", std::string(25, '\r') + "7\r8", {{26, 7}}},
        // Kept with a decimal comma by an earlier save: the same weights as with a full stop.
        {"decimal comma", "0\r0\r0\r0\r0\r0\r20,5\r0\r29,5\r25\r0\r25", {{7, 20.5}, {9, 29.5}, {10, 25}, {12, 25}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        parseoldpercents(k.text);
        // Types not listed must read 0. The empty case follows the full one without a clear, so
        // parseoldpercents resets all 26 types itself.
        std::array<Currency, 27> want{};
        for (auto [t, w] : k.weights) {
            want[t] = Currency::fromDouble(w);
        }
        for (int t = 1; t <= 26; ++t) {
            EXPECT_EQ(cur().typeweights[t], want[t]) << "type " << t;
        }
    }
}

TEST_F(Scheme, AfterLoadByMethod)
{
    struct Case {
        Integer method;
        bool itemweights;  // weights copied from the titles
        bool countflags;   // flags built from countin
        bool typeweights;  // oldpercents read
    };
    // Method 0 copies the title weights into itemweights, and method 1 reads oldpercents. Methods
    // 2 and 5 build count flags from countin, and method 3 builds the flags and reads the
    // percents.
    const Case cases[] = {
        {0, true, false, false}, {1, false, false, true}, {2, false, true, false},
        {3, false, true, true},  {5, false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.method);
        clearclass();
        // The countin texts "N", " N" and "N " all give flag 2, so blanks around the N are
        // ignored, while lower-case "n" and empty text give 1.
        titles({{"N", "Y"}, {" N", "N"}, {"N ", "N"}, {"n", "N"}, {"", "N"}});
        cur().weightmethod = k.method;
        cur().oldpercents = "50\r50";
        cur().typeweights[20] = 9;  // always cleared
        afterload();
        // Both arrays are sized ntitles+1 for every method, even when the method leaves them at
        // zero.
        ASSERT_EQ(cur().itemweights.size(), 6u);
        ASSERT_EQ(cur().countflags.size(), 6u);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(cur().itemweights[i], k.itemweights ? Currency(i * 10) : Currency(0)) << i;
        }
        const int flags[6] = {0, 2, 2, 2, 1, 1};  // "n" and "" are counted
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(cur().countflags[i], k.countflags ? Currency(flags[i]) : Currency(0)) << i;
        }
        EXPECT_EQ(cur().typeweights[1], k.typeweights ? Currency(50) : Currency(0));
        EXPECT_EQ(cur().typeweights[20], Currency(0));
    }
}

TEST_F(Scheme, AfterLoadClearsDropAbsUnderTypeWeightsOnly)
{
    // Method 1 clears dropabs and method 0 keeps it. With droptype also set (598) method 1 keeps
    // it as well.
    for (Integer method : {0, 1}) {
        clearclass();
        cur().weightmethod = method;
        cur().dropabs = -1;
        afterload();
        EXPECT_EQ(cur().dropabs, method == 1 ? 0 : -1) << method;
    }
    clearclass();
    cur().weightmethod = 1;
    cur().dropabs = -1;
    cur().droptype = -1;
    afterload();
    EXPECT_EQ(cur().dropabs, -1);
}

TEST_F(Scheme, AfterLoadSkipRoundBuildsTheWorkingSet)
{
    classvalues();
    // With skipround 1, afterload builds working set 4 from the letter values, so index 2 holds
    // A's default of 95. With skipround 0 the set chosen before the call stays.
    cur().skipround = 1;
    cur().roundset = 2;
    afterload();
    EXPECT_EQ(cur().roundset, 4);
    EXPECT_EQ(cur().roundvalues[4][2], 95.f);
    cur().skipround = 0;
    cur().roundset = 2;
    afterload();
    EXPECT_EQ(cur().roundset, 2);
}

TEST_F(Scheme, AnyDrop)
{
    EXPECT_EQ(anydrop(), 0);
    // A lower-case y does not count. " Y " on the second title, blanks and all, does count, and
    // anydrop then gives 2.
    titles({{"", "N"}, {"", "y"}});
    EXPECT_EQ(anydrop(), 0);
    titles({{"", "N"}, {"", " Y "}});
    EXPECT_EQ(anydrop(), 2);
}

}  // namespace
