// The missing-grade (2, 14), one-grade (10) and roll-book (3, 4) reports counted through the
// dispatcher on the real engine: page maps, what each replayed page draws, the run's own work
// grid under an open preview, the printed PDF read back page by page, the HTML table.
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "core/types.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "reportengine/fullgrades.h"
#include "reportengine/missinggrades.h"
#include "reportengine/rollbook.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "uitest.h"

using namespace tw;

namespace {

// A class of n students "Student001, Ann" ... (IDs 1001 ...) with t titles "Title number j",
// codes "Cj", dated 9/j/2026; student i's mark of title j is (i + j) % 90 + 10.
ClassRec& gradeclass(int n, int t)
{
    reporttest::putclass(n);
    ClassRec& c = classes[1];
    c.ntitles = static_cast<Integer>(t);
    c.titles.assign(static_cast<std::size_t>(t) + 1, GradeTitleRec{});
    for (int j = 1; j <= t; ++j) {
        GradeTitleRec& g = c.titles[static_cast<std::size_t>(j)];
        g.title = "Title number " + std::to_string(j);
        g.code = "C" + std::to_string(j);
        g.itemtype = j % 2 ? "Q " : "HW";
        g.itemdate = "9/" + std::to_string(1 + (j - 1) % 28) + "/2026";
        g.maxscore = 100;
    }
    for (int i = 1; i <= n; ++i) {
        StudentRec& s = c.students[static_cast<std::size_t>(i)];
        s.grades.assign(static_cast<std::size_t>(t) + 1, Text());
        for (int j = 1; j <= t; ++j) {
            s.grades[static_cast<std::size_t>(j)] = std::to_string((i + j) % 90 + 10);
        }
    }
    return c;
}

ReportChoice choose(Integer code, Integer mode)
{
    ReportChoice c;
    c.tab = code == 14 ? 2 : 1;
    c.option = code;
    c.rollnameid = mode;
    c.rollbookTitle = code == 4;
    c.missing = code == 2;
    c.titleindex = 1;
    nameid = mode;
    for (int i = 1; i <= classes[1].nstudents; ++i) {
        c.chosen.push_back(studentkey(classes[1], i));
    }
    return c;
}

std::shared_ptr<ReportRun> count(const ReportChoice& c)
{
    opcode = 91;
    runstate = 1;
    return countchoice(c);
}

std::vector<RecordingTarget::Op> drawn(const ReportRun& run, Integer page)
{
    RecordingTarget t;
    printpage(run, t, page);
    return t.ops;
}

std::vector<QString> texts(const ReportRun& run, Integer page)
{
    std::vector<QString> out;
    for (const auto& op : drawn(run, page)) {
        if (op.kind == RecordingTarget::TextOp) {
            out.push_back(op.text);
        }
    }
    return out;
}

// The students named in a text ("Student007" ...), each once.
std::set<QString> studentsin(const QString& text)
{
    static const QRegularExpression name(QStringLiteral("Student\\d{3}"));
    std::set<QString> out;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        out.insert(it.next().captured(0));
    }
    return out;
}

QString joined(const std::vector<QString>& t)
{
    QString out;
    for (const QString& s : t) {
        out += s + QLatin1Char('\n');
    }
    return out;
}

QString studentname(int i) { return QString::asprintf("Student%03d", i); }

class GradeReports : public ::testing::Test {
protected:
    void SetUp() override { reporttest::resetprinting(); }
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
};

}  // namespace

