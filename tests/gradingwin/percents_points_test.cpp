// The type-weights and points portals: Equal by type, refused keys, the "*" of points with
// types, the "4z" and "6z" blocks, and where Continue leads.
#include "gradingwin/frmpercents.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/frmtotals.h"
#include "gradingwin/frmweights.h"
#include "gradingwintest.h"
#include "support/keyboard.h"
#include "support/keystrokes.h"

namespace {

using namespace tw;
using namespace twtest;

class PercentsTest : public GradingWinTest {
protected:
    frmpercents* openpercents(const ClassRec& c, const char* menu = "mnupercent")
    {
        Form1* w = open(c);
        EXPECT_TRUE(w);
        w->command(menu);
        return find<frmpercents>("frmpercents");
    }
};

// Type rows: 4 E, 9 P, 10 Q, 11 R, 12 T, 2 CA, 3 CP, 7 L.
const char* typesinorder[] = {"CA", "CP", "E ", "L ", "P ", "Q ", "R ", "T "};

TEST_F(PercentsTest, EqualByTypeGivesWholeNumbers)
{
    struct Case {
        int types;
        std::vector<const char*> expect;  // New % of the used types in type order
    } cases[] = {{3, {"33", "33", "34"}},
                 {6, {"17", "17", "17", "17", "17", "15"}},
                 {8, {"12", "12", "12", "12", "12", "12", "12", "16"}}};
    for (const Case& k : cases) {
        std::vector<TitleSpec> titles;
        for (int t = 0; t < k.types; ++t) {
            titles.push_back({typesinorder[t]});
        }
        titles.push_back({"X "});
        frmpercents* p = openpercents(gradedclass(titles, {{}}, snap(1)));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), "Weights Portals - Type");
        click(p->equal);
        std::vector<QString> used;
        for (int r = 1; r <= 26; ++r) {
            if (p->typegrid->TextMatrix(r, 3) != "0" && r != 13) {
                used.push_back(p->typegrid->TextMatrix(r, 5));
            } else {
                EXPECT_EQ(p->typegrid->TextMatrix(r, 5), "0") << r;
            }
        }
        std::vector<QString> want(k.expect.begin(), k.expect.end());
        EXPECT_EQ(used, want) << k.types;
        EXPECT_EQ(p->totals->text(), "100");
        EXPECT_EQ(p->extra->text(), "0");
        p->close();
        classwin[curclass - 1]->closewindow();
    }
}

TEST_F(PercentsTest, KeysOnTypesWithoutTitlesAreIgnored)
{
    frmpercents* p = openpercents(gradedclass({{"T "}, {"Q "}}, {{}}, snap(1)));
    ASSERT_TRUE(p);
    classes[curclass].typestate = 0;
    type(p->typegrid, 4, "50");  // E: no titles
    EXPECT_EQ(p->typegrid->TextMatrix(4, 5), "0");
    EXPECT_EQ(classes[curclass].typestate, 0);
    type(p->typegrid, 12, "60");
    EXPECT_EQ(p->typegrid->TextMatrix(12, 5), "60");
    EXPECT_EQ(classes[curclass].typestate, 1);
    type(p->typegrid, 10, "40");
    EXPECT_EQ(p->totals->text(), "100");
    // Copy To marks the weights changed and writes 26 lines without a final carriage return.
    classes[curclass].typestate = 0;
    click(p->paste);
    EXPECT_EQ(classes[curclass].typestate, 1);
    QString block = Clipboard::GetText();
    EXPECT_TRUE(block.startsWith("6z\r0\r"));
    EXPECT_EQ(block.count('\r'), 26);
    EXPECT_FALSE(block.endsWith('\r'));
    // Continue with Yes: percents, old percents, scheme text, method 1, and on to rounding.
    boxes.answer(mb::Yes);
    ScriptedModal modal;
    click(p->exit);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    const ClassRec& c = classes[curclass];
    EXPECT_EQ(c.weightmethod, 1);
    EXPECT_EQ(c.typestate, 2);
    EXPECT_EQ(c.typeweights[12], Currency(60));
    EXPECT_EQ(c.typeweights[10], Currency(40));
    EXPECT_EQ(c.weightsnapshot.substr(0, 14), " 1, 0, 0, 0, 0");
    EXPECT_EQ(std::count(c.oldpercents.begin(), c.oldpercents.end(), '\r'), 25);
}

