// The mark grid's keys as the portals see them: typing, F6 to F9, the arrows, and what each kind
// of portal is told.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/flexgrid.h"
#include "records/markgrid.h"
#include "support/keyboard.h"

namespace {

using namespace tw;

struct Grid {
    FlexGrid view;
    MarkGrid marks;
    int typed = 0;
    int changes = 0;
    explicit Grid(MarkGrid::Kind kind) : marks(&view, 2, kind)
    {
        view.grid().setRows(4);
        view.grid().setCols(3);
        view.grid().setFixedRows(1);
        view.grid().setFixedCols(2);
        for (int r = 1; r < 4; ++r) {
            view.setTextMatrix(r, 2, "NEW");
        }
        marks.typed = [this] { ++typed; };
        marks.changed = [this] { ++changes; };
        view.show();
        view.setSelection(1, 2, 1, 2);
    }
    QString cell(int r) const { return view.TextMatrix(r, 2); }
};

TEST(MarkGridKeys, KeysTable)
{
    struct Step {
        std::vector<int> keys;  // Qt keys, or characters as keys with text
        QString text;           // characters typed after the keys
        int row;
        QString want;
    } steps[] = {
        {{}, "85", 1, "85"},
        {{}, "9", 1, "859"},                 // the cell was not left
        {{Qt::Key_F8}, "", 1, "CUT"},
        {{}, "7", 1, "CUT7"},                // F8 keeps the cell being typed in
        {{Qt::Key_Down}, "b+", 2, "B+"},     // a new cell: the first key replaces
        {{Qt::Key_Down, Qt::Key_F6}, "", 3, "ABS"},
        {{Qt::Key_Up}, "abcdefg", 2, "ABCDE"},
        {{Qt::Key_Backspace}, "", 2, "ABCD"},
        {{Qt::Key_F7}, "", 2, "NON"},
        {{Qt::Key_F9}, "", 2, "EXC"},
    };
    for (MarkGrid::Kind kind : {MarkGrid::Enter, MarkGrid::Edit}) {
        Grid g(kind);
        for (const Step& s : steps) {
            for (int k : s.keys) {
                QTest::keyClick(&g.view, static_cast<Qt::Key>(k));
            }
            QTest::keyClicks(&g.view, s.text);
            EXPECT_EQ(g.view.Row(), s.row);
            EXPECT_EQ(g.cell(s.row), s.want) << s.text.toStdString() << " kind " << kind;
        }
        EXPECT_EQ(g.marks.lastrow, 2);
        EXPECT_EQ(g.typed, kind == MarkGrid::Enter ? 14 : 0);  // every character and Backspace
        // Each key that changed its cell, once: not "f" and "g" past the fifth character.
        EXPECT_EQ(g.changes, 16) << "kind " << kind;
    }
}

// Keys that leave every cell as it was are no edit: the keys that only move or leave, Enter,
// a modifier alone, Backspace in an empty cell, a special mark over the same mark, a mark typed
// over itself.
TEST(MarkGridKeys, KeysThatChangeNoCellAreNoEdit)
{
    struct Case {
        const char* what;
        QString cell;  // the current cell before the keys
        std::vector<Qt::Key> keys;
        QString text;  // typed after the keys
    } cases[] = {
        {"moving", "85", {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp}, ""},
        {"leaving", "85", {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape}, ""},
        {"enter", "85", {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}, ""},
        {"modifiers", "85", {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}, ""},
        {"backspace in an empty cell", "", {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Delete}, ""},
        {"the same special mark", "ABS", {Qt::Key_F6}, ""},
        {"the same mark typed", "9", {}, "9"},
    };
    for (const Case& c : cases) {
        Grid g(MarkGrid::Edit);
        g.view.setTextMatrix(1, 2, c.cell);
        for (Qt::Key k : c.keys) {
            QTest::keyClick(&g.view, k);
        }
        g.view.setSelection(1, 2, 1, 2);
        QTest::keyClicks(&g.view, c.text);
        EXPECT_EQ(g.cell(1), c.cell) << c.what;
        EXPECT_EQ(g.changes, 0) << c.what;
    }
}

TEST(MarkGridKeys, EditKindStartsANewCellOnLosingTheFocus)
{
    Grid g(MarkGrid::Edit);
    QTest::keyClicks(&g.view, "8");
    EXPECT_EQ(g.marks.newcell, 0);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&g.view, &out);
    EXPECT_EQ(g.marks.newcell, 1);
    QTest::keyClicks(&g.view, "9");
    EXPECT_EQ(g.cell(1), "9");
}

TEST(MarkGridKeys, NoRowsNothingTouched)
{
    FlexGrid view;
    view.grid().setRows(1);
    view.grid().setCols(3);
    view.grid().setFixedRows(1);
    view.grid().setFixedCols(2);
    MarkGrid marks(&view, 2, MarkGrid::Enter);
    int typed = 0;
    marks.typed = [&] { ++typed; };
    QTest::keyClicks(&view, "85");
    QTest::keyClick(&view, Qt::Key_F6);
    EXPECT_FALSE(marks.putmark("ABS"));
    EXPECT_EQ(typed, 2);
    EXPECT_EQ(view.Rows(), 1);
    EXPECT_EQ(view.TextMatrix(0, 2), "");
}

// Alt with a mark's key types nothing in a mark cell, whether the key is a digit, a letter or a
// sign; AltGr's characters are typed (a Lithuanian keyboard's digits are AltGr's), as plain
// keys are. Each key goes to the grid with the keyboard, in both kinds of portal.
TEST(MarkGridKeys, AltTypesNoMarkAndAltGrsCharactersDo)
{
    const struct Case {
        const char* what;
        std::vector<Qt::Key> held;
        Qt::Key key;
        const char* text;
        const char* want;  // the cell after the key
        int typed;         // the portal told of a typed key
    } cases[] = {
        {"Alt+8", {Qt::Key_Alt}, Qt::Key_8, "8", "NEW", 0},
        {"Alt+A", {Qt::Key_Alt}, Qt::Key_A, "a", "NEW", 0},
        {"Alt+Shift+=, a plus", {Qt::Key_Alt, Qt::Key_Shift}, Qt::Key_Plus, "+", "NEW", 0},
        {"AltGr+8 on a Lithuanian keyboard", {Qt::Key_AltGr}, Qt::Key_8, "8", "8", 1},
        {"8", {}, Qt::Key_8, "8", "8", 1},
    };
    for (const Case& c : cases) {
        for (MarkGrid::Kind kind : {MarkGrid::Enter, MarkGrid::Edit}) {
            SCOPED_TRACE(std::string(c.what) + (kind == MarkGrid::Enter ? ", entering marks" : ", editing marks"));
            Grid g(kind);
            ASSERT_TRUE(twtest::activate(&g.view));
            g.view.setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), &g.view);
            twtest::chord(c.held, {{c.key, QString::fromLatin1(c.text)}});
            EXPECT_EQ(g.cell(1), c.want);
            EXPECT_EQ(g.typed, kind == MarkGrid::Enter ? c.typed : 0);
        }
    }
}

}  // namespace
