// The student clipboard block: written byte for byte, read back, and read into classes whose
// counts of titles, days and periods differ from the class it came from.
#include <QString>
#include <gtest/gtest.h>

#include "core/records.h"
#include "platform/clipboard.h"
#include "platform/textcodec.h"
#include "records/studentblock.h"
#include "support/fixturewriter.h"

namespace {

using namespace tw;

// A class of one student with the given counts; every per-student array filled.
ClassRec oneclass(int t, int d, int p)
{
    // Each string field is chosen to test one thing in the format: leading and trailing blanks
    // that must survive, empty and all-blank optional fields, and a comment with an embedded CR
    // LF.
    ClassRec c = twtest::makeclass(1, t, d, p, 0, 7);
    StudentRec& s = c.students[1];
    s.lastname = "O'Neil ";
    s.firstname = "Ann";
    s.id = " A-17";
    // An empty optional field such as the parent is written as a single "=" line, not as an empty
    // line.
    s.parent = "";
    s.phone = "555-0101";
    s.workphone = "   ";
    s.email = "ann@example.org";
    s.address = "";
    s.city = "Springfield";
    s.state = "IL";
    s.zip = "";
    s.birthdate = "2/3/2012";
    s.comment = "Line one\r\nLine two";
    return c;
}

TEST(StudentBlock, AllInformationIsWrittenByteForByte)
{
    // Counts of two titles, three days and one period. Each array keeps an element 0, which the
    // expected block never writes: "88", the first " ", the blank absence, "" and "" all leave no
    // trace.
    ClassRec c = oneclass(2, 3, 1);
    StudentRec& s = c.students[1];
    s.grades = {"88", " 95 ", "ABS"};
    s.dailycodes = {" ", "A", " ", "L"};
    s.absences = {"     ", "3    "};
    s.lates = {"", "12"};
    s.periodcounts = {"", " 1/ 0/ 2/ 0/"};
    // The order is the "3z" tag, thirteen text lines, the escaped comment closed by "<END FIELD>",
    // the three counts, the marks, the daily codes, and then, for each period, its absences, lates
    // and period counts. Every line ends in a lone CR, except the comment's own CR LF.
    const std::string want =
        "3z\r"
        "O'Neil \r"
        "Ann\r"
        " A-17\r"
        "=\r"              // parent, empty
        "555-0101\r"
        "=\r"              // work phone of blanks
        "ann@example.org\r"
        "=\r"              // address
        "Springfield\r"
        "IL\r"
        "=\r"              // zip
        "2/3/2012\r"
        "Line one\r\nLine two<END FIELD>\r"
        " 2\r 3\r 1\r"
        " 95 \rABS\r"
        "A\r \rL\r"
        "3    \r12\r 1/ 0/ 2/ 0/\r";
    EXPECT_EQ(writestudentblock(c, 1, true), want);
}

TEST(StudentBlock, BasicInformationCarriesEmptyRecords)
{
    // The comment is all blanks, so it is written as "=" just before the end marker.
    ClassRec c = oneclass(2, 3, 2);
    c.students[1].comment = "  ";
    // With basic information only, the counts stay those of the class, but every mark is "NEW  ",
    // every day is " ", and each period gets zero absences, zero lates and " 0/ 0/ 0/ 0/". The
    // block still holds one line per title, day and period, here 2, 3 and 2.
    const std::string want =
        "3z\rO'Neil \rAnn\r A-17\r=\r555-0101\r=\rann@example.org\r=\rSpringfield\rIL\r=\r2/3/2012\r"
        "=<END FIELD>\r"
        " 2\r 3\r 2\r"
        "NEW  \rNEW  \r"
        " \r \r \r"
        "0    \r0    \r 0/ 0/ 0/ 0/\r"
        "0    \r0    \r 0/ 0/ 0/ 0/\r";
    EXPECT_EQ(writestudentblock(c, 1, false), want);
}

// Awkward contents: each is written, read back, and put into a class of the same counts.
struct RoundTrip {
    const char* name;
    int t, d, p;
    const char* comment;
    const char* parent;
    // Selects whether the block carries all information (true) or only basic information (false).
    bool all;
};

class StudentBlockRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StudentBlockRoundTrip, ReadsBackWhatWasWritten)
{
    const RoundTrip& r = GetParam();
    ClassRec c = oneclass(r.t, r.d, r.p);
    StudentRec& s = c.students[1];
    s.comment = r.comment;
    s.parent = r.parent;
    // The last name holds bytes above 127, so the clipboard trip must pass them through fromclass
    // and toclass without loss.
    s.lastname = "M\xFCller\x80";  // characters above 127 (windows-1252)
    const std::string block = writestudentblock(c, 1, r.all);

