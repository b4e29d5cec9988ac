// The dispatch of the selection portal's choice: codes, set-up and routine calls on a recording
// engine, per-student runs, refusals, the printer put back, Print with Cancel.
#include <gtest/gtest.h>

#include "core/sorting.h"
#include "platform/msgbox.h"
#include "reportengine/rosterreports.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;
using uitest::RecordingEngine;

namespace {

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        reporttest::putclass(6);
        ClassRec& c = classes[1];
        c.ntitles = 3;
        c.titles.resize(4);
        c.nperiods = 2;
        c.periods.resize(3);
        printpaper = paperletter;
        printorient = orientportrait;
    }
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
    ScriptedMsgBox boxes;
    ScriptedModal prompt{uitest::continueprompt()};
    RecordingEngine engine;
};

}  // namespace

TEST_F(Dispatch, EachOptionRunsItsCodeWithItsArguments)
{
    struct Case {
        Integer tab, option;
        Integer first, last, curindex;  // curindex -1: not set by the run
        int orient;
        double fontsize;
    };
    const int n = 6;
    const Case cases[] = {
        {1, 1, 1, n, -1, 1, 12},   {1, 2, 1, n, -1, 1, 12},  {1, 3, 2, n + 1, -1, 1, 12},
        {1, 4, 2, n + 1, -1, 1, 12}, {1, 8, 1, n, -1, 2, 9},  {1, 9, 1, n, 2, 1, 12},
        {1, 10, 1, n + 1, 3, 1, 12}, {1, 16, 1, n, -1, 1, 12}, {3, 19, 1, n, -1, 1, 12},
        {3, 20, 1, n, -1, 1, 12},  {3, 22, 1, n, -1, 1, 12}, {3, 23, 1, n, -1, 1, 12},
        {4, 11, 1, n, -1, 1, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        reporttest::resetprinting();
        curindex = -1;
        ReportChoice c = pick(k.tab, k.option);
        c.periodindex = 2;
        c.titleindex = 3;
        ASSERT_TRUE(previewrun(engine, c));
        ASSERT_EQ(engine.calls.size(), 1u);
        const RecordingEngine::Call& call = engine.calls[0];
        EXPECT_EQ(call.code, k.option);
        EXPECT_EQ(reportcode, k.option);
        EXPECT_EQ(call.first, k.first);
        EXPECT_EQ(call.last, k.last);
        EXPECT_EQ(call.page, 1);
        EXPECT_EQ(call.curindex, k.curindex);
        EXPECT_EQ(call.orient, k.orient);
        EXPECT_EQ(call.fontsize, k.fontsize);
        EXPECT_EQ(opcode, 91);
        EXPECT_EQ(previewing, -1);
        EXPECT_EQ(oldfontsize, Currency(12));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(Dispatch, PerStudentRunsContinueThePageCounterInRosterOrder)
{
    struct Case {
        Integer tab, option;
    };
    for (const Case& k : {Case{2, 13}, Case{2, 14}, Case{2, 15}, Case{2, 17}, Case{2, 24},
                          Case{4, 12}, Case{4, 18}}) {
        SCOPED_TRACE(k.option);
        ReportChoice c = pick(k.tab, k.option);
        // Ticked in list order 5, 2, 4: run in roster order.
        for (int i : {5, 2, 4}) {
            c.chosen.push_back(studentkey(classes[1], i));
        }
        ASSERT_TRUE(previewrun(engine, c));
        ASSERT_EQ(engine.calls.size(), 3u);
        const Integer want[][2] = {{2, 1}, {4, 3}, {5, 5}};
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(engine.calls[j].first, want[j][0]);
            EXPECT_EQ(engine.calls[j].last, want[j][0]);
            EXPECT_EQ(engine.calls[j].page, want[j][1]);
        }
        EXPECT_EQ(studentsout, 3);
        EXPECT_EQ(opcode, 26);
        EXPECT_EQ(engine.pagecount(), 6);
    }
    // One Student Supplementary Info.: the selected student in curindex.
    ReportChoice c = pick(3, 21);
    c.chosen.push_back(studentkey(classes[1], 4));
    ASSERT_TRUE(previewrun(engine, c));
    ASSERT_EQ(engine.calls.size(), 1u);
    EXPECT_EQ(engine.calls[0].curindex, 4);
}

TEST_F(Dispatch, SameNameStudentsAreMatchedByRecordAcrossAResort)
{
    ClassRec& c = classes[1];
    c.nstudents = 3;
    c.students.resize(4);
    c.students[1].lastname = "Zed";
    c.students[2].lastname = c.students[3].lastname = "Smith";
    c.students[2].firstname = c.students[3].firstname = "Ann";
    c.students[2].id = c.students[3].id = "7";
    c.students[2].comment = "first";
    c.students[3].comment = "second";
    nameid = 68;
    ReportChoice r = pick(2, 13);
    r.chosen.push_back(studentkey(c, 3));  // the second Smith only
    ASSERT_TRUE(previewrun(engine, r));
    ASSERT_EQ(engine.calls.size(), 1u);
    // The roster is now sorted: Smith, Smith, Zed.
    EXPECT_EQ(c.students[engine.calls[0].first].comment, "second");
    EXPECT_EQ(studentsout, 1);
}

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
             c.options.sort3 = true;
             c.chosen.push_back(tw::studentkey(tw::classes[1], 1));
         },
         "You must select at least one type.", mb::OKOnly},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reporttest::resetprinting();
        printer().setPaperSize(paperlegal);
        printer().setOrientation(orientlandscape);
        printer().setFontName("Arial");
        printer().setFontSize(10);
        boxes.shown.clear();
        ReportChoice c = pick(k.tab, k.option);
        k.change(c);
        EXPECT_FALSE(previewrun(engine, c));
        EXPECT_EQ(opcode, 200);
        EXPECT_TRUE(engine.calls.empty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, k.text);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(boxes.shown[0].flags & mb::Critical, k.flags & mb::Critical);
        // The refused run leaves the printer as the teacher had it.
        EXPECT_EQ(printer().PaperSize(), paperlegal);
        EXPECT_EQ(printer().Orientation(), orientlandscape);
        EXPECT_EQ(printer().FontName(), "Arial");
        EXPECT_EQ(printer().FontSize(), 10);
    }
}

