// Every window of the grading scheme opens at a size a teacher can use: it fits a 1024 x 768
// screen and no control in it is squeezed or cut.
#include "gradingwin/frmcategories.h"
#include "gradingwin/frmdropgrade.h"
#include "gradingwin/frmgradesave.h"
#include "gradingwin/frmletter.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmtotals.h"
#include "gradingwin/frmweights.h"
#include "gradingwin/openers.h"
#include "gradingwintest.h"
#include "support/layoutcheck.h"

namespace {

using namespace tw;
using namespace twtest;

class LayoutTest : public GradingWinTest {
protected:
    // Titles of every kind a class holds, with teacher-sized names and dates, some droppable.
    static ClassRec usualclass(const std::string& snapshot)
    {
        // Six titles in which the two quizzes are droppable, and three students; the second
        // student has the texts "ABS" and "NEW" where a number would be.
        ClassRec c = gradedclass({{"Q ", 20, "20", "Y"}, {"L ", 25, "20"}, {"T ", 100, "30"}, {"P ", 50, "10"},
                                  {"Q ", 20, "20", "Y"}, {"X ", 5, "5"}},
                                 {{"18", "23", "91", "46", "17", "5"}, {"15", "20", "78", "40", "ABS", "NEW"},
                                  {"19", "25", "96", "49", "20", "5"}},
                                 snapshot);
        // Entry 0 is left empty so that k runs 1..6 and lines up with the title slots.
        const char* titles[] = {"", "Rocks and Minerals Quiz", "Weathering Lab", "Plate Tectonics Test",
                                "Volcano Project", "Water Cycle Quiz", "Museum Visit"};
        for (int k = 1; k <= 6; ++k) {
            c.titles[static_cast<std::size_t>(k)].title = titles[k];
            c.titles[static_cast<std::size_t>(k)].itemdate = "09/19/2025";
        }
        // Twelve values separated by carriage returns, the same form the number-form test later
        // searches the saved file for.
        c.oldpercents = "0\r0\r0\r0\r0\r0\r25\r0\r25\r25\r0\r25";
        return c;
    }

    // The check runs once for each entry in twtest::screens, and the trace names that screen's
    // size so a failure shows which one it was; on a null window ASSERT_TRUE leaves the function
    // at once.
    void expectusable(QWidget* w)
    {
        ASSERT_TRUE(w);
        for (const QRect& screen : twtest::screens) {
            SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
            const auto problems = twtest::layoutproblems(w, screen);
            EXPECT_TRUE(problems.empty()) << twtest::joined(problems);
        }
    }
};

// Opens the item-weight editor together with the totals and drop-by-type windows that its buttons
// open, then the percent editor in modes 1 and 3, then the points editor and its summary.
TEST_F(LayoutTest, SchemeEditorsAndTheirCompanions)
{
    Form1* w = open(usualclass(snap(0)));
    ASSERT_TRUE(w);

    w->command("mnuindweights");
    auto* weights = find<frmweights>("frmweights");
    expectusable(weights);
    click(weights->types);
    expectusable(weights->totalswindow());
    click(weights->droptype);
    expectusable(weights->dropwindow());
    weights->close();

    // The percent editor is opened and closed once per mode, so each mode is checked on its own
    // fresh window.
    for (Integer mode : {Integer(1), Integer(3)}) {
        openpercents(false, Opened{mode, opcode});
        expectusable(find<frmpercents>("frmpercents"));
        find<frmpercents>("frmpercents")->close();
    }

    openpoints(Opened{2, opcode});
    auto* points = find<frmpoints>("frmpoints");
    expectusable(points);
    click(points->Sumanry);
    expectusable(points->totalswindow());
    points->close();
}

TEST_F(LayoutTest, RoundingSummaryAndAverages)
{
    // Enable and Skip Rounding, opened from an editor and from the summary.
    for (int method : {0, 1, 2, 3}) {
        // Methods 2 and 3 take their snapshot from pointsnapshot, 0 and 1 from snap, and each
        // method writes its own file, R0.TLK to R3.TLK.
        Form1* w = open(usualclass(method >= 2 ? pointsnapshot(static_cast<Integer>(method)) : snap(method)),
                        "R" + std::to_string(method) + ".TLK");
        ASSERT_TRUE(w);
        // Rounding is opened once with 0 and once with 5 passed as the first field of Opened.
        for (Integer from : {Integer(0), Integer(5)}) {
            openroundoff(false, Opened{from, opcode});
            expectusable(find<frmroundoff>("frmroundoff"));
            find<frmroundoff>("frmroundoff")->close();
        }
        // opcode is a member passed into Opened, and it is set to 82 before the options window
        // opens.
        opcode = 82;
        openoptions(false, Opened{5, opcode});
        expectusable(find<frmoptions>("frmoptions"));
        find<frmoptions>("frmoptions")->close();

        openscrnavg();
        auto* a = find<frmscrnavg>("frmscrnavg");
        expectusable(a);
        // The window is checked a second time after nextt is clicked, so its contents after the
        // button acts must fit as well.
        click(a->nextt);
        expectusable(a);
        a->close();
        // The class is closed before the next method opens its own file.
        w->closewindow();
    }
}

TEST_F(LayoutTest, ModalPortals)
{
    Form1* w = open(usualclass(snap(0)));
    ASSERT_TRUE(w);
    std::vector<QString> seen;
    // The callback runs for each dialog shown modally: it records the dialog's object name and
    // checks its layout while the dialog is open.
    ScriptedModal modal([&](QDialog& d) {
        seen.push_back(d.objectName());
        expectusable(&d);
    });
    w->command("mnucat");
    w->command("mnuLetter");
    opengradesave();
    // The names must come in the order the three commands were given.
    EXPECT_EQ(seen, (std::vector<QString>{"frmcategories", "frmletter", "frmgradesave"}));
}

}  // namespace
