// The combined-classes progress report (30): its entries, the overall average, the page breaks
// between class groups and before the closing section, pages replayed exactly as counted, and
// its text file.
#include <gtest/gtest.h>

#include "core/marks.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "reportengine/progressreport.h"
#include "reporttest.h"
#include "support/germanlocale.h"
#include "support/tempdir.h"

using namespace tw;
using reporttest::texts;

namespace {

// Class s (1..3) in slot s: `titles` titles, two periods, the students given by name and ID.
void putclass(int slot, int titles, std::vector<std::pair<Text, Text>> students)
{
    ClassRec c = twtest::makeclass(static_cast<int>(students.size()), titles, 0, 2, 0, 3);
    for (std::size_t k = 0; k < students.size(); ++k) {
        c.students[k + 1].lastname = students[k].first;
        c.students[k + 1].firstname = "Pat";
        c.students[k + 1].id = students[k].second;
        c.students[k + 1].comment = "Comment of " + students[k].first + " in class " + std::to_string(slot);
    }
    c.teacher = "Teacher " + std::to_string(slot);
    c.description = "Class " + std::to_string(slot);
    c.filepath = "/data/C" + std::to_string(slot) + ".TLK";
    c.inuse = 10;
    classes[static_cast<std::size_t>(slot)] = c;
}

CombinedOptions alloptions()
{
    CombinedOptions o;
    o.teachname = o.classname = o.grades = o.attandance = o.teachcomment = true;
    o.comment = o.avgerage = o.parent = true;
    o.allcomments = "  Well done.  ";
    return o;
}

// A counted run of report 30 over `entries`, every title and period of slots 1..3 chosen.
std::shared_ptr<ReportRun> combinedrun(const std::vector<Text>& entries, const CombinedOptions& o)
{
    RunChoice c;
    c.classslots = {1, 2, 3};
    c.reportlist = {Text()};
    c.reportlist.insert(c.reportlist.end(), entries.begin(), entries.end());
    for (int s = 1; s <= 3; ++s) {
        const ClassRec& k = classes[static_cast<std::size_t>(s)];
        for (auto [list, n] : {std::pair{&c.chosenitems, k.ntitles}, std::pair{&c.chosenperiods, k.nperiods}}) {
            std::vector<Integer>& l = (*list)[static_cast<std::size_t>(s)];
            l = {n};
            for (Integer i = 1; i <= n; ++i) {
                l.push_back(i);
            }
        }
    }
    c.combined = o;
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(30, c);
    run->arg1 = {static_cast<Integer>(entries.size()), 0};
    Integer page = 1;
    countpart(*run, 1, static_cast<Integer>(entries.size()), page);
    endcount(run);
    return run;
}

RecordingTarget replay(const ReportRun& run, Integer page)
{
    RecordingTarget t;
    printpage(run, t, page);
    return t;
}

bool has(const RecordingTarget& t, const QString& text)
{
    for (const QString& s : texts(t)) {
        if (s.startsWith(text)) {
            return true;
        }
    }
    return false;
}

// The height at which a replayed page printed its footer.
double footery(const RecordingTarget& t, int page)
{
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.text == QStringLiteral("Page %1").arg(page)) {
            return op.y;
        }
    }
    return -1;
}

class Progress : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        emptytable();
        letternames();
        nameid = 68;
        opcode = 0;
        setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { resetuserlocale(); }
    ScriptedMsgBox boxes;
};

}  // namespace

TEST(ProgressEntries, SplitAndCountGroups)
{
    struct Case {
        Text entry;
        Integer first, second;
        Text rest;
        int groups;
    };
    const Case cases[] = {
        {"4//1//12//3//X7", 4, 1, "12//3//X7", 2},
        {"12//3//X7", 12, 3, "X7", 1},
        {"1//1///X", 1, 1, "/X", 1},         // an ID starting with a slash is no separator
        {"2//5//A/", 2, 5, "A/", 1},
        {" 7.6//2//Z", 8, 2, "Z", 1},        // read as numbers, rounded
        {"1//2//3//4//5//6//ID", 1, 2, "3//4//5//6//ID", 3},
    };
    for (const Case& c : cases) {
        Text e = c.entry;
        Integer a = -1, b = -1;
        splitentry(a, b, e);
        EXPECT_EQ(a, c.first) << c.entry;
        EXPECT_EQ(b, c.second) << c.entry;
        EXPECT_EQ(e, c.rest) << c.entry;
        EXPECT_EQ(countgroups(c.entry), c.groups) << c.entry;
    }
}

