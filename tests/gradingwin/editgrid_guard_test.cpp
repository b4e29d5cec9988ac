// The grading editors' cell editing keeps what the class file holds: a character windows-1252
// lacks, or a key past the column's limit, is refused as a full box refuses it (a beep and a word
// beside the cell, no note to answer) and the cell stays as it was.
#include <QTest>
#include <gtest/gtest.h>

#include "gradingwin/editgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/keyboard.h"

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
    EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"Ő\" cannot be kept in a class file."));  // as the cell would show it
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

}  // namespace
