// Reports printed through the real printer path to a PDF file (no printer installed), read back
// with pdftotext -layout: the expected lines on the expected pages, as many pages as counted.
#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "reportengine/printmsg.h"
#include "reportengine/rosterreports.h"
#include "reporttest.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "support/localeguard.h"

using namespace tw;
using twtest::pdfpages;

namespace {

// True when each text appears in the page after the one before it.
bool inorder(const QString& page, const std::vector<QString>& texts, QString* missing)
{
    // Scans forward from `at`, so each text must start at or after the end of the one matched
    // before it; for page "A B A" and texts {"A", "A"} the first match is at 0, `at` becomes 1 and
    // the second is found at 4. An empty list is true, and `missing` is written only when a text
    // is not found.
    qsizetype at = 0;
    for (const QString& t : texts) {
        qsizetype k = page.indexOf(t, at);
        if (k < 0) {
            *missing = t;
            return false;
        }
        // Moving past the whole match keeps two equal texts from both matching the same
        // characters.
        at = k + t.size();
    }
    return true;
}

// Each test checks that pdftotext is there and starts from reset printing; `boxes` records every
// message box the code shows and `tmp` holds the PDF files the tests write.
class Pdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test here runs without
        // the reader.
        ASSERT_TRUE(twtest::installed("pdftotext"));
        reporttest::resetprinting();
    }
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