TEST(ProgressEntries, NamesAndClassNames)
{
    StudentRec s;
    s.lastname = "Smith   ";
    s.firstname = "Ann  ";
    s.id = "  7";
    EXPECT_EQ(progressname(s, 57), "Smith, Ann");
    EXPECT_EQ(progressname(s, 68), "Smith, Ann   7");
    EXPECT_EQ(progressname(s, 73), "  7");
    EXPECT_EQ(progressname(s, 82), "Smith, Ann   7");  // the name first here too
    ClassRec c;
    c.description = "Chemistry  ";
    c.filepath = "/home/t/Chem2.tlk";
    EXPECT_EQ(progressclassname(c), "Chemistry");
    c.description = "   ";
    EXPECT_EQ(progressclassname(c), "CHEM2.TLK");
    // A file name in capitals as windows-1252 has them: µ and ß have none there and stay.
    c.filepath = "/home/t/\u00C9conomie \u00E9t\u00E9 \u00B5\u00DF.tlk";
    EXPECT_EQ(progressclassname(c), "\xC9" "CONOMIE \xC9T\xC9 \xB5\xDF.TLK");
    c.filepath.clear();
    EXPECT_EQ(progressclassname(c), "");
}

TEST_F(Progress, TheOverallAverageCountsEveryListedMarkAlike)
{
    putclass(1, 4, {{"Ames", "1"}});
    putclass(2, 4, {{"Ames", "1"}});
    putclass(3, 1, {{"Ames", "1"}});
    // Class 2 values an A at 93, class 1 at the standard 95.
    classes[2].lettervalues[2] = 93;
    struct Case {
        const char* what;
        std::vector<Text> one, two;
        const char* expected;  // four places, as text
    };
    const Case cases[] = {
        {"letters at their own class's value", {"A", "80", "NEW", "ABS"}, {"A", "EXC", "NEW", "NEW"}, "89.3333"},
        {"nothing counted", {"NEW", "ABS", "EXC", "NEW"}, {"EXC", "EXC", "ABS", "NEW"}, "0"},
        {"CUT, NON, empty and words count as zero", {"CUT", "NON", "", "good"}, {"100", "NEW", "NEW", "NEW"}, "20"},
        {"leading blanks skipped, lower case is no letter", {" 85", "a", "new", "NEW"},
         {"NEW", "NEW", "NEW", "NEW"}, "28.3333"},
        {"halves to the even ten-thousandth", {"0.0001", "0", "NEW", "NEW"}, {"NEW", "NEW", "NEW", "NEW"}, "0"},
        {"halves to the even ten-thousandth, up", {"0.0003", "0", "NEW", "NEW"},
         {"NEW", "NEW", "NEW", "NEW"}, "0.0002"},
    };
    for (const Case& c : cases) {
        for (int t = 1; t <= 4; ++t) {
            classes[1].students[1].grades[static_cast<std::size_t>(t)] = c.one[static_cast<std::size_t>(t - 1)];
            classes[2].students[1].grades[static_cast<std::size_t>(t)] = c.two[static_cast<std::size_t>(t - 1)];
        }
        classes[3].students[1].grades[1] = "NEW";
        auto run = combinedrun({"1//1//1//2//1//3//1"}, alloptions());
        EXPECT_EQ(shorttext(overallaverage(*run, 3, run->snap.reportlist[1])), c.expected) << c.what;
    }
}

