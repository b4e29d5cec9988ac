// A student's page names the student whole: the title of every report that gives each chosen
// student pages of their own keeps the name and the ID whole at every paper, margin and font a
// teacher can choose (the fixed words take a line of their own where the title does not fit on
// one), and nothing on those pages prints past the margins or over another text.
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "support/qstringprint.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "reportengine/attendblock.h"
#include "reportengine/blocks.h"
#include "reportengine/studentgrades.h"
#include "reporttest.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"

using namespace tw;

// A text in a failure's message, as the page shows it.
namespace {

// Two-word surnames and first names, each pair as long as the name boxes take (30 together).
const char* const surnames[] = {"Aardvark Zed",      "Castellanos Rivera", "Fairweather Brooks",
                                "Oyelaran Adebayo",  "Vanderberg Whitmore", "Brightwater Lane",
                                "Eberhardt Kowalski", "Petrov Ivanovich"};
const char* const firstnames[] = {"Bartholomew", "Maximiliana", "Christopher", "Konstantin"};

// A class of n with 12-character IDs that differ only in their last digits, each student's
// names filled up to the 30 characters the boxes allow, two summary periods and three titles.
void longclass(int n)
{
    reporttest::gradedclass(n, 3, 2);
    ClassRec& c = classes[1];
    for (int i = 1; i <= n; ++i) {
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        s.lastname = surnames[(i - 1) % std::size(surnames)];
        s.firstname = firstnames[(i - 1) % std::size(firstnames)];
        s.firstname.resize(std::min<std::size_t>(s.firstname.size(), 30 - s.lastname.size()));
        char id[16];
        std::snprintf(id, sizeof id, "ID%010d", 1000000000 + i);
        s.id = id;
    }
    c.school = "Thomas Jefferson Memorial High";  // 30, as many as its box takes
    c.teacher = "Mrs. Marguerite Wolf";           // 20
}

// Every option that puts a text on a student's page.
RunChoice everything()
{
    RunChoice choice;
    PrintOptions& o = choice.options;
    o.school = o.teacher = o.parentsig = o.comment1 = o.attendance1 = true;
    return choice;
}

// The texts that print something (blanks at their end print nothing), with their boxes.
struct Box {
    QString text;
    double left, right, top, bottom;
};
std::vector<Box> boxes(const RecordingTarget& t)
{
    std::vector<Box> out;
    for (const auto& op : t.ops) {
        if (op.kind != RecordingTarget::TextOp) {
            continue;
        }
        QString text = op.text;
        while (text.endsWith(QLatin1Char(' '))) {
            text.chop(1);
        }
        qsizetype lead = 0;
        while (lead < text.size() && text.at(lead) == QLatin1Char(' ')) {
            ++lead;
        }
        if (lead == text.size()) {
            continue;
        }
        const double left = op.x + measuretextwidth(text.left(lead), op.font);
        out.push_back({text.mid(lead), left, op.x + measuretextwidth(text, op.font), op.y,
                       op.y + measuretextheight(op.font)});
    }
    return out;
}

// Each text that prints past a margin or over another text, one line each. Two texts print over
// each other where they cross on a line: a line of a smaller font under a larger one stands a
// little into the larger one's line, as the header's lines do by their rule.
std::string misplaced(const std::vector<Box>& b, double pagewidth)
{
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i].left < -0.5 || b[i].right > pagewidth + 0.5) {
            out += "'" + b[i].text.toStdString() + "' spans " + std::to_string(b[i].left) + " to " +
                   std::to_string(b[i].right) + "\n";
        }
        for (std::size_t j = i + 1; j < b.size(); ++j) {
            const bool across = b[i].left < b[j].right - 0.5 && b[j].left < b[i].right - 0.5;
            const double shared = std::min(b[i].bottom, b[j].bottom) - std::max(b[i].top, b[j].top);
            const bool down =
                shared > std::min(b[i].bottom - b[i].top, b[j].bottom - b[j].top) / 2;
            if (across && down) {
                out += "'" + b[i].text.toStdString() + "' and '" + b[j].text.toStdString() + "' overlap\n";
            }
        }
    }
    return out;
}

