// Importing one grade title's marks from a text file, by ID and by name, in every layout.
#include <QDir>
#include <gtest/gtest.h>

#include "core/textexport.h"
#include "core/textimport.h"
#include "records/gradeimport.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"
#include "support/utf16.h"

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

// The line numbers of the records that matched nobody.
std::vector<long> numbers(const std::vector<UnmatchedLine>& lines)
{
    std::vector<long> out;
    for (const UnmatchedLine& l : lines) {
        out.push_back(l.line);
    }
    return out;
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
            EXPECT_EQ(numbers(id.unmatched), std::vector<long>{3}) << where;

            GradeImport name = importgradetext(withends(l.byname, end), importbyname, l.code, c);
            EXPECT_EQ(name.error, 0) << where;
            EXPECT_EQ(name.marks, (std::vector<Text>{"NEW", "88", "EXC", "NEW"})) << where;
            EXPECT_EQ(numbers(name.unmatched), std::vector<long>{3}) << where;
        }
    }
}

// A line of a name and a mark in each layout, as a spreadsheet or an editor writes it.
std::string nameline(int layout, const std::string& name, const std::string& mark)
{
    switch (layout) {
    case 40: return name + std::string(30 - name.size(), ' ') + mark;  // the mark from column 31
    case 50: return "'" + name + "','" + mark + "'";
    case 60: return "\"" + name + "\",\"" + mark + "\"";
    case 64: return name + "\t" + mark;
    default: return name + "," + mark;
    }
}

// Where a comma follows the last name, the last name is everything before it, so a last name of
// two or three words finds its student in every layout; without that comma the last name is the
// first word, and such a line matches nobody.
TEST(GradeImport, ACommaAfterTheLastNameKeepsItWhole)
{
    ClassRec c = twtest::makeclass(4, 0, 0, 0, 0);
    const char* last[] = {"", "Abernathy", "Castellanos", "Van Dyke", "De la Cruz"};
    const char* first[] = {"", "Lena", "Mira", "Jo", "Ana"};
    for (int i = 1; i <= 4; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
    }
    struct Line {
        const char* name;
        const char* mark;
    } lines[] = {
        {"Abernathy, Lena", "88"},
        {"Castellanos Mira", "77"},  // no comma: the last name ends at the blank
        {"Van Dyke, Jo", "50"},
        {"De la Cruz,Ana", "91"},    // no blank after the comma
        {"Van Dyke Jo", "40"},       // no comma: last name "Van", first name "Dyke Jo"
        {" Abernathy ,  Lena ", "89"},  // blanks around the names are dropped; a later record wins
    };
    for (int layout : {40, 50, 60, 64, 70}) {
        SCOPED_TRACE(layout);
        std::string text;
        for (const Line& l : lines) {
            text += nameline(layout, l.name, l.mark) + "\r\n";
        }
        GradeImport in = importgradetext(text, importbyname, layout, c);
        EXPECT_EQ(in.error, 0) << in.message;
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "89", "77", "50", "91"}));
        EXPECT_EQ(in.stored, 5);
        ASSERT_EQ(in.unmatched.size(), 1u);
        EXPECT_EQ(in.unmatched[0].line, 5);
        EXPECT_EQ(in.unmatched[0].text, nameline(layout, "Van Dyke Jo", "40"));
    }
    // Comma-separated, the comma after the last name makes three fields; a fourth is refused.
    GradeImport four = importgradetext("Van Dyke, Jo,50,60\r\n", importbyname, 70, c);
    EXPECT_EQ(four.error, errbadmark);
    EXPECT_EQ(four.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW", "NEW"}));
    // Columns: only a comma in the name's columns (1 to 29) ends the last name.
    GradeImport late = importgradetext("Van Dyke Jo                  ,50\r\nAbernathy Lena                88\r\n",
                                       importbyname, 40, c);
    EXPECT_EQ(late.error, 0) << late.message;
    EXPECT_EQ(late.marks, (std::vector<Text>{"NEW", "88", "NEW", "NEW", "NEW"}));
    EXPECT_EQ(numbers(late.unmatched), std::vector<long>{1});
}

