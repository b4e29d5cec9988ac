// Text exports: the formatted-column rule, every layout of the names and marks exports, the
// warning when a field holds the layout's own delimiter, and writing the file.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/textexport.h"
#include "platform/files.h"
#include "support/tempdir.h"
#include "support/tools.h"

using namespace tw;

namespace {

// Two students (one with blanks round the last name) and two grade titles.
ClassRec twostudents()
{
    ClassRec c;
    c.ntitles = 2;
    c.titles.resize(3);
    c.titles[1].code = "Q1";
    c.titles[1].itemtype = "A ";
    c.titles[1].maxscore = 20;
    c.titles[2].code = "T2";
    c.titles[2].itemtype = "X ";
    c.titles[2].maxscore = 100;
    c.nstudents = 2;
    c.students.resize(3);
    StudentRec& a = c.students[1];
    a.id = "7";
    a.lastname = " Baker ";
    a.firstname = "Ann";
    a.address = "1 Main";
    a.city = "Troy";
    a.state = "NY";
    a.zip = "12180";
    a.parent = "Bo";
    a.birthdate = "1/2/2010";
    a.phone = "555";
    a.workphone = "556";
    a.email = "a@b.c";
    a.grades = {"", "18", "NEW"};
    StudentRec& b = c.students[2];
    b.id = "12";
    b.lastname = "Cho";
    b.firstname = "Di";
    b.grades = {"", "B+", " 90"};
    return c;
}

TEST(ColumnLine, FieldsStandAtTheirColumnOrStartANewLine)
{
    struct Case {
        const char* first;  // at column 1
        std::size_t column;
        const char* second;
        const char* expected;
    };
    const Case cases[] = {
        {"ab", 5, "X", "ab  X\r\n"},                    // padded to column 5
        {"abcd", 5, "X", "abcdX\r\n"},                  // exactly four before: follows directly
        {"abcde", 5, "X", "abcde\r\n    X\r\n"},        // column 5 taken: new line at column 5
        {"abcdefgh", 5, "X", "abcdefgh\r\n    X\r\n"},  // past it: the same
        {"", 3, "", "  \r\n"},                          // an empty field still pads
        {"1234567890123", 14, "Baker, Ann", "1234567890123Baker, Ann\r\n"},
    };
    for (const Case& k : cases) {
        std::string out = "prefix\r\n";
        ColumnLine line(out);
        line.place(1, k.first);
        line.place(k.column, k.second);
        line.end();
        EXPECT_EQ(out, std::string("prefix\r\n") + k.expected) << k.first;
    }
}

TEST(TextExport, NamesInEveryLayout)
{
    const ClassRec c = twostudents();
    struct Case {
        Integer layout;
        bool supp;
        const char* expected;
    };
    const Case cases[] = {
        {64, false, "7\tBaker, Ann\r\n12\tCho, Di\r\n"},
        {70, false, "7,Baker Ann\r\n12,Cho Di\r\n"},
        {50, false, "'7''Baker, Ann'\r\n'12''Cho, Di'\r\n"},
        {60, false, "\"7\",\"Baker, Ann\"\r\n\"12\",\"Cho, Di\"\r\n"},
        {40, false, "7            Baker, Ann\r\n12           Cho, Di\r\n"},
        {64, true,
         "7\tBaker, Ann\t1 Main\tTroy\tNY\t12180\tBo\t1/2/2010\t555\t556\ta@b.c\r\n"
         "12\tCho, Di\t\t\t\t\t\t\t\t\t\r\n"},
        {70, true,
         "7,Baker Ann,1 Main,Troy,NY,12180,Bo,1/2/2010,555,556,a@b.c\r\n12,Cho Di,,,,,,,,,\r\n"},
        {50, true,
         "'7''Baker, Ann''1 Main''Troy''NY''12180''Bo''1/2/2010''555''556''a@b.c'\r\n"
         "'12''Cho, Di'" "''" "''" "''" "''" "''" "''" "''" "''" "''" "\r\n"},
        {60, true,
         "\"7\",\"Baker, Ann\",\"1 Main\",\"Troy\",\"NY\",\"12180\",\"Bo\",\"1/2/2010\",\"555\","
         "\"556\",\"a@b.c\"\r\n"
         "\"12\",\"Cho, Di\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"},
    };
    for (const Case& k : cases) {
        ExportText t = namesexport(c, k.supp, k.layout);
        EXPECT_EQ(t.bytes, k.expected) << k.layout << (k.supp ? " with" : " without");
        EXPECT_FALSE(t.clash()) << k.layout;
    }
    // Formatted columns with the supplementary block: every field at its column.
    std::string line = namesexport(c, true, 40).bytes.substr(0, namesexport(c, true, 40).bytes.find('\r'));
    const std::pair<std::size_t, const char*> at[] = {
        {1, "7"},    {14, "Baker, Ann"}, {47, "1 Main"},   {98, "Troy"}, {114, "NY"},
        {117, "12180"}, {128, "Bo"},     {159, "1/2/2010"}, {174, "555"}, {189, "556"},
        {204, "a@b.c"}};
    for (auto [col, text] : at) {
        EXPECT_EQ(line.substr(col - 1, std::string(text).size()), text) << col;
        if (col > 1) {
            EXPECT_EQ(line[col - 2], ' ') << col;
        }
    }
    EXPECT_EQ(line.size(), 203u + 5u);
}

TEST(TextExport, MarksInEveryLayout)
{
    const ClassRec c = twostudents();
    struct Case {
        Integer layout;
        const char* headers;
        const char* students;
    };
    const Case cases[] = {
        {64, "\t\tQ1\tT2\r\n\t\tA \tX \r\n\t\t20\t100\r\n",
         "7\tBaker, Ann\t18\tNEW\r\n12\tCho, Di\tB+\t 90\r\n"},
        // The name takes two comma fields, so the headers start with three empty ones.
        {70, ",,,Q1,T2\r\n,,,A ,X \r\n,,,20,100\r\n", "7,Baker, Ann,18,NEW\r\n12,Cho, Di,B+, 90\r\n"},
        {50, "'','','Q1','T2'\r\n'','','A ','X '\r\n'','','20','100'\r\n",
         "'7''Baker, Ann''18''NEW'\r\n'12''Cho, Di''B+'' 90'\r\n"},
        {60, "\"\",\"\",\"Q1\",\"T2\"\r\n\"\",\"\",\"A \",\"X \"\r\n\"\",\"\",\"20\",\"100\"\r\n",
         "\"7\",\"Baker, Ann\",\"18\",\"NEW\"\r\n\"12\",\"Cho, Di\",\"B+\",\" 90\"\r\n"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(marksexport(c, true, k.layout).bytes, std::string(k.headers) + k.students) << k.layout;
        EXPECT_EQ(marksexport(c, false, k.layout).bytes, k.students) << k.layout;
        EXPECT_FALSE(marksexport(c, true, k.layout).clash()) << k.layout;
    }
    // Formatted columns: mark i at column 41 + 6 i, the header values above them.
    const std::string b46(46, ' ');
    EXPECT_EQ(marksexport(c, true, 40).bytes,
              b46 + "Q1    T2\r\n" + b46 + "A     X \r\n" + b46 + "20    100\r\n" +
                  "7            Baker, Ann" + std::string(46 - 23, ' ') + "18    NEW\r\n" +
                  "12           Cho, Di" + std::string(46 - 20, ' ') + "B+     90\r\n");
}

TEST(TextExport, EmptyClassesAndClassesWithoutTitles)
{
    ClassRec none;
    for (Integer layout : {40, 50, 60, 64, 70}) {
        EXPECT_EQ(namesexport(none, true, layout).bytes, "") << layout;
        EXPECT_EQ(marksexport(none, false, layout).bytes, "") << layout;
    }
    // Only the headers' leading part.
    const std::pair<Integer, const char*> headers[] = {
        {40, "\r\n\r\n\r\n"},
        {64, "\t\r\n\t\r\n\t\r\n"},
        {70, ",,\r\n,,\r\n,,\r\n"},
        {50, "'',''\r\n'',''\r\n'',''\r\n"},
        {60, "\"\",\"\"\r\n\"\",\"\"\r\n\"\",\"\"\r\n"}};
    for (auto [layout, text] : headers) {
        EXPECT_EQ(marksexport(none, true, layout).bytes, text) << layout;
    }
    ClassRec c = twostudents();
    c.ntitles = 0;
    EXPECT_EQ(marksexport(c, false, 64).bytes, "7\tBaker, Ann\r\n12\tCho, Di\r\n");
}

TEST(TextExport, AFieldHoldingTheLayoutsOwnDelimiterIsWrittenButFlagged)
{
    struct Case {
        Integer layout;
        const char* where;
        std::string StudentRec::*field;
        const char* value;
        bool names, marks;  // flagged by the names export (with supp) / the marks export
    };
    const Case cases[] = {
        {64, "first name", &StudentRec::firstname, "A\tB", true, true},
        {64, "email", &StudentRec::email, "a\tb", true, false},  // the marks export writes no email
        {70, "last name", &StudentRec::lastname, "Ng, Jr", true, true},
        {70, "address", &StudentRec::address, "1 Main, Apt 2", true, false},
        {70, "ID", &StudentRec::id, "1,2", true, true},
        {50, "apostrophe", &StudentRec::lastname, "O'Hara", true, true},
        {60, "double quote", &StudentRec::city, "\"Big\" Town", true, false},
        {40, "columns carry anything", &StudentRec::lastname, "O'Hara, \"x\"\t", false, false},
        {64, "a comma is no Tab", &StudentRec::lastname, "Ng, Jr", false, false},
        {50, "a comma inside quotes", &StudentRec::address, "1 Main, Apt 2", false, false},
        {60, "an apostrophe inside double quotes", &StudentRec::lastname, "O'Hara", false, false},
    };
    for (const Case& k : cases) {
        ClassRec c = twostudents();
        c.students[2].*k.field = k.value;
        ExportText n = namesexport(c, true, k.layout);
        EXPECT_EQ(n.clash(), k.names) << k.where;
        EXPECT_NE(n.bytes.find(k.value), std::string::npos) << k.where;  // written as it is
        EXPECT_EQ(marksexport(c, true, k.layout).clash(), k.marks) << k.where;
    }
    // A mark or a header value holding the delimiter.
    ClassRec c = twostudents();
    c.students[1].grades[2] = "9,5";
    EXPECT_TRUE(marksexport(c, false, 70).clash());
    c = twostudents();
    c.titles[1].code = "Q'1";
    EXPECT_TRUE(marksexport(c, true, 50).clash());
    EXPECT_FALSE(marksexport(c, false, 50).clash());
}

// Each field holding the layout's quote is named by its student and field, in the order of the
// file, so that the teacher can mend them: the names export's eleven fields, the marks export's
// marks by their title's code and its header values by their title.
TEST(TextExport, EveryFieldHoldingTheQuoteIsNamed)
{
    struct Case {
        Integer layout;
        bool marks, headers;  // the marks export (with its header lines), else names with supp
        std::vector<ExportClash> named;
    };
    ClassRec c = twostudents();
    c.students[1].lastname = "O'Brien";
    c.students[1].email = "o'b@x.org";
    c.students[2].firstname = "Di \"Dee\"";
    c.students[2].city = "Coeur d'Alene";
    c.students[2].grades[2] = "9'";
    c.titles[2].itemtype = "\"X";
    c.titles[1].code = "Q'1";
    const Case cases[] = {
        {50, false, false, {{1, "Last Name"}, {1, "E-Mail Address"}, {2, "City"}}},
        {60, false, false, {{2, "First Name"}}},
        {50, true, true, {{0, "Code of title 1"}, {1, "Last Name"}, {2, "Mark for T2"}}},
        {50, true, false, {{1, "Last Name"}, {2, "Mark for T2"}}},
        {60, true, true, {{0, "Type of title 2"}, {2, "First Name"}}},
    };
    for (const Case& k : cases) {
        const ExportText t = k.marks ? marksexport(c, k.headers, k.layout) : namesexport(c, true, k.layout);
        EXPECT_EQ(t.clashes, k.named) << k.layout << (k.marks ? " marks" : " names");
    }
    // A mark of a title without a code is named by the title's place.
    c.titles[2].code = "  ";
    EXPECT_EQ(marksexport(c, false, 50).clashes.back(), (ExportClash{2, "Mark for title 2"}));
}

TEST(TextExport, WritingTheFile)
{
    twtest::TempDir dir;
    std::string path = dir.file("out.txt");
    twtest::spit(path, "an older and much longer content\r\n");
    ASSERT_EQ(writetextfile(path, "new\r\n").code, 0);
    EXPECT_EQ(twtest::slurp(path), "new\r\n");  // replaced, not appended to
    struct Case {
        std::string path;
        int code;
    };
    const Case failures[] = {
        {dir.file("missing/out.txt"), 76},  // no such folder
        {dir.path(), 75},                   // a folder
        {"/dev/full", 75},                  // a device is not replaced by a file
    };
    for (const Case& k : failures) {
        FileFailure f = writetextfile(k.path, std::string(100000, 'x'));
        EXPECT_EQ(f.code, k.code) << k.path;
        EXPECT_EQ(f.description, errordescription(k.code)) << k.path;
    }
    struct stat st;
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"out.txt"});
}

