// The monthly attendance grid in the teacher's own language: the month's title and the weekday
// heads on the page, the printed PDF and the HTML file in the locale's letters; the text file,
// which is windows-1252, in the locale's names where the code page holds them all, else English.
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "reportengine/monthattend.h"
#include "reportengine/textwriter.h"
#include "attendtest.h"
#include "reporttest.h"
#include "support/localeguard.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"

using namespace tw;
using Op = RecordingTarget::Op;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// September 2023 (the 1st a Friday) in a locale: its title and the heads of its first seven days
// as the page shows them, and as the text file writes them.
struct Case {
    const char* name;
    QLocale locale;
    QString title;
    std::vector<QString> week;
    QString filetitle;
    QString fileweek;
};

const QString englishtitle = QStringLiteral("Attendance Summary - September,  2023");
const QString englishweek = QStringLiteral("|Fr|Sa|Su|Mo|Tu|We|Th|");

std::vector<Case> cases()
{
    return {
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), englishtitle,
         {"Fr", "Sa", "Su", "Mo", "Tu", "We", "Th"}, englishtitle, englishweek},
        // Letters beyond ASCII that windows-1252 holds stay the locale's in the text file too.
        {"sv_SE", QLocale(QLocale::Swedish, QLocale::Sweden), u8("Attendance Summary - september,  2023"),
         {"Fr", u8("Lö"), u8("Sö"), u8("Må"), "Ti", "On", "To"},
         u8("Attendance Summary - september,  2023"), u8("|Fr|Lö|Sö|Må|Ti|On|To|")},
        {"bg_BG", QLocale(QLocale::Bulgarian, QLocale::Bulgaria), u8("Attendance Summary - септември,  2023"),
         {u8("Пт"), u8("Сб"), u8("Нд"), u8("Пн"), u8("Вт"), u8("Ср"), u8("Чт")}, englishtitle, englishweek},
        // The month as it stands alone, not the form of a date ("сентября").
        {"ru_RU", QLocale(QLocale::Russian, QLocale::Russia), u8("Attendance Summary - сентябрь,  2023"),
         {u8("Пт"), u8("Сб"), u8("Вс"), u8("Пн"), u8("Вт"), u8("Ср"), u8("Чт")}, englishtitle, englishweek},
        // Every abbreviated name begins with the article "ال": the narrow names tell the days
        // apart. A left-to-right mark keeps the comma and the year after the month.
        {"ar_SA", QLocale(QLocale::Arabic, QLocale::SaudiArabia),
         u8("Attendance Summary - سبتمبر\u200E,  2023"),
         {u8("ج"), u8("س"), u8("ح"), u8("ن"), u8("ث"), u8("ر"), u8("خ")}, englishtitle, englishweek},
        {"ja_JP", QLocale(QLocale::Japanese, QLocale::Japan), u8("Attendance Summary - 9月,  2023"),
         {u8("金"), u8("土"), u8("日"), u8("月"), u8("火"), u8("水"), u8("木")}, englishtitle, englishweek},
        // windows-1252 holds some of its names but not "września" nor "Śr": English throughout,
        // not a file in two languages.
        {"pl_PL", QLocale(QLocale::Polish, QLocale::Poland), u8("Attendance Summary - wrzesień,  2023"),
         {"Pt", "So", "Ni", "Po", "Wt", u8("Śr"), "Cz"}, englishtitle, englishweek},
    };
}

// Three students and the days of September 2023, some with codes.
void septemberclass()
{
    reporttest::resetprinting();
    attendtest::putattendclass(3, 9, 2023, 9, 2023);
    attendtest::setcode(1, 2023, 9, 4, "A");
    attendtest::setcode(2, 2023, 9, 5, "L");
}

// The heads of the days on the first heading line, left to right: the texts on the line of the
// first total letter "A", left of it.
std::vector<QString> dayheads(const RecordingTarget& t)
{
    const auto total = std::find_if(t.ops.begin(), t.ops.end(), [](const Op& op) {
        return op.kind == RecordingTarget::TextOp && op.text == "A";
    });
    std::vector<std::pair<double, QString>> line;
    if (total == t.ops.end()) {
        return {};
    }
    for (const Op& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.y == total->y && op.x < total->x) {
            line.emplace_back(op.x, op.text);
        }
    }
    std::sort(line.begin(), line.end());
    std::vector<QString> out;
    for (const auto& [x, text] : line) {
        out.push_back(text);
    }
    return out;
}

// The first seven repeated over the month's 30 days.
std::vector<QString> month(const std::vector<QString>& week)
{
    std::vector<QString> out;
    for (int d = 0; d < 30; ++d) {
        out.push_back(week[static_cast<std::size_t>(d % 7)]);
    }
    return out;
}

// A text read back from a PDF as its letters: the reader's presentation forms of Arabic letters
// as the letters, without the marks of direction it or the title puts in.
QString readletters(const QString& read)
{
    QString out = read.normalized(QString::NormalizationForm_KC);
    out.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return out;
}

std::string joined(const std::vector<QString>& texts)
{
    return QStringList(texts.begin(), texts.end()).join(' ').toStdString();
}

