// Weights shown in the teacher's own number form: under de_DE a total, a typed weight shown back
// and a saved weight all carry the decimal comma, while the file keeps the full stop; and weights
// saved on the way to rounding leave nothing unsaved behind.
#include <QLineEdit>

#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmroundoff.h"
#include "gradingwin/frmweights.h"
#include "gradingwintest.h"
#include "platform/listbox.h"
#include "records/frmemarks.h"
#include "records/install.h"
#include "support/germanlocale.h"
#include "support/keyboard.h"

namespace {

using namespace tw;
using namespace twtest;

// Adds the records portals and the frmEmarks opener, which the second test uses to rename a title.
class NumberFormTest : public GradingWinTest {
protected:
    void SetUp() override
    {
        GradingWinTest::SetUp();
        installrecordsportals();
        openers.insert("frmEmarks");
    }
};

TEST_F(NumberFormTest, WeightsShowTheDecimalComma)
{
    struct Case {
        const char* what;
        const char* menu;
        int first, second;  // the rows of T and Q: titles 1 and 2, or types 12 and 10
        // newcol and oldcol are the grid columns that show the new and the old weight.
        int newcol, oldcol;
    } cases[] = {
        {"item weights", "mnuindweights", 1, 2, 3, 2},
        {"type weights", "mnupercent", 12, 10, 5, 4},
    };
    GermanLocale german;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The menu name picks the case: item weights use snapshot method 0 and the file I.TLK,
        // type weights use method 1 and T.TLK.
        const bool items = k.menu == std::string_view("mnuindweights");
        const std::string name = std::string(items ? "I" : "T") + ".TLK";
        Form1* w = open(gradedclass({{"T ", 100, "0"}, {"Q ", 100, "0"}}, {{"80", "90"}}, snap(items ? 0 : 1)), name);
        ASSERT_TRUE(w);
        const int slot = w->slot();
        const std::string path = classes[slot].filepath;
        // Opens the editor through its menu and returns its portal, grid, totals label and
        // continue button, all null when the portal is not found.
        auto editor = [&]() -> std::tuple<GradingPortal*, FlexGrid*, QLabel*, QPushButton*> {
            w->command(k.menu);
            if (items) {
                auto* p = find<frmweights>("frmweights");
                return {p, p ? p->grdgrade : nullptr, p ? p->totals : nullptr, p ? p->exit : nullptr};
            }
            auto* p = find<frmpercents>("frmpercents");
            return {p, p ? p->typegrid : nullptr, p ? p->totals : nullptr, p ? p->exit : nullptr};
        };
        auto [p, grid, totals, cont] = editor();
        ASSERT_TRUE(p);
        ASSERT_TRUE(activate(p));
        // With the other row at 0 the total is 20,5; then 20,5 + 79,75 = 100,25; retyping the
        // first row as 20,25 gives exactly 100, shown with no decimals.
        type(grid, k.first, "20,5");
        EXPECT_EQ(grid->TextMatrix(k.first, k.newcol), "20,5");
        EXPECT_EQ(totals->text(), "20,5");
        type(grid, k.second, "79,75");
        EXPECT_EQ(totals->text(), "100,25");
        type(grid, k.first, "20,25");
        EXPECT_EQ(totals->text(), "100");
        // Continue, Yes, the file written, Cancel in the rounding portal.
        boxes.shown.clear();
        // The Yes answer is set up before the click, so the save question gets Yes when it is
        // shown.
        boxes.answer(mb::Yes);
        {
            // The rounding dialog is scripted to Cancel, and the block ends its scripting before
            // the boxes are checked.
            ScriptedModal rounding([&](QDialog& d) {
                auto* r = dynamic_cast<frmroundoff*>(&d);
                ASSERT_TRUE(r);
                ASSERT_TRUE(activate(r));
                click(r->cancel);
            });
            click(cont);
            EXPECT_EQ(rounding.shown, std::vector<QString>{"frmroundoff"});
        }
        // Exactly one box appears, the save question.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "Do you want to save these weights?");
        EXPECT_EQ(classes[slot].changed, 0) << "nothing is left unsaved";
        if (!items) {
            // The file keeps the full stop.
            const Text old = readback(path).oldpercents;
            // The weight is stored as 20.25 between carriage returns, and there is no comma
            // anywhere in the field.
            EXPECT_NE(old.find("\r20.25\r"), Text::npos) << old;
            EXPECT_EQ(old.find(','), Text::npos) << old;
        }
        // The class closes without a question, and opened again shows the weights as saved.
        boxes.shown.clear();
        w->command("mnuclose");
        // The message reads shown[0] only when the check fails, which is exactly when a box was
        // shown.
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
        w = openfile(path);
        ASSERT_TRUE(w);
        std::tie(p, grid, totals, cont) = editor();
        ASSERT_TRUE(p);
        // After reopening, the new and the old column both hold the saved weight.
        EXPECT_EQ(grid->TextMatrix(k.first, k.newcol), "20,25");
        EXPECT_EQ(grid->TextMatrix(k.first, k.oldcol), "20,25");
        EXPECT_EQ(grid->TextMatrix(k.second, k.newcol), "79,75");
        EXPECT_EQ(totals->text(), "100");
        p->close();
        // changed is cleared so the close that ends this case asks nothing.
        classes[w->slot()].changed = 0;
        w->command("mnuclose");
    }
}