// Weights Portals - Type opens with the keyboard in row 1's New %, the row that shows selected:
// the first digits typed go there and Space ticks no drop option. Also when the class drops by
// type and the drop window opens with the portal.
TEST_F(PercentsTest, OpensWithTheKeyboardInTheFirstWeight)
{
    for (bool bytype : {false, true}) {
        SCOPED_TRACE(bytype ? "dropping by type" : "no drop option");
        std::string scheme = std::string(" 1, 0, 0,0, ") + (bytype ? "1" : "0");
        for (int t = 1; t <= 26; ++t) {
            scheme += t == 12 ? ", 2" : ", 0";  // T
        }
        ClassRec c = gradedclass({{"A ", 100, "0", "Y"}, {"T ", 100, "0", "Y"}}, {{"80", "90"}}, scheme);
        c.weightmethod = 1;
        c.droptype = bytype ? -1 : 0;
        frmpercents* p = openpercents(c);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->dropwindow() != nullptr, bytype);
        EXPECT_EQ(p->focusWidget(), p->typegrid);
        ASSERT_TRUE(activate(p));
        ASSERT_EQ(QApplication::focusWidget(), p->typegrid) << focusname();
        EXPECT_EQ(p->typegrid->Row(), 1);
        EXPECT_EQ(p->typegrid->Col(), 5);
        typekeys("60");
        EXPECT_EQ(p->typegrid->TextMatrix(1, 5), "60");
        EXPECT_EQ(p->typegrid->TextMatrix(12, 5), "0");
        EXPECT_EQ(p->totals->text(), "60");
        press(Qt::Key_Space);
        EXPECT_FALSE(p->dropyn->isChecked());
        EXPECT_EQ(p->droptype->isChecked(), bytype);
        // New puts the keyboard back there by the same step.
        p->paste->setFocus(Qt::TabFocusReason);
        p->typegrid->setRow(12);
        click(p->newwt);
        EXPECT_EQ(QApplication::focusWidget(), p->typegrid) << focusname();
        EXPECT_EQ(p->typegrid->Row(), 1);
        p->close();
        classwin[curclass - 1]->closewindow();
    }
}

