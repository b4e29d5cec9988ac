// The grade reports on the recording target: full grades (1, 11) with their measured code/mark
// pairs, legend and category table; one student's grades (12, 13, 17, 18); the category table,
// the type order and the average lines; the pages drawn as they were counted.
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "core/marks.h"
#include "core/scheme.h"
#include "core/text.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "reportengine/averageblocks.h"
#include "reportengine/categorytable.h"
#include "reportengine/fullgrades.h"
#include "reportengine/rungrading.h"
#include "reportengine/studentgrades.h"
#include "reportengine/typeorder.h"
#include "reporttest.h"
#include "support/germanlocale.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "support/localeguard.h"

using namespace tw;
using reporttest::gradedclass;
using reporttest::perstudent;

namespace {

RecordingTarget replay(const ReportRun& run, int page)
{
    RecordingTarget t;
    printpage(run, t, static_cast<Integer>(page));
    return t;
}

std::vector<const RecordingTarget::Op*> textops(const RecordingTarget& t)
{
    std::vector<const RecordingTarget::Op*> out;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && !op.text.isEmpty()) {
            out.push_back(&op);
        }
    }
    return out;
}

const RecordingTarget::Op* find(const RecordingTarget& t, const QString& text)
{
    for (const auto* op : textops(t)) {
        if (op->text == text) {
            return op;
        }
    }
    return nullptr;
}

// A drawn page holds no more than the counting put on it: its footer stands where it was counted,
// or higher (the counting may end a page with a table heading whose rows go on the next page).
void drawnascounted(const ReportRun& run)
{
    for (int k = 1; k <= run.pagecount(); ++k) {
        RecordingTarget t = replay(run, k);
        const auto* footer = find(t, QStringLiteral("Page %1").arg(k));
        ASSERT_NE(footer, nullptr) << "page " << k;
        EXPECT_LE(footer->y, run.pages[static_cast<std::size_t>(k)].footery + 0.01) << "page " << k;
    }
}

// What is wrong with the drawn pages of a run, one line each; empty when they are as counted.
std::vector<std::string> drawnfaults(const ReportRun& run)
{
    std::vector<std::string> faults;
    const PageGeometry& g = run.snap.geometry;
    for (int k = 1; k <= run.pagecount(); ++k) {
        RecordingTarget t;
        printpage(run, t, static_cast<Integer>(k));
        const double th = t.TextHeight("A");
        const RecordingTarget::Op* footer = nullptr;
        double lowest = 0;
        for (const auto& op : t.ops) {
            if (op.kind == RecordingTarget::TextOp && op.text == QStringLiteral("Page %1").arg(k)) {
                footer = &op;
            }
            if (op.kind == RecordingTarget::TextOp || op.kind == RecordingTarget::LineOp) {
                lowest = std::max(lowest, g.sheety(std::max(op.y, op.y2)) +
                                              (op.kind == RecordingTarget::TextOp ? th : 0));
            }
        }
        std::ostringstream f;
        if (!footer) {
            f << "page " << k << " has no footer";
        } else if (std::abs(footer->y - run.pages[static_cast<std::size_t>(k)].footery) > 0.5) {
            f << "page " << k << " footer drawn at " << footer->y << ", counted at "
              << run.pages[static_cast<std::size_t>(k)].footery;
        } else if (lowest > g.sheetheight) {
            f << "page " << k << " reaches " << lowest << " on a sheet of " << g.sheetheight;
        } else if (footer->y + th > run.snap.pagebottom + 4 * th + 1) {
            // pagebottom stands four lines above the bottom margin
            f << "page " << k << " footer at " << footer->y << " reaches into the bottom margin";
        }
        if (!f.str().empty()) {
            faults.push_back(f.str());
        }
    }
    return faults;
}

class GradeReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        defaultvalues();
        letternames();
        letterlegends();
    }
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

// ---- full grades ------------------------------------------------------------------------------

TEST_F(GradeReports, CodeAndMarkPairsAreMeasuredOnceAndBreakAlikeOnEveryPage)
{
    gradedclass(45, 60);
    for (Integer code : {Integer(1), Integer(11)}) {
        SCOPED_TRACE(code);
        auto run = runreport(code);
        ASSERT_GE(run->pagecount(), 3);
        // The pairs: titles 1..60 in order, as many columns a pair as end inside the right
        // margin (a column's texts are a blank narrower than the column), and no more.
        // Four columns, or the widest code of capitals and a blank.
        const double blank = measuretextwidth(" ", printer().font());
        const double w = std::max(4 * run->snap.charwidth, measuretextwidth("WWW", printer().font()) + blank);
        int percolumn = 1;
        while ((percolumn + 1) * w - blank <= run->snap.pagewidth) {
            ++percolumn;
        }
        EXPECT_LE(percolumn * w - blank, run->snap.pagewidth);
        EXPECT_LT(run->snap.pagewidth, std::ceil(run->snap.pagewidth / w) * w - blank)
            << "the last of the columns the width would take passed the margin";
        std::vector<std::pair<int, int>> pairs;
        for (int k = 1; k < static_cast<int>(run->arg1.size()) && run->arg1[k] >= 1; ++k) {
            pairs.emplace_back(run->arg1[k], run->arg2[k]);
        }
        ASSERT_GE(pairs.size(), 3u);
        int next = 1;
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            EXPECT_EQ(pairs[k].first, next);
            const int n = pairs[k].second - pairs[k].first + 1;
            EXPECT_EQ(n, k + 1 < pairs.size() ? percolumn : 60 - (next - 1));
            next = pairs[k].second + 1;
        }
        EXPECT_EQ(next, 61);
        // Every drawn line of codes is one pair, column by column, on every page.
        int codelines = 0;
        for (int page = 1; page <= run->pagecount(); ++page) {
            std::map<double, std::vector<const RecordingTarget::Op*>> lines;
            RecordingTarget t = replay(*run, page);
            for (const auto* op : textops(t)) {
                if (op->text == "TITLE") {
                    break;  // the legend
                }
                if (std::regex_match(op->text.toStdString(), std::regex("C[0-9]+"))) {
                    lines[op->y].push_back(op);
                }
            }
            for (const auto& [y, ops] : lines) {
                ++codelines;
                const int first = ops.front()->text.mid(1).toInt();
                auto pair = std::find_if(pairs.begin(), pairs.end(),
                                         [first](auto& p) { return p.first == first; });
                ASSERT_NE(pair, pairs.end()) << "a line starting at C" << first;
                ASSERT_EQ(static_cast<int>(ops.size()), pair->second - pair->first + 1);
                for (std::size_t col = 0; col < ops.size(); ++col) {
                    EXPECT_EQ(ops[col]->text, QStringLiteral("C%1").arg(first + static_cast<int>(col)));
                    // The step in the font the page prints its codes in.
                    const FontSpec& f = ops[col]->font;
                    const double step = std::max(4 * run->snap.charwidth,
                                                 measuretextwidth("WWW", f) + measuretextwidth(" ", f));
                    EXPECT_NEAR(ops[col]->x, static_cast<double>(col) * step, 0.01);
                }
                EXPECT_LT(ops.back()->x, run->snap.pagewidth);
            }
            // The students of the page, each once.
            const PageEntry& e = run->pages[static_cast<std::size_t>(page)];
            for (int i = e.first; i <= std::min<int>(e.last, 45); ++i) {
                const QString name = QString::asprintf("Student%03d, Ann %d", i, 1000 + i);
                EXPECT_NE(find(t, name), nullptr) << "page " << page << " student " << i;
            }
        }
        EXPECT_EQ(codelines, 45 * static_cast<int>(pairs.size()));
        drawnascounted(*run);
    }
}

