// The attendance reports on the recording target: the monthly grid (8, and the register's month)
// with its month range, columns, totals and page breaks, its text and HTML files; one student's
// dates (15); one period (9); all periods in groups of columns (16).
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/dates.h"
#include "core/numbers.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/monthattend.h"
#include "reportengine/periodattend.h"
#include "reportengine/studentattend.h"
#include "reportengine/totalabsent.h"
#include "attendtest.h"
#include "reporttest.h"
#include "support/tempdir.h"

using namespace tw;
using Op = RecordingTarget::Op;
using namespace attendtest;

namespace {

// Draws one page of a counted run onto a fresh recording target, so that each page's operations
// can be checked on their own, without the ops of other pages.
RecordingTarget replay(const ReportRun& run, int page)
{
    RecordingTarget t;
    printpage(run, t, static_cast<Integer>(page));
    return t;
}

// Returns the first text op whose text matches exactly, in drawing order, or null when there is
// none. The pointer points into t.ops, so it is valid only while t lives.
const Op* find(const RecordingTarget& t, const QString& text)
{
    for (const Op& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.text == text) {
            return &op;
        }
    }
    return nullptr;
}

// Like find, but collects every matching text op in drawing order. Tests use the count to see how
// often a heading or title was drawn.
std::vector<const Op*> all(const RecordingTarget& t, const QString& text)
{
    std::vector<const Op*> out;
    for (const Op& op : t.ops) {
        if (op.kind == RecordingTarget::TextOp && op.text == text) {
            out.push_back(&op);
        }
    }
    return out;
}

// The texts drawn on the line of a text, left to right, with their x.
std::vector<std::pair<double, QString>> lineof(const RecordingTarget& t, const QString& text)
{
    std::vector<std::pair<double, QString>> out;
    // The line is the y of the first occurrence of the anchor text. Other texts join it only at
    // exactly that y, so a text drawn a fraction lower is not counted as on the line.
    const Op* at = find(t, text);
    // With no anchor on the page the result is empty, and callers that index into it must first
    // check its size.
    if (!at) {
        return out;
    }
    for (const Op& op : t.ops) {
        // Empty texts are skipped, so blank cells do not take positions in the result.
        if (op.kind == RecordingTarget::TextOp && op.y == at->y && !op.text.isEmpty()) {
            out.emplace_back(op.x, op.text);
        }
    }
    // Sorting the pairs orders the texts by x, and by text where two share an x, which gives the
    // left-to-right order of the line.
    std::sort(out.begin(), out.end());
    return out;
}

// The students drawn on a page, by their "StudentNNN" names, in order (by their IDs "1NNN" in the
// display mode of IDs only).
std::vector<int> rowsdrawn(const RecordingTarget& t)
{
    // Student names and four-digit IDs are gathered apart. IDs count only when no name was drawn,
    // which is the IDs-only display mode.
    std::vector<int> names, ids;
    for (const Op& op : t.ops) {
        int k = 0;
        if (op.kind != RecordingTarget::TextOp) {
            continue;
        }
        // Any text beginning "Student" and a number yields that number. For example, "Student007,
        // Ann" gives 7.
        if (std::sscanf(op.text.toLatin1().constData(), "Student%d,", &k) == 1) {
            names.push_back(k);
        } else if (op.text.size() == 4 && op.text.startsWith('1') && (k = op.text.toInt()) > 1000) {
            ids.push_back(k - 1000);
        }
    }
    return names.empty() ? ids : names;
}

// Gives the inclusive run first..last, or an empty vector when first > last, for comparison with
// rowsdrawn.
std::vector<int> range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i) {
        out.push_back(i);
    }
    return out;
}

// Every page replays the students its entry names, its footer where the counting run put it and
// nothing below that.
void pagesmatchthemap(const ReportRun& run)
{
    // Replays every page of the run, with run.pages indexed from 1. The run must already be
    // counted.
    for (int k = 1; k <= run.pagecount(); ++k) {
        SCOPED_TRACE(k);
        const RecordingTarget t = replay(run, k);
        // The students drawn must be exactly the entry's first..last, in order.
        EXPECT_EQ(rowsdrawn(t), range(run.pages[k].first, run.pages[k].last));
        const Op* footer = find(t, QStringLiteral("Page %1").arg(k));
        ASSERT_NE(footer, nullptr);
        // The footer must stand where the counting pass measured it, so counting and drawing agree
        // on every page.
        EXPECT_NEAR(footer->y, run.pages[k].footery, 0.01) << "measured as drawn";
        for (const Op& op : t.ops) {
            if (op.kind == RecordingTarget::TextOp) {
                // Nothing may be drawn below the footer. The 0.01 allowance covers rounding in the
                // positions.
                EXPECT_LE(op.y, footer->y + 0.01) << op.text.toStdString();
            }
        }
        // A page that starts again at student 1 begins a new month or group, so the run-on check
        // applies only to pages that continue one. For example, last = 35 on page 2 means first =
        // 36 on page 3.
        if (k > 1 && run.pages[k].first > 1) {
            EXPECT_EQ(run.pages[k].first, run.pages[k - 1].last + 1) << "rows run on";
        }
    }
}