// Opened from the Compute Avg. menu with the keys alone, a weights editor has the keyboard in
// the first weight a key can change (Weights Portals - Type skips the types without counted
// titles, Averaged Grade among them); New goes back there. The digits typed at once are the
// weights Continue stores.
TEST_F(PercentsTest, OpenedByKeysTheFirstDigitsGoIntoTheFirstWeightThatTakesThem)
{
    struct Case {
        const char* what;
        Qt::Key letter;                  // in Compute Avg. > Make Up Grades
        std::vector<TitleSpec> titles;   // the class's titles
        const char* grid;                // the editor's grid
        int col;                         // its weight column
        int first, second;               // the rows the two weights go to
        int downs;                       // Down keys from the first to the second
    };
    const Case cases[] = {
        {"type: Q and T, the rows above have no titles", Qt::Key_T, {{"T "}, {"Q "}}, "typegrid", 5, 10, 12, 2},
        {"type: L is the first with titles; extra credit comes after", Qt::Key_T, {{"X "}, {"T "}, {"L "}},
         "typegrid", 5, 7, 12, 5},
        {"type: the last two subjects, at the foot of the grid", Qt::Key_T, {{"S9"}, {"S8"}}, "typegrid", 5, 24, 25,
         1},
        {"items: every row takes a weight", Qt::Key_I, {{"T "}, {"Q "}}, "grdgrade", 3, 1, 2, 1},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool items = k.col == 3;
        Form1* w = open(gradedclass(k.titles, {{}}, snap(items ? 0 : 1)), "K" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(w);
        const int slot = w->slot();
        ASSERT_TRUE(activate(frame.get()));
        press(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+C opened no menu";
        press(Qt::Key_Right);
        press(k.letter);
        ASSERT_FALSE(QApplication::activePopupWidget());
        auto* p = qobject_cast<WeightEditor*>(QApplication::activeWindow());
        ASSERT_TRUE(p) << "no weights editor took the keyboard";
        auto* g = p->findChild<FlexGrid*>(QString::fromLatin1(k.grid));
        ASSERT_TRUE(g);
        ASSERT_EQ(QApplication::focusWidget(), g) << focusname();
        EXPECT_EQ(g->Row(), k.first);
        EXPECT_EQ(g->Col(), k.col);
        QApplication::processEvents();
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->model()->index(k.first, k.col))))
            << "the weight typed into is out of sight";
        typekeys("30");
        EXPECT_EQ(g->TextMatrix(k.first, k.col), "30");
        for (int d = 0; d < k.downs; ++d) {
            press(Qt::Key_Down);
        }
        typekeys("60");
        EXPECT_EQ(g->TextMatrix(k.second, k.col), "60");
        // New, from wherever the keyboard is: the first weight again, whose text the first key
        // replaces.
        press(Qt::Key_Tab);
        pressaccess(Qt::Key_N);
        ASSERT_EQ(QApplication::focusWidget(), g) << focusname();
        EXPECT_EQ(g->Row(), k.first);
        typekeys("40");
        EXPECT_EQ(g->TextMatrix(k.first, k.col), "40");
        boxes.shown.clear();
        boxes.answer(mb::No);
        ScriptedModal modal;
        pressaccess(Qt::Key_O);
        ASSERT_EQ(modal.shown, std::vector<QString>{"frmroundoff"}) << "Continue refused the weights";
        EXPECT_EQ(texts(), std::vector<QString>{"Do you want to save these weights?"});
        const ClassRec& c = classes[slot];
        const std::vector<Currency>& stored =
            !items ? std::vector<Currency>(c.typeweights.begin(), c.typeweights.end()) : c.itemweights;
        ASSERT_GT(stored.size(), static_cast<std::size_t>(k.second));
        EXPECT_EQ(stored[static_cast<std::size_t>(k.first)], Currency(40));
        EXPECT_EQ(stored[static_cast<std::size_t>(k.second)], Currency(60));
        w->closewindow();
    }
}

TEST_F(PercentsTest, PastedBlockReachesEveryType)
{
    frmpercents* p = openpercents(gradedclass({{"T "}}, {{}}, snap(1)));
    ASSERT_TRUE(p);
    std::string block = "6z";
    for (int t = 1; t <= 26; ++t) {
        block += "\r" + std::to_string(t);
    }
    Clipboard::SetText(QString::fromStdString(block));
    click(p->frombd);
    EXPECT_EQ(p->typegrid->TextMatrix(4, 5), "4");  // a type without titles gets its percent too
    EXPECT_EQ(p->typegrid->TextMatrix(26, 5), "26");
    Clipboard::SetText("5z\r40");
    click(p->frombd);
    EXPECT_EQ(boxes.shown.back().text.toStdString(), clipmessage);
    EXPECT_EQ(p->typegrid->TextMatrix(4, 5), "0");
}

