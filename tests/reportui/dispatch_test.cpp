// The dispatch of the selection portal's choice on the real engine: codes, set-up and arguments of
// each counting call, per-student runs on one run with page numbers running on, refusals, the
// printer put back, Print with Cancel. Reports not built yet run a stand-in layout.
#include <QLineEdit>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

#include "core/sorting.h"
#include "platform/msgbox.h"
#include "reportengine/rosterreports.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;
using uitest::StandIn;

namespace {

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        reporttest::putclass(6);
        ClassRec& c = classes[1];
        // Titles and periods are indexed from 1, so each vector has one entry more than its count:
        // title 3 and period 2 are the last valid ones, which the refusal cases past those ends
        // rely on.
        c.ntitles = 3;
        c.titles.resize(4);
        c.nperiods = 2;
        c.periods.resize(3);
        // Letter portrait is the printer state the Print test expects to find again after each
        // run.
        printpaper = paperletter;
        printorient = orientportrait;
    }
    // Builds a choice for one portal tab and option, with a month range that crosses a year end;
    // MonthRangeKeepsItsYears checks that such a range counts as valid.
    ReportChoice pick(Integer tab, Integer option)
    {
        ReportChoice c;
        c.tab = tab;
        c.option = option;
        c.frommonth = 9;
        c.fromyear = 2026;
        c.tomonth = 1;
        c.toyear = 2027;
        return c;
    }
    // Records every note box shown, so a test can check that none, or exactly one, appeared.
    ScriptedMsgBox boxes;
    // Answers the title prompt some reports open with its Continue button.
    ScriptedModal prompt{uitest::continueprompt()};
    // Takes the place of a report's layout and records its counting calls (code, rows, starting
    // page, current index, orientation, font size) and the pages drawn; pagesper is how many pages
    // each call adds.
    StandIn layout;
};

// Replays one page of a finished run onto a recording target and returns the texts drawn, so page
// contents can be compared without a printer.
std::vector<QString> drawn(const ReportRun& run, Integer page)
{
    RecordingTarget t;
    printpage(run, t, page);
    return reporttest::texts(t);
}

bool has(const std::vector<QString>& texts, const QString& t)
{
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

}  // namespace

