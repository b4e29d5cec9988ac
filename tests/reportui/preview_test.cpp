// The preview: zoom and page lists, the print dialog's answers, copies as jobs, the keys and the
// toolbar on a recorded run, and a roster printed from the preview to a PDF file.
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "reportengine/attendtest.h"
#include "reportengine/printmsg.h"
#include "reportui/frmprintpre.h"
#include "reportui/previewlogic.h"
#include "support/keyboard.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "uitest.h"

using namespace tw;
using uitest::StandIn;
using twtest::pdfpages;

TEST(PreviewLists, ZoomEntriesFactorsAndPages)
{
    EXPECT_EQ(zoomentries(), QStringList({" 50 %", " 75 %", " 100 %", " 125 %", " 150 %"}));
    const double factors[] = {0.55, 0.75, 1, 1.25, 1.4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(zoomfactor(i), factors[i]) << i;
    }
    EXPECT_EQ(pageentries(3), QStringList({"Page  1", "Page  2", "Page  3"}));
    EXPECT_TRUE(pageentries(0).isEmpty());
}

TEST(PreviewPrint, TheDialogsAnswerBecomesARange)
{
    struct Case {
        Integer answer;
        const char *single, *from, *to, *copies;
        PrintRange want;
    };
    const int pages = 8;
    const Case cases[] = {
        {-200, "3", "1", "8", "1", {1, 8, 1}},     // all pages
        {-230, "3", "1", "8", "2", {3, 3, 2}},     // single page, two copies
        {-250, "", "5", "2", "1", {5, 5, 1}},      // range reversed: the first page only
        {-250, "", "6", "99", "1", {6, 8, 1}},     // beyond the end stops at the last
        {-250, "", "0", "2", "0", {1, 2, 1}},      // page 0 and zero copies
        {-230, "12", "", "", "-3", {12, 8, 1}},    // a single page past the end: none
        {0, "x", "y", "z", "", {1, 8, 1}},  // no choice made: all pages
    };
    for (const Case& c : cases) {
        EXPECT_EQ(printrange(c.answer, c.single, c.from, c.to, c.copies, pages), c.want)
            << c.answer << " " << c.from << "-" << c.to;
    }
}

namespace {

// What the preview sends to a printer, as a log.
struct RecordingSink : PageSink {
    QStringList log;
    int cancelat = 0;
    bool cancel = false;
    void page(int n) override
    {
        log << QStringLiteral("page %1").arg(n);
        cancel = n == cancelat;
    }
    void newpage() override { log << "new"; }
    void enddoc() override { log << "end"; }
    void killdoc() override { log << "kill"; }
    void restore() override { log << "restore"; }
    void landscape() override { log << "landscape"; }
    bool cancelled() override { return cancel; }
};

}  // namespace

TEST(PreviewPrint, EachCopyIsAJobAndCancelDropsIt)
{
    struct Case {
        const char* what;
        PrintRange r;
        bool monthly;
        int cancelat;
        QStringList log;
        bool done;
    };
    const Case cases[] = {
        {"two copies, two jobs", {2, 3, 2}, false, 0,
         {"page 2", "new", "page 3", "end", "restore", "page 2", "new", "page 3", "end", "restore"},
         true},
        {"one page, no blank sheet", {4, 4, 1}, false, 0, {"page 4", "end", "restore"}, true},
        {"monthly grid in landscape", {1, 2, 1}, true, 0,
         {"landscape", "page 1", "new", "landscape", "page 2", "end", "restore"}, true},
        {"a page past the end prints nothing", {12, 8, 1}, false, 0, {}, true},
        {"cancel during page 2", {1, 3, 2}, false, 2,
         {"page 1", "new", "page 2", "kill", "restore"}, false},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        sink.cancelat = c.cancelat;
        EXPECT_EQ(printcopies(sink, c.r, c.monthly), c.done) << c.what;
        EXPECT_EQ(sink.log, c.log) << c.what << ": " << sink.log.join(",").toStdString();
        EXPECT_EQ(runstate, 1);
    }
}

