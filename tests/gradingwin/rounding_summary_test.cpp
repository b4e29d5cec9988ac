// The rounding portal and the grading settings summary: opening states, the "12z" block, the
// offer to save typed values, and every route on and back.
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "gradingwin/openers.h"
#include "gradingwintest.h"
#include "support/germanlocale.h"
#include "support/keyboard.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <map>

namespace {

using namespace tw;
using namespace twtest;

const char* defaults[] = {"99.5", "97", "92.5", "89", "86.5", "82.5", "78.5",
                          "76.5", "72.5", "68.5", "66.5", "62.5", "58.5"};

class RoundingTest : public GradingWinTest {
protected:
    // Opens the rounding portal as the item-weights Continue does (modal, scripted).
    void withroundoff(const ClassRec& c, const std::function<void(frmroundoff&)>& drive)
    {
        Form1* w = open(c);
        ASSERT_TRUE(w);
        curmethod = 0;
        ScriptedModal modal([&](QDialog& d) {
            if (auto* r = dynamic_cast<frmroundoff*>(&d)) {
                drive(*r);
            }
        });
        openportal("frmroundoff");
        EXPECT_EQ(modal.shown.front(), "frmroundoff");
    }
};

TEST_F(RoundingTest, WeightsClassNeverChosenEnablesRoundingWithTheDefaults)
{
    ClassRec c = gradedclass({{"T ", 100, "100"}}, {{"80"}}, snap(0));
    c.skipround = 2;
    c.finalmode = 3;
    withroundoff(c, [&](frmroundoff& r) {
        EXPECT_EQ(r.windowTitle(), "Rounding Modification Portal");
        EXPECT_EQ(classes[curclass].skipround, 0);
        EXPECT_FALSE(r.noskip->isEnabled());
        EXPECT_TRUE(r.skip->isEnabled());
        EXPECT_EQ(r.usuage->text(), "Value - Def.");
        EXPECT_TRUE(r.finalletter->isChecked());
        EXPECT_EQ(r.grdgrade->grid().RowHeight(1), 0);  // level 0 hidden with letter grades
        std::vector<QString> want(std::begin(defaults), std::end(defaults));
        EXPECT_EQ(column(r.grdgrade, 2), want);
        // Letter grades: the Number column is greyed, the minimums are not.
        EXPECT_EQ(r.grdgrade->grid().CellForeColor(0, 1), QColor(128, 128, 128));
        EXPECT_FALSE(r.grdgrade->grid().CellForeColor(5, 0).isValid());
        EXPECT_FALSE(r.grdgrade->grid().CellForeColor(5, 2).isValid());
        EXPECT_TRUE(r.framecontinue->isVisibleTo(&r));
        EXPECT_FALSE(r.frameprint->isVisibleTo(&r));
        // Copy To: 14 lines, every one ending in a carriage return.
        click(r.writeclip);
        EXPECT_EQ(Clipboard::GetText(),
                  "12z\r99.5\r97\r92.5\r89\r86.5\r82.5\r78.5\r76.5\r72.5\r68.5\r66.5\r62.5\r58.5\r");
        EXPECT_TRUE(r.readclip->isEnabled());
        r.close();
    });
}

TEST_F(RoundingTest, PointsClassNeverChosenSkipsRoundingAndIgnoresKeys)
{
    ClassRec c = gradedclass({{"T ", 100}}, {{"80"}}, " 2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    c.skipround = 2;
    withroundoff(c, [&](frmroundoff& r) {
        EXPECT_EQ(classes[curclass].skipround, 1);
        EXPECT_EQ(classes[curclass].roundset, 4);
        EXPECT_EQ(r.grdgrade->TextMatrix(2, 2), "99");
        EXPECT_EQ(r.grdgrade->TextMatrix(13, 2), "60");
        type(r.grdgrade, 3, "7");
        EXPECT_EQ(r.grdgrade->TextMatrix(3, 2), "95");
        EXPECT_FALSE(r.pending);
        EXPECT_EQ(r.grdgrade->grid().CellForeColor(3, 2), QColor(128, 128, 128));
        EXPECT_FALSE(r.writeclip->isEnabled());
        EXPECT_FALSE(r.savescale[1]->isEnabled());
        EXPECT_FALSE(r.usescale[0]->isEnabled());
        r.close();
    });
}

TEST_F(RoundingTest, TypedValuesKeptWithNoBecomeTheWorkingSet)
{
    withroundoff(gradedclass({{"T ", 100, "100"}}, {{"80"}}, snap(0)), [&](frmroundoff& r) {
        r.grdgrade->setRow(3);
        QTest::mouseClick(r.grdgrade->viewport(), Qt::LeftButton, {}, r.grdgrade->cellpoint(3, 2).second);
        QTest::keyClicks(r.grdgrade, "92");
        EXPECT_EQ(r.grdgrade->TextMatrix(3, 2), "92");
        EXPECT_TRUE(r.pending);
        boxes.answer(mb::No);
        click(r.continue_);
    });
    EXPECT_EQ(classes[curclass].roundset, 4);
    EXPECT_FLOAT_EQ(classes[curclass].roundvalues[4][2], 92.f);
    EXPECT_TRUE(find<frmscrnavg>("frmscrnavg"));
    // Saving such a class warns once that the working set is not kept.
    boxes.shown.clear();
    saveclass();
    saveclass();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(), msgworkingset);
}

// A minimum typed with a decimal comma is that minimum, as one typed with a full stop, in the C
// locale and under de_DE: kept as the working set and saved as a set alike.
TEST_F(RoundingTest, AMinimumTypedWithADecimalCommaIsThatMinimum)
{
    struct Case {
        const char* keys;
        bool saveasset;  // Save As 1; else kept with No as the working set
        float want;
    };
    const Case cases[] = {
        {"93,5", false, 93.5f}, {"93.5", false, 93.5f}, {"93,5", true, 93.5f},
        {"93", false, 93.f},    {",5", true, 0.5f},
    };
    twtest::inbothlocales([&] {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.keys);
            withroundoff(gradedclass({{"T ", 100, "100"}}, {{"80"}}, snap(0)), [&](frmroundoff& r) {
                r.grdgrade->setRow(3);
                QTest::mouseClick(r.grdgrade->viewport(), Qt::LeftButton, {},
                                  r.grdgrade->cellpoint(3, 2).second);
                QTest::keyClicks(r.grdgrade, QString::fromLatin1(k.keys));
                if (k.saveasset) {
                    if (classes[curclass].roundvalues[1][1] != 0) {
                        boxes.answer(mb::OK);  // overwrite the set the class holds
                    }
                    click(r.savescale[1]);
                    EXPECT_FLOAT_EQ(classes[curclass].roundvalues[1][2], k.want);
                    r.close();
                } else {
                    boxes.answer(mb::No);
                    click(r.continue_);
                    EXPECT_FLOAT_EQ(classes[curclass].roundvalues[4][2], k.want);
                }
            });
            classes[curclass].changed = 0;
            classwin[curclass - 1]->closewindow();
        }
    });
}

