// The printouts laid out by character columns, each column the printer's average character: with
// long texts in the largest report fonts every text ends inside the right margin, and a row
// numbered in the hundreds keeps its name on its own line.
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "platform/portal.h"
#include "reportengine/schemeprints.h"
#include "reporttest.h"

using namespace tw;

namespace {

// Texts as long as the boxes that take them allow, of ordinary letters.
void wideclass()
{
    reporttest::putclass(3);
    ClassRec& c = classes[1];
    for (std::size_t i = 1; i <= 3; ++i) {
        StudentRec& s = c.students[i];
        s.lastname = "Vanderberg-Whitmore";  // last and first name together: 30
        s.firstname = "Maximilian" + std::to_string(i);
        s.id = "WX7730481952";
        s.birthdate = "12/31/2012";
        s.phone = "(503) 555-0142";
        s.workphone = "(503) 555-0199";
        s.email = "max.vanderberg@lakeside.k12.or.us";
        s.parent = "Margaret Vanderberg-Whitmore";
        s.address = "4417 NW Huckleberry Mountain Road, Apt 12";
        s.city = "Maple Ridge";
        s.state = "OR";
        s.zip = "97399-1234";
    }
    c.school = "Thomas Jefferson Memorial High";
    c.description = "Advanced Placement World Hist.";
    c.teacher = "Mrs. Marguerite Wolf";
    c.timeperiod = "Period 7, M-W-F";
    c.room = "B-214W";
    c.ntitles = 3;
    c.titles.assign(4, GradeTitleRec{});
    for (std::size_t k = 1; k <= 3; ++k) {
        c.titles[k].title = "Midterm Examination, Chapters " + std::to_string(k) + " to 12";
    }
}

// Each text that ends past `right` (twips from the left margin), with where it ends.
std::string pastright(const RecordingTarget& t, double right)
{
    std::string out;
    for (const auto& op : t.ops) {
        if (op.kind != RecordingTarget::TextOp) {
            continue;
        }
        const double end = op.x + measuretextwidth(op.text, op.font);
        if (end > right + 0.5) {
            out += "'" + op.text.toStdString() + "' ends at " + std::to_string(end) + "; ";
        }
    }
    return out;
}

// The cells of a grading editor's grid: a type, a weight or maximum, and a new weight.
QString schemecell(int row, int col)
{
    switch (col) {
    case 0: return QStringLiteral("Laboratory Work");
    case 1: return QStringLiteral("HW");
    case 2: return QStringLiteral("1000");
    case 3: return QStringLiteral("100.00");
    case 4: return QStringLiteral("33.33");
    default: return QStringLiteral("100.00");
    }
}

// Each page of a report on the class in slot 1, counted and replayed on a recording target.
std::vector<RecordingTarget> reportpages(Integer code)
{
    std::vector<RecordingTarget> pages;
    auto run = runreport(code);
    for (Integer page = 1; page <= run->pagecount(); ++page) {
        pages.emplace_back();
        printpage(*run, pages.back(), page);
    }
    return pages;
}

}  // namespace

TEST(RightMargin, TabPrintoutsEndInsideTheRightMargin)
{
    ScriptedMsgBox boxes;
    const std::pair<const char*, double> fonts[] = {{"Times New Roman", 12}, {"Arial", 12}};
    struct Report {
        Integer code;
        Integer nameid;
    };
    const Report reports[] = {{19, 57}, {19, 68}, {19, 73}, {19, 82}, {23, 68}, {20, 68}, {22, 68}};
    const std::pair<const char*, reporttest::Scheme> schemes[] = {
        {"weights", printweights}, {"points", printpoints}, {"percents", printpercents}};
    for (const auto& [name, size] : fonts) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
        reporttest::resetprinting();
        printer().setFontName(name);
        printer().setFontSize(size);
        wideclass();
        for (const Report& r : reports) {
            SCOPED_TRACE("report " + std::to_string(r.code) + ", mode " + std::to_string(r.nameid));
            nameid = r.nameid;
            curindex = 1;
            const std::vector<RecordingTarget> pages = reportpages(r.code);
            ASSERT_FALSE(pages.empty());
            for (std::size_t page = 0; page < pages.size(); ++page) {
                ASSERT_FALSE(reporttest::texts(pages[page]).empty());
                EXPECT_EQ(pastright(pages[page], pagewidth), "") << "page " << page + 1;
            }
        }
        for (const auto& [scheme, print] : schemes) {
            SCOPED_TRACE(scheme);
            const RecordingTarget t = reporttest::schemeprinted(print, schemecell);
            ASSERT_FALSE(reporttest::texts(t).empty());
            EXPECT_EQ(pastright(t, pagewidth), "");
        }
    }
}

// A roster and a scheme of 120 and of 1,005 rows: each row's name or title stands on the line of
// its number, after it, so no row is printed over the next one. " 100 " is a little wider than
// five columns of Arial, but its last blank prints nothing; " 1000 " is wider still, and its name
// follows it on its line.
TEST(RightMargin, NumberedRowsKeepTheirNamesOnTheirLine)
{
    ScriptedMsgBox boxes;
    struct Case {
        const char* font;
        double size;
        int rows;
    };
    const Case cases[] = {{"Arial", 10, 120}, {"Arial", 12, 120}, {"Times New Roman", 12, 120},
                          {"Arial", 10, 1005}, {"Times New Roman", 12, 1005}};
    for (const auto& [name, size, n] : cases) {
        SCOPED_TRACE(std::string(name) + " " + std::to_string(size) + ", " + std::to_string(n) + " rows");
        reporttest::resetprinting();
        printer().setFontName(name);
        printer().setFontSize(size);
        reporttest::putclass(n);
        ClassRec& c = classes[1];
        c.ntitles = static_cast<Integer>(n);
        c.titles.assign(static_cast<std::size_t>(n) + 1, GradeTitleRec{});
        for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
            c.titles[k].title = "Homework " + std::to_string(k);
        }
        std::vector<RecordingTarget> printouts;
        for (Integer mode : {57, 82}) {
            nameid = mode;
            for (Integer code : {19, 23}) {
                for (RecordingTarget& page : reportpages(code)) {
                    printouts.push_back(std::move(page));
                }
            }
        }
        printouts.push_back(reporttest::schemeprinted(printweights, schemecell));
        // Each row's number, at the left margin, and the text printed after it.
        int rows = 0;
        for (const RecordingTarget& t : printouts) {
            for (std::size_t i = 0; i + 1 < t.ops.size(); ++i) {
                const RecordingTarget::Op& number = t.ops[i];
                bool numbered = false;
                number.text.trimmed().toInt(&numbered);
                if (number.kind != RecordingTarget::TextOp || number.x != 0 || !numbered) {
                    continue;
                }
                ++rows;
                const RecordingTarget::Op& next = t.ops[i + 1];
                EXPECT_EQ(next.y, number.y) << "row" << number.text.toStdString() << " then '"
                                            << next.text.toStdString() << "'";
                QString digits = number.text;  // " 1000 ": up to its closing blank
                while (digits.endsWith(QLatin1Char(' '))) {
                    digits.chop(1);
                }
                EXPECT_GT(next.x, number.x + measuretextwidth(digits, number.font))
                    << "row" << number.text.toStdString() << " then '" << next.text.toStdString() << "'";
            }
        }
        EXPECT_EQ(rows, 4 * n + n);
    }
}
