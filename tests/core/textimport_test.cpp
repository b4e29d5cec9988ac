// Reading text exchange files: lines, fields, names, unique IDs, the roster readers on files as
// real tools write them, failures, and the round trip through every export layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <functional>
#include <sys/stat.h>

#include "core/classfile.h"
#include "core/text.h"
#include "core/textexport.h"
#include "core/textimport.h"
#include "support/cputime.h"
#include "support/tempdir.h"
#include "support/utf16.h"

using namespace tw;

namespace {

// Gives its bytes a few at a time, so that line ends fall across reads; then optionally fails.
class ChunkSource : public ByteSource {
public:
    ChunkSource(std::string bytes, std::size_t step, int failcode = 0)
        : bytes_(std::move(bytes)), step_(step), failcode_(failcode)
    {
    }
    long read(char* buf, std::size_t n, FileFailure& f) override
    {
        if (pos_ == bytes_.size()) {
            if (failcode_ != 0) {
                f = {failcode_, errordescription(failcode_)};
                return -1;
            }
            return 0;
        }
        std::size_t k = std::min({n, step_, bytes_.size() - pos_});
        std::copy_n(bytes_.data() + pos_, k, buf);
        pos_ += k;
        return static_cast<long>(k);
    }

private:
    std::string bytes_;
    std::size_t step_, pos_ = 0;
    int failcode_;
};

std::vector<std::string> alllines(ByteSource& src)
{
    LineReader in(src);
    std::vector<std::string> out;
    std::string line;
    while (in.next(line)) {
        out.push_back(line);
    }
    return out;
}

// A fixed sequence of draws; counts what was drawn.
struct Draws {
    std::deque<double> values;
    int drawn = 0;
    RandomSource source()
    {
        return [this] {
            ++drawn;
            double v = values.empty() ? 0.0 : values.front();
            if (!values.empty()) {
                values.pop_front();
            }
            return v;
        };
    }
};

ImportResult readtext(ClassRec& c, const std::string& bytes, Integer layout, Draws& d)
{
    ChunkSource src(bytes, 7);
    LineReader in(src);
    return layout == 40 ? importfixed(c, in, d.source()) : importdelim(c, in, layout, d.source());
}

// A line of formatted columns from (column, text) pairs.
std::string columnsline(std::initializer_list<std::pair<std::size_t, std::string>> fields)
{
    std::string s;
    for (const auto& [col, text] : fields) {
        if (s.size() < col - 1) {
            s.resize(col - 1, ' ');
        }
        s += text;
    }
    return s;
}

TEST(LineReader, LineEndsAsToolsWriteThem)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"missing last end", "a\r\nb", {"a", "b"}},
        {"blank lines kept as lines", "a\r\n\r\n\nb\r\n\r\n", {"a", "", "", "b", ""}},
        {"empty", "", {}},
        {"only a line end", "\r\n", {""}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"bytes above 127 kept", "M\xFCller\r\n\x80\x96\r\n", {"M\xFCller", "\x80\x96"}},
        {"long line", std::string(200000, 'x') + "\r\ny", {std::string(200000, 'x'), "y"}},
    };
    for (const Case& k : cases) {
        for (std::size_t step : {std::size_t(1), std::size_t(2), std::size_t(1) << 20}) {
            ChunkSource src(k.bytes, step);
            EXPECT_EQ(alllines(src), k.lines) << k.what << " step " << step;
        }
        MemorySource mem(k.bytes);
        EXPECT_EQ(alllines(mem), k.lines) << k.what;
    }
}

TEST(LineReader, AFailureEndsTheLinesAndIsKept)
{
    ChunkSource src("one\r\ntwo\r\nthr", 4, 57);
    LineReader in(src);
    std::string line;
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(line, "two");
    EXPECT_FALSE(in.next(line));  // "thr" was cut short by the failure: no line
    EXPECT_EQ(in.failure().code, 57);
    EXPECT_FALSE(in.next(line));
    ChunkSource whole("one\r\n", 100);
    LineReader ok(whole);
    while (ok.next(line)) {
    }
    EXPECT_EQ(ok.failure().code, 0);
}

// The fields of a line by the shared reader, at most `most`, as the roster import takes them.
std::vector<std::string_view> layoutfields(std::string_view line, Integer layout,
                                              std::size_t most = static_cast<std::size_t>(-1))
{
    std::vector<std::string_view> out;
    std::string_view f;
    while (out.size() < most && nextfield(line, layoutdelimiter(layout), f)) {
        out.push_back(f);
    }
    return out;
}

TEST(DelimitedReader, FieldRulesOfEachLayout)
{
    using V = std::vector<std::string_view>;
    struct Case {
        Integer layout;
        const char* line;
        V fields;
    };
    const Case cases[] = {
        // Tab and comma: fields unchanged, blanks kept; an empty middle field counts.
        {64, "a\t b \t\tc", {"a", " b ", "", "c"}},
        {70, "a, b ,,c", {"a", " b ", "", "c"}},
        {70, "a,b,", {"a", "b"}},  // nothing after the last comma: no further field
        {70, ",a", {"", "a"}},
        {64, "a,b", {"a,b"}},      // the other layout's delimiter is text
        {70, "a\tb", {"a\tb"}},
        {70, "\"a,b\",c", {"\"a", "b\"", "c"}},  // no quoting in the comma layout
        // Quotes: the text between them, trimmed; whatever stands between fields is skipped.
        {60, "\"a\",\" b \",\"\",\"c, d\"", {"a", "b", "", "c, d"}},
        {60, "  \"a\" , \"b\"  ", {"a", "b"}},
        {50, "'a''b''c'", {"a", "b", "c"}},
        {50, "'a','b', 'c'", {"a", "b", "c"}},
        {50, "'a, b' junk 'c'", {"a, b", "c"}},
        {60, "\"a\",\"b", {"a", "b"}},  // no closing quote: the rest of the line, trimmed
        {60, "\"a\",\"b  ", {"a", "b"}},
        {60, "\"a\", tail", {"a"}},     // text without quotes after the last field is no field
        {60, "no quotes", {}},
        {50, "'it''s'", {"it", "s"}},   // an apostrophe is this layout's quote
        {60, "", {}},
        {70, "", {}},
        {40, "a,b", {}},                // formatted columns have no delimiter
    };
    for (const Case& k : cases) {
        EXPECT_EQ(layoutfields(k.line, k.layout), k.fields) << k.layout << " [" << k.line << "]";
    }
    EXPECT_EQ(layoutfields("a,b,c,d", 70, 2), (V{"a", "b"}));
}

