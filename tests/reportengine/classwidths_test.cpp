// Layouts that fit columns to the widest text of the whole class (its students or its titles)
// measure it once a run: every page drawn from the kept widths is the page measured afresh, and
// a wide text anywhere in the class moves the columns of every page.
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "reporttest.h"

using namespace tw;

namespace tw {
// A drawing step as its kind, place, text and font, for a failure's message.
void PrintTo(const RecordingTarget::Op& op, std::ostream* os)
{
    *os << op.kind << " (" << op.x << ", " << op.y << ")-(" << op.x2 << ", " << op.y2 << ") \""
        << op.text.toStdString() << "\" " << op.font.name.toStdString() << " " << op.font.size;
}
}  // namespace tw

namespace {

class ClassWidthsTest : public ::testing::Test {
protected:
    void SetUp() override { reporttest::resetprinting(); }
    ScriptedMsgBox boxes;
};

std::shared_ptr<ReportRun> count(Integer code, RunChoice choice = {})
{
    reportcode = code;
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    choice.options = printoptions;
    auto run = beginrun(code, choice);
    countrun(run);
    return run;
}

std::vector<RecordingTarget::Op> replay(const ReportRun& run, int page)
{
    RecordingTarget t;
    printpage(run, t, static_cast<Integer>(page));
    return t.ops;
}

// The same run with nothing measured yet: its pages measure the class as they are drawn.
std::vector<RecordingTarget::Op> replayfresh(const ReportRun& run, int page)
{
    ReportRun fresh = run;
    fresh.classwidths.clear();
    return replay(fresh, page);
}

// x of the first text op with this text on the page; -1 when none.
double xof(const std::vector<RecordingTarget::Op>& ops, const QString& text)
{
    for (const auto& op : ops) {
        if (op.kind == RecordingTarget::TextOp && op.text == text) {
            return op.x;
        }
    }
    return -1;
}

// A class of n students with four summary periods, whose last student has the widest ID,
// date of birth, lates and counts.
void attendclass(int n, bool widestlast)
{
    reporttest::putclass(n);
    ClassRec c = twtest::makeclass(n, 0, 0, 4, 0, 9);
    if (widestlast) {
        StudentRec& s = c.students[static_cast<std::size_t>(n)];
        s.id = "ID-WIDEST-OF-THE-CLASS-0000";
        s.birthdate = "Twenty-second of February 2012";
        s.lates[1] = "123456789012";
        s.periodcounts[1] = " 99999999/ 88888888/ 77777777/ 66666666/";
    }
    classes[1] = c;
    classes[1].inuse = 10;
}

// A graded class whose last title has the widest code (missing grades, the legend).
void gradeclass(int students, int titles, bool widestlast)
{
    reporttest::gradedclass(students, titles, 2);
    if (widestlast) {
        classes[1].titles[static_cast<std::size_t>(titles)].code = "THE-WIDEST-CODE-OF-ALL";
    }
}

struct Case {
    const char* name;
    std::function<void(bool widestlast)> setup;
    Integer code;
    RunChoice choice;
    Integer mode;
    // On page `page` (0: the legend's first), a text whose place the widest text moves.
    int page;
    const char* after;
};

std::vector<Case> cases()
{
    RunChoice period1;
    period1.periodindex = 1;
    auto attend = [](bool w) { attendclass(140, w); };
    auto graded = [](bool w) { gradeclass(45, 30, w); };
    auto legend = [](bool w) { gradeclass(40, 90, w); };
    return {
        {"contact sheet", attend, 20, {}, 68, 1, "D.O.B.: 01/02/2012"},
        {"period attendance, ID", attend, 9, period1, 68, 1, "TOTAL ABSENCE"},
        {"period attendance, lates", attend, 9, period1, 57, 2, "LATE"},
        {"attendance summary", attend, 16, {}, 57, 1, "Cut"},
        {"missing grades", graded, 2, {}, 68, 1, "TYPE"},
        {"legend of the averages", legend, 11, {}, 68, 0, "TYPE"},
    };
}

}  // namespace

// Every page drawn in any order from the widths kept by the run is the page drawn by a run that
// measures the class for it alone: in a 12-point font (pages after the first continue in 11.99
// points) and a 10-point one, in every display mode.
TEST_F(ClassWidthsTest, KeptWidthsDrawEveryPageAsMeasuredAfresh)
{
    for (double size : {12.0, 10.0}) {
        for (const Case& c : cases()) {
            for (Integer mode : {Integer(57), Integer(68), Integer(73), Integer(82)}) {
                SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(mode) + ", size " +
                             std::to_string(size));
                reporttest::resetprinting();
                printer().setFontSize(size);
                c.setup(true);
                nameid = mode;
                auto run = count(c.code, c.choice);
                const int n = run->pagecount();
                ASSERT_GE(n, 3);
                for (int k = n; k >= 1; --k) {
                    EXPECT_EQ(replay(*run, k), replayfresh(*run, k)) << "page " << k;
                }
            }
        }
    }
}

// The per-student Missing Grades measures the titles once for all the students of the run.
TEST_F(ClassWidthsTest, PerStudentMissingGradesDrawsAsMeasuredAfresh)
{
    gradeclass(20, 60, true);
    RunChoice none;
    none.options = printoptions;
    auto run = reporttest::perstudent(14, none, {1, 5, 9, 20});
    ASSERT_GE(run->pagecount(), 4);
    for (int k = 1; k <= run->pagecount(); ++k) {
        EXPECT_EQ(replay(*run, k), replayfresh(*run, k)) << "page " << k;
    }
}

// The widest text of the class sits on its last page or title, and still moves the column on the
// page shown: the class is measured whole, not the page's rows, and a run never reads the widths
// of the run before it.
TEST_F(ClassWidthsTest, TheWidestTextAnywhereMovesTheColumnOnEveryPage)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        auto pageof = [&](bool widest) {
            reporttest::resetprinting();
            c.setup(widest);
            nameid = c.mode;
            auto run = count(c.code, c.choice);
            // The legend's first page: the first page on which the legend's heading stands.
            int page = c.page;
            for (int k = 1; page == 0 && k <= run->pagecount(); ++k) {
                if (xof(replay(*run, k), "MAX.") >= 0) {
                    page = k;
                }
            }
            EXPECT_LT(page, run->pagecount());
            return std::make_pair(replayfresh(*run, page), replay(*run, page));
        };
        const auto narrow = pageof(false);
        const auto wide = pageof(true);
        const auto again = pageof(false);
        ASSERT_GE(xof(narrow.first, c.after), 0);
        EXPECT_NE(xof(wide.first, c.after), xof(narrow.first, c.after));
        EXPECT_EQ(xof(wide.second, c.after), xof(wide.first, c.after));
        EXPECT_EQ(xof(again.second, c.after), xof(narrow.first, c.after));
    }
}
