// The roll book "By Date - ALL" of a class whose dates were entered in the teacher's own form,
// chosen in the report selection portal and counted as Preview counts it: the row of dates
// under the codes shows each title's day and month, without its year, each date apart from the
// next, on the preview's page, on paper (the PDF read back), in the text file and in the HTML.
#include <QFile>
#include <QRadioButton>
#include <QTabBar>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/locale.h"
#include "platform/msgbox.h"
#include "reportengine/rollbook.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintall.h"
#include "support/oldfixturewriter.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "uitest.h"

using namespace tw;

namespace {

struct Case {
    const char* name;
    QLocale locale;
    std::vector<const char*> stored;  // the titles' dates as entered, in title order
    std::vector<QString> shown;       // the row of dates, earliest first
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"year first (sv_SE)", QLocale(QLocale::Swedish, QLocale::Sweden),
         {"2026-09-15", "2026-09-08", "2026-10-01", "2026-09-22"},
         {"09-08", "09-15", "09-22", "10-01"}},
        {"year first with slashes", QLocale(QLocale::Swedish, QLocale::Sweden),
         {"2026/12/19", "2026/12/20", "2026/11/30", "2026/12/01"},
         {"11/30", "12/01", "12/19", "12/20"}},
        {"month first (en_US), five-character dates", QLocale(QLocale::English, QLocale::UnitedStates),
         {"12/19/2026", "12/20/2026", "11/30/2026", "12/1/2026"},
         {"11/30", "12/1", "12/19", "12/20"}},
        {"day first with dashes", QLocale(QLocale::English, QLocale::UnitedKingdom),
         {"19-12-2026", "20-12-2026", "30-11-2026", "01-12-2026"},
         {"30-11", "01-12", "19-12", "20-12"}},
    };
    return all;
}

// Three students, four titles coded C1..C4 with the case's dates; student i's mark of title j is
// 10 i + j.
void makeclass(const Case& k, const std::string& filepath)
{
    reporttest::putclass(3);
    ClassRec& c = classes[1];
    c.filepath = filepath;
    c.ntitles = static_cast<Integer>(k.stored.size());
    c.titles.assign(k.stored.size() + 1, GradeTitleRec{});
    for (std::size_t j = 1; j <= k.stored.size(); ++j) {
        GradeTitleRec& t = c.titles[j];
        t.title = "Title " + std::to_string(j);
        t.code = "C" + std::to_string(j);
        t.itemtype = "HW";
        t.itemdate = k.stored[j - 1];
        t.maxscore = 100;
    }
    for (int i = 1; i <= 3; ++i) {
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        s.grades.assign(k.stored.size() + 1, Text());
        for (std::size_t j = 1; j <= k.stored.size(); ++j) {
            s.grades[j] = std::to_string(10 * i + static_cast<int>(j));
        }
    }
}

// Print Full Class, Roll Book, By Date - ALL, names with IDs, then Preview's count.
std::shared_ptr<ReportRun> rollbookbydate() { return uitest::rollbookrun(68, true); }

// The columns (from 1) at which the blank-separated words of a line start.
std::vector<int> wordcolumns(const QString& line)
{
    std::vector<int> out;
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(line); it.hasNext();) {
        out.push_back(static_cast<int>(it.next().capturedStart()) + 1);
    }
    return out;
}