class PointsTest : public GradingWinTest {
protected:
    frmpoints* openpoints(const ClassRec& c, const char* menu = "mnupoints")
    {
        Form1* w = open(c);
        EXPECT_TRUE(w);
        w->command(menu);
        return find<frmpoints>("frmpoints");
    }
    static ClassRec pointsclass()
    {
        return gradedclass({{"T ", 100}, {"T ", 50}, {"Q ", 40, "0", "N", "N"}, {"X ", 10}},
                           {{"90", "45", "30", "10"}}, " 2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    }
};

TEST_F(PointsTest, TogglingCountsAndTheTotals)
{
    frmpoints* p = openpoints(pointsclass());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->windowTitle(), "Points Portal");
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"Y", "Y", "N", "Y"}));
    EXPECT_EQ(p->totals->text(), "150");
    EXPECT_EQ(p->extra->text(), "10");
    ASSERT_TRUE(p->totalswindow());
    EXPECT_EQ(p->totalswindow()->typegrid->TextMatrix(0, 2), "Points");
    EXPECT_EQ(p->totalswindow()->typegrid->TextMatrix(12, 2), "150");
    EXPECT_EQ(p->totalswindow()->typegrid->TextMatrix(10, 2), "0");
    type(p->grdgrade, 1, "z");
    EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "N");
    EXPECT_EQ(p->totals->text(), "50");
    EXPECT_EQ(p->totalswindow()->typegrid->TextMatrix(12, 2), "50");
    type(p->grdgrade, 1, "1");
    EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), "Y");
    EXPECT_EQ(p->totals->text(), "150");
    type(p->grdgrade, 4, " ");
    EXPECT_EQ(p->extra->text(), "0");
    EXPECT_EQ(p->totals->text(), "150");
    EXPECT_EQ(classes[curclass].itemstate, 1);
}

// Only a typed character or Enter turns a count cell: Backspace and the other keys that type
// nothing leave every cell, the totals and the points' changed state as they were, with the
// window open; "y", "Y", "n" and "x" each turn the cell once.
TEST_F(PointsTest, OnlyATypedCharacterTurnsACountCell)
{
    frmpoints* p = openpoints(pointsclass());
    ASSERT_TRUE(p);
    ASSERT_TRUE(twtest::activate(p));
    classes[curclass].itemstate = 0;
    p->grdgrade->setFocus(Qt::TabFocusReason);
    for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
        if (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) {
            continue;  // Enter turns the cell (below)
        }
        p->grdgrade->setSelection(1, 3, 1, 3);
        twtest::press(k);
        EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"Y", "Y", "N", "Y"})) << k.name;
        EXPECT_EQ(p->totals->text(), "150") << k.name;
        EXPECT_EQ(classes[curclass].itemstate, 0) << k.name;
        EXPECT_EQ(QApplication::focusWidget(), p->grdgrade) << k.name << " took the keyboard to " << twtest::focusname();
        EXPECT_TRUE(p->isVisible()) << k.name;
    }
    p->grdgrade->setSelection(1, 3, 1, 3);
    const std::pair<const char*, const char*> turns[] = {{"y", "N"}, {"Y", "Y"}, {"n", "N"}, {"x", "Y"}};
    for (const auto& [typed, after] : turns) {
        twtest::type(QString::fromLatin1(typed));
        EXPECT_EQ(p->grdgrade->TextMatrix(1, 3), after) << typed;
        EXPECT_EQ(p->totals->text(), after == std::string_view("Y") ? "150" : "50") << typed;
    }
    EXPECT_EQ(classes[curclass].itemstate, 1);
}

