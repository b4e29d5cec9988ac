// One student's grade reports (12, 13, 17, 18) with the period block, swept over many class
// sizes and comment lengths: every drawn page ends where the counting run ended it, nothing
// stands below the sheet, and a sample printed to a PDF file carries each page's footer there.
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sstream>

#include "core/marks.h"
#include "core/scheme.h"
#include "platform/msgbox.h"
#include "reporttest.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"

using namespace tw;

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

// One student with `titles` titles and 20 summary periods, the first four entered by hand and
// the others calculated (a detailed block), and a comment of `length` characters.
void sweepclass(int titles, int length)
{
    reporttest::gradedclass(1, titles, 20);
    ClassRec& c = classes[1];
    for (int k = 1; k <= 20; ++k) {
        c.periods[static_cast<std::size_t>(k)].kind = k <= 4 ? 1 : 2;
    }
    StudentRec& s = c.students[1];
    std::fill(s.periodcounts.begin(), s.periodcounts.end(), Text(" 1/ 0/ 2/ 0/"));
    s.comment = commentof(length);
}

RunChoice sweepchoice(bool overall)
{
    RunChoice choice;
    choice.options.attendance1 = choice.options.attendance = true;
    choice.options.comment1 = choice.options.comments = true;
    choice.options.parentsig = true;
    choice.options.overallcomment = overall;
    choice.options.overall = "Keep reading every night.";
    return choice;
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
        }
        if (!f.str().empty()) {
            faults.push_back(f.str());
        }
    }
    return faults;
}

class PageSweep : public ::testing::Test {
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

TEST_F(PageSweep, DrawnPagesEndWhereTheyWereCounted)
{
    int runs = 0, broken = 0;
    std::vector<std::string> faults;
    for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
        for (int titles = 4; titles <= 44; titles += 4) {
            for (int length = 0; length <= 1800; length += 150) {
                sweepclass(titles, length);
                auto run = reporttest::perstudent(code, sweepchoice(length % 300 == 0), {1});
                ++runs;
                // The sweep must reach pages that go on with the period block.
                for (int k = 2; k <= run->pagecount(); ++k) {
                    broken += run->pages[static_cast<std::size_t>(k)].continued;
                }
                for (const std::string& f : drawnfaults(*run)) {
                    std::ostringstream s;
                    s << "report " << code << ", " << titles << " titles, comment " << length << ": " << f;
                    faults.push_back(s.str());
                }
            }
        }
    }
    EXPECT_EQ(runs, 4 * 11 * 13);
    EXPECT_GT(broken, 20) << "too few runs break a page inside the block";
    std::ostringstream all;
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), 25); ++i) {
        all << faults[i] << "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:\n" << all.str();
}

// A sample of the sweep printed through the real printer to a PDF file and read back: every
// page is there with its footer where it was counted, and the signature closes the report.
TEST_F(PageSweep, PrintedPagesCarryTheirFootersWhereTheyWereCounted)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    struct Case {
        Integer code;
        int titles, length;
    };
    const Case cases[] = {
        {18, 4, 1200}, {12, 26, 1800}, {17, 12, 900}, {13, 20, 1500}, {12, 8, 600}, {18, 40, 1650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "report " << c.code << ", " << c.titles
                                          << " titles, comment " << c.length);
        reporttest::resetprinting();
        sweepclass(c.titles, c.length);
        auto run = reporttest::perstudent(c.code, sweepchoice(false), {1});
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
        EXPECT_TRUE(pages.back().contains("Parent's Signature"));
        // The footers in the order printed, each on the line the counting put it.
        const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf);
        int next = 1;
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text != "Page" || words[i + 1].text != QString::number(next)) {
                continue;
            }
            const double counted =
                run->snap.geometry.sheety(run->pages[static_cast<std::size_t>(next)].footery) / twipsperpoint;
            const double line = printer().TextHeight("A") / twipsperpoint;
            EXPECT_GE(words[i].ymin, counted - 0.1) << "page " << next;
            EXPECT_LE(words[i].ymax, counted + line + 0.1) << "page " << next;
            ++next;
        }
        EXPECT_EQ(next, run->pagecount() + 1) << "every footer read back";
    }
    printer().setoutputfile(QString());
}
