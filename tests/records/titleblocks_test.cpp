// The "7z" and "8z" clipboard blocks, byte for byte, and reading them back.
#include <gtest/gtest.h>

#include "records/titleblocks.h"
#include "support/fixturewriter.h"

namespace {

using namespace tw;

ClassRec threestudents()
{
    // IDs padded on either side and marks under title 2, whose header is filled so the block's
    // fields can be checked.
    ClassRec c = twtest::makeclass(3, 2, 0, 0, 0);
    const char* ids[] = {"", "300  ", "200", " 100"};
    const char* marks[] = {"", "95", "ABS", "b+"};
    for (int i = 1; i <= 3; ++i) {
        c.students[i].id = ids[i];
        c.students[i].grades[2] = marks[i];
    }
    GradeTitleRec& t = c.titles[2];
    t.title = "Chapter 3 Quiz";
    t.code = "Q3";
    t.maxscore = 50;
    t.lowpass = "32.5";
    t.itemdate = "10/14/2026";
    t.dropyn = "Y";
    t.itemtype = "Q ";
    return c;
}

TEST(TitleBlocks, SevenZByteForByte)
{
    TitleHeader h{"Unit Test", "UT", "100", "65", "12/14/2026", "N"};
    // The tag, the six header fields and the type caption are joined by \r with no trailing \r. An
    // empty header gives the tag followed by seven \r.
    EXPECT_EQ(write7z(h, "HW  - Homework"), "7z\rUnit Test\rUT\r100\r65\r12/14/2026\rN\rHW  - Homework");
    EXPECT_EQ(write7z(TitleHeader{}, ""), "7z\r\r\r\r\r\r\r");
}

TEST(TitleBlocks, EightZByteForByte)
{
    const ClassRec c = threestudents();
    // After the header come the type line and the count " 3", then one "id,mark\r" per student in
    // roster order with the IDs untrimmed. maxscore 50 is written " 50".
    EXPECT_EQ(write8z(c, 2),
              "8z\rChapter 3 Quiz\rQ3\r 50\r32.5\r10/14/2026\rY\rQ \r 3\r"
              "300  ,95\r200,ABS\r 100,b+\r");
}

TEST(TitleBlocks, SevenZReadsBack)
{
    TitleHeader h{"Unit Test", "UT", "100", "65", "12/14/2026", "N"};
    Block7z b = read7z(write7z(h, "       (None)      "));
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.header.title, "Unit Test");
    EXPECT_EQ(b.header.dropyn, "N");
    EXPECT_EQ(b.typecaption, "       (None)      ");
    // A block cut off after three lines fails instead of filling the rest with empty fields.
    EXPECT_FALSE(read7z("7z\rUnit Test\rUT\r100").ok) << "a missing line";
}

TEST(TitleBlocks, ParseHeaderHandsBackTheRest)
{
    TitleHeader h;
    // parseheader consumes the tag and six header lines and returns the remainder, starting at the
    // type line.
    std::optional<std::string_view> rest = parseheader("8z\rT\rC\r 10\r6.5\r1/2/2026\rN\rX \r 0\r", h);
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, "X \r 0\r");
    EXPECT_EQ(h.mvalue, " 10");
    EXPECT_EQ(h.lowpass, "6.5");
    EXPECT_EQ(h.date, "1/2/2026");
}

TEST(TitleBlocks, EightZMatchesTrimmedIds)
{
    ClassRec target = twtest::makeclass(4, 0, 0, 0, 0);
    const char* ids[] = {"", "100", "200", "400", "300"};
    for (int i = 1; i <= 4; ++i) {
        target.students[i].id = ids[i];
    }
    // Marks go by trimmed ID, not by position. " 100" gives slot 1 "b+", "200" gives slot 2 "ABS",
    // "300  " gives slot 4 "95", and ID 400 has no line so it keeps "NEW". Index 0 is "NEW" too.
    Block8z b = read8z(write8z(threestudents(), 2), target);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.header.title, "Chapter 3 Quiz");
    EXPECT_EQ(b.header.mvalue, " 50");
    EXPECT_EQ(b.typeline, "Q ");
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.marks, (std::vector<Text>{"NEW", "b+", "ABS", "NEW", "95"}));
}

TEST(TitleBlocks, EightZLinesTable)
{
    ClassRec target = twtest::makeclass(3, 0, 0, 0, 0);
    target.students[1].id = "A,1";   // an ID holding a comma
    target.students[2].id = "7";
    target.students[3].id = "7";     // the same ID twice: the first student gets the mark
    struct Case {
        std::string lines;
        std::vector<Text> marks;
    } cases[] = {
        {"A,1,88\r", {"NEW", "88", "NEW", "NEW"}},
        {"7,8,5\r", {"NEW", "NEW", "8,5", "NEW"}},          // a mark holding a comma
        {"7,  91  \r7,92\r", {"NEW", "NEW", "92", "NEW"}},  // the later line wins
        {"nobody,50\r", {"NEW", "NEW", "NEW", "NEW"}},
    };
    for (const Case& c : cases) {
        int n = 0;
        // The count field is set to the number of student lines, so every case is a complete
        // block.
        for (char ch : c.lines) {
            n += ch == '\r';
        }
        std::string block = "8z\rT\rC\r 10\r6\r1/2/2026\rN\rQ \r " + std::to_string(n) + "\r" + c.lines;
        Block8z b = read8z(block, target);
        EXPECT_TRUE(b.ok) << c.lines;
        EXPECT_EQ(b.marks, c.marks) << c.lines;
    }
}

TEST(TitleBlocks, EightZBreakingOffKeepsWhatWasRead)
{
    ClassRec target = twtest::makeclass(3, 0, 0, 0, 0);
    target.students[1].id = "1";
    target.students[2].id = "2";
    target.students[3].id = "3";
    // The count says 30 while two student lines follow.
    Block8z b = read8z("8z\rT\rC\r 10\r6\r1/2/2026\rN\rQ \r 30\r1,90\r2,80\r", target);
    EXPECT_FALSE(b.ok);
    EXPECT_TRUE(b.headerread);
    EXPECT_EQ(b.marks, (std::vector<Text>{"NEW", "90", "80", "NEW"}));
    // When the count is not a number, no student line is taken.
    Block8z bad = read8z("8z\rT\rC\r 10\r6\r1/2/2026\rN\rQ \rmany\r1,90\r", target);
    EXPECT_FALSE(bad.ok) << "a count that is not a number";
    EXPECT_EQ(bad.marks[1], "NEW");
    EXPECT_FALSE(read8z("8z\rT\rC\r", target).headerread);
}

TEST(TitleBlocks, Tags)
{
    // beginswith needs the whole tag, so "8" fails for "8z".
    EXPECT_TRUE(beginswith("8z\rx", "8z"));
    EXPECT_FALSE(beginswith("3z\rx", "8z"));
    EXPECT_FALSE(beginswith("8", "8z"));
}

}  // namespace