namespace {

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        reporttest::putclass(3);
        layout.pagesper = 5;
    }
    // A run of `pages` pages of the stand-in layout under `code`, counted by the engine.
    std::shared_ptr<ReportRun> counted(Integer code = 19, int pages = 5)
    {
        auto standin = layout.replace(code);
        layout.pagesper = pages;
        auto run = runreport(code);
        guards.push_back(std::move(standin));  // the preview replays it later
        layout.drawn.clear();
        return run;
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QWidget* button(frmprintpre* w, const char* k)
    {
        return w->Toolbar2->widgetForAction(w->findChild<QAction*>(k));
    }
    void key(frmprintpre* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Whatever control has the focus, the window sees the key first (Up and Down on a page
        // or zoom box are that box's own).
        QTest::keyClick(button(w, "five"), static_cast<Qt::Key>(k), m);
    }
    // A per-student run of the stand-in over the class's three students, a page each: saving it
    // asks which students to write.
    std::shared_ptr<ReportRun> perstudent()
    {
        auto standin = layout.replace(21, Replay::Student);
        layout.pagesper = 1;
        auto run = reporttest::perstudent(21, RunChoice{}, {1, 2, 3});
        guards.push_back(std::move(standin));
        layout.drawn.clear();
        return run;
    }
    StandIn layout;
    std::vector<std::unique_ptr<ReportOverride>> guards;
    ScriptedMsgBox boxes;
};

// A class with attendance in September 2026, the teacher's printer font Arial 11 in portrait, and
// the choice of the monthly grid for that month.
ReportChoice monthlygrid()
{
    attendtest::putattendclass(4, 9, 2026, 9, 2026);
    printer().setFontName("Arial");
    printer().setFontSize(11);
    printer().setOrientation(orientportrait);
    ReportChoice month;
    month.tab = 1;
    month.option = 8;
    month.frommonth = month.tomonth = 9;
    month.fromyear = month.toyear = 2026;
    return month;
}

ReportChoice rosterchoice()
{
    ReportChoice roster;
    roster.tab = 3;
    roster.option = 19;
    return roster;
}

}  // namespace

TEST_F(Preview, OpensOnPageOneAtFullSizeAndPagesWithTheKeys)
{
    frmprintpre* w = showpreview(counted());
    EXPECT_EQ(w->windowTitle(), "Print Preview Portal");
    EXPECT_EQ(w->size->currentText(), " 100 %");
    EXPECT_EQ(w->pagenum->count(), 5);
    EXPECT_EQ(w->Pagel->text(), " 5");
    EXPECT_EQ(w->Pagen->text(), "  1");
    EXPECT_EQ(layout.drawn, std::vector<int>{1});
    // The page picture is the printed page at 100 % (12-point font: no extra height).
    EXPECT_EQ(w->pictheight, printer().Height());
    EXPECT_EQ(w->pictwidth, printer().Width());

    struct Step {
        int key;
        Qt::KeyboardModifiers mod;
        int page;          // page shown after the key
        QString zoom;
    };
    const Step steps[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 2, " 100 %"},
        {Qt::Key_PageDown, Qt::NoModifier, 3, " 100 %"},
        {Qt::Key_PageUp, Qt::NoModifier, 2, " 100 %"},
        {Qt::Key_Plus, Qt::KeypadModifier, 2, " 125 %"},
        {Qt::Key_Plus, Qt::KeypadModifier, 2, " 150 %"},
        {Qt::Key_Plus, Qt::KeypadModifier, 2, " 150 %"},
        {Qt::Key_Plus, Qt::NoModifier, 2, " 150 %"},  // only the keypad's plus zooms
        {Qt::Key_Minus, Qt::KeypadModifier, 2, " 125 %"},
    };
    for (const Step& s : steps) {
        key(w, s.key, s.mod);
        EXPECT_EQ(w->shownpage(), s.page) << s.key;
        EXPECT_EQ(w->size->currentText(), s.zoom) << s.key;
        EXPECT_EQ(layout.drawn.back(), s.page);
    }
    EXPECT_EQ(w->datafolderflag, 1);
    // Scrolling keys move the bars by the large step and stop at their ends.
    key(w, Qt::Key_Down);
    EXPECT_EQ(w->vBar->value(), 600);
    key(w, Qt::Key_End);
    EXPECT_EQ(w->vBar->value(), w->vBar->maximum());
    key(w, Qt::Key_Home);
    EXPECT_EQ(w->vBar->value(), 0);
    key(w, Qt::Key_Left);
    EXPECT_EQ(w->hbar->value(), 0);
    key(w, Qt::Key_Right);
    EXPECT_EQ(w->hbar->value(), 600);
    key(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openpreview(), nullptr);
}

