// The statistics portal shown again by the graph's Another, and the graph itself, left open while
// the class window changes the titles: each shows the titles as they are now before it comes
// back, so the title clicked as the statistics come forward is the title whose statistics show.
#include <QPointer>
#include <functional>

#include "analysis/distribution.h"
#include "analysis/frmgraph.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "mainwindow/windowtest.h"
#include "platform/chart.h"
#include "platform/listbox.h"
#include "records/install.h"
#include "support/classcommands.h"
#include "support/entryclicks.h"

namespace {

using namespace tw;
using namespace twtest;

class StatsBehind : public WindowTest {
protected:
    Form1* win = nullptr;
    QPointer<frmstatistic> stats;
    QPointer<frmgraph> graph;

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        installanalysisportals();
        for (const char* n : {"frmdGrade", "frmEmarks", "frmstatistic", "frmgrone", "frmmulti", "frmgraph",
                              "frmcompare"}) {
            openers.insert(n);
        }
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmgraph*>(w) || qobject_cast<frmstatistic*>(w)) {
                w->close();
            }
        }
        QApplication::processEvents();
        WindowTest::TearDown();
    }

    // Quiz 1 averages 51, Lab 2 93, Test 3 73.
    static ClassRec three()
    {
        ClassRec c = makeclass(4, 3, 0, 0, 0);
        const char* titles[] = {"Quiz 1", "Lab 2", "Test 3"};
        const char* codes[] = {"Q1", "L2", "T3"};
        const int marks[3][4] = {{50, 54, 58, 42}, {90, 92, 94, 96}, {70, 72, 74, 76}};
        for (int t = 1; t <= 3; ++t) {
            GradeTitleRec& g = c.titles[static_cast<std::size_t>(t)];
            g.title = titles[t - 1];
            g.code = codes[t - 1];
            g.maxscore = 100;
            g.lowpass = "65";
            g.itemtype = "Q ";
            for (int s = 1; s <= 4; ++s) {
                c.students[static_cast<std::size_t>(s)].grades[static_cast<std::size_t>(t)] =
                    std::to_string(marks[t - 1][s - 1]);
            }
        }
        return c;
    }

    // Statistics from the class window's menu, `title` chosen and Continue: its graph, in front.
    void opengraphof(const char* title)
    {
        start();
        win = openfile(writeclass("S.TLK", three()));
        ASSERT_TRUE(win);
        {
            ScriptedModal modal([&](QDialog& d) {
                stats = qobject_cast<frmstatistic*>(&d);
                ASSERT_TRUE(stats);
                stats->lsttitles->setListIndex(entryof(stats->lsttitles, QString::fromLatin1(title)));
                stats->continue_->click();
            });
            win->command("mnuStatistic");
        }
        ASSERT_TRUE(stats);
        graph = shownwindow<frmgraph>();
        ASSERT_TRUE(graph);
    }

    void end()
    {
        if (graph) {
            graph->continue_->click();
        }
        if (stats) {
            stats->close();
        }
        QApplication::processEvents();
        closeotherwindows();
        frame.reset();
    }

    // What a statistics portal shows in its thirteen result labels.
    static std::vector<QString> labels(const frmstatistic& s)
    {
        std::vector<QString> out;
        for (const QLabel* l : s.labelarray) {
            out.push_back(l->text());
        }
        return out;
    }

    // The statistics of `title` as a portal opened now on the class shows them.
    std::vector<QString> freshstats(const char* title)
    {
        frmstatistic fresh(win->slot());
        fresh.lsttitles->setListIndex(entryof(fresh.lsttitles, QString::fromLatin1(title)));
        return labels(fresh);
    }
};