// Every button of the portal has an access key of its own, read from the captions as the teacher
// reads them; each key presses its button: Skip Rounding's chooses it, Alt+S goes on to the
// averages on the screen.
TEST_F(RoundingTest, EachButtonHasAnAccessKeyOfItsOwn)
{
    withroundoff(gradedclass({{"T ", 100, "100"}}, {{"80"}}, snap(0)), [&](frmroundoff& r) {
        ASSERT_TRUE(twtest::activate(&r));
        std::map<int, std::vector<std::string>> bykey;
        for (QAbstractButton* b : r.findChildren<QAbstractButton*>()) {
            const QKeySequence k = QKeySequence::mnemonic(b->text());
            if (b->isVisible() && !k.isEmpty()) {
                bykey[k[0].toCombined()].push_back(b->objectName().toStdString());
            }
        }
        for (const auto& [key, names] : bykey) {
            EXPECT_EQ(names.size(), 1u) << QKeySequence(key).toString().toStdString() << " is shared by "
                                        << ::testing::PrintToString(names);
        }
        ASSERT_EQ(classes[curclass].skipround, 0);
        const QKeySequence skipkey = QKeySequence::mnemonic(r.skip->text());
        ASSERT_FALSE(skipkey.isEmpty()) << "Skip Rounding has no access key";
        twtest::pressaccess(skipkey[0].key());
        EXPECT_EQ(classes[curclass].skipround, 1);
        EXPECT_FALSE(r.skip->isEnabled());
        ASSERT_TRUE(r.isVisible());
        twtest::pressaccess(Qt::Key_S);  // Screen
        EXPECT_FALSE(r.isVisible());
    });
    EXPECT_TRUE(find<frmscrnavg>("frmscrnavg"));
    EXPECT_EQ(texts(), std::vector<QString>{});
}