TEST_F(Preview, ZoomIsComputedFromTheFullSizeEveryTime)
{
    auto run = counted();
    frmprintpre* w = showpreview(run);
    const double h = w->pictheight, wd = w->pictwidth;
    struct Case {
        int entry;
        double factor;
        int vmax;
    };
    const Case cases[] = {{0, 0.55, -1}, {1, 0.75, -1}, {3, 1.25, -1}, {4, 1.4, 32767}, {2, 1, -1}};
    for (const Case& c : cases) {
        w->size->setCurrentIndex(c.entry);
        EXPECT_DOUBLE_EQ(w->pictheight, h * c.factor) << c.entry;  // no taller below 100 %
        EXPECT_DOUBLE_EQ(w->pictwidth, wd * c.factor) << c.entry;
        if (c.vmax > 0) {
            EXPECT_EQ(w->vBar->maximum(), c.vmax);
        }
    }
    EXPECT_EQ(w->pictheight, h);  // back at 100 %: exactly as it was
    // A small printer font prints on the same sheet: the page is no higher.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    printer().setFontSize(8);
    w = showpreview(run);
    EXPECT_EQ(w->pictheight, printer().Height());
}

// The page shown is the sheet the run prints on, in its proportions at every zoom: what falls off
// the sheet falls off the page on screen as it does off the paper.
TEST_F(Preview, ThePageKeepsTheSheetsProportionsAtEveryZoom)
{
    struct Case {
        const char* what;
        int paper, orient;
        double fontsize;
        bool monthly;
    };
    const Case cases[] = {
        {"letter", paperletter, orientportrait, 12, false},
        {"A4", papera4, orientportrait, 12, false},
        {"legal across", paperlegal, orientlandscape, 10, false},
        {"letter in 8 points", paperletter, orientportrait, 8, false},
        {"the monthly grid", paperletter, orientportrait, 9, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reporttest::resetprinting();
        reporttest::putclass(60);
        ScriptedModal prompt(uitest::continueprompt());
        ReportChoice choice = k.monthly ? monthlygrid() : rosterchoice();
        printpaper = k.paper;
        printorient = k.orient;
        printer().setFontSize(k.fontsize);
        std::shared_ptr<ReportRun> run = previewrun(choice);
        ASSERT_TRUE(run);
        const PageGeometry sheet = run->snap.geometry;
        if (k.monthly) {
            EXPECT_GT(sheet.sheetwidth, sheet.sheetheight);  // the grid is laid across the sheet
        }
        frmprintpre* w = showpreview(run);
        ASSERT_TRUE(twtest::activate(w));
        w->picture1->setFocus();
        // From 150 % down to 50 % with the keypad's minus, then up again with its plus.
        for (int i = 0; i < 2; ++i) {
            twtest::press(Qt::Key_Plus, Qt::KeypadModifier);
        }
        for (Qt::Key key : {Qt::Key_Minus, Qt::Key_Plus}) {
            for (int step = 0; step < 5; ++step) {
                const double z = w->zoom();
                const QSize page = w->picture1->size();
                SCOPED_TRACE(w->size->currentText().toStdString());
                EXPECT_EQ(page.width(), std::lround(sheet.sheetwidth * z / 15));
                EXPECT_EQ(page.height(), std::lround(sheet.sheetheight * z / 15));
                EXPECT_NEAR(double(page.height()) / page.width(), sheet.sheetheight / sheet.sheetwidth, 0.004);
                EXPECT_EQ(w->picture1->image.size(), page);
                if (step < 4) {
                    twtest::press(key, Qt::KeypadModifier);
                }
            }
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    printpaper = printorient = 0;
}

// The monthly grid's page is the sheet across, whatever the margins and the orientation the
// printer has by the time it is shown.
TEST_F(Preview, TheMonthlyGridIsTheSheetAcrossWhateverItsMargins)
{
    struct Case {
        const char *left, *right;
    };
    const Case cases[] = {{"-500", "-500"}, {"-800", "-330"}, {"", "-1000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        marginleft = c.left;
        marginright = c.right;
        printer().setOrientation(orientlandscape);
        auto run = counted(8, 2);
        const double across = printer().Width(), down = printer().Height();
        ASSERT_GT(across, down);
        printer().setOrientation(orientportrait);  // the teacher's own, put back after the run
        frmprintpre* w = showpreview(run);
        EXPECT_EQ(w->pictwidth, across);
        EXPECT_EQ(w->pictheight, down);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Preview, ToolbarPagesAndAOnePageRunStaysPut)
{
    frmprintpre* w = showpreview(counted());
    const std::pair<const char*, int> steps[] = {{"six", 5}, {"five", 5}, {"four", 4},
                                                 {"three", 1}, {"four", 1}, {"five", 2}};
    for (auto [k, page] : steps) {
        w->toolclick(k);
        EXPECT_EQ(w->shownpage(), page) << k;
    }
    // A second Preview replaces the run: one page now.
    auto one = counted(19, 1);
    ASSERT_EQ(showpreview(one), w);
    EXPECT_EQ(w->pagenum->count(), 1);
    EXPECT_EQ(w->Pagel->text(), " 1");
    for (const char* k : {"four", "five"}) {
        w->toolclick(k);
        EXPECT_EQ(w->shownpage(), 1);
    }
    key(w, Qt::Key_PageDown);
    key(w, Qt::Key_PageUp);
    EXPECT_EQ(w->shownpage(), 1);
    EXPECT_EQ(layout.drawn, std::vector<int>{1});
}

TEST_F(Preview, ClosingPutsThePrinterFontBackAndAsksOnlyForComputedAverages)
{
    struct Case {
        Integer code, method, itemstate, typestate;
        bool asks;
    };
    const Case cases[] = {
        {11, 1, 0, 0, false}, {11, 0, 1, 0, true}, {11, 1, 0, 1, true},
        {11, 3, 0, 2, true},  {11, 1, 1, 0, false}, {19, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        classes[1].weightmethod = c.method;
        classes[1].itemstate = c.itemstate;
        classes[1].typestate = c.typestate;
        auto run = counted(c.code);
        // The run found 11 points upright and left 9 points across.
        oldfontsize = Currency(11);
        oldorient = orientportrait;
        printer().setFontSize(9);
        printer().setOrientation(orientlandscape);
        frmprintpre* w = showpreview(run);
        boxes.answer(mb::No);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(boxes.shown.size(), c.asks ? 1u : 0u) << c.code << " " << c.method;
        if (c.asks && !boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown[0].text, "Save Rounded Averaged Grades? (Recommended)");
            EXPECT_EQ(boxes.shown[0].title, "Save File");
        }
        EXPECT_EQ(printer().FontSize(), 11);
        EXPECT_EQ(printer().Orientation(), orientportrait);
        boxes.answers.clear();
    }
}

TEST_F(Preview, PrintsARangeOfARosterToAPdfFile)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    reporttest::putclass(150);
    ScriptedModal prompt(uitest::continueprompt());
    std::shared_ptr<ReportRun> run = previewrun(rosterchoice());
    ASSERT_TRUE(run);
    ASSERT_GE(run->pagecount(), 3);
    frmprintpre* w = showpreview(run);
    const std::string pdf = tmp.file("range.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ScriptedModal dialog([](QDialog& d) {
        d.findChild<QRadioButton*>("Option3")->click();
        d.findChild<QLineEdit*>("Fpage")->setText("2");
        d.findChild<QLineEdit*>("Topage")->setText("3");
        uitest::click(d, "PrintOK");
    });
    w->toolclick("seven");
    EXPECT_FALSE(printer().jobopen());
    std::vector<QString> pages = pdfpages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0].contains("Page 2"));
    EXPECT_TRUE(pages[1].contains("Page 3"));
    const int first = pagefirst[2];
    EXPECT_TRUE(pages[0].contains(QString::asprintf("Student%03d, Ann", first)));
    // Cancelled dialog: nothing printed.
    ScriptedModal cancel([](QDialog& d) { uitest::click(d, "printcancel"); });
    QFile::remove(QString::fromStdString(pdf));
    w->toolclick("seven");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// Copies printed with no printer installed: one PDF file, asked for once, holding every copy of
// the chosen pages in order.
TEST_F(Preview, AllCopiesGoIntoTheOnePdfAskedForOnce)
{
    twtest::TempDir tmp;
    reporttest::putclass(150);
    ScriptedModal prompt(uitest::continueprompt());
    std::shared_ptr<ReportRun> run = previewrun(rosterchoice());
    ASSERT_TRUE(run);
    ASSERT_GE(run->pagecount(), 3);
    frmprintpre* w = showpreview(run);
    struct Case {
        const char* copies;
        int setup;  // the printer set-up's copies
        std::vector<int> pages;
    };
    const Case cases[] = {{"2", 1, {2, 3, 2, 3}}, {"3", 1, {2, 3, 2, 3, 2, 3}}, {"2", 2, {2, 3, 2, 3, 2, 3, 2, 3}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.copies) + " copies, set-up " + std::to_string(k.setup));
        const std::string pdf = tmp.file("copies.pdf");
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(pdf), QString::fromStdString(tmp.file("second.pdf"))};
        printer().setup.copies = k.setup;
        ScriptedModal dialog([&](QDialog& d) {
            d.findChild<QRadioButton*>("Option3")->click();
            d.findChild<QLineEdit*>("Fpage")->setText("2");
            d.findChild<QLineEdit*>("Topage")->setText("3");
            d.findChild<QLineEdit*>("numcopy")->setText(k.copies);
            uitest::click(d, "PrintOK");
        });
        w->toolclick("seven");
        EXPECT_EQ(dialogs.saves.size(), 1u);
        EXPECT_FALSE(printer().jobopen());
        EXPECT_EQ(printer().setup.copies, k.setup);
        std::vector<QString> pages = twtest::pdfpages(pdf);
        ASSERT_EQ(pages.size(), k.pages.size());
        for (std::size_t n = 0; n < pages.size(); ++n) {
            EXPECT_TRUE(pages[n].contains(QStringLiteral("Page %1").arg(k.pages[n]))) << n;
            EXPECT_TRUE(pages[n].contains(QString::asprintf("Student%03d, Ann", int(pagefirst[k.pages[n]])))) << n;
        }
    }
    printer().setup.copies = 1;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Preview, ClosingTheMonthlyGridPutsThePrintersFontNameBackForTheNextReport)
{
    ASSERT_TRUE(twtest::installed("pdffonts"));
    twtest::TempDir tmp;
    const ReportChoice month = monthlygrid();
    ScriptedModal prompt(uitest::continueprompt());
    std::shared_ptr<ReportRun> grid = previewrun(month);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->snap.font.name, "Times New Roman");  // the grid's own font while it runs
    frmprintpre* w = showpreview(grid);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 11);
    EXPECT_EQ(printer().Orientation(), orientportrait);

    // The next report is counted and printed in Arial (Liberation Sans here), not the grid's font.
    const ReportChoice roster = rosterchoice();
    std::shared_ptr<ReportRun> next = previewrun(roster);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->snap.font.name, "Arial");
    EXPECT_EQ(next->snap.font.size, 11);
    const std::string pdf = tmp.file("roster.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printchoice(roster));
    const QString used = twtest::pdffonts(pdf);
    EXPECT_TRUE(used.contains("LiberationSans")) << used.toStdString();
    EXPECT_FALSE(used.contains("LiberationSerif")) << used.toStdString();
}

