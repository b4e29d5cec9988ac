// The run and page model on the recording target: page set-up, header, footer, the page map,
// the fit test, the font rule, and replaying pages in any order.
#include <QDate>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <random>

#include "platform/msgbox.h"
#include "platform/portal.h"
#include "reportengine/blocks.h"
#include "reportengine/printmsg.h"
#include "reportengine/rosterreports.h"
#include "reporttest.h"

using namespace tw;
using reporttest::texts;

namespace {

// Each test starts from the printing state that reporttest::resetprinting leaves, so margins,
// fonts, modes and the page globals set by one test never reach the next; the ScriptedMsgBox
// member lives as long as the test.
class Engine : public ::testing::Test {
protected:
    void SetUp() override { reporttest::resetprinting(); }
    ScriptedMsgBox boxes;
};

// A run of a report over `n` students, counted.
std::shared_ptr<ReportRun> counted(Integer code, int n)
{
    // Puts a fresh class of n students in place before the run, so the run's snapshot holds
    // exactly these rows; the tests read its page map through pagecount() and the page globals.
    reporttest::putclass(n);
    return runreport(code);
}

RecordingTarget replay(const ReportRun& run, Integer page)
{
    // A new recording target for every replay, so the returned ops hold only this page's drawing
    // and nothing from an earlier call.
    RecordingTarget t;
    printpage(run, t, page);
    return t;
}

// The first text op with this text.
const RecordingTarget::Op* find(const RecordingTarget& t, const QString& text)
{
    // The returned pointer points into t.ops, so it stays valid only while that target lives and
    // its ops are not cleared; callers that pass a temporary only compare the result with nullptr
    // within the same expression.
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.text == text) {
            return &op;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(Engine, PageSetupFromTheMargins)
{
    // width and bottomline are the expected values before rounding; originleft and origintop are
    // the expected scale origin, which is the negated left and top margin in twips.
    struct Case {
        const char* name;
        int paper, orient;
        const char *top, *left, *bottom, *right;
        double width, bottomline;  // pagewidth, pagebottom before the four footer lines
        double originleft, origintop;
    };
    // Margin strings are negative thousandths of an inch, turned into twips at 1440 an inch:
    // "-500" gives 720 and "-800" gives 1152. Letter portrait is 12240 by 15840 twips, so
    // half-inch margins leave 12240 - 1440 across. In landscape the sheet is 15840 wide, so the
    // width is 15840 - 720 - 475.2 (left .5, right .33) and the bottom is 12240 - 1440 - 360 (top
    // 1.0, bottom .25).
    const Case cases[] = {
        {"half inch all round", paperletter, orientportrait, "-500", "-500", "-500", "-500",
         12240 - 1440, 15840 - 1440, -720, -720},
        {"empty is half an inch", paperletter, orientportrait, "", "", "", "", 12240 - 1440,
         15840 - 1440, -720, -720},
        {"a left margin of .8", paperletter, orientportrait, "-500", "-800", "-500", "-500",
         12240 - 1152 - 720, 15840 - 1440, -1152, -720},
        {"landscape, top and bottom", paperletter, orientlandscape, "-1000", "-500", "-250",
         "-330", 15840 - 720 - 475.2, 12240 - 1440 - 360, -720, -1440},
        {"A4", papera4, orientportrait, "-500", "-500", "-500", "-500", 11906 - 1440,
         16838 - 1440, -720, -720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer().setPaperSize(c.paper);
        printer().setOrientation(c.orient);
        margintop = c.top;
        marginleft = c.left;
        marginbottom = c.bottom;
        marginright = c.right;
        MeasureTarget page;
        pagesetup(page, false, printer().Width(), printer().Height());
        // pagebottom keeps four lines of the printer's text height free above the bottom margin
        // for the footer; the expected values are rounded to whole twips because pagewidth and
        // pagebottom are compared as whole numbers.
        double fourlines = std::lround(printer().TextHeight("A") * 4);
        EXPECT_EQ(pagewidth, std::lround(c.width));
        EXPECT_EQ(pagebottom, std::lround(c.bottomline - fourlines));
        EXPECT_EQ(printer().ScaleLeft(), c.originleft);
        EXPECT_EQ(printer().ScaleTop(), c.origintop);
        // The measuring page has the printer's sheet, origin and font.
        EXPECT_EQ(page.geometry(), printer().geometry());
        EXPECT_EQ(page.font(), printer().font());
        // After set-up even the empty-margin case has a margin string, because set-up writes the
        // empty margin back.
        EXPECT_FALSE(margintop.empty());
    }
}

TEST_F(Engine, EmptyMarginIsStoredBackAsHalfAnInch)
{
    // An empty margin is read as half an inch, the same as the "-500" of the first case above.
    marginleft = "";
    MeasureTarget page;
    pagesetup(page, false, printer().Width(), printer().Height());
    EXPECT_EQ(marginleft, "-500");
}

TEST_F(Engine, HeaderOnPageOneAndOnLaterPages)
{
    struct Case {
        const char* name;
        bool school, teacher;
        Integer mode;
        // mode is written to printmode; case three shows that in mode 3 the checked school and
        // teacher boxes still print neither.
        std::vector<QString> first;  // the texts of page 1 before the headings
    };
    const QString date = headerdate();
    const Case cases[] = {
        {"both boxes clear", false, false, 2, {date, rostertitle, "My Title"}},
        {"school and teacher", true, true, 2,
         {"Lakeside Middle School", date, "Ms. Dana Whitfield", rostertitle, "My Title"}},
        {"only on the student and average tabs", true, true, 3, {date, rostertitle, "My Title"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reporttest::resetprinting();
        printoptions.school = c.school;
        printoptions.teacher = c.teacher;
        printmode = c.mode;
        msgtext = "My Title";
        auto run = counted(19, 60);
        ASSERT_GE(run->pagecount(), 2);
        RecordingTarget one = replay(*run, 1);
        std::vector<QString> got = texts(one);
        // Cuts or pads the drawn texts to the expected count, so only the leading header texts are
        // compared; a page with fewer texts fails because it is padded with empty strings.
        got.resize(c.first.size());
        EXPECT_EQ(got, c.first);
        double th = measuretextheight(FontSpec{"Times New Roman", 12});
        // Empty line, then the school and the date on one line, the date ending at the margin.
        const auto* d = find(one, date);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->y, th, 0.01);
        FontSpec at12{"Times New Roman", 12};
        // The date's right edge sits on the margin by its width at 12 points, yet the op records
        // 11.99 points, the size the run continues in after its first line.
        EXPECT_NEAR(d->x, pagewidth - measuretextwidth(date, at12), 0.01);
        EXPECT_EQ(d->font.size, 11.99);
        // The title centred at 14 points.
        const auto* t = find(one, rostertitle);
        ASSERT_NE(t, nullptr);
        FontSpec at14{"Times New Roman", 14};
        EXPECT_NEAR(t->x, (pagewidth - measuretextwidth(rostertitle, at14)) / 2, 0.01);
        EXPECT_EQ(t->font.size, 14);
        // A later page: one empty line, then the headings; no title or date.
        RecordingTarget two = replay(*run, 2);
        EXPECT_EQ(find(two, date), nullptr);
        EXPECT_EQ(find(two, rostertitle), nullptr);
        const auto* h = find(two, "NAME");
        ASSERT_NE(h, nullptr);
        // On later pages the headings sit one text height down, the single empty line being all
        // that is left of the page-one header.
        EXPECT_NEAR(h->y, measuretextheight(h->font), 0.01);
    }
}

// The typed title is centred at 14 points: blanks before it print when it fits with them, are
// dropped when it fits only without them, and a title too wide even without them is cut at the
// margin.
TEST_F(Engine, TitleWithBlanksBeforeItIsCentredOrCutWithoutThem)
{
    reporttest::putclass(3);
    msgtext = "X";
    // The first run only sets pagewidth and is not read again; the widths below are measured
    // against it.
    auto probe = runreport(19);  // sets the page width
    const FontSpec at14{"Times New Roman", 14};
    const double pw = pagewidth;
    auto width = [&at14](const QString& s) { return measuretextwidth(s, at14); };
    // The widest run of W that fits the line, and enough blanks that it no longer fits after them.
    QString fits = "W";
    // Grows a run of W one letter at a time while it still fits, ending on the widest W run that
    // fits the line at 14 points.
    while (width(fits + "W") <= pw) {
        fits += "W";
    }
    QString blanks = " ";
    // Starting from one blank, adds blanks until blanks + fits is wider than the line, so the case
    // below can only print once its blanks are dropped.
    while (width(blanks + fits) <= pw) {
        blanks += " ";
    }
    struct Case {
        const char* what;
        QString typed, printed;
    } cases[] = {
        {"a short title after two blanks", "  Short", "  Short"},
        {"a short title", "Short", "Short"},
        {"fits only without its blanks", blanks + fits, fits},
        {"too wide even without its blanks", blanks + fits + "WWW", fits},
        {"too wide, no blanks", fits + "WWW", fits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgtext = c.typed.toStdString();
        auto run = runreport(19);
        RecordingTarget one = replay(*run, 1);
        const auto* t = find(one, c.printed);
        ASSERT_NE(t, nullptr) << "not printed as " << c.printed.toStdString();
        EXPECT_EQ(t->font.size, 14);
        // Whatever the typed text was, the printed text is centred by its own width: x is half of
        // what the page width leaves beside it.
        EXPECT_NEAR(t->x, (pw - width(c.printed)) / 2, 0.01);
    }
}

TEST_F(Engine, EmptyTitleStillTakesItsLine)
{
    // The first run has an empty title, the second a one-letter title; the NAME heading lands at
    // the same y in both, so the empty title still takes its line.
    msgtext = "";
    auto run = counted(19, 3);
    RecordingTarget a = replay(*run, 1);
    msgtext = "X";
    auto run2 = counted(19, 3);
    RecordingTarget b = replay(*run2, 1);
    EXPECT_EQ(find(a, "NAME")->y, find(b, "NAME")->y);
}

TEST_F(Engine, FooterIsCentredWhereTheContentEnded)
{
    // Drives pagefooter by hand on a Pass with a map of one page entry, its first row set to -1 as
    // the later hand-driven tests also set it.
    reporttest::putclass(2);
    auto run = beginrun(19);
    MeasureTarget hidden;
    RecordingTarget t;
    t.setfont(run->snap.font);
    run->pages.assign(2, PageEntry{});
    run->pages[1].first = -1;
    Pass p(*run, t, run.get());
    Integer page = 12;
    t.setCurrentY(3000);
    p.pagefooter(page, 1);
    ASSERT_EQ(t.ops.size(), 1u);
    EXPECT_EQ(t.ops[0].text, "Page 12");
    // The footer is centred by the width of "Page  " with its two blanks, not by the width of the
    // text drawn, and it is drawn at the y where the content stopped (3000 here).
    EXPECT_NEAR(t.ops[0].x, (pagewidth - t.TextWidth("Page  ")) / 2, 0.01);
    EXPECT_EQ(t.ops[0].y, 3000);
    // pagefooter advances the page number it is given by reference, from 12 to 13.
    EXPECT_EQ(page, 13);
}

TEST_F(Engine, PageMapOfTheFooters)
{
    reporttest::putclass(40);
    auto run = beginrun(19);
    run->pages.assign(2, PageEntry{});
    run->pages[1].first = -1;
    MeasureTarget m;
    Pass p(*run, m, run.get());
    Integer page = 1;
    // Each footer is given the row that begins the next page, with curindex on the row before it.
    // Traced: rows 1 to 14, 15 to 28 and 29 to 40 close three pages, and the fourth stays open.
    for (Integer row : {Integer(15), Integer(29), Integer(41)}) {
        p.curindex = static_cast<Integer>(row - 1);
        p.pagefooter(page, row);
    }
    ASSERT_EQ(run->pagecount(), 4);  // three closed, the fourth open
    EXPECT_EQ(page, 4);
    const Integer first[] = {1, 15, 29}, last[] = {14, 28, 40}, student[] = {14, 28, 40};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(run->pages[i].first, first[i - 1]) << i;
        EXPECT_EQ(run->pages[i].last, last[i - 1]) << i;
        EXPECT_EQ(run->pages[i].student, student[i - 1]) << i;
    }
    // A per-student run: a student's first page starts at row 1.
    p.studentstart = -1;
    p.pagefooter(page, 6);
    EXPECT_EQ(run->pages[4].first, 1);
    EXPECT_EQ(run->pages[4].last, 5);
    EXPECT_EQ(p.studentstart, 0);
}

TEST_F(Engine, CountingRunFillsThePageMapGlobals)
{
    // A counted run copies its page map into the globals: pagecount, and pagefirst and pagelast
    // indexed from 1, the last page ending on row 120.
    auto run = counted(19, 120);
    ASSERT_GE(run->pagecount(), 3);
    EXPECT_EQ(pagecount, run->pagecount());
    EXPECT_EQ(currentrun(), run);
    EXPECT_EQ(pagefirst[1], 1);
    EXPECT_EQ(pagelast[pagecount], 120);
    for (int i = 2; i <= pagecount; ++i) {
        EXPECT_EQ(pagefirst[i], pagelast[i - 1] + 1) << i;  // row numbers continue
    }
}

// Blocks of given line counts through checkspace, one per student: the page each lands on.
TEST_F(Engine, CheckspaceAndABlockTallerThanAPage)
{
    // Student i brings a block of lines[i] lines (index 0 is unused). perpage is how many lines
    // fit down to pagebottom, so block 3 is taller than a page and block 5 nearly fills one.
    reporttest::putclass(6);
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(19);
    double th = measuretextheight(run->snap.font);
    int perpage = static_cast<int>(pagebottom / th);
    const int lines[] = {0, 10, perpage / 2, perpage * 2, 10, perpage - 15, 10};
    run->pages.assign(2, PageEntry{});
    run->pages[1].first = -1;
    Pass p(*run, hidden, run.get());
    Integer page = 1;
    p.makeheader("T", page);
    // Text height is read again from the measuring target after the header, since its font can
    // change there; that height turns lines into twips.
    th = hidden.TextHeight("A");
    for (Integer i = 1; i <= 6; ++i) {
        p.curindex = i;
        p.blockheight = lines[i];
        // checkspace takes the block's height in lines and leaves it in twips; the test then moves
        // down by the same number of lines, as a layout drawing the block would.
        p.checkspace(page);
        EXPECT_NEAR(p.blockheight, lines[i] * th, 1) << "turned into twips";
        for (int k = 0; k < lines[i]; ++k) {
            hidden.EndLine();
        }
    }
    p.pagefooter(page, 7);
    // The closing footer opens a fifth entry; dropping it leaves only the four closed pages to
    // compare.
    run->pages.pop_back();
    // 1 and 2 fit; 3, the tall one, gets a page of its own; the run goes on with 4 to 6.
    ASSERT_EQ(run->pagecount(), 4);
    const Integer first[] = {1, 3, 4, 6}, last[] = {2, 3, 5, 6};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(run->pages[k].first, first[k - 1]) << k;
        EXPECT_EQ(run->pages[k].last, last[k - 1]) << k;
    }
}

TEST_F(Engine, CheckspaceReservesTheComment)
{
    reporttest::putclass(2);
    // Only student 2 has a comment, 2000 characters long, so whether student 2 moves to the next
    // page depends only on whether checkspace counts that comment.
    classes[1].students[2].comment = std::string(2000, 'x');
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    for (bool comments : {false, true}) {
        printoptions.comment1 = comments;
        auto run = beginrun(19);
        run->pages.assign(2, PageEntry{});
        run->pages[1].first = -1;
        Pass p(*run, hidden, run.get());
        Integer page = 1;
        p.makeheader("T", page);
        // Starts four lines above pagebottom; student 1 takes one line, so three are left when
        // student 2 is checked.
        hidden.setCurrentY(pagebottom - 4 * hidden.TextHeight("A"));
        p.curindex = 1;
        p.blockheight = 1;
        p.checkspace(page);
        hidden.EndLine();
        p.curindex = 2;
        p.blockheight = 1;
        p.checkspace(page);
        // A quarter of the long comment does not fit in the three lines left; without the box
        // the one line does.
        EXPECT_EQ(page, comments ? 2 : 1) << comments;
    }
}

TEST_F(Engine, FontOfTwelvePointsContinuesAtElevenNinetyNine)
{
    struct Case {
        const char* name;
        double size;
        double after;
    };
    // A 12-point Times New Roman or Courier New run continues at 11.99 points, while Courier stays
    // at 12 and a 10-point Arial run stays at 10.
    const Case cases[] = {
        {"Times New Roman", 12, 11.99},
        {"Courier", 12, 12},
        {"Courier New", 12, 11.99},
        {"Arial", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reporttest::resetprinting();
        printer().setFontName(c.name);
        printer().setFontSize(c.size);
        auto run = counted(19, 80);
        ASSERT_GE(run->pagecount(), 2);
        // pages[2].font holds the font page two is drawn in; page one's numbered rows and page
        // two's headings are checked in the same size.
        EXPECT_EQ(run->pages[2].font.size, c.after);
        RecordingTarget one = replay(*run, 1);
        const auto* row = find(one, " 1 ");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->font.size, c.after);
        RecordingTarget two = replay(*run, 2);
        EXPECT_EQ(find(two, "NAME")->font.size, c.after);
    }
}

TEST_F(Engine, ReplayingInAnyOrderDrawsTheSamePages)
{
    for (Integer code : {Integer(19), Integer(23), Integer(20)}) {
        SCOPED_TRACE(code);
        auto run = counted(code, 150);
        const int n = run->pagecount();
        ASSERT_GE(n, 3);
        // Index 0 is unused, so inorder[k] holds page k as drawn when the pages are replayed from
        // first to last.
        std::vector<std::vector<RecordingTarget::Op>> inorder(n + 1);
        for (int k = 1; k <= n; ++k) {
            inorder[k] = replay(*run, static_cast<Integer>(k)).ops;
        }
        std::vector<int> order;
        for (int k = 1; k <= n; ++k) {
            order.push_back(k);
            order.push_back(k);
        }
        // Every page is drawn twice in a shuffled order; the fixed seed gives the same order on
        // every test run.
        std::mt19937 rng(7);
        std::shuffle(order.begin(), order.end(), rng);
        // The class changing after the count does not change a page.
        classes[1].students[1].lastname = "Changed";
        for (int k : order) {
            EXPECT_EQ(replay(*run, static_cast<Integer>(k)).ops, inorder[k]) << "page " << k;
        }
    }
}

TEST_F(Engine, ReplayedPageNeverDrawsPastItsCountedHeight)
{
    for (Integer code : {Integer(19), Integer(23), Integer(20)}) {
        SCOPED_TRACE(code);
        auto run = counted(code, 150);
        for (int k = 1; k <= run->pagecount(); ++k) {
            RecordingTarget t = replay(*run, static_cast<Integer>(k));
            double lowest = 0;
            // The footer may sit as low as the footery the count gave its page; every other op,
            // including the far end (y2) of a rule or a rotated text, stays above pagebottom.
            for (const auto& op : t.ops) {
                if (op.text.startsWith("Page ")) {
                    EXPECT_LE(op.y, run->pages[k].footery + 0.01) << "page " << k;
                } else {
                    lowest = std::max({lowest, op.y, op.y2});
                }
            }
            EXPECT_LE(lowest, pagebottom) << "page " << k;
        }
    }
}

TEST_F(Engine, PrintpageByReportCode)
{
    reporttest::putclass(3);
    auto info = runreport(22);
    EXPECT_EQ(pagecount, 1);
    // Report 22 counts one page, yet asking for page 7 draws the same ops as page 1; code 100
    // counts no pages, and replaying it draws nothing.
    RecordingTarget a = replay(*info, 1), b = replay(*info, 7);
    EXPECT_EQ(a.ops, b.ops);  // whatever page is asked for
    EXPECT_NE(find(a, classinfotitle), nullptr);
    auto none = runreport(100);
    EXPECT_EQ(none->pagecount(), 0);
    RecordingTarget c = replay(*none, 1);
    EXPECT_TRUE(c.ops.empty());
    // printpage(target, page) draws from the current run.
    setcurrentrun(info);
    RecordingTarget d;
    // printpage without a run draws from whatever setcurrentrun was last given.
    printpage(d, 1);
    EXPECT_EQ(d.ops, a.ops);
}

TEST_F(Engine, CancelAtTheTitlePromptLeavesThePageMapEmpty)
{
    counted(19, 80);
    ASSERT_GT(pagecount, 0);
    // The scripted modal clicks the button named "exit" in the dialog startprint opens; afterwards
    // runstate is 2 and the globals of the earlier count are emptied.
    ScriptedModal modal([](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("exit"), Qt::LeftButton);
    });
    startprint();
    EXPECT_EQ(runstate, 2);
    EXPECT_EQ(pagecount, 0);
    EXPECT_TRUE(pagefirst.empty());
    EXPECT_TRUE(pagelast.empty());
}

// ---- report layouts: positioned text ---------------------------------------------------------

TEST_F(Engine, RosterRowsByDisplayMode)
{
    // Columns are counted from 1, so text at column n starts n - 1 column widths in: the NAME
    // heading at column 6 sits five widths from the left. Mode 68 puts a "|" at column 44 and the
    // ID at 46; mode 82 prefixes the name with "|".
    struct Case {
        Integer mode;
        std::vector<std::pair<int, QString>> heads;  // column, text
        std::vector<std::pair<int, QString>> row1;
    };
    const Case cases[] = {
        {57, {{6, "NAME"}, {60, "NOTES"}}, {{6, "Student001, Ann"}}},
        {73, {{6, "ID"}, {44, "NOTES"}}, {{6, "1001"}}},
        {68, {{6, "NAME"}, {44, "ID"}, {71, "NOTES"}}, {{6, "Student001, Ann"}, {44, "|"}, {46, "1001"}}},
        {82, {{6, "ID"}, {22, "NAME"}, {71, "NOTES"}}, {{6, "1001"}, {22, "|Student001, Ann"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        reporttest::resetprinting();
        reporttest::putclass(3);
        nameid = c.mode;
        auto run = runreport(19);
        RecordingTarget t = replay(*run, 1);
        for (const auto& [n, text] : c.heads) {
            const auto* op = find(t, text);
            ASSERT_NE(op, nullptr) << text.toStdString();
            EXPECT_NEAR(op->x, (n - 1) * measurecolumnwidth(op->font), 0.01) << text.toStdString();
        }
        const auto* number = find(t, " 1 ");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->x, 0);
        for (const auto& [n, text] : c.row1) {
            const auto* op = find(t, text);
            ASSERT_NE(op, nullptr) << text.toStdString();
            EXPECT_NEAR(op->x, (n - 1) * measurecolumnwidth(op->font), 0.01) << text.toStdString();
            // Every part of a row is drawn on the y of its row number, which itself starts at x 0.
            EXPECT_EQ(op->y, number->y);
        }
    }
}

TEST_F(Engine, RosterRulesBoxesAndSpacing)
{
    reporttest::putclass(3);
    auto plain = runreport(19);
    RecordingTarget t = replay(*plain, 1);
    std::vector<RecordingTarget::Op> lines;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::LineOp) {
            lines.push_back(op);
        }
    }
    // Two rules per row at its top (the full width, then to where the row ended), a closing rule.
    ASSERT_EQ(lines.size(), 7u);
    const auto* r1 = find(t, " 1 ");
    const auto* r2 = find(t, " 2 ");
    EXPECT_EQ(lines[0].y, r1->y);
    EXPECT_EQ(lines[0].x2, pagewidth);
    // Rows are 1.05 text heights apart.
    EXPECT_NEAR(r2->y - r1->y, 1.05 * measuretextheight(r1->font), 0.01);
    EXPECT_EQ(find(t, "Page 1")->x, (pagewidth - measuretextwidth("Page  ", r1->font)) / 2);

    auto grid = runreport(23);
    RecordingTarget g = replay(*grid, 1);
    EXPECT_NE(find(g, rostergridtitle), nullptr);
    EXPECT_EQ(find(t, rostergridtitle), nullptr);  // 19 has its own title
    EXPECT_NE(find(t, rostertitle), nullptr);
    int boxes = 0;
    double lastx = 0;
    for (const auto& op : g.ops) {
        // Counts the grid's empty boxes on row 1's line and keeps the x of the last one.
        if (op.text == "        |" && op.y == find(g, " 1 ")->y) {
            ++boxes;
            lastx = op.x;
        }
    }
    EXPECT_GT(boxes, 3);
    double bar = measuretextwidth("|", r1->font);
    // Boxes continue until one reaches past the page width less eight bar widths: the last box
    // starts before that limit and ends at or beyond it.
    EXPECT_LT(lastx, pagewidth - 8 * bar);
    EXPECT_GE(lastx + measuretextwidth("        |", r1->font), pagewidth - 8 * bar);
}

TEST_F(Engine, EmptyClassRoster)
{
    // An empty class still counts one page with headings and a footer; its only rule is the
    // closing one, which has no length.
    reporttest::putclass(0);
    auto run = runreport(19);
    ASSERT_EQ(run->pagecount(), 1);
    RecordingTarget t = replay(*run, 1);
    EXPECT_NE(find(t, "NAME"), nullptr);
    EXPECT_NE(find(t, "Page 1"), nullptr);
    int lines = 0;
    for (const auto& op : t.ops) {
        if (op.kind == RecordingTarget::LineOp) {
            ++lines;
            EXPECT_EQ(op.x2, 0);  // a closing rule of no length
        }
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(Engine, ContactBlocksAndTheOneStudentForm)
{
    reporttest::putclass(40);
    // Blanks around the city and the birth date are trimmed on the sheet: "Salem" is found by its
    // text without them.
    classes[1].students[5].city = "  Salem ";
    classes[1].students[5].birthdate = " 01/02/2013 ";
    auto whole = runreport(20);
    ASSERT_GE(whole->pagecount(), 2);
    curindex = 5;
    auto one = runreport(21);
    ASSERT_EQ(one->pagecount(), 1);
    // Changing curindex after the count must not change the page: the run keeps the student it
    // counted (5).
    curindex = 9;  // a replay draws the student of the run, not the current one
    RecordingTarget t = replay(*one, 1);
    const auto* name = find(t, "Student005, Ann");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(find(t, "Student006, Ann"), nullptr);
    EXPECT_NE(find(t, headerdate()), nullptr);  // the full header
    EXPECT_NE(find(t, "Page 1"), nullptr);
    double col = measurecolumnwidth(name->font);
    // Each text with the column it starts at: ID at 39, date of birth at 55 and the city at 1; the
    // city line is five text heights below the name.
    const std::pair<QString, int> placed[] = {
        {"ID: 1005", 39}, {"D.O.B.: 01/02/2013", 55}, {"Salem", 1}};
    for (const auto& [text, n] : placed) {
        const auto* op = find(t, text);
        ASSERT_NE(op, nullptr) << text.toStdString();
        EXPECT_NEAR(op->x, (n - 1) * col, 0.01) << text.toStdString();
    }
    double th = measuretextheight(name->font);
    EXPECT_NEAR(find(t, "Salem")->y - name->y, 5 * th, 0.01);
}

TEST_F(Engine, ClassInformationSheet)
{
    reporttest::putclass(1);
    classes[1].room = " 214";
    auto run = runreport(22);
    // Page 3 of a one-page report draws the single sheet. Unlike the contact sheet, the room's
    // leading blank is kept; its value starts at column 30, which is 29 widths in, on the label's
    // line.
    RecordingTarget t = replay(*run, 3);
    const auto* label = find(t, "Room Number");
    const auto* value = find(t, " 214");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(label->x, 0);
    EXPECT_NEAR(value->x, 29 * measurecolumnwidth(label->font), 0.01);
    EXPECT_EQ(label->y, value->y);
    for (const auto& op : t.ops) {
        EXPECT_FALSE(op.text.startsWith("Page")) << "no footer";
    }
}

TEST_F(Engine, CommentsBlock)
{
    reporttest::putclass(1);
    MeasureTarget page;
    pagesetup(page, false, printer().Width(), printer().Height());
    // Drives printcomments by hand on a Pass over a report-12 run, recording into t with the run's
    // font.
    auto run = beginrun(12);
    RecordingTarget t;
    t.setfont(run->snap.font);
    Pass p(*run, t);
    p.curindex = 1;
    const std::string wide(400, 'W');
    struct Case {
        const char* name;
        std::string comment;
        std::string given;
        CommentSource source;
        std::vector<QString> lines;
    };
    const Case cases[] = {
        {"fits on one line", "good work this term", "", CommentSource::Student,
         {"COMMENTS: good work this term"}},
        {"one word wider than the page", wide, "", CommentSource::Student,
         {"COMMENTS: ", QString::fromStdString(wide)}},
        {"empty comment", "", "", CommentSource::Student, {"COMMENTS: "}},
        {"empty overall comment: the heading alone, never the student's own", "private note", "",
         CommentSource::Overall, {"COMMENTS: "}},
        {"overall comment given", "private note", "Field trip Friday", CommentSource::Overall,
         {"COMMENTS: Field trip Friday"}},
        // A line break typed inside a comment is a blank on the page; only blanks part words.
        {"line break inside", "tr\xe8s bien!\r\nM\xe8re ravie", "", CommentSource::Student,
         {QStringLiteral("COMMENTS: tr\u00e8s bien! M\u00e8re ravie")}},
        {"lone line feed and return", "one\ntwo\rthree", "", CommentSource::Student,
         {"COMMENTS: one two three"}},
        {"line break at a word's end, in the overall comment", "", "Good.\r\nKeep going\r\n",
         CommentSource::Overall, {"COMMENTS: Good. Keep going "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.ops.clear();
        // The pass reads the class in the run's snapshot (p.cls()), not classes[], so each case
        // writes its comment there through const_cast.
        const_cast<ClassRec&>(p.cls()).students[1].comment = c.comment;
        Text text = c.given;
        // With CommentSource::Overall the text passed in is printed and the student's own comment
        // is ignored; with Student it is the student's comment that is printed.
        printcomments(p, text, c.source);
        EXPECT_EQ(texts(t), c.lines);
    }
    // A long comment wraps between words within the width.
    t.ops.clear();
    std::string many;
    for (int i = 0; i < 60; ++i) {
        many += "steady ";
    }
    // Sixty "steady " words and a final "end": too long for one line, so it has to wrap, with
    // every line measured in the target's font against pagewidth.
    Text text = many + "end";
    printcomments(p, text, CommentSource::Student);
    auto got = texts(t);
    ASSERT_GT(got.size(), 1u);
    for (const QString& l : got) {
        EXPECT_LE(measuretextwidth(l, t.font()), pagewidth);
    }
    EXPECT_TRUE(got.back().endsWith("end"));
    // Wrapped with line breaks between the words: every line within the width as drawn, and no
    // word run into the next.
    t.ops.clear();
    many.clear();
    for (int i = 0; i < 60; ++i) {
        // Every third word ends in a CR LF pair, so each one has to become a blank before the text
        // is wrapped.
        many += i % 3 == 0 ? "steady\r\n" : "steady ";
    }
    text = many + "end";
    printcomments(p, text, CommentSource::Student);
    got = texts(t);
    ASSERT_GT(got.size(), 1u);
    for (const QString& l : got) {
        EXPECT_LE(measuretextwidth(l, t.font()), pagewidth);
        EXPECT_FALSE(l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n'))) << l.toStdString();
        EXPECT_FALSE(l.contains(QLatin1String("steadysteady"))) << l.toStdString();
    }
}

TEST_F(Engine, ParentSignatureBlock)
{
    reporttest::putclass(1);
    MeasureTarget page;
    pagesetup(page, false, printer().Width(), printer().Height());
    auto run = beginrun(12);
    RecordingTarget t;
    t.setfont(run->snap.font);
    Pass p(*run, t);
    // The line is three text heights down and half the page width long; the label goes one line
    // below it, starting at x 1.
    parentsigblock(p, 2);
    double th = t.TextHeight("A");
    ASSERT_EQ(t.ops.size(), 2u);
    EXPECT_EQ(t.ops[0].kind, RecordingTarget::LineOp);
    EXPECT_NEAR(t.ops[0].y, 3 * th, 0.01);
    EXPECT_EQ(t.ops[0].x2, pagewidth / 2.0);
    EXPECT_EQ(t.ops[1].text, "Parent's Signature");
    EXPECT_EQ(t.ops[1].x, 1);
    EXPECT_NEAR(t.ops[1].y, 4 * th, 0.01);
}

// The painter target draws the page the recording target records: the same page on a preview
// image at two zooms puts its ink at proportional places, inside the sheet.
#include <QImage>
#include <QPainter>
#include <QPicture>

namespace {

// The bounding box of the non-white pixels.
QRect ink(const QImage& img)
{
    // Pixels darker than mid-grey (qGray below 128) count as ink, so light edge pixels are
    // ignored. Scan lines are read as QRgb, so the image must be a 32-bit format such as the RGB32
    // used here. With no ink it returns a null rectangle, which is not valid.
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(line[x]) < 128) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
        }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

QImage drawpage(const ReportRun& run, Integer page, double dpi)
{
    // Converts twips to pixels: at 96 dpi a 12240-twip letter sheet is 12240 * 96 / 1440 = 816
    // pixels wide.
    const double scale = dpi / twipsperinch;
    QImage img(static_cast<int>(run.snap.geometry.sheetwidth * scale),
               static_cast<int>(run.snap.geometry.sheetheight * scale), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    PainterTarget target(painter, scale);
    printpage(run, target, page);
    return img;
}

}  // namespace

TEST_F(Engine, PainterTargetDrawsWithinTheMarginsAtAnyZoom)
{
    auto run = counted(19, 30);
    QImage small = drawpage(*run, 1, 48), large = drawpage(*run, 1, 96);
    QRect a = ink(small), b = ink(large);
    ASSERT_TRUE(a.isValid());
    ASSERT_TRUE(b.isValid());
    // Inside the half-inch margins.
    EXPECT_GE(b.left(), 96 / 2 - 2);
    EXPECT_GE(b.top(), 96 / 2 - 2);
    EXPECT_LE(b.right(), large.width() - 96 / 2 + 2);
    // Twice the zoom, twice the distances.
    EXPECT_NEAR(b.left(), 2 * a.left(), 3);
    EXPECT_NEAR(b.top(), 2 * a.top(), 3);
    EXPECT_NEAR(b.right(), 2 * a.right(), 4);
    EXPECT_NEAR(b.bottom(), 2 * a.bottom(), 4);
    // The same page on a picture (the preview's other surface) covers the same sheet area.
    QPicture pic;
    QPainter painter(&pic);
    // QPicture has no fixed size, so the check is only that something was drawn onto it.
    PainterTarget target(painter, 96.0 / twipsperinch);
    printpage(*run, target, 1);
    painter.end();
    EXPECT_FALSE(pic.boundingRect().isEmpty());
}

TEST(HeaderWait, EndsOnTheNextSecondOrPastMidnight)
{
    struct Case {
        int start, now;
        bool over;
    };
    // Times are seconds of the day: the wait ends once now is past start, or once now is below
    // start after midnight (86399 then 0); an unchanged second keeps waiting.
    const Case cases[] = {
        {100, 100, false}, {100, 101, true}, {100, 105, true},
        {86399, 86399, false}, {86399, 0, true}, {86400, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waitover(c.start, c.now), c.over) << c.start << " " << c.now;
    }
}

// ---- the run: per-student counting, the report's own page values, the snapshot -----------------

#include "reportengine/textwriter.h"
#include "support/tempdir.h"

TEST_F(Engine, PerStudentCountingRunsOnOneRunAndWritesTheGlobalsOnce)
{
    reporttest::putclass(6);
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(21);
    // Stale globals, as an earlier run would leave them, show that countpart leaves them alone;
    // only endcount writes them.
    pagecount = 77;  // what an earlier run left
    pagefirst.assign(9, 3);
    Integer page = 1;
    for (Integer i : {Integer(2), Integer(4), Integer(5)}) {
        // Each student is counted as a part of the one run, and shares the page number passed by
        // reference: three one-page students take it from 1 to 4.
        countpart(*run, i, i, page);
        EXPECT_EQ(pagecount, 77) << "nothing is copied while counting";
        EXPECT_EQ(pagefirst.size(), 9u);
    }
    EXPECT_EQ(page, 4);
    endcount(run);
    ASSERT_EQ(run->pagecount(), 3);
    EXPECT_EQ(run->students, (std::vector<Integer>{2, 4, 5}));
    EXPECT_EQ(pagecount, 3);
    // pagestudent is indexed from 1 like the other page globals; index 0 holds 0. Each global ends
    // with pagecount + 1 entries.
    EXPECT_EQ(pagestudent, (std::vector<Integer>{0, 2, 4, 5}));
    for (auto* g : {&pagefirst, &pagelast, &pagestudent, &pagearg1, &pagearg2}) {
        EXPECT_EQ(g->size(), 4u);
    }
    EXPECT_EQ(currentrun(), run);
    for (int k = 1; k <= 3; ++k) {
        RecordingTarget t = replay(*run, static_cast<Integer>(k));
        EXPECT_NE(find(t, QStringLiteral("Page %1").arg(k)), nullptr) << k;
        // Page k shows the k-th student the run counted (2, 4 and 5), whatever student is current.
        EXPECT_NE(find(t, QString::asprintf("Student%03d, Ann", run->students[k - 1])), nullptr) << k;
    }
}

TEST_F(Engine, TheReportsOwnPageValuesBelongToTheRun)
{
    // A layout keeping a value per page, as the month grid keeps its month and year.
    ReportDef def;
    // Filled while counting with pagecount() before each of the three footers: 0, 1, 2, so the
    // page being closed is not counted yet.
    std::vector<int> closed;  // the pages closed so far, as the layout sees them while counting
    def.page = [&closed](Pass& p, Integer first, Integer last, Integer& page) {
        p.makeheader("Values", page);
        if (p.counting) {
            // Index 0 holds a value for the whole run (42); pages 1 to 3 get 100 + page and 200 +
            // page. arg2[0] is never set and stays 0.
            p.setpagearg1(0, 42);
            for (int k = 0; k < 3; ++k) {
                closed.push_back(p.pagecount());
                p.setpagearg1(page, static_cast<Integer>(100 + page));
                p.setpagearg2(page, static_cast<Integer>(200 + page));
                p.pagefooter(page, last);
                p.newpage(page);
            }
            return;
        }
        // This write during a replay must not reach the run: the replay still reads 101 for page
        // 1, as checked after the loop.
        p.setpagearg1(page, 0);  // a replay changes nothing
        p.t.Print(QStringLiteral("%1 %2 %3").arg(p.pagearg1(page)).arg(p.pagearg2(page)).arg(p.pagearg1(0)));
        p.pagefooter(page, last);
    };
    ReportOverride values(99, def);
    reporttest::putclass(2);
    auto run = runreport(99);
    ASSERT_EQ(run->pagecount(), 3);
    EXPECT_EQ(closed, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(run->arg1, (std::vector<Integer>{42, 101, 102, 103}));
    EXPECT_EQ(run->arg2, (std::vector<Integer>{0, 201, 202, 203}));
    EXPECT_EQ(pagearg1, run->arg1);
    EXPECT_EQ(pagearg2, run->arg2);
    // The globals belong to the next run; the pages keep their own values.
    runreport(19);
    EXPECT_NE(pagearg1, run->arg1);
    for (int k : {3, 1, 2}) {
        EXPECT_NE(find(replay(*run, static_cast<Integer>(k)), QStringLiteral("%1 %2 42").arg(100 + k).arg(200 + k)),
                  nullptr) << k;
    }
    EXPECT_EQ(run->arg1[1], 101);
}

TEST_F(Engine, TheSnapshotHoldsTheChoiceAndTheClassesAsCounted)
{
    reporttest::putclass(3);
    classes[2] = classes[1];
    classes[2].inuse = 10;
    classes[2].students[1].lastname = "Othertown";
    classes[3] = classes[1];
    RunChoice choice;
    choice.options.parentsig = true;
    choice.missing = true;
    choice.rollnameid = 82;
    choice.rollorder = RollOrder::DateSelect;
    choice.ttypelist = {"HW  -  Homework"};
    choice.List2 = {"QZ  -  Quiz"};
    choice.titleindex = 2;
    choice.gradeorder = GradeOrder::LowHigh;
    choice.periodindex = 1;
    choice.frommonth = 11;
    choice.toyear = 2027;
    choice.grid.resize(3, 2);
    choice.grid.set(2, 1, "95");
    choice.classslots = {2};
    choice.reportlist = {"", "1//1//1//2//1001"};
    // chosenitems is keyed by the class slot (2 here); classslots {2} asks for slot 2 besides the
    // current class.
    choice.chosenitems[2] = {1, 1};
    choice.combined.avgerage = true;
    auto run = beginrun(19, choice);
    const RunSnapshot& s = run->snap;
    // The snapshot is a RunChoice, so its choice part is compared directly; a grid cell outside
    // the 3 by 2 grid reads as an empty string.
    EXPECT_EQ(static_cast<const RunChoice&>(s).grid, choice.grid);
    EXPECT_EQ(s.grid.cell(2, 1), "95");
    EXPECT_EQ(s.grid.cell(5, 5), "");
    EXPECT_TRUE(s.options.parentsig);
    EXPECT_TRUE(s.missing);
    EXPECT_EQ(s.rollnameid, 82);
    EXPECT_EQ(s.rollorder, RollOrder::DateSelect);
    EXPECT_EQ(s.List2, choice.List2);
    EXPECT_EQ(s.gradeorder, GradeOrder::LowHigh);
    EXPECT_EQ(s.reportlist, choice.reportlist);
    EXPECT_EQ(s.chosenitems[2], choice.chosenitems[2]);
    EXPECT_TRUE(s.combined.avgerage);
    EXPECT_EQ(s.slot, 1);
    // charwidth is the width of "N" in the run's font.
    EXPECT_EQ(s.charwidth, measuretextwidth("N", s.font));
    // The run's class and the chosen slots are copies; other slots are not taken.
    ASSERT_TRUE(s.byslot[1] && s.byslot[2]);
    EXPECT_EQ(s.byslot[1], s.cls);
    EXPECT_FALSE(s.byslot[3]);
    RecordingTarget t;
    Pass p(*run, t);
    classes[2].students[1].lastname = "Changed";
    // The live rename of slot 2 does not reach the run, which still reads its copy.
    EXPECT_EQ(p.classat(2).students[1].lastname, "Othertown");
    EXPECT_EQ(p.classat(3).nstudents, 0);
    // A class unchanged since the last run is shared with it; a changed one is copied.
    setcurrentrun(run);
    auto same = beginrun(19, choice);
    EXPECT_EQ(same->snap.cls, run->snap.cls);
    EXPECT_NE(same->snap.byslot[2], run->snap.byslot[2]);
    EXPECT_EQ(same->snap.byslot[2]->students[1].lastname, "Changed");
}

TEST_F(Engine, APerStudentWriterWritesThePageShownOrEveryStudent)
{
    twtest::TempDir tmp;
    reporttest::putclass(6);
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(21);
    Integer page = 1;
    for (Integer i : {Integer(2), Integer(4), Integer(5)}) {
        countpart(*run, i, i, page);
    }
    endcount(run);
    struct Case {
        Integer opcode, page;
        std::vector<Integer> students;
    };
    // Opcode 15 writes the student on the page asked for (page 2 is student 4); opcode 16 writes
    // every student of the run; page 9 is past the run and writes none, though writing still
    // succeeds.
    const Case cases[] = {{15, 2, {4}}, {15, 3, {5}}, {16, 2, {2, 4, 5}}, {15, 9, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.opcode << " page " << c.page);
        opcode = c.opcode;
        EXPECT_EQ(writtenstudents(*run, c.page), c.students);
        const std::string path = tmp.file("contact.txt");
        ASSERT_TRUE(writereport(*run, path, c.page));
        const std::string text = twtest::slurp(path);
        for (int i = 1; i <= 6; ++i) {
            // Each of the six students must be in the file exactly when the case lists them.
            const bool want = std::count(c.students.begin(), c.students.end(), i) > 0;
            char name[32];
            std::snprintf(name, sizeof name, "Student%03d, Ann", i);
            EXPECT_EQ(text.find(name) != std::string::npos, want) << name;
        }
    }
}

TEST_F(Engine, RotatedTextIsRecordedAndDrawnUpward)
{
    RecordingTarget t;
    t.setfont(FontSpec{"Arial", 9});
    t.setCurrentX(1000);
    t.setCurrentY(3000);
    t.PrintRotated("Homework 12");
    ASSERT_EQ(t.ops.size(), 1u);
    const auto& op = t.ops[0];
    EXPECT_EQ(op.kind, RecordingTarget::RotatedOp);
    // The op keeps the start point; y2 lies the text's measured length above it, x2 equals x, and
    // the current position is left where it was.
    EXPECT_EQ(op.x, 1000);
    EXPECT_EQ(op.y, 3000);
    const double len = measuretextwidth("Homework 12", FontSpec{"Arial", 9});
    EXPECT_NEAR(op.y2, 3000 - len, 0.01) << "it runs upward by its measured length";
    EXPECT_EQ(op.x2, 1000);
    EXPECT_EQ(t.CurrentX(), 1000);
    EXPECT_EQ(t.CurrentY(), 3000);
    // Painted on a page: the ink is a narrow, tall strip to the right of x, ending at y.
    const double dpi = 96, scale = dpi / twipsperinch;
    QImage img(static_cast<int>(12240 * scale), static_cast<int>(15840 * scale), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        PainterTarget target(painter, scale);
        target.setfont(FontSpec{"Arial", 9});
        target.setCurrentX(1000);
        target.setCurrentY(3000);
        target.PrintRotated("Homework 12");
    }
    const QRect r = ink(img);
    ASSERT_TRUE(r.isValid());
    // Painted, the text is a tall, narrow strip: its height is the length at this scale within 4
    // pixels, its width at most one text height to the right of x, and its bottom at y.
    EXPECT_GT(r.height(), 3 * r.width());
    EXPECT_NEAR(r.height(), len * scale, 4);
    EXPECT_GE(r.left(), 1000 * scale - 1);
    EXPECT_LE(r.right(), (1000 + measuretextheight(FontSpec{"Arial", 9})) * scale + 1);
    EXPECT_LE(r.bottom(), 3000 * scale + 1);
    EXPECT_GE(r.top(), (3000 - len) * scale - 2);
}

// A run shares the last run's copy of a class only while it is the same class with the same
// students and titles: a class read again holds equal data under new identities, and the pages'
// students are found by identity (the E-Mail of a preview addresses the page's student).
TEST_F(Engine, ARunSharesTheLastCopyOnlyOfTheSameClass)
{
    // shared says whether the second run reuses the first run's copy of the current class; renew()
    // gives a row, or the opened class, a new identity while keeping its data.
    struct Case {
        const char* name;
        std::function<void(ClassRec&)> change;
        bool shared;
    };
    const Case cases[] = {
        {"unchanged", [](ClassRec&) {}, true},
        {"read again", [](ClassRec& c) {
             c.opened.renew();
             for (auto& s : c.students) s.row.renew();
             for (auto& t : c.titles) t.row.renew();
         }, false},
        {"one student another", [](ClassRec& c) { c.students[2].row.renew(); }, false},
        {"one title another", [](ClassRec& c) { c.titles[1].row.renew(); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        reporttest::gradedclass(3, 2);
        auto first = runreport(13);
        ASSERT_EQ(currentrun(), first);
        ClassRec& live = classes[static_cast<std::size_t>(curclass)];
        ASSERT_GE(live.ntitles, 1);
        // Changes the live class between two runs of report 13; the first run is current, so the
        // second decides from it whether to share.
        k.change(live);
        auto second = runreport(13);
        const auto& mine = second->snap.byslot[static_cast<std::size_t>(curclass)];
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine == first->snap.byslot[static_cast<std::size_t>(curclass)], k.shared);
        // Shared or copied, the second run's class carries the live class's opened key and the
        // same student and title rows, so pages find their students by the live identities.
        EXPECT_EQ(mine->opened.key(), live.opened.key());
        for (int s = 1; s <= live.nstudents; ++s) {
            EXPECT_EQ(studentrow(*mine, s), studentrow(live, s)) << "student " << s;
        }
        for (int t = 1; t <= live.ntitles; ++t) {
            EXPECT_EQ(titlerow(*mine, t), titlerow(live, t)) << "title " << t;
        }
    }
}
