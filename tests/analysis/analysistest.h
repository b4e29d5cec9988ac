// Small classes for the statistics tests: titles with chosen maximum scores and passing texts,
// and students holding the given marks, in slot `slot` of the class table.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/frmcompare.h"
#include "analysis/frmgraph.h"
#include "analysis/frmstatistic.h"
#include "analysis/install.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/records.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "support/fixturewriter.h"

namespace analysistest {

struct TitleSpec {
    std::string title = "Quiz";
    int maxscore = 100;
    std::string lowpass = "65";
    std::vector<std::string> marks;  // one per student
    std::string code = "Q1";
    std::string type = "Q ";
};

// A class of as many students as the longest mark list, one grade title per entry, with the
// default letter values (B = 85), open in `slot` and made current.
inline tw::ClassRec& putclass(const std::vector<TitleSpec>& titles, int slot = 1,
                              const std::string& path = "/data/Math1.TLK")
{
    std::size_t n = 0;
    for (const auto& t : titles) {
        n = std::max(n, t.marks.size());
    }
    tw::ClassRec c = twtest::makeclass(static_cast<int>(n), static_cast<int>(titles.size()), 0, 0, 0);
    for (std::size_t k = 0; k < titles.size(); ++k) {
        tw::GradeTitleRec& g = c.titles[k + 1];
        g.title = titles[k].title;
        g.maxscore = static_cast<tw::Integer>(titles[k].maxscore);
        g.lowpass = titles[k].lowpass;
        g.code = titles[k].code;
        g.itemtype = titles[k].type;
        for (std::size_t s = 1; s <= n; ++s) {
            c.students[s].grades[k + 1] = s <= titles[k].marks.size() ? titles[k].marks[s - 1] : "";
        }
    }
    c.filepath = path;
    c.inuse = 10;
    tw::classes[static_cast<std::size_t>(slot)] = c;
    tw::curclass = static_cast<tw::Integer>(slot);
    tw::letternames();
    return tw::classes[static_cast<std::size_t>(slot)];
}

inline TitleSpec marks(std::vector<std::string> m, int maxscore = 100, std::string lowpass = "65")
{
    TitleSpec t;
    t.marks = std::move(m);
    t.maxscore = maxscore;
    t.lowpass = std::move(lowpass);
    return t;
}

// The comparison window with the first two listed classes chosen, taken through its stages to
// the distribution's chart, from which it prints.
inline void comparefirsttwo(tw::frmcompare& w)
{
    w.Listfiles->item(0)->setSelected(true);
    w.Listfiles->item(1)->setSelected(true);
    w.continue1->click();
    w.continue2->click();
    w.continue3->click();
}

// The statistics and graph windows' tests: empty class slots, the portals installed, the printed
// page as the window's own output, and every statistics or graph window closed at the end.
class StatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& c : tw::classes) {
            c = tw::ClassRec{};
        }
        tw::installanalysisportals();
        tw::printmode = 2;
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<tw::frmgraph*>(w) || qobject_cast<tw::frmstatistic*>(w)) {
                w->close();
            }
        }
        QApplication::processEvents();
    }
    tw::ScriptedMsgBox boxes;
};

}  // namespace analysistest