TEST(DelimitedReader, ColumnsAndBlankLines)
{
    EXPECT_EQ(fixedfield("abcdef", 2, 3), "bcd");
    EXPECT_EQ(fixedfield("abcdef", 5, 10), "ef");  // fewer at the end
    EXPECT_EQ(fixedfield("abcdef", 7, 3), "");     // none past it
    EXPECT_EQ(fixedfield("abcdef", 1, 0), "");
    for (const char* blank : {"", " ", "\t", "  \t "}) {
        EXPECT_TRUE(blankline(blank)) << "[" << blank << "]";
    }
    for (const char* text : {"a", " ,", "''", "\t1"}) {
        EXPECT_FALSE(blankline(text)) << "[" << text << "]";
    }
}

TEST(SplitName, Rules)
{
    struct Case {
        std::string name;
        std::string last;
        std::string first;
    };
    const std::string last25(25, 'L'), last31(31, 'L');
    const Case cases[] = {
        {"Baker, Ann", "Baker", "Ann"},
        {"Baker Ann", "Baker", "Ann"},            // no comma: the first blank
        {"Baker", "Baker", "-"},                   // no separator
        {"Van Dyke, Jo", "Van Dyke", "Jo"},        // the comma wins over an earlier blank
        {"  Baker  ,  Ann  ", "Baker", "Ann"},     // blanks round both parts go
        {"Baker,", "Baker", "-"},
        {", Ann", "", "Ann"},
        {"", "", "-"},
        {"Baker Ann Lee", "Baker", "Ann Lee"},
        {"O'Neil, Se\xE1n", "O'Neil", "Se\xE1n"},
        {"Baker, Ann, Lee", "Baker", "Ann, Lee"},
        // Only the first 31 characters count, the separator among them.
        {last25 + ", " + "FirstNames", last25, "Firs"},
        {last31 + ",Ann", last31, "-"},
        {std::string(29, 'L') + ",Ann", std::string(29, 'L'), "A"},
        {std::string(30, 'L') + ",Ann", std::string(30, 'L'), "-"},
    };
    for (const Case& k : cases) {
        ClassRec c;
        c.students.resize(2);
        c.nstudents = 1;
        splitname(c, k.name, 1);
        EXPECT_EQ(c.students[1].lastname, k.last) << k.name;
        EXPECT_EQ(c.students[1].firstname, k.first) << k.name;
        EXPECT_EQ(c.maxlastlen, static_cast<Integer>(trim(k.last).size())) << k.name;
        EXPECT_EQ(c.maxfirstlen, static_cast<Integer>(k.first.size())) << k.name;
    }
    // The longest names only raise the maxima.
    ClassRec c;
    c.students.resize(3);
    c.nstudents = 2;
    c.maxlastlen = 4;
    c.maxfirstlen = 9;
    splitname(c, "Longername, Al", 2);
    EXPECT_EQ(c.maxlastlen, 10);
    EXPECT_EQ(c.maxfirstlen, 9);
}

TEST(UniqueKey, Rules)
{
    struct Case {
        const char* what;
        std::vector<std::string> others;  // IDs of the students already there
        std::string key;
        std::vector<double> draws;
        const char* id;  // the newest student's ID afterwards
        int drawn;
    };
    const std::vector<std::string> ids = {"100", " 7 ", "42", "abc", ""};
    const Case cases[] = {
        {"no match", ids, "55", {}, "55", 0},
        {"match after trimming", ids, "100 ", {0.5, 0.5, 0.5, 0.5}, "766", 4},
        {"case counts", ids, "ABC", {}, "ABC", 0},
        {"an empty ID matches an empty ID", ids, "  ", {0.01, 0, 0, 0}, "1", 4},
        // 42 is taken too: drawn again until free.
        {"the drawn number is checked in turn", ids, "7", {0.42, 0, 0, 0, 0.9999, 0.9999, 0.9999, 0.9999},
         "1528", 8},
        // Two students share the key: one replacement per match, the last one stays.
        {"each match draws", {"9", "9"}, "9", {0.01, 0, 0, 0, 0.02, 0, 0, 0}, "2", 8},
        {"each term by its own scale", {"1"}, "1", {0.5, 0.5, 0.0, 0.999}, "965", 4},
        {"a source past its range stays inside it", {"1"}, "1", {1.0, 1.0, 1.0, 1.0}, "1528", 4},
    };
    for (const Case& k : cases) {
        ClassRec c;
        c.students.resize(1);
        for (const std::string& id : k.others) {
            c.students.emplace_back().id = id;
        }
        c.students.emplace_back().id = k.key;
        c.nstudents = static_cast<Integer>(c.students.size() - 1);
        Draws d;
        d.values.assign(k.draws.begin(), k.draws.end());
        bool replaced = uniquekey(c, k.key, d.source());
        EXPECT_EQ(c.students[c.nstudents].id, k.id) << k.what;
        EXPECT_EQ(replaced, k.drawn > 0) << k.what;
        EXPECT_EQ(d.drawn, k.drawn) << k.what;
        for (int i = 1; i < c.nstudents && replaced; ++i) {
            EXPECT_NE(trim(c.students[i].id), c.students[c.nstudents].id) << k.what;
        }
    }
}

