// The period block of one student on a page and in a report file, and the summary attendance
// report (24) built on it.
#include <gtest/gtest.h>

#include <map>

#include <filesystem>

#include "platform/msgbox.h"
#include "reportengine/attendblock.h"
#include "reportengine/totalabsent.h"
#include "reporttest.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

class PeriodBlock : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        ASSERT_TRUE(reporttest::openclass(std::string(TW_FIXTURES) + "/reports/periods.TLK"));
        // In name order: Baker 4402, Nguyen 4407, Ortiz 4410.
        nameid = 68;
        sortstudents();
    }
    // Report 24 for every student, as the dispatcher counts it.
    static std::shared_ptr<ReportRun> countall()
    {
        MeasureTarget hidden;
        pagesetup(hidden, false, printer().Width(), printer().Height());
        auto run = beginrun(24);
        Integer page = 1;
        for (Integer i = 1; i <= classes[curclass].nstudents; ++i) {
            countpart(*run, i, i, page);
        }
        endcount(run);
        return run;
    }
    ScriptedMsgBox boxes;
};

struct Placed {
    double x, y;
};

// Every text drawn, with where.
std::map<QString, std::vector<Placed>> placed(const RecordingTarget& t)
{
    std::map<QString, std::vector<Placed>> out;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && !op.text.isEmpty()) {
            out[op.text].push_back({op.x, op.y});
        }
    }
    return out;
}

int lines(const RecordingTarget& t)
{
    int n = 0;
    for (const auto& op : t.ops) {
        n += op.kind == RecordingTarget::LineOp;
    }
    return n;
}

// A layout that draws `rows` rows of its own for one student and then the period block, as the
// one-student grade reports do; blocks of `lines` lines take the fit test.
ReportDef studentwithblock(Integer rows, std::int32_t lines)
{
    ReportDef def;
    def.replay = Replay::Student;
    def.page = [rows, lines](Pass& p, Integer student, Integer, Integer& page) {
        p.curindex = student;
        p.studentstart = -1;
        p.makeheader("Grades", page);
        if (p.counting) {
            for (Integer r = 1; r <= rows; ++r) {
                p.t.Print(QStringLiteral("row %1").arg(r));
            }
            p.blockheight = lines;
            attendblock(p, 0, 0, page, rows);
            p.pagefooter(page, static_cast<Integer>(rows + p.cls().nperiods + 1));
            return;
        }
        const PageEntry& e = p.entry(page);
        for (Integer r = e.first; r <= std::min<Integer>(e.last, rows); ++r) {
            p.t.Print(QStringLiteral("row %1").arg(r));
        }
        attendblock(p, 0, e.last, page, rows);
        p.pagefooter(page, 0);
    };
    return def;
}

}  // namespace

TEST_F(PeriodBlock, ADetailedBlockShowsTheCountsOfCalculatedPeriodsOnly)
{
    auto run = countall();
    ASSERT_EQ(run->pagecount(), 3);
    RecordingTarget t;
    printpage(*run, t, 3);  // Ortiz: 2 absences, 1 cut, 3 excused, 1 with a note in Q2
    const auto at = placed(t);
    const double c = run->snap.charwidth;
    const double w = static_cast<float>(c < 100 ? 36 * c : c <= 156 ? 32 * c : 28 * c);
    ASSERT_TRUE(at.count("TOTAL") && at.count("ABS"));
    EXPECT_LT(at.at("TOTAL")[0].y, at.at("ABS")[0].y) << "TOTAL stands above ABS";
    // At 12 points "CUT" stands a blank after "LATE", which is wider than its column, and the
    // columns from there on that would pass the right margin ("TOTAL" ends 2.1 w + its width
    // from the left) stand further left, ending at it, each a blank or more after the one before.
    const FontSpec font = t.font();
    const double blank = measuretextwidth(" ", font);
    const double cut = std::max(1.52 * w, 1.39 * w + measuretextwidth("LATE ", font));
    EXPECT_GT(cut, 1.52 * w);
    EXPECT_GT(2.1 * w + measuretextwidth("TOTAL", font), run->snap.pagewidth);
    struct Column {
        QString text;
        double x;     // where the layout puts it
        double row;   // where its rows stand, from the heading
        bool placed;  // stands exactly there (it fits)
    } columns[] = {{"TITLE", 0, 0, true},          {"CODE", w, 0, true},
                   {"ABSENCE", 1.15 * w, 0, true}, {"LATE", 1.39 * w, 0, true},
                   {"CUT", cut, 0, false},         {"EXC", 1.66 * w, 0, false},
                   {"SPA", 1.8 * w, 0.01 * w, false}, {"NOTE", 1.95 * w, 0.01 * w, false},
                   {"ABS", 2.1 * w, 0.01 * w, false}};
    double end = 0;
    std::map<QString, double> x;
    for (const Column& col : columns) {
        ASSERT_TRUE(at.count(col.text)) << col.text.toStdString();
        const double left = at.at(col.text)[0].x;
        x[col.text] = left + col.row;
        if (col.placed) {
            EXPECT_NEAR(left, col.x, 0.5) << col.text.toStdString();
        } else {
            EXPECT_LE(left, col.x + 0.5) << col.text.toStdString();
        }
        if (end > 0) {
            EXPECT_GE(left, end + blank - 0.5) << col.text.toStdString() << " runs into the column before it";
        }
        end = left + measuretextwidth(col.text, font);
    }
    EXPECT_NEAR(at.at("TOTAL")[0].x, at.at("ABS")[0].x, 0.5) << "TOTAL stands over ABS";
    EXPECT_LE(at.at("TOTAL")[0].x + measuretextwidth("TOTAL", font), run->snap.pagewidth + 0.5);
    // Q2's row: the four counts and the total (absences, cuts, specials and notes: 2+1+0+1), each
    // under its heading.
    const double y = at.at("Second Quarter")[0].y;
    auto value = [&](const QString& text, double x) {
        for (const Placed& p : at.at(text)) {
            if (p.y == y && std::abs(p.x - x) < 0.5) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(value("1", x["CUT"]));
    EXPECT_TRUE(value("3", x["EXC"]));
    EXPECT_TRUE(value("0", x["SPA"]));
    EXPECT_TRUE(value("1", x["NOTE"]));
    EXPECT_TRUE(value("4", x["ABS"]));
    EXPECT_EQ(totalabsent(*run->snap.cls, 3, 2), "4");
    // The hand-entered rows leave the detailed columns empty.
    const double y1 = at.at("Q1")[0].y;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.y == y1) {
            EXPECT_LT(op.x, 1.5 * w) << op.text.toStdString();
        }
    }
    EXPECT_EQ(lines(t), 2) << "a rule above the rows and one below";
}