// Each case prints one roster-style report to its own PDF and checks page 1's texts in order, the
// footer of every page, and for the paged roster reports that each page holds just the students
// its page-map entry names.
TEST_F(Pdf, ReportsPrintedToAFileReadBackPageByPage)
{
    struct Case {
        Integer code;
        int students;
        Integer mode;
        std::vector<QString> pageone;  // in order on page 1
    };
    // Taken once before the loop, so every case and every page is compared with the same header
    // date.
    const QString date = headerdate();
    const Case cases[] = {
        {19, 90, 68, {date, "Class Roster Printout", "Holiday List", "NAME", "ID", "NOTES",
                      "1", "Student001, Ann", "1001", "2", "Student002, Ann"}},
        {23, 90, 82, {date, "Class Roster Printout Grid Form", "ID", "NAME", "NOTES", "1001",
                      "|Student001, Ann", "|"}},
        {20, 30, 57, {date, "Student Home Contact Form", "Student001, Ann", "ID: 1001",
                      "Home Phone:", "Parent's Work Phone:", "E-Mail Address:", "Parent's Name:",
                      "Address:", "Student002, Ann"}},
        {21, 30, 57, {date, "Student Home Contact Form", "Student004, Ann", "ID: 1004", "Page 1"}},
        {22, 3, 57, {date, "Class Information Printout", "School", "Lakeside Middle School",
                     "Class Designation", "Teacher's Name", "Ms. Dana Whitfield", "Room Number"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Reset for each case so no class, option or output file from the case before carries
        // over.
        reporttest::resetprinting();
        reporttest::putclass(c.students);
        // These globals are read while the report counts its pages, so they are set before
        // runreport; "Holiday List" is the text page 1 of report 19 is expected to show.
        nameid = c.mode;
        msgtext = "Holiday List";
        curindex = 4;
        auto run = runreport(c.code);
        ASSERT_GE(run->pagecount(), 1);
        const std::string pdf = tmp.file("report" + std::to_string(c.code) + ".pdf");
        // Sends the printer's output to this case's file, so pdfpages below reads only this run.
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        // After printrun returns true no print job stays open.
        EXPECT_FALSE(printer().jobopen());
        std::vector<QString> pages = pdfpages(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
        QString missing;
        EXPECT_TRUE(inorder(pages[0], c.pageone, &missing))
            << "missing on page 1: " << missing.toStdString() << "\n" << pages[0].toStdString();
        // `k` is 1-based for the page map and the footer, while `pages` from pdfpages is 0-based,
        // hence `pages[k - 1]`.
        for (int k = 1; k <= run->pagecount(); ++k) {
            const QString& page = pages[k - 1];
            if (c.code != 22) {
                EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(k))) << k;
            } else {
                EXPECT_FALSE(page.contains("Page")) << "no footer";
            }
            // Reports 21 and 22 get only the footer check; their students are not checked against
            // the page map.
            if (c.code == 21 || c.code == 22) {
                continue;
            }
            // Each page holds the students of its page-map entry, in order, and no others.
            std::vector<QString> rows;
            for (int i = run->pages[k].first; i <= run->pages[k].last; ++i) {
                rows.push_back(QString::asprintf("Student%03d", i));
            }
            EXPECT_TRUE(inorder(page, rows, &missing)) << "page " << k << " lacks " << missing.toStdString();
            // The comma after the number matches the name, not a longer text; a page starting at
            // student 46 must not show "Student045,".
            if (run->pages[k].first > 1) {
                EXPECT_FALSE(page.contains(QString::asprintf("Student%03d,", run->pages[k].first - 1)))
                    << "page " << k;
            }
            if (k > 1) {
                EXPECT_FALSE(page.contains(date)) << "only page 1 has the full header";
            }
        }
    }
    // No case may raise a message box while counting or printing.
    EXPECT_TRUE(boxes.shown.empty());
}

// Report 24 is counted by hand: the page setup is measured on a hidden target first, then each of
// the three students gets one countpart call with the same page counter, and endcount closes the
// count.
TEST_F(Pdf, SummaryAttendanceOnePagePerStudent)
{
    ASSERT_TRUE(reporttest::openclass(std::string(TW_FIXTURES) + "/reports/periods.TLK"));
    nameid = 68;
    sortstudents();
    printoptions.parentsig = true;
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(24);
    Integer page = 1;
    // Student `i` alone is counted in call `i`, so the three students give the three pages checked
    // below.
    for (Integer i = 1; i <= 3; ++i) {
        countpart(*run, i, i, page);
    }
    endcount(run);
    const std::string pdf = tmp.file("report24.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    const std::vector<QString> pages = pdfpages(pdf);
    ASSERT_EQ(pages.size(), 3u);
    const char* names[] = {"Baker, Sam 4402", "Nguyen, Anh 4407", "Ortiz, Lucia 4410"};
    // Page k (0-based) belongs to names[k] and carries footer k + 1.
    for (int k = 0; k < 3; ++k) {
        QString missing;
        EXPECT_TRUE(inorder(pages[k], {headerdate(), QStringLiteral("Summary of Attendance for ") + names[k],
                                       "TOTAL", "TITLE", "CODE", "ABSENCE", "LATE", "CUT", "EXC", "SPA",
                                       "NOTE", "ABS", "First Quarter (entered by the office)", "Q1",
                                       "Second Quarter", "Q2", "Semester One Final Exam Week", "EXM",
                                       "Parent's Signature", QStringLiteral("Page %1").arg(k + 1)},
                            &missing))
            << "page " << k + 1 << " lacks " << missing.toStdString() << "\n" << pages[k].toStdString();
    }
}

// No output file is set here, so the job asks for one through the save dialog; ScriptedDialogs
// answers each dialog from `files` in order and records each dialog in `saves`.
TEST_F(Pdf, WithNoFileNamedNothingIsPrinted)
{
    reporttest::putclass(5);
    auto run = runreport(19);
    const std::string chosen = tmp.file("chosen.pdf");
    {
        // The teacher names the file when the job opens.
        ScriptedDialogs dialogs;
        // One queued answer, so exactly one save dialog is expected.
        dialogs.files.push_back(QString::fromStdString(chosen));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        ASSERT_EQ(dialogs.saves.size(), 1u);
        EXPECT_EQ(pdfpages(chosen).size(), 1u);
    }
    {
        // Cancelled: the run stops, nothing is written.
        ScriptedDialogs dialogs;
        // std::nullopt answers the dialog as cancelled: printrun returns false, runstate is 2 and
        // no job stays open.
        dialogs.files.push_back(std::nullopt);
        EXPECT_FALSE(printrun(*run, 1, run->pagecount()));
        EXPECT_EQ(runstate, 2);
        EXPECT_FALSE(printer().jobopen());
    }
}

// Cancel on the progress form while a page is being drawn, with no printer: the job and its file
// are dropped, and what the page still draws before the run notices asks for no other file.
TEST_F(Pdf, CancelWhilePrintingAsksForNoOtherFile)
{
    // 200 students give more than two pages, so drawing is still going on when the cancel lands.
    reporttest::putclass(200);
    auto run = runreport(19);
    ASSERT_GT(run->pagecount(), 2);
    const std::string chosen = tmp.file("chosen.pdf");
    const std::string second = tmp.file("second.pdf");
    ScriptedDialogs dialogs;
    dialogs.files.push_back(QString::fromStdString(chosen));
    // If the run asked for a file a second time, this answer would be used and "second.pdf" would
    // exist, which the checks below rule out.
    dialogs.files.push_back(QString::fromStdString(second));  // taken only by a second dialog
    // The teacher clicks Cancel while the pages are being drawn.
    bool clicked = false;
    int seen = 0;
    // An interval of 0 fires the timeout on each pass of the event loop while printrun runs it,
    // and the handler looks for the visible progress form.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The click waits for the third time the form is seen visible, so it comes after
            // drawing has begun; `clicked` keeps it to a single click.
            if (auto* form = qobject_cast<printmsg*>(w); form && form->isVisible() && !clicked && ++seen > 2) {
                clicked = true;
                watch.stop();
                form->cancel->click();
            }
        }
    });
    watch.start(0);
    // Cancelled: printrun returns false, runstate is 2, only one dialog was shown, no job is open
    // and neither file exists.
    EXPECT_FALSE(printrun(*run, 1, run->pagecount()));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(runstate, 2);
    EXPECT_EQ(dialogs.saves.size(), 1u);
    EXPECT_FALSE(printer().jobopen());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(chosen)));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(second)));
    // The next printout asks again and prints.
    ASSERT_TRUE(printrun(*run, 1, 1));
    EXPECT_EQ(dialogs.saves.size(), 2u);
    EXPECT_EQ(pdfpages(second).size(), 1u);
}