TEST(UniqueKey, EveryNumberTakenEndsWithTheFirstFreeOneAboveThem)
{
    ClassRec c;
    c.students.resize(1);
    for (int k = 0; k <= 1528; ++k) {
        c.students.emplace_back().id = std::to_string(k);
    }
    c.students.emplace_back().id = "1529";  // taken as well
    c.students.emplace_back().id = "5";
    c.nstudents = static_cast<Integer>(c.students.size() - 1);
    Draws d;
    EXPECT_TRUE(uniquekey(c, "5", d.source()));
    EXPECT_EQ(c.students[c.nstudents].id, "1530");
    // A source that keeps giving a taken number cannot hold the import up either.
    ClassRec small;
    small.students.resize(1);
    small.students.emplace_back().id = "0";
    small.students.emplace_back().id = "0";
    small.nstudents = 2;
    Draws zeros;  // always 0: the number 0, which is taken
    EXPECT_TRUE(uniquekey(small, "0", zeros.source()));
    EXPECT_EQ(small.students[2].id, "1") << "the free number nearest the draws";
    EXPECT_EQ(zeros.drawn, 4 * 64);
}

// A roster whose every line has the same ID: the draws per student stay bounded, every number
// 0..1528 is given out once before any number above them, and the whole import is quick.
TEST(UniqueKey, OneIDOnTenThousandLinesIsBoundedAndQuick)
{
    std::string bytes;
    for (int i = 0; i < 10000; ++i) {
        bytes += "7\tStudent" + std::to_string(i) + ", Pat\r\n";
    }
    twtest::TempDir dir;
    const std::string path = dir.file("oneid.txt");
    twtest::spit(path, bytes);
    struct Case {
        const char* what;
        std::function<double()> source;
    };
    std::uint64_t seed = 12345;
    const Case cases[] = {
        {"always the middle", [] { return 0.5; }},
        {"uniform", [&seed] {
             seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
             return static_cast<double>(seed >> 11) / 9007199254740992.0;
         }},
    };
    for (const Case& k : cases) {
        ClassRec c;
        long drawn = 0;
        RandomSource counted = [&] {
            ++drawn;
            return k.source();
        };
        // The processor time the import takes, which other work on the machine does not stretch.
        const long long before = twtest::threadcpums();
        ImportResult r = importroster(c, path, 64, counted);
        const long long ms = twtest::threadcpums() - before;
        ASSERT_EQ(r.added, 10000) << k.what;
        EXPECT_LT(ms, twtest::limitms(1000)) << k.what;
        EXPECT_LE(drawn, 9999L * 4 * 64) << k.what;
        EXPECT_EQ(r.replaced.size(), 9999u) << k.what;
        EXPECT_EQ(c.students[1].id, "7") << k.what;
        std::vector<int> ids;
        for (int i = 1; i <= c.nstudents; ++i) {
            ids.push_back(std::stoi(c.students[i].id));
        }
        std::sort(ids.begin(), ids.end());
        for (int i = 0; i < 10000; ++i) {
            ASSERT_EQ(ids[static_cast<std::size_t>(i)], i) << k.what;  // 0, 1, ..., 9999
        }
        // Replacements within the drawn range come first.
        for (int i = 2; i <= 1529; ++i) {
            ASSERT_LE(std::stoi(c.students[i].id), IdIndex::maxdrawn) << k.what << " student " << i;
        }
    }
}

TEST(RosterImport, NewStudentsGetEveryArrayOfTheClass)
{
    ClassRec c;
    c.ntitles = 2;
    c.ndays = 3;
    c.nperiods = 1;
    c.ncharts = 2;
    Draws d;
    ImportResult r = readtext(c, "1,Baker Ann\r\n", 70, d);
    ASSERT_EQ(r.added, 1);
    const StudentRec& s = c.students[1];
    EXPECT_EQ(s.grades, (std::vector<Text>{"", "NEW", "NEW"}));
    EXPECT_EQ(s.dailycodes, (std::vector<Text>{" ", " ", " ", " "}));
    EXPECT_EQ(s.absences[1], "0    ");
    EXPECT_EQ(s.lates[1], "0");
    EXPECT_EQ(s.periodcounts[1], " 0/ 0/ 0/ 0/");
    EXPECT_EQ(s.seatrow, (std::vector<Integer>{0, -1, -1}));
    EXPECT_EQ(s.seatcol, (std::vector<Integer>{0, -1, -1}));
    EXPECT_EQ(s.comment, "");
    // Counts of 0 leave the arrays undimensioned, as a class file holds them, the marks too.
    ClassRec bare;
    readtext(bare, "1,Baker Ann\r\n", 70, d);
    const StudentRec& b = bare.students[1];
    EXPECT_TRUE(b.grades.empty());
    EXPECT_TRUE(b.dailycodes.empty() && b.absences.empty() && b.lates.empty() &&
                b.periodcounts.empty() && b.seatrow.empty() && b.seatcol.empty());
}

struct Row {
    std::string id, last, first, address, email;
};

void expectrows(const ClassRec& c, const std::vector<Row>& rows, const std::string& what)
{
    ASSERT_EQ(c.nstudents, static_cast<Integer>(rows.size())) << what;
    if (!rows.empty()) {
        ASSERT_EQ(c.students.size(), rows.size() + 1) << what;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const StudentRec& s = c.students[i + 1];
        EXPECT_EQ(s.id, rows[i].id) << what << " student " << i + 1;
        EXPECT_EQ(s.lastname, rows[i].last) << what << " student " << i + 1;
        EXPECT_EQ(s.firstname, rows[i].first) << what << " student " << i + 1;
        EXPECT_EQ(s.address, rows[i].address) << what << " student " << i + 1;
        EXPECT_EQ(s.email, rows[i].email) << what << " student " << i + 1;
    }
}