// Each single-run option is counted once, from page 1, with the rows, current index, orientation
// and font its set-up chooses; afterwards opcode is 91, previewing is -1 and oldfontsize is 12.
TEST_F(Dispatch, EachOptionRunsItsCodeWithItsArguments)
{
    struct Case {
        Integer tab, option;
        Integer first, last, curindex;  // curindex -1: not set by the run
        int orient;
        double fontsize;
    };
    // n is the roster size; options 3, 4 and 10 count one row more, to n + 1.
    const int n = 6;
    const Case cases[] = {
        // The roll book counts from its spare row 1, the row the page map gives its first page.
        {1, 1, 1, n, -1, 1, 12},   {1, 2, 1, n, -1, 1, 12},  {1, 3, 1, n + 1, -1, 1, 12},
        {1, 4, 1, n + 1, -1, 1, 12}, {1, 8, 1, n, -1, 2, 9},  {1, 9, 1, n, 2, 1, 12},
        {1, 10, 1, n + 1, 3, 1, 12}, {1, 16, 1, n, -1, 1, 12}, {3, 19, 1, n, -1, 1, 12},
        {3, 20, 1, n, -1, 1, 12},  {3, 22, 1, n, -1, 1, 12}, {3, 23, 1, n, -1, 1, 12},
        {4, 11, 1, n, -1, 1, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        reporttest::resetprinting();
        layout.calls.clear();
        auto standin = layout.replace(k.option);
        // Reset so that an option which does not set curindex shows -1 in its recorded call.
        curindex = -1;
        ReportChoice c = pick(k.tab, k.option);
        // Options 9 and 10 pass these on as curindex (period 2 and title 3); every other option
        // leaves the -1 set above.
        c.periodindex = 2;
        c.titleindex = 3;
        std::shared_ptr<ReportRun> run = previewrun(c);
        ASSERT_TRUE(run);
        ASSERT_EQ(layout.calls.size(), 1u);
        const StandIn::Call& call = layout.calls[0];
        EXPECT_EQ(call.code, k.option);
        EXPECT_EQ(reportcode, k.option);
        EXPECT_EQ(run->snap.reportcode, k.option);
        EXPECT_EQ(call.first, k.first);
        EXPECT_EQ(call.last, k.last);
        EXPECT_EQ(call.page, 1);
        EXPECT_EQ(call.curindex, k.curindex);
        EXPECT_EQ(call.orient, k.orient);
        EXPECT_EQ(call.fontsize, k.fontsize);
        // The run was taken after the set-up: its font is the one counted with.
        EXPECT_EQ(run->snap.font.size, k.fontsize);
        EXPECT_EQ(run->pagecount(), layout.pagesper);
        EXPECT_EQ(pagecount, layout.pagesper);
        EXPECT_EQ(currentrun(), run);
        EXPECT_EQ(opcode, 91);
        EXPECT_EQ(previewing, -1);
        EXPECT_EQ(oldfontsize, Currency(12));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// Per-student codes make one counting call per chosen student, in roster order, each call one
// student wide and starting on the page after the previous student's pages.
TEST_F(Dispatch, PerStudentRunsAreOneRunWithPagesRunningOn)
{
    for (Integer code : {Integer(13), Integer(14), Integer(15), Integer(17), Integer(24),
                         Integer(12), Integer(18)}) {
        SCOPED_TRACE(code);
        layout.calls.clear();
        auto standin = layout.replace(code, Replay::Student);
        // Codes 12 and 18 sit on tab 4, the other per-student codes on tab 2.
        ReportChoice c = pick(code == 12 || code == 18 ? 4 : 2, code);
        // Ticked in list order 5, 2, 4: run in roster order.
        for (int i : {5, 2, 4}) {
            c.chosen.push_back(studentkey(classes[1], i));
        }
        std::shared_ptr<ReportRun> run = previewrun(c);
        ASSERT_TRUE(run);
        ASSERT_EQ(layout.calls.size(), 3u);
        // At two pages per student (six pages for three students), students 2, 4 and 5 start on
        // pages 1, 3 and 5.
        const Integer want[][2] = {{2, 1}, {4, 3}, {5, 5}};
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(layout.calls[j].first, want[j][0]);
            EXPECT_EQ(layout.calls[j].last, want[j][0]);
            EXPECT_EQ(layout.calls[j].page, want[j][1]);
        }
        EXPECT_EQ(studentsout, 3);
        EXPECT_EQ(opcode, 26);
        // One run, one page map: the globals are its copy, written once.
        ASSERT_EQ(run->pagecount(), 6);
        EXPECT_EQ(run->students, (std::vector<Integer>{2, 4, 5}));
        EXPECT_EQ(pagecount, 6);
        // Entry 0 is unused; entries 1 to 6 name the student on each page, two pages each.
        EXPECT_EQ(pagestudent, (std::vector<Integer>{0, 2, 2, 4, 4, 5, 5}));
        // Every page array holds pagecount + 1 entries, indexed from 1.
        for (auto* g : {&pagefirst, &pagelast, &pagestudent, &pagearg1, &pagearg2}) {
            EXPECT_EQ(g->size(), 7u);
        }
        // A replay of page 4 draws the second student's second page.
        layout.drawn.clear();
        EXPECT_TRUE(has(drawn(*run, 4), "page 4"));
        EXPECT_EQ(layout.drawn, std::vector<int>{4});
    }
}

// The one-student contact form for three chosen students, laid out by the real report.
TEST_F(Dispatch, ContactFormsOfThreeStudentsNumberTheirPagesOn)
{
    nameid = 57;
    // Puts a title into the prompt's Text1 field and presses Continue, so that title belongs in
    // page 1's header.
    ScriptedModal titled([](QDialog& d) {
        d.findChild<QLineEdit*>("Text1")->setText("Conference Night");
        uitest::click(d, "continue");
    });
    ReportChoice c = pick(3, 21);
    for (int i : {5, 2, 4}) {
        c.chosen.push_back(studentkey(classes[1], i));
    }
    std::shared_ptr<ReportRun> run = previewrun(c);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pagecount(), 3);
    EXPECT_EQ(pagecount, 3);
    for (auto* g : {&pagefirst, &pagelast, &pagestudent, &pagearg1, &pagearg2}) {
        EXPECT_EQ(g->size(), 4u) << "entries 1..pagecount";
    }
    const Integer students[] = {2, 4, 5};
    // Each student gets one page: page k holds students[k - 1], is numbered k and has exactly one
    // name line.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pagestudent[k], students[k - 1]);
        EXPECT_EQ(run->pages[k].student, students[k - 1]);
        const std::vector<QString> page = drawn(*run, static_cast<Integer>(k));
        EXPECT_TRUE(has(page, QString::asprintf("Student%03d, Ann", students[k - 1])));
        EXPECT_TRUE(has(page, QStringLiteral("Page %1").arg(k)));
        EXPECT_EQ(std::count_if(page.begin(), page.end(),
                                [](const QString& t) { return t.contains(", Ann"); }),
                  1);
        // The header as makeheader draws it for this page number: the full header on page 1,
        // one empty line on the others.
        RecordingTarget header;
        header.setfont(run->pages[k].font);
        // A separate pass that draws only the header gives the texts the page must open with.
        Pass p(*run, header);
        p.makeheader(contacttitle, static_cast<Integer>(k));
        const std::vector<QString> head = reporttest::texts(header);
        // The header has to be a prefix of the page's texts.
        ASSERT_LE(head.size(), page.size());
        EXPECT_TRUE(std::equal(head.begin(), head.end(), page.begin()));
        // The prompt's title and the header date appear only in the full header on page 1.
        EXPECT_EQ(has(page, "Conference Night"), k == 1);
        EXPECT_EQ(has(page, headerdate()), k == 1);
    }
    // Replaying the pages in any order draws what drawing them in order draws.
    std::vector<std::vector<RecordingTarget::Op>> inorder(4);
    for (int k = 1; k <= 3; ++k) {
        RecordingTarget t;
        printpage(*run, t, static_cast<Integer>(k));
        inorder[k] = t.ops;
    }
    // Eight replays of pages 1 to 3, shuffled with a fixed seed so a failure repeats; each must
    // match its in-order drawing, so a page depends only on the run and not on what was drawn
    // before it.
    std::vector<int> order{1, 2, 3, 1, 2, 3, 3, 1};
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    for (int k : order) {
        RecordingTarget t;
        printpage(*run, t, static_cast<Integer>(k));
        EXPECT_EQ(t.ops, inorder[k]) << "page " << k;
    }
}

