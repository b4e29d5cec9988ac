// The grading editors' cell editing keeps what the class file holds: a character windows-1252
// lacks, or a key past the column's limit, is refused as a full box refuses it (a beep and a word
// beside the cell, no note to answer) and the cell stays as it was.
#include <QTest>
#include <gtest/gtest.h>

#include "gradingwin/editgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/keyboard.h"
#include "support/keystrokes.h"

namespace {

using namespace tw;

TEST(EditGridGuard, RefusedKeysLeaveTheCellAsItWas)
{
    ScriptedMsgBox boxes;
    FlexGrid grid;
    grid.setRows(3);
    grid.setCols(2);
    grid.grid().setFixedRows(1);
    grid.setColMaxLength(1, 4);
    EditGrid edit(&grid, 1, EditGrid::TextMode);
    int edited = 0;
    edit.edited = [&](int) { ++edited; };
    ASSERT_TRUE(twtest::activate(&grid));
    grid.setFocus();
    grid.setRow(1);
    grid.setCol(1);
    twtest::type(QStringLiteral(u"2ő"));
    // Named as typed: the code page has neither the letter nor its capital.
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"ő\" cannot be kept in a class file."));
    twtest::type(QStringLiteral(u"5"));
    EXPECT_EQ(grid.TextMatrix(1, 1), "25");
    EXPECT_EQ(edited, 2);
    twtest::type(QStringLiteral("abc"));
    EXPECT_EQ(grid.TextMatrix(1, 1), "25AB");  // upper case, four characters at most
    EXPECT_EQ(edited, 4);
    EXPECT_EQ(twtest::hint(), "This box holds at most 4 characters.");
    EXPECT_TRUE(boxes.shown.empty());
    QTest::keyClick(&grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.TextMatrix(1, 1), "25A");
}

// A key that leaves the cell as it was is no edit, in both modes: Enter, Backspace, Delete and the
// other keys that type nothing never turn a Y/N cell; in a text cell Backspace on an empty cell
// or the same text typed again change nothing. Neither hook runs for them.
TEST(EditGridGuard, KeysThatChangeNoCellAreNoEdit)
{
    struct Mode {
        const char* name;
        EditGrid::Mode mode;
        const char* cell;    // the cell before
        const char* typed;   // a character that changes it
        const char* after;
    } modes[] = {{"text", EditGrid::TextMode, "", "7", "7"}, {"toggle", EditGrid::ToggleMode, "Y", "y", "N"}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.name);
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(2);
        grid.grid().setFixedRows(1);
        grid.setTextMatrix(1, 1, QString::fromLatin1(m.cell));
        EditGrid edit(&grid, 1, m.mode);
        int before = 0, edited = 0;
        edit.before = [&](int) { ++before; };
        edit.edited = [&](int) { ++edited; };
        ASSERT_TRUE(twtest::activate(&grid));
        grid.setFocus();
        for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
            grid.setSelection(1, 1, 1, 1);
            twtest::press(k);
            EXPECT_EQ(grid.TextMatrix(1, 1), m.cell) << k.name;
        }
        EXPECT_EQ(before + edited, 0);
        grid.setSelection(1, 1, 1, 1);
        twtest::type(QString::fromLatin1(m.typed));
        EXPECT_EQ(grid.TextMatrix(1, 1), m.after);
        EXPECT_EQ(edited, 1);
        if (m.mode == EditGrid::TextMode) {
            twtest::press(Qt::Key_Down);
            twtest::press(Qt::Key_Up);
            twtest::type(QString::fromLatin1(m.typed));  // back in the cell: the same text again
            EXPECT_EQ(edited, 1);
        }
    }
}

}  // namespace