TEST(RosterImport, FilesAsRealToolsWriteThem)
{
    const std::string fixedline =
        columnsline({{1, "12"}, {14, "M\xFCller, J\xFCrgen"}, {47, "1 Main, Apt 2"}, {204, "j@x.de"}});
    struct Case {
        const char* what;
        Integer layout;
        std::string bytes;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"comma, CR LF and LF, blank lines, no last line end, windows-1252", 70,
         "101,Baker Ann,1 Main\r\n\r\n102,M\xFC" "ller J\xFCrgen\n   \n103,O'Neil,,,,,,,,,x@y.z,extra",
         {{"101", "Baker", "Ann", "1 Main", ""},
          {"102", "M\xFCller", "J\xFCrgen", "", ""},
          {"103", "O'Neil", "-", "", "x@y.z"}}},
        {"trailing empty line adds nobody", 70, "1,A B\r\n2,C D\r\n\r\n",
         {{"1", "A", "B", "", ""}, {"2", "C", "D", "", ""}}},
        {"double quotes with commas inside", 60,
         "\"201\",\"Baker, Ann\",\"1 Main, Apt 2\"\r\n\"202\" , \"Cole, Cy\"\r\n",
         {{"201", "Baker", "Ann", "1 Main, Apt 2", ""}, {"202", "Cole", "Cy", "", ""}}},
        {"single quotes with and without commas between", 50,
         "'301''Baker, Ann''Elm'\n'302', 'Cole, Cy' ,'Oak'\n",
         {{"301", "Baker", "Ann", "Elm", ""}, {"302", "Cole", "Cy", "Oak", ""}}},
        {"tab fields keep their blanks, quoted ones do not", 64,
         "401\t Baker, Ann \t 1 Main \r\n' 402 '\tCole, Cy\r\n",
         {{"401", "Baker", "Ann", " 1 Main ", ""}, {"' 402 '", "Cole", "Cy", "", ""}}},
        {"a line with only an ID leaves both names empty", 70, "501\r\n", {{"501", "", "", "", ""}}},
        {"formatted columns keep the fixed widths' blanks", 40,
         fixedline + "\r\n" + columnsline({{1, "13"}, {14, "Cole, Cy"}}),
         {{"12" + std::string(10, ' '), "M\xFCller", "J\xFCrgen", "1 Main, Apt 2" + std::string(37, ' '),
           "j@x.de"},
          {"13" + std::string(10, ' '), "Cole", "Cy", "", ""}}},
        {"formatted columns, name without a comma", 40, columnsline({{1, "14"}, {14, "Baker"}}) + "\n",
         {{"14" + std::string(10, ' '), "Baker", "-", "", ""}}},
        {"an empty file", 70, "", {}},
        {"only blank lines", 40, "\r\n  \r\n\r\n", {}},
    };
    for (const Case& k : cases) {
        ClassRec c;
        Draws d;
        ImportResult r = readtext(c, k.bytes, k.layout, d);
        EXPECT_EQ(r.failure.code, 0) << k.what;
        EXPECT_EQ(r.added, static_cast<int>(k.rows.size())) << k.what;
        EXPECT_TRUE(r.replaced.empty()) << k.what;
        EXPECT_EQ(c.changed, -1) << k.what;
        expectrows(c, k.rows, k.what);
    }
}

TEST(RosterImport, DuplicateIDsAreReplacedAndReported)
{
    ClassRec c;
    c.students.resize(1);
    c.students.emplace_back().id = "7";
    c.students[1].lastname = "Here";
    c.nstudents = 1;
    Draws d;
    d.values = {0.5, 0.5, 0.5, 0.5, 0.01, 0, 0, 0};
    ImportResult r = readtext(c, "7,New One\r\n8,Two B\r\n 8 ,Three C\r\n", 70, d);
    ASSERT_EQ(r.added, 3);
    EXPECT_EQ(c.students[1].id, "7");  // the students already there keep theirs
    EXPECT_EQ(c.students[2].id, "766");
    EXPECT_EQ(c.students[3].id, "8");
    EXPECT_EQ(c.students[4].id, "1");  // " 8 " matches the 8 read just before it
    EXPECT_EQ(r.replaced, (std::vector<IdReplacement>{{"7", "766"}, {" 8 ", "1"}}));
    // Formatted columns: the twelve characters as read.
    ClassRec f;
    Draws e;
    e.values = {0.02, 0, 0, 0};
    r = readtext(f, columnsline({{1, "5"}, {14, "A, B"}}) + "\r\n" + columnsline({{1, "5"}, {14, "C, D"}}), 40, e);
    EXPECT_EQ(f.students[2].id, "2");
    EXPECT_EQ(r.replaced, (std::vector<IdReplacement>{{"5" + std::string(11, ' '), "2"}}));
}

// An empty ID is an ID like any other: the first student keeps it, every later one is
// replaced, whichever layout gave it (quoted layouts: a line without any quote).
TEST(RosterImport, EmptyIDsFromEveryLayoutAreMadeUnique)
{
    struct Case {
        Integer layout;
        std::string bytes;
    };
    const Case cases[] = {
        {50, "Baker Ann\r\nCole Cy\r\n'' 'Dunn, Di'\r\n"},
        {60, "Baker Ann\r\nCole Cy, 1 Main\r\n\"\",\"Dunn, Di\"\r\n"},
        {64, "\tBaker, Ann\r\n  \tCole, Cy\r\n\tDunn, Di\r\n"},
        {70, ",Baker Ann\r\n,Cole Cy\r\n ,Dunn Di\r\n"},
        {40, columnsline({{14, "Baker, Ann"}}) + "\r\n" + columnsline({{14, "Cole, Cy"}}) + "\r\n" +
                 columnsline({{14, "Dunn, Di"}}) + "\r\n"},
    };
    for (const Case& k : cases) {
        ClassRec c;
        Draws d;
        d.values = {0.01, 0, 0, 0, 0.02, 0, 0, 0};
        ImportResult r = readtext(c, k.bytes, k.layout, d);
        ASSERT_EQ(r.added, 3) << k.layout;
        EXPECT_EQ(trim(c.students[1].id), "") << k.layout;
        EXPECT_EQ(c.students[2].id, "1") << k.layout;
        EXPECT_EQ(c.students[3].id, "2") << k.layout;
        ASSERT_EQ(r.replaced.size(), 2u) << k.layout;
        EXPECT_EQ(trim(r.replaced[0].from), "") << k.layout;
        EXPECT_EQ(r.replaced[1].to, "2") << k.layout;
    }
}

