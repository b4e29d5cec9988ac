// The grid control: its cells without a view (work grids), the view's fixed rows and columns,
// current cell and editing, and columns widened to their texts.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

#include "platform/flexgrid.h"
#include "support/keystrokes.h"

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

// A grid that types in capitals gives each letter the capital windows-1252 has; a letter whose
// capital the code page lacks (µ, and ß whose capital is two letters) stays as typed rather
// than being refused or becoming "?" in the class file.
TEST_F(FlexGridView, CapitalsAreTheCodePagesOwn)
{
    grid.setEditable(true);
    grid.setUpperCase(true);
    grid.setFocus();
    const struct {
        const char16_t* typed;
        const char16_t* shown;
    } cases[] = {
        {u"é", u"É"}, {u"ÿ", u"Ÿ"}, {u"œ", u"Œ"}, {u"š", u"Š"}, {u"µ", u"µ"}, {u"ß", u"ß"}, {u"z", u"Z"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        grid.setSelection(2, 2, 2, 2);
        grid.setTextMatrix(2, 2, QString());
        QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_unknown, typed, Qt::NoModifier);
        EXPECT_EQ(grid.TextMatrix(2, 2), QString::fromUtf16(c.shown)) << typed.toStdString();
    }
}

// The grid's own editing tells of a cell only when a key changed its text: Backspace in an
// emptied cell, the same text typed again and the keys that type nothing are no edit.
TEST_F(FlexGridView, OnlyAKeyThatChangesACellIsAnEdit)
{
    grid.setEditable(true);
    grid.setFocus();
    QSignalSpy edited(&grid, &FlexGrid::CellEdited);
    QTest::keyClick(&grid, Qt::Key_Backspace);  // the newly reached "2,2" is emptied
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
    EXPECT_EQ(edited.count(), 1);
    for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
        grid.setSelection(2, 2, 2, 2);
        QTest::sendKeyEvent(QTest::Click, &grid, k.key, k.text, k.mods);
        EXPECT_EQ(grid.TextMatrix(2, 2), "") << k.name;
        EXPECT_EQ(edited.count(), 1) << k.name;
    }
    grid.setSelection(2, 2, 2, 2);
    QTest::keyClicks(&grid, "7");
    EXPECT_EQ(edited.count(), 2);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClicks(&grid, "7");  // back in the cell: "7" replaces "7"
    EXPECT_EQ(grid.TextMatrix(2, 2), "7");
    EXPECT_EQ(edited.count(), 2);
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

// Columns widened to their texts, measured cell by cell with nothing remembered: what fitcolumns
// must give, however it saves work.
void plainfit(FlexGrid& grid, bool capped)
{
    FlexGridModel& g = grid.grid();
    const QFontMetrics fm = grid.fontMetrics();
    const int dpi = std::max(1, grid.logicalDpiX());
    int total = 0;
    for (int c = 0; c < g.Cols(); ++c) {
        const int given = g.ColWidth(c) < 0 ? g.DefaultColWidth() : g.ColWidth(c);
        int px = grid.pixels(given);
        if (given <= 0 || px <= 0) {
            continue;
        }
        int need = 0;
        for (int r = 0; r < g.Rows(); ++r) {
            const QString t = g.TextMatrix(r, c);
            if (!t.isEmpty() && g.RowHeight(r) != 0 && !g.MergeRow(r)) {
                need = std::max(need, fm.horizontalAdvance(t) + 12);
            }
        }
        if (need > px) {
            px = capped && px >= 100 ? std::min(need, px * 3 / 2) : need;
            g.setColWidth(c, (px * 1440 + dpi - 1) / dpi);
            px = grid.pixels(g.ColWidth(c));
        }
        total += px;
    }
    if (capped) {
        grid.setMinimumWidth(total + grid.verticalScrollBar()->sizeHint().width() + 2 * grid.frameWidth() +
                             2);
    }
}

// A grid of marks and codes repeated many times, a few long texts (some in a hidden or a merged
// row, which do not count), columns of every given width: default, narrow, 100 pixels or more,
// hidden.
void fillgrid(FlexGrid& grid, int rows, int cols, unsigned seed)
{
    FlexGridModel& g = grid.grid();
    g.setRows(rows);
    g.setCols(cols);
    g.setFixedRows(1);
    g.setFixedCols(1);
    std::mt19937 rng(seed);
    const QStringList pool = {"", "7", "10", "9.5", "ABS", "EXC", "100", "A+", "Inc", "88.25"};
    const QStringList longer = {"Chapter 4 Test: Fractions and Decimals", "Wiśniewski, Łukasz",
                                "Unit review with the whole class", "WWWWWWWWWWWWWW"};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const bool rare = rng() % 97 == 0;
            g.setTextMatrix(r, c, rare ? longer[rng() % longer.size()] : pool[rng() % pool.size()]);
        }
    }
    const int widths[] = {-1, 300, 1500, 2400, 0, 600, 4800};
    for (int c = 0; c < cols; ++c) {
        g.setColWidth(c, widths[(c + seed) % std::size(widths)]);
    }
    g.setRowHeight(rows / 2, 0);
    g.setTextMatrix(rows / 2, 1, "A very long text in a hidden row that must not widen its column");
    g.setMergeRow(0, true);
    g.setTextMatrix(0, 2, "A merged heading longer than any column is wide");
}