// Two students with the same name and id differ only in phone; the choice keyed on record 3 must
// still reach the second Smith after the run sorts the roster to Smith, Smith, Zed.
TEST_F(Dispatch, SameNameStudentsAreMatchedByRecordAcrossAResort)
{
    ClassRec& c = classes[1];
    c.nstudents = 3;
    c.students.resize(4);
    c.students[1].lastname = "Zed";
    c.students[2].lastname = c.students[3].lastname = "Smith";
    c.students[2].firstname = c.students[3].firstname = "Ann";
    c.students[2].id = c.students[3].id = "7";
    c.students[2].phone = "555-0001";
    c.students[3].phone = "555-0002";
    nameid = 68;
    ReportChoice r = pick(3, 21);
    r.chosen.push_back(studentkey(c, 3));  // the second Smith only
    std::shared_ptr<ReportRun> run = previewrun(r);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pagecount(), 1);
    // The roster is now sorted: Smith, Smith, Zed; the run drew the second Smith.
    EXPECT_EQ(run->students, std::vector<Integer>{2});
    EXPECT_TRUE(has(drawn(*run, 1), "Home Phone: 555-0002"));
    EXPECT_EQ(studentsout, 1);
}

// Each invalid choice is refused before any counting: previewrun returns null, opcode becomes 200,
// pagecount stays 0, one note is shown and the printer is left as it was before the call.
TEST_F(Dispatch, RefusalsShowTheirNoteAndPutThePrinterBack)
{
    struct Case {
        const char* what;
        Integer tab, option;
        std::function<void(ReportChoice&)> change;
        QString text;
        int flags;
    };
    const Case cases[] = {
        {"months reversed", 1, 8, [](ReportChoice& c) { c.tomonth = 8; c.toyear = 2026; },
         "The start date must be less than the ending date", mb::OKOnly},
        {"no period", 1, 9, [](ReportChoice& c) { c.periodindex = 0; },
         "Choose the TITLE of the attendance period you wish to print.", mb::Critical},
        {"period past the end", 1, 9, [](ReportChoice& c) { c.periodindex = 3; },
         "Choose the TITLE of the attendance period you wish to print.", mb::Critical},
        {"no title", 1, 10, [](ReportChoice& c) { c.titleindex = 0; },
         "Choose the TITLE of the evaluation item you wish to print.", mb::Critical},
        {"no student", 2, 13, [](ReportChoice&) {},
         "Choose the NAME of the student whose record you wish to print.", mb::Critical},
        {"no student selected", 3, 21, [](ReportChoice&) {},
         "Choose the NAME of the student whose record you wish to print.", mb::Critical},
        {"no type for the roll book", 1, 3, [](ReportChoice& c) { c.typeselect = true; },
         "You must select at least one type.", mb::OKOnly},
        {"no type for All Grades", 2, 13,
         [](ReportChoice& c) {
             // With a student chosen, the no-student refusal does not apply, so the choice reaches
             // the type check.
             c.options.sort3 = true;
             c.chosen.push_back(tw::studentkey(tw::classes[1], 1));
         },
         "You must select at least one type.", mb::OKOnly},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reporttest::resetprinting();
        layout.calls.clear();
        auto standin = k.option == 21 ? nullptr : layout.replace(k.option);
        // Set to values other than the fixture's letter portrait, so a run that left its own
        // printer settings behind would show.
        printer().setPaperSize(paperlegal);
        printer().setOrientation(orientlandscape);
        printer().setFontName("Arial");
        printer().setFontSize(10);
        boxes.shown.clear();
        ReportChoice c = pick(k.tab, k.option);
        k.change(c);
        EXPECT_FALSE(previewrun(c));
        EXPECT_EQ(opcode, 200);
        EXPECT_TRUE(layout.calls.empty());
        EXPECT_EQ(pagecount, 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, k.text);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        // Only the Critical bit is compared: the OKOnly cases expect it clear, the others set.
        EXPECT_EQ(boxes.shown[0].flags & mb::Critical, k.flags & mb::Critical);
        // The refused run leaves the printer as the teacher had it.
        EXPECT_EQ(printer().PaperSize(), paperlegal);
        EXPECT_EQ(printer().Orientation(), orientlandscape);
        EXPECT_EQ(printer().FontName(), "Arial");
        EXPECT_EQ(printer().FontSize(), 10);
    }
}