    // Through the clipboard as text and back, unchanged.
    ASSERT_TRUE(Clipboard::SetText(fromclass(block)));
    const std::string back = toclass(Clipboard::GetText());
    ASSERT_EQ(back, block);

    StudentBlock b;
    ASSERT_EQ(readstudentblock(back, b), BlockRead::ok);
    EXPECT_EQ(b.lastname, s.lastname);
    EXPECT_EQ(b.firstname, s.firstname);
    EXPECT_EQ(b.id, s.id);  // names and the ID arrive unchanged, blanks and all
    // A parent that is empty or all blanks was written as "=", so it reads back empty. Any other
    // parent arrives as written.
    EXPECT_EQ(b.parent, std::string(r.parent).find_first_not_of(' ') == std::string::npos ? "" : r.parent);
    EXPECT_EQ(b.phone, s.phone);
    // The work phone of three blanks was written as "=", so it reads back as an empty string.
    EXPECT_EQ(b.workphone, "");
    EXPECT_EQ(b.comment, std::string(r.comment).find_first_not_of(' ') == std::string::npos
                             ? std::string()
                             : std::string(r.comment));
    EXPECT_EQ(b.ntitles, r.t);
    EXPECT_EQ(b.ndays, r.d);
    EXPECT_EQ(b.nperiods, r.p);

    // Applying the block to a fresh student copies marks, days and periods. With basic
    // information, the expected values are the placeholders that were written into the block.
    StudentRec fresh = newstudent(c);
    applystudentblock(b, c, fresh);
    for (int k = 1; k <= r.t; ++k) {
        EXPECT_EQ(fresh.grades[k], r.all ? s.grades[k] : "NEW  ") << "mark " << k;
    }
    for (int k = 1; k <= r.d; ++k) {
        EXPECT_EQ(fresh.dailycodes[k], r.all ? s.dailycodes[k] : " ") << "day " << k;
    }
    for (int k = 1; k <= r.p; ++k) {
        EXPECT_EQ(fresh.absences[k], r.all ? s.absences[k] : "0    ");
        EXPECT_EQ(fresh.lates[k], r.all ? s.lates[k] : "0    ");
        EXPECT_EQ(fresh.periodcounts[k], r.all ? s.periodcounts[k] : " 0/ 0/ 0/ 0/");
    }
}

// The cases cover zero counts, 120 titles and 180 days, multi-line and all-blank comments, empty
// and blank parents, high bytes, and comments holding the end marker or near copies of it.
INSTANTIATE_TEST_SUITE_P(
    Contents, StudentBlockRoundTrip,
    ::testing::Values(
        RoundTrip{"Plain", 3, 4, 2, "Works hard", "Chris Lee", true},
        RoundTrip{"NoTitlesDaysOrPeriods", 0, 0, 0, "x", "Chris", true},
        RoundTrip{"ManyOfEach", 120, 180, 9, "Many", "Chris", true},
        RoundTrip{"ManyBasic", 120, 180, 9, "Many", "Chris", false},
        RoundTrip{"CommentOverLines", 2, 2, 1, "First line\r\n\r\nThird line\r\n", "P", true},
        RoundTrip{"CommentOfBlanks", 1, 1, 1, "   ", "P", true},
        RoundTrip{"EmptyParent", 1, 1, 1, "c", "", true},
        RoundTrip{"ParentOfBlanks", 1, 1, 1, "c", "   ", true},
        RoundTrip{"HighCharacters", 1, 1, 1, "caf\xE9 \x93quoted\x94 \x81\x8D\x8F\x90\x9D", "Ren\xE9", true},
        RoundTrip{"CommentHoldingTheMarker", 2, 1, 1, "before<END FIELD>after", "P", true},
        RoundTrip{"CommentHoldingEscapes", 2, 1, 1, "<END FIELD~><END FIELD~~~>x<END FIELD", "P", true},
        RoundTrip{"CommentEndingInMarkerHead", 1, 1, 1, "ends with <END FIELD", "P", true}),
    [](const ::testing::TestParamInfo<RoundTrip>& i) { return std::string(i.param.name); });