class MonthLocale : public ::testing::Test {
protected:
    void TearDown() override { resetuserlocale(); }
    // The month counted under each locale of the table, as the portal counts it.
    template <class Check>
    void eachlocale(Check check)
    {
        for (const Case& k : cases()) {
            SCOPED_TRACE(k.name);
            twtest::LocaleGuard locale(k.locale);
            septemberclass();
            classes[1].filepath = (std::filesystem::path(tmp.path()) / "Homeroom.TLK").string();
            check(k, attendtest::monthrun(9, 2023, 9));
        }
    }
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

TEST_F(MonthLocale, ThePageShowsTheLocalesMonthAndWeekdays)
{
    eachlocale([](const Case& k, std::shared_ptr<ReportRun> run) {
        ASSERT_EQ(run->pagecount(), 1);
        RecordingTarget t;
        printpage(*run, t, 1);
        const auto title = std::find_if(t.ops.begin(), t.ops.end(), [&](const Op& op) {
            return op.kind == RecordingTarget::TextOp && op.text.startsWith("Attendance Summary");
        });
        ASSERT_NE(title, t.ops.end());
        EXPECT_EQ(title->text, k.title);
        EXPECT_EQ(joined(dayheads(t)), joined(month(k.week)));
        for (const Op& op : t.ops) {
            EXPECT_FALSE(op.kind == RecordingTarget::TextOp && op.text.contains('?')) << op.text.toStdString();
        }
    });
}

TEST_F(MonthLocale, ThePrintedPageReadsBackInTheLocalesLetters)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    eachlocale([this](const Case& k, std::shared_ptr<ReportRun> run) {
        const std::string pdf = tmp.file(std::string(k.name) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, 1));
        const std::vector<QString> pages = twtest::pdfpages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(readletters(pages[0]).simplified().contains(readletters(k.title).simplified())) << pages[0].toStdString();
        EXPECT_FALSE(pages[0].contains('?'));
        // The heads of the days where the page put them: the words on the line of the first
        // total letter "A", left of it.
        const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf);
        const twtest::PdfWord* total = nullptr;
        for (const twtest::PdfWord& w : words) {
            if (w.text == "A" && (!total || w.ymin < total->ymin)) {
                total = &w;
            }
        }
        ASSERT_NE(total, nullptr);
        std::vector<std::pair<double, QString>> line;
        for (const twtest::PdfWord& w : words) {
            const double middle = (w.ymin + w.ymax) / 2;  // the heads are smaller than "A"
            if (middle > total->ymin && middle < total->ymax && w.xmax <= total->xmin) {
                line.emplace_back(w.xmin, readletters(w.text));
            }
        }
        std::sort(line.begin(), line.end());
        QStringList heads;
        for (const auto& [x, text] : line) {
            heads.push_back(text);
        }
        EXPECT_EQ(heads.join(' ').toStdString(), joined(month(k.week))) << pages[0].toStdString();
    });
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MonthLocale, TheTextFileNamesTheMonthInALanguageItsCodePageHolds)
{
    eachlocale([this](const Case& k, std::shared_ptr<ReportRun> run) {
        const std::string path = tmp.file(std::string(k.name) + ".txt");
        ASSERT_TRUE(writereport(*run, path, 1));
        const std::string bytes = twtest::slurp(path);
        EXPECT_EQ(bytes.find('?'), std::string::npos) << bytes;
        const QStringList lines = fromclass(bytes).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QString(29, ' ') + k.filetitle);
        EXPECT_TRUE(lines[1].trimmed().startsWith(k.fileweek)) << lines[1].toStdString();
    });
}

TEST_F(MonthLocale, TheHtmlFileShowsTheLocalesLettersInItsCodePage)
{
    eachlocale([this](const Case& k, std::shared_ptr<ReportRun> run) {
        const std::string path = tmp.file(std::string(k.name) + ".htm");
        ASSERT_TRUE(writehtml(*run, path, 1));
        const std::string bytes = twtest::slurp(path);
        EXPECT_EQ(bytes.find('?'), std::string::npos);
        EXPECT_NE(bytes.find("charset=windows-1252"), std::string::npos);
        // A browser's reading of the bytes as the page declares them.
        QTextDocument doc;
        doc.setHtml(fromclass(bytes));
        const QString plain = doc.toPlainText();
        // Blanks run together in a browser.
        EXPECT_TRUE(plain.contains(k.title.simplified() + " Homeroom")) << plain.toStdString();
        QString week;
        for (const QString& w : k.week) {
            week += w + '\n';
        }
        EXPECT_TRUE(plain.contains(week)) << plain.toStdString();
    });
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(MonthLocaleHtml, TextsOfTheLocaleAreCharacterReferencesWhereTheCodePageLacksThem)
{
    const struct {
        QString text;
        std::string html;
    } cases[] = {
        {u8("Пн"), "&#1055;&#1085;"},
        {u8("März € <b>"), "M\xE4rz \x80 &lt;b&gt;"},
        {u8("سبتمبر\u200E"), "&#1587;&#1576;&#1578;&#1605;&#1576;&#1585;&#8206;"},
        {u8("9月"), "9&#26376;"},
        {u8("𝄞"), "&#119070;"},  // beyond the first plane: one reference, not two halves
        {QString(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(htmltext(QStringView(c.text)), c.html) << c.text.toStdString();
    }
}
