// The classes of tests/fixtures/averages: every NAME.TLK there is read through the class file
// reader and each student's average and letter compared with NAME.txt (ID, a tab, the average
// with four decimals, a tab, the letter text in double quotes; one line per student of the
// sorted roster). Any pair dropped into the folder is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/classfile.h"
#include "core/globals.h"
#include "core/marks.h"
#include "grading/averages.h"
#include "grading/rounding.h"
#include "gradingtest.h"
#include "platform/msgbox.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

using namespace tw;
using namespace gradingtest;
namespace fs = std::filesystem;

namespace {

// The fixture pairs live in the averages subfolder of the fixtures root that the build names in
// TW_FIXTURES.
const fs::path folder = fs::path(TW_FIXTURES) / "averages";

// Splits text into lines on '\n' and drops one trailing '\r', so files saved with CRLF compare the
// same as LF files; for example "a\r\n\nb\n" gives {"a", "", "b"}, and empty text gives no lines.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // A final newline adds no empty last line, because the loop stops once start reaches the end
    // of the text.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        out.push_back(line);
        // When no '\n' is left, end is text.size(), so start passes the end and the loop stops.
        start = end + 1;
    }
    return out;
}

// Opens a class file into slot 1 as the program does.
bool openclass(const std::string& path)
{
    // The table is emptied and slot 1 made current and cleared before the path is set, so nothing
    // from an earlier class is left when readclass fills the slot.
    emptytable();
    curclass = 1;
    clearclass();
    classes[1].filepath = path;
    classes[1].inuse = 10;
    readclass();
    // The open counts as a success only if readclass leaves the slot's path set.
    return !classes[1].filepath.empty();
}

TEST(AverageFixtures, EveryClassGivesItsExpectedAveragesAndLetters)
{
    // Any message box raised while reading is recorded in boxes.shown instead of being shown, and
    // each class must raise none.
    ScriptedMsgBox boxes;
    nameid = 68;
    // The default values and the letter names and legends are set once, before any class is read,
    // and serve every file in the folder.
    defaultvalues();
    letternames();
    letterlegends();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.path().extension() == ".TLK") {
            files.push_back(e.path());
        }
    }
    // directory_iterator gives no fixed order, so the files are sorted to make runs and failure
    // traces repeatable.
    std::sort(files.begin(), files.end());
    // Stops an empty or mistyped folder from passing with nothing checked.
    ASSERT_FALSE(files.empty()) << "no class files in " << folder;
    for (const fs::path& tlk : files) {
        SCOPED_TRACE(tlk.filename().string());
        fs::path txt = tlk;
        txt.replace_extension(".txt");
        ASSERT_TRUE(fs::exists(txt)) << "no expected values beside the class file";
        ASSERT_TRUE(openclass(tlk.string()));
        // gtest evaluates the streamed message only when the check fails, so front() is reached
        // only when at least one box was shown.
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        std::vector<std::string> expected = lines(twtest::slurp(txt.string()));
        // An ASSERT ends the whole test, so a count mismatch in one file stops the files that sort
        // after it from being checked.
        ASSERT_EQ(static_cast<int>(expected.size()), classes[1].nstudents)
            << "one line per student";
        for (int k = 1; k <= classes[1].nstudents; ++k) {
            // curindex selects the student that studentavg works on, and the average comes back in
            // curavg.
            curindex = static_cast<Integer>(k);
            TypeCounts counts;
            TypeAmounts earned;
            TypeAmounts possible;
            studentavg(counts, earned, possible);
            std::string average = fourplaces(curavg);
            Integer row = 0;
            // lettergrade takes row by reference, and the value it leaves there is not used.
            std::string text = lettergrade(row);
            // Builds the expected line's shape; for example, ID "S1" with 87.5 and letter "B+"
            // gives S1, a tab, 87.5000, a tab, then "B+" in double quotes.
            std::string got = classes[1].students[k].id + "\t" + average + "\t\"" + text + "\"";
            // Students are numbered from 1, and line k-1 of the .txt file belongs to student k.
            EXPECT_EQ(got, expected[static_cast<std::size_t>(k - 1)]) << "student " << k;
        }
    }
}

// ---- the classes committed in the folder, as designed ---------------------------------------------

struct Design {
    // The file name, used both in the temporary folder and in the optional output folder.
    const char* file;
    std::vector<TitleDef> titles;
    // One row per student, with one mark per title in title order.
    std::vector<std::vector<std::string>> marks;
    SchemeDef scheme;
    // Copied into the saved class's skipround; after reading, a 1 is expected to show as roundset
    // 4 and anything else as 0.
    int skipround = 0;
    int cvalue = 75;  // the class's value of the letter "C"
    // Stored as custom category entry 1; types.TLK sets it to "Lab Safety~LS" so that its "LS"
    // titles have a type.
    std::string custom1 = {};
};

