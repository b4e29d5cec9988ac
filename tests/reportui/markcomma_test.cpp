// A mark typed with a decimal comma ("7,5", as a teacher in de_DE types it, or kept so in a class
// file) is the same mark as with a full stop for every reader of marks: the averages, the
// statistics, both distributions, the rankings of the reports and of the class's views; in en_US
// and in de_DE alike. Then the road a teacher takes: the mark typed in Edit Grades by Title, the
// averages and the statistics on the screen.
#include <QListWidget>
#include <optional>

#include "analysis/distribution.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "analysis/stats.h"
#include "core/globals.h"
#include "core/marks.h"
#include "grading/averages.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/install.h"
#include "gradingwin/openers.h"
#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "records/frmemarks.h"
#include "records/install.h"
#include "records/views.h"
#include "reportui/workgrid.h"
#include "support/fixturewriter.h"
#include "support/threelocales.h"

namespace {

using namespace tw;
using twtest::inthreelocales;

// One student with the same mark in two titles: "Quiz" of 10 points and "Test" of 8; the
// default letter values; graded by points. In slot 1, current.
ClassRec& onemark(const std::string& mark)
{
    ClassRec c = twtest::makeclass(1, 2, 0, 0, 0);
    const int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    for (int k = 0; k < 14; ++k) {
        c.lettervalues[k] = standard[k];
    }
    c.titles[1].maxscore = 10;
    c.titles[2].maxscore = 8;
    for (int t = 1; t <= 2; ++t) {
        c.titles[t].itemtype = "Q ";
        c.titles[t].countin = "Y";
        c.titles[t].dropyn = "N";
        c.titles[t].lowpass = "5";
        c.students[1].grades[t] = mark;
    }
    c.countflags.assign(3, Currency(1));
    c.weightmethod = 2;
    c.inuse = 10;
    classes[1] = c;
    curclass = 1;
    curindex = 1;
    totalpoints = 0;
    letternames();
    return classes[1];
}

struct Reading {
    const char* mark;
    std::optional<double> value;  // its number (a letter's value); none: no number (NEW)
    int range;                    // its range of nine at 10 points (0: in none)
    int group;                    // its letter group of five at 8 points (0: in none)
};

// Worked out by hand: a comma is the decimal point, as a full stop is; what follows the number
// counts nothing in a value, and an odd mark is in no letter group.
const Reading readings[] = {
    {"7,5", 7.5, 5, 1},      // 75 %; 93.75 % is an A
    {"7.5", 7.5, 5, 1},
    {" 7,5 ", 7.5, 5, 1},
    {"7,", 7, 6, 2},         // 70 %; 87.5 % rounds to 88, a B+
    {",5", 0.5, 9, 5},       // 5 %; 6 %, an F
    {"85", 85, 1, 1},
    {"-2,5", -2.5, 0, 5},    // below 0 % is in none of the nine
    {"7,5,3", 7.5, 5, 0},    // read as 7.5.3: 7.5, and no number as a whole
    {"A-", 90, 1, 1},        // a letter is its class's value (90 of 10 points)
    {"NEW", std::nullopt, 0, 0},
};

void readsall()
{
    for (const Reading& r : readings) {
        SCOPED_TRACE(std::string("mark \"") + r.mark + "\"");
        ClassRec& c = onemark(r.mark);
        const Currency v = Currency::fromDouble(r.value.value_or(0));

        // The averages: both titles earned at the mark's value; NEW counts nothing.
        TypeCounts counts;
        TypeAmounts earned, possible;
        Currency et, pt;
        avgpoints(et, pt, counts, earned, possible);
        EXPECT_EQ(et, v + v) << "earned " << et.toDouble();
        EXPECT_EQ(pt, r.value ? Currency(18) : Currency()) << "possible " << pt.toDouble();

        // The statistics of the quiz: the one mark is the highest, the lowest and the average.
        const TitleStats s = computestats(c, 1);
        if (r.value) {
            EXPECT_EQ(s.labels[10], statnum(v)) << "highest";
            EXPECT_EQ(s.labels[9], statnum(v)) << "lowest";
            EXPECT_EQ(s.labels[5], v >= Currency(5) ? " 1" : " 0") << "passed";
        } else {
            EXPECT_EQ(s.labels[10], "") << "nobody present";
        }

        RangeCounts nine{}, five{};
        if (r.range) {
            nine[static_cast<std::size_t>(r.range)] = 1;
        }
        if (r.group) {
            five[static_cast<std::size_t>(r.group)] = 1;
        }
        EXPECT_EQ(countnum(c, 1), nine);
        EXPECT_EQ(countletter(c, 2), five);

        // The class's views rank it by the same number.
        const std::optional<Currency> ranked = rankvalue(c, r.mark);
        EXPECT_EQ(ranked.has_value(), r.value.has_value());
        if (ranked && r.value) {
            EXPECT_EQ(*ranked, v);
        }
        // The averages' one reader of marks agrees.
        if (r.value) {
            EXPECT_EQ(gradevalue(r.mark), v);
        }
    }
}


}  // namespace