// A field longer than a class file keeps stops the import at its line, with the line named;
// the students before it stay and mark the class changed. One byte less imports and saves
// back unchanged.
TEST(RosterImport, FieldsLongerThanAClassFileKeepsAreRefused)
{
    const std::string huge(maxtextbytes + 1, 'x');
    const std::string most(maxtextbytes, 'y');
    struct Case {
        const char* what;
        Integer layout;
        std::string second;  // the second line
    };
    const Case cases[] = {
        {"a name", 64, "2\t" + huge + ", Ann"},
        {"an ID", 70, huge + ",Baker Ann"},
        {"an e-mail address", 70, "2,Baker Ann,,,,,,,,," + huge},
        {"a quoted field", 60, "\"2\",\"Baker, Ann\",\"" + huge + "\""},
        {"a quote never closed", 50, "'2''" + huge},
    };
    for (const Case& k : cases) {
        ClassRec c;
        Draws d;
        ImportResult r = readtext(c, "1,A B\r\n" + k.second + "\r\n3,C D\r\n", k.layout, d);
        EXPECT_EQ(r.failure.code, errlongfield) << k.what;
        EXPECT_EQ(r.failure.description,
                  "Line 2 holds a field longer than 65,535 characters, more than a class file can "
                  "keep. The import stopped at that line.")
            << k.what;
        EXPECT_EQ(r.added, 1) << k.what;
        EXPECT_EQ(c.nstudents, 1) << k.what;
        EXPECT_EQ(c.students.size(), 2u) << k.what;
        EXPECT_EQ(c.changed, -1) << k.what;
    }
    // The longest field a class file keeps: in memory and after a save and a read the same.
    ClassRec c;
    Draws d;
    ImportResult r = readtext(c, "1\t" + most + "\t" + most + "\r\n", 64, d);
    ASSERT_EQ(r.failure.code, 0);
    ASSERT_EQ(c.students[1].lastname, most);
    EXPECT_EQ(c.students[1].address, most);
    ClassRec back;
    decodeclass(encodeclass(c), back);
    EXPECT_TRUE(back.students[1] == c.students[1]);
}

// The 32,767th student is the last: the import stops with "Overflow", the students added
// before it stay and the class is marked changed.
TEST(RosterImport, OverflowKeepsTheStudentsAddedAndMarksTheClass)
{
    ClassRec c;
    c.nstudents = 32765;
    c.students.resize(32766);
    Draws d;
    ImportResult r = readtext(c, "a1,A B\r\na2,C D\r\na3,E F\r\n", 70, d);
    EXPECT_EQ(r.failure.code, 6);
    EXPECT_EQ(r.failure.description, "Overflow");
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(c.nstudents, 32767);
    EXPECT_EQ(c.students[32767].id, "a2");
    EXPECT_EQ(c.changed, -1);
}

TEST(RosterImport, FailuresKeepWhatWasReadAndDoNotMarkTheClass)
{
    ClassRec c;
    ChunkSource src("1,A B\r\n2,C D\r\n3,E", 5, 57);
    LineReader in(src);
    Draws d;
    ImportResult r = importdelim(c, in, 70, d.source());
    EXPECT_EQ(r.failure.code, 57);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(c.nstudents, 2);
    EXPECT_EQ(c.students[2].lastname, "C");
    EXPECT_EQ(c.changed, 0);

    twtest::TempDir dir;
    struct Case {
        std::string path;
        int code;
        bool opened;
    };
    const Case cases[] = {
        {dir.file("gone.txt"), 53, false},
        {dir.file("no/such/folder.txt"), 76, false},
        {dir.path(), 75, true},  // a folder opens but cannot be read
    };
    for (const Case& k : cases) {
        ClassRec e;
        for (Integer layout : {40, 70}) {
            ImportResult f = importroster(e, k.path, layout, d.source());
            EXPECT_EQ(f.failure.code, k.code) << k.path;
            EXPECT_EQ(f.failure.description, errordescription(k.code)) << k.path;
            EXPECT_EQ(f.opened, k.opened) << k.path;
            EXPECT_EQ(e.nstudents, 0) << k.path;
            EXPECT_EQ(e.changed, 0) << k.path;
        }
    }
}