// A weighted title: the fields are type, maximum, weight text, droppable, and counted, which is
// always true here.
TitleDef W(const char* type, int max, const char* weight, bool drop = false)
{
    return {type, max, weight, drop, true};
}
// A points title: its weight is "0" and it can never be dropped; only whether it is counted can
// vary.
TitleDef P(const char* type, int max, bool counted = true) { return {type, max, "0", false, counted}; }

// Starts from the method's default scheme and overrides the three drop switches, the types that
// are droppable, and the per-type weights given as (type number, weight text) pairs.
SchemeDef make(int method, bool dropabs, bool dropsingle, bool droptype, std::vector<int> types,
                std::vector<std::pair<int, const char*>> weights = {})
{
    SchemeDef s = scheme(method);
    s.dropabs = dropabs;
    s.dropsingle = dropsingle;
    s.droptype = droptype;
    s.droptypes = std::move(types);
    s.typeweights = std::move(weights);
    return s;
}

std::vector<Design> designs()
{
    // Six classes, covering method 0 twice (weights, drops), method 0 with a single drop, method 1
    // with a custom type, and methods 2 and 3; their marks mix numbers, fractions, letters and the
    // ABS, CUT, NON, EXC and NEW codes.
    return {
        {"weights.TLK",
         {W("T ", 100, "40"), W("Q ", 20, "20"), W("HW", 10, "25"), W("L ", 30, "15"),
          W("X ", 10, "5")},
         {{"90", "15", "8", "20", "10"},
          {"C", "ABS", "CUT", "NON", "NEW"},
          {"89.5", "18", "9", "27", "EXC"},
          {"NEW", "NEW", "NEW", "NEW", "NEW"},
          {"100", "20", "10", "30", "10"},
          {"77", "13", "7", "10", "3"},
          {"B+", "16", "6", "25", "CUT"},
          {"92.5", "18.5", "9.25", "27.75", "NEW"}},
         make(0, false, false, false, {}), 0, 77},
        {"drops.TLK",
         {W("A ", 100, "20", true), W("A ", 100, "20", true), W("A ", 100, "20", true),
          W("FE", 100, "40"), W("X ", 10, "10", true)},
         {{"60", "60", "90", "80", "2"},
          {"ABS", "60", "90", "80", "NEW"},
          {"70", "CUT", "95", "100", "10"},
          {"NEW", "NEW", "NEW", "50", "NEW"},
          {"80", "80", "80", "80", "0"}},
         make(0, true, false, true, {1, 13})},
        {"single.TLK",
         {W("T ", 100, "30", true), W("T ", 100, "30", true), W("Q ", 50, "40", true),
          W("X ", 20, "10", true)},
         {{"70", "90", "40", "0"},
          {"85", "85", "45", "20"},
          {"60", "NEW", "30", "NEW"},
          {"ABS", "ABS", "ABS", "5"}},
         make(0, false, true, false, {13})},
        {"types.TLK",
         {P("T ", 100), P("T ", 50), P("Q ", 10), P("Q ", 10), P("HW", 100), P("LS", 10),
          P("X ", 20)},
         {{"90", "40", "8", "9", "75", "10", "10"},
          {"70", "35", "ABS", "EXC", "50", "NEW", "NEW"},
          {"CUT", "50", "10", "NON", "B", "5", "20"},
          {"NEW", "NEW", "NEW", "NEW", "NEW", "NEW", "NEW"},
          {"NEW", "NEW", "NEW", "NEW", "NEW", "NEW", "20"}},
         make(1, false, false, false, {}, {{12, "40"}, {10, "30"}, {6, "20"}, {14, "10"}, {13, "10"}}),
         0, 75, "Lab Safety~LS"},
        {"points.TLK",
         {P("T ", 100), P("Q ", 50), P("Q ", 40, false), P("X ", 10), P("L ", 25)},
         {{"90", "45", "40", "10", "20"},
          {"EXC", "40", "NEW", "NEW", "ABS"},
          {"C", "38", "0", "CUT", "18"},
          {"NEW", "NEW", "NEW", "NEW", "NEW"},
          {"100", "50", "40", "10", "25"},
          {"81.625", "50", "0", "NEW", "25"},
          {"20.007", "25", "0", "NEW", "25"}},
         make(2, false, false, false, {}), 1, 77},
        {"pointtypes.TLK",
         {P("T ", 30), P("T ", 20), P("Q ", 50), P("X ", 5), P("Q ", 50, false), P("L ", 10)},
         {{"27", "18", "40", "0", "50", "10"},
          {"ABS", "15", "NEW", "5", "10", "0"},
          {"20", "CUT", "33", "EXC", "1", "5"},
          {"NEW", "NEW", "NEW", "NEW", "NEW", "NEW"},
          {"29", "17", "43", "1.5", "NEW", "NEW"},
          {"10", "NEW", "20", "NEW", "NEW", "NEW"}},
         make(3, false, false, false, {}, {{12, "60"}, {10, "40"}})},
    };
}