QStringList words(const QString& line) { return line.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

QStringList list(const std::vector<QString>& v) { return QStringList(v.begin(), v.end()); }

void previewpage(const ReportRun& run, const Case& k, const twtest::TempDir&)
{
    ASSERT_EQ(run.pagecount(), 1);
    RecordingTarget page;
    printpage(run, page, 1);
    // Each date drawn once, all on one line, left to right in date order, each beginning at
    // its column's code and ending before the next date begins.
    std::vector<const RecordingTarget::Op*> dates;
    for (const QString& d : k.shown) {
        const RecordingTarget::Op* found = nullptr;
        int n = 0;
        for (const auto& op : page.ops) {
            if (op.kind == RecordingTarget::TextOp && op.text == d) {
                found = &op;
                ++n;
            }
        }
        ASSERT_EQ(n, 1) << d.toStdString() << " among " << reporttest::texts(page).size() << " texts:\n"
                        << list(reporttest::texts(page)).join('|').toStdString();
        dates.push_back(found);
    }
    std::vector<double> columns;
    static const QRegularExpression code(QStringLiteral("^C\\d$"));
    for (const auto& op : page.ops) {
        if (op.kind == RecordingTarget::TextOp && code.match(op.text).hasMatch()) {
            columns.push_back(op.x);
        }
    }
    std::sort(columns.begin(), columns.end());
    ASSERT_EQ(columns.size(), dates.size());
    for (std::size_t j = 0; j < dates.size(); ++j) {
        EXPECT_DOUBLE_EQ(dates[j]->y, dates[0]->y) << j;
        EXPECT_DOUBLE_EQ(dates[j]->x, columns[j]) << j;
        if (j + 1 < dates.size()) {
            const double end = dates[j]->x + measuretextwidth(dates[j]->text, dates[j]->font);
            EXPECT_LT(end, dates[j + 1]->x) << dates[j]->text.toStdString() << " runs into the next";
        }
    }
    // No text of the page is a year's first digits.
    for (const QString& t : reporttest::texts(page)) {
        EXPECT_NE(t, QStringLiteral("20"));
    }
}

void printedpage(const ReportRun& run, const Case& k, const twtest::TempDir& tmp)
{
    const std::string pdf = tmp.file(std::string("rollbook ") + k.name + ".pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(run, 1, run.pagecount()));
    const std::vector<twtest::PdfWord> all = twtest::pdfwords(pdf);
    // The line of the first date, read back: the dates in order, as separate words.
    const auto first = std::find_if(all.begin(), all.end(),
                                    [&](const twtest::PdfWord& w) { return w.text == k.shown[0]; });
    ASSERT_NE(first, all.end()) << "no " << k.shown[0].toStdString() << " on the page";
    QStringList line;
    for (const twtest::PdfWord& w : all) {
        if (std::abs(w.ymin - first->ymin) < 1) {
            line << w.text;
        }
    }
    EXPECT_EQ(line, list(k.shown));
}

void savedtext(const ReportRun& run, const Case& k, const twtest::TempDir& tmp)
{
    const std::string path = tmp.file("roll.txt");
    ASSERT_TRUE(writereport(run, path, 1));
    const QStringList lines = QString::fromLatin1(twtest::slurp(path)).split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 6);
    // The heading "GRADES", the codes in date order, the dates, an empty line, the first
    // student (Student001: marks 11..14).
    ASSERT_TRUE(lines[1].startsWith("NAME and ID")) << lines[1].toStdString();
    const QString codes = lines[2], dates = lines[3], student = lines[5];
    EXPECT_EQ(words(dates), list(k.shown)) << dates.toStdString();
    ASSERT_TRUE(student.startsWith("Student001, Ann  1001")) << student.toStdString();
    // Each code, date and mark starts at its column, at least one blank after the text
    // before it.
    const std::vector<int> at = wordcolumns(codes);
    ASSERT_EQ(at.size(), k.shown.size()) << codes.toStdString();
    EXPECT_EQ(at.front(), 50);
    EXPECT_EQ(wordcolumns(dates), at) << dates.toStdString();
    std::vector<int> marks = wordcolumns(student);
    ASSERT_GE(marks.size(), k.shown.size());
    marks.erase(marks.begin(), marks.end() - static_cast<long>(k.shown.size()));
    EXPECT_EQ(marks, at) << student.toStdString();
}

// The cells of a web page's tables, row by row; `error` says why the page could not be read.
std::vector<QStringList> tablerows(const std::string& path, QString& error)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open ") + f.fileName();
        return {};
    }
    QXmlStreamReader xml(f.readAll());
    std::vector<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr")) {
            rows.emplace_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("td") && !rows.empty()) {
            rows.back() << xml.readElementText().trimmed();
        }
    }
    if (xml.hasError()) {
        error = xml.errorString();
    }
    return rows;
}

