// Every statistics window opens at a size a teacher can use: it fits a 1024 x 768 screen and no
// control in it is squeezed or cut, at each stage of the comparison too.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "analysis/frmcompare.h"
#include "analysis/frmgraph.h"
#include "analysis/frmgrone.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "analysistest.h"
#include "support/layoutcheck.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"

using namespace tw;
using analysistest::marks;
using analysistest::putclass;

namespace {

class StatisticsLayout : public analysistest::StatsTest {
protected:
    static void expectusable(QWidget* w)
    {
        ASSERT_TRUE(w);
        for (const QRect& screen : twtest::screens) {
            SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
            const auto problems = twtest::layoutproblems(w, screen);
            EXPECT_TRUE(problems.empty()) << twtest::joined(problems);
        }
    }
    // A class of a teacher's size: long title texts, a long file path.
    static void putusual(int slot, const std::string& folder = "/home/teacher/Documents/Tallwick classes/")
    {
        analysistest::TitleSpec t = marks({"85", "90", "92", "ABS", "64", "B+", "77.5"});
        t.title = "Plate Tectonics and Earthquakes Test";
        t.code = "PTT";
        analysistest::TitleSpec x = marks({"3", "5", "NEW"}, 5);
        x.type = "X ";
        putclass({t, marks({"18", "20", "NEW"}, 20), x}, slot,
                 folder + "Earth Science Period " + std::to_string(slot) + ".TLK");
    }
};

}  // namespace

TEST_F(StatisticsLayout, StatisticsGraphAndProgress)
{
    putusual(1);
    frmstatistic s(1);
    s.show();
    s.lsttitles->setListIndex(0);
    expectusable(&s);
    s.continue_->click();
    QApplication::processEvents();
    frmgraph* g = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* t = qobject_cast<frmgraph*>(w); t && t->isVisible()) {
            g = t;
        }
    }
    expectusable(g);

    frmgrone p(1, 1);
    p.show();
    expectusable(&p);
    p.data->click();  // the choice of grade types beside the chart
    expectusable(&p);
    p.close();
}

TEST_F(StatisticsLayout, EveryStageOfTheComparison)
{
    // Paths of two lines in the class's frame: the second line long, or a path only just too
    // long for one line.
    for (const std::string folder : {"/home/teacher/Documents/Tallwick classes/", "/home/jo/data/"})
    for (int n : {2, 3, 5}) {
        for (int slot = 1; slot <= 5; ++slot) {
            classes[slot] = ClassRec{};
        }
        for (int slot = 1; slot <= n; ++slot) {
            putusual(slot, folder);
        }
        SCOPED_TRACE(std::to_string(n) + " classes in " + folder);
        frmcompare w;
        w.show();
        {
            SCOPED_TRACE("the classes");
            expectusable(&w);
        }
        for (int i = 0; i < n; ++i) {
            w.Listfiles->item(i)->setSelected(true);
        }
        w.continue1->click();
        {
            SCOPED_TRACE("the grade titles");
            expectusable(&w);
        }
        w.continue2->click();
        {
            SCOPED_TRACE("the statistics");
            expectusable(&w);
        }
        w.continue3->click();
        {
            SCOPED_TRACE("the distribution and the chart");
            expectusable(&w);
        }
        w.close();
    }
}