TEST_F(GradeReports, LegendAndCategoryTableRunOnAfterTheStudents)
{
    bool tablecontinued = false;
    bool legendcontinued = false;
    for (int titles = 100; titles <= 150; titles += 5) {
        SCOPED_TRACE(titles);
        gradedclass(3, titles);
        printoptions.printcode = true;
        for (Integer code : {Integer(1), Integer(11)}) {
            auto run = runreport(code);
            const int n = 3, rows = n + titles + 10;  // students, legend, ten types
            EXPECT_EQ(run->pages.back().last, rows);
            std::vector<int> seen(static_cast<std::size_t>(titles) + 1, 0);
            for (int page = 1; page <= run->pagecount(); ++page) {
                const PageEntry& e = run->pages[static_cast<std::size_t>(page)];
                RecordingTarget t = replay(*run, page);
                const auto ops = textops(t);
                // After the header: the legend's heading on a page that starts in the legend,
                // the table's heading on one that starts in the table.
                const std::size_t at = 0;
                if (e.first > n && e.first <= n + titles) {
                    legendcontinued = legendcontinued || page > 1;
                    EXPECT_EQ(ops[at]->text, "TITLE") << "page " << page;
                } else if (e.first > n + titles) {
                    tablecontinued = true;
                    EXPECT_EQ(ops[at]->text, "CATEGORY") << "page " << page;
                }
                for (const auto* op : ops) {
                    const std::string s = op->text.toStdString();
                    if (s.rfind("Title ", 0) == 0) {
                        ++seen[static_cast<std::size_t>(std::stoi(s.substr(6)))];
                    }
                }
                EXPECT_EQ(find(t, "WT.") != nullptr, false) << "points: PT.";
                if (code == 11 && e.first <= n + 1 && e.last >= n + 1) {
                    EXPECT_NE(find(t, "PT."), nullptr);
                }
            }
            for (int k = 1; k <= titles; ++k) {
                EXPECT_EQ(seen[static_cast<std::size_t>(k)], 1) << "Title " << k;
            }
            drawnascounted(*run);
        }
    }
    EXPECT_TRUE(legendcontinued);
    EXPECT_TRUE(tablecontinued);
}

// A continuation page of the legend whose first row is title 2 starts with it under the heading:
// title 1 stays on the page before, and the page ends where it was counted.
TEST_F(GradeReports, ALegendPageStartingWithTitleTwoGoesOnWithTitleTwo)
{
    bool found = false;
    for (int students = 30; students <= 150 && !found; ++students) {
        gradedclass(students, 56);
        auto run = runreport(11);
        for (int page = 2; page <= run->pagecount(); ++page) {
            if (run->pages[static_cast<std::size_t>(page)].first != students + 2) {
                continue;
            }
            found = true;
            const RecordingTarget drawn = replay(*run, page);
            const auto ops = textops(drawn);
            ASSERT_GE(ops.size(), 8u);
            EXPECT_EQ(ops[0]->text, "TITLE");
            auto first = std::find_if(ops.begin(), ops.end(),
                                      [](auto* op) { return op->text.startsWith("Title "); });
            ASSERT_NE(first, ops.end());
            EXPECT_EQ((*first)->text, "Title 2");
            EXPECT_EQ(find(drawn, "Title 1"), nullptr);
            EXPECT_NE(find(replay(*run, page - 1), "Title 1"), nullptr);
            const auto* footer = find(drawn, QStringLiteral("Page %1").arg(page));
            ASSERT_NE(footer, nullptr);
            EXPECT_NEAR(footer->y, run->pages[static_cast<std::size_t>(page)].footery, 0.01);
        }
    }
    EXPECT_TRUE(found) << "no class size put title 2 first on a page";
}

TEST_F(GradeReports, FullGradesEdgeCases)
{
    const QString date = headerdate();
    {
        SCOPED_TRACE("no students");
        gradedclass(0, 3);
        auto run = runreport(11);
        ASSERT_EQ(run->pagecount(), 1);
        RecordingTarget t = replay(*run, 1);
        for (const char* s : {"TITLE", "Title 1", "Title 3", "CATEGORY", "Homework           ", "Page 1"}) {
            EXPECT_NE(find(t, s), nullptr) << s;
        }
        printoptions.printcode = true;
        const RecordingTarget legend = replay(*runreport(1), 1);
        EXPECT_NE(find(legend, "Title 2"), nullptr);
        printoptions.printcode = false;
        run = runreport(1);
        ASSERT_EQ(run->pagecount(), 1);
        std::vector<QString> texts;
        const RecordingTarget page = replay(*run, 1);
        for (const auto* op : textops(page)) {
            texts.push_back(op->text);
        }
        EXPECT_EQ(texts, (std::vector<QString>{date, fullgradestitle, "Page 1"}));
    }
    {
        SCOPED_TRACE("no grade titles, no periods with Att. Summary");
        gradedclass(3, 0, 0, 0);
        printoptions.attendance1 = true;
        auto run = runreport(11);
        RecordingTarget t = replay(*run, 1);
        const double th = t.TextHeight("A");
        const auto* one = find(t, "Student001, Ann 1001");
        const auto* two = find(t, "Student002, Ann 1002");
        ASSERT_TRUE(one && two);
        // Name, empty codes and marks lines, two empty period lines, an empty line, the two
        // average lines, the ruled line.
        EXPECT_NEAR(two->y - one->y, 9 * th, 0.01);
        const auto* avg = find(t, "AVERAGE IS:  0 ");
        ASSERT_NE(avg, nullptr);
        EXPECT_NEAR(avg->y - one->y, 6 * th, 0.01);
        EXPECT_NE(find(t, "TITLE"), nullptr);
        EXPECT_EQ(find(t, "Title 1"), nullptr);
        drawnascounted(*run);
    }
}

// ---- one student's reports --------------------------------------------------------------------