// A class changed elsewhere (a title renamed) and then written whole by an editor's save
// question: closing it asks nothing, and the file holds the change.
TEST_F(NumberFormTest, AClassSavedByItsEditorHoldsNothingUnsaved)
{
    struct Case {
        const char* what;
        const char* menu;
        int method;
    } cases[] = {
        {"item weights", "mnuindweights", 0},
        {"type weights", "mnupercent", 1},
        {"points", "mnupoints", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ClassRec c = gradedclass({{"T ", 100, "50"}, {"Q ", 100, "50"}}, {{"80", "90"}}, snap(k.method));
        // weightmethod is set to match the snapshot's method.
        c.weightmethod = static_cast<Integer>(k.method);
        Form1* w = open(c, std::string("S") + std::to_string(k.method) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        const std::string path = classes[slot].filepath;
        {
            // The scripted title editor selects the first row and replaces its title with "Unit
            // Test", which leaves the class changed but not saved.
            ScriptedModal edit([&](QDialog& d) {
                auto* f = dynamic_cast<frmEmarks*>(&d);
                ASSERT_TRUE(f);
                f->List1->setCurrentRow(0);
                f->Title->selectAll();
                QTest::keyClicks(f->Title, "Unit Test");
                f->Exitt->click();
            });
            // curindex is set to 0 before the menu command runs.
            curindex = 0;
            w->command("mnuEMarksT");
        }
        // A changed value of -1 is what the rename leaves behind.
        ASSERT_EQ(classes[slot].changed, -1);
        w->command(k.menu);
        QPushButton* cont = nullptr;
        // Whichever editor the menu opened is used: the two weight editors press equal, and the
        // points editor has "N" typed into column 3 of row 2.
        if (auto* p = find<frmweights>("frmweights")) {
            click(p->equal);
            cont = p->exit;
        } else if (auto* q = find<frmpercents>("frmpercents")) {
            click(q->equal);
            cont = q->exit;
        } else if (auto* r = find<frmpoints>("frmpoints")) {
            r->grdgrade->setCol(3);
            type(r->grdgrade, 2, "N");
            cont = r->exit;
        }
        ASSERT_TRUE(cont);
        boxes.shown.clear();
        boxes.answer(mb::Yes);
        {
            // With no callback, the rounding dialog is only recorded, not driven.
            ScriptedModal rounding;
            click(cont);
            EXPECT_EQ(rounding.shown, std::vector<QString>{"frmroundoff"});
        }
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("Do you want to save these")) << boxes.shown[0].text.toStdString();
        // The editor's save wrote the whole class, the rename included.
        EXPECT_EQ(readback(path).titles[1].title, "Unit Test");
        boxes.shown.clear();
        w->command("mnuclose");
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
        // inuse false shows that the close went through without being stopped by a question.
        EXPECT_FALSE(classes[slot].inuse);
    }
}

}  // namespace