// After the graph's Another, with Test 3 chosen: each change by the class window shows in the
// statistics at once, the choice stays on Test 3 with its statistics as they are now (Test 3
// deleted: the choice and its statistics go), and a click on the entry shown as the target, as
// the portal comes forward, shows the target's statistics.
TEST_F(StatsBehind, AfterAnotherTheTitleClickedIsTheTitleShown)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<QString> listed;
        const char* target;
        const char* average;  // the target's average label
        bool chosengone = false;  // Test 3, the title chosen, is gone
    };
    const Case cases[] = {
        {"Quiz 1 deleted", [this] { deletegrade(win, boxes, "Quiz 1"); }, {"Lab 2", "Test 3"},
         "Lab 2", " 93"},
        {"Lab 2 moved up", [this] { movegrade(win, "Lab 2", 1); }, {"Lab 2", "Quiz 1", "Test 3"},
         "Lab 2", " 93"},
        {"Test 3 moved to the top", [this] { movegrade(win, "Test 3", 2); },
         {"Test 3", "Quiz 1", "Lab 2"}, "Quiz 1", " 51"},
        {"Quiz 1 renamed", [this] { editgrade(win, "Quiz 1", "Title", "Quiz One"); },
         {"Quiz One", "Lab 2", "Test 3"}, "Quiz One", " 51"},
        {"Lab 2's maximum doubled", [this] { editgrade(win, "Lab 2", "mvalue", "200"); },
         {"Quiz 1", "Lab 2", "Test 3"}, "Lab 2", nullptr},
        {"Test 3 deleted", [this] { deletegrade(win, boxes, "Test 3"); }, {"Quiz 1", "Lab 2"}, "Lab 2", " 93",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opengraphof("Test 3");
        ASSERT_TRUE(graph && stats);
        graph->another->click();
        QApplication::processEvents();
        ASSERT_TRUE(stats->isVisible());
        const std::vector<QString> before = labels(*stats);
        ASSERT_EQ(before[0], "Test 3");
        ASSERT_TRUE(activate(frame.get()));
        c.change();
        QApplication::processEvents();

        // Behind, before any click.
        EXPECT_EQ(entries(stats->lsttitles), c.listed);
        if (c.chosengone) {
            // Its statistics go with it: no entry chosen, no figures left.
            EXPECT_EQ(stats->lsttitles->currentRow(), -1);
            EXPECT_EQ(labels(*stats), std::vector<QString>(stats->labelarray.size()));
            EXPECT_EQ(stats->lpassv->text(), QString());
        } else {
            EXPECT_EQ(stats->lsttitles->currentRow(), entryof(stats->lsttitles, QStringLiteral("Test 3")));
            EXPECT_EQ(labels(*stats), freshstats("Test 3"));
        }

        ASSERT_TRUE(clickentry(stats, stats->lsttitles, QString::fromLatin1(c.target)));
        EXPECT_EQ(stats->labelarray[0]->text(), c.target);
        if (c.average) {
            EXPECT_EQ(stats->labelarray[12]->text(), c.average);
        }
        EXPECT_EQ(labels(*stats), freshstats(c.target));
        end();
    }
}

// The graph left open while its title is renamed and its maximum doubled: its caption, text and
// chart count the marks as they are now (four students at 45-48% of the new maximum, all in the
// lowest range), in the kind of chart shown.
TEST_F(StatsBehind, TheGraphCountsItsTitleAsItIsNow)
{
    opengraphof("Lab 2");
    ASSERT_TRUE(graph);
    graph->pie->click();
    ASSERT_EQ(graph->Graph1->model().kind, ChartKind::Pie);
    const std::vector<double> before = graph->Graph1->model().sets[0].values;
    ASSERT_EQ(before.size(), 9u);
    EXPECT_EQ(before[8] + before[7], 4.0) << "90 to 96 of 100: the two top ranges";

    ASSERT_TRUE(activate(frame.get()));
    editgrade(win, "Lab 2", "Title", "Lab Two");
    editgrade(win, "Lab Two", "mvalue", "200");
    QApplication::processEvents();
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->windowTitle(), "Graph Portal - LAB TWO");
    EXPECT_EQ(graph->Graph1->model().kind, ChartKind::Pie);
    EXPECT_EQ(graph->Graph1->model().title, "LAB TWO");
    std::vector<double> lowest(9, 0.0);
    lowest[0] = 4;
    EXPECT_EQ(graph->Graph1->model().sets[0].values, lowest);
    RangeCounts counts{};
    counts[9] = 4;  // entry 9: 0 to 54
    EXPECT_EQ(graph->disttext(), showdist("Lab Two", 9, counts));
    end();
}

}  // namespace
