// Leaving the grading windows: Letter Values asks on Escape and the close box what its Cancel
// asks; the drop-by-type window keeps what was typed whichever way it is left, for Continue to
// store; the item-weights portal opens with the keyboard in its first weight; and every way out
// of a window leads where the window came from.
#include <QCheckBox>
#include <QPushButton>

#include "gradingwin/frmdropgrade.h"
#include "gradingwin/frmletter.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmroundoff.h"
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

// Where each way out of a grading window leads: Escape, the close box and Cancel (or the one way
// on the window shows) lead the same way. The rounding portal the summary opened leads back to
// the summary, shown as its Continue shows it; an editor's Cancel closes it, from the summary as
// from the menus, and so do Escape and the close box: the teacher is in the class window again.
TEST_F(WayOutTest, EveryWayOutLeadsBackWhereTheWindowCameFrom)
{
    enum class Back { none, modal, modeless };
    struct Case {
        const char* what;
        std::string snapshot;  // the class's grading method
        const char* menu;      // the class window's command that starts the task
        const char* change;    // the summary's button to the window, or ""
        const char* via;       // the modeless editor whose Continue shows the window modally, or ""
        const char* window;    // the window left
        const char* button;    // its Cancel, or the one way on it shows
        Back back;
    };
    const Case cases[] = {
        {"rounding from the summary", snap(0), "mnuoptions", "Change2", "", "frmroundoff", "continueprint",
         Back::modeless},
        {"item weights from the summary", snap(0), "mnuprtgrade", "Change1", "", "frmweights", "cancel", Back::none},
        {"type weights from the summary", snap(1), "mnuoptions", "Change1", "", "frmpercents", "cancel", Back::none},
        {"points from the summary", pointsnapshot(2), "mnuoptions", "Change1", "", "frmpoints", "cancel",
         Back::none},
        {"points and types from the summary", pointsnapshot(3), "mnuoptions", "Change1", "", "frmpoints", "cancel",
         Back::none},
        {"type weights after points, from the summary", pointsnapshot(3), "mnuoptions", "Change1", "frmpoints",
         "frmpercents", "cancel", Back::none},
        {"item weights from the menu", snap(0), "mnuindweights", "", "", "frmweights", "cancel", Back::none},
        {"type weights from the menu", snap(1), "mnupercent", "", "", "frmpercents", "cancel", Back::none},
        {"points from the menu", pointsnapshot(2), "mnupoints", "", "", "frmpoints", "cancel", Back::none},
        {"rounding after item weights, from the menu", snap(0), "mnuindweights", "", "frmweights", "frmroundoff",
         "cancel", Back::none},
        {"rounding after points, from the menu", pointsnapshot(2), "mnupoints", "", "frmpoints", "frmroundoff",
         "cancel", Back::none},
        {"type weights after points, from the menu", pointsnapshot(3), "mnuPointsType", "", "frmpoints",
         "frmpercents", "cancel", Back::none},
    };
    int n = 0;
    for (const Case& k : cases) {
        for (Way way : ways) {
            SCOPED_TRACE(std::string(k.what) + ", " + (way == Way::cancel ? k.button : wayname(way)));
            Form1* w = open(gradedclass({{"T ", 100, "50"}, {"Q ", 100, "50"}}, {{"80", "90"}}, k.snapshot),
                            "R" + std::to_string(++n) + ".TLK");
            ASSERT_TRUE(w);
            const int slot = curclass;
            bool changed = false;
            bool left = false;
            auto takeway = [&](QWidget* window) {
                left = true;
                leave(window, way, window->findChild<QAbstractButton*>(QString::fromLatin1(k.button)));
            };
            ScriptedModal modal([&](QDialog& d) {
                if (d.objectName() == "frmoptions" && *k.change && !changed) {
                    changed = true;
                    click(d.findChild<QPushButton*>(QString::fromLatin1(k.change)));
                } else if (d.objectName() == k.window && !left) {
                    takeway(&d);
                }
                // The summary led back to stays until the handler is done: it was shown.
            });
            w->command(k.menu);
            if (*k.via) {
                QWidget* editor = findportal(k.via);
                ASSERT_TRUE(editor) << k.via << " did not open";
                click(editor->findChild<QPushButton*>("exit"));
            } else {
                QWidget* window = findportal(k.window);
                ASSERT_TRUE(window) << k.window << " did not open";
                takeway(window);
            }
            QCoreApplication::processEvents();
            ASSERT_TRUE(left) << k.window << " was never shown";
            EXPECT_FALSE(findportal(k.window)) << "the way out kept the window";
            std::vector<QString> modals;
            if (*k.change) {
                modals.push_back("frmoptions");
            }
            if (*k.via) {
                modals.push_back(k.window);
            }
            if (k.back == Back::modal) {
                modals.push_back("frmoptions");
            }
            EXPECT_EQ(modal.shown, modals);
            QWidget* summary = findportal("frmoptions");
            EXPECT_EQ(summary != nullptr, k.back == Back::modeless);
            if (summary) {
                EXPECT_EQ(dynamic_cast<GradingPortal*>(summary)->slot(), slot);
                summary->close();
            }
            // A class the rounding portal marked changed (its option buttons took the focus)
            // is closed without saving.
            boxes.answer(mb::No);
            w->closewindow();
            boxes.answers.clear();
        }
    }
}

// A rounding portal opened from the summary that the program closes, not the teacher, leads
// nowhere: the frame closing, or its class closing (it closes with it).
TEST_F(WayOutTest, ARoundingPortalTheProgramClosesLeadsNowhere)
{
    for (bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "the frame closes" : "its class closed first");
        Form1* w = open(gradedclass({{"T ", 100, "50"}, {"Q ", 100, "50"}}, {{"80", "90"}}, snap(0)),
                        quit ? "Q.TLK" : "C.TLK");
        ASSERT_TRUE(w);
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d); o && d.isVisible()) {
                click(o->Change2);
            }
        });
        w->command("mnuoptions");
        QPointer<frmroundoff> r = find<frmroundoff>("frmroundoff");
        ASSERT_TRUE(r);
        if (quit) {
            frame->close();
        } else {
            w->closewindow();  // the portal goes with its class, leading nowhere
            QCoreApplication::processEvents();
            EXPECT_FALSE(r && r->isVisible()) << "the portal stayed after its class closed";
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(findportal("frmroundoff"));
        EXPECT_FALSE(findportal("frmoptions"));
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmoptions"});
        frame.reset();
    }
}

}  // namespace