// Every option of the four tabs has a built report with a page and a text writer; perstudent holds
// for tab 2 and for codes 12, 18 and 21.
TEST_F(Dispatch, EveryOptionOfThePortalHasItsReport)
{
    const std::pair<Integer, Integer> options[] = {
        {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 8}, {1, 9}, {1, 10}, {1, 16}, {2, 13}, {2, 14},
        {2, 15}, {2, 17}, {2, 24}, {3, 19}, {3, 20}, {3, 21}, {3, 22}, {3, 23}, {4, 11}, {4, 12},
        {4, 18}};
    for (auto [tab, code] : options) {
        EXPECT_TRUE(reportbuilt(code)) << code;
        const ReportDef* def = reportdef(code);
        ASSERT_NE(def, nullptr) << code;
        EXPECT_TRUE(def->page) << code;
        EXPECT_TRUE(def->write) << "a text writer for report " << code;
        EXPECT_EQ(perstudent(code), tab == 2 || code == 12 || code == 18 || code == 21) << code;
    }
}

// Exit in the title prompt of option 19 makes both preview and print return false with no pages
// counted, and leaves runstate at 2.
TEST_F(Dispatch, CancelInTheTitlePromptCountsNothing)
{
    ScriptedModal cancel([](QDialog& d) { uitest::click(d, "exit"); });
    EXPECT_FALSE(previewrun(pick(3, 19)));
    EXPECT_FALSE(printchoice(pick(3, 19)));
    EXPECT_EQ(pagecount, 0);
    EXPECT_EQ(runstate, 2);
}