TEST_F(GradeReports, RollBookBlocksFillTheWidthAndEachBlockRunsThroughTheRoster)
{
    struct Case {
        Integer code, mode;
        double font, names, column;  // the name area and the column in widths of "N"
    };
    // Below 9.1 points the columns widen to 4.2 and the name and ID area to 35.
    const Case cases[] = {{3, 57, 10, 24, 4}, {4, 57, 10, 24, 4}, {3, 68, 9, 35, 4.2},
                          {4, 82, 10, 33, 4}};
    for (const Case& k : cases) {
        const Integer code = k.code;
        SCOPED_TRACE(code);
        reporttest::resetprinting();
        printer().setFontSize(k.font);
        gradeclass(60, 20);
        ReportChoice choice = choose(code, k.mode);
        choice.rollorder = code == 3 ? RollOrder::None : RollOrder::TypeAll;
        auto run = count(choice);
        ASSERT_TRUE(run);
        const double cw = run->snap.charwidth;
        // A column is at least the widest code of capitals and a blank wide.
        const double blank = measuretextwidth(" ", printer().font());
        const double namew = tw::roundeven(cw * k.names);
        const double colw = std::max(tw::roundeven(cw * k.column),
                                     tw::roundeven(measuretextwidth("WWW", printer().font()) + blank));
        int fit = 0;
        while (namew + (fit + 1) * colw <= run->snap.pagewidth) {
            ++fit;
        }
        ASSERT_GT(fit, 1);
        ASSERT_LT(fit, 20);
        const int rows = 61;  // the spare row and 60 students
        int splits = 0;
        int blockstart = 0, expectfirst = 1, pagesofblock = 0;
        for (int n = 1; n <= run->pagecount(); ++n) {
            SCOPED_TRACE(n);
            const PageEntry& e = run->pages[n];
            const int from = run->arg1[n], to = run->arg2[n];
            if (from != blockstart) {
                // A block begins on a new page with row 1, after the previous block ended.
                EXPECT_EQ(expectfirst, 1);
                EXPECT_EQ(from, blockstart == 0 ? 1 : run->arg2[n - 1] + 1);
                EXPECT_EQ(to, std::min(from + fit - 1, 20));
                blockstart = from;
                pagesofblock = 0;
            }
            ++pagesofblock;
            EXPECT_EQ(e.first, expectfirst);
            expectfirst = e.last >= rows ? 1 : e.last + 1;
            const std::vector<RecordingTarget::Op> ops = drawn(*run, static_cast<Integer>(n));
            std::set<QString> names;
            std::vector<double> headx;
            double heady = 0, namey = 1e9;
            for (const auto& op : ops) {
                if (op.kind == RecordingTarget::TextOp) {
                    // The second part of a split display text: the ID under "ID", the name
                    // under "NAME".
                    if ((k.mode == 68 && op.text.startsWith("10")) ||
                        (k.mode == 82 && op.text.startsWith("Student") && op.text.size() > 10)) {
                        EXPECT_DOUBLE_EQ(op.x, cw * (k.mode == 68 ? 25 : 13)) << op.text.toStdString();
                        ++splits;
                    }
                    for (const QString& s : studentsin(op.text)) {
                        names.insert(s);
                        namey = std::min(namey, op.y);
                        EXPECT_LT(op.y, run->snap.pagebottom) << op.text.toStdString();
                    }
                    if (code == 3 && op.text.startsWith('C') && op.y < ops.back().y) {
                        headx.push_back(op.x);
                        heady = std::max(heady, op.y);
                    }
                } else if (op.kind == RecordingTarget::RotatedOp) {
                    headx.push_back(op.x);
                    EXPECT_EQ(op.font.name, "Arial");
                    // The run's grid by type: the even (HW) titles first.
                    EXPECT_EQ(op.text, fromclass(run->snap.grid.cell(0, from + static_cast<int>(headx.size()) - 1)));
                    EXPECT_EQ(run->snap.grid.cell(0, 1), "Title number 2");
                }
            }
            std::set<QString> want;
            for (int r = std::max<int>(e.first, 2); r <= e.last; ++r) {
                want.insert(studentname(r - 1));
            }
            EXPECT_EQ(names, want);
            // A page that continues a block starts its first row below the headings.
            EXPECT_GT(namey, heady);
            // Every page of a block heads the same columns, the k-th at namew + (k - 1) colw.
            ASSERT_EQ(static_cast<int>(headx.size()), to - from + 1);
            for (std::size_t k = 0; k < headx.size(); ++k) {
                EXPECT_DOUBLE_EQ(headx[k], namew + static_cast<double>(k) * colw);
            }
        }
        EXPECT_EQ(run->arg2[run->pagecount()], 20);
        EXPECT_EQ(run->pages[run->pagecount()].last, rows);
        EXPECT_GT(pagesofblock, 1) << "a block of several pages";
        if (k.mode == 68 || k.mode == 82) {
            EXPECT_GE(splits, 60) << "every student's second part";
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GradeReports, TheTurnedHeadingsStandInTheirBandAboveTheRows)
{
    ClassRec& c = gradeclass(3, 4);
    c.titles[2].title = "A title of twenty-six chars";  // 27 characters, trimmed 27
    auto run = count(choose(4, 57));
    ASSERT_TRUE(run);
    const std::vector<RecordingTarget::Op> ops = drawn(*run, 1);
    RecordingTarget measure;
    measure.setfont(run->snap.font);
    measure.setFontSize(5);
    const double band = tw::roundeven(measure.TextWidth("A") * (27 + 4));
    double foot = -1, firstrow = -1;
    int turned = 0;
    for (const auto& op : ops) {
        if (op.kind == RecordingTarget::RotatedOp) {
            ++turned;
            if (foot < 0) {
                foot = op.y;
            }
            EXPECT_DOUBLE_EQ(op.y, foot) << "every title starts at the band's foot";
            EXPECT_LE(op.y - op.y2, band - 120) << "no title runs past the band's top";
        } else if (op.kind == RecordingTarget::TextOp && op.text.contains("Student001") && firstrow < 0) {
            firstrow = op.y;
        }
    }
    EXPECT_EQ(turned, 4);
    ASSERT_GT(firstrow, 0);
    EXPECT_LT(foot, firstrow);
    // The band takes its height above the first row: the rows start at its foot or below.
    EXPECT_GE(firstrow + 1, foot + 120 - measure.TextHeight("A"));
}

TEST_F(GradeReports, AnOpenPreviewKeepsItsGridWhenANewRollBookRunStarts)
{
    gradeclass(50, 18);
    ReportChoice first = choose(3, 68);
    first.rollorder = RollOrder::DateAll;
    auto a = count(first);
    ASSERT_TRUE(a);
    std::vector<std::vector<QString>> shown;
    for (int n = 1; n <= a->pagecount(); ++n) {
        shown.push_back(texts(*a, static_cast<Integer>(n)));
    }
    // Meanwhile the teacher changes a mark, the name option and the order, and runs again.
    classes[1].students[1].grades[1] = "77777";
    ReportChoice second = choose(4, 73);
    second.rollorder = RollOrder::TypeAll;
    auto b = count(second);
    ASSERT_TRUE(b);
    ASSERT_NE(a->snap.grid, b->snap.grid);
    for (int n = 1; n <= a->pagecount(); ++n) {
        EXPECT_EQ(texts(*a, static_cast<Integer>(n)), shown[static_cast<std::size_t>(n - 1)]) << n;
    }
    // Printed now, page p holds what the preview's page p held.
    ASSERT_TRUE(twtest::installed("pdftotext"));
    const std::string pdf = tmp.file("rollbook.pdf");
    printer().setoutputfile(QString::fromStdString(pdf));
    ASSERT_TRUE(printrun(*a, 1, a->pagecount()));
    const std::vector<QString> pages = twtest::pdfpages(pdf);
    ASSERT_EQ(static_cast<int>(pages.size()), a->pagecount());
    for (int n = 1; n <= a->pagecount(); ++n) {
        const std::vector<QString>& t = shown[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(studentsin(pages[static_cast<std::size_t>(n - 1)]), studentsin(joined(t))) << n;
        EXPECT_FALSE(pages[static_cast<std::size_t>(n - 1)].contains("77777"));
        // The date key of the block's first column (title j is dated 9/j), cut to month and day.
        EXPECT_TRUE(pages[static_cast<std::size_t>(n - 1)].contains(QString("9/%1 ").arg(a->arg1[n]))) << n;
    }
}

TEST_F(GradeReports, PrintedPagesHoldThePreviewsPages)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    struct Case {
        Integer code, mode;
        int students, titles;
    };
    const Case cases[] = {{3, 57, 70, 16}, {4, 82, 40, 6}, {10, 68, 90, 3}, {2, 57, 40, 30},
                          {14, 57, 4, 60}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        reporttest::resetprinting();
        ClassRec& c = gradeclass(k.students, k.titles);
        for (int i = 1; i <= c.nstudents; ++i) {
            for (int j = 1; j <= c.ntitles; ++j) {
                if ((i * 7 + j) % 3 == 0) {
                    c.students[static_cast<std::size_t>(i)].grades[static_cast<std::size_t>(j)] = "ABS";
                }
            }
        }
        ReportChoice choice = choose(k.code, k.mode);
        choice.gradeorder = GradeOrder::HighLow;
        auto run = count(choice);
        ASSERT_TRUE(run);
        ASSERT_GT(run->pagecount(), 1);
        const std::string pdf = tmp.file("report" + std::to_string(k.code) + ".pdf");
        printer().setoutputfile(QString::fromStdString(pdf));
        ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
        const std::vector<QString> pages = twtest::pdfpages(pdf);
        ASSERT_EQ(static_cast<int>(pages.size()), run->pagecount());
        std::set<QString> everyone;
        for (int n = 1; n <= run->pagecount(); ++n) {
            const QString& page = pages[static_cast<std::size_t>(n - 1)];
            const std::set<QString> preview = studentsin(joined(texts(*run, static_cast<Integer>(n))));
            EXPECT_EQ(studentsin(page), preview) << "page " << n;
            EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(n))) << n;
            everyone.insert(preview.begin(), preview.end());
            if (k.code == 10) {
                // Every page is headed by the title and its date.
                EXPECT_TRUE(page.contains("TITLE NUMBER 1 9/1/2026")) << n;
            }
        }
        if (k.code == 3 || k.code == 4 || k.code == 10) {
            EXPECT_EQ(static_cast<int>(everyone.size()), k.students);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GradeReports, AListLongerThanAPageIsSplitAndEachRowDrawnOnce)
{
    // The first student's list does not fit an empty page; the second follows it whole.
    ClassRec& c = gradeclass(3, 90);
    for (int j = 1; j <= 90; ++j) {
        c.students[1].grades[static_cast<std::size_t>(j)] = "ABS";
    }
    for (int j : {5, 6}) {
        c.students[2].grades[static_cast<std::size_t>(j)] = "NEW ";  // trailing blank: missing
    }
    c.students[3].grades[7] = " CUT";  // a leading blank: not missing on the page
    auto run = count(choose(2, 57));
    ASSERT_TRUE(run);
    ASSERT_GE(run->pagecount(), 3);
    // Page 1 holds only the title block: the list begins on page 2.
    EXPECT_TRUE(studentsin(joined(texts(*run, 1))).empty());
    std::map<QString, int> rows;  // "Student001 Title number 7" -> times drawn
    QString current;
    for (int n = 2; n <= run->pagecount(); ++n) {
        const std::vector<QString> t = texts(*run, static_cast<Integer>(n));
        EXPECT_TRUE(std::find(t.begin(), t.end(), "TITLE") != t.end()) << n;
        for (const QString& s : t) {
            if (s.startsWith("Student")) {
                current = s.left(10);
            } else if (s.startsWith("Title number")) {
                ++rows[current + " " + s];
            }
        }
        EXPECT_TRUE(t.size() > 0 && studentsin(joined(t)).count("Student001")) << n;
    }
    ASSERT_EQ(rows.size(), 92u);
    for (const auto& [row, times] : rows) {
        EXPECT_EQ(times, 1) << row.toStdString();
    }
    EXPECT_EQ(rows.count("Student002 Title number 5"), 1u);
    EXPECT_EQ(rows.count("Student003 Title number 7"), 0u);
}

TEST_F(GradeReports, OneStudentsClosingPartMovesToAPageOfItsOwn)
{
    // Somewhere between these lengths the closing part no longer fits below the list.
    bool seen = false;
    for (int n = 30; n <= 60 && !seen; ++n) {
        reporttest::resetprinting();
        ClassRec& c = gradeclass(1, n);
        for (int j = 1; j <= n; ++j) {
            c.students[1].grades[static_cast<std::size_t>(j)] = "NON";
        }
        ReportChoice choice = choose(14, 57);
        choice.options.parentsig = true;
        auto run = count(choice);
        ASSERT_TRUE(run);
        const int last = run->pagecount();
        // A last page whose first row is the closing part's first line (a row per line after the
        // list's n rows).
        const PageEntry& e = run->pages[last];
        if (last < 2 || e.first != n + 1) {
            continue;
        }
        seen = true;
        EXPECT_EQ(run->pages[last - 1].last, n);
        const std::vector<QString> closing = texts(*run, static_cast<Integer>(last));
        const QString all = joined(closing);
        EXPECT_TRUE(all.contains("Missing Grades For Student001, Ann"));
        EXPECT_TRUE(all.contains("TITLE"));
        EXPECT_TRUE(all.contains("Parent's Signature"));
        EXPECT_FALSE(all.contains("Title number"));
        EXPECT_FALSE(joined(texts(*run, static_cast<Integer>(last - 1))).contains("Parent's Signature"));
    }
    EXPECT_TRUE(seen);
}

// A long overall comment on one student's missing grades, printed through the real printer to a
// PDF file and read back: lists of many lengths put the closing part at every height of a page,
// and a comment of 4,000 characters is taller than a page. Nothing reaches into the bottom margin,
// every footer stands where it was counted, the comment's words are printed once each and in
// order, and the signature closes the report.
TEST_F(GradeReports, OneStudentsLongOverallCommentStaysOnTheSheet)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    for (int words : {200, 700}) {
        QString comment;
        for (int k = 1; k <= words; ++k) {
            comment += QStringLiteral("w%1 ").arg(k);
        }
        for (int n = 30; n <= 60; n += 3) {
            SCOPED_TRACE(::testing::Message() << n << " titles missing, a comment of " << comment.size()
                                              << " characters");
            reporttest::resetprinting();
            ClassRec& c = gradeclass(1, n);
            for (int j = 1; j <= n; ++j) {
                c.students[1].grades[static_cast<std::size_t>(j)] = "NON";
            }
            ReportChoice choice = choose(14, 57);
            choice.options.overallcomment = true;
            choice.options.overall = toclass(comment.trimmed());
            choice.options.parentsig = true;
            auto run = count(choice);
            ASSERT_TRUE(run);
            const std::string pdf = tmp.file("missing" + std::to_string(words) + "-" + std::to_string(n) + ".pdf");
            printer().setoutputfile(QString::fromStdString(pdf));
            ASSERT_TRUE(printrun(*run, 1, run->pagecount()));
            printer().setoutputfile(QString());
            double height = 0;
            const std::vector<twtest::PdfWord> read = twtest::pdfwords(pdf, nullptr, &height);
            ASSERT_FALSE(read.empty()) << "the PDF read back";
            std::vector<int> order;
            int signatures = 0;
            bool signedlast = false;  // the signature after the comment's last word
            for (const twtest::PdfWord& w : read) {
                EXPECT_LE(w.ymax, height - 36 + 0.5) << w.text.toStdString() << " in the bottom margin";
                if (w.text.startsWith('w')) {
                    order.push_back(w.text.mid(1).toInt());
                }
                signatures += w.text == "Signature";
                signedlast = w.text == "Signature" || (signedlast && !w.text.startsWith('w'));
            }
            std::vector<int> wanted(static_cast<std::size_t>(words));
            std::iota(wanted.begin(), wanted.end(), 1);
            EXPECT_EQ(order, wanted);
            EXPECT_EQ(signatures, 1);
            EXPECT_TRUE(signedlast);
            reporttest::expectfootersascounted(*run, pdf);
        }
    }
}

TEST_F(GradeReports, EdgeCases)
{
    // No students: one page, headings but no rows.
    for (Integer code : {2, 3, 10}) {
        SCOPED_TRACE(code);
        reporttest::resetprinting();
        gradeclass(0, 3);
        auto run = count(choose(code, 57));
        ASSERT_TRUE(run);
        EXPECT_EQ(run->pagecount(), 1);
        EXPECT_TRUE(studentsin(joined(texts(*run, 1))).empty());
        const std::string file = tmp.file("none" + std::to_string(code) + ".txt");
        EXPECT_TRUE(writereport(*run, file, 1));
    }
    // No grade titles: nothing is missing; a roll book of names alone.
    gradeclass(3, 0);
    auto missing = count(choose(2, 57));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(studentsin(joined(texts(*missing, 1))).empty());
    auto roll = count(choose(3, 57));
    ASSERT_TRUE(roll);
    EXPECT_EQ(studentsin(joined(texts(*roll, 1))).size(), 3u);
    EXPECT_TRUE(boxes.shown.empty());
    // One Grade without a chosen title is refused.
    gradeclass(3, 2);
    ReportChoice none = choose(10, 57);
    none.titleindex = 0;
    EXPECT_FALSE(count(none));
    EXPECT_EQ(opcode, 200);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Choose the TITLE of the evaluation item you wish to print.");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_TRUE(boxes.shown[0].flags & mb::Critical);
}

TEST_F(GradeReports, OneGradePagesRankEveryStudentOnceUnderTheTitle)
{
    ClassRec& c = gradeclass(75, 2);
    for (int i = 1; i <= 75; ++i) {
        c.students[static_cast<std::size_t>(i)].grades[1] = std::to_string(i % 10 == 0 ? 100 : i);
    }
    ReportChoice choice = choose(10, 57);
    choice.gradeorder = GradeOrder::HighLow;
    auto run = count(choice);
    ASSERT_TRUE(run);
    ASSERT_GT(run->pagecount(), 1);
    EXPECT_EQ(run->arg1[1], 1);
    std::vector<QString> ranks;
    for (int n = 1; n <= run->pagecount(); ++n) {
        const std::vector<QString> t = texts(*run, static_cast<Integer>(n));
        EXPECT_TRUE(std::find(t.begin(), t.end(), "TITLE NUMBER 1 9/1/2026") != t.end()) << n;
        for (const QString& s : t) {
            if (s.contains("Student")) {
                ranks.push_back(s);
            }
        }
    }
    ASSERT_EQ(ranks.size(), 75u);
    // The 100s first, in roster order, then 75 down; each numbered by its rank.
    EXPECT_EQ(ranks[0], " 1 Student010, Ann");
    EXPECT_EQ(ranks[6], " 7 Student070, Ann");
    EXPECT_EQ(ranks[7], " 8 Student075, Ann");
    EXPECT_EQ(ranks[8], " 9 Student074, Ann");
    EXPECT_EQ(ranks[74], " 75 Student001, Ann");
}

TEST_F(GradeReports, TheRollBookTableIsWellFormedHtmlWithTheClassTextEscaped)
{
    ClassRec& c = gradeclass(2, 2);
    c.students[1].lastname = "<b>";
    c.students[1].firstname = "Tom & \"Jo\"";
    c.students[2].lastname = "O'Hara";
    c.titles[1].code = "<i>";
    c.titles[1].title = "Quiz & <Test>";
    c.filepath = tmp.file("Period <3>.TLK");
    ReportChoice choice = choose(3, 68);
    choice.options.printcode = true;
    auto run = count(choice);
    ASSERT_TRUE(run);
    const std::string path = tmp.file("roll.htm");
    ASSERT_TRUE(writehtml(*run, path, 1));
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QXmlStreamReader xml(bytes);
    QStringList cells;
    QString title;
    int tables = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("td")) {
            cells << xml.readElementText().trimmed();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("title")) {
            title = xml.readElementText();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table")) {
            ++tables;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString() << "\n" << bytes.toStdString();
    EXPECT_EQ(title, "Period <3>");
    EXPECT_EQ(tables, 2);
    // The student named <b> prints as text; the name cell's "&" before the ID becomes a blank.
    EXPECT_TRUE(cells.contains("<b>, Tom & \"Jo\"  1001")) << cells.join('|').toStdString();
    EXPECT_TRUE(cells.contains("O'Hara, Ann  1002"));
    EXPECT_TRUE(cells.contains("<i>"));
    EXPECT_TRUE(cells.contains("Quiz & <Test>"));
    EXPECT_FALSE(bytes.contains("<b>,"));
    EXPECT_TRUE(bytes.contains("<td colspan=\"50\">"));
    // A class never saved has no name for the page: "File Error: " and why, and no file.
    c.filepath.clear();
    auto unsaved = count(choice);
    ASSERT_TRUE(unsaved);
    const std::string none = tmp.file("none.htm");
    EXPECT_FALSE(writehtml(*unsaved, none, 1));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(none)));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "File Error: Bad file name or number");
}