// The header's texts: those up to the header's last line at its 14 points (the title's lines
// and the teacher's message).
std::vector<Box> header(const RecordingTarget& t)
{
    RecordingTarget head;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.font.size == 14) {
            head.ops.assign(t.ops.begin(), t.ops.begin() + (&op - t.ops.data()) + 1);
        }
    }
    return boxes(head);
}

// The lines of the page's title: the header's texts at its 14 points.
std::vector<QString> titlelines(const RecordingTarget& t)
{
    std::vector<QString> out;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.font.size == 14 && !op.text.trimmed().isEmpty()) {
            out.push_back(op.text.trimmed());
        }
    }
    return out;
}

QString noblanks(QString s) { return s.remove(QLatin1Char(' ')); }

// How much of a page must keep inside the margins and apart.
enum class Checked { Header, Page };

// The title of page n of the run names its student whole: its lines read as the fixed words and
// the student's display text, words never parted where a line holds them; and nothing on the page
// (or in its header) prints past the margins or over another text.
void expectwhole(const ReportRun& run, int n, const QString& words, Checked checked = Checked::Page)
{
    SCOPED_TRACE("page " + std::to_string(n));
    RecordingTarget t;
    printpage(run, t, static_cast<Integer>(n));
    const Integer student = run.pages[static_cast<std::size_t>(n)].student;
    const QString who = fromclass(studentname(run.snap.cls->students[static_cast<std::size_t>(student)],
                                              run.snap.nameid));
    const QString title = (words.trimmed() + QLatin1Char(' ') + who).simplified();
    const std::vector<QString> lines = titlelines(t);
    ASSERT_FALSE(lines.empty());
    QString joined;
    for (const QString& line : lines) {
        joined += (joined.isEmpty() ? "" : " ") + line;
    }
    FontSpec heading = run.snap.font;
    heading.size = 14;
    bool everywordfits = true;
    for (const QString& word : title.split(QLatin1Char(' '))) {
        everywordfits = everywordfits && measuretextwidth(word, heading) <= run.snap.pagewidth;
    }
    if (everywordfits) {
        EXPECT_EQ(joined.simplified().toStdString(), title.toStdString());
    } else {
        EXPECT_EQ(noblanks(joined).toStdString(), noblanks(title).toStdString())
            << "every character prints, in order";
    }
    EXPECT_EQ(misplaced(checked == Checked::Page ? boxes(t) : header(t), run.snap.pagewidth), "");
}

class StudentTitles : public ::testing::Test {
protected:
    void SetUp() override { reporttest::resetprinting(); }
    ScriptedMsgBox msgboxes;
};

}  // namespace