TEST_F(RoundingTest, YesProposesTheFirstEmptySet)
{
    ClassRec c = gradedclass({{"T ", 100, "100"}}, {{"80"}}, snap(0));
    c.roundvalues[1][1] = 97;  // set 1 in use
    c.roundvalues[1][2] = 92;
    c.roundvalues[2][1] = 96;
    c.roundvalues[2][2] = 91;
    withroundoff(c, [&](frmroundoff& r) {
        EXPECT_FALSE(r.isempty(2));
        EXPECT_TRUE(r.isempty(3));
        type(r.grdgrade, 3, "9");
        boxes.answer(mb::Yes);
        boxes.answer(mb::Yes);
        click(r.continue_);
    });
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Save your current Rounding Values as 3?");
    EXPECT_EQ(classes[curclass].roundset, 3);
    EXPECT_FLOAT_EQ(classes[curclass].roundvalues[3][2], 9.f);
}

TEST_F(RoundingTest, SetsAndTheClipboard)
{
    withroundoff(gradedclass({{"T ", 100, "100"}}, {{"80"}}, snap(0)), [&](frmroundoff& r) {
        click(r.usescale[2]);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Rounding Values 2 is currently empty.  To create new values, change the "
                                       "current Min. Values and Save Rounding Values as 2.");
        EXPECT_EQ(classes[curclass].roundset, 0);
        // Paste is offered only after Copy To (the clipboard held no block at opening).
        EXPECT_FALSE(r.readclip->isEnabled());
        click(r.writeclip);
        EXPECT_TRUE(r.readclip->isEnabled());
        // A short or foreign block is refused; a whole one fills the column.
        for (const char* bad : {"12z\r1\r2\r", "5z\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r13\r"}) {
            Clipboard::SetText(bad);
            click(r.readclip);
            EXPECT_EQ(boxes.shown.back().text.toStdString(), clipmessage);
            EXPECT_FALSE(r.pending);
        }
        Clipboard::SetText("12z\r100\r98\r93\r90\r87\r83\r79\r77\r73\r69\r67\r63\r59\r");
        click(r.readclip);
        EXPECT_EQ(r.grdgrade->TextMatrix(2, 2), "98");
        EXPECT_TRUE(r.pending);
        boxes.answer(mb::OK);
        click(r.savescale[2]);
        EXPECT_EQ(classes[curclass].roundset, 2);
        EXPECT_FLOAT_EQ(classes[curclass].roundvalues[2][12], 59.f);
        EXPECT_FALSE(r.isempty(2));
        // Default always resets set 0 first.
        classes[curclass].roundvalues[0][3] = 1;
        click(r.usescale[0]);
        EXPECT_EQ(r.usuage->text(), "Value - Def.");
        EXPECT_EQ(r.grdgrade->TextMatrix(4, 2), "89");
        r.close();
    });
}

class SummaryTest : public GradingWinTest {
protected:
    // Opens the summary from a menu; the handler drives it.
    void fromsummary(Form1* w, const char* menu, const std::function<void(frmoptions&)>& drive)
    {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                drive(*o);
            }
        });
        w->command(menu);
    }
};

TEST_F(SummaryTest, ItemWeightsWithDropByType)
{
    ClassRec c = gradedclass({{"T ", 100, "20", "Y"}, {"T ", 100, "30", "Y"}, {"Q ", 100, "50"}}, {{}}, "");
    c.weightsnapshot = " 0, 0, 0,0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";
    Form1* w = open(c);
    ASSERT_TRUE(w);
    bool seen = false;
    fromsummary(w, "mnuoptions", [&](frmoptions& o) {
        seen = true;
        EXPECT_EQ(o.windowTitle(), "Current Weights and Rounding Summary Portal");
        EXPECT_EQ(o.method->text(), "Assign Weights to Individual Items");
        EXPECT_EQ(column(o.typegrid, 2), (std::vector<QString>{"20", "30", "50"}));
        ASSERT_EQ(o.amountgrid->Rows(), 3);
        EXPECT_EQ(o.amountgrid->TextMatrix(2, 1), "T ");
        EXPECT_EQ(o.amountgrid->TextMatrix(2, 2), "50");
        EXPECT_EQ(o.amountgrid->TextMatrix(2, 3), "2");
        EXPECT_EQ(o.amountgrid->TextMatrix(2, 4), "Y");
        EXPECT_EQ(o.dlt->text(), "Selected");
        EXPECT_EQ(o.ls->text(), "Not Selected");
        EXPECT_EQ(o.round->text(), "Enabled");
    });
    EXPECT_TRUE(seen);
}