TEST(FlexGridFit, EachDistinctTextMeasuredOnceGivesThePlainWidths)
{
    struct Case {
        int rows, cols;
        unsigned seed;
        bool capped;
        bool widens;
    };
    // The last: a single row, merged, counts for nothing.
    const Case cases[] = {{60, 9, 1, false, true}, {60, 9, 1, true, true}, {200, 14, 2, false, true},
                          {35, 21, 3, true, true}, {1, 7, 4, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.rows << "x" << k.cols << " seed " << k.seed
                                        << (k.capped ? " capped" : ""));
        FlexGrid fitted, plain;
        fillgrid(fitted, k.rows, k.cols, k.seed);
        fillgrid(plain, k.rows, k.cols, k.seed);
        std::vector<int> before;
        for (int c = 0; c < k.cols; ++c) {
            before.push_back(plain.grid().ColWidth(c));
        }
        tw::fitcolumns(fitted, k.capped);
        plainfit(plain, k.capped);
        int widened = 0;
        for (int c = 0; c < k.cols; ++c) {
            EXPECT_EQ(fitted.grid().ColWidth(c), plain.grid().ColWidth(c)) << "column " << c;
            widened += fitted.grid().ColWidth(c) != before[static_cast<std::size_t>(c)];
        }
        EXPECT_EQ(widened > 0, k.widens);
        EXPECT_EQ(fitted.minimumWidth(), plain.minimumWidth());
    }
}

// Four rows by three columns: column 0 hidden, the others 600 twips; row 0 merged, row 2 hidden.
void hiddenandmerged(FlexGrid& grid)
{
    FlexGridModel& g = grid.grid();
    g.setRows(4);
    g.setCols(3);
    g.setColWidth(0, 0);
    g.setColWidth(1, 600);
    g.setColWidth(2, 600);
    g.setMergeRow(0, true);
    g.setRowHeight(2, 0);
}

TEST(FlexGridFit, HiddenColumnsRowsAndMergedRowsAreLeftOut)
{
    FlexGrid grid;
    FlexGridModel& g = grid.grid();
    hiddenandmerged(grid);
    const QString longtext = "A text far wider than six hundred twips";
    for (int c = 0; c < 3; ++c) {
        g.setTextMatrix(0, c, longtext);  // merged: not measured
        g.setTextMatrix(2, c, longtext);  // hidden row: not measured
        g.setTextMatrix(3, c, "7");
    }
    g.setTextMatrix(1, 2, longtext);
    tw::fitcolumns(grid);
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_EQ(g.ColWidth(1), 600);  // never narrowed, and "7" fits
    EXPECT_GE(grid.pixels(g.ColWidth(2)), grid.fontMetrics().horizontalAdvance(longtext) + 12);
}

// One cell fitted by itself: its column gets what fitcolumns gives a grid holding that text alone,
// and no other column changes; a hidden column, a hidden row, a merged row and a text that fits
// change nothing.
TEST(FlexGridFit, ACellFitsItsColumnAsTheWholeGridRuleDoes)
{
    const QString longtext = "A text far wider than six hundred twips";
    struct Case {
        const char* what;
        int row, col;
        const char* text;
        bool widens;
    } cases[] = {{"a wide text", 1, 2, "A text far wider than six hundred twips", true},
                 {"a text that fits", 3, 1, "7", false},
                 {"a hidden column", 1, 0, "A text far wider than six hundred twips", false},
                 {"a hidden row", 2, 1, "A text far wider than six hundred twips", false},
                 {"a merged row", 0, 2, "A text far wider than six hundred twips", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FlexGrid grid, alone;
        hiddenandmerged(grid);
        hiddenandmerged(alone);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                grid.grid().setTextMatrix(r, c, longtext + " and more");  // others: never measured
            }
        }
        grid.grid().setTextMatrix(k.row, k.col, QString::fromLatin1(k.text));
        alone.grid().setTextMatrix(k.row, k.col, QString::fromLatin1(k.text));
        tw::fitcell(grid, k.row, k.col);
        tw::fitcolumns(alone);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid.grid().ColWidth(c), alone.grid().ColWidth(c)) << "column " << c;
        }
        EXPECT_EQ(grid.grid().ColWidth(k.col) != (k.col == 0 ? 0 : 600), k.widens);
    }
}

}  // namespace