// The case a teacher met: Courier New 10 between half-inch margins on A4, a class of 40 with
// 12-character IDs and two-word surnames; and the ID first on letter paper. Every page of the
// summary of attendance names its own student whole, so no two pages read alike.
TEST_F(StudentTitles, SummaryOfAttendanceNamesEveryStudentWhole)
{
    struct Case {
        const char* what;
        int paper;
        Integer mode;
    } cases[] = {
        {"A4, name and ID", papera4, 68},
        {"letter, ID first", paperletter, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reporttest::printwith(c.paper, "Courier New", 10);
        longclass(40);
        nameid = c.mode;
        std::vector<int> all(40);
        std::iota(all.begin(), all.end(), 1);
        auto run = reporttest::perstudent(24, everything(), all);
        ASSERT_EQ(run->pagecount(), 40);
        // The title does not fit on one line here for the longest names: the case is a real one.
        const QString longest = QString::fromLatin1(attendsumtitle) + fromclass(studentname(classes[1].students[5], nameid));
        ASSERT_GT(measuretextwidth(longest.trimmed(), FontSpec{"Courier New", 14}), run->snap.pagewidth);
        std::set<QString> titles;
        for (int n = 1; n <= 40; ++n) {
            expectwhole(*run, n, attendsumtitle);
            RecordingTarget t;
            printpage(*run, t, static_cast<Integer>(n));
            QString joined;
            for (const QString& line : titlelines(t)) {
                joined += line + " ";
            }
            titles.insert(joined);
        }
        EXPECT_EQ(titles.size(), 40u);
    }
}

// Every paper and orientation, the narrowest and widest margins the margins portal takes and the
// report fonts a teacher picks: the longest names and IDs print whole on their pages, with every
// display mode, and nothing passes the margins or prints over another text.
TEST_F(StudentTitles, EveryPaperMarginAndFontKeepsNameAndIdWhole)
{
    struct Paper {
        int code, orientation;
    };
    const Paper papers[] = {{paperletter, orientportrait}, {papera4, orientportrait},
                            {paperlegal, orientportrait},  {11, orientportrait},
                            {7, orientportrait},           {papera4, orientlandscape}};
    // Left and right margins: the narrowest the portal takes, the usual, the widest.
    const std::pair<const char*, const char*> margins[] = {{"-200", "-330"}, {"-500", "-500"},
                                                           {"-1500", "-1500"}};
    const std::pair<const char*, double> fonts[] = {{"Courier New", 10}, {"Times New Roman", 12},
                                                    {"Arial", 8}};
    for (const Paper& paper : papers) {
        for (const auto& [left, right] : margins) {
            for (const auto& [font, size] : fonts) {
                SCOPED_TRACE("paper " + std::to_string(paper.code) + "/" + std::to_string(paper.orientation) +
                             ", margins " + left + " " + right + ", " + font + " " + std::to_string(size));
                reporttest::printwith(paper.code, font, size, left, right, paper.orientation);
                printmode = 4;
                longclass(5);
                for (Integer mode : {57, 68, 73, 82}) {
                    SCOPED_TRACE("mode " + std::to_string(mode));
                    nameid = mode;
                    auto run = reporttest::perstudent(24, everything(), {4, 5});
                    ASSERT_GE(run->pagecount(), 2);
                    for (int n = 1; n <= run->pagecount(); ++n) {
                        expectwhole(*run, n, attendsumtitle);
                    }
                }
            }
        }
    }
}

// The other reports that give each student pages of their own start them by the same rule: each
// title names its student whole, where the summary of attendance does and where the narrowest
// page parts the title over lines.
TEST_F(StudentTitles, EveryStudentsPageTitleKeepsNameAndIdWhole)
{
    struct Report {
        Integer code;
        const char* words;
    };
    const Report reports[] = {{12, allgradesavgtitle}, {13, allgradestitle},
                              {14, "Missing Grades For "}, {15, "Attendance for "},
                              {17, summarytitle},      {18, summaryavgtitle},
                              {24, attendsumtitle}};
    struct Page {
        const char* what;
        int paper;
        const char* margin;  // left and right
        const char* font;
        double size;
        Checked checked;
    };
    // On the narrowest page the grade tables and average lines of the grade reports are laid out
    // by rules of their own; here their headers are held.
    const Page pages[] = {
        {"A4, half an inch each side, Courier New 10", papera4, "-500", "Courier New", 10, Checked::Page},
        {"A5, an inch and a half each side, Times New Roman 12", 11, "-1500", "Times New Roman", 12,
         Checked::Header},
    };
    for (const Page& page : pages) {
        for (const Report& r : reports) {
            for (Integer mode : {68, 82}) {
                SCOPED_TRACE(std::string(page.what) + ", report " + std::to_string(r.code) + ", mode " +
                             std::to_string(mode));
                reporttest::printwith(page.paper, page.font, page.size, page.margin);
                printmode = 4;
                longclass(5);
                nameid = mode;
                auto run = reporttest::perstudent(r.code, everything(), {5});
                ASSERT_GE(run->pagecount(), 1);
                for (int n = 1; n <= run->pagecount(); ++n) {
                    expectwhole(*run, n, r.words, page.checked);
                }
            }
        }
    }
}

// A surname of one word as long as its box takes is wider than the narrowest page's line: it goes
// on over the next line, every letter printed, and the ID stands whole.
TEST_F(StudentTitles, ANameWiderThanTheLineGoesOnOverTheNext)
{
    reporttest::printwith(11, "Courier New", 10, "-1500");
    longclass(1);
    classes[1].students[1].lastname = "Wolfeschlegelsteinhausenbergh";  // 29
    classes[1].students[1].firstname = "A";
    nameid = 68;
    auto run = reporttest::perstudent(24, everything(), {1});
    ASSERT_EQ(run->pagecount(), 1);
    ASSERT_GT(measuretextwidth("Wolfeschlegelsteinhausenbergh,", FontSpec{"Courier New", 14}), run->snap.pagewidth);
    expectwhole(*run, 1, attendsumtitle);
    RecordingTarget t;
    printpage(*run, t, 1);
    // 24 characters of Courier New 14 to a line here.
    const std::vector<QString> lines = titlelines(t);
    const std::vector<QString> expected = {"Summary of Attendance", "for", "Wolfeschlegelsteinhausen",
                                           "bergh, A ID1000000001"};
    EXPECT_EQ(lines, expected);
}

// Through the real printer path to a PDF file, read back by a reader that did not write it: every
// page names its own student with the whole ID and name, and no word stands outside the margins.
TEST_F(StudentTitles, APrintedSummaryOfAttendanceNamesEachStudentWhole)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    reporttest::printwith(papera4, "Courier New", 10);
    longclass(8);
    nameid = 68;
    auto run = reporttest::perstudent(24, everything(), {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(run->pagecount(), 8);
    const std::string pdf = tmp.file("summary.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf);
    const double left = run->snap.geometry.sheetx(0) / twipsperpoint;
    const double right = run->snap.geometry.sheetx(run->snap.pagewidth) / twipsperpoint;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("page " + std::to_string(n));
        const StudentRec& s = run->snap.cls->students[static_cast<std::size_t>(run->pages[n].student)];
        std::vector<QString> onpage;
        for (const twtest::PdfWord& w : words) {
            if (w.page != n) {
                continue;
            }
            onpage.push_back(w.text);
            EXPECT_GE(w.xmin, left - 0.5) << w.text.toStdString();
            EXPECT_LE(w.xmax, right + 0.5) << w.text.toStdString();
        }
        // The title's words, in order, from "Summary" on.
        const QString title = (QString::fromLatin1(attendsumtitle) + fromclass(studentname(s, 68))).simplified();
        const QStringList expected = title.split(QLatin1Char(' '));
        auto at = std::find(onpage.begin(), onpage.end(), QStringLiteral("Summary"));
        ASSERT_NE(at, onpage.end());
        const std::vector<QString> read(at, at + std::min<std::ptrdiff_t>(expected.size(), onpage.end() - at));
        EXPECT_EQ(read, std::vector<QString>(expected.begin(), expected.end()));
    }
}

// The full grades report names each student above their marks by the same rule as the missing
// grades: whole where the line holds it, otherwise the name gives way and the ID stays whole.
TEST_F(StudentTitles, TheFullGradesNameLineKeepsTheIdWhole)
{
    reporttest::printwith(11, "Courier New", 12, "-1500");
    longclass(5);
    for (Integer mode : {68, 82}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        nameid = mode;
        auto run = runreport(1);
        ASSERT_GE(run->pagecount(), 1);
        std::set<QString> ids;
        for (int n = 1; n <= run->pagecount(); ++n) {
            RecordingTarget t;
            printpage(*run, t, static_cast<Integer>(n));
            for (const Box& b : boxes(t)) {
                if (!b.text.contains("ID1")) {
                    continue;
                }
                ids.insert(b.text.mid(b.text.indexOf("ID1"), 12));
                EXPECT_LE(b.right, run->snap.pagewidth + 0.5) << b.text.toStdString();
            }
        }
        const std::set<QString> all = {"ID1000000001", "ID1000000002", "ID1000000003", "ID1000000004",
                                       "ID1000000005"};
        EXPECT_EQ(ids, all);
    }
}