// An export over an earlier one that is killed half-way (here by the file size limit, as a
// kill or a full disk stops it), or whose write fails and is reported, leaves the earlier file
// whole; the next export replaces it and leaves nothing else behind.
TEST(TextExport, AnExportKilledOrFailedHalfWayLeavesTheEarlierFileWhole)
{
    twtest::TempDir dir;
    const std::string path = dir.file("roster.txt");
    std::string old;
    for (int i = 0; i < 200; ++i) {
        old += std::to_string(1000 + i) + "\tEarlier, Export\r\n";
    }
    twtest::spit(path, old);
    const std::string bigger(256 * 1024, 'n');
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "failed");
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            rlimit core{0, 0};
            ::setrlimit(RLIMIT_CORE, &core);
            rlimit size{16384, 16384};
            ::setrlimit(RLIMIT_FSIZE, &size);
            ::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            FileFailure f = writetextfile(path, bigger);
            ::_exit(f.code == 0 ? 0 : 10);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (killed) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 10) << "the failure is reported";
        }
        EXPECT_TRUE(twtest::slurp(path) == old);
    }
    ASSERT_EQ(writetextfile(path, bigger).code, 0);
    EXPECT_TRUE(twtest::slurp(path) == bigger);
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"roster.txt"});
}

// The comma, Tab and double-quote files as a reader that did not write them sees them:
// Python's csv module.
TEST(TextExport, ReadBackByPythonsCsvModule)
{
    ASSERT_TRUE(twtest::installed("python3"));
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const char* script = R"(
import csv, sys
args = sys.argv[1:]
for path, mode in zip(args[0::2], args[1::2]):
    with open(path, newline='', encoding='cp1252') as f:
        if mode == 'quoted':
            rows = csv.reader(f)
        else:
            rows = csv.reader(f, delimiter='\t' if mode == 'tab' else ',', quoting=csv.QUOTE_NONE)
        for row in rows:
            sys.stdout.buffer.write(('\x1f'.join(row) + '\x1e').encode('cp1252'))
    sys.stdout.buffer.write(b'\x1d')
)";
    ClassRec c = twostudents();
    c.students[1].firstname = "Ren\xE9" "e";
    c.students[1].lastname = "O'Neil";
    c.students[2].address = "Stra\xDF" "e 5";
    c.students[2].parent = "\x80 Fund";
    using Rows = std::vector<std::vector<std::string>>;
    auto supp = [&](int i) {
        const StudentRec& s = c.students[i];
        return std::vector<std::string>{s.address, s.city,  s.state,     s.zip,  s.parent,
                                        s.birthdate, s.phone, s.workphone, s.email};
    };
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const StudentRec& a = c.students[1];
    const StudentRec& b = c.students[2];
    struct Case {
        Integer layout;
        const char* mode;
        ExportText text;
        Rows rows;
    };
    const Case cases[] = {
        {70, "comma", namesexport(c, true, 70),
         {with({"7", "O'Neil Ren\xE9" "e"}, supp(1)), with({"12", "Cho Di"}, supp(2))}},
        {64, "tab", namesexport(c, true, 64),
         {with({"7", "O'Neil, Ren\xE9" "e"}, supp(1)), with({"12", "Cho, Di"}, supp(2))}},
        {60, "quoted", namesexport(c, true, 60),
         {with({"7", "O'Neil, Ren\xE9" "e"}, supp(1)), with({"12", "Cho, Di"}, supp(2))}},
        // Mark i and header value i share a field: the name takes two comma fields.
        {70, "comma", marksexport(c, true, 70),
         {{"", "", "", "Q1", "T2"}, {"", "", "", "A ", "X "}, {"", "", "", "20", "100"},
          {"7", "O'Neil", " Ren\xE9" "e", "18", "NEW"}, {"12", "Cho", " Di", "B+", " 90"}}},
        {64, "tab", marksexport(c, true, 64),
         {{"", "", "Q1", "T2"}, {"", "", "A ", "X "}, {"", "", "20", "100"},
          {"7", "O'Neil, Ren\xE9" "e", "18", "NEW"}, {"12", "Cho, Di", "B+", " 90"}}},
        {60, "quoted", marksexport(c, true, 60),
         {{"", "", "Q1", "T2"}, {"", "", "A ", "X "}, {"", "", "20", "100"},
          {a.id, "O'Neil, Ren\xE9" "e", "18", "NEW"}, {b.id, "Cho, Di", "B+", " 90"}}},
    };
    // One run of python for every file: its start-up is the slow part.
    twtest::TempDir dir;
    QStringList args = {QStringLiteral("-c"), QString::fromLatin1(script)};
    int n = 0;
    for (const Case& k : cases) {
        const std::string path = dir.file("export" + std::to_string(n++) + ".txt");
        ASSERT_EQ(writetextfile(path, k.text.bytes).code, 0);
        args << QString::fromStdString(path) << QString::fromLatin1(k.mode);
    }
    QProcess py;
    py.start(python, args);
    ASSERT_TRUE(py.waitForFinished(120000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QList<QByteArray> files = py.readAllStandardOutput().split('\x1d');
    ASSERT_EQ(files.size(), static_cast<qsizetype>(std::size(cases)) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& k = cases[i];
        Rows rows;
        QList<QByteArray> lines = files[static_cast<qsizetype>(i)].split('\x1e');
        if (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.pop_back();
        }
        for (const QByteArray& r : lines) {
            std::vector<std::string> fields;
            for (const QByteArray& f : r.split('\x1f')) {
                fields.push_back(f.toStdString());
            }
            rows.push_back(fields);
        }
        EXPECT_EQ(rows, k.rows) << k.layout << " " << k.mode;
    }
}

}  // namespace
