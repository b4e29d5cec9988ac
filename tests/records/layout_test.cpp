// Every student and grade-title window opens wholly on a 1280x1024 and on a 1024x768 screen with
// every control, caption and grid column readable, with a class of long titles and names.
#include <QListWidget>
#include <functional>

#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "records/frmadd.h"
#include "records/frmdelete.h"
#include "records/frmdgrade.h"
#include "records/frmedit.h"
#include "records/frmemarks.h"
#include "records/frmemarkss.h"
#include "records/frminfo.h"
#include "records/frmmarks.h"
#include "records/frmmgrade.h"
#include "records/frmrollbook.h"
#include "records/frmsingles.h"
#include "records/frmstudents.h"
#include "support/layoutcheck.h"

namespace {

using namespace tw;
using twtest::WindowTest;

// Twelve students, seven grade titles with long titles and both date forms, missing marks, a
// comment, two summary periods.
ClassRec longclass()
{
    ClassRec c = twtest::makeclass(12, 7, 0, 2, 0);
    const char* titles[] = {"", "Rocks and Minerals Quiz", "Weathering and Erosion Lab",
                            "Plate Tectonics Unit Test", "Volcano Project", "Water Cycle Quiz",
                            "Museum Visit Report", "Quiz"};
    for (int t = 1; t <= 7; ++t) {
        c.titles[t].title = titles[t];
        c.titles[t].code = t == 3 ? "PTT" : "Q" + std::to_string(t);
        c.titles[t].itemdate = t == 7 ? "14 Dec 2026" : "11/14/2025";
    }
    for (int s = 1; s <= 12; ++s) {
        StudentRec& st = c.students[s];
        // The longest name a class holds: 30 characters together.
        st.lastname = s == 2 ? "Brightwater-Castellanos" : "Student" + std::to_string(s);
        st.firstname = s == 2 ? "Owen Al" : "Ann";
        st.id = "70" + std::to_string(100 + s);
        for (int t = 1; t <= 7; ++t) {
            st.grades[t] = (s == 2 && t >= 5) ? (t == 6 ? "NEW" : "ABS") : "88";
        }
        st.comment = "Works hard; missed the museum visit for a family trip.";
    }
    c.maxlastlen = 23;
    c.maxfirstlen = 7;
    return c;
}

// In each display mode (the teacher's setting): the student lists hold names, IDs or both.
class RecordsLayout : public WindowTest, public ::testing::WithParamInterface<Integer> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        SaveSetting(appname, "Startup", "NAMEID", QString::number(GetParam()));
        start();
        ASSERT_TRUE(openfile(writeclass("Long.TLK", longclass())));
        slot = curclass;
    }

    int slot = 0;
};

TEST_P(RecordsLayout, StudentWindows)
{
    twtest::expectusable("frmAdd", [] { return new frmAdd; });
    twtest::expectusable("frmEdit", [] { return new frmEdit; }, [](QWidget* w) {
        static_cast<frmEdit*>(w)->nextt_Click();  // the first student shown
    });
    twtest::expectusable("frmdelete", [] { return new frmdelete; });
    twtest::expectusable("frmstudents", [] { return new frmstudents; });
}

TEST_P(RecordsLayout, GradeTitleWindows)
{
    twtest::expectusable("frmMarks", [] { return new frmMarks; });
    twtest::expectusable("frmEmarks", [] { return new frmEmarks; }, [](QWidget* w) {
        static_cast<frmEmarks*>(w)->List1->setCurrentRow(1);
    });
    twtest::expectusable("frmEMarksS", [] { return new frmEMarksS; }, [](QWidget* w) {
        static_cast<frmEMarksS*>(w)->lstName->setCurrentRow(1);
    });
    for (Integer op : {Integer(121), Integer(269), Integer(157)}) {
        opcode = op;
        twtest::expectusable("frmdGrade " + std::to_string(op), [] { return new frmdGrade; });
    }
    opcode = 0;
}

TEST_P(RecordsLayout, Views)
{
    // As they open, before a student or a title is chosen.
    twtest::expectusable("frmMgrade", [this] { return new frmMgrade(slot); });
    twtest::expectusable("frminfo", [this] { return new frminfo(slot); });
    twtest::expectusable("frmsingles", [this] { return new frmsingles(slot); });
    twtest::expectusable("frmMgrade", [this] { return new frmMgrade(slot); }, [](QWidget* w) {
        static_cast<frmMgrade*>(w)->List1->setCurrentRow(1);
    });
    twtest::expectusable("frminfo", [this] { return new frminfo(slot); }, [](QWidget* w) {
        static_cast<frminfo*>(w)->List1->setCurrentRow(1);
    });
    twtest::expectusable("frmsingles", [this] { return new frmsingles(slot); }, [](QWidget* w) {
        static_cast<frmsingles*>(w)->lstName->setCurrentRow(1);
    });
    twtest::expectusable("FRMROLLBOOK", [this] { return new FRMROLLBOOK(slot); });
}

INSTANTIATE_TEST_SUITE_P(Modes, RecordsLayout, ::testing::Values(57, 68, 73, 82));

}  // namespace