TEST_F(SummaryTest, PointsTotalsAndNoScheme)
{
    ClassRec c = gradedclass({{"T ", 100}, {"T ", 50}, {"Q ", 40, "0", "N", "N"}, {"X ", 10}}, {{}},
                             pointsnapshot(2));
    c.skipround = 2;
    Form1* w = open(c);
    ASSERT_TRUE(w);
    fromsummary(w, "mnuoptions", [&](frmoptions& o) {
        EXPECT_EQ(o.method->text(), "Use Points");
        EXPECT_EQ(o.totals->text(), "150");
        EXPECT_EQ(o.extra->text(), "10");
        EXPECT_FALSE(o.lowestFrame->isVisibleTo(&o));
        EXPECT_EQ(o.round->text(), "Not Enabled");
        EXPECT_EQ(o.typegrid->TextMatrix(4, 3), "N");
    });
    EXPECT_EQ(static_cast<long long>(totalpoints), 150);
    EXPECT_EQ(classes[curclass].skipround, 1);
    // A class without a valid scheme: blank method, Change Weights opens nothing.
    ClassRec none = gradedclass({{"T ", 100}}, {{}}, "");
    Form1* w2 = open(none, "N.TLK");
    ASSERT_TRUE(w2);
    fromsummary(w2, "mnuoptions", [&](frmoptions& o) {
        EXPECT_EQ(o.method->text(), "");
        click(o.Change1);
    });
    EXPECT_FALSE(findportal("frmweights"));
}

TEST_F(SummaryTest, ContinueFollowsOpcodeAfterADetourThroughTheEditor)
{
    ClassRec c = gradedclass({{"T ", 100, "60"}, {"Q ", 100, "40"}}, {{"80", "90"}}, snap(0));
    Form1* w = open(c);
    ASSERT_TRUE(w);
    int printall = 0;
    opener("frmprintall", [&] { ++printall; });
    // Print Computed Averages -> summary -> Change Weights -> item weights (modeless).
    fromsummary(w, "mnuprtgrade", [&](frmoptions& o) { click(o.Change1); });
    auto* p = find<frmweights>("frmweights");
    ASSERT_TRUE(p);
    // Continue leads back to the summary (modal); its Continue still prints.
    {
        ScriptedModal modal([&](QDialog& d) {
            if (auto* o = dynamic_cast<frmoptions*>(&d)) {
                click(o->continue_);
            }
        });
        click(p->exit);
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmoptions"});
    }
    EXPECT_EQ(opcode, 69);
    EXPECT_EQ(printall, 1);
    EXPECT_EQ(printmode, 4);
    // From the averages menu the same Continue opens the on-screen averages.
    fromsummary(w, "mnuoptions", [&](frmoptions& o) { click(o.continue_); });
    EXPECT_TRUE(find<frmscrnavg>("frmscrnavg"));
    // Change Rounding -> rounding portal with only Continue, which leads back to the summary.
    frmroundoff* r = nullptr;
    fromsummary(w, "mnuoptions", [&](frmoptions& o) { click(o.Change2); });
    r = find<frmroundoff>("frmroundoff");
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->framecontinue->isVisible());
    EXPECT_TRUE(r->frameprint->isVisible());
    click(r->continueprint);
    EXPECT_TRUE(find<frmoptions>("frmoptions"));
    // Cancel of the rounding portal opened from the summary returns to it too.
    find<frmoptions>("frmoptions")->close();
    openroundoff(false, Opened{5, opcode});
    r = find<frmroundoff>("frmroundoff");
    ASSERT_TRUE(r);
    click(r->cancel);
    EXPECT_TRUE(find<frmoptions>("frmoptions"));
}

}  // namespace
