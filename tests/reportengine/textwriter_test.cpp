// The report text writer: tab columns, line width, number forms, and the file error.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "reportengine/blocks.h"
#include "reportengine/textwriter.h"
#include "support/tempdir.h"

using namespace tw;

// Each case runs its steps on a fresh TextWriter and compares the whole byte string: lines end in
// "\r\n", a tab to a column already passed starts a new line and pads there ("abcdef" then tab 3
// gives "\r\n  x"), and a tab beyond the width lands at 13 less the width 10, column 3.
TEST(TextWriter, TabsWidthAndLineEnds)
{
    struct Step {
        // Only 'p' reads text; 't', 'n' and 'w' read arg, and 'e' reads neither.
        char op;  // 't' tab, 'p' print, 'n' number, 'e' end line, 'w' width
        long long arg;
        const char* text;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* expected;
    };
    const Case cases[] = {
        {"tab to a column", {{'t', 5, ""}, {'p', 0, "x"}}, "    x"},
        {"tab to the column already reached stays", {{'p', 0, "abcd"}, {'t', 5, ""}, {'p', 0, "x"}},
         "abcdx"},
        {"tab past its column continues on the next line",
         {{'p', 0, "abcdef"}, {'t', 3, ""}, {'p', 0, "x"}}, "abcdef\r\n  x"},
        {"number forms", {{'n', 5, ""}, {'n', -2, ""}, {'n', 0, ""}}, " 5 -2  0 "},
        {"a line of its own", {{'p', 0, "one"}, {'e', 0, ""}, {'e', 0, ""}, {'p', 0, "two"}},
         "one\r\n\r\ntwo"},
        {"wrap at the width", {{'w', 4, ""}, {'p', 0, "abcdefghij"}}, "abcd\r\nefgh\r\nij"},
        {"a full line ends without an extra break",
         {{'w', 4, ""}, {'p', 0, "abcd"}, {'e', 0, ""}, {'p', 0, "e"}}, "abcd\r\ne"},
        {"a tab beyond the width wraps round", {{'w', 10, ""}, {'t', 13, ""}, {'p', 0, "x"}},
         "  x"},
        {"windows-1252 bytes pass through", {{'p', 0, "M\xFCller \x80"}}, "M\xFCller \x80"},
    };
    for (const Case& c : cases) {
        TextWriter w;
        for (const Step& s : c.steps) {
            switch (s.op) {
            case 't': w.tab(static_cast<int>(s.arg)); break;
            case 'p': w.print(s.text); break;
            // A number prints with a blank in the sign's place and a blank after it: 5 gives " 5
            // ", -2 gives "-2 ", 0 gives " 0 ".
            case 'n': w.printnum(s.arg); break;
            case 'e': w.endline(); break;
            case 'w': w.setwidth(static_cast<int>(s.arg)); break;
            }
        }
        EXPECT_EQ(w.bytes(), c.expected) << c.name;
    }
    // printednumber gives the same form on its own, while digits gives the bare digits only.
    EXPECT_EQ(printednumber(12), " 12 ");
    EXPECT_EQ(printednumber(-7), "-7 ");
    EXPECT_EQ(digits(12), "12");
}

// savereportfile returns false and shows exactly one OK-only box, titled noteteacher, when the
// folder is missing; the later successful save adds no box, so the count stays at one.
TEST(TextWriter, FailureToWriteIsReported)
{
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
    EXPECT_FALSE(savereportfile(tmp.path() + "/no/such/folder/x.txt", "abc"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path not found");
    EXPECT_EQ(boxes.shown[0].title, noteteacher);
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
    EXPECT_TRUE(savereportfile(tmp.path() + "/x.txt", "abc"));
    EXPECT_EQ(twtest::slurp(tmp.path() + "/x.txt"), "abc");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// Mode 57 gives the name, 68 the name then the ID, 73 the ID, 82 the ID then the name; the names
// lose their trailing blanks but the ID keeps its leading ones.
TEST(Blocks, StudentNameByDisplayMode)
{
    StudentRec s;
    s.lastname = "Smith   ";
    s.firstname = "Ann    ";
    s.id = "  7";
    const std::pair<Integer, const char*> cases[] = {
        {57, "Smith, Ann"}, {68, "Smith, Ann   7"}, {73, "  7"}, {82, "  7 Smith, Ann"}};
    for (const auto& [mode, expected] : cases) {
        EXPECT_EQ(studentname(s, mode), expected) << mode;
    }
}

// firstword takes the text up to and including the first blank and leaves the rest; with no blank
// it returns "" and leaves the text whole.
TEST(Blocks, FirstWordSplitsAtTheFirstBlank)
{
    struct Case {
        const char* text;
        const char* word;
        const char* rest;
    };
    const Case cases[] = {
        {"very good work", "very ", "good work"},
        {"single", "", "single"},
        {" leading", " ", "leading"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        Text t = c.text;
        EXPECT_EQ(firstword(t), c.word) << c.text;
        EXPECT_EQ(t, c.rest) << c.text;
    }
}

// Two blank lines, a rule of 48 underscores, a blank line, the caption indented eleven spaces,
// then two line ends.
TEST(Blocks, ParentSignatureFile)
{
    TextWriter w;
    parentsigfile(w);
    EXPECT_EQ(w.bytes(), "\r\n\r\n" + std::string(48, '_') +
                             "\r\n\r\n           Parent's Signature\r\n\r\n");
}

#include "core/globals.h"
#include "reportengine/run.h"

// Every writer reports a file it cannot write, the class information's too.
TEST(TextWriter, EveryWriterReportsAFailedFile)
{
    twtest::TempDir tmp;
    // beginrun reads these globals, so each run starts from an empty class 1 as the current class.
    curclass = 1;
    classes[1] = ClassRec{};
    curindex = 0;
    for (Integer code : {Integer(19), Integer(20), Integer(21), Integer(22), Integer(23)}) {
        // Made inside the loop so each report code's count of boxes starts at zero.
        ScriptedMsgBox boxes;
        const auto run = beginrun(code);
        EXPECT_FALSE(writereport(*run, tmp.path() + "/missing/r.txt")) << code;
        ASSERT_EQ(boxes.shown.size(), 1u) << code;
        EXPECT_EQ(boxes.shown[0].text, "File Error: Path not found");
        EXPECT_EQ(boxes.shown[0].title, noteteacher);
    }
}