// A record that is one key and one mark but matches no student is skipped: the marks of the
// others come in, and the note names each skipped line by its number (blank lines counted) and
// its text. A file refused at a later line enters nothing and names nothing.
TEST(GradeImport, RecordsThatMatchNobodyAreSkippedAndNamed)
{
    const ClassRec c = roster();
    struct Case {
        const char* name;
        int opcode;
        int layout;
        std::string text;
        std::vector<Text> marks;
        std::string note;  // after the file's name
    } cases[] = {
        {"by name, commas", importbyname, 70, "Dunn Di,60\r\n\r\nAdams, Ann,88\r\n  Eve  Ng ,B \r\n", {"NEW", "88", "NEW", "NEW"},
         " match no student of this class; their marks were not imported:\n\nLine 1: Dunn Di,60\nLine 4: Eve  Ng ,B"},
        {"by ID, Tabs", importbyid, 64, "123\t95\n999\t70\n", {"NEW", "95", "NEW", "NEW"},
         " matches no student of this class; its mark was not imported:\n\nLine 2: 999\t70"},
        {"by ID, fields over lines", importbyid, 70, "123,95\r\n\"999\"\r\n70\r\n45,B+\r\n", {"NEW", "95", "B+", "NEW"},
         " matches no student of this class; its mark was not imported:\n\nLine 2: \"999\""},
        {"by name, letters beyond ASCII", importbyname, 64, "Adams Ann\t88\nM\xC3\xBCller J\xC3\xB6rg\t70\n",
         {"NEW", "88", "NEW", "NEW"},
         " matches no student of this class; its mark was not imported:\n\nLine 2: M\xC3\xBCller J\xC3\xB6rg\t70"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GradeImport in = importgradetext(k.text, k.opcode, k.layout, c);
        EXPECT_EQ(in.error, 0) << in.message;
        EXPECT_EQ(in.marks, k.marks);
        const bool one = in.unmatched.size() == 1;
        EXPECT_EQ(in.note, (one ? "This line of the file" : "These " + std::to_string(in.unmatched.size()) +
                                                                 " lines of the file") + k.note);
    }
    // Every record found its student: no note.
    EXPECT_EQ(importgradetext("123\t95\n", importbyid, 64, c).note, "");
    // Refused at a later line: nothing entered, nothing named.
    GradeImport refused = importgradetext("999\t70\n123\t95\n45 B+\n", importbyid, 64, c);
    EXPECT_EQ(refused.error, 5);
    EXPECT_TRUE(refused.unmatched.empty());
    EXPECT_EQ(refused.note, "");
}

// A file of many students imported into a small class names its first twenty skipped lines and
// counts the rest, so that the note fits on the screen; the file is named.
TEST(GradeImport, ManyLinesThatMatchNobodyAreCounted)
{
    twtest::TempDir dir;
    const std::string file = dir.file("school.txt");
    std::string text = "123\t95\r\n";
    std::string named;
    for (int i = 1; i <= 25; ++i) {
        text += "9" + std::to_string(i) + "\t70\r\n";
        if (i <= 20) {
            named += "\nLine " + std::to_string(i + 1) + ": 9" + std::to_string(i) + "\t70";
        }
    }
    twtest::spit(file, text);
    GradeImport in = importgradefile(file, importbyid, 64, roster());
    EXPECT_EQ(in.stored, 1);
    EXPECT_EQ(in.unmatched.size(), 25u);
    EXPECT_EQ(in.note, "These 25 lines of " + file + " match no student of this class; their marks were not "
                       "imported:\n" + named + "\nand 5 more lines.");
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
    // A later record for the same student wins; marks keep their case.
    EXPECT_EQ(importgradetext("123\t95\r\n123\tabs\r\n", importbyid, 64, c).marks[1], "abs");
    // A last name of two words with a comma after it is the whole last name.
    ClassRec vd = roster();
    vd.students[3].lastname = "Van Dyke";
    vd.students[3].firstname = "Jo";
    GradeImport two = importgradetext("Van Dyke, Jo,70\r\n", importbyname, 70, vd);
    EXPECT_EQ(two.marks[3], "70");
    // Names compare with case.
    EXPECT_EQ(importgradetext("adams, Ann,70\r\n", importbyname, 70, c).marks[1], "NEW");
}

TEST(GradeImport, CommaFieldsMayStandOnSeparateLines)
{
    GradeImport in = importgradetext("123\r\n95\r\n\"45\"\r\n\"B, +\"\r\n", importbyid, 70, roster());
    EXPECT_EQ(in.error, 0);
    EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "95", "B, +", "NEW"}));
}

