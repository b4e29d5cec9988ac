// The grid control: its cells without a view (work grids), and the view's fixed rows and
// columns, current cell and editing.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/flexgrid.h"

namespace {

using tw::FlexGrid;
using tw::FlexGridModel;

TEST(FlexGridModel, ResizingKeepsTheTextsThatRemain)
{
    FlexGridModel g;  // a work grid: no view at all
    g.setRows(3);
    g.setCols(3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            g.setTextMatrix(r, c, QString("%1%2").arg(r).arg(c));
        }
    }
    g.setCols(5);
    EXPECT_EQ(g.TextMatrix(2, 2), "22");
    EXPECT_EQ(g.TextMatrix(2, 4), "");
    g.setRows(2);
    g.setCols(2);
    EXPECT_EQ(g.TextMatrix(1, 1), "11");
    EXPECT_EQ(g.TextMatrix(2, 1), "");  // outside the grid: empty, and writes are ignored
    g.setTextMatrix(5, 5, "x");
    g.setTextMatrix(-1, 0, "x");
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.columnCount(), 2);
    g.setColWidth(1, 2000);
    g.setFixedRows(5);
    EXPECT_EQ(g.FixedRows(), 2);  // never more than the rows
    g.Clear();
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.ColWidth(1), 2000);
}

TEST(FlexGridModel, CellColoursOverrideTheGridsOwn)
{
    FlexGridModel g;
    g.setRows(3);
    g.setCols(2);
    g.setFixedRows(1);
    const QColor grey(128, 128, 128);
    QVariant fixed = g.data(g.index(0, 1), Qt::ForegroundRole);
    EXPECT_FALSE(g.data(g.index(2, 1), Qt::ForegroundRole).isValid());
    g.setCellForeColor(0, 1, grey);  // a fixed cell too
    g.setCellForeColor(2, 1, grey);
    EXPECT_EQ(g.data(g.index(0, 1), Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_EQ(g.data(g.index(2, 1), Qt::ForegroundRole).value<QColor>(), grey);
    EXPECT_FALSE(g.data(g.index(2, 0), Qt::ForegroundRole).isValid());
    g.setCellForeColor(0, 1, QColor());
    g.setCellForeColor(2, 1, QColor());
    EXPECT_EQ(g.data(g.index(0, 1), Qt::ForegroundRole), fixed);
    EXPECT_FALSE(g.data(g.index(2, 1), Qt::ForegroundRole).isValid());
}

TEST(FlexGridModel, MergeRowsJoinEqualNeighbours)
{
    FlexGridModel g;
    g.setRows(2);
    g.setCols(7);
    const char* row0[] = {"a", "b", "b", "b", "", "", "c"};
    for (int c = 0; c < 7; ++c) {
        g.setTextMatrix(0, c, row0[c]);
        g.setTextMatrix(1, c, "same");
    }
    EXPECT_TRUE(g.spans().empty());  // no merge row yet
    g.setMergeRow(0, true);
    ASSERT_EQ(g.spans().size(), 1u);  // empty cells are not merged
    EXPECT_EQ(g.spans()[0], (FlexGridModel::Span{0, 1, 3}));
    g.setMergeRow(1, true);
    EXPECT_EQ(g.spans().back(), (FlexGridModel::Span{1, 0, 7}));
}

TEST(FlexGridModel, RedrawOffTellsTheViewsNothingUntilItIsOn)
{
    FlexGridModel g;
    g.setRows(4);
    g.setCols(4);
    QSignalSpy changed(&g, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&g, &QAbstractItemModel::modelReset);
    g.setTextMatrix(1, 1, "x");
    EXPECT_EQ(changed.count(), 1);
    g.setRedraw(false);
    for (int i = 0; i < 100; ++i) {
        g.setTextMatrix(i % 4, i % 3, QString::number(i));
    }
    g.setRows(10);
    EXPECT_EQ(g.rowCount(), 0);  // the views see nothing while the grid is rebuilt
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    g.setRedraw(true);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(g.rowCount(), 10);
    EXPECT_EQ(g.data(g.index(3, 2)).toString(), "95");  // the last of 11, 23, ... 95
}

class FlexGridView : public ::testing::Test {
protected:
    FlexGrid grid;

    void SetUp() override
    {
        FlexGridModel& g = grid.grid();
        g.setRows(40);
        g.setCols(20);
        g.setFixedRows(2);
        g.setFixedCols(2);
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 20; ++c) {
                g.setTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
            }
        }
        grid.resize(500, 300);
        grid.show();
        QApplication::processEvents();
    }

    void click(int row, int col)
    {
        auto [w, p] = grid.cellpoint(row, col);
        QTest::mouseClick(w, Qt::LeftButton, {}, p);
    }
};