TEST_F(Progress, GroupsBreakBetweenPagesAndEveryPageCarriesTheHeader)
{
    // Two long classes and a short one: each long group needs a page of its own.
    putclass(1, 38, {{"Ames", "1"}, {"Boyd", "2"}});
    putclass(2, 38, {{"Ames", "1"}});
    putclass(3, 3, {{"Ames", "1"}, {"Cole", "3"}});
    auto run = combinedrun({"1//1//1//2//1//3//1", "2//1//2", "2//3//3"}, alloptions());
    ASSERT_GE(run->pagecount(), 5);
    ASSERT_LE(run->pagecount(), 6);
    // Ames: group 1, group 2, then group 3 with the closing section.
    const std::vector<std::array<int, 4>> expected = {{1, 1, 1, 0}, {1, 2, 2, 0}, {1, 3, 3, 5}};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const PageEntry& e = run->pages[n + 1];
        EXPECT_EQ((std::array<int, 4>{e.student, e.first, e.last, run->arg1[n + 1]}), expected[n])
            << "page " << n + 1;
    }
    // Every student starts on a new page; Cole's one group and closing section fit on one.
    EXPECT_EQ(run->pages[4].student, 2);
    EXPECT_EQ(run->pages[4].first, 1);
    EXPECT_EQ(run->pages[static_cast<std::size_t>(run->pagecount())].student, 3);
    EXPECT_EQ(run->pages[static_cast<std::size_t>(run->pagecount() - 1)].student, 2);
    EXPECT_EQ(pagearg1[0], 3);
    EXPECT_EQ(studentsout, 3);
    for (int n = 1; n <= run->pagecount(); ++n) {
        const RecordingTarget t = replay(*run, static_cast<Integer>(n));
        const Integer who = run->pages[static_cast<std::size_t>(n)].student;
        const QString name = who == 1 ? "Ames" : who == 2 ? "Boyd" : "Cole";
        EXPECT_TRUE(has(t, " Report for " + name + ", Pat")) << n;
        // The replay ends where the counting run put the footer: nothing runs lower.
        EXPECT_DOUBLE_EQ(footery(t, n), run->pages[static_cast<std::size_t>(n)].footery) << n;
        const bool closing = run->arg1[static_cast<std::size_t>(n)] == 5;
        EXPECT_EQ(has(t, "COMMENTS: Well done."), closing) << n;
        EXPECT_EQ(has(t, "Overall Unweighted Average of Above Grades :  "), closing) << n;
        EXPECT_EQ(has(t, "Parent's Signature"), closing) << n;
    }
    // Page 2 shows Ames's second class only.
    const RecordingTarget two = replay(*run, 2);
    EXPECT_TRUE(has(two, "TEACHER: Teacher 2"));
    EXPECT_FALSE(has(two, "TEACHER: Teacher 1"));
    EXPECT_TRUE(has(two, "COMMENTS: Comment of Ames in class 2"));
    // Replaying a page leaves the caller's page number as it was.
    Integer page = 3;
    RecordingTarget t;
    Pass pass(*run, t);
    progressreportpage(pass, 1, 1, page);
    EXPECT_EQ(page, 3);
    EXPECT_TRUE(has(t, "TEACHER: Teacher 3"));
}