TEST_F(GradeReports, PrintCodeDetailsAddsTheItemLegendAfterTheRollBook)
{
    // Enough titles that the legend runs onto a second page.
    gradeclass(30, 70);
    ReportChoice plain = choose(3, 68);
    plain.rollorder = RollOrder::None;
    const auto without = count(plain);
    ASSERT_TRUE(without);
    ReportChoice coded = plain;
    coded.options.printcode = true;
    const auto with = count(coded);
    ASSERT_TRUE(with);
    ASSERT_GT(with->pagecount(), without->pagecount() + 1) << "legend pages after the grid pages";
    // The grid pages are those of the plain roll book; the legend pages follow without a header.
    for (int n = 1; n <= without->pagecount(); ++n) {
        EXPECT_EQ(texts(*with, static_cast<Integer>(n)), texts(*without, static_cast<Integer>(n))) << n;
    }
    std::vector<int> seen(71, 0);
    for (int n = without->pagecount() + 1; n <= with->pagecount(); ++n) {
        const auto page = texts(*with, static_cast<Integer>(n));
        EXPECT_EQ(std::count(page.begin(), page.end(), headerdate()), 0) << "no header on page " << n;
        EXPECT_NE(std::find(page.begin(), page.end(), QStringLiteral("Page %1").arg(n)), page.end());
        for (int j = 1; j <= 70; ++j) {
            seen[static_cast<std::size_t>(j)] +=
                static_cast<int>(std::count(page.begin(), page.end(), QStringLiteral("Title number %1").arg(j)));
        }
    }
    for (int j = 1; j <= 70; ++j) {
        EXPECT_GE(seen[static_cast<std::size_t>(j)], 1) << "title " << j << " in the legend";
    }
    // The text file: the plain roll book, an empty line, then the legend of the full grades report.
    const std::string a = tmp.file("plain.txt"), b = tmp.file("coded.txt");
    ASSERT_TRUE(writereport(*without, a, 1));
    ASSERT_TRUE(writereport(*with, b, 1));
    TextWriter legend;
    codelegendfile(legend, with->snap);
    EXPECT_EQ(twtest::slurp(b), twtest::slurp(a) + "\r\n" + legend.bytes());
}