TEST(MarkComma, EveryReaderReadsAMarksCommaAsItsDecimalPoint)
{
    inthreelocales(readsall);
}

// The rankings of the reports and of the class's views: 7,25 below 7,5 below 8, whichever sign.
TEST(MarkComma, RankingsOrderCommaMarksByTheirDecimals)
{
    inthreelocales([] {
        ClassRec c = twtest::makeclass(4, 1, 0, 0, 0);
        const char* marks[] = {"7,25", "8", "7,5", "7.4"};
        for (int s = 1; s <= 4; ++s) {
            c.students[s].grades[1] = marks[s - 1];
            c.students[s].lastname = std::string("S") + std::to_string(s);
            c.students[s].firstname = "A";
        }
        std::vector<std::string> byviews;
        for (int s : rankstudents(c, 1, true)) {
            byviews.push_back(c.students[s].grades[1]);
        }
        EXPECT_EQ(byviews, (std::vector<std::string>{"8", "7,5", "7.4", "7,25"}));

        WorkGrid g;
        GradeSortMethod(g, c, 1, GradeOrder::LowHigh, 57);
        std::vector<std::string> byreport;
        for (int r = 2; r < g.rows; ++r) {
            byreport.push_back(std::string(g.cell(r, 1)));
        }
        EXPECT_EQ(byreport, (std::vector<std::string>{"7,25", "7.4", "7,5", "8"}));
    });
}

// The rollbook's red marks: 7,5 is not below a lowest passing score of 7,25, and 7,25 is below 7,5.
TEST(MarkComma, AFailingMarkIsJudgedByItsDecimals)
{
    inthreelocales([] {
        EXPECT_FALSE(failingmark("7,5", "7,25"));
        EXPECT_FALSE(failingmark("7,5", "7.5"));
        EXPECT_TRUE(failingmark("7,25", "7.5"));
        EXPECT_TRUE(failingmark("7,", "7,5"));
    });
}

// ---- the road a teacher takes ------------------------------------------------------------------

namespace {

class MarkCommaWindows : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installgradingwinportals();
        installanalysisportals();
        for (const char* n : {"frmEmarks", "frmscrnavg", "frmstatistic", "frmgraph"}) {
            openers.insert(n);
        }
        nameid = 57;
    }
    void TearDown() override
    {
        closeotherwindows();
        WindowTest::TearDown();
    }
};

}  // namespace