// A file that is not one key and one mark per record is refused whole: no mark of it is entered,
// not even those read before the line that stopped it. The message says which line and what it
// lacks; its number (blank lines counted) is the one an editor shows.
TEST(GradeImport, FailuresEnterNothingAndSayWhereAndWhy)
{
    const ClassRec c = roster();
    struct Case {
        const char* name;
        int opcode;
        int layout;
        std::string text;
        int error;
        std::string message;  // before " Nothing was imported."
    } cases[] = {
        {"no Tab", importbyid, 64, "123\t95\r\n\r\n45 B+\r\n", 5,
         "Line 3 has no Tab between the student's ID and the mark."},
        {"no second quoted field", importbyid, 50, "'123','95'\r\n'45'\r\n", 5,
         "Line 2 does not hold the student's ID and the mark, each in single quotes (')."},
        {"by name, no blank", importbyname, 70, "Adams, Ann,88\r\nBaker\r\n", 5,
         "Line 2 has no blank between the student's last and first name."},
        {"by name, comma, a name without its mark", importbyname, 70, "Adams, Ann,88\r\nAbernathy,Lena\r\n", 5,
         "Line 2 holds a student's name, but the mark after it is missing."},
        {"by name, comma, a blank after the name's comma", importbyname, 70, "Abernathy, Lena\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, comma, the names parted by a blank", importbyname, 70, "Abernathy Lena\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, Tab, a name without its mark", importbyname, 64, "Abernathy,Lena\r\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, comma, a comma and then nothing", importbyname, 70, "Cole, Cy,90\r\nAdams,Ann,\r\n", 5,
         "Line 2 holds a student's name, but the mark after it is missing."},
        {"by name, comma, a comma and then blanks", importbyname, 70, "Baker Bo,   \n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, Tab, a Tab and then nothing", importbyname, 64, "Adams, Ann\t\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, single quotes, a name without its mark", importbyname, 50, "'Abernathy,Lena'\r\n", 5,
         "Line 1 does not hold the student's name and the mark, each in single quotes (')."},
        {"by name, single quotes, nothing in the mark's quotes", importbyname, 50, "'Abernathy, Lena',''\r\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, double quotes, nothing in the mark's quotes", importbyname, 60,
         "\"Baker, Bo\",\"EXC\"\r\n\"Adams, Ann\",\"\"\r\n", 5,
         "Line 2 holds a student's name, but the mark after it is missing."},
        {"by name, double quotes, blanks in the mark's quotes", importbyname, 60, "\"Adams Ann\",\"  \"\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by name, columns, nothing from the mark's column", importbyname, 40, "Adams, Ann\r\n", 5,
         "Line 1 holds a student's name, but the mark after it is missing."},
        {"by ID, comma, a comma and then nothing", importbyid, 70, "45,B+\r\n123,\r\n", 5,
         "Line 2 holds a student's ID, but the mark after it is missing."},
        {"by ID, comma, the mark on a line of its own left empty", importbyid, 70, "123\r\n,\r\n45,B+\r\n", 5,
         "Line 1 holds a student's ID, but the mark after it is missing."},
        {"by ID, double quotes, nothing in the mark's quotes", importbyid, 60, "\"123\",\"\"\r\n", 5,
         "Line 1 holds a student's ID, but the mark after it is missing."},
        {"by ID, single quotes, nothing in the mark's quotes", importbyid, 50, "'123','95'\r\n'45',''\r\n", 5,
         "Line 2 holds a student's ID, but the mark after it is missing."},
        {"by ID, Tab, a Tab and then nothing", importbyid, 64, "123\t\r\n", 5,
         "Line 1 holds a student's ID, but the mark after it is missing."},
        {"by ID, columns, nothing from the mark's column", importbyid, 40, "123          95\r\n45\r\n", 5,
         "Line 2 holds a student's ID, but the mark after it is missing."},
        {"by name, no Tab", importbyname, 64, "Adams Ann 88\r\n", 5,
         "Line 1 has no Tab between the student's name and the mark."},
        {"by name, no comma", importbyname, 70, "Adams Ann 88\n", 5,
         "Line 1 has no comma between the student's name and the mark."},
        {"by name, no closing quote", importbyname, 60, "\"Adams Ann\n", 5,
         "Line 1 does not hold the student's name and the mark, each in double quotes (\")."},
        {"by name, columns", importbyname, 40, "Abcdefghijklmnopqrstuvwxyzabcd Ann 88\n", 5,
         "Line 1 has no blank between the student's last and first name in columns 1 to 29."},
        {"the last record cut off", importbyid, 70, "123,95\r\n45\r\n", 62,
         "Line 2 holds a student's ID, but the mark after it is missing: the file ends there."},
        {"the last record cut off after blank lines", importbyid, 60, "123,95\n\n\n\"45\"\n\n", 62,
         "Line 4 holds a student's ID, but the mark after it is missing: the file ends there."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GradeImport in = importgradetext(k.text, k.opcode, k.layout, c);
        EXPECT_EQ(in.error, k.error);
        EXPECT_EQ(in.message, k.message + " Nothing was imported.");
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));
        EXPECT_EQ(in.stored, 0);
    }
}