TEST_F(GradeReports, AStudentsGradeRowsRunOntoASecondPage)
{
    gradedclass(3, 80, 2);
    RunChoice choice;
    choice.options.comment1 = true;
    choice.options.overallcomment = true;
    choice.options.overall = "Keep up the good work.";
    choice.options.parentsig = true;
    choice.options.attendance1 = true;
    for (Integer code : {Integer(12), Integer(13)}) {
        SCOPED_TRACE(code);
        auto run = perstudent(code, choice, {1, 3});
        ASSERT_GE(run->pagecount(), 4);
        const QString title =
            QString::fromLatin1(code == 12 ? allgradesavgtitle : allgradestitle);
        int closing = 0;
        for (int page = 1; page <= run->pagecount(); ++page) {
            const PageEntry& e = run->pages[static_cast<std::size_t>(page)];
            RecordingTarget t = replay(*run, page);
            const QString name = QString::asprintf("Student%03d, Ann %d", e.student, 1000 + e.student);
            // Every page has the full header, with the student's name in the title.
            EXPECT_NE(find(t, title + name), nullptr) << page;
            if (e.first <= 80) {
                EXPECT_NE(find(t, "GRADE"), nullptr) << page;
                EXPECT_NE(find(t, QStringLiteral("Title %1").arg(e.first)), nullptr) << page;
            }
            // The closing blocks fit on one page: the student's last.
            const bool closes = page == run->pagecount() ||
                                run->pages[static_cast<std::size_t>(page) + 1].student != e.student;
            closing += closes;
            EXPECT_EQ(find(t, "COMMENTS: Keep up the good work.") != nullptr, closes) << page;
            EXPECT_EQ(find(t, "Parent's Signature") != nullptr, closes) << page;
            bool average = false;
            for (const auto* op : textops(t)) {
                average = average || op->text.startsWith("TOTAL POINTS: ");
            }
            EXPECT_EQ(average, closes && code == 12) << page;
        }
        EXPECT_EQ(closing, 2) << "once per student";
        EXPECT_EQ(run->pages[1].first, 1);
        drawnascounted(*run);
    }
}

TEST_F(GradeReports, SummaryPeriodsRunOntoASecondPageAndTheClosingBlocksStandOnce)
{
    gradedclass(2, 12, 20);
    printer().setFontSize(20);
    RunChoice choice;
    choice.options.attendance1 = true;
    choice.options.comment1 = true;
    choice.options.parentsig = true;
    for (Integer code : {Integer(17), Integer(18)}) {
        SCOPED_TRACE(code);
        auto run = perstudent(code, choice, {1, 2});
        ASSERT_GE(run->pagecount(), 4);
        std::map<int, int> periods, closings;
        for (int page = 1; page <= run->pagecount(); ++page) {
            const int student = run->pages[static_cast<std::size_t>(page)].student;
            RecordingTarget t = replay(*run, page);
            for (const auto* op : textops(t)) {
                if (op->text.startsWith("Period ")) {
                    ++periods[student];
                }
                if (op->text == "Parent's Signature") {
                    ++closings[student];
                }
            }
        }
        EXPECT_EQ(periods, (std::map<int, int>{{1, 20}, {2, 20}}));
        EXPECT_EQ(closings, (std::map<int, int>{{1, 1}, {2, 1}}));
    }
}

// A student's heading that fits between the margins prints whole, its blank before the title
// given up where only that blank would not fit; it stays inside the margins.
TEST_F(GradeReports, AStudentsHeadingThatFitsPrintsWhole)
{
    struct Case {
        const char* what;
        int paper;
        const char* margin;  // each side, as the margins portal stores it
        Integer mode;
        const char* first;
        const char* shown;   // the student's part of the heading
    } cases[] = {
        {"A4, an inch each side", papera4, "-1000", 68, "Mira", "Castellanos, Mira 70133"},
        {"A4, an inch each side, the ID first", papera4, "-1000", 82, "Mira", "70133 Castellanos, Mira"},
        {"Letter, an inch each side", paperletter, "-1000", 68, "Mireya", "Castellanos, Mireya 70133"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reporttest::printwith(c.paper, "Courier New", 10, c.margin);
        gradedclass(1, 3);
        classes[1].students[1].lastname = "Castellanos";
        classes[1].students[1].firstname = c.first;
        classes[1].students[1].id = "70133";
        nameid = c.mode;
        auto run = perstudent(18, RunChoice{}, {1});
        ASSERT_EQ(run->pagecount(), 1);
        const QString whole = QString::fromLatin1(summaryavgtitle).trimmed() + " " + c.shown;
        // The case is one where the heading fits only without the blank before it.
        const FontSpec heading{"Courier New", 14};
        ASSERT_LE(measuretextwidth(whole, heading), run->snap.pagewidth);
        ASSERT_GT(measuretextwidth(" " + whole, heading), run->snap.pagewidth);
        RecordingTarget t = replay(*run, 1);
        const RecordingTarget::Op* printed = nullptr;
        for (const auto* op : textops(t)) {
            if (op->text.contains("Summary of Grades/Average for")) {
                printed = op;
            }
        }
        ASSERT_NE(printed, nullptr);
        EXPECT_EQ(printed->text.trimmed(), whole);
        EXPECT_GE(printed->x, 0);
        EXPECT_LE(printed->x + measuretextwidth(printed->text, printed->font), run->snap.pagewidth + 0.01);
    }
}

// "OverAll Comment" ticked with its box left empty: the page prints "COMMENTS: " alone, as the
// text file prints "Comments: "; the student's own comment only where "Comments" is ticked.
TEST_F(GradeReports, AnEmptyOverallCommentPrintsItsHeadingAlone)
{
    gradedclass(2, 6, 2);
    classes[1].students[1].comment = "Private: talk to the counsellor first.";
    for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
        for (bool own : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "report " << code << (own ? " with" : " without")
                                              << " Comments");
            RunChoice choice;
            choice.options.overallcomment = true;
            choice.options.comment1 = choice.options.comments = own;
            auto run = perstudent(code, choice, {1});
            std::vector<QString> comments;
            for (int page = 1; page <= run->pagecount(); ++page) {
                const RecordingTarget t = replay(*run, page);
                for (const auto* op : textops(t)) {
                    if (op->text.startsWith("COMMENTS: ")) {
                        comments.push_back(op->text);
                    }
                }
            }
            std::vector<QString> expected;
            if (own) {
                expected.push_back("COMMENTS: Private: talk to the counsellor first.");
            }
            expected.push_back("COMMENTS: ");
            EXPECT_EQ(comments, expected);
            drawnascounted(*run);
            const std::string path = tmp.file("overall.txt");
            opcode = 16;
            ASSERT_TRUE(writereport(*run, path, 1));
            const std::string text = twtest::slurp(path);
            EXPECT_NE(text.find("\r\nComments: \r\n"), std::string::npos) << text;
            EXPECT_EQ(text.find("counsellor") != std::string::npos, own);
        }
    }
}

