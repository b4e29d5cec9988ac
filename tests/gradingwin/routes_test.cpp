// Every grading method on screen against the engine, and the routes of Continue and Cancel of
// the editors opened from the menus and from the summary.
#include "core/text.h"
#include "grading/averages.h"
#include "grading/rounding.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmscrnavg.h"
#include "gradingwin/frmweights.h"
#include "gradingwin/openers.h"
#include "gradingwintest.h"

namespace {

using namespace tw;
using namespace twtest;

class RoutesTest : public GradingWinTest {};

TEST_F(RoutesTest, EveryMethodOnScreenEqualsTheEngine)
{
    // Four titles; the fourth carries two extra "N" fields that the other titles leave unset.
    const std::vector<TitleSpec> titles = {{"T ", 100, "60"}, {"Q ", 20, "40"}, {"X ", 10, "5"}, {"Q ", 20, "0", "N", "N"}};
    // One row per student and one mark per title, with letter and code marks (B+, ABS, EXC, NEW,
    // CUT) mixed among numbers so every method meets marks that are not plain numbers.
    const std::vector<std::vector<std::string>> marks = {
        {"88", "15", "7", "20"}, {"ABS", "18", "0", "9"}, {"B+", "EXC", "10", "NEW"}, {"40", "5", "CUT", "11"}};
    // The snapshot fixes the class's grading method, which must load as method; label is the
    // caption the portal's avg label must show for it.
    struct Case {
        int method;
        std::string snapshot;
        const char* label;
    } cases[] = {{0, snap(0), "Exact Average"},
                 {1, snap(1), "Exact Average"},
                 {2, pointsnapshot(2), "Points/Average"},
                 {3, pointsnapshot(3), "Points/Average"}};
    // Counts the cases so each class opens under its own file name, M0.TLK to M3.TLK.
    int n = 0;
    for (const Case& k : cases) {
        ClassRec c = gradedclass(titles, marks, k.snapshot);
        // Twelve values separated by carriage returns, all zero except the tenth (30) and the
        // twelfth (70); the same for every case.
        c.oldpercents = "0\r0\r0\r0\r0\r0\r0\r0\r0\r30\r0\r70";
        Form1* w = open(c, "M" + std::to_string(n++) + ".TLK");
        ASSERT_TRUE(w);
        ASSERT_EQ(classes[curclass].weightmethod, k.method);
        openscrnavg();
        auto* a = find<frmscrnavg>("frmscrnavg");
        ASSERT_TRUE(a);
        int slot = curclass;
        // Each Next click moves the portal to the following student, so four clicks visit students
        // 1 to 4.
        for (int i = 1; i <= 4; ++i) {
            click(a->nextt);
            EXPECT_EQ(a->avg->text(), k.label);
            // The screen is read before the engine's globals are changed below, so the texts come
            // only from the portal.
            QString avg = a->average->text(), text = a->suggrade->text();
            // The engine works on the globals curclass and curindex, so they are pointed at the
            // class and student the portal now shows.
            curclass = static_cast<Integer>(slot);
            curindex = static_cast<Integer>(i);
            TypeCounts counts{};
            TypeAmounts e{}, p{};
            Currency earned, possible;
            // Method 2 averages with avgpoints and method 3 with avgpointtypes, both filling
            // earned and possible; methods 0 and 1 use studentavg. All of them leave the result in
            // curavg.
            if (k.method >= 2) {
                (k.method == 2 ? avgpoints : avgpointtypes)(earned, possible, counts, e, p);
            } else {
                studentavg(counts, e, p);
            }
            Integer row = 0;
            // lettergrade works from curavg as the averaging just left it.
            Text letter = lettergrade(row);
            if (k.method < 2) {
                EXPECT_EQ(avg.toStdString(), shorttext(curavg)) << k.method << " student " << i;
                EXPECT_EQ(text.toStdString(), letter) << k.method << " student " << i;
            } else {
                // Points methods show earned (two decimals), a slash, possible, two spaces, then
                // the average (two decimals).
                QString want = QString::fromStdString(twodecimals(earned) + "/" + numtext(possible) + "  " +
                                                      twodecimals(curavg));
                EXPECT_EQ(avg, want) << k.method << " student " << i;
                // Only the points methods compare the letter trimmed.
                EXPECT_EQ(text.toStdString(), std::string(trim(letter))) << k.method << " student " << i;
            }
        }
        // Closed before the next case opens another class.
        a->close();
    }
}

TEST_F(RoutesTest, CancelStoresNothingAndClosesTheCompanions)
{
    Form1* w = open(gradedclass({{"T ", 100, "50", "Y"}, {"Q ", 100, "50"}}, {{}}, snap(0)));
    ASSERT_TRUE(w);
    w->command("mnuindweights");
    auto* p = find<frmweights>("frmweights");
    ASSERT_TRUE(p);
    // Clicking these opens the drop and totals companions, which the two asserts below check.
    click(p->droptype);
    click(p->types);
    ASSERT_TRUE(findportal("frmdropgrade"));
    ASSERT_TRUE(findportal("frmtotals"));
    type(p->grdgrade, 1, "70");
    // The 70 typed in row 1 is dropped by Cancel: the weight stays 50 and no message box appears.
    click(p->cancel);
    QApplication::processEvents();
    EXPECT_FALSE(findportal("frmweights"));
    EXPECT_FALSE(findportal("frmdropgrade"));
    EXPECT_FALSE(findportal("frmtotals"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(classes[curclass].itemweights[1], Currency(50));
    EXPECT_EQ(classes[curclass].itemstate, 1);  // what typing wrote stays
    EXPECT_EQ(classes[curclass].droptype, 0);

    w->command("mnupoints");
    auto* q = find<frmpoints>("frmpoints");
    ASSERT_TRUE(q);
    // Opens the totals companion, which Cancel must close with the editor.
    click(q->Sumanry);
    type(q->grdgrade, 1, "n");
    click(q->cancel);
    EXPECT_FALSE(findportal("frmpoints"));
    EXPECT_FALSE(findportal("frmtotals"));
    EXPECT_EQ(classes[curclass].weightmethod, 0);
}

TEST_F(RoutesTest, EditorsOpenedFromTheSummaryLeadBackToIt)
{
    struct Case {
        std::string snapshot;
        const char* editor;
        const char* via;  // the modal window its Continue shows, or "" for a modeless summary
    } cases[] = {{snap(1), "frmpercents", "frmoptions"},
                 {pointsnapshot(2), "frmpoints", ""},
                 {pointsnapshot(3), "frmpoints", "frmpercents"}};
    int n = 0;
    for (const Case& k : cases) {
        ClassRec c = gradedclass({{"T ", 100}, {"Q ", 100}}, {{"80", "90"}}, k.snapshot);
        c.oldpercents = "0\r0\r0\r0\r0\r0\r0\r0\r0\r50\r0\r50";
        Form1* w = open(c, "S" + std::to_string(n++) + ".TLK");
        ASSERT_TRUE(w);
        // The opcode is passed to the opener, and it must still be 82 after the route back.
        opcode = 82;
        if (std::string(k.editor) == "frmpercents") {
            openpercents(false, Opened{5, opcode});
        } else {
            openpoints(Opened{5, opcode});
        }
        auto* ed = findportal(k.editor);
        ASSERT_TRUE(ed) << k.editor;
        std::vector<QString> modals;
        {
            // The scope ends the scripted handler once Continue's modal chain is done; its list of
            // shown windows is copied out before then.
            ScriptedModal modal([&](QDialog& d) {
                // Points and types: the type weights come next (modal), then the summary.
                if (auto* pc = dynamic_cast<frmpercents*>(&d)) {
                    EXPECT_TRUE(pc->pointsmode());
                    boxes.answer(mb::No);  // the type weights are not saved
                    click(pc->exit);
                }
            });
            // Each editor's Continue button is the child named "exit".
            click(ed->findChild<QPushButton*>("exit"));
            modals = modal.shown;
        }
        // With no modal on the way back, the summary stays open as a modeless window.
        if (std::string(k.via).empty()) {
            EXPECT_TRUE(modals.empty());
            EXPECT_TRUE(find<frmoptions>("frmoptions"));
        } else if (std::string(k.via) == "frmpercents") {
            EXPECT_EQ(modals, (std::vector<QString>{"frmpercents", "frmoptions"}));
        } else {
            EXPECT_EQ(modals, std::vector<QString>{"frmoptions"});
        }
        EXPECT_EQ(opcode, 82);
        // Closes the summary, if it is still open, before the class window closes.
        if (auto* o = findportal("frmoptions")) {
            o->close();
        }
        w->closewindow();
    }
}

}  // namespace