// The class as it is saved: the scheme lives in the two header texts and the title fields.
ClassRec saved(const Design& d)
{
    // The item weights, count flags, drop flags, type weights, drop switches and method are wiped
    // after being set. This leaves the scheme to be written only through the snapshot text, the
    // old-percents text for methods 1 and 3, and the title fields.
    ClassRec c = buildclass(d.titles, d.marks, d.scheme);
    c.lettervalues[8] = d.cvalue;
    c.skipround = static_cast<Integer>(d.skipround);
    c.customcats[1] = d.custom1;
    c.weightsnapshot = snapshottext(d.scheme);
    if (d.scheme.method == 1 || d.scheme.method == 3) {
        c.oldpercents = oldpercentstext(d.scheme);
    }
    for (int i = 1; i <= c.ntitles; ++i) {
        // Title weights are zeroed for every method except 0, the only one that weights single
        // titles.
        if (d.scheme.method != 0) {
            c.titles[i].weight = 0;
        }
    }
    c.itemweights.clear();
    c.countflags.clear();
    c.dropflags.fill(Currency());
    c.typeweights.fill(Currency());
    // The stored method is overwritten, so the check on weightmethod after reading passes only if
    // the reader rebuilds the method from the saved texts.
    c.weightmethod = 5;
    c.dropabs = c.dropsingle = c.noredist = c.droptype = 0;
    return c;
}

// Writes the designs, reads them back through the class reader and checks that the scheme comes
// back as designed. With TW_WRITE_AVERAGE_FIXTURES set to a folder the files are also written
// there: that is how the committed fixtures were made.
TEST(AverageFixtures, DesignedClassesLoadWithTheirScheme)
{
    ScriptedMsgBox boxes;
    nameid = 68;
    twtest::TempDir dir;
    // When the variable is unset or empty, the files go only to the temporary folder, which
    // disappears with dir.
    const char* out = std::getenv("TW_WRITE_AVERAGE_FIXTURES");
    for (const Design& d : designs()) {
        SCOPED_TRACE(d.file);
        std::string bytes = twtest::writetk8(saved(d));
        twtest::spit(dir.file(d.file), bytes);
        if (out != nullptr && *out != '\0') {
            twtest::spit(std::string(out) + "/" + d.file, bytes);
        }
        ASSERT_TRUE(openclass(dir.file(d.file)));
        // A fresh build from the same design gives the in-memory scheme to compare against, since
        // saved() wiped those fields.
        ClassRec designed = buildclass(d.titles, d.marks, d.scheme);
        const ClassRec& c = classes[1];
        EXPECT_EQ(c.weightmethod, d.scheme.method);
        // dropabs is expected back only for methods 0 and 2, or when a single or by-type drop is
        // also on; for method 1 or 3 alone it is expected to be lost.
        EXPECT_EQ(c.dropabs != 0, d.scheme.dropabs && (d.scheme.method % 2 == 0 ||
                                                      d.scheme.dropsingle || d.scheme.droptype));
        EXPECT_EQ(c.dropsingle != 0, d.scheme.dropsingle);
        EXPECT_EQ(c.droptype != 0, d.scheme.droptype);
        EXPECT_EQ(c.dropflags, designed.dropflags);
        EXPECT_EQ(c.typeweights, designed.typeweights);
        // Item weights are compared only for method 0 and count flags only for methods 2 and 3;
        // method 1 checks neither.
        if (d.scheme.method == 0) {
            EXPECT_EQ(c.itemweights, designed.itemweights);
        } else if (d.scheme.method > 1) {
            EXPECT_EQ(c.countflags, designed.countflags);
        }
        EXPECT_EQ(c.lettervalues[8], Currency(d.cvalue));
        EXPECT_EQ(c.roundset, d.skipround == 1 ? 4 : 0);
        // The reader must return one student per row of marks.
        EXPECT_EQ(c.nstudents, static_cast<Integer>(d.marks.size()));
    }
    // Checked once after every design has been written and read back.
    EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