// A student with no counted mark has no category rows: the page still shows the closing blocks.
TEST_F(GradeReports, AStudentWithoutAMarkStillGetsTheClosingBlocks)
{
    gradedclass(2, 3);
    for (int k = 1; k <= 3; ++k) {
        classes[1].students[2].grades[static_cast<std::size_t>(k)] = "NEW";
    }
    RunChoice choice;
    choice.options.parentsig = true;
    auto run = perstudent(12, choice, {2});
    ASSERT_EQ(run->pagecount(), 1);
    // The titles' rows and the closing pieces (the empty line, the average lines, the signature):
    // no category row.
    EXPECT_EQ(run->pages[1].last, 3 + 3);
    RecordingTarget t = replay(*run, 1);
    EXPECT_NE(find(t, "TOTAL POINTS: 0.00/ 0   AVERAGE =  0 "), nullptr);
    EXPECT_NE(find(t, "ROUNDED AVERAGE/GRADE:  0 (F/UNSAT/ABS)  "), nullptr);
    EXPECT_NE(find(t, "Parent's Signature"), nullptr);
}

// Closing blocks taller than a page: they begin on a page of their own and go on over the next
// pages line by line, each line once and in order, the average lines and the signature whole on
// the last page; every page ends where it was counted.
TEST_F(GradeReports, ClosingBlocksTallerThanAPageGoOnOverTheNextPages)
{
    std::string words;
    for (int k = 1; words.size() < 4000; ++k) {
        words += "word" + std::to_string(k) + " ";
    }
    words += "last";
    for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
        SCOPED_TRACE(code);
        gradedclass(2, 6);
        classes[1].students[1].comment = words;
        RunChoice choice;
        choice.options.comment1 = true;
        choice.options.overallcomment = true;
        choice.options.overall = words;
        choice.options.parentsig = true;
        auto run = perstudent(code, choice, {1, 2});
        // The pages of student 1 that hold closing lines, and what they print in order.
        std::vector<QString> printed;
        std::vector<int> closingpages;
        int signatures = 0;
        for (int k = 1; k <= run->pagecount(); ++k) {
            const PageEntry& e = run->pages[static_cast<std::size_t>(k)];
            if (e.student != 1) {
                continue;
            }
            const RecordingTarget t = replay(*run, k);
            bool closes = false;
            for (const auto* op : textops(t)) {
                if (op->text.startsWith("COMMENTS: ") || op->text.startsWith("word")) {
                    printed.push_back(op->text);
                    closes = true;
                }
                signatures += op->text == "Parent's Signature";
                closes = closes || op->text == "Parent's Signature";
            }
            if (closes) {
                closingpages.push_back(k);
            }
        }
        ASSERT_GE(closingpages.size(), 3u) << "two comments of 4,000 characters take pages";
        // One run of pages, the student's last among them.
        EXPECT_EQ(closingpages.back() - closingpages.front() + 1, static_cast<int>(closingpages.size()));
        EXPECT_EQ(run->pages[static_cast<std::size_t>(closingpages.back()) + 1].student, 2);
        EXPECT_EQ(signatures, 1);
        EXPECT_NE(find(replay(*run, closingpages.back()), "Parent's Signature"), nullptr);
        // The two comments, whole and in order: the lines joined give each text once.
        QString joined;
        for (const QString& line : printed) {
            joined += line;
        }
        const QString one = QStringLiteral("COMMENTS: ") + QString::fromStdString(words);
        EXPECT_EQ(joined, one + one);
        drawnascounted(*run);
        EXPECT_TRUE(drawnfaults(*run).empty());
    }
}

// ---- text files --------------------------------------------------------------------------------

TEST_F(GradeReports, OneStudentFilesWriteEachStudentOnceOrThePageShown)
{
    gradedclass(3, 80);
    RunChoice choice;
    choice.options.school = choice.options.teacher = true;
    for (Integer code : {Integer(12), Integer(17)}) {
        SCOPED_TRACE(code);
        auto run = perstudent(code, choice, {1, 2, 3});
        std::map<int, std::vector<int>> pages;
        for (int k = 1; k <= run->pagecount(); ++k) {
            pages[run->pages[static_cast<std::size_t>(k)].student].push_back(k);
        }
        const std::string path = tmp.file("student.txt");
        opcode = 16;
        ASSERT_TRUE(writereport(*run, path, 1));
        std::string text = twtest::slurp(path);
        const std::string separator = std::string(61, '=') + "\r\n" + std::string(19, '=') + "\r\n";
        std::size_t seps = 0;
        for (std::size_t at = text.find(separator); at != std::string::npos;
             at = text.find(separator, at + 1)) {
            ++seps;
        }
        EXPECT_EQ(seps, 2u);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NE(text.find(QString::asprintf("Student%03d, Ann", i).toStdString()), std::string::npos);
        }
        if (code == 17) {
            // The separator follows the school and teacher lines.
            EXPECT_NE(text.find("Ms. Dana Whitfield\r\n" + std::string(19, ' ') + std::string(61, '=')),
                      std::string::npos);
        }
        // "Current student only": the student of the page shown, without a separator.
        opcode = 15;
        const int shown = pages[2].back();
        ASSERT_TRUE(writereport(*run, path, static_cast<Integer>(shown)));
        text = twtest::slurp(path);
        EXPECT_NE(text.find("Student002, Ann"), std::string::npos);
        EXPECT_EQ(text.find("Student001, Ann"), std::string::npos);
        EXPECT_EQ(text.find("Student003, Ann"), std::string::npos);
        EXPECT_EQ(text.find(separator), std::string::npos);
    }
}

// ---- the pieces ---------------------------------------------------------------------------------