class AttendReports : public ::testing::Test {
protected:
    // Each test starts from the default printing settings. Fixing the US English locale and the
    // M/d/yyyy short date makes the month names and dates below match fixed strings.
    void SetUp() override
    {
        reporttest::resetprinting();
        setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setshortdateformat(QStringLiteral("M/d/yyyy"));
    }
    // Puts the user's locale back so that later tests do not inherit it.
    void TearDown() override { resetuserlocale(); }
    // Records the message boxes shown, so that tests can check that none appeared or read the text
    // of the one that did.
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

// ---- the month range and the day look-up ------------------------------------------------------

TEST_F(AttendReports, MonthRangesRunPastDecemberIntoTheNextYear)
{
    // One student, with class days from November 2027 to February 2028. The day list that the
    // later lookups index comes from this range.
    putattendclass(1, 11, 2027, 2, 2028);
    struct Case {
        int start, year, end;
        std::vector<std::array<int, 3>> months;  // month, year, days
    };
    // Each case gives a start month, its year and an end month. An end before the start runs into
    // the next year: 10/2027 to 3 gives October 2027 to March 2028, with 29 days in the leap-year
    // February. Start 12 to 11 gives twelve months. Start 0 gives no months.
    const Case cases[] = {
        {10, 2027, 3, {{10, 2027, 31}, {11, 2027, 30}, {12, 2027, 31}, {1, 2028, 31}, {2, 2028, 29}, {3, 2028, 31}}},
        {2, 2027, 2, {{2, 2027, 28}}},
        {9, 2026, 10, {{9, 2026, 30}, {10, 2026, 31}}},  // a later year's end month is not read
        {12, 2027, 11, {{12, 2027, 31}, {1, 2028, 31}, {2, 2028, 29}, {3, 2028, 31}, {4, 2028, 30},
                        {5, 2028, 31}, {6, 2028, 30}, {7, 2028, 31}, {8, 2028, 31}, {9, 2028, 30},
                        {10, 2028, 31}, {11, 2028, 30}}},
        {0, 2027, 3, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start);
        const std::vector<ReportMonth> months = reportmonths(classes[1], k.start, k.year, k.end);
        ASSERT_EQ(months.size(), k.months.size());
        for (std::size_t i = 0; i < months.size(); ++i) {
            EXPECT_EQ(months[i].month, k.months[i][0]);
            EXPECT_EQ(months[i].year, k.months[i][1]);
            EXPECT_EQ(months[i].days, k.months[i][2]);
        }
    }
    // Where each month lies in the day list; a month outside it has no days there.
    const std::vector<ReportMonth> m = reportmonths(classes[1], 10, 2027, 3);
    // start is where a month's first day sits in the day list, and listed is how many of its days
    // are there. November starts at 1 and lists 30, December at 1 + 30 = 31, January at 31 + 31 =
    // 62, February at 62 + 31 = 93. October and March lie outside the class days, so both values
    // are 0.
    const int start[] = {0, 1, 31, 62, 93, 0};
    const int listed[] = {0, 30, 31, 31, 29, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m[i].start, start[i]) << i;
        EXPECT_EQ(m[i].listed, listed[i]) << i;
    }
    // Sets the code on 29 February 2028, the last listed day. It must be read back through m[4],
    // February. March, m[5], has no listed days, so its lookups give an empty code and all-zero
    // counts.
    setcode(1, 2028, 2, 29, "A");
    EXPECT_EQ(monthcode(classes[1].students[1], m[4], 29), "A");
    EXPECT_EQ(monthcode(classes[1].students[1], m[5], 1), "");
    EXPECT_EQ(monthcounts(classes[1].students[1], m[5]), CodeCounts{});
    // The title has two blanks after the comma, and every title string in these tests keeps them.
    EXPECT_EQ(monthtitle(m[4]), "Attendance Summary - February,  2028");
}

// ---- report 8 -----------------------------------------------------------------------------------

TEST_F(AttendReports, EveryMonthOfTheRangeStartsOnItsOwnPagesWithItsOwnMonth)
{
    // Three students fit on one page, so the four months from November to February give four
    // pages. arg1 and arg2 hold each page's month and year, and index 0 is unused.
    putattendclass(3, 11, 2027, 2, 2028);
    auto run = monthrun(11, 2027, 2);
    ASSERT_EQ(run->pagecount(), 4);
    EXPECT_EQ(run->arg1, (std::vector<Integer>{0, 11, 12, 1, 2}));
    EXPECT_EQ(run->arg2, (std::vector<Integer>{0, 2027, 2027, 2028, 2028}));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(run->pages[k].first, 1) << "each month from the first student";
        EXPECT_EQ(run->pages[k].last, 3);
    }
    pagesmatchthemap(*run);
    // February of the leap year: 29 day columns, headed by its weekdays and day numbers.
    const RecordingTarget feb = replay(*run, 4);
    EXPECT_NE(find(feb, "Attendance Summary - February,  2028"), nullptr);
    EXPECT_EQ(find(feb, "Attendance Summary - January,  2028"), nullptr);
    // The grid positions are checked against the rounded character width, c.
    const double c = tw::roundeven(run->snap.charwidth);
    // The name column takes 21 character widths and the first day column starts 10 widths further
    // on. This is the same x0 that GridColumnsFollowTheDisplayMode computes for mode 68.
    const double x0 = 5 * 2 * c + 21 * c;
    const Op* tu = find(feb, "Tu");
    ASSERT_NE(tu, nullptr);
    EXPECT_DOUBLE_EQ(tu->x, x0);  // 1 February 2028 is a Tuesday
    // The weekday headings are drawn at 85% of 9 points.
    EXPECT_NEAR(tu->font.size, 9 * 0.85, 1e-9);
    // Each day column is 2c wide. The texts on the "Name" heading line inside the 29 columns must
    // number exactly one per day.
    int units = 0;
    for (const Op& op : feb.ops) {
        if (op.kind == RecordingTarget::TextOp && op.y == find(feb, "Name")->y && op.x >= x0 && op.x < x0 + 29 * 2 * c) {
            ++units;
        }
    }
    EXPECT_EQ(units, 29);
    // The same run again: the same pages.
    auto again = monthrun(11, 2027, 2);
    EXPECT_EQ(again->arg1, run->arg1);
    EXPECT_EQ(again->arg2, run->arg2);
}