// In de_DE: Abel's quiz mark kept as "7,5" by the class file, Baker's typed as "8,5" in Edit Grades
// by Title. The averages on the screen are 75 and 85 (a quiz of 10 points weighing all), the
// statistics show 7,5 and 8,5 and their average 8; the file's mark is left as it is.
TEST_F(MarkCommaWindows, AMarkTypedWithACommaCountsItsDecimalsOnTheScreen)
{
    twtest::GermanLocale german;
    ClassRec c = twtest::makeclass(2, 1, 0, 0, 0);
    const int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    for (int k = 0; k < 14; ++k) {
        c.lettervalues[k] = standard[k];
    }
    c.students[1].lastname = "Abel";
    c.students[1].firstname = "Ann";
    c.students[2].lastname = "Baker";
    c.students[2].firstname = "Bo";
    GradeTitleRec& q = c.titles[1];
    q.title = "Quiz";
    q.code = "Q1";
    q.itemtype = "Q ";
    q.maxscore = 10;
    q.lowpass = "8";
    q.weight = Currency(100);
    q.dropyn = "N";
    q.countin = "Y";
    c.itemweights.assign(2, Currency());
    c.itemweights[1] = Currency(100);
    c.weightmethod = 0;
    c.roundset = 0;
    c.weightsnapshot = " 0, 0, 0,0, 0";  // item weights, no drops, no type dropped
    for (int t = 0; t < 26; ++t) {
        c.weightsnapshot += ", 0";
    }
    c.oldpercents.clear();
    c.students[1].grades[1] = "7,5";
    c.students[2].grades[1] = "";
    start();
    Form1* w = openfile(writeclass("Comma.TLK", c));
    ASSERT_TRUE(w);
    const int slot = w->slot();
    ASSERT_EQ(classes[slot].students[1].grades[1], "7,5");

    ScriptedModal edit([&](QDialog& d) {
        auto* f = qobject_cast<frmEmarks*>(&d);
        ASSERT_TRUE(f);
        f->List1->setCurrentRow(0);
        ASSERT_EQ(f->Grid1->TextMatrix(2, 0).trimmed().right(9), "Baker, Bo");
        f->Grid1->setFocus();
        f->Grid1->setSelection(2, f->Grid1->Cols() - 1, 2, f->Grid1->Cols() - 1);
        QTest::keyClicks(f->Grid1, "8,5");
        f->findChild<QPushButton*>("Exitt")->click();
        EXPECT_FALSE(f->isVisible()) << "the mark was refused";
    });
    curindex = 0;
    w->command("mnuEMarksT");
    ASSERT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
    ASSERT_EQ(classes[slot].students[2].grades[1], "8,5");

    // The averages on the screen, student by student.
    openscrnavg();
    auto* a = dynamic_cast<frmscrnavg*>(findportal("frmscrnavg"));
    ASSERT_TRUE(a);
    std::vector<QString> shown;
    for (int s = 0; s < 2; ++s) {
        a->nextt->click();
        shown.push_back(a->average->text().trimmed());
    }
    EXPECT_EQ(shown, (std::vector<QString>{"75", "85"}));
    a->close();
    QApplication::processEvents();

    // The statistics of the quiz.
    bool seen = false;
    ScriptedModal stats([&](QDialog& d) {
        auto* s = qobject_cast<frmstatistic*>(&d);
        ASSERT_TRUE(s);
        seen = true;
        s->lsttitles->setListIndex(0);
        EXPECT_EQ(s->labelarray[9]->text(), " 7,5");   // lowest
        EXPECT_EQ(s->labelarray[10]->text(), " 8,5");  // highest
        EXPECT_EQ(s->labelarray[12]->text(), " 8");    // average
        EXPECT_EQ(s->labelarray[5]->text(), " 1");     // passed at 8: Baker
        s->cancel->click();
    });
    w->command("mnuStatistic");
    EXPECT_TRUE(seen);
    EXPECT_EQ(classes[slot].students[1].grades[1], "7,5") << "the kept mark is read, not rewritten";
}

// A lowest passing score kept with a comma by an older save is its decimals in the statistics too:
// 7,4 fails at 7,5 (read as 7 it passed).
TEST(MarkComma, AKeptPassingScoreWithACommaCountsItsDecimals)
{
    inthreelocales([] {
        ClassRec& c = onemark("7,4");
        c.titles[1].lowpass = "7,5";
        EXPECT_EQ(passscore(c.titles[1]), Currency::fromDouble(7.5));
        EXPECT_EQ(computestats(c, 1).labels[5], " 0") << "passed";
        c.students[1].grades[1] = "7,5";
        EXPECT_EQ(computestats(c, 1).labels[5], " 1") << "passed";
    });
}