TEST_F(GradeReports, TypeSelectionAndTypeOrder)
{
    EXPECT_TRUE(selectedtypes({}).empty());
    EXPECT_EQ(selectedtypes({"HW  - Homework", "Q    -  Quiz"}), (std::vector<Text>{"HW", "Q "}));
    EXPECT_EQ(selectedtypes({"Z"}), (std::vector<Text>{"Z "}));
    struct Case {
        std::vector<const char*> types;
        std::vector<Integer> order;
    };
    const Case cases[] = {
        {{"Q ", "A ", "HW"}, {2, 3, 1}},
        {{"HW", "Q ", "A ", "HW"}, {3, 1, 4, 2}},  // one type keeps its order
        {{"ME", "  ", "M1", "hw", "HW"}, {2, 5, 3, 1, 4}},  // blank, digits, capitals, small
        {{"T "}, {1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ClassRec cls;
        cls.ntitles = static_cast<Integer>(c.types.size());
        cls.titles.resize(c.types.size() + 1);
        for (std::size_t i = 0; i < c.types.size(); ++i) {
            cls.titles[i + 1].itemtype = c.types[i];
        }
        std::vector<Integer> list = titleorder(cls, false);
        EXPECT_EQ(std::vector<Integer>(list.begin() + 1, list.end()), c.order);
        list = titleorder(cls, true);
        for (std::size_t i = 1; i < list.size(); ++i) {
            EXPECT_EQ(list[i], static_cast<Integer>(i));
        }
        EXPECT_EQ(cls.titles[1 % cls.titles.size()].itemtype, c.types.empty() ? "" : c.types[0]);
    }
}

// The average lines of reports 11, 12 and 18, on the page and in the text file, write their
// two-decimal numbers in the user's format, as the combined-classes report does.
TEST_F(GradeReports, AverageLinesGroupDigitsByTheLocale)
{
    // One student of a points class: 14 full marks of 100 and 92 of the last 100.
    gradedclass(1, 15);
    ClassRec& c = classes[1];
    for (int k = 1; k <= 15; ++k) {
        c.titles[static_cast<std::size_t>(k)].maxscore = 100;
        c.students[1].grades[static_cast<std::size_t>(k)] = k < 15 ? "100" : "92";
    }
    struct Case {
        QLocale locale;
        const char* points;     // "TOTAL POINTS: " on the page and in every text file
        const char* average11;  // report 11's text average, to two decimals
        const char* page;       // the average on the page, a plain number with the same sign
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "TOTAL POINTS: 1,492.00/ 1500 ", "AVERAGE = 99.47",
         "AVERAGE =  99.47 "},
        {QLocale(QLocale::German, QLocale::Germany), "TOTAL POINTS: 1.492,00/ 1500 ", "AVERAGE = 99,47",
         "AVERAGE =  99,47 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString());
        twtest::LocaleGuard keep(k.locale);
        for (Integer code : {Integer(11), Integer(12), Integer(18)}) {
            SCOPED_TRACE(code);
            auto run = code == 11 ? runreport(code) : perstudent(code, RunChoice{}, {1});
            bool onpage = false;
            for (int page = 1; page <= run->pagecount(); ++page) {
                const RecordingTarget t = replay(*run, page);
                for (const auto* op : textops(t)) {
                    onpage = onpage || (op->text.startsWith(QString::fromLatin1(k.points)) &&
                                        op->text.endsWith(QString::fromLatin1(k.page)));
                }
            }
            EXPECT_TRUE(onpage);
            const std::string path = tmp.file("avg.txt");
            opcode = 16;
            ASSERT_TRUE(writereport(*run, path, 1));
            const std::string text = twtest::slurp(path);
            EXPECT_NE(text.find(k.points), std::string::npos) << text;
            if (code == 11) {
                EXPECT_NE(text.find(k.average11), std::string::npos) << text;
            }
        }
    }
}

// For a teacher whose environment says de_DE: report 11 reads the marks with their full stop, and
// its printed page (a PDF file read back) writes the average with the same decimal sign as its
// text file.
TEST_F(GradeReports, ReportElevenPrintsItsAverageAsItsTextFileUnderAGermanLocale)
{
    twtest::GermanLocale german;
    gradedclass(1, 2);
    ClassRec& c = classes[1];
    c.titles[1].maxscore = c.titles[2].maxscore = 100;
    c.students[1].grades[1] = "91.5";
    c.students[1].grades[2] = "90.54";
    auto run = runreport(11);
    const std::string pdf = tmp.file("average.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    printer().setoutputfile(QString());
    const QString printed = reporttest::pdftext(pdf);
    ASSERT_FALSE(printed.isEmpty()) << "the PDF read back";
    EXPECT_TRUE(printed.simplified().contains("TOTAL POINTS: 182,04/ 200 AVERAGE = 91,02")) << printed.toStdString();
    const std::string path = tmp.file("average.txt");
    opcode = 16;
    ASSERT_TRUE(writereport(*run, path, 1));
    const std::string text = twtest::slurp(path);
    EXPECT_NE(text.find("TOTAL POINTS: 182,04/ 200   AVERAGE = 91,02"), std::string::npos) << text;
}

TEST_F(GradeReports, TypeAverageToTwoDecimalsHalvesToEven)
{
    struct Case {
        const char *earned, *possible, *average;
    };
    const Case cases[] = {
        {"110", "120", "91.67"}, {"79", "90", "87.78"}, {"1", "8", "12.5"},
        {"1", "1600", "0.06"},   // 0.0625: the half goes to the even hundredth
        {"3", "1600", "0.19"},   // 0.1875 rounds up
        {"0", "20", "0"},
    };
    for (const Case& c : cases) {
        Currency avg;
        ASSERT_TRUE(typeaverage(Currency::fromDouble(std::stod(c.earned)),
                                Currency::fromDouble(std::stod(c.possible)), avg));
        EXPECT_EQ(shorttext(avg), c.average) << c.earned << "/" << c.possible;
    }
    Currency avg;
    EXPECT_FALSE(typeaverage(5, 0, avg));
}

TEST_F(GradeReports, CategoryTableColumnsByReportAndFontSize)
{
    gradedclass(2, 4, 0, 1, 2);
    classes[1].typeweights[6] = 60;
    classes[1].typeweights[10] = 40;
    struct Case {
        Integer code;
        Integer method;
        double size;
        double unit;  // in charwidths
        bool weight;
    };
    const Case cases[] = {
        {1, 1, 12, 22.2, false}, {11, 1, 10, 25, true}, {11, 0, 9, 27, false},
        {12, 3, 12, 22.2, true}, {18, 2, 10, 25, false}, {13, 1, 12, 22.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " method " << c.method << " at " << c.size);
        classes[1].weightmethod = c.method;
        printer().setFontSize(c.size);
        MeasureTarget hidden;
        pagesetup(hidden, false, printer().Width(), printer().Height());
        auto run = beginrun(c.code);
        RecordingTarget t;
        t.setfont(run->snap.font);
        Pass p(*run, t, run.get());
        run->pages.push_back(PageEntry{});
        RunGrading g(run->snap.cls ? *run->snap.cls : classes[1], 1);
        TypeTotals totals;
        g.catpossible(totals.counts, totals.earned, totals.possible);
        totals.earned[6] = 15;
        Integer page = 1;
        EXPECT_EQ(categorytable(p, page, g, totals), 2);
        const double u = std::round(c.unit * run->snap.charwidth);
        const auto* type = find(t, "TYPE");
        ASSERT_NE(type, nullptr);
        EXPECT_NEAR(type->x, u, 0.01);
        EXPECT_EQ(find(t, "WEIGHT") != nullptr, c.weight);
        EXPECT_EQ(find(t, " 60 ") != nullptr, c.weight);
        const bool student = c.code >= 12;
        EXPECT_EQ(find(t, "TOTAL") != nullptr, student);
        EXPECT_EQ(find(t, "AVG.") != nullptr, c.code == 12 || c.code == 18);
        if (c.code == 12 || c.code == 18) {
            // Homework: 15 of 20 possible is 75; the quizzes' nothing earned is 0.
            EXPECT_NE(find(t, " 75 "), nullptr);
        }
    }
}

// The reports read the run alone: the live class, curclass and curindex stay as they were.
TEST_F(GradeReports, RunningTheReportsLeavesTheLiveClassAlone)
{
    gradedclass(4, 6, 2, 0);
    classes[2] = classes[1];
    classes[2].inuse = 10;
    curclass = 1;
    curindex = 3;
    const ClassRec before = classes[1];
    RunChoice choice;
    choice.options.attendance1 = choice.options.comment1 = true;
    std::vector<std::shared_ptr<ReportRun>> runs{runreport(11), runreport(1)};
    for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
        runs.push_back(perstudent(code, choice, {2, 4}));
    }
    for (const auto& run : runs) {
        for (int k = 1; k <= run->pagecount(); ++k) {
            replay(*run, k);
        }
        opcode = 16;
        ASSERT_TRUE(writereport(*run, tmp.file("r.txt"), 1));
    }
    EXPECT_TRUE(classes[1] == before);
    EXPECT_EQ(classes[2].students, before.students);
    EXPECT_EQ(curclass, 1);
    EXPECT_EQ(curindex, 3);
}

// ---- the roll book's legend ---------------------------------------------------------------------


// However few the titles, the legend after the roll book holds its heading and every title, on
// pages that end where they were counted.
TEST_F(GradeReports, TheRollBookLegendHoldsEveryTitleEvenOne)
{
    for (int students : {3, 45}) {
        for (int titles : {1, 2, 3}) {
            SCOPED_TRACE(::testing::Message() << students << " students, " << titles << " titles");
            auto run = reporttest::rollbookrun(students, titles);
            // The legend's pages: those that start past the grid's rows.
            std::vector<int> legend;
            for (int k = 1; k <= run->pagecount(); ++k) {
                if (run->pages[static_cast<std::size_t>(k)].first > students + 1) {
                    legend.push_back(k);
                }
            }
            ASSERT_EQ(legend.size(), 1u);
            const RecordingTarget t = replay(*run, legend[0]);
            std::vector<QString> drawn;
            for (const auto* op : textops(t)) {
                drawn.push_back(op->text);
            }
            std::vector<QString> expected = {"TITLE", "CODE", "TYPE", " DATE", "MAX.", "SCORE"};
            for (int j = 1; j <= titles; ++j) {
                const std::vector<QString> row = {QStringLiteral("Title %1").arg(j), QStringLiteral("C%1").arg(j),
                                                  fromclass(rtrim(reporttest::typecycle[j - 1])), "09/10/2026",
                                                  "10"};
                expected.insert(expected.end(), row.begin(), row.end());
            }
            ASSERT_GE(drawn.size(), expected.size());
            EXPECT_EQ(std::vector<QString>(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                      expected);
            EXPECT_NE(find(t, "CATEGORY"), nullptr);
            const auto* footer = find(t, QStringLiteral("Page %1").arg(legend[0]));
            ASSERT_NE(footer, nullptr);
            EXPECT_NEAR(footer->y, run->pages[static_cast<std::size_t>(legend[0])].footery, 0.01);
        }
    }
}

// A legend long enough for pages of its own: each title once, every page as counted.
TEST_F(GradeReports, ALongRollBookLegendRunsOnOverPagesAsCounted)
{
    auto run = reporttest::rollbookrun(5, 90);
    std::vector<int> seen(91, 0);
    int legendpages = 0;
    for (int k = 1; k <= run->pagecount(); ++k) {
        const RecordingTarget t = replay(*run, k);
        const auto* footer = find(t, QStringLiteral("Page %1").arg(k));
        ASSERT_NE(footer, nullptr) << "page " << k;
        if (run->pages[static_cast<std::size_t>(k)].first <= 6) {
            continue;  // the grid
        }
        ++legendpages;
        EXPECT_NEAR(footer->y, run->pages[static_cast<std::size_t>(k)].footery, 0.01) << "page " << k;
        EXPECT_EQ(textops(t)[0]->text, "TITLE") << "page " << k;
        for (const auto* op : textops(t)) {
            if (op->text.startsWith("Title ")) {
                ++seen[static_cast<std::size_t>(op->text.mid(6).toInt())];
            }
        }
    }
    EXPECT_GE(legendpages, 2);
    for (int j = 1; j <= 90; ++j) {
        EXPECT_EQ(seen[static_cast<std::size_t>(j)], 1) << "Title " << j;
    }
}

// ---- one student's reports with the period block, swept ------------------------------------
// Many class sizes and comment lengths: every drawn page ends where the counting run ended it,
// nothing stands below the sheet, and a sample printed to a PDF file carries each page's footer
// there.

namespace {

// A comment of exactly `length` characters, words separated by blanks.
Text commentof(int length)
{
    static const std::string words = "Reads widely and writes with care; asks good questions in class. ";
    Text s;
    while (static_cast<int>(s.size()) < length) {
        s += words;
    }
    s.resize(static_cast<std::size_t>(length));
    return s;
}

// Two students with `titles` titles and 20 summary periods, the first four entered by hand and
// the others calculated (a detailed block); the first student's comment is `length` characters
// long, the second's 1,800 less.
void sweepclass(int titles, int length)
{
    reporttest::gradedclass(2, titles, 20);
    ClassRec& c = classes[1];
    for (int k = 1; k <= 20; ++k) {
        c.periods[static_cast<std::size_t>(k)].kind = k <= 4 ? 1 : 2;
    }
    for (int i = 1; i <= 2; ++i) {
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        std::fill(s.periodcounts.begin(), s.periodcounts.end(), Text(" 1/ 0/ 2/ 0/"));
        s.comment = commentof(i == 1 ? length : 1800 - length);
    }
}

// Att. Summary, Comments and Parent Sig.; with `overall` 0 or more an overall comment of that
// many characters, with -1 none.
RunChoice sweepchoice(int overall)
{
    RunChoice choice;
    choice.options.attendance1 = choice.options.attendance = true;
    choice.options.comment1 = choice.options.comments = true;
    choice.options.parentsig = true;
    choice.options.overallcomment = overall >= 0;
    choice.options.overall = commentof(std::max(overall, 0));
    return choice;
}

}  // namespace

// Each run once without an overall comment and once with one of 0 to 1,800 characters.
TEST_F(GradeReports, PeriodBlockSweepDrawsEveryPageAsCounted)
{
    int runs = 0, continued = 0, headingalone = 0, closingcontinued = 0;
    std::vector<std::string> faults;
    for (double size : {12.0, 10.0}) {
        printer().setFontSize(size);
        for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
            for (int titles = 4; titles <= 44; titles += 4) {
                for (int length = 0; length <= 1800; length += 100) {
                  for (int overall : {-1, (runs / 2 * 300) % 2100}) {
                    sweepclass(titles, length);
                    auto run = reporttest::perstudent(code, sweepchoice(overall), {1, 2});
                    ++runs;
                    for (const std::string& f : drawnfaults(*run)) {
                        std::ostringstream s;
                        s << "report " << code << " at " << size << " points, " << titles
                          << " titles, comment " << length << ", overall comment " << overall
                          << ": " << f;
                        faults.push_back(s.str());
                    }
                    for (int k = 1; k < run->pagecount(); ++k) {
                        closingcontinued += run->pages[static_cast<std::size_t>(k)].step == studentpart::Closing &&
                                            run->pages[static_cast<std::size_t>(k + 1)].student ==
                                                run->pages[static_cast<std::size_t>(k)].student;
                    }
                    // The sweep must reach pages that go on with the period block, and pages
                    // whose foot holds the block's heading while its first period goes on.
                    // (Page k + 1 goes on with the block when the counting closed page k in it.)
                    for (int k = 1; k < run->pagecount(); ++k) {
                        const bool goeson = run->pages[static_cast<std::size_t>(k)].step == studentpart::Periods;
                        continued += goeson;
                        if (goeson) {
                            RecordingTarget t;
                            printpage(*run, t, static_cast<Integer>(k));
                            const auto drawn = reporttest::texts(t);
                            headingalone += std::count(drawn.begin(), drawn.end(), "ABSENCE") == 1 &&
                                            std::none_of(drawn.begin(), drawn.end(), [](const QString& s) {
                                                return s.startsWith("Period ");
                                            });
                        }
                    }
                  }
                }
            }
        }
    }
    EXPECT_EQ(runs, 2 * 4 * 11 * 19 * 2);
    EXPECT_GT(continued, 100);
    EXPECT_GT(headingalone, 5);
    EXPECT_GT(closingcontinued, 5) << "closing blocks taller than what a page has left";
    std::ostringstream all;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 25); ++i) {
        all << faults[i] << "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << all.str();
}

// A sample of the sweep printed through the real printer to a PDF file and read back: every
// page is there with its footer where it was counted, and the signature closes the report.
TEST_F(GradeReports, PeriodBlockSweepPrintsEveryFooterWhereCounted)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    struct Case {
        Integer code;
        int titles, length, overall;  // overall: -1 none
    };
    // With overall comments, closing blocks that move to a page of their own and ones taller than
    // what a page has left.
    const Case cases[] = {
        {18, 4, 1200, -1}, {12, 26, 1800, -1}, {17, 12, 900, -1}, {13, 20, 1500, -1}, {12, 8, 600, -1},
        {18, 40, 1650, -1}, {12, 4, 1300, 1800}, {13, 8, 900, 1800}, {17, 4, 1200, 1500}, {18, 44, 500, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "report " << c.code << ", " << c.titles
                                          << " titles, comment " << c.length << ", overall comment " << c.overall);
        reporttest::resetprinting();
        sweepclass(c.titles, c.length);
        auto run = reporttest::perstudent(c.code, sweepchoice(c.overall), {1, 2});
        ASSERT_GE(run->pagecount(), 2);
        const std::string pdf = tmp.file("sweep" + std::to_string(c.code) + "-" +
                                         std::to_string(c.titles) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        const std::vector<QString> pages = twtest::pdfpages(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
        for (int k = 1; k <= run->pagecount(); ++k) {
            EXPECT_TRUE(pages[static_cast<std::size_t>(k - 1)].contains(QStringLiteral("Page %1").arg(k)))
                << "page " << k << "\n" << pages[static_cast<std::size_t>(k - 1)].toStdString();
        }
        // Each student's last page closes with the signature.
        for (int k = 1; k <= run->pagecount(); ++k) {
            const bool last = k == run->pagecount() ||
                              run->pages[static_cast<std::size_t>(k + 1)].student != run->pages[static_cast<std::size_t>(k)].student;
            EXPECT_EQ(pages[static_cast<std::size_t>(k - 1)].contains("Parent's Signature"), last) << "page " << k;
        }
        reporttest::expectfootersascounted(*run, pdf);
    }
    printer().setoutputfile(QString());
}

// Letter, half-inch margins, 7 students, 4 or 44 titles, 20 periods, Att. Summary, Comments,
// Parent Sig. and a 1,200-character overall comment, at 10 and 12 points, printed through the
// real printer to a PDF file and read back: every page keeps its footer where it was counted,
// nothing reaches into the bottom margin, and every student's signature is there once.
TEST_F(GradeReports, ALongOverallCommentStaysOnTheSheet)
{
    for (double size : {10.0, 12.0}) {
        for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
            for (int titles : {4, 44}) {
                SCOPED_TRACE(::testing::Message() << "report " << code << " at " << size << " points, "
                                                  << titles << " titles");
                reporttest::resetprinting();
                printer().setFontSize(size);
                gradedclass(7, titles, 20);
                auto run = perstudent(code, sweepchoice(1200), {1, 2, 3, 4, 5, 6, 7});
                const std::string pdf = tmp.file("overall" + std::to_string(code) + "-" + std::to_string(titles) +
                                                 "-" + std::to_string(static_cast<int>(size)) + ".pdf");
                printer().setoutputfile(QString::fromStdString(pdf));
                ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
                printer().setoutputfile(QString());
                double width = 0, height = 0;
                const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf, &width, &height);
                ASSERT_FALSE(words.empty()) << "the PDF read back";
                const double marginbottom = height - 36;
                int signatures = 0;
                for (const twtest::PdfWord& w : words) {
                    EXPECT_LE(w.ymax, marginbottom + 0.5) << w.text.toStdString() << " in the bottom margin";
                    signatures += w.text == "Signature";
                }
                EXPECT_EQ(signatures, 7);
                reporttest::expectfootersascounted(*run, pdf);
            }
        }
    }
}

