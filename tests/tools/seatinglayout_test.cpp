// The seating chart portal opens wholly on a 1280x1024 and on a 1024x768 screen with every
// control readable: asking for the rows, for the seats, for the filling, and with a full chart.
#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "core/globals.h"
#include "platform/msgbox.h"
#include "support/fixturewriter.h"
#include "support/layoutcheck.h"
#include "tools/frmseating.h"

using namespace tw;

namespace {

class SeatingLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClassRec c = twtest::makeclass(30, 1, 0, 0, 0, 5);
        for (int i = 1; i <= 30; ++i) {
            // The longest name a class holds: 30 characters together.
            c.students[i].lastname = i == 2 ? "Brightwater-Castellanos" : "Pupil" + std::to_string(i);
            c.students[i].firstname = i == 2 ? "Owen Al" : "Ann";
            c.students[i].id = std::to_string(100 + i);
        }
        emptytable();
        curclass = 1;
        classes[1] = c;
        classes[1].inuse = 10;
        nameid = 68;
    }
    ScriptedMsgBox boxes;
};

TEST_F(SeatingLayout, EveryStepOfANewChart)
{
    const std::pair<const char*, std::function<void(frmseating&)>> steps[] = {
        {"rows", [](frmseating&) {}},
        {"seats", [](frmseating& w) {
             w.column->setCurrentIndex(5);
             w.continfo_Click();
         }},
        {"filling", [](frmseating& w) {
             w.column->setCurrentIndex(5);
             w.continfo_Click();
             w.seatsrow->setCurrentIndex(4);
             w.okinfo_Click();
         }},
        {"full chart", [](frmseating& w) {
             w.column->setCurrentIndex(5);
             w.continfo_Click();
             w.seatsrow->setCurrentIndex(4);
             w.okinfo_Click();
             w.alpha->setChecked(true);
             w.chartok_Click();
         }},
    };
    for (const auto& [name, step] : steps) {
        twtest::expectusable(name, [] { return new frmseating(1); },
                             [&step = step](QWidget* w) { step(*static_cast<frmseating*>(w)); });
    }
}

}  // namespace