// A mark the grade grid would not take typed, or a line holding more than a key and a mark, is
// refused with the line's number, whether its key matches a student or not.
TEST(GradeImport, RecordsTheGridWouldNotTakeAreRefusedAtTheirLine)
{
    const ClassRec c = roster();
    struct Case {
        const char* name;
        int opcode;
        int layout;
        std::string text;
        long line;
    } cases[] = {
        {"Tab inside", importbyid, 64, "123\t95\r\n\r\n45\tBaker, Bo\t18\t88\r\n", 3},
        {"six characters", importbyid, 64, "123\tabsent\r\n", 1},
        {"a control character", importbyid, 64, "123\t9\x01" "5\r\n", 1},
        {"a byte windows-1252 leaves undefined", importbyid, 64, "123\t9\x81\r\n", 1},
        {"no such student", importbyid, 64, "123\t95\n999\t1234567\n", 2},
        {"columns", importbyid, 40, "123          95\n45           Baker, Bo    18\n", 2},
        {"a third quoted field", importbyid, 50, "'123','95'\n'45','B+','88'\n", 2},
        {"three comma fields on a line", importbyid, 70, "123,95\n45,B+,88\n", 2},
        {"two records on a line", importbyid, 60, "123\n95\n45,\"B+\",\"7\",88\n", 3},
        {"a quoted mark too long", importbyid, 70, "123,95\r\n45\r\n\"B, +++\"\r\n", 3},
        {"by name, Tab inside", importbyname, 64, "Adams, Ann\t88\t90\n", 1},
        {"by name, a comma after the mark", importbyname, 70, "Adams, Ann,88\nBaker, Bo,1,2\n", 2},
        {"by name, a quote after the mark", importbyname, 50, "'Adams, Ann','88','90'\n", 1},
        {"by name, columns", importbyname, 40, "Adams, Ann                    88 and more\n", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        GradeImport in = importgradetext(k.text, k.opcode, k.layout, c);
        EXPECT_EQ(in.error, errbadmark);
        EXPECT_EQ(in.message, "Line " + std::to_string(k.line) +
                                  " does not hold one student's ID or name and one mark that could be typed "
                                  "into the grade grid (a mark has at most 5 characters, without a Tab or "
                                  "other control character). Nothing was imported.");
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));
        EXPECT_EQ(in.stored, 0);
    }
    // What the grid takes: five characters, blanks inside, any case, blanks around dropped.
    GradeImport ok = importgradetext("123\t  A B+c  \r\n45\tB\xE9\xE9\xE9\xE9\r\n", importbyid, 64, c);
    EXPECT_EQ(ok.error, 0);
    EXPECT_EQ(ok.marks, (std::vector<Text>{"NEW", "A B+c", "B\xE9\xE9\xE9\xE9", "NEW"}));
}