// Years are compared before months: November to the next February is valid, and the same month at
// both ends is valid; a start later by year, or by month within one year, is refused.
TEST_F(Dispatch, MonthRangeKeepsItsYears)
{
    struct Case {
        Integer fm, fy, tm, ty;
        bool valid;
    };
    const Case cases[] = {{11, 2026, 2, 2027, true}, {2, 2027, 11, 2026, false},
                          {5, 2026, 5, 2026, true},  {12, 2026, 1, 2026, false}};
    for (const Case& k : cases) {
        ReportChoice c;
        c.frommonth = k.fm;
        c.fromyear = k.fy;
        c.tomonth = k.tm;
        c.toyear = k.ty;
        EXPECT_EQ(monthrangevalid(c), k.valid) << k.fm << "/" << k.fy << "-" << k.tm << "/" << k.ty;
    }
}

TEST_F(Dispatch, PrintSendsEveryPageAndCancelStopsAfterTheCurrentOne)
{
    twtest::TempDir tmp;
    // The teacher's Cancel during a page comes from the progress form; the stand-in sets it at
    // a chosen page.
    auto standin = layout.replace(19);
    for (int cancelat : {0, 2}) {
        SCOPED_TRACE(cancelat);
        reporttest::resetprinting();
        const QString pdf = QString::fromStdString(tmp.file("out" + std::to_string(cancelat) + ".pdf"));
        printer().setoutputfile(pdf);
        printer().setFontName("Arial");
        printer().setFontSize(10);
        layout.drawn.clear();
        // Four pages, so a full print draws pages 1 to 4.
        layout.pagesper = 4;
        layout.cancelat = cancelat;
        const bool done = printchoice(pick(3, 19));
        EXPECT_EQ(done, cancelat == 0);
        const std::vector<int> want = cancelat ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 3, 4};
        EXPECT_EQ(layout.drawn, want);
        EXPECT_FALSE(printer().jobopen());
        EXPECT_EQ(QFile::exists(pdf), cancelat == 0) << "a cancelled job leaves no file";
        // Paper and orientation come back to the fixture's letter portrait, and the font to what
        // was set just before the print.
        EXPECT_EQ(printer().PaperSize(), paperletter);
        EXPECT_EQ(printer().Orientation(), orientportrait);
        EXPECT_EQ(printer().FontName(), "Arial");
        EXPECT_EQ(printer().FontSize(), 10);
    }
}

// A run keeps a snapshot of its student and options: changing curindex, nameid, printoptions, or
// the student's name and grades after preview changes neither the drawn page nor the written text.
TEST_F(Dispatch, TheRunKeepsItsStudentAndOptionsWhateverChangesAfter)
{
    twtest::TempDir tmp;
    nameid = 57;
    ReportChoice c = pick(3, 21);
    c.chosen.push_back(studentkey(classes[1], 4));
    std::shared_ptr<ReportRun> run = previewrun(c);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pagecount(), 1);
    const std::vector<QString> before = drawn(*run, 1);
    ASSERT_TRUE(writereport(*run, tmp.file("before.txt"), 1));
    curindex = 2;  // the print dialog writes its answers here
    nameid = 73;
    printoptions.school = true;
    classes[1].students[4].lastname = "Renamed";
    classes[1].students[4].grades.resize(4);
    classes[1].students[4].grades[1] = "99";
    EXPECT_EQ(drawn(*run, 1), before);
    EXPECT_TRUE(has(before, "Student004, Ann"));
    ASSERT_TRUE(writereport(*run, tmp.file("after.txt"), 1));
    EXPECT_EQ(twtest::slurp(tmp.file("after.txt")), twtest::slurp(tmp.file("before.txt")));
    EXPECT_NE(twtest::slurp(tmp.file("after.txt")).find("Student004, Ann"), std::string::npos);
    // The snapshot's school option keeps the value it had when the run was made.
    EXPECT_FALSE(run->snap.options.school);
}