TEST_F(Progress, TheClosingSectionMovesToAPageOfItsOwn)
{
    // The first number of titles whose group leaves less than eleven lines under it.
    std::shared_ptr<ReportRun> run;
    int titles = 20;
    for (; titles < 60; ++titles) {
        putclass(1, titles, {{"Ames", "1"}});
        putclass(2, 0, {});
        putclass(3, 0, {});
        run = combinedrun({"1//1//1"}, alloptions());
        if (run->pagecount() == 2) {
            break;
        }
        EXPECT_EQ(run->pagecount(), 1);
    }
    ASSERT_EQ(run->pagecount(), 2) << "no number of titles pushed the closing section over";
    EXPECT_EQ(run->pages[2].first, 2);  // one past the last group: no group on that page
    EXPECT_EQ(run->pages[2].last, 1);
    EXPECT_EQ(run->arg1, (std::vector<Integer>{1, 0, 5}));
    const RecordingTarget one = replay(*run, 1), two = replay(*run, 2);
    EXPECT_TRUE(has(one, "TEACHER: Teacher 1"));
    EXPECT_FALSE(has(one, "Parent's Signature"));
    EXPECT_TRUE(has(two, " Report for Ames, Pat 1"));
    EXPECT_FALSE(has(two, "TEACHER: "));
    EXPECT_TRUE(has(two, "Parent's Signature"));
    EXPECT_DOUBLE_EQ(footery(two, 2), run->pages[2].footery);

    // Without the closing options nothing moves, and no page carries the section.
    CombinedOptions o = alloptions();
    o.comment = o.avgerage = o.parent = false;
    run = combinedrun({"1//1//1"}, o);
    EXPECT_EQ(run->pagecount(), 1);
    EXPECT_EQ(run->arg1, (std::vector<Integer>{1, 0}));
}

TEST_F(Progress, AGroupTallerThanAPageIsNotLeftAnEmptyPage)
{
    putclass(1, 3, {{"Ames", "1"}});
    putclass(2, 90, {{"Ames", "1"}});
    putclass(3, 0, {});
    auto run = combinedrun({"1//2//1//1//1"}, alloptions());
    // The tall group starts the student's first page and runs past the bottom; the next group
    // gets the next page.
    EXPECT_EQ(run->pages[1].first, 1);
    EXPECT_EQ(run->pages[1].last, 1);
    EXPECT_EQ(run->pages[2].first, 2);
    EXPECT_EQ(run->pages[2].last, 2);
    EXPECT_GT(run->pages[1].footery, run->snap.pagebottom);
}