// ---- comments with line breaks ------------------------------------------------------------------

// A comment typed with line breaks, printed through the real printer to a PDF file and read back:
// each break stands as a blank between two words, in the student's comment of reports 1 and 13
// and in the overall comment, and the pages end where they were counted.
TEST_F(GradeReports, ALineBreakInACommentPrintsAsABlank)
{
    for (Integer code : {Integer(1), Integer(13)}) {
        SCOPED_TRACE(code);
        reporttest::resetprinting();
        gradedclass(2, 4);
        classes[1].students[1].comment = "Lit beaucoup, tr\xe8s bien!\r\nM\xe8re ravie.\r\nContinue ainsi.";
        RunChoice choice;
        choice.options.comment1 = choice.options.comments = true;
        choice.options.overallcomment = true;
        choice.options.overall = "Sortie vendredi.\r\nApportez un repas.";
        std::shared_ptr<ReportRun> run;
        if (code == 1) {
            printoptions = choice.options;
            run = runreport(code);
        } else {
            run = perstudent(code, choice, {1});
        }
        const std::string pdf = tmp.file("comment" + std::to_string(code) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        printer().setoutputfile(QString());
        std::vector<QString> words;
        for (const twtest::PdfWord& w : twtest::pdfwords(pdf)) {
            words.push_back(w.text);
        }
        ASSERT_FALSE(words.empty()) << "the PDF read back";
        auto follows = [&words](std::vector<QString> run) {
            return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
        };
        EXPECT_TRUE(follows({QStringLiteral("tr\u00e8s"), "bien!", QStringLiteral("M\u00e8re"), "ravie.", "Continue"}));
        if (code == 13) {
            EXPECT_TRUE(follows({"Sortie", "vendredi.", "Apportez"}));
        }
        drawnascounted(*run);
    }
}

// ---- the legend after the students, swept ------------------------------------------------------

namespace {

// How often each legend title "Title j" is drawn over all the pages of a run.
std::vector<int> titlesdrawn(const ReportRun& run, int titles)
{
    std::vector<int> seen(static_cast<std::size_t>(titles) + 1, 0);
    for (int k = 1; k <= run.pagecount(); ++k) {
        const RecordingTarget t = replay(run, k);
        for (const auto* op : textops(t)) {
            if (op->text.startsWith("Title ")) {
                const int j = op->text.mid(6).toInt();
                if (j >= 1 && j <= titles) {
                    ++seen[static_cast<std::size_t>(j)];
                }
            }
        }
    }
    return seen;
}

}  // namespace

// Full grades with "Print Code Details" (1), with averages (11) and the roll book (3), over 8 font
// sizes and 110 class sizes: every legend title is drawn once, every drawn page ends where it was
// counted, above the bottom margin, and no page ends with the legend's heading alone. The sweep
// must reach pages that go on with title 2.
TEST_F(GradeReports, LegendSweepDrawsEachTitleOnceAndEveryPageAsCounted)
{
    std::vector<std::string> faults;
    int runs = 0, titletwo = 0, headingalone = 0;
    for (double size : {8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 16.0}) {
        for (int students = 1; students <= 110; ++students) {
            const int titles = 2 + students % 7;
            for (Integer code : {Integer(1), Integer(11), Integer(3)}) {
                reporttest::resetprinting();
                printer().setFontSize(size);
                std::shared_ptr<ReportRun> run;
                if (code == 3) {
                    run = reporttest::rollbookrun(students, titles);
                } else {
                    gradedclass(students, titles);
                    printoptions.printcode = true;
                    run = runreport(code);
                }
                ++runs;
                const int base = legendbase(code, classes[1]);
                for (int k = 1; k <= run->pagecount(); ++k) {
                    const PageEntry& e = run->pages[static_cast<std::size_t>(k)];
                    titletwo += k > 1 && e.first == base + 2;
                    headingalone += e.step == legendpart::Legend && e.last <= base;
                }
                std::ostringstream where;
                where << "report " << code << " at " << size << " points, " << students << " students, "
                      << titles << " titles: ";
                for (const std::string& f : drawnfaults(*run)) {
                    faults.push_back(where.str() + f);
                }
                const std::vector<int> seen = titlesdrawn(*run, titles);
                for (int j = 1; j <= titles; ++j) {
                    if (seen[static_cast<std::size_t>(j)] != 1) {
                        faults.push_back(where.str() + "Title " + std::to_string(j) + " drawn " +
                                         std::to_string(seen[static_cast<std::size_t>(j)]) + " times");
                    }
                }
            }
        }
    }
    std::ostringstream all;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 40); ++i) {
        all << faults[i] << "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << runs << " runs, the first:\n" << all.str();
    EXPECT_EQ(runs, 8 * 110 * 3);
    EXPECT_GT(titletwo, 10);
    EXPECT_EQ(headingalone, 0);
}