// ---- the grading-scheme printouts through the editors' Print buttons ---------------------------

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/portal.h"
#include "reportengine/install.h"
#include "reportengine/schemeprints.h"

namespace {

// Stands in for an open grading editor: a window of the editor's name with its grid.
struct FakeEditor {
    // A top-level widget named as the editor window, with a FlexGrid child named as its grid;
    // `rows + 1` leaves row 0 for the headings, so data rows run from 1 to `rows`.
    FakeEditor(const char* window, const char* gridname, int rows, int cols)
    {
        w.setObjectName(window);
        grid = new FlexGrid(&w);
        grid->setObjectName(gridname);
        grid->grid().setRows(rows + 1);
        grid->grid().setCols(cols);
    }
    // `w` is declared before `grid`, so it is built first and can be the grid's parent; Qt deletes
    // the grid with `w`.
    QWidget w;
    FlexGrid* grid;
};

}  // namespace

TEST_F(Pdf, SchemePrintoutsFromTheEditorsGrids)
{
    // Registers the portals so openportal below can find "printweights", "printpoints" and
    // "printpercents".
    installreportengineportals();
    reporttest::putclass(3);
    ClassRec& c = classes[1];
    c.ntitles = 40;
    // The titles are 1-based, so 40 titles need 41 slots with slot 0 unused.
    c.titles.resize(41);
    for (int i = 1; i <= 40; ++i) {
        c.titles[i].title = "Homework " + std::to_string(i) + "   ";
    }
    FakeEditor weights("frmweights", "grdgrade", 40, 4);
    // Row `i` of the weights grid stands for title `i`: column 1 the type, 2 the old weight, 3 the
    // new, giving "HW", "1" and "101" for row 1 as page 1 expects.
    for (int i = 1; i <= 40; ++i) {
        weights.grid->grid().setTextMatrix(i, 1, "HW");
        weights.grid->grid().setTextMatrix(i, 2, QString::number(i));
        weights.grid->grid().setTextMatrix(i, 3, QString::number(100 + i));
    }
    // The type names carry blanks around them, while the printout is expected to show "1 Type1"
    // and, on the last page, "26 Type26".
    FakeEditor percents("frmpercents", "typegrid", 26, 6);
    for (int i = 1; i <= 26; ++i) {
        percents.grid->grid().setTextMatrix(i, 0, QString("  Type%1 ").arg(i));
        percents.grid->grid().setTextMatrix(i, 2, "T" + QString::number(i));
        percents.grid->grid().setTextMatrix(i, 5, "N" + QString::number(i));
    }
    struct Case {
        const char* portal;
        std::vector<QString> first;  // in order on page 1
        QString lastrow;
    };
    const Case cases[] = {
        {"printweights",
         {"Weights Printout", "NAME", "Types", "OLD WTS.", "NEW WTS.", "1", "Homework 1", "HW", "1",
          "101"},
         "Homework 40"},
        {"printpoints", {"Points Printout", "MAX PTS.", "COUNT IN", "TOTAL PTS.", "Homework 1"},
         "Homework 40"},
        {"printpercents",
         {"Weights Printout by Type", "NAME", "Types", "# of", "OLD %", "NEW %", "Items",
          "1 Type1", "T1", "N1"},
         "26 Type26"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.portal);
        const std::string pdf = tmp.file(std::string(k.portal) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        curindex = 0;
        {
            // continueprompt answers the modal the portal shows; the only modal expected is the
            // progress form "printmsg".
            ScriptedModal modal(reporttest::continueprompt);
            openportal(k.portal);
            EXPECT_EQ(modal.shown, std::vector<QString>{"printmsg"});
        }
        std::vector<QString> pages = pdfpages(pdf);
        ASSERT_FALSE(pages.empty());
        // The global `pagecount` left by the printout must match the pages in the file.
        EXPECT_EQ(static_cast<int>(pages.size()), pagecount);
        QString missing;
        EXPECT_TRUE(inorder(pages[0], k.first, &missing)) << missing.toStdString() << "\n"
                                                         << pages[0].toStdString();
        EXPECT_TRUE(pages.back().contains(k.lastrow));
        for (int p = 1; p <= static_cast<int>(pages.size()); ++p) {
            EXPECT_TRUE(pages[p - 1].contains(QStringLiteral("Page %1").arg(p)));
        }
        // Only page 1 carries the column headings, so "NAME" is absent from page 2.
        if (pages.size() > 1) {
            EXPECT_FALSE(pages[1].contains("NAME")) << "later pages have no headings";
        }
        EXPECT_EQ(printer().FontSize(), 12) << "the printer's font is put back";
    }
    // Cancel at the title prompt prints nothing.
    const std::string none = tmp.file("none.pdf");
    printer().setoutputfile(QString::fromStdString(none));
    {
        // Pressing the button named "exit" on the modal cancels the printout, so no PDF file is
        // created.
        ScriptedModal modal([](QDialog& d) {
            QTest::mouseClick(d.findChild<QPushButton*>("exit"), Qt::LeftButton);
        });
        openportal("printweights");
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(none)));
    // Clears the output file so later printing in this test class does not write to "none.pdf".
    printer().setoutputfile(QString());
}