// escapecomment adds one "~" before the ">" of every "<END FIELD" that is followed only by tildes
// and then ">". For example, "<END FIELD>" becomes "<END FIELD~>" and "<END FIELD~>" becomes "<END
// FIELD~~>". Unclosed, case-changed or otherwise different text is left alone, and unescapecomment
// removes exactly one "~".
TEST(StudentBlock, MarkerInACommentIsEscapedAndOnlyThere)
{
    struct Case {
        const char* comment;
        const char* written;
    } cases[] = {
        {"no marker", "no marker"},
        {"<END FIELD>", "<END FIELD~>"},
        {"a<END FIELD>b<END FIELD>", "a<END FIELD~>b<END FIELD~>"},
        {"<END FIELD~>", "<END FIELD~~>"},
        {"<END FIELD~", "<END FIELD~"},
        {"<END FIELD~x>", "<END FIELD~x>"},
        {"<end field>", "<end field>"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(escapecomment(k.comment), k.written) << k.comment;
        EXPECT_EQ(unescapecomment(k.written), k.comment) << k.comment;
        // The escaped comment never contains the marker itself, so a reader can take the first
        // "<END FIELD>" as the end of the comment.
        EXPECT_EQ(escapecomment(k.comment).find("<END FIELD>"), std::string::npos) << k.comment;
    }
}

TEST(StudentBlock, OptionalFieldBeginningWithEqualsArrivesEmpty)
{
    ClassRec c = oneclass(1, 0, 0);
    // A leading "=" on an optional field reads as the empty mark. "=Smith" and "=" therefore both
    // come back empty.
    c.students[1].parent = "=Smith";
    c.students[1].comment = "=";
    StudentBlock b;
    ASSERT_EQ(readstudentblock(writestudentblock(c, 1, true), b), BlockRead::ok);
    EXPECT_EQ(b.parent, "");
    EXPECT_EQ(b.comment, "");
}

// A block from a class with other counts: marks, days and periods match by position.
struct Counts {
    const char* name;
    int fromt, fromd, fromp;
    int tot, tod, top;
};

class StudentBlockCounts : public ::testing::TestWithParam<Counts> {};

TEST_P(StudentBlockCounts, MatchesByPosition)
{
    const Counts& k = GetParam();
    // The source student's mark i is "m" followed by i, day i is a letter, and period i carries
    // values that differ from one period to the next. This lets each value show which position it
    // came from.
    ClassRec from = twtest::makeclass(1, k.fromt, k.fromd, k.fromp, 0, 3);
    StudentRec& s = from.students[1];
    for (int i = 1; i <= k.fromt; ++i) {
        s.grades[i] = "m" + std::to_string(i);
    }
    for (int i = 1; i <= k.fromd; ++i) {
        s.dailycodes[i] = std::string(1, static_cast<char>('a' + (i % 26)));
    }
    for (int i = 1; i <= k.fromp; ++i) {
        s.absences[i] = fixtext(std::to_string(i), 5);
        s.lates[i] = std::to_string(10 + i);
        s.periodcounts[i] = " " + std::to_string(i) + "/ 0/ 0/ 0/";
    }
    // The receiving class holds no students, and its counts come from the case rather than from
    // the block.
    ClassRec to = twtest::makeclass(0, k.tot, k.tod, k.top, 2, 4);
    StudentBlock b;
    ASSERT_EQ(readstudentblock(writestudentblock(from, 1, true), b), BlockRead::ok);
    StudentRec got = newstudent(to);
    applystudentblock(b, to, got);

    // The student keeps the receiving class's array size, which is the title count plus element 0.
    // For MoreTitlesThanTheClass, marks 1 to 6 are copied and source marks 7 to 10 are dropped.
    ASSERT_EQ(got.grades.size(), static_cast<std::size_t>(k.tot + 1));
    for (int i = 1; i <= k.tot; ++i) {
        // A position past the source's count keeps the new student's own value, here "NEW" for a
        // mark and "0" for lates.
        EXPECT_EQ(got.grades[i], i <= k.fromt ? s.grades[i] : "NEW") << "mark " << i;
    }
    for (int i = 1; i <= k.tod; ++i) {
        EXPECT_EQ(got.dailycodes[i], i <= k.fromd ? s.dailycodes[i] : " ") << "day " << i;
    }
    for (int i = 1; i <= k.top; ++i) {
        EXPECT_EQ(got.absences[i], i <= k.fromp ? s.absences[i] : "0    ") << "period " << i;
        EXPECT_EQ(got.lates[i], i <= k.fromp ? s.lates[i] : "0") << "period " << i;
        EXPECT_EQ(got.periodcounts[i], i <= k.fromp ? s.periodcounts[i] : " 0/ 0/ 0/ 0/");
    }
    // The receiving class's seats and element 0 are the new student's own.
    EXPECT_EQ(got.seatrow, newstudent(to).seatrow);
    EXPECT_EQ(got.grades[0], "");
}

INSTANTIATE_TEST_SUITE_P(
    Differences, StudentBlockCounts,
    ::testing::Values(Counts{"MoreTitlesThanTheClass", 10, 3, 2, 6, 3, 2},
                      Counts{"FewerTitlesThanTheClass", 4, 3, 2, 6, 3, 2},
                      Counts{"NoTitlesInTheClassButDays", 5, 4, 1, 0, 4, 1},
                      Counts{"MoreDaysAndPeriods", 2, 30, 5, 2, 10, 2},
                      Counts{"FewerDaysAndPeriods", 2, 3, 1, 2, 10, 4},
                      Counts{"EmptySource", 0, 0, 0, 3, 3, 3}),
    [](const ::testing::TestParamInfo<Counts>& i) { return std::string(i.param.name); });

TEST(StudentBlock, ForeignAndDamagedBlocksAreRefusedWhole)
{
    ClassRec c = oneclass(2, 2, 1);
    const std::string good = writestudentblock(c, 1, true);
    std::string altered = good;
    // Turns the title count " 2" into " x", so the counts line is no longer a number.
    altered.replace(altered.find(" 2\r 2\r"), 6, " x\r 2\r");
    struct Case {
        const char* name;
        std::string text;
        BlockRead want;
    } cases[] = {
        {"good", good, BlockRead::ok},
        {"tag with more on its line", "3zjunk" + good.substr(2), BlockRead::ok},
        {"another block", "8z\r" + good.substr(3), BlockRead::foreign},
        {"empty clipboard", "", BlockRead::foreign},
        {"one character", "3", BlockRead::foreign},
        {"lower tag", "3Z" + good.substr(2), BlockRead::foreign},
        {"last return missing", good.substr(0, good.size() - 1), BlockRead::broken},
        {"cut in the marks", good.substr(0, good.find("Line one") + 40), BlockRead::broken},
        {"no end of comment", good.substr(0, good.find("<END FIELD>")), BlockRead::broken},
        {"count not a number", altered, BlockRead::broken},
        {"only the tag", "3z\r", BlockRead::broken},
    };
    for (const Case& k : cases) {
        StudentBlock b;
        // This sentinel shows that a refused read leaves the output block exactly as it was.
        b.lastname = "untouched";
        EXPECT_EQ(readstudentblock(k.text, b), k.want) << k.name;
        if (k.want != BlockRead::ok) {
            EXPECT_EQ(b.lastname, "untouched") << k.name;  // nothing half-read is handed out
        }
    }
}

// A text longer than the class file keeps is cut to its limit, wherever it stands in the block,
// and a comment is never cut between the CR and the LF of its line break.
TEST(StudentBlock, CutsEachTextToWhatTheFileKeeps)
{
    StudentBlock b;
    b.lastname = "Dee";
    b.comment = "ab\r\ncd";
    b.marks = {"91", std::string(12, '9')};
    b.lates = {std::string(11, '1')};
    // The limit is 10. The 12-character mark loses 2 and the 11-character late loses 1, so 3 bytes
    // are removed in all; the 6-byte comment fits and is unchanged.
    EXPECT_EQ(cutstudentblock(b, 10), 3u);
    EXPECT_EQ(b.marks, (std::vector<Text>{"91", std::string(10, '9')}));
    EXPECT_EQ(b.lates, (std::vector<Text>{std::string(10, '1')}));
    EXPECT_EQ(b.comment, "ab\r\ncd");
    // At a limit of 3, "ab\r\ncd" would keep "ab\r", but the CR cannot be split from its LF, so 4
    // bytes go. Each 10-character text loses 7, and "Dee" and "91" already fit.
    EXPECT_EQ(cutstudentblock(b, 3), 4u + 7u + 7u);  // the comment keeps "ab", not "ab\r"
    EXPECT_EQ(b.comment, "ab");
    EXPECT_EQ(b.lastname, "Dee");
    // A second cut at the same limit finds nothing longer than the limit and removes nothing.
    EXPECT_EQ(cutstudentblock(b, 3), 0u);
}

}  // namespace
