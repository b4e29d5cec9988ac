// The statistics and graph portals stay on the class they were opened for and on the grade
// title chosen in them, whichever class is in front and whatever titles are deleted meanwhile,
// and close with their class.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "analysis/distribution.h"
#include "analysis/frmgraph.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "analysistest.h"
#include "core/classwatch.h"
#include "mainwindow/portals.h"
#include "platform/chart.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "reportengine/printmsg.h"
#include "support/keyboard.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

namespace {

frmgraph* opengraphfor(int entry, QPointer<frmstatistic>& stats)
{
    ScriptedModal modal([&](QDialog& d) {
        auto* s = qobject_cast<frmstatistic*>(&d);
        ASSERT_NE(s, nullptr);
        stats = s;
        s->lsttitles->setListIndex(entry);
        s->continue_->click();
    });
    openportal("frmstatistic");
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* g = qobject_cast<frmgraph*>(w); g && g->isVisible()) {
            return g;
        }
    }
    return nullptr;
}

// Title t of slot 1 deleted, as Delete Grades leaves the class.
void deletetitle(int t)
{
    ClassRec& c = classes[1];
    c.titles.erase(c.titles.begin() + t);
    for (int s = 1; s <= c.nstudents; ++s) {
        auto& g = c.students[static_cast<std::size_t>(s)].grades;
        g.erase(g.begin() + t);
    }
    --c.ntitles;
}

class StatsFollow : public analysistest::StatsTest {
protected:
    void SetUp() override
    {
        StatsTest::SetUp();
        analysistest::TitleSpec quiz = marks({"50", "55", "60", "40"});
        quiz.title = "Quiz One";
        analysistest::TitleSpec mid = marks({"90", "92", "94", "96"});
        mid.title = "Midterm";
        analysistest::TitleSpec fin = marks({"70", "72", "74", "76"});
        fin.title = "Final";
        putclass({quiz, mid, fin}, 2, "/data/Other.TLK");
        putclass({quiz, mid, fin}, 1);
    }
};

TEST_F(StatsFollow, TheGraphNamesItsOwnTitleAfterAnEarlierOneIsDeleted)
{
    QPointer<frmstatistic> stats;
    QPointer<frmgraph> g = opengraphfor(1, stats);  // Midterm
    ASSERT_TRUE(g);
    const std::vector<double> counts = g->Graph1->model().sets[0].values;
    deletetitle(1);
    for (QPushButton* b : {g->bar, g->linegr, g->pie}) {
        b->click();
        EXPECT_EQ(g->Graph1->model().title, fromclass(charttitle("Midterm"))) << b->objectName().toStdString();
        EXPECT_EQ(g->Graph1->model().sets[0].values, counts);
    }
    // Back in the statistics portal: its list followed the class as the deleting command ended,
    // the choice staying on Midterm.
    announceclasschange(1);
    g->another->click();
    QApplication::processEvents();
    ASSERT_TRUE(stats);
    ASSERT_EQ(stats->lsttitles->ListCount(), 2);
    EXPECT_EQ(stats->lsttitles->List(0), "Midterm");
    EXPECT_EQ(stats->lsttitles->ListIndex(), 0);
    EXPECT_EQ(stats->labelarray[12]->text(), " 93");  // Midterm's average, not Final's
}

TEST_F(StatsFollow, TheirActionsLeaveTheClassInFrontCurrent)
{
    QPointer<frmstatistic> stats;
    ScriptedModal modal([&](QDialog& d) {
        auto* s = qobject_cast<frmstatistic*>(&d);
        ASSERT_NE(s, nullptr);
        stats = s;
        curclass = 2;  // the teacher brought the other class to the front
        classes[2].students[1].grades[2] = "0";  // which the statistics must not read
        s->lsttitles->setListIndex(1);
        EXPECT_EQ(curclass, 2);
        EXPECT_EQ(s->labelarray[12]->text(), " 93");
        s->continue_->click();
        EXPECT_EQ(curclass, 2);
    });
    curclass = 1;
    openportal("frmstatistic");
    frmgraph* g = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmgraph*>(w); f && f->isVisible()) {
            g = f;
        }
    }
    ASSERT_NE(g, nullptr);
    for (QPushButton* b : {g->bar, g->pie, g->Change}) {
        b->click();
        QApplication::processEvents();
        EXPECT_EQ(curclass, 2) << b->objectName().toStdString();
    }
}

TEST_F(StatsFollow, TheyCloseWithTheirClassOnly)
{
    QPointer<frmstatistic> stats;
    QPointer<frmgraph> g = opengraphfor(0, stats);
    ASSERT_TRUE(g);
    ASSERT_TRUE(stats);
    EXPECT_TRUE(maycloseclass(2));
    closeclasswindows(2);
    QApplication::processEvents();
    EXPECT_TRUE(g);
    EXPECT_TRUE(maycloseclass(1));  // nothing typed: no question
    EXPECT_TRUE(boxes.shown.empty());
    closeclasswindows(1);
    QApplication::processEvents();
    EXPECT_FALSE(g);
    EXPECT_FALSE(stats);
}

// Print Dist. proposes its own class's name as the printout's title, whichever class is in front;
// the title prompt's Exit prints nothing.
TEST_F(StatsFollow, PrintDistProposesTheTitleOfItsOwnClass)
{
    struct Case {
        const char* what;
        Integer front;
    } cases[] = {{"its own class in front", 1}, {"the other class in front", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        curclass = 1;
        QPointer<frmstatistic> stats;
        QPointer<frmgraph> g = opengraphfor(1, stats);
        ASSERT_TRUE(g);
        curclass = c.front;  // the teacher brought that class to the front
        std::vector<QString> proposed;
        {
            ScriptedModal modal([&](QDialog& d) {
                if (auto* m = qobject_cast<printmsg*>(&d)) {
                    proposed.push_back(m->Text1->text());
                    m->exit->click();
                }
            });
            ASSERT_TRUE(twtest::activate(g));
            twtest::pressaccess(Qt::Key_D);
        }
        EXPECT_EQ(proposed, std::vector<QString>{"Math1"});
        EXPECT_EQ(curclass, c.front);
        g->continue_->click();
        QApplication::processEvents();
    }
}

}  // namespace