// Eighty students give a run of several pages; after it the printer's font is back at 12-point
// Times New Roman.
TEST_F(Pdf, PrintingLeavesThePrinterFontAsItWas)
{
    reporttest::putclass(80);
    auto run = runreport(19);
    printer().setoutputfile(QString::fromStdString(tmp.file("font.pdf")));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    EXPECT_EQ(printer().FontSize(), 12);
    EXPECT_EQ(printer().FontName(), "Times New Roman");
}

// ---- rotated text on the real printer ---------------------------------------------------------

TEST_F(Pdf, RotatedTextRunsUpwardOnThePrintedPage)
{
    const std::string pdf = tmp.file("rotated.pdf");
    Printer& p = printer();
    p.setoutputfile(QString::fromStdString(pdf));
    p.setFontName("Arial");
    p.setFontSize(9);
    // Positions are in twips; the PDF reader reports points with y growing down the page, hence
    // the division by twipsperpoint below.
    p.setCurrentX(1000);
    p.setCurrentY(5000);
    p.PrintRotated("Homework");
    p.setCurrentX(3000);
    p.setCurrentY(5000);
    p.Print("Level");
    // EndDoc ends the job so the file is complete before pdfwords reads it.
    p.EndDoc();
    const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf);
    const twtest::PdfWord* turned = nullptr;
    const twtest::PdfWord* level = nullptr;
    for (const twtest::PdfWord& w : words) {
        if (w.text == "Homework") {
            turned = &w;
        } else if (w.text == "Level") {
            level = &w;
        }
    }
    ASSERT_NE(turned, nullptr);
    ASSERT_NE(level, nullptr);
    // The measured width of "Homework" in 9-point Arial, in points, is the height the turned word
    // should have.
    const double len = measuretextwidth("Homework", FontSpec{"Arial", 9}) / twipsperpoint;
    // Turned: narrow and tall, standing right of x, ending at y and as long as it measures.
    EXPECT_GT(turned->ymax - turned->ymin, 3 * (turned->xmax - turned->xmin));
    EXPECT_NEAR(turned->ymax - turned->ymin, len, 2);
    EXPECT_NEAR(turned->xmin, 1000.0 / twipsperpoint, 2);
    EXPECT_NEAR(turned->ymax, 5000.0 / twipsperpoint, 2);
    // Level text keeps its width along the line.
    EXPECT_GT(level->xmax - level->xmin, level->ymax - level->ymin);
}