void savedhtml(const ReportRun& run, const Case& k, const twtest::TempDir& tmp)
{
    const std::string path = tmp.file("roll.htm");
    ASSERT_TRUE(writehtml(run, path, 1));
    // The table's rows of cells: the headings (no cells), codes, dates, a row per student.
    QString error;
    const std::vector<QStringList> rows = tablerows(path, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GE(rows.size(), 3u);
    ASSERT_EQ(rows[2].size(), static_cast<qsizetype>(k.shown.size()) + 1) << rows[2].join('|').toStdString();
    EXPECT_EQ(rows[2].mid(1), list(k.shown));
}

// The row of dates as page 1 of the preview draws it: the texts of the first line below the
// codes, left to right.
QStringList previewdates(const ReportRun& run, int pagenumber)
{
    RecordingTarget page;
    printpage(run, page, pagenumber);
    static const QRegularExpression code(QStringLiteral("^C\\d+$"));
    double codes = -1;
    for (const auto& op : page.ops) {
        if (op.kind == RecordingTarget::TextOp && code.match(op.text).hasMatch()) {
            codes = op.y;
        }
    }
    double below = std::numeric_limits<double>::max();
    for (const auto& op : page.ops) {
        if (op.kind == RecordingTarget::TextOp && op.y > codes) {
            below = std::min(below, op.y);
        }
    }
    std::vector<const RecordingTarget::Op*> line;
    for (const auto& op : page.ops) {
        if (op.kind == RecordingTarget::TextOp && op.y == below) {
            line.push_back(&op);
        }
    }
    std::sort(line.begin(), line.end(), [](const auto* a, const auto* b) { return a->x < b->x; });
    QStringList out;
    for (const auto* op : line) {
        out << op->text;
    }
    return out;
}

// The rows of dates of every page, one block after the other (each block's pages head the same
// dates once).
QStringList previewdates(const ReportRun& run)
{
    QStringList out;
    for (int page = 1; page <= run.pagecount(); ++page) {
        const QStringList dates = previewdates(run, page);
        if (page == 1 || run.pages[static_cast<std::size_t>(page)].first == 1) {
            out << dates;
        }
    }
    return out;
}

// The row of dates of the text file (its fourth line), word by word.
QStringList textdates(const ReportRun& run, const twtest::TempDir& tmp)
{
    const std::string path = tmp.file("dates.txt");
    EXPECT_TRUE(writereport(run, path, 1));
    const QStringList lines = QString::fromLatin1(twtest::slurp(path)).split(QStringLiteral("\r\n"));
    return words(lines.value(3));
}

// The row of dates of the web page (its table's third row), cell by cell after the names' cell.
QStringList htmldates(const ReportRun& run, const twtest::TempDir& tmp)
{
    const std::string path = tmp.file("dates.htm");
    EXPECT_TRUE(writehtml(run, path, 1));
    QString error;
    const std::vector<QStringList> rows = tablerows(path, error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return rows.size() > 2 ? rows[2].mid(1) : QStringList{QStringLiteral("(no row of dates)")};
}

class RollBookDates : public ::testing::Test {
protected:
    void SetUp() override { reporttest::resetprinting(); }
    void TearDown() override { resetuserlocale(); }
    // Each case in its own locale, counted and checked by `check` (a case that fails does not
    // stop the others).
    void eachcase(void (*check)(const ReportRun&, const Case&, const twtest::TempDir&))
    {
        for (const Case& k : cases()) {
            SCOPED_TRACE(k.name);
            setuserlocale(k.locale);
            makeclass(k, tmp.file("Period 3.TLK"));
            const auto run = rollbookbydate();
            ASSERT_TRUE(run) << "the run was refused";
            check(*run, k, tmp);
        }
    }
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

TEST_F(RollBookDates, ThePreviewsPageShowsEachDateWithoutItsYearUnderItsColumn)
{
    eachcase(previewpage);
}

// Five characters are wider than the four a column holds in a font whose characters are all as
// wide as "N".
TEST_F(RollBookDates, InAFixedWidthFontThePagesDatesStandApartToo)
{
    printer().setFontName("Courier New");
    eachcase(previewpage);
}

TEST_F(RollBookDates, ThePrintedPageReadsEachDateWithoutItsYear)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    eachcase(printedpage);
}

TEST_F(RollBookDates, TheTextFileKeepsEachDateApartInItsColumn)
{
    eachcase(savedtext);
}

TEST_F(RollBookDates, TheWebPageShowsEachDateWithoutItsYear)
{
    eachcase(savedhtml);
}

// A title whose date is text that is no date is cut to its column as it is and widens none: the
// roll book of 200 titles takes as many pages, and its text file as many columns a block, as
// with a date there.
TEST_F(RollBookDates, ATitleDatedWithTextThatIsNoDateWidensNoColumn)
{
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    std::vector<std::string> dates;
    for (int j = 0; j < 200; ++j) {
        dates.push_back("9/" + std::to_string(1 + j % 9) + "/2026");
    }
    // Pages, and the columns of the text file's first block of codes.
    const auto measure = [&](const char* font, const char* seventh) {
        Case k{"200 titles", QLocale(QLocale::English, QLocale::UnitedStates), {}, {}};
        for (std::size_t j = 0; j < dates.size(); ++j) {
            k.stored.push_back(j == 6 ? seventh : dates[j].c_str());
        }
        printer().setFontName(QString::fromLatin1(font));
        printer().setFontSize(10);
        makeclass(k, tmp.file("Period 3.TLK"));
        const auto run = rollbookbydate();
        EXPECT_TRUE(run) << "the run was refused";
        if (!run) {
            return std::pair<int, std::vector<int>>();
        }
        const std::string path = tmp.file("roll.txt");
        EXPECT_TRUE(writereport(*run, path, 1));
        const QStringList lines = QString::fromLatin1(twtest::slurp(path)).split(QStringLiteral("\r\n"));
        EXPECT_GT(lines.size(), 2);
        return std::pair(static_cast<int>(run->pagecount()), wordcolumns(lines.value(2)));
    };
    for (const char* font : {"Times New Roman", "Arial"}) {
        const auto [pages, columns] = measure(font, "9/7/2026");
        EXPECT_GT(pages, 1) << font;
        for (const char* text : {"Rd ch. 4/5", "Read ch. 4/5", "Quiz"}) {
            SCOPED_TRACE(std::string(font) + ", " + text);
            const auto [textpages, textcolumns] = measure(font, text);
            EXPECT_EQ(textpages, pages);
            EXPECT_EQ(textcolumns, columns);
        }
    }
}

// A run shows the dates row it was counted with: a page drawn, or a file saved, after the
// teacher's date form changed reads the run's own dates, not the form's new cut (the columns
// were measured for the old one).
TEST_F(RollBookDates, APageOrAFileOfARunShowsTheDatesItWasCountedWith)
{
    const Case k{"two-digit year first (sv_SE)", QLocale(QLocale::Swedish, QLocale::Sweden),
                 {"25-09-19", "25-09-08", "25-10-01", "25-09-22"},
                 {"09-08", "09-19", "09-22", "10-01"}};
    setuserlocale(k.locale);
    makeclass(k, tmp.file("Period 3.TLK"));
    const auto run = rollbookbydate();
    ASSERT_TRUE(run) << "the run was refused";
    // Under de_DE the same texts read day first, the year last ("25-09").
    setuserlocale(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(cutkey("25-09-19"), "25-09");
    EXPECT_EQ(previewdates(*run).join(' ').toStdString(), list(k.shown).join(' ').toStdString());
    EXPECT_EQ(textdates(*run, tmp).join(' ').toStdString(), list(k.shown).join(' ').toStdString());
    EXPECT_EQ(htmldates(*run, tmp).join(' ').toStdString(), list(k.shown).join(' ').toStdString());
}

// An older-layout class's dates, written month first with a two-digit year, under a day-first
// form (de_DE): each shows its first two runs, the year cut off where it stands, in date order.
// The class holds dates that fit only month first (10/13/98), so a date that reads either way
// (10/11/98) is read month first too: 11 and 12 October come before 13 October.
TEST_F(RollBookDates, AnOlderClassDatedMonthFirstShowsItsDatesUnderADayFirstForm)
{
    struct Older {
        const char* name;
        std::string bytes;           // the class file
        std::vector<QString> shown;  // the row of dates, earliest first
    };
    twtest::OldClass later = twtest::makeoldclass(7, 3, 3, 0, 0, 0);
    const char* dates[] = {"12/19/08", "10/13/98", "09/15/08"};
    for (std::size_t j = 0; j < 3; ++j) {
        later.titles[j].itemdate = dates[j];
    }
    later.setcounts();
    const Older cases[] = {
        {"the older fixture (10/11/98 to 10/17/98)",
         twtest::slurp(std::string(TW_FIXTURES) + "/old/assorted7.TLK"),
         {"10/11", "10/12", "10/13", "10/14", "10/15", "10/16", "10/17"}},
        {"years 1998 and 2008", twtest::writeold(later), {"10/13", "09/15", "12/19"}},
    };
    for (const Older& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_FALSE(k.bytes.empty());
        setuserlocale(QLocale(QLocale::German, QLocale::Germany));
        reporttest::resetprinting();
        const std::string cls = tmp.file("Period 2.TLK");
        twtest::spit(cls, k.bytes);
        ASSERT_TRUE(reporttest::openclass(cls));
        ASSERT_EQ(classes[1].ntitles, static_cast<Integer>(k.shown.size()));
        const auto run = rollbookbydate();
        ASSERT_TRUE(run) << "the run was refused";
        EXPECT_EQ(previewdates(*run).join(' ').toStdString(), list(k.shown).join(' ').toStdString());
        EXPECT_EQ(textdates(*run, tmp).join(' ').toStdString(), list(k.shown).join(' ').toStdString());
        EXPECT_EQ(htmldates(*run, tmp).join(' ').toStdString(), list(k.shown).join(' ').toStdString());
    }
}
