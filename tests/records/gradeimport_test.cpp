// Importing one grade title's marks from a text file, by ID and by name, in every layout.
#include <gtest/gtest.h>

#include "records/gradeimport.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace {

using namespace tw;

// Adams, Ann (123); Baker, Bo (45); Cole, Cy (7, never in a file).
ClassRec roster()
{
    ClassRec c = twtest::makeclass(3, 0, 0, 0, 0);
    const char* last[] = {"", "Adams", "Baker ", "Cole"};
    const char* first[] = {"", "Ann", "Bo", "Cy"};
    const char* ids[] = {"", "123", " 45 ", "7"};
    for (int i = 1; i <= 3; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = ids[i];
    }
    return c;
}

std::string withends(const std::vector<std::string>& lines, const std::string& end)
{
    std::string s;
    for (const std::string& l : lines) {
        s += l + end;
    }
    return s;
}

struct Layout {
    int code;
    std::vector<std::string> byid;    // lines: 123 -> 95, 45 -> B+, 999 -> 70 (no such student)
    std::vector<std::string> byname;  // lines: Adams Ann -> 88, Baker Bo -> EXC, Dunn Di -> 60
};

const Layout layouts[] = {
    {40,
     {"123          95", "45           B+", "999          70"},
     {"Adams, Ann                    88", "Baker Bo                      EXC", "Dunn Di                       60"}},
    {50,
     {"'123','95'", "'45' , 'B+'", "'999''70'"},
     {"'Adams, Ann','88'", "'Baker Bo','EXC'", "'Dunn Di','60'"}},
    {60,
     {"\"123\",95", "45 , \"B+\"", "999,70"},
     {"\"Adams, Ann\",\"88\"", "\"Baker Bo\",\"EXC\"", "\"Dunn Di\",\"60\""}},
    {64,
     {"123\t95", "45\tB+", "999\t70"},
     {"Adams, Ann\t88", "Baker Bo\tEXC", "Dunn Di\t60"}},
    {70,
     {"123,95", "45,B+", "999,70"},
     {"Adams, Ann,88", "Baker Bo,EXC", "Dunn Di,60"}},
};

TEST(GradeImport, EveryLayoutByIdAndByName)
{
    const ClassRec c = roster();
    for (const Layout& l : layouts) {
        for (const std::string end : {"\r\n", "\n"}) {
            const std::string where = std::to_string(l.code) + (end == "\n" ? " LF" : " CR LF");
            GradeImport id = importgradetext(withends(l.byid, end), importbyid, l.code, c);
            EXPECT_EQ(id.error, 0) << where;
            EXPECT_EQ(id.marks, (std::vector<Text>{"NEW", "95", "B+", "NEW"})) << where;
            EXPECT_EQ(id.stored, 2) << where;

            GradeImport name = importgradetext(withends(l.byname, end), importbyname, l.code, c);
            EXPECT_EQ(name.error, 0) << where;
            EXPECT_EQ(name.marks, (std::vector<Text>{"NEW", "88", "EXC", "NEW"})) << where;
        }
    }
}

TEST(GradeImport, BlankLinesAreSkippedInEveryLayout)
{
    const ClassRec c = roster();
    for (const Layout& l : layouts) {
        std::vector<std::string> lines = {"", l.byid[0], "   ", l.byid[1], "", ""};
        GradeImport in = importgradetext(withends(lines, "\r\n"), importbyid, l.code, c);
        EXPECT_EQ(in.error, 0) << l.code;
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "95", "B+", "NEW"})) << l.code;
        std::vector<std::string> names = {l.byname[0], "", l.byname[1], ""};
        GradeImport byname = importgradetext(withends(names, "\n"), importbyname, l.code, c);
        EXPECT_EQ(byname.error, 0) << l.code;
        EXPECT_EQ(byname.marks[2], "EXC") << l.code;
    }
}

TEST(GradeImport, ColumnsEdgeCases)
{
    const ClassRec c = roster();
    // A mark that starts in column 13 loses its first character.
    EXPECT_EQ(importgradetext("123         95\r\n", importbyid, 40, c).marks[1], "5");
    // A later record for the same student wins; marks keep their case and length.
    EXPECT_EQ(importgradetext("123\t95\r\n123\tabsent\r\n", importbyid, 64, c).marks[1], "absent");
    // A last name of two words takes its first word only and matches no student.
    ClassRec vd = roster();
    vd.students[3].lastname = "Van Dyke";
    vd.students[3].firstname = "Jo";
    GradeImport two = importgradetext("Van Dyke, Jo,70\r\n", importbyname, 70, vd);
    EXPECT_EQ(two.marks[3], "NEW");
    // Names compare with case.
    EXPECT_EQ(importgradetext("adams, Ann,70\r\n", importbyname, 70, c).marks[1], "NEW");
}

TEST(GradeImport, CommaFieldsMayStandOnSeparateLines)
{
    GradeImport in = importgradetext("123\r\n95\r\n\"45\"\r\n\"B, +\"\r\n", importbyid, 70, roster());
    EXPECT_EQ(in.error, 0);
    EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "95", "B, +", "NEW"}));
}

TEST(GradeImport, FailuresKeepTheMarksBeforeThem)
{
    const ClassRec c = roster();
    struct Case {
        int opcode;
        int layout;
        std::string text;
        int error;
        Text first;  // Adams's mark afterwards
    } cases[] = {
        {importbyid, 64, "123\t95\r\n45 B+\r\n", 5, "95"},       // no Tab
        {importbyid, 50, "'123','95'\r\n'45'\r\n", 5, "95"},     // no second field
        {importbyname, 70, "Adams, Ann,88\r\nBaker\r\n", 5, "88"},  // no blank
        {importbyname, 64, "Adams Ann 88\r\n", 5, "NEW"},        // no Tab after the first name
        {importbyid, 70, "123,95\r\n45\r\n", 62, "95"},          // the last record cut off
    };
    for (const Case& k : cases) {
        GradeImport in = importgradetext(k.text, k.opcode, k.layout, c);
        EXPECT_EQ(in.error, k.error) << k.text;
        EXPECT_EQ(in.marks[1], k.first) << k.text;
        EXPECT_EQ(in.marks[3], "NEW") << k.text;
    }
}

TEST(GradeImport, AMissingFileIsError53)
{
    twtest::TempDir dir;
    GradeImport in = importgradefile(dir.file("none.txt"), importbyid, 64, roster());
    EXPECT_EQ(in.error, 53);
    EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));
}

TEST(GradeImport, AClassWithoutStudents)
{
    ClassRec c = twtest::makeclass(0, 0, 0, 0, 0);
    GradeImport in = importgradetext("123\t95\r\n", importbyid, 64, c);
    EXPECT_EQ(in.error, 0);
    EXPECT_EQ(in.marks.size(), 1u);
    EXPECT_EQ(in.stored, 0);
}

}  // namespace