TEST_F(Preview, TheToolbarIsReachedWithTabAndCtrlPPrints)
{
    frmprintpre* w = showpreview(counted());
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto button = [w](const char* k) { return w->Toolbar2->widgetForAction(w->findChild<QAction*>(k)); };
    auto focused = [] {
        QWidget* f = QApplication::focusWidget();
        if (auto* b = qobject_cast<QToolButton*>(f); b && b->defaultAction()) {
            return b->defaultAction()->objectName();
        }
        return f ? f->objectName() : QString();
    };
    // Tab runs through the twelve buttons in their order, then the zoom and the page lists.
    button("one")->setFocus();
    QStringList order;
    for (int i = 0; i < 14; ++i) {
        order << focused();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine",
                                  "ten", "eleven", "twelve", "size", "pagenum"}));

    // Space on a button presses it; Ctrl+P prints from anywhere in the window.
    ScriptedModal dialogs([](QDialog& d) { uitest::click(d, "printcancel"); });
    QTest::keyClick(button("five"), Qt::Key_Space);
    EXPECT_EQ(w->shownpage(), 2);
    QTest::keyClick(button("seven"), Qt::Key_Space);
    EXPECT_EQ(dialogs.shown, std::vector<QString>{"printmsg"});
    w->pagenum->setFocus();
    QTest::keyClick(w->pagenum, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown, std::vector<QString>({"printmsg", "printmsg"}));
    EXPECT_EQ(curindex, -189);  // cancelled: nothing printed
    QTest::keyClick(button("twelve"), Qt::Key_Space);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openpreview(), nullptr);
}

