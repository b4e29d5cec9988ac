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
    int runs = 0, continued = 0, headingalone = 0;
    std::vector<std::string> faults;
    for (double size : {12.0, 10.0}) {
        printer().setFontSize(size);
        for (Integer code : {Integer(12), Integer(13), Integer(17), Integer(18)}) {
            for (int titles = 4; titles <= 44; titles += 4) {
                for (int length = 0; length <= 1800; length += 100) {
                    sweepclass(titles, length);
                    auto run = reporttest::perstudent(code, sweepchoice(length % 200 == 0), {1, 2});
                    ++runs;
                    for (const std::string& f : drawnfaults(*run)) {
                        std::ostringstream s;
                        s << "report " << code << " at " << size << " points, " << titles
                          << " titles, comment " << length << ": " << f;
                        faults.push_back(s.str());
                    }
                    // The sweep must reach pages that go on with the period block, and pages
                    // whose foot holds the block's heading while its first period goes on.
                    for (int k = 1; k <= run->pagecount(); ++k) {
                        continued += run->pages[static_cast<std::size_t>(k)].continued;
                        if (k < run->pagecount() && run->pages[static_cast<std::size_t>(k + 1)].continued) {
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
    EXPECT_EQ(runs, 2 * 4 * 11 * 19);
    EXPECT_GT(continued, 100);
    EXPECT_GT(headingalone, 5);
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
        auto run = reporttest::perstudent(c.code, sweepchoice(false), {1, 2});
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