// Enter of either keyboard turns a count cell as a typed character does, and the totals with it,
// once a press: held, its repeats turn it no further and press no button, and the next press
// turns it back. The keyboard stays in the grid.
TEST_F(PointsTest, EnterTurnsACountCellOnceAPressHoweverLongItIsHeld)
{
    frmpoints* p = openpoints(pointsclass());
    ASSERT_TRUE(p);
    ASSERT_TRUE(twtest::activate(p));
    p->grdgrade->setFocus(Qt::TabFocusReason);
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int repeats;
        int row;
        const char* totals;  // after the first press
        const char* extra;
    };
    const Case cases[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier, 0, 1, "50", "10"},
        {"Enter held", Qt::Key_Return, Qt::NoModifier, 5, 1, "50", "10"},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, 2, "100", "10"},
        {"the keypad's Enter held", Qt::Key_Enter, Qt::KeypadModifier, 3, 2, "100", "10"},
        {"Enter held on extra credit", Qt::Key_Return, Qt::NoModifier, 3, 4, "150", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        classes[curclass].itemstate = 0;
        p->grdgrade->setSelection(c.row, 3, c.row, 3);
        const QString was = p->grdgrade->TextMatrix(c.row, 3);
        ASSERT_EQ(was, "Y");
        for (const char* after : {"N", "Y"}) {
            twtest::keydown(c.key, c.mods);
            twtest::keyrepeats(c.key, c.repeats, c.mods);
            twtest::keyup(c.key, c.mods);
            EXPECT_EQ(p->grdgrade->TextMatrix(c.row, 3), after);
            const bool off = after == std::string_view("N");
            EXPECT_EQ(p->totals->text(), off ? c.totals : "150");
            EXPECT_EQ(p->extra->text(), off ? c.extra : "10");
            EXPECT_EQ(QApplication::focusWidget(), p->grdgrade) << twtest::focusname();
            EXPECT_TRUE(p->isVisible());
        }
        EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"Y", "Y", "N", "Y"}));
        EXPECT_EQ(classes[curclass].itemstate, 1);
    }
}

TEST_F(PointsTest, ClipboardBlockAndRefusal)
{
    frmpoints* p = openpoints(pointsclass());
    ASSERT_TRUE(p);
    click(p->paste);
    EXPECT_EQ(Clipboard::GetText(), "4z\rY\rY\rN\rY");
    Clipboard::SetText("4z\rN\rY\rY");
    click(p->frombd);
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"N", "Y", "Y", "Y"}));
    EXPECT_EQ(p->totals->text(), "90");
    classes[curclass].itemstate = 0;
    Clipboard::SetText("5z\r40\r40");
    click(p->frombd);
    EXPECT_EQ(boxes.shown.back().text.toStdString(), clipmessage);
    EXPECT_EQ(column(p->grdgrade, 3), (std::vector<QString>{"N", "Y", "Y", "Y"}));
    EXPECT_EQ(classes[curclass].itemstate, 1);
}

TEST_F(PointsTest, ContinueRoutesByMethod)
{
    // Unchanged method 2: no question, straight to rounding.
    {
        frmpoints* p = openpoints(pointsclass());
        ASSERT_TRUE(p);
        classes[curclass].itemstate = 0;
        ScriptedModal modal;
        click(p->exit);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
        EXPECT_EQ(static_cast<long long>(totalpoints), 150);
        classwin[curclass - 1]->closewindow();
    }
    // Points and types: the question, the scheme text " 3", then the type weights modally.
    {
        frmpoints* p = openpoints(pointsclass(), "mnuPointsType");
        ASSERT_TRUE(p);
        type(p->grdgrade, 1, "yy");  // changed, and back to counted
        boxes.answer(mb::Yes);
        frmpercents* seen = nullptr;
        bool star = false;
        ScriptedModal modal([&](QDialog& d) {
            seen = dynamic_cast<frmpercents*>(&d);
            if (seen) {
                star = seen->pointsmode() && seen->typegrid->TextMatrix(13, 5) == "*" && !seen->Frame3->isVisible();
                // Only counted titles appear in "# of Items".
                EXPECT_EQ(seen->typegrid->TextMatrix(10, 3), "0");
                EXPECT_EQ(seen->typegrid->TextMatrix(12, 3), "2");
            }
        });
        click(p->exit);
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmpercents"});
        EXPECT_TRUE(star);
        EXPECT_EQ(classes[curclass].weightmethod, 3);
        EXPECT_EQ(classes[curclass].weightsnapshot, pointsnapshot(3));
        EXPECT_EQ(classes[curclass].itemstate, 2);
        EXPECT_EQ(classes[curclass].typestate, 1);  // the type weights are still to be set
        EXPECT_EQ(classes[curclass].titles[3].countin, "N");
    }
}

}  // namespace