// At every size the headings of the detailed block stand apart: each one a blank or more after
// the one before it, at its own column wherever that leaves the blank. Printed at 12 points to a
// PDF file and read back, "LATE" and "CUT" are two words.
TEST_F(PeriodBlock, TheHeadingsStandApartAtEverySize)
{
    const char* order[] = {"TITLE", "CODE", "ABSENCE", "LATE", "CUT", "EXC", "SPA", "NOTE", "ABS"};
    for (double size : {8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 16.0}) {
        SCOPED_TRACE(size);
        printer().setFontSize(size);
        auto run = countall();
        RecordingTarget t;
        printpage(*run, t, 3);
        const auto at = placed(t);
        const double blank = measuretextwidth(" ", t.font());
        double end = 0;
        for (const char* text : order) {
            ASSERT_TRUE(at.count(text)) << text;
            const double x = at.at(text)[0].x;
            if (end > 0) {
                EXPECT_GE(x, end + blank - 0.5) << text << " runs into the heading before it";
            }
            end = x + measuretextwidth(text, t.font());
        }
    }
    reporttest::resetprinting();
    auto run = countall();
    twtest::TempDir tmp;
    const std::string pdf = tmp.file("periods.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*run, 3, 3));
    printer().setoutputfile(QString());
    std::vector<QString> words;
    for (const twtest::PdfWord& w : twtest::pdfwords(pdf)) {
        words.push_back(w.text);
    }
    ASSERT_FALSE(words.empty()) << "the PDF read back";
    const std::vector<QString> heading = {"CODE", "ABSENCE", "LATE", "CUT", "EXC", "SPA", "NOTE", "ABS"};
    EXPECT_NE(std::search(words.begin(), words.end(), heading.begin(), heading.end()), words.end())
        << [&] { QStringList l; for (const QString& w : words) l << w; return l.join(' ').toStdString(); }();
    EXPECT_EQ(std::count(words.begin(), words.end(), "LATECUT"), 0);
}

TEST_F(PeriodBlock, HandEnteredPeriodsOnlyOrNoneGiveTheShortHeading)
{
    for (int kept : {1, 0}) {
        SCOPED_TRACE(kept);
        ClassRec& c = classes[curclass];
        c.nperiods = static_cast<Integer>(kept);
        c.periods.resize(static_cast<std::size_t>(kept) + 1);
        auto run = countall();
        RecordingTarget t;
        printpage(*run, t, 1);
        const auto at = placed(t);
        EXPECT_FALSE(at.count("TOTAL"));
        EXPECT_FALSE(at.count("CUT"));
        EXPECT_TRUE(at.count("TITLE") && at.count("LATE"));
        EXPECT_EQ(at.count("First Quarter (entered by the office)"), static_cast<std::size_t>(kept));
        EXPECT_EQ(lines(t), 2);
    }
}

TEST_F(PeriodBlock, SummaryAttendanceGivesEachStudentAPageWithTheFullHeader)
{
    classes[curclass].school = "Lakeside Middle School";
    printoptions.school = true;
    printmode = 2;
    auto run = countall();
    ASSERT_EQ(run->pagecount(), 3);
    EXPECT_EQ(pagestudent, (std::vector<Integer>{0, 1, 2, 3}));
    EXPECT_EQ(pagefirst, (std::vector<Integer>{0, 1, 1, 1}));
    EXPECT_EQ(pagelast, (std::vector<Integer>{0, 3, 3, 3}));
    const char* names[] = {"Baker, Sam 4402", "Nguyen, Anh 4407", "Ortiz, Lucia 4410"};
    for (int k = 1; k <= 3; ++k) {
        RecordingTarget t;
        printpage(*run, t, static_cast<Integer>(k));
        const auto at = placed(t);
        EXPECT_TRUE(at.count(QStringLiteral(" Summary of Attendance for ") + names[k - 1])) << k;
        EXPECT_TRUE(at.count("Lakeside Middle School")) << "the full header on page " << k;
        EXPECT_TRUE(at.count(QStringLiteral("Page %1").arg(k))) << k;
        EXPECT_TRUE(at.count("Semester One Final Exam Week")) << "every period on page " << k;
    }
    // The text file holds the three students, each closed by its line of "=".
    twtest::TempDir tmp;
    opcode = 91;
    const std::string out = tmp.path() + "/24.txt";
    ASSERT_TRUE(writereport(*run, out, 2));
    const std::string text = twtest::slurp(out);
    std::size_t at = 0;
    for (const char* name : names) {
        at = text.find(std::string(" Summary of Attendance for ") + name, at);
        ASSERT_NE(at, std::string::npos) << name;
        at = text.find(std::string(61, '=') + "\r\n" + std::string(19, '=') + "\r\n", at);
        ASSERT_NE(at, std::string::npos) << name;
    }
    opcode = 15;  // "Current student only" from page 2
    ASSERT_TRUE(writereport(*run, out, 2));
    const std::string one = twtest::slurp(out);
    EXPECT_NE(one.find("Nguyen, Anh 4407"), std::string::npos);
    EXPECT_EQ(one.find("Baker"), std::string::npos);
    EXPECT_EQ(one.find("Ortiz"), std::string::npos);
}

TEST_F(PeriodBlock, ABlockBrokenAcrossPagesReplaysThePeriodsEachPageHeld)
{
    // Twelve periods after a student's own rows, with a fit test that breaks inside the block.
    ClassRec& c = classes[curclass];
    c.nperiods = 12;
    c.periods.resize(13);
    for (int k = 1; k <= 12; ++k) {
        c.periods[k].title = "Period " + std::to_string(k);
        c.periods[k].code = "P" + std::to_string(k);
        c.periods[k].kind = 1;
        for (auto& s : c.students) {
            s.absences.resize(13, noabsences);
            s.lates.resize(13, nolates);
            s.periodcounts.resize(13, noperiodcounts);
        }
    }
    for (Integer rows : {Integer(3), Integer(20)}) {
        SCOPED_TRACE(rows);
        // Lines of the page less the header and the student's rows leave room for a few periods.
        const double th = printer().TextHeight("A");
        MeasureTarget hidden;
        pagesetup(hidden, false, printer().Width(), printer().Height());
        const auto lines = static_cast<std::int32_t>((pagebottom / th) - rows - 20);
        ReportOverride over(24, studentwithblock(rows, lines));
        auto run = beginrun(24);
        Integer page = 1;
        countpart(*run, 1, 1, page);
        endcount(run);
        ASSERT_GE(run->pagecount(), 2);
        // Each period stands on exactly the page whose map entry holds its row.
        for (int n = 1; n <= run->pagecount(); ++n) {
            RecordingTarget t;
            printpage(*run, t, static_cast<Integer>(n));
            const auto at = placed(t);
            const PageEntry& e = run->pages[static_cast<std::size_t>(n)];
            for (int k = 1; k <= 12; ++k) {
                const Integer row = static_cast<Integer>(rows + k);
                const bool here = (n == 1 ? 1 : e.first) <= row && row <= e.last;
                EXPECT_EQ(at.count(QStringLiteral("Period %1").arg(k)) > 0, here)
                    << "period " << k << " on page " << n;
            }
        }
    }
}

TEST_F(PeriodBlock, TheTextBlockKeepsItsColumns)
{
    TextWriter w;
    attendblockfile(w, classes[curclass], 3);  // Ortiz
    const std::string expected =
        "TITLE                                       CODE ABSENCE LATE CUT  EXC  SPA NOTE\r\n"
        "First Quarter (entered by the office)       Q1   2       1\r\n"
        "Second Quarter                              Q2   2       3    1    3    0    1\r\n"
        "Semester One Final Exam Week                EXM  0       0\r\n";
    EXPECT_EQ(w.bytes(), expected);
    // Without a calculated period the heading stops at LATE; with none it is the heading alone.
    ClassRec c = classes[curclass];
    c.periods[2].kind = 1;
    TextWriter hand;
    attendblockfile(hand, c, 3);
    EXPECT_EQ(hand.bytes().substr(0, hand.bytes().find("\r\n")),
              "TITLE                                       CODE ABSENCE LATE");
    c.nperiods = 0;
    TextWriter none;
    attendblockfile(none, c, 3);
    EXPECT_EQ(none.bytes(), "TITLE                                       CODE ABSENCE LATE\r\n");
}
