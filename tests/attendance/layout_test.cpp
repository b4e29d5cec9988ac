// Every attendance window opens wholly on a 1280x1024 and on a 1024x768 screen with every
// control, caption and grid column readable: the register in its three modes with and without
// totals, the settings, and the three summary-period portals.
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "attendance/attendance.h"
#include "attendance/frmatset.h"
#include "attendance/frmatsum.h"
#include "attendance/frmatt.h"
#include "attendance/frmdatt.h"
#include "attendance/frmeatt.h"
#include "core/globals.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "support/fixturewriter.h"
#include "support/layoutcheck.h"

using namespace tw;

namespace {

// The fixture fills slot 2 with a 12-student class that runs from September 2025 to June 2026. The
// class has one period with a by-hand title and code and one period with October 2025 dates, so
// every window has rows, long names and periods to lay out.
class AttendanceLayout : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;

    void SetUp() override
    {
        emptytable();
        ClassRec c = twtest::makeclass(12, 1, 0, 0, 0);
        for (int s = 1; s <= 12; ++s) {
            // The longest name a class holds: 30 characters together.
            c.students[s].lastname = s == 2 ? "Brightwater-Castellanos" : "Student" + std::to_string(s);
            c.students[s].firstname = s == 2 ? "Owen Al" : "Ann";
            // IDs run from 70101 to 70112, so every ID has the same width.
            c.students[s].id = "70" + std::to_string(100 + s);
            c.students[s].dailycodes.assign(1, nodaycode);
        }
        c.maxlastlen = 23;
        c.maxfirstlen = 7;
        makedays(c, MonthRange{9, 2025, 6, 2026});
        AttPeriodRec hand;
        hand.kind = 1;
        hand.title = "First Quarter Entered by Hand";
        hand.code = "Q1";
        addperiod(c, hand, {});
        AttPeriodRec calc;
        calc.kind = 2;
        // This period gets a start and an end date, while the by-hand period gets only a title and
        // a code.
        calc.startdate = perioddatetext(dateof(2025, 10, 1));
        calc.enddate = perioddatetext(dateof(2025, 10, 31));
        addperiod(c, calc, {});
        c.inuse = 10;
        classes[2] = c;
        curclass = 2;
        nameid = 68;
    }

};

TEST_F(AttendanceLayout, Register)
{
    // Each register mode is checked twice. The second check triggers mnuStudent and mnuDaily, the
    // step for the header's with-totals layout, before the register is measured.
    for (Integer mode : {Integer(15), Integer(25), Integer(112)}) {
        // expectusable gets a label, a function that builds the window, and optionally a step
        // applied to the window before it is checked.
        twtest::expectusable("frmAtt " + std::to_string(mode), [mode] { return new frmAtt(2, mode); });
        twtest::expectusable("frmAtt " + std::to_string(mode) + " with totals",
              [mode] { return new frmAtt(2, mode); }, [](QWidget* w) {
                  static_cast<frmAtt*>(w)->mnuStudent->trigger();
                  static_cast<frmAtt*>(w)->mnuDaily->trigger();
              });
    }
    twtest::expectusable("frmatset", [] { return new frmatset(2, nullptr); });
}

TEST_F(AttendanceLayout, SummaryPeriods)
{
    twtest::expectusable("frmAtsum", [] { return new frmAtsum(2); });
    twtest::expectusable("frmAtsum calculated", [] { return new frmAtsum(2); }, [](QWidget* w) {
        auto* f = static_cast<frmAtsum*>(w);
        // Choosing Summary and pressing OK brings the portal to its calculated-period view before
        // the check.
        f->Summary->click();
        f->ok_Click();
    });
    twtest::expectusable("frmAtsum by hand", [] { return new frmAtsum(2); }, [](QWidget* w) {
        static_cast<frmAtsum*>(w)->Hand->click();
    });
    twtest::expectusable("frmEatt", [] { return new frmEatt(2); }, [](QWidget* w) {
        // Row 1 of the list is selected so the portal shows a chosen entry when it is measured.
        static_cast<frmEatt*>(w)->List1->setCurrentRow(1);
    });
    twtest::expectusable("frmDatt", [] { return new frmDatt(2); });
}

}  // namespace
