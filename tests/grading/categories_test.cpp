// Grade type codes, descriptions and captions with the class's own modifiable types.
#include <gtest/gtest.h>

#include <array>

#include "core/globals.h"
#include "grading/categories.h"
#include "gradingtest.h"

using namespace tw;
using namespace gradingtest;

namespace {

// The three tables, indexed by type number 0 to 26, as the fill functions write them.
struct Filled {
    std::array<Text, 27> codes;
    std::array<Text, 27> names;
    std::array<Text, 27> captions;
};

// Builds an empty class, writes each (entry, text) pair into customcats, makes the class current
// and only then fills the three tables, so the fill functions see the custom texts. Entry 0 of
// each table is preset to "untouched" so the tests can see that type 0 is never written.
Filled fillfor(const std::vector<std::pair<int, std::string>>& entries)
{
    ClassRec c = buildclass({}, {}, scheme(0));
    for (const auto& [k, text] : entries) {
        c.customcats[static_cast<std::size_t>(k)] = text;
    }
    useclass(c);
    Filled f;
    f.codes[0] = f.names[0] = f.captions[0] = "untouched";
    catcodes(f.codes);
    catnames(f.names);
    catlist(f.captions);
    return f;
}

TEST(Categories, DefaultTable)
{
    // Every expected code is two characters, a one-letter code padded with a blank; type 26 is two
    // blanks.
    const char* codes[27] = {"untouched", "A ", "CA", "CP", "E ", "FE", "HW", "L ", "ME", "P ",
                             "Q ", "R ", "T ", "X ", "M1", "M2", "M3", "S1", "S2", "S3",
                             "S4", "S5", "S6", "S7", "S8", "S9", "  "};
    // Descriptions are blank-padded to 19 characters, except Quiz and the three Miscellaneous
    // rows, which have 18; the test pins each text exactly as stored.
    const char* names[27] = {
        "untouched",           "Averaged Grade     ", "Class Activity     ", "Class Participation",
        "Essay/Composition  ", "Final Exam         ", "Homework           ", "Lab                ",
        "Midterm Exam       ", "Project            ", "Quiz              ",  "Report/Paper       ",
        "Test               ", "Extra Credit       ", "Miscellaneous     ",  "Miscellaneous     ",
        "Miscellaneous     ",  "Subject 1          ", "Subject 2          ", "Subject 3          ",
        "Subject 4          ", "Subject 5          ", "Subject 6          ", "Subject 7          ",
        "Subject 8          ", "Subject 9          ", "(None)             "};
    // Caption spacing is not uniform: one-letter codes get more blanks and Homework has a single
    // blank after the dash. Each caption is therefore listed character for character.
    const char* captions[27] = {
        "untouched",          "A    -  Averaged Grade", "CA  -  Class Activity",
        "CP  -  Class Participation", "E    -  Essay/Composition", "FE  -  Final Exam",
        "HW  - Homework",     "L    -  Lab",            "ME  -  Midterm Exam",
        "P    -  Project",    "Q    -  Quiz",           "R    -  Report/Paper",
        "T    -  Test",       "X    -  Extra Credit",   "M1  -  Miscellaneous",
        "M2  -  Miscellaneous", "M3  -  Miscellaneous", "S1  -  Subject 1",
        "S2  -  Subject 2",   "S3  -  Subject 3",       "S4  -  Subject 4",
        "S5  -  Subject 5",   "S6  -  Subject 6",       "S7  -  Subject 7",
        "S8  -  Subject 8",   "S9  -  Subject 9",       "       (None)      "};
    Filled f = fillfor({});
    // Starting at 0 also checks that the sentinel survived.
    for (int t = 0; t <= 26; ++t) {
        EXPECT_EQ(f.codes[t], codes[t]) << "type " << t;
        EXPECT_EQ(f.names[t], names[t]) << "type " << t;
        EXPECT_EQ(f.captions[t], captions[t]) << "type " << t;
    }
}

// Entries 1 to 12 of customcats belong to types 14 to 25 (M1 to S9), and their text is
// "description~code". The code is the first two characters after the first ~, with no padding, and
// blanks around the whole text are dropped. Without a ~, the code is the first two characters and
// the description stays the default. A text equal to the default caption gives the default code
// and description.
TEST(Categories, ClassOwnTypes)
{
    struct Case {
        const char* name;
        int entry;
        std::string text;
        const char* code;
        const char* desc;
        const char* caption;
    };
    const Case cases[] = {
        {"description and code", 1, "Lab Safety~LS", "LS", "Lab Safety", "LS    -  Lab Safety"},
        {"a one-character code keeps no blank", 12, "Music~Z", "Z", "Music", "Z    -  Music"},
        {"blanks around the text are ignored", 1, " Lab Safety~LS ", "LS", "Lab Safety",
         "LS    -  Lab Safety"},
        {"the state after Defaults", 3, "M3  -  Miscellaneous", "M3", "Miscellaneous     ",
         "M3  -  Miscellaneous"},
        {"split at the first ~", 5, "A~B~CD", "B~", "A", "B~    -  A"},
        {"no ~ and not the default caption", 4, "Zoology", "Zo", "Subject 1          ",
         "Zo    -  Subject 1"},
    };
    for (const Case& k : cases) {
        Filled f = fillfor({{k.entry, k.text}});
        // Entry 1 is type 14 and entry 12 is type 25.
        int t = 13 + k.entry;
        EXPECT_EQ(f.codes[t], k.code) << k.name;
        EXPECT_EQ(f.names[t], k.desc) << k.name;
        EXPECT_EQ(f.captions[t], k.caption) << k.name;
        // Every other type must keep its default code and caption; descriptions of other types are
        // not compared.
        Filled d = fillfor({});
        for (int u = 0; u <= 26; ++u) {
            if (u != t) {
                EXPECT_EQ(f.codes[u], d.codes[u]) << k.name << ", type " << u;
                EXPECT_EQ(f.captions[u], d.captions[u]) << k.name << ", type " << u;
            }
        }
    }
}

// Only entries 1 to 12 are read, so texts stored at 0 and 13 leave the codes and captions at their
// defaults.
TEST(Categories, EntriesZeroAndThirteenAreNeverRead)
{
    Filled f = fillfor({{0, "Zero~ZZ"}, {13, "Thirteen~TT"}});
    Filled d = fillfor({});
    EXPECT_EQ(f.codes, d.codes);
    EXPECT_EQ(f.captions, d.captions);
}

// catcodes fills only as many entries as the array holds; index 4 is type 4, "E ".
TEST(Categories, ShortArraysAreNotOverrun)
{
    useclass(buildclass({}, {}, scheme(0)));
    std::array<Text, 5> codes;
    catcodes(codes);
    EXPECT_EQ(codes[4], "E ");
}

// defaultcatnames writes the default captions of types 14 to 25 into entries 1 to 12. It ignores
// the class's own text in entry 1 and leaves entries 0 and 13 alone.
TEST(Categories, DefaultCaptionsOfTheModifiableTypes)
{
    ClassRec c = buildclass({}, {}, scheme(0));
    c.customcats[1] = "Lab Safety~LS";
    useclass(c);
    std::array<Text, 14> captions;
    captions[0] = "untouched";
    captions[13] = "untouched";
    defaultcatnames(captions);
    EXPECT_EQ(captions[0], "untouched");
    EXPECT_EQ(captions[1], "M1  -  Miscellaneous");
    EXPECT_EQ(captions[3], "M3  -  Miscellaneous");
    EXPECT_EQ(captions[4], "S1  -  Subject 1");
    EXPECT_EQ(captions[12], "S9  -  Subject 9");
    EXPECT_EQ(captions[13], "untouched");
}

}  // namespace