// The print dialog by keyboard alone, from Ctrl+P in the preview: the keyboard starts on the range
// with its place framed, arrows, Space and typing choose, Enter prints, Esc cancels.
TEST_F(Preview, ThePrintDialogIsDrivenByTheKeyboard)
{
    using twtest::press;
    twtest::TempDir tmp;
    reporttest::putclass(150);
    ScriptedModal prompt(uitest::continueprompt());
    std::shared_ptr<ReportRun> run = previewrun(rosterchoice());
    ASSERT_TRUE(run);
    const int pages = run->pagecount();
    ASSERT_GE(pages, 3);
    frmprintpre* w = showpreview(run);
    struct Case {
        const char* what;
        std::function<void()> keys;  // in the dialog, after it opens
        std::vector<int> printed;    // the pages in the PDF; none when cancelled
    };
    std::vector<int> all;
    for (int n = 1; n <= pages; ++n) {
        all.push_back(n);
    }
    const Case cases[] = {
        {"Enter prints every page", [] { press(Qt::Key_Return); }, all},
        {"Single Page 3",
         [] {
             press(Qt::Key_Down);   // onto "Single Page"
             press(Qt::Key_Space);  // chosen
             press(Qt::Key_Tab);    // its box, the page shown selected
             twtest::typekeys("3");
             press(Qt::Key_Enter);
         },
         {3}},
        {"Pages 2 to 3 in the keypad's Enter",
         [] {
             press(Qt::Key_Down);
             press(Qt::Key_Down);   // onto "Pages"
             press(Qt::Key_Space);
             press(Qt::Key_Tab);    // from
             twtest::typekeys("2");
             press(Qt::Key_Tab);    // to
             twtest::typekeys("3");
             press(Qt::Key_Enter, Qt::KeypadModifier);
         },
         {2, 3}},
        {"Esc prints nothing", [] { press(Qt::Key_Escape); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string pdf = tmp.file("keys.pdf");
        QFile::remove(QString::fromStdString(pdf));
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(twtest::activate(w));
        w->picture1->setFocus();
        bool shown = false;
        ScriptedModal dialog([&](QDialog& d) {
            shown = true;
            ASSERT_TRUE(twtest::activate(&d));
            QWidget* f = QApplication::focusWidget();
            ASSERT_EQ(f, d.findChild<QRadioButton*>("Option1")) << twtest::focusname();
            // What the style reads to frame the focus.
            QStyleOption look;
            look.initFrom(f);
            EXPECT_TRUE(look.state & QStyle::State_HasFocus);
            EXPECT_TRUE(look.state & QStyle::State_KeyboardFocusChange) << "the focus is not shown";
            k.keys();
        });
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(printer().jobopen());
        if (k.printed.empty()) {
            EXPECT_EQ(curindex, -189);
            EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
            continue;
        }
        const std::vector<QString> got = pdfpages(pdf);
        ASSERT_EQ(got.size(), k.printed.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i].contains(QStringLiteral("Page %1").arg(k.printed[i]))) << i;
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The monthly grid's preview left open while the teacher runs another report: that report is
// counted in the teacher's font, size and orientation, the grid's Print still prints the grid in
// its own font, and no printout leaves the printer in the grid's font.
TEST_F(Preview, AnOpenMonthlyGridLeavesTheTeachersFontToTheNextReport)
{
    ASSERT_TRUE(twtest::installed("pdffonts"));
    twtest::TempDir tmp;
    const ReportChoice month = monthlygrid();
    auto teachers = [](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(printer().FontName(), "Arial");
        EXPECT_EQ(printer().FontSize(), 11);
        EXPECT_EQ(printer().Orientation(), orientportrait);
    };
    ScriptedModal prompt(uitest::continueprompt());
    std::shared_ptr<ReportRun> grid = previewrun(month);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->snap.font.name, "Times New Roman");
    EXPECT_GT(grid->snap.geometry.sheetwidth, grid->snap.geometry.sheetheight);
    teachers("the grid counted, its preview open");
    frmprintpre* w = showpreview(grid);

    const ReportChoice roster = rosterchoice();
    std::shared_ptr<ReportRun> next = previewrun(roster);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->snap.font.name, "Arial");
    EXPECT_EQ(next->snap.font.size, 11);
    EXPECT_LT(next->snap.geometry.sheetwidth, next->snap.geometry.sheetheight);
    teachers("a second report counted");

    // The grid printed from a preview showing it (the window shows the last run; a second
    // window is opened for the grid).
    frmprintpre* gridview = new frmprintpre(grid);
    gridview->show();
    const std::string pdf = tmp.file("grid.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    QStringList named;  // what the print dialog says the pages print in
    ScriptedModal dialog([&named](QDialog& d) {
        for (const char* label : {"FontNameV", "FontSizeV", "Orient"}) {
            named << d.findChild<QLabel*>(label)->text();
        }
        uitest::click(d, "PrintOK");
    });
    gridview->toolclick("seven");
    EXPECT_EQ(named, QStringList({"Times New Roman", "9", "Landscape"}));
    teachers("the grid printed");
    const QString used = twtest::pdffonts(pdf);
    EXPECT_TRUE(used.contains("LiberationSerif")) << used.toStdString();
    EXPECT_FALSE(used.contains("LiberationSans")) << used.toStdString();
    gridview->close();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    teachers("the previews closed");
}

// The Save frame waits for its answer: while it is up no key pages, zooms, redraws or prints, and
// the toolbar and both boxes stay off, wherever in the frame the keyboard is; its own controls
// take their keys as in any window. Its Cancel, by the keyboard, gives the window its keys back;
// Escape closes the window with the frame up too.
TEST_F(Preview, TheSaveFrameHoldsThePageAndTheZoomUntilItIsAnswered)
{
    using twtest::press;
    frmprintpre* w = showpreview(perstudent());
    ASSERT_EQ(w->pages(), 3);
    ASSERT_TRUE(twtest::activate(w));
    w->picture1->setFocus();
    press(Qt::Key_PageDown);
    ASSERT_EQ(w->shownpage(), 2);
    button(w, "nine")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);  // Save to Text File: three students, so the question
    ASSERT_TRUE(w->Frame1->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), w->Command5) << twtest::focusname();
    layout.drawn.clear();
    ScriptedModal dialogs([](QDialog& d) { uitest::click(d, "printcancel"); });
    struct Key {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const Key keys[] = {
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier},  {"Page Up", Qt::Key_PageUp, Qt::NoModifier},
        {"Home", Qt::Key_Home, Qt::NoModifier},           {"End", Qt::Key_End, Qt::NoModifier},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier},   {"keypad -", Qt::Key_Minus, Qt::KeypadModifier},
        {"Up", Qt::Key_Up, Qt::NoModifier},               {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Left", Qt::Key_Left, Qt::NoModifier},           {"Right", Qt::Key_Right, Qt::NoModifier},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier},
    };
    for (QWidget* at : std::initializer_list<QWidget*>{w->Command5, w->all, w->current, w->Command7}) {
        for (const Key& k : keys) {
            SCOPED_TRACE(at->objectName().toStdString() + ", " + k.what);
            at->setFocus(Qt::TabFocusReason);
            press(k.key, k.mods);
            EXPECT_EQ(w->shownpage(), 2);
            EXPECT_EQ(w->size->currentText(), " 100 %");
            EXPECT_TRUE(layout.drawn.empty()) << "page " << layout.drawn.back() << " was drawn";
            EXPECT_EQ(w->vBar->value(), 0);
            EXPECT_EQ(w->hbar->value(), 0);
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_FALSE(w->Toolbar2->isEnabled());
            EXPECT_FALSE(w->size->isEnabled());
            EXPECT_FALSE(w->pagenum->isEnabled());
            EXPECT_TRUE(w->Frame1->isVisible());
        }
    }
    // The arrows choose between the frame's options, as between any options.
    w->all->setChecked(true);
    w->all->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), w->current) << twtest::focusname();
    EXPECT_TRUE(w->current->isChecked());
    press(Qt::Key_Up);
    EXPECT_TRUE(w->all->isChecked());

    // Cancel, by its own key: nothing saved, the controls and the window's keys back.
    w->Command7->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    EXPECT_FALSE(w->Frame1->isVisible());
    EXPECT_EQ(opcode, 189);
    EXPECT_TRUE(w->Toolbar2->isEnabled());
    EXPECT_TRUE(w->pagenum->isEnabled());
    w->picture1->setFocus();
    press(Qt::Key_PageDown);
    EXPECT_EQ(w->shownpage(), 3);
    EXPECT_EQ(layout.drawn, std::vector<int>{3});

    // Escape with the frame up closes the preview, as Escape always does there: no Save dialog,
    // nothing written.
    ScriptedDialogs files;
    button(w, "ten")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_TRUE(w->Frame1->isVisible());
    w->current->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openpreview(), nullptr);
    EXPECT_TRUE(files.saves.empty());
}