// ---- the attendance reports on paper ------------------------------------------------------------

#include "attendtest.h"
#include "platform/locale.h"
#include "platform/textcodec.h"

TEST_F(Pdf, AttendanceReportsReadBackOnThePagesOfTheirMap)
{
    // English month and weekday names, so "Mo", "Tu" and "November," can be matched.
    twtest::LocaleGuard keep(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        Integer code;
        std::vector<QString> everypage;  // on every page, in order
    };
    const Case cases[] = {
        {8, {"Attendance Summary", "Mo", "Tu", "Student", "Student", "Name", "ID"}},
        {9, {"NAME", "ID", "TOTAL ABSENCE", "LATE"}},
        {16, {"ATTENDANCE SUMMARY", "NAME", "ID", "Abs"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        reporttest::resetprinting();
        // Seventy-five students over November and December 2027 make every one of these reports
        // run to more than one page.
        attendtest::putattendclass(75, 11, 2027, 12, 2027);
        attendtest::putperiods({{"Fall", "F", 2, 1, "2027-11-01", "2027-12-31"}, {"Typed", "T", 1, 0, "", ""},
                                {"Spring", "S", 2, 2, "2027-11-01", "2027-12-31"}},
                               "2    ", "1", " 3/ 4/ 5/ 6/");
        RunChoice choice;
        choice.periodindex = 1;
        // Report 8 is the monthly grid counted over the months 11 to 12 of 2027; the other codes
        // are counted with period index 1.
        auto run = k.code == 8 ? attendtest::monthrun(11, 2027, 12) : attendtest::counted(k.code, choice);
        ASSERT_GT(run->pagecount(), 1);
        const std::string pdf = tmp.file("attend" + std::to_string(k.code) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        const std::vector<QString> pages = pdfpages(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
        for (int p = 1; p <= run->pagecount(); ++p) {
            SCOPED_TRACE(p);
            const QString& page = pages[p - 1];
            QString missing;
            EXPECT_TRUE(inorder(page, k.everypage, &missing)) << missing.toStdString() << "\n" << page.toStdString();
            std::vector<QString> rows;
            // The page-map students in order, then the page's own footer after them.
            for (int i = run->pages[p].first; i <= run->pages[p].last; ++i) {
                rows.push_back(QString::asprintf("Student%03d,", i));
            }
            rows.push_back(QStringLiteral("Page %1").arg(p));
            EXPECT_TRUE(inorder(page, rows, &missing)) << "lacks " << missing.toStdString();
            // When `first` is 1 this looks for "Student000,", which no class here has, so the
            // check always holds there.
            EXPECT_FALSE(page.contains(QString::asprintf("Student%03d,", run->pages[p].first - 1)));
            EXPECT_FALSE(page.contains(QString::asprintf("Student%03d,", run->pages[p].last + 1)));
        }
        if (k.code == 8) {
            // A month over several pages carries its title and headings on each; December
            // starts on a page of its own.
            EXPECT_TRUE(pages[1].contains("November,")) << pages[1].toStdString();
            EXPECT_TRUE(pages.back().contains("December,"));
        }
    }
}

TEST_F(Pdf, OneStudentsDatesContinueOnTheStudentsNextPage)
{
    // A fixed M/d/yyyy short date, so the dates the test builds match the printed ones.
    twtest::LocaleGuard keep(QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("M/d/yyyy"));
    attendtest::putattendclass(2, 1, 2026, 12, 2026);
    for (int d = 1; d <= classes[1].ndays; ++d) {
        // With 365 days the odd days 1, 3, ..., 365 are 183 absences and the even days are 182
        // lates, the two counts checked at the end.
        classes[1].students[1].dailycodes[d] = d % 2 ? "A" : "L";
    }
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(15, RunChoice{});
    Integer page = 1;
    // Each student is counted in its own countpart call with the same page counter, so student 2's
    // pages follow student 1's.
    countpart(*run, 1, 1, page);
    countpart(*run, 2, 2, page);
    endcount(run);
    ASSERT_GT(run->pagecount(), 2);
    const std::string pdf = tmp.file("dates.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
    const std::vector<QString> pages = pdfpages(pdf);
    ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
    QString all;
    for (int p = 1; p <= run->pagecount(); ++p) {
        const QString& text = pages[p - 1];
        const int student = run->pages[p].student;
        // Pads the student number to three digits with zeros, so student 1 reads "Student001".
        EXPECT_TRUE(text.contains(QStringLiteral("Attendance for Student%1, Ann").arg(student, 3, 10, QChar('0'))));
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(p)));
        // Only the first student's pages are joined, so the date list is checked over that student
        // alone.
        if (student == 1) {
            all += text;
        }
    }
    // Every date once, in order, over the first student's pages.
    QString missing;
    std::vector<QString> dates;
    // Odd days only, the absent ones; the blank after each date keeps it from matching the start
    // of a longer word.
    for (int d = 1; d <= classes[1].ndays; d += 2) {
        dates.push_back(fromclass(shortdatetext(classes[1].days[d].daydate)) + " ");
    }
    dates.push_back("Number of Absences is 183 ");
    // simplified() trims the last blank, so one is added back for the last text to match.
    EXPECT_TRUE(inorder(all.simplified() + " ", dates, &missing)) << missing.toStdString();
    EXPECT_TRUE(all.simplified().contains("Number of Lates is 182"));
}

// ---- the grade reports -------------------------------------------------------------------------

namespace {

// Splits on any run of whitespace and drops empty pieces, so pdftotext's layout spacing does not
// matter.
QStringList words(const QString& text) { return text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts); }

// The words of the texts a page drew, in order, are in the printed page in that order.
bool holdswords(const QString& page, const RecordingTarget& drawn, QString* missing)
{
    // Each drawn text's words are looked for forward from `at`, skipping printed words that match
    // none; for a drawn "Title 1" and a printed "x Title 1 y" both words are found. The first word
    // with no later match is written to `missing`.
    const QStringList printed = words(page);
    qsizetype at = 0;
    for (const auto& op : drawn.ops) {
        if (op.kind != RecordingTarget::TextOp) {
            continue;
        }
        for (const QString& w : words(op.text)) {
            while (at < printed.size() && printed[at] != w) {
                ++at;
            }
            if (at == printed.size()) {
                *missing = w;
                return false;
            }
            ++at;
        }
    }
    return true;
}

}  // namespace

TEST_F(Pdf, GradeReportsPrintedAfterThePreviewHoldWhatItsPagesHeld)
{
    struct Case {
        Integer code;
        int students, titles, periods;
        // An empty list means a whole-class report through runreport; otherwise one student per
        // page through perstudent.
        std::vector<int> chosen;  // the students of a per-student report
    };
    const Case cases[] = {
        {1, 30, 24, 3, {}},       {11, 30, 24, 3, {}},     {12, 4, 70, 2, {1, 3, 4}},
        {13, 4, 70, 2, {2, 4}},   {17, 3, 12, 2, {1, 3}},  {18, 3, 12, 2, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        reporttest::resetprinting();
        reporttest::gradedclass(c.students, c.titles, c.periods);
        RunChoice choice;
        choice.options.attendance1 = choice.options.attendance = true;
        choice.options.comment1 = choice.options.comments = true;
        choice.options.printcode = true;
        // runreport takes no choice, so the global options are set to the same choice the
        // per-student runs get.
        printoptions = choice.options;
        auto run = c.chosen.empty() ? runreport(c.code) : reporttest::perstudent(c.code, choice, c.chosen);
        ASSERT_GE(run->pagecount(), 2);
        // The preview shows every page first.
        std::vector<RecordingTarget> preview(static_cast<std::size_t>(run->pagecount()) + 1);
        // Every page is drawn for the preview before the same run prints, and the PDF must still
        // hold what each preview page drew.
        for (int k = 1; k <= run->pagecount(); ++k) {
            printpage(*run, preview[static_cast<std::size_t>(k)], static_cast<Integer>(k));
        }
        const std::string pdf = tmp.file("grades" + std::to_string(c.code) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        const std::vector<QString> pages = pdfpages(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
        for (int k = 1; k <= run->pagecount(); ++k) {
            const QString& page = pages[static_cast<std::size_t>(k - 1)];
            const PageEntry& e = run->pages[static_cast<std::size_t>(k)];
            QString missing;
            EXPECT_TRUE(holdswords(page, preview[static_cast<std::size_t>(k)], &missing))
                << "page " << k << " lacks " << missing.toStdString() << "\n" << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(k))) << k;
            // The students the page map puts on the page, with their marks, and no other.
            for (int i = 1; i <= c.students; ++i) {
                const QString name = QString::asprintf("Student%03d, Ann %d", i, 1000 + i);
                // A whole-class page holds students `first` to `last`; a per-student page holds
                // only `student`.
                const bool here = c.chosen.empty() ? (i >= e.first && i <= e.last) : i == e.student;
                EXPECT_EQ(page.contains(name), here) << "page " << k << ", " << name.toStdString();
            }
            // For reports 12 and 13 on a page that starts within the titles, the last title row is
            // the lesser of the page's `last` and the title count, checked with its code and that
            // student's mark.
            if ((c.code == 12 || c.code == 13) && e.first <= c.titles) {
                // The page's grade rows: title, code and the student's mark.
                const int last = std::min<int>(e.last, c.titles);
                const std::string mark = classes[1].students[static_cast<std::size_t>(e.student)]
                                             .grades[static_cast<std::size_t>(last)];
                EXPECT_TRUE(inorder(page, {QStringLiteral("Title %1").arg(e.first),
                                           QStringLiteral("Title %1 ").arg(last),
                                           QStringLiteral("C%1").arg(last), QString::fromStdString(mark)},
                                    &missing))
                    << "page " << k << " lacks " << missing.toStdString();
                // The blank after the number keeps "Title 7 " from matching "Title 70".
                EXPECT_FALSE(page.contains(QStringLiteral("Title %1 ").arg(last + 1))) << k;
            }
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The roll book of a class with one, two or three titles, printed with "Print Code Details": the
// legend's page holds the heading and every title's row, its footer where it was counted.
TEST_F(Pdf, TheRollBookLegendIsPrintedForEvenOneTitle)
{
    for (int titles : {1, 2, 3}) {
        SCOPED_TRACE(titles);
        reporttest::resetprinting();
        // Four students and 1, 2 or 3 titles give two pages, the second being the legend.
        auto run = reporttest::rollbookrun(4, titles);
        ASSERT_EQ(run->pagecount(), 2);
        const std::string pdf = tmp.file("rollbook" + std::to_string(titles) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        const std::vector<QString> pages = pdfpages(pdf);
        ASSERT_EQ(pages.size(), 2u);
        std::vector<QString> legend = {"TITLE", "CODE", "TYPE", "DATE", "MAX.", "SCORE"};
        for (int j = 1; j <= titles; ++j) {
            // One legend row per title; `typecycle` is 0-based, so title `j` takes entry `j - 1`,
            // its trailing blanks trimmed.
            const QString row[] = {QStringLiteral("Title %1").arg(j), QStringLiteral("C%1").arg(j),
                                   fromclass(rtrim(reporttest::typecycle[j - 1])), "09/10/2026", "10"};
            legend.insert(legend.end(), std::begin(row), std::end(row));
        }
        legend.insert(legend.end(), {"CATEGORY", "Page 2"});
        QString missing;
        EXPECT_TRUE(inorder(pages[1], legend, &missing))
            << "lacks " << missing.toStdString() << "\n" << pages[1].toStdString();
        EXPECT_FALSE(pages[1].contains(headerdate())) << "a legend page has no header";
        // The footer stands on the line the counting put it.
        const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf);
        // The test takes words.size() as no footer found: the first search must find page 2's
        // footer and a second search after it must find none.
        const std::size_t footer = reporttest::pdffooter(words, 2);
        ASSERT_LT(footer, words.size());
        EXPECT_EQ(reporttest::pdffooter(words, 2, footer + 1), words.size()) << "one footer of page 2";
        reporttest::expectfooterascounted(*run, 2, words[footer]);
    }
}
