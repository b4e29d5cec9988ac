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
#include <vector>

#include "platform/locale.h"
#include "platform/msgbox.h"
#include "reportui/dispatch.h"
#include "reportui/frmprintall.h"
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

void savedhtml(const ReportRun& run, const Case& k, const twtest::TempDir& tmp)
{
    const std::string path = tmp.file("roll.htm");
    ASSERT_TRUE(writehtml(run, path, 1));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The table's rows of cells: the headings (no cells), codes, dates, a row per student.
    QXmlStreamReader xml(bytes);
    std::vector<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr")) {
            rows.emplace_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("td") && !rows.empty()) {
            rows.back() << xml.readElementText().trimmed();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_GE(rows.size(), 3u);
    ASSERT_EQ(rows[2].size(), static_cast<qsizetype>(k.shown.size()) + 1) << rows[2].join('|').toStdString();
    EXPECT_EQ(rows[2].mid(1), list(k.shown));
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