// The class's own export of every mark is no file of one title's marks, in any layout and with
// or without its header lines: it is refused at its first line.
TEST(GradeImport, TheClasssOwnExportOfEveryMarkIsRefused)
{
    ClassRec c = twtest::makeclass(2, 3, 0, 0, 0);
    const char* last[] = {"", "Berg", "Li"};
    const char* first[] = {"", "\xC5sa", "B"};
    for (int i = 1; i <= 2; ++i) {
        c.students[i].lastname = last[i];
        c.students[i].firstname = first[i];
        c.students[i].id = std::to_string(i);
        for (int t = 1; t <= 3; ++t) c.students[i].grades[t] = "88";
    }
    for (int t = 1; t <= 3; ++t) c.titles[t].code = "Q" + std::to_string(t);
    for (bool headers : {true, false}) {
        for (int layout : {40, 50, 60, 64, 70}) {
            SCOPED_TRACE(std::to_string(layout) + (headers ? " with headers" : " without"));
            const std::string text = marksexport(c, headers, layout).bytes;
            GradeImport in = importgradetext(text, importbyid, layout, c);
            EXPECT_EQ(in.error, errbadmark);
            EXPECT_EQ(in.message.substr(0, 7), "Line 1 ");
            EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "NEW", "NEW"}));
        }
    }
}

// A UTF-8 file (a spreadsheet's) is read as the letters it holds; a letter windows-1252 lacks is
// refused with its line, and nothing is entered.
TEST(GradeImport, Utf8FilesAreReadAsTheirLetters)
{
    ClassRec c = roster();
    c.students[2].lastname = "M\xFCller";
    c.students[2].firstname = "J\xF6rg";
    const std::string muller = "M\xC3\xBCller J\xC3\xB6rg\tA\xE2\x80\x93\r\n";  // an en dash in the mark
    for (const std::string& bom : {std::string(), std::string("\xEF\xBB\xBF")}) {
        GradeImport in = importgradetext(bom + "Adams Ann\t88\r\n" + muller, importbyname, 64, c);
        EXPECT_EQ(in.error, 0);
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "88", "A\x96", "NEW"}));
    }
    GradeImport lacking = importgradetext("Adams Ann\t88\r\n" + muller + "Cole Cy\t\xE2\x84\x96 3\r\n",
                                          importbyname, 64, c);
    EXPECT_EQ(lacking.error, errforeignletter);
    EXPECT_EQ(lacking.message, "Line 3 holds the character \"\xE2\x84\x96\", which cannot be kept in a class file. "
                               "A class file holds the letters and signs of the Western European languages "
                               "only. Nothing was imported.");
    EXPECT_EQ(lacking.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));
}

// A file that cannot be read is named, with why.
TEST(GradeImport, AnUnreadableFileIsNamedWithWhy)
{
    twtest::TempDir dir;
    const std::string folder = dir.file("a folder.txt");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    struct Case {
        std::string path;
        int error;
        std::string why;
    } cases[] = {
        {dir.file("none.txt"), 53, "File not found"},
        {dir.file("no folder/none.txt"), 76, "Path not found"},
        {folder, 75, "Path/File access error"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        GradeImport in = importgradefile(k.path, importbyid, 64, roster());
        EXPECT_EQ(in.error, k.error);
        EXPECT_EQ(in.message, "The file " + k.path + " cannot be read: " + k.why + ". Nothing was imported.");
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));
        EXPECT_EQ(in.stored, 0);
    }
}