TEST_F(AttendReports, GridColumnsFollowTheDisplayMode)
{
    struct Case {
        Integer mode;
        // The expected row texts, with x given in character widths. For example, mode 82 puts the
        // ID at 0 and the name at 10.
        std::vector<std::pair<double, QString>> row;  // x in character units, text
        std::vector<std::pair<double, QString>> third;  // the third heading line before the days
    };
    const Case cases[] = {
        {57, {{0, "Student001, Ann"}}, {{0, "Name"}}},
        {68, {{0, "Student001, Ann"}, {21, "1001"}}, {{0, "Name"}, {21, "ID"}}},
        {73, {{0, "1001"}}, {{0, "ID"}}},
        {82, {{0, "1001"}, {10, "Student001, Ann"}}, {{0, "ID"}, {10, "Name"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        reporttest::resetprinting();
        putattendclass(2, 11, 2027, 11, 2027);
        nameid = k.mode;
        auto run = monthrun(11, 2027, 11);
        const RecordingTarget t = replay(*run, 1);
        const double c = tw::roundeven(run->snap.charwidth);
        // The first day column follows the name and ID columns. It is 10c + 21c in mode 68 and 10c
        // + 18c in the other modes.
        const double x0 = 10 * c + (k.mode == 68 ? 21 : 18) * c;
        // Collects the texts left of the first day column, with x converted to character widths so
        // that the expected values need no font.
        auto before = [&](const QString& anchor) {
            std::vector<std::pair<double, QString>> out;
            for (const auto& [x, text] : lineof(t, anchor)) {
                if (x < x0 - 0.01) {
                    out.emplace_back(x / c, text);
                }
            }
            return out;
        };
        EXPECT_EQ(before(k.row.front().second), k.row);
        EXPECT_EQ(before(k.third.front().second), k.third);
        // The first day column starts at x0, the totals half a column past the last day.
        const auto row = lineof(t, k.row.front().second);
        // TOT: the totals at least a day column apart (more where a two-digit total needs it).
        EXPECT_GE(row.back().first, x0 + 30 * 2 * c + (0.5 + 6.3) * 2 * c - 0.01);
        // The same offset measured with 3c per unit, 20.4c, is the upper bound. Wider two-digit
        // totals may push the column out that far but no farther.
        EXPECT_LE(row.back().first, x0 + 30 * 2 * c + (0.5 + 6.3) * 3 * c);
        // Vertical rules only on a drawn page: one before the ID in mode 68, the first day
        // (drawn twice), every day and the seven totals.
        int vertical = 0;
        for (const Op& op : t.ops) {
            vertical += op.kind == RecordingTarget::LineOp && op.x == op.x2 ? 1 : 0;
        }
        // In mode 68 this is 1 + 1 + 30 + 7 = 39 vertical rules, and 38 in the other modes.
        EXPECT_EQ(vertical, (k.mode == 68 ? 1 : 0) + 1 + 30 + 7);
        // Runs a counting pass onto a recording target with the run's geometry and font. The copy,
        // scratch, keeps the run's page map untouched.
        RecordingTarget counting;
        counting.setgeometry(run->snap.geometry);
        counting.setfont(run->snap.font);
        ReportRun scratch = *run;
        Integer page = 1;
        countonto(scratch, counting, monthattendpage, 1, 2, page);
        for (const Op& op : counting.ops) {
            // Vertical rules must not be drawn while counting.
            EXPECT_FALSE(op.kind == RecordingTarget::LineOp && op.x == op.x2) << "no vertical rules while counting";
        }
    }
}

TEST_F(AttendReports, TotalsCountTheSixCodesAndTotLeavesOutExcusedAndLate)
{
    putattendclass(2, 11, 2027, 11, 2027);
    // Days 1–10 get these codes. A×2 counts as ABS 2, and C, E, S and N each count 1 in their own
    // column, with L×2 as LAT 2. TOT is 2 + 1 + 1 + 1 = 5: ABS, CUT, SPA and NOT, leaving out EXC
    // and LAT. "a" and "X" count in no column.
    const char* codes[] = {"A", "A", "C", "E", "S", "N", "L", "L", "a", "X"};
    for (int d = 1; d <= 10; ++d) {
        setcode(1, 2027, 11, d, codes[d - 1]);
    }
    auto run = monthrun(11, 2027, 11);
    const RecordingTarget t = replay(*run, 1);
    auto row = lineof(t, "Student001, Ann");
    std::vector<QString> totals;
    // The seven totals are the last seven texts of the row, each padded to two characters.
    for (std::size_t i = row.size() - 7; i < row.size(); ++i) {
        totals.push_back(row[i].second);
    }
    // ABS CUT EXC SPA NOT LAT TOT
    EXPECT_EQ(totals, (std::vector<QString>{" 2", " 1", " 1", " 1", " 1", " 2", " 5"}));
    EXPECT_NE(std::find_if(row.begin(), row.end(), [](const auto& e) { return e.second == "a"; }), row.end())
        << "a code counted nowhere is still shown";
    EXPECT_NE(std::find_if(row.begin(), row.end(), [](const auto& e) { return e.second == "X"; }), row.end());
    // A student without a code in the month: empty cells and 0 everywhere.
    auto empty = lineof(t, "Student002, Ann");
    // A student with no codes has only two texts before the totals and no day text, and every
    // total must be " 0".
    ASSERT_EQ(empty.size(), 2u + 7u);
    for (std::size_t i = 2; i < empty.size(); ++i) {
        EXPECT_EQ(empty[i].second, " 0");
    }
}

TEST_F(AttendReports, AMonthLongerThanAPageGoesOnUnderItsHeadings)
{
    // 70 students need more than one page per month, so each month spans several pages and must
    // start again at student 1.
    putattendclass(70, 11, 2027, 12, 2027);
    auto run = monthrun(11, 2027, 12);
    ASSERT_GT(run->pagecount(), 2);
    pagesmatchthemap(*run);
    std::set<int> months;
    for (int k = 1; k <= run->pagecount(); ++k) {
        SCOPED_TRACE(k);
        const RecordingTarget t = replay(*run, k);
        const QString title = run->arg1[k] == 11 ? "Attendance Summary - November,  2027" : "Attendance Summary - December,  2027";
        EXPECT_NE(find(t, title), nullptr);
        // The heading lines are repeated on every page, not only on a month's first page.
        EXPECT_EQ(all(t, "Student").size(), 2u) << "the headings on every page";
        EXPECT_NE(find(t, "Name"), nullptr);
        EXPECT_FALSE(all(t, "A").empty());
        if (!months.count(run->arg1[k])) {
            EXPECT_EQ(run->pages[k].first, 1) << "a month starts at the first student";
        }
        months.insert(run->arg1[k]);
    }
    // The final page must end at the last student of the last month.
    EXPECT_EQ(run->pages[run->pagecount()].last, 70);
}

// ---- the files of report 8 --------------------------------------------------------------------

TEST_F(AttendReports, TheFilesHoldTheMonthsOfThePagesAndEveryStudent)
{
    // The 40 students and six months make a file with one section per month. filepath gives the
    // class a name for the HTML title.
    putattendclass(40, 10, 2027, 3, 2028);
    classes[1].filepath = (std::filesystem::path(tmp.path()) / "Homeroom.TLK").string();
    auto run = monthrun(10, 2027, 3);
    const std::string text = tmp.file("month.txt"), html = tmp.file("month.htm");
    ASSERT_TRUE(writereport(*run, text, 1));
    ASSERT_TRUE(writehtml(*run, html, 2));
    const QString file = fromclass(twtest::slurp(text));
    qsizetype at = 0;
    for (const char* m : {"October,  2027", "November,  2027", "December,  2027", "January,  2028",
                          "February,  2028", "March,  2028"}) {
        // Searching from the last match on makes the months have to appear in calendar order.
        const qsizetype k = file.indexOf(QStringLiteral("Attendance Summary - ") + m, at);
        ASSERT_GE(k, 0) << m << " in calendar order";
        at = k;
    }
    // Every month lists the whole class, so the last student appears once in each of the six
    // months.
    EXPECT_EQ(file.count("Student040, Ann"), 6) << "the whole class in every month";
    EXPECT_EQ(run->arg2[1], 2027) << "writing changes no year";
    QTextDocument doc;
    doc.setHtml(fromclass(twtest::slurp(html)));
    int tables = 0;
    // Each month becomes a top-level table of the HTML document.
    for (QTextFrame* f : doc.rootFrame()->childFrames()) {
        tables += qobject_cast<QTextTable*>(f) ? 1 : 0;
    }
    EXPECT_EQ(tables, 6);
    // The title is the class file's base name, without its folder or extension.
    EXPECT_EQ(doc.metaInformation(QTextDocument::DocumentTitle), "Homeroom");
    EXPECT_EQ(doc.toPlainText().count("Student040, Ann"), 6);
}

TEST_F(AttendReports, TheHtmlFileGivesBackTheTeachersTextsAsTyped)
{
    putattendclass(3, 11, 2027, 11, 2027);
    ClassRec& c = classes[1];
    // These names are full of markup characters. After parsing, the document must show them
    // exactly as typed, which proves they were escaped rather than read as tags or entities.
    c.students[1].lastname = "<b>";
    c.students[1].firstname = "Tom & \"Jo\"";
    c.students[2].id = "O'7<i>";
    c.students[3].lastname = "Smith &amp; Sons";
    c.filepath = (std::filesystem::path(tmp.path()) / "R&D <7>.TLK").string();
    nameid = 68;
    auto run = monthrun(11, 2027, 11);
    const std::string html = tmp.file("names.htm");
    ASSERT_TRUE(writehtml(*run, html, 1));
    const std::string bytes = twtest::slurp(html);
    EXPECT_EQ(bytes.find("<b>"), std::string::npos) << "no markup from a class text";
    QTextDocument doc;
    doc.setHtml(fromclass(bytes));
    const QString plain = doc.toPlainText();
    // "Smith &amp; Sons" must come back literally, so its ampersand was escaped like any other
    // character.
    for (const char* typed : {"<b>, Tom & \"Jo\"", "O'7<i>", "Smith &amp; Sons, Ann"}) {
        EXPECT_TRUE(plain.contains(QString::fromLatin1(typed))) << typed;
    }
    EXPECT_EQ(doc.metaInformation(QTextDocument::DocumentTitle), "R&D <7>");
    // A successful write shows no message box.
    EXPECT_TRUE(boxes.shown.empty());
    // A class never saved has no name for the page: no file.
    c.filepath.clear();
    // With no file path the run still counts, but writing the HTML must fail, create no file and
    // show a single error box.
    auto unsaved = monthrun(11, 2027, 11);
    const std::string none = tmp.file("none.htm");
    EXPECT_FALSE(writehtml(*unsaved, none, 1));
    EXPECT_FALSE(std::filesystem::exists(none));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Bad file name or number");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
}

// ---- report 9 -----------------------------------------------------------------------------------

TEST_F(AttendReports, OnePeriodListsEveryStudentsTotalAndLates)
{
    // There are 60 students, so the list runs past one page. The second period, "term 1", has
    // trailing blanks and is the one chosen.
    putattendclass(60, 9, 2026, 9, 2026);
    putperiods({{"Quarter 1", "Q1", 2, 1, "2026-09-01", "2026-09-30"}, {"term 1  ", "T1", 1, 0, "", ""}},
               "2    ", "3", " 1/ 4/ 0/ 1/");
    // Student 2 has excused absences only: 0 absences and counts of 0/5/0/0. Its total therefore
    // shows the absences text.
    classes[1].students[2].absences[2] = "0    ";
    classes[1].students[2].periodcounts[2] = " 0/ 5/ 0/ 0/";
    classes[1].students[3].id = "  1003";
    RunChoice choice;
    choice.periodindex = 2;
    for (Integer mode : {Integer(68), Integer(73)}) {
        SCOPED_TRACE(mode);
        nameid = mode;
        // arg1 carries the chosen period index on the page.
        auto run = counted(9, choice);
        ASSERT_GT(run->pagecount(), 1);
        EXPECT_EQ(run->arg1[1], 2);
        pagesmatchthemap(*run);
        const RecordingTarget one = replay(*run, 1);
        // The title is printed trimmed and in capitals, but only on the first page.
        EXPECT_NE(find(one, "TERM 1"), nullptr);
        EXPECT_NE(find(one, "TOTAL ABSENCE"), nullptr);
        const RecordingTarget two = replay(*run, 2);
        EXPECT_NE(find(two, "LATE"), nullptr) << "every page has the heading";
        EXPECT_EQ(find(two, "TERM 1"), nullptr) << "a later page has the short header";
        if (mode == 68) {
            // Student 1: 2 + 1 + 0 + 1; student 2: excused only, so the absences text.
            const auto r1 = lineof(one, "Student001, Ann");
            EXPECT_EQ(r1[2].second, "4");
            EXPECT_EQ(r1[3].second, "3");
            EXPECT_EQ(lineof(one, "Student002, Ann")[2].second, "0");
            EXPECT_EQ(r1[2].second.toStdString(), totalabsent(classes[1], 1, 2));
        } else {
            EXPECT_NE(find(one, "1003"), nullptr) << "the ID trimmed on the page";
        }
    }
    // The file: the ID as stored, the title in capitals at column 20.
    auto run = counted(9, choice);
    const std::string text = tmp.file("period.txt");
    ASSERT_TRUE(writereport(*run, text, 1));
    const std::string file = twtest::slurp(text);
    // 19 blanks, then "TERM 1", then CR LF makes the first 27 characters. That puts the title at
    // column 20.
    EXPECT_EQ(file.substr(0, 27), std::string(19, ' ') + "TERM 1\r\n");
    // In the file the ID keeps its two leading blanks.
    EXPECT_NE(file.find("\r\n  1003"), std::string::npos);
}

// ---- report 15 ----------------------------------------------------------------------------------

TEST_F(AttendReports, OneStudentsDatesByKindWithTheirCounts)
{
    putattendclass(2, 9, 2026, 10, 2026);
    // Student 1 gets absences on 14 September days, cuts on 1–3 October, and a lower-case "a" on 4
    // October, which counts as no absence.
    for (int d = 1; d <= 14; ++d) {
        setcode(1, 2026, 9, d, "A");
    }
    setcode(1, 2026, 10, 1, "C");
    setcode(1, 2026, 10, 2, "C");
    setcode(1, 2026, 10, 3, "C");
    setcode(1, 2026, 10, 4, "a");
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    RunChoice choice;
    // parentsig asks for the signature line, and the test checks that it is drawn.
    choice.options.parentsig = true;
    auto run = beginrun(15, choice);
    Integer page = 1;
    countpart(*run, 1, 1, page);
    countpart(*run, 2, 2, page);
    endcount(run);
    // Each student's short listing gets a page of its own, and page 2 belongs to student 2.
    ASSERT_EQ(run->pagecount(), 2);
    EXPECT_EQ(run->pages[2].student, 2);
    const RecordingTarget t = replay(*run, 1);
    EXPECT_NE(find(t, "Attendance for Student001, Ann 1001"), nullptr);
    EXPECT_EQ(all(t, "10/1/2026").size(), 1u);
    EXPECT_EQ(find(t, "10/4/2026"), nullptr) << "a lower-case code is no absence";
    EXPECT_NE(find(t, "Number of Absences is  14"), nullptr);
    EXPECT_NE(find(t, "Number of Cuts is  3"), nullptr);
    EXPECT_NE(find(t, "No Lates "), nullptr);
    EXPECT_NE(find(t, "Parent's Signature"), nullptr);
    // The three cuts stand on one line, a date column apart.
    const auto cuts = lineof(t, "10/1/2026");
    ASSERT_EQ(cuts.size(), 3u);
    // The three cut dates stand one date column apart, which is 9 character widths as rounded.
    EXPECT_DOUBLE_EQ(cuts[1].first - cuts[0].first, tw::roundeven(9 * run->snap.charwidth));
    // The file: 14 dates six to a line at the fixed columns.
    const std::string text = tmp.file("dates.txt");
    // With opcode 16 the file holds every student. Student 2's section is checked after the first
    // student's dates.
    opcode = 16;
    ASSERT_TRUE(writereport(*run, text, 1));
    const std::string file = twtest::slurp(text);
    EXPECT_NE(file.find("Absences \r\n9/1/2026   9/2/2026    9/3/2026    9/4/2026    9/5/2026    9/6/2026\r\n"
                        "9/7/2026   9/8/2026    9/9/2026    9/10/2026   9/11/2026   9/12/2026\r\n"
                        "9/13/2026  9/14/2026\r\nNumber of Absences is  14\r\n"),
              std::string::npos) << file;
    EXPECT_NE(file.find("Attendance for Student002, Ann 1002"), std::string::npos);
    // With opcode 15 only the student of the page given (page 2) is written.
    opcode = 15;
    ASSERT_TRUE(writereport(*run, text, 2));
    EXPECT_EQ(twtest::slurp(text).find("Student001"), std::string::npos) << "the page's student only";
}

TEST_F(AttendReports, AListingLongerThanAPageGoesOnOverThatStudentsPages)
{
    putattendclass(2, 1, 2026, 12, 2026);
    // Student 1's codes cycle with d % 6 through the string: d % 6 == 0 gives A and 5 gives L.
    // Enough dates for the whole year fill several pages.
    const char kinds[] = "ACESNL";
    for (int d = 1; d <= classes[1].ndays; ++d) {
        classes[1].students[1].dailycodes[d] = std::string(1, kinds[d % 6]);
    }
    // Student 2 has a single late, so its listing fits on the last page. That page must belong to
    // student 2 and start at its first line.
    setcode(2, 2026, 3, 3, "L");
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    auto run = beginrun(15, RunChoice{});
    Integer page = 1;
    countpart(*run, 1, 1, page);
    countpart(*run, 2, 2, page);
    endcount(run);
    const int pages = run->pagecount();
    ASSERT_GT(pages, 2);
    EXPECT_EQ(run->pages[pages].student, 2);
    EXPECT_EQ(run->pages[pages].first, 1);
    // Every date of the first student once, in list order, across his pages; each page within
    // the bottom and under the full header.
    std::vector<QString> dates;
    // Only student 1's pages are gathered. Dates are recognised by their two slashes.
    for (int k = 1; k < pages; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(run->pages[k].student, 1);
        const RecordingTarget t = replay(*run, k);
        EXPECT_NE(find(t, "Attendance for Student001, Ann 1001"), nullptr);
        const Op* footer = find(t, QStringLiteral("Page %1").arg(k));
        ASSERT_NE(footer, nullptr);
        EXPECT_NEAR(footer->y, run->pages[k].footery, 0.01);
        for (const Op& op : t.ops) {
            if (op.kind == RecordingTarget::TextOp && op.text.count('/') == 2) {
                dates.push_back(op.text);
                EXPECT_LE(op.y, run->snap.pagebottom);
            }
        }
    }
    // The expected order is grouped by kind in the order A, C, E, S, N, L, and within a kind by
    // date. It is built from the same d % 6 rule.
    std::vector<QString> want;
    for (int kind = 0; kind < 6; ++kind) {
        for (int d = 1; d <= classes[1].ndays; ++d) {
            if (d % 6 == kind) {
                want.push_back(fromclass(shortdatetext(classes[1].days[d].daydate)));
            }
        }
    }
    EXPECT_EQ(dates, want);
    // The lates are the days with d % 6 == 5. Their count must stand on student 1's last page.
    int lates = 0;
    for (int d = 1; d <= classes[1].ndays; ++d) {
        lates += d % 6 == 5 ? 1 : 0;
    }
    const RecordingTarget last = replay(*run, pages - 1);
    EXPECT_NE(find(last, QStringLiteral("Number of Lates is  %1").arg(lates)), nullptr);
}

// ---- report 16 ----------------------------------------------------------------------------------

TEST_F(AttendReports, AllPeriodsGoInGroupsThatFitEachOverEveryStudent)
{
    putattendclass(70, 9, 2026, 9, 2026);
    putperiods({{"Fall", "F", 2, 1, "2026-09-01", "2026-09-30"},
                {"Typed", "T", 1, 0, "", ""},
                {"Spring", "S", 2, 2, "2026-09-01", "2026-09-30"}},
               "2    ", "1", " 3/ 4/ 5/ 6/");
    auto run = counted(16, RunChoice{});
    const double c = run->snap.charwidth;
    // Each period group is g = 20c + 2.1 wide, and the groups start at x0 = roundeven(32c).
    const double g = 20 * c + 2.1, x0 = tw::roundeven(32 * c);
    int fits = 0;
    // fits is how many of the three periods fit side by side within the page width. It is at least
    // 1 even when none fits. For example, fits = 2 gives the groups {1, 2} and {3}.
    while (fits < 3 && x0 + (fits + 1) * g <= run->snap.pagewidth) {
        ++fits;
    }
    fits = std::max(fits, 1);
    ASSERT_LT(fits, 3) << "the test wants more than one group";
    // The groups in order, each from the first student to the last over its own pages.
    int from = 1, student = 1;
    // Walks the pages in order. Each page must carry its group's first and last period, and the
    // students run on until 70. Then the next group starts again from student 1.
    for (int k = 1; k <= run->pagecount(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(run->arg1[k], from);
        EXPECT_EQ(run->arg2[k], std::min(from + fits - 1, 3));
        EXPECT_EQ(run->pages[k].first, student);
        student = run->pages[k].last + 1;
        if (run->pages[k].last == 70) {
            from = run->arg2[k] + 1;
            student = 1;
        }
    }
    // After the last group every period has been covered, so from is one past period 3.
    EXPECT_EQ(from, 4);
    pagesmatchthemap(*run);
    for (int k = 1; k <= run->pagecount(); ++k) {
        const RecordingTarget t = replay(*run, k);
        for (int p = 1; p <= 3; ++p) {
            const QString title = QString::fromLatin1(p == 1 ? "Fall" : p == 2 ? "Typed" : "Spring");
            // A period's title is drawn only on the pages of the group that holds it.
            EXPECT_EQ(find(t, title) != nullptr, p >= run->arg1[k] && p <= run->arg2[k]) << k << " " << p;
        }
        EXPECT_NE(find(t, "ATTENDANCE SUMMARY"), nullptr);
    }
    // A period typed by hand has only "Abs" and "Late", the latter further right.
    int typed = 1;
    // Finds the first page whose group includes period 2, the period typed by hand.
    while (run->arg1[typed] > 2 || run->arg2[typed] < 2) {
        ++typed;
    }
    const RecordingTarget t = replay(*run, typed);
    // xi is where period 2's column starts within its group, and u = roundeven(3c) is the unit of
    // the headings inside a column. "Late" must stand at xi + 2.5u.
    const double u = tw::roundeven(3 * c), xi = x0 + (2 - run->arg1[typed]) * g;
    const Op* late = nullptr;
    for (const Op* op : all(t, "Late")) {
        if (op->x > xi - 1 && op->x < xi + g - 1) {
            late = op;
        }
    }
    ASSERT_NE(late, nullptr);
    EXPECT_DOUBLE_EQ(late->x, xi + 2.5 * u);
    // A calculated period's counts as they stand in the value (the first trimmed).
    int fall = 1;
    const RecordingTarget f = replay(*run, fall);
    const auto row = lineof(f, QStringLiteral("Student%1, Ann").arg(run->pages[fall].first, 3, 10, QChar('0')));
    std::vector<QString> values;
    for (const auto& [x, text] : row) {
        if (x >= x0 && x < x0 + g) {
            values.push_back(text);
        }
    }
    // The absences "2    " are shown trimmed and the lates as "1". The counts " 3/ 4/ 5/ 6/" keep
    // their blanks except the first, which is trimmed to "3".
    EXPECT_EQ(values, (std::vector<QString>{"2", "1", "3", " 4", " 5", " 6"}));
}

TEST_F(AttendReports, AllPeriodsWithoutPeriodsOrWithoutRoomStillEnd)
{
    putattendclass(5, 9, 2026, 9, 2026);
    // A class without periods still gives one page listing its five students.
    auto none = counted(16, RunChoice{});
    ASSERT_EQ(none->pagecount(), 1);
    EXPECT_EQ(rowsdrawn(replay(*none, 1)), range(1, 5));
    putperiods({{"Fall", "F", 2, 1, "2026-09-01", "2026-09-30"}, {"Typed", "T", 1, 0, "", ""}}, "0    ", "0",
               " 0/ 0/ 0/ 0/");
    // Margins so wide that not even one group fits: one period a page.
    marginleft = marginright = "-2500";
    auto narrow = counted(16, RunChoice{});
    ASSERT_EQ(narrow->pagecount(), 2);
    EXPECT_EQ(narrow->arg1, (std::vector<Integer>{0, 1, 2}));
    EXPECT_EQ(narrow->arg2, (std::vector<Integer>{0, 1, 2}));
}

// ---- the register's month -----------------------------------------------------------------------

#include "reportengine/printprogress.h"

TEST_F(AttendReports, TheRegistersMonthPrintsOnThePaperAndPutsThePrinterBack)
{
    // December holds 70 students, so the month needs several pages. One excused code is placed to
    // be found on the paper.
    putattendclass(70, 11, 2027, 12, 2027);
    setcode(5, 2027, 12, 24, "E");
    // A leftover title text must not reach this printout.
    msgtext = "Title of another printout";
    printer().setFontName("Arial");
    printer().setFontSize(11);
    printer().setOrientation(orientportrait);
    printer().setPaperSize(paperlegal);
    RecordingTarget paper;
    paper.setgeometry(printer().geometry());
    // Prints December straight onto the given target. The report code is set to 100, and pagecount
    // holds the pages printed.
    ASSERT_TRUE(printattendmonth(classes[1], 12, 2027, paper));
    EXPECT_EQ(reportcode, 100);
    ASSERT_GT(pagecount, 1);
    int pages = 1;
    for (const Op& op : paper.ops) {
        pages += op.kind == RecordingTarget::PageOp ? 1 : 0;
    }
    // A page op separates pages, so n pages give n − 1 ops.
    EXPECT_EQ(pages, pagecount) << "a new page between pages, none after the last";
    EXPECT_EQ(all(paper, "Attendance Summary - December,  2027").size(), static_cast<std::size_t>(pagecount));
    EXPECT_EQ(find(paper, "Attendance Summary - November,  2027"), nullptr);
    EXPECT_EQ(find(paper, "Title of another printout"), nullptr) << "no title was asked for";
    EXPECT_EQ(rowsdrawn(paper), range(1, 70));
    const auto row = lineof(paper, "Student005, Ann");
    EXPECT_NE(std::find_if(row.begin(), row.end(), [](const auto& e) { return e.second == "E"; }), row.end());
    // The printer's font, size, orientation and paper must be the same as before the print.
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 11);
    EXPECT_EQ(printer().Orientation(), orientportrait);
    EXPECT_EQ(printer().PaperSize(), paperlegal);

    // Cancelled while page 2 is drawn: no page after it, the printer as it was.
    std::vector<int> drawn;
    // ReportOverride swaps report 100's page routine for one that records each drawn page and sets
    // runstate to 2 on page 2. The drawing pass must then stop.
    ReportOverride cancel(100, ReportDef{.page = [&drawn](Pass& p, Integer first, Integer last, Integer& page) {
        monthattendpage(p, first, last, page);
        if (!p.counting) {
            drawn.push_back(page);
            if (page == 2) {
                runstate = 2;
            }
        }
    }});
    RecordingTarget stopped;
    // A cancelled print returns false. Pages 1 and 2 are drawn and no page after them.
    EXPECT_FALSE(printattendmonth(classes[1], 12, 2027, stopped));
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    EXPECT_EQ(printer().FontName(), "Arial");
    EXPECT_EQ(printer().FontSize(), 11);
    EXPECT_EQ(printer().Orientation(), orientportrait);
}

// Each of the six codes on every day of a month, one student a code: every total has two digits.
// No number of the grid touches or crosses one of its vertical rules (less than a quarter of a blank
// between them), in each display mode, printed as the selection portal prints it and as the
// register prints its month on the paper it was given.
TEST_F(AttendReports, TwoDigitTotalsStandClearOfTheNextColumnsRule)
{
    putattendclass(6, 10, 2026, 10, 2026);
    // Student s gets the s-th code of "ACESNL" on all 31 October days, so each of the six codes
    // totals 31 for one student.
    for (int s = 1; s <= 6; ++s) {
        for (int d = 1; d <= 31; ++d) {
            setcode(s, 2026, 10, d, std::string(1, "ACESNL"[s - 1]).c_str());
        }
    }
    // Lists every number whose ink comes within a quarter of a blank of a vertical rule. The
    // result is empty when none does.
    auto faults = [](const RecordingTarget& t) {
        std::string out;
        const double blank = measuretextwidth(QStringLiteral(" "), t.font());
        int totals = 0;
        for (const Op& text : t.ops) {
            // Numbers are judged by their ink, the trimmed text. Leading blanks are measured off
            // so that x0 is where the digits start.
            const QString ink = text.text.trimmed();
            bool number = false;
            ink.toInt(&number);
            if (text.kind != RecordingTarget::TextOp || !number) {
                continue;  // the counts and the days' numbers
            }
            // Counts the texts reading "31". There must be at least six of them, one for each
            // code's total.
            totals += ink == QLatin1String("31") ? 1 : 0;
            const double x0 = text.x + measuretextwidth(text.text.left(text.text.indexOf(ink)), text.font);
            const double x1 = x0 + measuretextwidth(ink, text.font);
            const double y1 = text.y + measuretextheight(text.font);
            for (const Op& rule : t.ops) {
                // Only vertical rules that overlap the number's height by more than one unit are
                // compared.
                if (rule.kind != RecordingTarget::LineOp || std::abs(rule.x - rule.x2) > 0.01 ||
                    std::min(rule.y, rule.y2) > y1 - 1 || std::max(rule.y, rule.y2) < text.y + 1) {
                    continue;
                }
                // A rule from just left of the digits to a quarter of a blank past them counts as
                // touching.
                if (rule.x > x0 - 0.5 && rule.x < x1 + blank / 4) {
                    out += "'" + ink.toStdString() + "' [" + std::to_string(static_cast<int>(x0)) + "-" +
                           std::to_string(static_cast<int>(x1)) + "] at the rule at " +
                           std::to_string(static_cast<int>(rule.x)) + "\n";
                }
            }
        }
        if (totals < 6) {
            out += "the two-digit totals not printed\n";
        }
        return out;
    };
    // Every display mode is checked, both on the portal's counted run and on the register's print
    // to paper.
    for (Integer mode : {57, 68, 73, 82}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        nameid = mode;
        const auto run = monthrun(10, 2026, 10);
        ASSERT_EQ(run->pagecount(), 1);
        EXPECT_EQ(faults(replay(*run, 1)), "");
        RecordingTarget paper;
        paper.setgeometry(printer().geometry());
        ASSERT_TRUE(printattendmonth(classes[1], 10, 2026, paper));
        EXPECT_EQ(faults(paper), "");
    }
}