// Up and Down on the closed page or zoom box step that box, one entry a key, as a box does in any
// window: the page is drawn once a step, not scrolled, and the keyboard stays in the box for the
// next step. Alt+Down opens the box's list, where Escape shuts the list alone.
TEST_F(Preview, UpAndDownStepTheClosedPageAndZoomBoxes)
{
    using twtest::press;
    frmprintpre* w = showpreview(counted(19, 3));
    ASSERT_TRUE(twtest::activate(w));
    struct Step {
        Qt::Key key;
        int page;       // shown after the key
        QString zoom;
    };
    struct Case {
        const char* box;
        std::vector<Step> steps;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {"pagenum",
         {{Qt::Key_Down, 2, " 100 %"}, {Qt::Key_Down, 3, " 100 %"}, {Qt::Key_Down, 3, " 100 %"},
          {Qt::Key_Up, 2, " 100 %"}, {Qt::Key_Up, 1, " 100 %"}, {Qt::Key_Up, 1, " 100 %"}},
         {2, 3, 2, 1}},
        {"size",
         {{Qt::Key_Down, 1, " 125 %"}, {Qt::Key_Down, 1, " 150 %"}, {Qt::Key_Down, 1, " 150 %"},
          {Qt::Key_Up, 1, " 125 %"}, {Qt::Key_Up, 1, " 100 %"}, {Qt::Key_Up, 1, " 75 %"}},
         {1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = w->findChild<QComboBox*>(c.box);
        box->setFocus(Qt::TabFocusReason);
        layout.drawn.clear();
        for (const Step& s : c.steps) {
            press(s.key);
            EXPECT_EQ(w->shownpage(), s.page);
            EXPECT_EQ(w->size->currentText(), s.zoom);
            EXPECT_EQ(w->vBar->value(), 0) << "the page scrolled";
            EXPECT_EQ(QApplication::focusWidget(), box) << twtest::focusname();
        }
        EXPECT_EQ(layout.drawn, c.drawn);
        EXPECT_TRUE(w->Toolbar2->isEnabled());
        press(Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+Down opened no list";
        press(Qt::Key_Escape);
        EXPECT_FALSE(QApplication::activePopupWidget());
        ASSERT_EQ(openpreview(), w) << "Escape in the list closed the preview";
    }
    // Elsewhere Up and Down still scroll the page.
    w->picture1->setFocus();
    press(Qt::Key_Down);
    EXPECT_EQ(w->vBar->value(), 600);
}

namespace {

// Opens a closed box's list with a click and clicks entry `index` in it, as the teacher does.
void choosewithmouse(QComboBox* box, int index)
{
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000))
        << "a click opened no list";
    QAbstractItemView* list = box->view();
    // A list takes no click in the moment after it opened (the click that opened it).
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint at = list->visualRect(box->model()->index(index, 0)).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 2000))
        << "the list stayed open";
}