namespace {

using namespace tw;
using namespace twtest;

class PointsEmptyTest : public GradingWinTest {};

TEST_F(PointsEmptyTest, NoTitlesGivesHeadingsOnly)
{
    Form1* w = open(gradedclass({}, {{}}, pointsnapshot(2)));
    ASSERT_TRUE(w);
    w->command("mnupoints");
    auto* p = find<frmpoints>("frmpoints");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->grdgrade->Rows(), 1);
    EXPECT_EQ(p->totals->text(), "0");
    click(p->paste);
    EXPECT_EQ(Clipboard::GetText(), "4z\r");
    ScriptedModal modal;
    click(p->exit);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmroundoff"});
    EXPECT_EQ(classes[curclass].countflags.size(), 1u);
}

}  // namespace
namespace {

using namespace tw;
using namespace twtest;

// Tab walks both weights portals as the weights are filled: the grid, the buttons that fill it,
// the drop options (the third once a drop box is ticked), the redistribution box of the type
// weights, the clipboard, Print, Continue and Cancel, and round again; Shift+Tab the other way.
TEST_F(PercentsTest, TabWalksTheWeightsPortalsAsTheyAreFilled)
{
    using Stops = std::vector<std::string>;
    struct Case {
        const char* what;
        const char* menu;  // mnupercent or mnuindweights
        bool dropone;      // "Drop Single Lowest Grade" ticked first
        Qt::Key key;
        Stops stops;       // from the grid
    };
    const Case cases[] = {
        {"type", "mnupercent", false, Qt::Key_Tab,
         {"newwt", "equal", "oldwt", "clearwt", "dropyn", "droptype", "redist", "paste", "frombd", "print", "exit",
          "cancel", "typegrid"}},
        {"type, backwards", "mnupercent", false, Qt::Key_Backtab,
         {"cancel", "exit", "print", "frombd", "paste", "redist", "droptype", "dropyn", "clearwt", "oldwt", "equal",
          "newwt", "typegrid"}},
        {"type, dropping the lowest", "mnupercent", true, Qt::Key_Tab,
         {"newwt", "equal", "oldwt", "clearwt", "dropyn", "droptype", "labs", "redist", "paste"}},
        {"items", "mnuindweights", false, Qt::Key_Tab,
         {"newwt", "equal", "oldwt", "clearwt", "dropyn", "droptype", "paste", "frombd", "types", "prints", "exit",
          "cancel", "grdgrade"}},
        {"items, backwards, dropping the lowest", "mnuindweights", true, Qt::Key_Backtab,
         {"cancel", "exit", "prints", "types", "frombd", "paste", "labs", "droptype", "dropyn", "clearwt", "oldwt",
          "equal", "newwt", "grdgrade"}},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool items = std::string(k.menu) == "mnuindweights";
        Form1* w = open(gradedclass({{"A ", 100, "0", "Y"}, {"T ", 100, "0", "Y"}}, {{"80", "90"}}, snap(items ? 0 : 1)),
                        "W" + std::to_string(++n) + ".TLK");
        ASSERT_TRUE(w);
        w->command(k.menu);
        WeightEditor* p = items ? static_cast<WeightEditor*>(find<frmweights>("frmweights"))
                                : static_cast<WeightEditor*>(find<frmpercents>("frmpercents"));
        ASSERT_TRUE(p);
        ASSERT_TRUE(activate(p));
        QWidget* grid = QApplication::focusWidget();
        ASSERT_EQ(focusname(), items ? "grdgrade" : "typegrid");
        if (k.dropone) {
            click(p->dropyn);
            ASSERT_TRUE(p->labs->isEnabled());
            grid->setFocus(Qt::MouseFocusReason);
        }
        Stops went;
        for (std::size_t s = 0; s < k.stops.size(); ++s) {
            press(k.key);
            went.push_back(focusname());
        }
        EXPECT_EQ(went, k.stops);
        p->close();
        w->closewindow();
    }
}

}  // namespace
