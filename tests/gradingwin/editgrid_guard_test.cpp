// The grading editors' cell editing keeps what the class file holds: a character windows-1252
// lacks, or a key past the column's limit, is refused with a note and the cell stays as it was.
#include <QTest>
#include <gtest/gtest.h>

#include "gradingwin/editgrid.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "support/typeletters.h"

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
    grid.show();
    grid.setFocus();
    grid.setRow(1);
    grid.setCol(1);
    twtest::typeletters(&grid, QStringLiteral(u"2ő5"));
    EXPECT_EQ(grid.TextMatrix(1, 1), "25");
    EXPECT_EQ(edited, 2);
    QTest::keyClicks(&grid, QStringLiteral("abc"));
    EXPECT_EQ(grid.TextMatrix(1, 1), "25AB");  // upper case, four characters at most
    EXPECT_EQ(edited, 4);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"Ő\"")));  // as the cell would show it
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("at most 4 characters")));
    QTest::keyClick(&grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.TextMatrix(1, 1), "25A");
}

}  // namespace