// A spreadsheet's "Unicode Text" file of marks (UTF-16 with its mark, either byte order) is read
// as its letters; a letter the class lacks is refused with its line; saved without its mark it
// is named for what it is. Nothing of a refused file is entered.
TEST(GradeImport, Utf16FilesAreReadAsTheirLetters)
{
    using twtest::Endian;
    using twtest::utf16;
    ClassRec c = roster();
    c.students[2].lastname = "M\xFCller";
    c.students[2].firstname = "J\xF6rg";
    twtest::TempDir dir;
    const std::string file = dir.file("Unicode Text.txt");
    const std::string marks = "Adams Ann\t88\r\nM\xC3\xBCller J\xC3\xB6rg\tA\xE2\x80\x93\r\n\r\n";
    for (Endian order : {Endian::little, Endian::big}) {
        SCOPED_TRACE(order == Endian::little ? "little-endian" : "big-endian");
        twtest::spit(file, utf16(marks, order));
        GradeImport in = importgradefile(file, importbyname, 64, c);
        EXPECT_EQ(in.error, 0) << in.message;
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "88", "A\x96", "NEW"}));
        EXPECT_EQ(in.stored, 2);
        // By ID, comma-separated values too.
        twtest::spit(file, utf16("123,95\r\n\" 45 \",B+\r\n", order));
        in = importgradefile(file, importbyid, 70, c);
        EXPECT_EQ(in.error, 0) << in.message;
        EXPECT_EQ(in.marks, (std::vector<Text>{"NEW", "95", "B+", "NEW"}));
    }
    twtest::spit(file, utf16(marks + "Cole Cy\t\xE2\x85\x93\r\n"));
    GradeImport lacking = importgradefile(file, importbyname, 64, c);
    EXPECT_EQ(lacking.error, errforeignletter);
    EXPECT_EQ(lacking.message, "Line 4 holds the character \"\xE2\x85\x93\", which cannot be kept in a class file. "
                               "A class file holds the letters and signs of the Western European languages "
                               "only. Nothing was imported.");
    EXPECT_EQ(lacking.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));

    twtest::spit(file, utf16(marks, Endian::little, false));
    GradeImport unmarked = importgradefile(file, importbyname, 64, c);
    EXPECT_EQ(unmarked.error, errunmarkedutf16);
    EXPECT_EQ(unmarked.message, "The file " + file + " was saved as UTF-16; save it as UTF-8 or ANSI text. "
                                "Nothing was imported.");
    EXPECT_EQ(unmarked.marks, (std::vector<Text>{"NEW", "NEW", "NEW", "NEW"}));
    EXPECT_FALSE(unmarked.nothing());
}

// A file that names no student of the class, read whole without a fault, imports nothing: the
// import says so, naming the file. One record that finds its student is enough to say nothing.
TEST(GradeImport, AFileThatNamesNoStudentSaysSo)
{
    const ClassRec c = roster();
    twtest::TempDir dir;
    const std::string file = dir.file("marks.txt");
    struct Case {
        const char* name;
        int opcode;
        int layout;
        std::string text;
        int stored;
    } cases[] = {
        {"an empty file", importbyid, 64, "", 0},
        {"blank lines only", importbyid, 64, "\r\n  \r\n\t\r\n", 0},
        {"blank lines only, comma-separated", importbyid, 70, "\r\n\r\n", 0},
        {"no ID of the class", importbyid, 64, "999\t70\r\n1234\t80\r\n", 0},
        {"no ID of the class, comma-separated", importbyid, 70, "999,70\r\n", 0},
        {"no ID of the class, columns", importbyid, 40, "999          70\r\n", 0},
        {"no name of the class", importbyname, 70, "Dunn Di,60\r\nadams Ann,70\r\n", 0},
        {"an empty UTF-16 file", importbyid, 64, twtest::utf16(""), 0},
        {"one ID of the class", importbyid, 64, "999\t70\r\n123\t80\r\n", 1},
        {"one name of the class", importbyname, 70, "Dunn Di,60\r\nAdams Ann,70\r\n", 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::spit(file, k.text);
        GradeImport in = importgradefile(file, k.opcode, k.layout, c);
        EXPECT_EQ(in.error, 0);
        EXPECT_EQ(in.stored, k.stored);
        EXPECT_EQ(in.nothing(), k.stored == 0);
        // Where nothing came in the message says it all; else the line of another student is named.
        EXPECT_EQ(in.note.empty(), k.stored == 0) << in.note;
        EXPECT_EQ(in.message, k.stored == 0 ? "No line of " + file + " names a student of this class. Nothing "
                                                                     "was imported."
                                            : std::string());
    }
    // A class without students: no file names one of them.
    twtest::spit(file, "123\t95\r\n");
    GradeImport none = importgradefile(file, importbyid, 64, twtest::makeclass(0, 0, 0, 0, 0));
    EXPECT_TRUE(none.nothing());
    EXPECT_EQ(none.message, "No line of " + file + " names a student of this class. Nothing was imported.");
    // A text that is no file.
    EXPECT_EQ(importgradetext("999\t70\r\n", importbyid, 64, c).message,
              "No line of the file names a student of this class. Nothing was imported.");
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