namespace {

// How often "Title j" stands on a printed page (not as the start of "Title 1j").
int titlesonpage(const QString& page, int j)
{
    return static_cast<int>(page.count(QRegularExpression(QStringLiteral("Title %1(?![0-9])").arg(j))));
}

}  // namespace

// The legend printed through the real printer to a PDF file and read back: the case that drew
// title 1 on two pages (Times New Roman 13, 15 students, 2 titles, "Print Code Details"), a page
// of report 11 that goes on with title 2, and a roll book whose legend runs over pages. Each
// title is printed once, each footer where counted.
TEST_F(GradeReports, LegendPrintedToAFileHoldsEachTitleOnceWhereCounted)
{
    struct Case {
        Integer code;
        double size;
        int students, titles;
    };
    std::vector<Case> cases = {{1, 13, 15, 2}, {3, 12, 5, 90}};
    // A report 11 case found by size: a page that begins with title 2.
    bool titletwo = false;
    for (double size : {10.0, 12.0, 14.0}) {
        for (int students = 10; students <= 110 && !titletwo; ++students) {
            reporttest::resetprinting();
            printer().setFontSize(size);
            gradedclass(students, 8);
            auto run = runreport(11);
            for (int k = 2; k <= run->pagecount() && !titletwo; ++k) {
                if (run->pages[static_cast<std::size_t>(k)].first == students + 2) {
                    titletwo = true;
                    cases.push_back({11, size, students, 8});
                }
            }
        }
    }
    EXPECT_TRUE(titletwo) << "no size put title 2 first on a page";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "report " << c.code << " at " << c.size << " points, "
                                          << c.students << " students, " << c.titles << " titles");
        reporttest::resetprinting();
        printer().setFontSize(c.size);
        std::shared_ptr<ReportRun> run;
        if (c.code == 3) {
            run = reporttest::rollbookrun(c.students, c.titles);
        } else {
            gradedclass(c.students, c.titles);
            printoptions.printcode = true;
            run = runreport(c.code);
        }
        ASSERT_GE(run->pagecount(), 2);
        const std::string pdf = tmp.file("legend" + std::to_string(c.code) + "-" + std::to_string(c.students) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        const std::vector<QString> pages = twtest::pdfpages(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount()) << "the PDF read back";
        for (int j = 1; j <= c.titles; ++j) {
            int printed = 0;
            for (const QString& page : pages) {
                printed += titlesonpage(page, j);
            }
            EXPECT_EQ(printed, 1) << "Title " << j;
        }
        // A page whose first row is title 2 shows it, and title 1 stays on the page before.
        const int base = legendbase(c.code, classes[1]);
        for (int k = 2; k <= run->pagecount(); ++k) {
            if (run->pages[static_cast<std::size_t>(k)].first == base + 2) {
                EXPECT_EQ(titlesonpage(pages[static_cast<std::size_t>(k - 1)], 2), 1) << "page " << k;
                EXPECT_EQ(titlesonpage(pages[static_cast<std::size_t>(k - 2)], 1), 1) << "page " << k - 1;
            }
        }
        reporttest::expectfootersascounted(*run, pdf);
    }
    printer().setoutputfile(QString());
}