// Opens a box's list with Alt+Down, moves to entry `index` with the arrows and takes it with Enter.
void choosewithkeys(QComboBox* box, int index)
{
    box->setFocus(Qt::TabFocusReason);
    twtest::press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+Down opened no list";
    // Keys in an open list go to the list, as the window system hands them.
    auto listkey = [](Qt::Key k) {
        twtest::keydown(k);
        twtest::keyup(k);
    };
    for (int i = box->currentIndex(); i < index; ++i) {
        listkey(Qt::Key_Down);
    }
    listkey(Qt::Key_Return);
    ASSERT_FALSE(QApplication::activePopupWidget()) << "the list stayed open";
}

}  // namespace

// A page or zoom chosen from the box's list, with the mouse or with the keys, leaves the keyboard
// on the page, the one already shown too: Up and Down then scroll it, and the page chosen stays
// shown. (Stepping the closed
// box with Up and Down keeps the keyboard in the box: the test above.)
TEST_F(Preview, APageOrZoomChosenFromTheListLeavesTheKeysOnThePage)
{
    using twtest::press;
    struct Case {
        const char* what;
        const char* box;
        bool mouse;
        int entry;
        int page;  // shown after the choice, and after Down
        QString zoom;
    };
    const Case cases[] = {
        {"page by mouse", "pagenum", true, 2, 3, " 100 %"},
        {"page by keys", "pagenum", false, 1, 2, " 100 %"},
        {"zoom by mouse", "size", true, 3, 1, " 125 %"},
        {"zoom by keys", "size", false, 4, 1, " 150 %"},
        {"the page shown, chosen again by mouse", "pagenum", true, 0, 1, " 100 %"},
        {"the page shown, chosen again by keys", "pagenum", false, 0, 1, " 100 %"},
        {"the zoom shown, chosen again by mouse", "size", true, 2, 1, " 100 %"},
        {"the zoom shown, chosen again by keys", "size", false, 2, 1, " 100 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmprintpre* w = showpreview(counted(19, 3));
        ASSERT_TRUE(twtest::activate(w));
        auto* box = w->findChild<QComboBox*>(c.box);
        if (c.mouse) {
            choosewithmouse(box, c.entry);
        } else {
            choosewithkeys(box, c.entry);
        }
        ASSERT_EQ(box->currentIndex(), c.entry);
        EXPECT_EQ(QApplication::focusWidget(), w->picture1) << twtest::focusname();
        layout.drawn.clear();
        press(Qt::Key_Down);
        EXPECT_EQ(w->shownpage(), c.page);
        EXPECT_EQ(w->size->currentText(), c.zoom);
        EXPECT_EQ(w->vBar->value(), 600);
        EXPECT_TRUE(layout.drawn.empty()) << "Down redrew the page";
        press(Qt::Key_Up);
        EXPECT_EQ(w->vBar->value(), 0);
        EXPECT_EQ(w->shownpage(), c.page);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