TEST_F(FlexGridView, TheCurrentCellIsNeverAFixedCell)
{
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClick(&grid, Qt::Key_Left);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 3);
    grid.setRow(0);  // refused
    EXPECT_EQ(grid.Row(), 3);
    // A click in a fixed row picks the column, one in a fixed column the row.
    click(1, 5);
    EXPECT_EQ(grid.MouseRow(), 1);
    EXPECT_EQ(grid.MouseCol(), 5);
    EXPECT_EQ(grid.Col(), 5);
    EXPECT_EQ(grid.Row(), 3);
    click(6, 0);
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 5);
    click(0, 0);
    EXPECT_EQ(grid.Row(), 6);
    EXPECT_EQ(grid.Col(), 5);
}

TEST_F(FlexGridView, FixedRowsAndColumnsStayInPlaceWhileTheRestScrolls)
{
    auto before = grid.cellpoint(0, 5);
    auto firstcol = grid.cellpoint(10, 0);
    auto cell = grid.cellpoint(10, 5);
    grid.verticalScrollBar()->setValue(80);
    grid.horizontalScrollBar()->setValue(50);
    QApplication::processEvents();
    auto after = grid.cellpoint(0, 5);
    EXPECT_EQ(after.first, before.first);
    EXPECT_EQ(after.second.y(), before.second.y());         // the heading row does not move down
    EXPECT_EQ(after.second.x(), before.second.x() - 50);    // but follows the columns
    EXPECT_EQ(grid.cellpoint(10, 0).second.x(), firstcol.second.x());
    EXPECT_EQ(grid.cellpoint(10, 0).second.y(), firstcol.second.y() - 80);
    EXPECT_EQ(grid.cellpoint(10, 5).second, cell.second - QPoint(50, 80));
    // What is drawn at a fixed cell's place is that fixed cell.
    QWidget* w = after.first;
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w, grid.viewport());
}

TEST_F(FlexGridView, SizesAreTwipsAndAZeroWidthHidesTheColumn)
{
    FlexGridModel& g = grid.grid();
    g.setColWidth(0, 3360);
    g.setColWidth(1, 0);
    g.setRowHeight(0, 600);
    EXPECT_EQ(grid.columnWidth(0), grid.pixels(3360));
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.rowHeight(0), grid.pixels(600));
    EXPECT_EQ(grid.pixels(1440), grid.logicalDpiX());
    g.setColWidth(1, 1440);
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(1), grid.pixels(1440));
}

TEST_F(FlexGridView, EditingReplacesTheTextOfANewlyReachedCell)
{
    grid.setEditable(true);
    grid.setFocus();
    QSignalSpy edited(&grid, &FlexGrid::CellEdited);
    QTest::keyClicks(&grid, "91");
    EXPECT_EQ(grid.TextMatrix(2, 2), "91");  // the first key replaced "2,2"
    QTest::keyClick(&grid, Qt::Key_Backspace);
    EXPECT_EQ(grid.TextMatrix(2, 2), "9");
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClicks(&grid, "ab");
    EXPECT_EQ(grid.TextMatrix(3, 2), "ab");
    grid.setUpperCase(true);
    click(4, 3);
    QTest::keyClicks(&grid, "ab");
    EXPECT_EQ(grid.TextMatrix(4, 3), "AB");
    // Clicking the same cell again starts it anew.
    click(4, 3);
    QTest::keyClicks(&grid, "c");
    EXPECT_EQ(grid.TextMatrix(4, 3), "C");
    EXPECT_EQ(edited.count(), 8);  // one per key that changed a cell
    // A key hook takes keys first.
    grid.keyhook = [](QKeyEvent* e) { return e->key() == Qt::Key_X; };
    QTest::keyClicks(&grid, "xd");
    EXPECT_EQ(grid.TextMatrix(4, 3), "CD");
    // Without editing, keys change nothing.
    grid.setEditable(false);
    QTest::keyClicks(&grid, "zz");
    EXPECT_EQ(grid.TextMatrix(4, 3), "CD");
}

TEST_F(FlexGridView, MergedCellsAreDrawnAsOne)
{
    FlexGridModel& g = grid.grid();
    for (int c = 2; c < 20; ++c) {
        g.setTextMatrix(0, c, "Heading");
    }
    g.setMergeRow(0, true);
    EXPECT_EQ(grid.columnSpan(0, 2), 18);
    auto [w, p] = grid.cellpoint(0, 2);
    auto* view = qobject_cast<QTableView*>(w->parentWidget());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->columnSpan(0, 2), 18);
}

}  // namespace
