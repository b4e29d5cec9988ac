// The mark grid's keys as the portals see them: typing, F6 to F9, the arrows, and what each kind
// of portal is told.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/flexgrid.h"
#include "records/markgrid.h"

namespace {

using namespace tw;

struct Grid {
    FlexGrid view;
    MarkGrid marks;
    int typed = 0;
    int keys = 0;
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
        marks.keydown = [this] { ++keys; };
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
        if (kind == MarkGrid::Enter) {
            EXPECT_GT(g.typed, 0);
            EXPECT_EQ(g.keys, 0);
        } else {
            EXPECT_EQ(g.typed, 0);
            EXPECT_GT(g.keys, 0) << "every key marks an edit";
        }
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
    marks.putmark("ABS");
    EXPECT_EQ(typed, 2);
    EXPECT_EQ(view.Rows(), 1);
    EXPECT_EQ(view.TextMatrix(0, 2), "");
}

}  // namespace