TEST_F(Dispatch, ReportsNotBuiltYetAreRefusedByName)
{
    engine.notbuilt = {1, 13};
    for (Integer code : {Integer(1), Integer(13)}) {
        boxes.shown.clear();
        ReportChoice c = pick(code == 1 ? 1 : 2, code);
        c.chosen.push_back(studentkey(classes[1], 1));
        EXPECT_FALSE(previewrun(engine, c));
        EXPECT_EQ(opcode, 200);
        EXPECT_TRUE(engine.calls.empty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains("\"All Grades\" is not available yet"))
            << boxes.shown[0].text.toStdString();
    }
    // The real engine: the reports of the roster tab are built, the others not yet.
    for (Integer code : {19, 20, 21, 22, 23}) {
        EXPECT_TRUE(reportbuilt(code)) << code;
    }
    for (Integer code : {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24}) {
        EXPECT_FALSE(reportbuilt(code)) << code;
    }
}

TEST_F(Dispatch, CancelInTheTitlePromptCountsNothing)
{
    ScriptedModal cancel([](QDialog& d) { uitest::click(d, "exit"); });
    EXPECT_FALSE(previewrun(engine, pick(3, 19)));
    EXPECT_FALSE(printchoice(engine, pick(3, 19)));
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(pagecount, 0);
    EXPECT_EQ(runstate, 2);
}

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
    for (int cancelat : {0, 2}) {
        SCOPED_TRACE(cancelat);
        reporttest::resetprinting();
        printer().setoutputfile(QString::fromStdString(tmp.file("out.pdf")));
        printer().setFontName("Arial");
        printer().setFontSize(10);
        engine.drawn.clear();
        engine.pagesper = 4;
        engine.cancelat = cancelat;
        const bool done = printchoice(engine, pick(3, 19));
        EXPECT_EQ(done, cancelat == 0);
        const std::vector<int> want = cancelat ? std::vector<int>{1, 2} : std::vector<int>{1, 2, 3, 4};
        EXPECT_EQ(engine.drawn, want);
        EXPECT_FALSE(printer().jobopen());
        EXPECT_EQ(printer().PaperSize(), paperletter);
        EXPECT_EQ(printer().Orientation(), orientportrait);
        EXPECT_EQ(printer().FontName(), "Arial");
        EXPECT_EQ(printer().FontSize(), 10);
    }
}

TEST_F(Dispatch, TheRunKeepsItsStudentAndOptionsWhateverChangesAfter)
{
    // The real engine: the one-student contact form draws the student of its run.
    EngineRuns runs;
    nameid = 57;
    ReportChoice c = pick(3, 21);
    c.chosen.push_back(studentkey(classes[1], 4));
    ASSERT_TRUE(previewrun(runs, c));
    ASSERT_EQ(runs.pagecount(), 1);
    curindex = 2;  // the print dialog writes its answers here
    printoptions.school = true;
    RecordingTarget t;
    runs.drawpage(t, 1);
    const std::vector<QString> out = reporttest::texts(t);
    EXPECT_NE(std::find(out.begin(), out.end(), "Student004, Ann"), out.end());
    EXPECT_EQ(std::find(out.begin(), out.end(), "Student002, Ann"), out.end());
    // The options were captured when counting started.
    ASSERT_TRUE(currentrun());
    EXPECT_FALSE(currentrun()->snap.options.school);
}
