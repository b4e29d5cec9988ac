// Leaving the grading windows: Letter Values asks on Escape and the close box what its Cancel
// asks; the drop-by-type window keeps what was typed whichever way it is left, for Continue to
// store; and the item-weights portal opens with the keyboard in its first weight.
#include <QCheckBox>

#include "gradingwin/frmdropgrade.h"
#include "gradingwin/frmletter.h"
#include "gradingwin/frmweights.h"
#include "gradingwintest.h"
#include "support/keyboard.h"
#include "support/wayout.h"

namespace {

using namespace tw;
using namespace twtest;

const Way ways[] = {Way::cancel, Way::escape, Way::closebox};

class WayOutTest : public GradingWinTest {
protected:
    frmweights* openweights(const ClassRec& c, const std::string& name)
    {
        Form1* w = open(c, name);
        EXPECT_TRUE(w);
        if (!w) {
            return nullptr;
        }
        w->command("mnuindweights");
        return find<frmweights>("frmweights");
    }
    // Q and T titles that may be dropped, weighted as given; the class's saved scheme drops T's
    // lowest grade already, and drops by type when `bytype`.
    static ClassRec droppable(const char* q = "50", bool bytype = false)
    {
        std::string scheme = std::string(" 0, 0, 0,0, ") + (bytype ? "1" : "0");
        for (int t = 1; t <= 26; ++t) {
            scheme += t == 12 ? ", 2" : ", 0";  // T
        }
        return gradedclass({{"T ", 100, "50", "Y"}, {"Q ", 100, q, "Y"}}, {{"80", "90"}}, scheme);
    }
    // "y" typed on the Q row of the drop window, where the keyboard is.
    static void typeyonquiz(frmdropgrade* d)
    {
        ASSERT_TRUE(activate(d));
        d->typegrid->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(d->typegrid->TextMatrix(1, 1), "Q ");
        d->typegrid->setRow(1);
        typekeys("y");
        ASSERT_EQ(column(d->typegrid, 3), (std::vector<QString>{"Y", "Y"}));
    }
    // The drop window of the portal's "Drop Lowest by Type", with "y" typed on its Q row.
    static QPointer<frmdropgrade> dropquiz(frmweights* p)
    {
        p->droptype->click();
        QPointer<frmdropgrade> d = p->dropwindow();
        EXPECT_TRUE(d) << "no drop window";
        if (d) {
            typeyonquiz(d);
        }
        return d;
    }
    bool askednotypes() const
    {
        for (const ShownBox& b : boxes.shown) {
            if (b.text.startsWith("You chose to drop lowest grade by type")) {
                return true;
            }
        }
        return false;
    }
};

// Letter Values: A+ changed from 99 to 98, then Cancel, Escape or the close box. Each asks the
// Cancel question; No keeps the portal with 98 typed; Yes closes it without storing.
TEST_F(WayOutTest, LetterValuesAsksTheCancelQuestionWhicheverWayItIsLeft)
{
    int n = 0;
    for (Way way : ways) {
        SCOPED_TRACE(wayname(way));
        boxes.shown.clear();
        Form1* w = open(gradedclass({{"T "}}, {{}}, snap(0)), "L" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = curclass;
        bool drove = false;
        ScriptedModal modal([&](QDialog& d) {
            auto* l = dynamic_cast<frmletter*>(&d);
            ASSERT_TRUE(l);
            drove = true;
            ASSERT_TRUE(activate(l));
            l->grdletter->setFocus(Qt::MouseFocusReason);
            l->grdletter->setRow(1);
            typekeys("98");
            ASSERT_EQ(l->grdletter->TextMatrix(1, 1), "98");
            nothenyes(l, way, l->cancel, boxes,
                      {"Data has been changed. Are you sure you want to CANCEL?", mb::YesNo, "CANCEL"},
                      [l] { return l->grdletter->TextMatrix(1, 1); });
        });
        w->command("mnuLetter");
        EXPECT_TRUE(drove);
        EXPECT_EQ(classes[slot].lettervalues[1], Currency(99));
        EXPECT_EQ(classes[slot].lettervalues[0], Currency(297));  // typed, then cancelled
        EXPECT_EQ(classes[slot].changed, 0);
        w->mnuclose_Click();
    }
}

// Drop Lowest by Type: "y" on Quiz, then Escape, the close box or OK. The window goes out of
// sight with the choice, the class's drop flags untouched until Continue stores them, and
// Continue stores Quiz beside the type already dropped, with no "didn't specify" message.
TEST_F(WayOutTest, TheDropWindowKeepsWhatWasTypedWhicheverWayItIsLeft)
{
    const char* names[] = {"OK", "Escape", "the close box"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        boxes.shown.clear();
        frmweights* p = openweights(droppable(), "D" + std::to_string(k) + ".TLK");
        ASSERT_TRUE(p);
        const int slot = curclass;
        QPointer<frmdropgrade> d = dropquiz(p);
        ASSERT_TRUE(d);
        EXPECT_EQ(classes[slot].dropflags[12], Currency(2)) << "a key cleared the stored drop flags";
        EXPECT_EQ(classes[slot].dropflags[10], Currency());
        if (k == 0) {
            QTest::mouseClick(d->ok, Qt::LeftButton);
        } else {
            leave(d, k == 1 ? Way::escape : Way::closebox);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(d) << "the window was deleted with the choice";
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(p->dropwindow(), d.data());
        EXPECT_TRUE(boxes.shown.empty());
        boxes.answer(mb::No);  // the weights are not saved to the file
        ScriptedModal modal;
        click(p->exit);
        EXPECT_FALSE(askednotypes());
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
        EXPECT_EQ(classes[slot].dropflags[10], Currency(2));
        EXPECT_EQ(classes[slot].dropflags[12], Currency(2));
        EXPECT_EQ(classes[slot].droptype, -1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d) << "the drop window outlived its editor";
    }
}

// The editor left by Cancel, Escape or the close box after a "y" in the drop window: the drop
// window goes with it and the class keeps the drop flags it had.
TEST_F(WayOutTest, LeavingTheEditorLeavesTheDropFlagsAsTheyWere)
{
    int n = 0;
    for (Way way : ways) {
        SCOPED_TRACE(wayname(way));
        frmweights* p = openweights(droppable(), "E" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(p);
        const int slot = curclass;
        QPointer<frmdropgrade> d = dropquiz(p);
        ASSERT_TRUE(d);
        boxes.shown.clear();
        ASSERT_TRUE(activate(p));
        leave(p, way, p->cancel);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_FALSE(findportal("frmweights"));
        EXPECT_FALSE(d);
        EXPECT_EQ(classes[slot].dropflags[12], Currency(2));
        EXPECT_EQ(classes[slot].dropflags[10], Currency());
    }
}

// A Continue stopped by the total reads the drop window again next time: "y" on Quiz, a total
// of 90 refused, the total put right, Continue stores Quiz with no "didn't specify" message.
TEST_F(WayOutTest, AContinueStoppedByTheTotalKeepsTheDropChoice)
{
    frmweights* p = openweights(droppable("40"), "T.TLK");
    ASSERT_TRUE(p);
    const int slot = curclass;
    ASSERT_TRUE(dropquiz(p));
    ScriptedModal modal;
    click(p->exit);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, "The weights, excluding 'Extra Credit', must equal 100");
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(modal.shown.empty());
    click(p->equal);
    boxes.answer(mb::No);
    click(p->exit);
    EXPECT_FALSE(askednotypes());
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    EXPECT_EQ(classes[slot].dropflags[10], Currency(2));
    EXPECT_EQ(classes[slot].dropflags[12], Currency(2));
}

// Weights Portal - Individual Items opens with the keyboard in row 1's weight, the row that
// shows selected: a weight typed goes there and Space ticks no drop option. Also when the
// class drops by type and the drop window opens with the portal.
TEST_F(WayOutTest, TheItemWeightsPortalOpensWithTheKeyboardInTheFirstWeight)
{
    for (bool bytype : {false, true}) {
        SCOPED_TRACE(bytype ? "dropping by type" : "no drop option");
        frmweights* p = openweights(droppable("50", bytype), bytype ? "W2.TLK" : "W1.TLK");
        ASSERT_TRUE(p);
        EXPECT_EQ(p->dropwindow() != nullptr, bytype);
        EXPECT_EQ(p->focusWidget(), p->grdgrade);
        ASSERT_TRUE(activate(p));
        ASSERT_EQ(QApplication::focusWidget(), p->grdgrade) << focusname();
        EXPECT_EQ(p->grdgrade->Row(), 1);
        EXPECT_EQ(p->grdgrade->Col(), 3);
        typekeys("25");
        EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "25");
        EXPECT_EQ(p->totals->text(), "75");
        press(Qt::Key_Space);
        EXPECT_FALSE(p->dropyn->isChecked());
        EXPECT_EQ(p->droptype->isChecked(), bytype);
        p->close();
    }
}

}  // namespace