// A spreadsheet's UTF-8 roster, marked or not, gives the names as typed, in formatted columns
// too (columns count letters, not bytes). A letter windows-1252 lacks stops the import at its
// line, as a failed read does: the students before it stay.
TEST(RosterImport, Utf8FilesGiveTheirLetters)
{
    twtest::TempDir dir;
    const std::string muller = "M\xC3\xBCller, J\xC3\xB6rg", nunez = "N\xC3\xBA\xC3\xB1" "ez, Ana";
    struct Case {
        const char* name;
        Integer layout;
        std::string text;
    } cases[] = {
        {"Tab, marked", 64, "\xEF\xBB\xBF" "1\t" + muller + "\r\n2\t" + nunez + "\r\n"},
        // The comma layout writes a blank between the names.
        {"comma, unmarked", 70, "1,M\xC3\xBCller J\xC3\xB6rg\n2,N\xC3\xBA\xC3\xB1" "ez Ana\n"},
        {"columns", 40, "1            " + muller + "\r\n2            " + nunez + std::string(23, ' ') + "Calle 5\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::spit(dir.file("roster.txt"), k.text);
        ClassRec c;
        Draws d;
        ImportResult r = importroster(c, dir.file("roster.txt"), k.layout, d.source());
        ASSERT_EQ(r.failure.code, 0) << r.failure.description;
        ASSERT_EQ(c.nstudents, 2);
        EXPECT_EQ(trim(c.students[1].id), "1");
        EXPECT_EQ(c.students[1].lastname, "M\xFCller");
        EXPECT_EQ(c.students[1].firstname, "J\xF6rg");
        EXPECT_EQ(c.students[2].lastname, "N\xFA\xF1" "ez");
        EXPECT_EQ(c.students[2].firstname, "Ana");
        if (k.layout == 40) {
            EXPECT_EQ(c.students[2].address, "Calle 5");
        }
    }
    twtest::spit(dir.file("roster.txt"), "1\t" + muller + "\r\n\r\n3\t\xC5\x81ukasz, Jan\r\n4\tLee, Kim\r\n");
    ClassRec c;
    Draws d;
    ImportResult r = importroster(c, dir.file("roster.txt"), 64, d.source());
    EXPECT_EQ(r.failure.code, errforeignletter);
    EXPECT_EQ(r.failure.description,
              "Line 3 holds the character \"\xC5\x81\", which cannot be kept in a class file. A class file "
              "holds the letters and signs of the Western European languages only. The import stopped at "
              "that line.");
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(c.nstudents, 1);
    EXPECT_EQ(c.students[1].lastname, "M\xFCller");
    EXPECT_EQ(c.changed, 0);
}

// The one reader of every text import: whatever a file was saved in, its text is the
// windows-1252 a class keeps, or the line that holds a letter the class lacks is named, or a
// UTF-16 file without its mark is named for what it is.
TEST(ImportText, EveryEncodingOfAFileGivesItsLetters)
{
    using twtest::Endian;
    using twtest::utf16;
    const std::string muller = "1\tM\xC3\xBCller, J\xC3\xB6rg\r\n2\tBaker, Ann\r\n";
    const std::string muller1252 = "1\tM\xFCller, J\xF6rg\r\n2\tBaker, Ann\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;  // the windows-1252 text (the lines before a refused one)
        int code;
        long line;          // of a refused letter
        std::string letter; // UTF-8
    } cases[] = {
        {"UTF-16 little-endian, CR LF", utf16(muller), muller1252, 0, 0, ""},
        {"UTF-16 big-endian", utf16(muller, Endian::big), muller1252, 0, 0, ""},
        {"UTF-16, LF and a lone CR", utf16("A\nB\rC"), "A\nB\rC", 0, 0, ""},
        {"UTF-16, signs of the code page's upper half", utf16("\xE2\x82\xAC 5 \xE2\x80\x98x\xE2\x80\x99\n"),
         "\x80 5 \x91x\x92\n", 0, 0, ""},
        {"UTF-16, an accent written after its letter", utf16("Mu\xCC\x88ller\r\n"), "M\xFCller\r\n", 0, 0, ""},
        {"UTF-16 of nothing but its mark", "\xFF\xFE", "", 0, 0, ""},
        {"UTF-16, a letter the class lacks on line 3", utf16("A\r\n\r\n\xC5\x81ukasz\r\nB\r\n"), "A\r\n\r\n",
         errforeignletter, 3, "\xC5\x81"},
        {"UTF-16 big-endian, lacking on line 2", utf16("A\n\xCE\xA9\n", Endian::big), "A\n", errforeignletter, 2,
         "\xCE\xA9"},
        {"UTF-16, a pair of surrogates", utf16("A\r\nB \xF0\x9F\x98\x80\r\n"), "A\r\n", errforeignletter, 2,
         "\xF0\x9F\x98\x80"},
        {"UTF-16, a surrogate without its partner", std::string("\xFF\xFE" "A\0\n\0\0\xD8" "B\0", 10), "A\n",
         errforeignletter, 2, "\xEF\xBF\xBD"},
        {"UTF-16, a last byte without its partner", std::string("\xFF\xFE" "A\0\r\0\n\0" "B", 9), "A\r\n",
         errforeignletter, 2, "\xEF\xBF\xBD"},
        {"UTF-8, marked", "\xEF\xBB\xBF" + muller, muller1252, 0, 0, ""},
        {"UTF-8, unmarked", muller, muller1252, 0, 0, ""},
        {"windows-1252", muller1252, muller1252, 0, 0, ""},
        {"windows-1252 with a stray NUL", std::string("Adams\0, Ann\r\nBo\r\n", 17),
         std::string("Adams\0, Ann\r\nBo\r\n", 17), 0, 0, ""},
        {"UTF-16 little-endian without its mark", utf16(muller, Endian::little, false), "", errunmarkedutf16, 0, ""},
        {"UTF-16 big-endian without its mark", utf16(muller, Endian::big, false), "", errunmarkedutf16, 0, ""},
        {"UTF-16 without its mark, one letter", utf16("A", Endian::little, false), "", errunmarkedutf16, 0, ""},
        {"UTF-16 without its mark, letters beyond ASCII", utf16("J\xC3\xB6rg \xC5\x81\n", Endian::little, false), "",
         errunmarkedutf16, 0, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ImportText t = importtext(k.bytes, "/home/t/roster.txt", importstopped);
        EXPECT_TRUE(t.opened);
        EXPECT_TRUE(t.read);
        EXPECT_EQ(t.text, k.text);
        EXPECT_EQ(t.failure.code, k.code);
        if (k.code == errforeignletter) {
            EXPECT_EQ(t.failure.description, "Line " + std::to_string(k.line) + " holds the character \"" + k.letter +
                                                 "\", which cannot be kept in a class file. A class file holds "
                                                 "the letters and signs of the Western European languages only. "
                                                 "The import stopped at that line.");
        } else if (k.code == errunmarkedutf16) {
            EXPECT_EQ(t.failure.description, "The file /home/t/roster.txt was saved as UTF-16; save it as UTF-8 or "
                                             "ANSI text. Nothing was imported.");
        } else {
            EXPECT_EQ(t.failure.description, "");
        }
    }
    // A text that is no file is not named.
    EXPECT_EQ(importtext(utf16("A", Endian::big, false), {}, importstopped).failure.description,
              "The file was saved as UTF-16; save it as UTF-8 or ANSI text. Nothing was imported.");
}

// The file is read as it lies on the disk; one that is not there or cannot be read is told,
// and a pipe is refused at once instead of waiting for a writer that never comes.
TEST(ImportText, FilesAreReadWholeAndPipesRefused)
{
    twtest::TempDir dir;
    twtest::spit(dir.file("unicode.txt"), twtest::utf16("123\t95\r\n"));
    ImportText t = readimportfile(dir.file("unicode.txt"), importstopped);
    EXPECT_TRUE(t.read);
    EXPECT_EQ(t.failure.code, 0);
    EXPECT_EQ(t.text, "123\t95\r\n");

    ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    struct Case {
        std::string path;
        int code;
        bool opened;
    } cases[] = {
        {dir.file("gone.txt"), 53, false},
        {dir.file("pipe.txt"), errnotregular, false},
        {dir.path(), 75, true},  // a folder opens, then cannot be read
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        t = readimportfile(k.path, importstopped);
        EXPECT_EQ(t.failure.code, k.code);
        EXPECT_EQ(t.opened, k.opened);
        EXPECT_FALSE(t.read);
        EXPECT_EQ(t.text, "");
        ClassRec c;
        Draws d;
        ImportResult r = importroster(c, k.path, 64, d.source());
        EXPECT_EQ(r.failure.code, k.code);
        EXPECT_EQ(r.opened, k.opened);
        EXPECT_EQ(c.nstudents, 0);
    }
}

// A spreadsheet's "Unicode Text" roster (UTF-16 with its mark, Tab between the fields) gives its
// names as typed, in either byte order; a letter the class lacks stops it at its line; saved
// without its mark it is refused whole, with nothing added and no "opened" to tell.
TEST(RosterImport, Utf16FilesGiveTheirLetters)
{
    using twtest::Endian;
    const std::string roster = "1\tM\xC3\xBCller, J\xC3\xB6rg\t\xE2\x82\xAC 5 Main\r\n2\tBaker, Ann\r\n";
    twtest::TempDir dir;
    for (Endian order : {Endian::little, Endian::big}) {
        SCOPED_TRACE(order == Endian::little ? "little-endian" : "big-endian");
        twtest::spit(dir.file("roster.txt"), twtest::utf16(roster, order));
        ClassRec c;
        Draws d;
        ImportResult r = importroster(c, dir.file("roster.txt"), 64, d.source());
        ASSERT_EQ(r.failure.code, 0) << r.failure.description;
        ASSERT_EQ(c.nstudents, 2);
        EXPECT_EQ(c.students[1].id, "1");
        EXPECT_EQ(c.students[1].lastname, "M\xFCller");
        EXPECT_EQ(c.students[1].firstname, "J\xF6rg");
        EXPECT_EQ(c.students[1].address, "\x80 5 Main");
        EXPECT_EQ(c.students[2].lastname, "Baker");
        EXPECT_EQ(c.changed, -1);
    }
    twtest::spit(dir.file("roster.txt"), twtest::utf16(roster + "3\tW\xC5\x82odek, Ewa\r\n4\tLee, Kim\r\n"));
    ClassRec c;
    Draws d;
    ImportResult r = importroster(c, dir.file("roster.txt"), 64, d.source());
    EXPECT_EQ(r.failure.code, errforeignletter);
    EXPECT_EQ(r.failure.description, foreignletter(3, U'\u0142').description);
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(r.added, 2);

    twtest::spit(dir.file("roster.txt"), twtest::utf16(roster, Endian::little, false));
    ClassRec u;
    r = importroster(u, dir.file("roster.txt"), 64, d.source());
    EXPECT_EQ(r.failure.code, errunmarkedutf16);
    EXPECT_EQ(r.failure.description, "The file " + dir.file("roster.txt") +
                                         " was saved as UTF-16; save it as UTF-8 or ANSI text. Nothing was imported.");
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(u.nstudents, 0);
    EXPECT_EQ(u.changed, 0);
}

// Every layout: export names, IDs and supplementary information, import the file into a new
// class, get the same roster. Each layout's students hold what it can carry.
TEST(RosterImport, RoundTripThroughEveryLayout)
{
    struct Person {
        std::string id, last, first, supp[9];
    };
    auto people = [](Integer layout) {
        // Commas only where the layout encloses fields; apostrophes wherever the layout does
        // not use them as its quote.
        const bool commas = layout == 50 || layout == 60 || layout == 64;
        const bool apostrophes = layout != 50;
        const std::string apo = apostrophes ? "'" : "";
        const std::string com = commas ? "," : "";
        std::vector<Person> v = {
            {"1001", "O" + apo + "Neil", "Se\xE1n",
             {"12 Rue de l" + apo + "\xC9glise" + com + " Apt 3", "Montr\xE9" "al", "QC", "H2X 1Y4",
              "Ma\xEFt\xE9 O" + apo + "Neil", "03/04/2011", "555-0101", "555-0102",
              "sean@example.org"}},
            {"1002", "M\xFCller", "J\xFCrgen" + apo + "s",
             {"Stra\xDF" "e 5", "K\xF6ln", "NW", "50667", "\x80 Treasurer" + com + " Sr", "1/2/2010",
              "", "", ""}},
            {"A-7", "Lee", "Kim Ann", {"", "", "", "", "", "", "", "", "kim@example.org"}},
        };
        return v;
    };
    for (Integer layout : {40, 50, 60, 64, 70}) {
        ClassRec c;
        const std::vector<Person> ps = people(layout);
        c.students.resize(1);
        for (const Person& p : ps) {
            StudentRec& s = c.students.emplace_back();
            s.id = p.id;
            s.lastname = p.last;
            s.firstname = p.first;
            Text* f[] = {&s.address, &s.city, &s.state, &s.zip, &s.parent,
                         &s.birthdate, &s.phone, &s.workphone, &s.email};
            for (int k = 0; k < 9; ++k) {
                *f[k] = p.supp[k];
            }
        }
        c.nstudents = static_cast<Integer>(ps.size());
        ExportText t = namesexport(c, true, layout);
        EXPECT_FALSE(t.clash()) << layout;
        twtest::TempDir dir;
        ASSERT_EQ(writetextfile(dir.file("roster.txt"), t.bytes).code, 0);
        ClassRec back;
        Draws d;
        ImportResult r = importroster(back, dir.file("roster.txt"), layout, d.source());
        ASSERT_EQ(r.failure.code, 0) << layout;
        ASSERT_EQ(back.nstudents, c.nstudents) << layout;
        // Formatted columns give the fixed-width fields back with their trailing blanks.
        auto same = [layout](const Text& s) { return layout == 40 ? Text(rtrim(s)) : s; };
        for (int i = 1; i <= c.nstudents; ++i) {
            const StudentRec& a = c.students[i];
            const StudentRec& b = back.students[i];
            const std::string at = std::to_string(layout) + " student " + std::to_string(i);
            EXPECT_EQ(same(b.id), a.id) << at;
            EXPECT_EQ(b.lastname, a.lastname) << at;
            EXPECT_EQ(b.firstname, a.firstname) << at;
            EXPECT_EQ(same(b.address), a.address) << at;
            EXPECT_EQ(same(b.city), a.city) << at;
            EXPECT_EQ(same(b.state), a.state) << at;
            EXPECT_EQ(same(b.zip), a.zip) << at;
            EXPECT_EQ(same(b.parent), a.parent) << at;
            EXPECT_EQ(same(b.birthdate), a.birthdate) << at;
            EXPECT_EQ(same(b.phone), a.phone) << at;
            EXPECT_EQ(same(b.workphone), a.workphone) << at;
            EXPECT_EQ(same(b.email), a.email) << at;
        }
        EXPECT_TRUE(r.replaced.empty()) << layout;
        // Exported again, the class read back writes the same file byte for byte.
        EXPECT_EQ(namesexport(back, true, layout).bytes, t.bytes) << layout;
    }
}

// A quoted layout's line whose quote stands inside a field (O'Brien in single quotes, as the
// export wrote it before it refused to) would come in shifted: the import stops at it with its
// line number; the students of the lines before it stay. Commas and blanks between quoted
// fields, and either quote inside the other's fields, are no sign.
TEST(RosterImport, AQuoteInsideAQuotedFieldStopsTheImportAtItsLine)
{
    struct Case {
        Integer layout;
        std::string file;
        long refused;  // the line refused, 0 for none
        int added;
    };
    const std::string ok1 = "'70101''Abbot, Kid01''1 Main St''Troy'\r\n";
    const std::string ok2 = "\"70102\",\"Baker, Kid02\",\"2 Main St\"\r\n";
    const Case cases[] = {
        {50, ok1 + "'70103''O'Brien, Kid04''4 Main St''Troy''NY''12180''Pat'\r\n", 2, 1},
        {50, ok1 + "\r\n'70104''Lee, Kim''d'Arcy@x.org'\r\n", 3, 1},         // the last field
        {50, "'70105''Lee, Kim''12 O'Hara Rd\r\n" + ok1, 1, 0},                // no closing quote
        {50, ok1 + "'1','Ng, Al' , 'x'\r\n'2''Ng, Bo''Coeur d'Alene'\r\n", 3, 2},
        {60, ok2 + "\"70103\",\"Baker \"Bo\", Kid03\",\"3 Main\"\r\n", 2, 1},
        {60, ok2 + "\"70104\",\"Lee, Kim\", tail\r\n", 2, 1},                 // text after a field
        {60, ok2 + "\"70106\",\"O'Brien, Kid06\",\"d'Arcy\"\r\n", 0, 2},
        {50, ok1 + "'70107''Baker \"Bo\", Kid07'\r\nno quotes at all\r\n", 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.layout) + " [" + k.file + "]");
        twtest::TempDir dir;
        twtest::spit(dir.file("roster.txt"), k.file);
        ClassRec c;
        Draws d;
        const ImportResult r = importroster(c, dir.file("roster.txt"), k.layout, d.source());
        EXPECT_EQ(r.added, k.added);
        EXPECT_EQ(c.nstudents, k.added);
        if (k.refused == 0) {
            EXPECT_EQ(r.failure.code, 0) << r.failure.description;
            continue;
        }
        EXPECT_EQ(r.failure.code, errquoteinfield);
        EXPECT_EQ(r.failure.description, strayquote(k.refused, k.layout).description);
        EXPECT_TRUE(r.opened);
        // What was added before the line marks the class changed, as for any line refused.
        EXPECT_EQ(c.changed, k.added > 0 ? -1 : 0);
    }
    EXPECT_EQ(strayquote(2, 50).description,
              "Line 2 holds a single quote (') inside a field, where this layout can only end the "
              "field; its fields would come in shifted. The import stopped at that line.");
    EXPECT_EQ(strayquote(7, 60).description,
              "Line 7 holds a double quote (\") inside a field, where this layout can only end the "
              "field; its fields would come in shifted. The import stopped at that line.");
}

}  // namespace