// The page's title names its student whole: on one line where it fits, otherwise "Report for" on
// a line of its own and the student's name and ID after it, parted between words only where the
// line is narrower than they are (A5 between inch-and-a-half margins: 24 letters of Courier New 14).
TEST_F(Progress, TheTitleKeepsTheStudentsNameAndIdWhole)
{
    struct Case {
        const char* what;
        int paper;
        const char* margin;
        std::vector<QString> title;
    } cases[] = {
        {"letter, half an inch", paperletter, "-500", {"Report for Vanderberg Whitmore, Pat ID1000000005"}},
        {"A5, an inch and a half", 11, "-1500", {"Report for", "Vanderberg Whitmore, Pat", "ID1000000005"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reporttest::printwith(c.paper, "Courier New", 10, c.margin);
        nameid = 68;
        putclass(1, 3, {{"Vanderberg Whitmore", "ID1000000005"}});
        putclass(2, 0, {});
        putclass(3, 0, {});
        auto run = combinedrun({"1//1//1"}, alloptions());
        ASSERT_EQ(run->pagecount(), 1);
        const RecordingTarget t = replay(*run, 1);
        std::vector<QString> title;
        for (const auto& op : t.ops) {
            if (op.kind == RecordingTarget::TextOp && op.font.size == 14 && !op.text.trimmed().isEmpty()) {
                title.push_back(op.text.trimmed());
                EXPECT_GE(op.x, 0);
                EXPECT_LE(op.x + measuretextwidth(op.text.trimmed(), op.font), run->snap.pagewidth + 0.5);
            }
        }
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(Progress, TheTextFileWritesEachStudentOnceInPageOrder)
{
    putclass(1, 38, {{"Ames", "1"}});
    putclass(2, 38, {{"Ames", "1"}, {"Boyd", "2"}});
    putclass(3, 0, {});
    CombinedOptions o;  // no option: a group is its empty line and its rule
    auto run = combinedrun({"1//1//1//2//1", "2//2//2"}, o);
    twtest::TempDir tmp;
    const std::string file = tmp.file("r.txt");
    const std::string rule = "    " + std::string(80, '_') + "\r\n\r\n";
    const std::string ames = std::string(14, ' ') + " Report for Ames, Pat 1\r\n\r\n\r\n" + rule +
                             "\r\n" + rule + "\r\n\r\n\r\n";
    const std::string boyd = std::string(14, ' ') + " Report for Boyd, Pat 2\r\n\r\n\r\n" + rule +
                             "\r\n\r\n\r\n";
    opcode = 16;
    ASSERT_TRUE(writereport(*run, file, 1));
    EXPECT_EQ(twtest::slurp(file), ames + "    " + std::string(80, '=') + "\r\n" + boyd);
    // "Current student only" from Boyd's page: Boyd alone, no "=" line.
    opcode = 15;
    ASSERT_TRUE(writereport(*run, file, static_cast<Integer>(run->pagecount())));
    EXPECT_EQ(twtest::slurp(file), boyd);

    // Ames over two pages, written once, from either page.
    o = alloptions();
    run = combinedrun({"1//1//1//2//1", "2//2//2"}, o);
    ASSERT_EQ(run->pages[2].student, 1);
    for (Integer page : {1, 2}) {
        ASSERT_TRUE(writereport(*run, file, page));
        const std::string text = twtest::slurp(file);
        EXPECT_EQ(text.find(" Report for "), text.rfind(" Report for ")) << page;
        EXPECT_NE(text.find("Report for Ames"), std::string::npos) << page;
        EXPECT_NE(text.find("Comments: Well done.\r\n"), std::string::npos);
    }

    // A class with no grade title chosen: the headings and the empty line all the same.
    putclass(3, 0, {{"Ames", "1"}});
    o = CombinedOptions{};
    o.grades = true;
    run = combinedrun({"1//3//1"}, o);
    opcode = 16;
    ASSERT_TRUE(writereport(*run, file, 1));
    EXPECT_EQ(twtest::slurp(file), std::string(14, ' ') + " Report for Ames, Pat 1\r\n\r\n\r\n" +
                                       "       TITLE" + std::string(40, ' ') + "GRADE\r\n\r\n" +
                                       rule + "\r\n\r\n\r\n");
    EXPECT_TRUE(has(replay(*run, 1), "GRADE"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Progress, ATextFileThatCannotBeWrittenSaysSo)
{
    putclass(1, 2, {{"Ames", "1"}});
    putclass(2, 2, {{"Ames", "1"}});
    putclass(3, 0, {});
    auto run = combinedrun({"1//1//1//2//1"}, alloptions());
    EXPECT_FALSE(writereport(*run, "/nonexistent-folder/r.txt", 1));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path not found");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
}

// For a teacher whose environment says de_DE: the marks are read with their full stop, and the
// overall average is written in the user's format, on the printed page (a PDF file read back) and
// in the text file alike.
TEST_F(Progress, MarksReadWithAFullStopUnderAGermanLocale)
{
    twtest::GermanLocale german;
    putclass(1, 2, {{"Ames", "1"}});
    putclass(2, 0, {});
    putclass(3, 0, {});
    classes[1].titles[1].maxscore = classes[1].titles[2].maxscore = 2000;
    classes[1].students[1].grades[1] = "1492.5";
    classes[1].students[1].grades[2] = "1200";
    CombinedOptions o = alloptions();
    auto run = combinedrun({"1//1//1"}, o);
    EXPECT_EQ(shorttext(overallaverage(*run, 1, run->snap.reportlist[1])), "1346.25");
    twtest::TempDir tmp;
    const std::string pdf = tmp.file("progress.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    printer().setoutputfile(QString());
    const QString printed = reporttest::pdftext(pdf);
    ASSERT_FALSE(printed.isEmpty()) << "the PDF read back";
    EXPECT_TRUE(printed.simplified().contains("Overall Unweighted Average of Above Grades : 1.346,25"))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains("1492.5")) << "the mark as typed";
    const std::string file = tmp.file("progress.txt");
    opcode = 16;
    ASSERT_TRUE(writereport(*run, file, 1));
    EXPECT_NE(twtest::slurp(file).find("Overall Average :  1.346,25"), std::string::npos)
        << twtest::slurp(file);
}
