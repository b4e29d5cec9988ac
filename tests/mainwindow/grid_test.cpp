// The grade grid: headings, cells and sizes for each display mode, in a real class window.
#include "mainwindow/gradegrid.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

// Expected layout of the grid for one display mode, for a class with three students and two grade
// titles; a width of 0 hides that column.
struct ModeCase {
    Integer mode;
    int cols;              // with two grade titles
    int width0, width1;    // twips
    QString head0, head1;
    QString first0, first1;  // the first student's cells (Adams, Bob, ID 200)
};

// Google Test calls this to name a parameter in failure messages, so a failing case shows its mode
// instead of raw bytes.
void PrintTo(const ModeCase& m, std::ostream* os) { *os << "nameid " << m.mode; }

class GridModes : public WindowTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GridModes, HeadingsAndCellsFollowTheDisplayMode)
{
    const ModeCase& m = GetParam();
    // Set before the start as well as after, so the window is built under this mode from its first
    // fill.
    nameid = m.mode;
    Form1* w = nullptr;
    start(QString::fromStdString(writeclass("A.TLK", twtest::smallclass())));
    w = classwin[0];
    ASSERT_TRUE(w);
    // Form_Activate below rebuilds the grid, so setting the mode again here decides what the
    // assertions see.
    nameid = m.mode;  // the settings store's mode was read at start
    w->Form_Activate();
    const FlexGridModel& g = w->Grid1->grid();
    // Two fixed rows plus one per student, but never fewer than 28; the three students here leave
    // rows 5 to 27 empty.
    EXPECT_EQ(g.Rows(), 28);
    EXPECT_EQ(g.Cols(), m.cols);
    EXPECT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_EQ(g.ColWidth(0), m.width0);
    EXPECT_EQ(g.ColWidth(1), m.width1);
    EXPECT_EQ(g.TextMatrix(0, 0), m.head0);
    EXPECT_EQ(g.TextMatrix(0, 1), m.head1);
    EXPECT_EQ(g.TextMatrix(2, 0), m.first0);
    EXPECT_EQ(g.TextMatrix(2, 1), m.first1);
    // Sorted by name below 73, by ID from 73 on: Adams (200) then Baker (300); Cole (100) first by ID.
    EXPECT_EQ(g.TextMatrix(1, 2), "Q1");
    EXPECT_EQ(g.TextMatrix(1, 3), "T1");
    // Only two titles exist, so the code row is empty from the third grade column on.
    EXPECT_EQ(g.TextMatrix(1, 4), "");
    EXPECT_EQ(g.TextMatrix(5, 0), "");
    for (int c = 2; c < g.Cols(); ++c) {
        EXPECT_EQ(g.TextMatrix(0, c), gradeheading) << c;
    }
    // The heading row is twice the default height.
    EXPECT_EQ(g.RowHeight(0), 2 * g.DefaultRowHeight());
    // One heading spans every grade column.
    std::vector<FlexGridModel::Span> spans = g.spans();
    ASSERT_EQ(spans.size(), 1u);
    // With 11 columns the span starts at row 0, column 2 and covers the 9 grade columns; with 13
    // it covers 11.
    EXPECT_EQ(spans[0], (FlexGridModel::Span{0, 2, m.cols - 2}));
}

// The name generator turns each mode into a test name such as Mode57.
INSTANTIATE_TEST_SUITE_P(
    Modes, GridModes,
    ::testing::Values(
        ModeCase{57, 11, 3360, 0, "     NAME", "       ID", " 1 Adams, Bob", ""},
        ModeCase{68, 11, 3360, 1440, "     NAME", "       ID", " 1 Adams, Bob", " 200"},
        ModeCase{73, 13, 1440, 0, "       ID", "     NAME", " 100", ""},
        ModeCase{82, 11, 1440, 3360, "       ID", "     NAME", " 100", "Cole, Cy"},
        // Any other value: widths and headings of 68 or 82, the cells of 57.
        ModeCase{60, 11, 3360, 1440, "     NAME", "       ID", " 1 Adams, Bob", ""},
        ModeCase{90, 11, 1440, 3360, "       ID", "     NAME", " 1 Adams, Bob", ""}),
    [](const ::testing::TestParamInfo<ModeCase>& i) { return "Mode" + std::to_string(i.param.mode); });

TEST(GradeGrid, MarksAreTrimmedAndShortMarkListsLeaveEmptyCells)
{
    ClassRec c = twtest::smallclass();
    // Cutting Baker's list makes the grid meet a student with fewer marks than titles.
    c.students[1].grades.resize(2);  // Baker has no mark for title 2
    FlexGridModel g;
    // fillgrid on a bare model does not sort, so rows follow the stored order even in a name mode.
    fillgrid(g, c, 68);
    // Order as stored: Baker, Adams, Cole.
    EXPECT_EQ(g.TextMatrix(2, 0), " 1 Baker, Ann");
    EXPECT_EQ(g.TextMatrix(2, 2), "91");
    EXPECT_EQ(g.TextMatrix(2, 3), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "92");
    EXPECT_EQ(g.TextMatrix(3, 3), "B+");
    // Grade columns are aligned left and top.
    EXPECT_EQ(g.ColAlignment(2), Qt::AlignLeft | Qt::AlignTop);
}

TEST(GradeGrid, SizeFollowsStudentsAndTitles)
{
    struct Size {
        int students, titles;
        Integer mode;
        int rows, cols;
    } cases[] = {{0, 0, 68, 28, 11}, {0, 0, 73, 28, 13}, {26, 7, 68, 28, 11}, {27, 8, 68, 29, 10},
                 {1, 9, 68, 28, 11},  {1, 12, 68, 28, 14}, {1, 8, 73, 28, 10}, {1, 10, 73, 28, 12}};
    // Each case fills a fresh model, so one case's size cannot leak into the next.
    for (const Size& s : cases) {
        FlexGridModel g;
        fillgrid(g, twtest::makeclass(s.students, s.titles, 0, 0, 0), s.mode);
        EXPECT_EQ(g.Rows(), s.rows) << s.students << " students";
        EXPECT_EQ(g.Cols(), s.cols) << s.titles << " titles, mode " << s.mode;
    }
}

TEST(GradeGrid, EmptyClassShowsOnlyTheHeadings)
{
    FlexGridModel g;
    fillgrid(g, twtest::makeclass(5, 5, 0, 0, 0), 68);
    // The second fill reuses the model; every cell outside the heading row must come back empty.
    fillgrid(g, ClassRec{}, 68);  // a rebuild clears what the last class left
    for (int r = 0; r < g.Rows(); ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            // Row 0 holds NAME, ID and the grade heading; every other cell must be empty.
            QString expect = r == 0 ? (c == 0 ? "     NAME" : c == 1 ? "       ID" : gradeheading) : "";
            ASSERT_EQ(g.TextMatrix(r, c), expect) << r << "," << c;
        }
    }
}

TEST(GradeGrid, RosterNumbersHaveALeadingBlank)
{
    ClassRec c = twtest::makeclass(10, 0, 0, 0, 0);
    FlexGridModel g;
    fillgrid(g, c, 57);
    EXPECT_EQ(g.TextMatrix(2, 0), " 1 Student00001, Pat");
    // The roster number is not padded to a fixed width: 10 takes the same single leading blank as
    // 1.
    EXPECT_EQ(g.TextMatrix(11, 0), " 10 Student00010, Pat");
}

TEST(GradeGrid, Tooltips)
{
    // Passed in as the tooltip already showing; the cases expecting it back are the cells that
    // give no tooltip of their own.
    const QString last = "previous";
    struct Tip {
        int row, col;
        Integer mode;
        QString tip;
    } cases[] = {
        {0, 0, 68, "Double Click to Enter a New Student"},
        {0, 1, 68, "Double Click - Enter a New Student"},
        {0, 2, 68, "Double Click to Enter a New Grade"},
        {0, 40, 82, "Double Click to Enter a New Grade"},
        {1, 2, 68, "Double Click on a Grade to Edit"},
        {300, 9, 68, "Double Click on a Grade to Edit"},
        {2, 0, 57, "Double Click on a Name to Edit a Name, ID or Supplementary Info"},
        {2, 0, 68, "Double Click on a Name to Edit a Name, ID or Supplementary Info"},
        {2, 0, 73, "Double Click on an ID to Edit a Name, ID or Supplementary Info"},
        {90, 0, 82, "Double Click on an ID to Edit a Name, ID or Supplementary Info"},
        {2, 1, 68, "ID"},
        {2, 1, 82, "Name"},
        {1, 0, 68, last},  // the empty cells of the code row keep the last tooltip
        {1, 1, 82, last},
        {-1, -1, 68, last}};
    for (const Tip& t : cases) {
        EXPECT_EQ(gridtooltip(t.row, t.col, t.mode, last), t.tip) << t.row << "," << t.col;
    }
}

TEST_F(WindowTest, ResizingKeepsTheGridBetweenToolbarAndStatusBar)
{
    start(QString::fromStdString(writeclass("A.TLK", twtest::smallclass())));
    Form1* w = classwin[0];
    // processEvents lets the layout run before the geometries are read.
    w->subwindow()->resize(700, 420);
    QApplication::processEvents();
    QRect grid = w->Grid1->geometry();
    // Grid1's geometry is relative to its own parent; mapping it into the form lets it be compared
    // with the toolbar and status bar.
    grid.moveTopLeft(w->Grid1->mapTo(w, QPoint(0, 0)));
    QRect tool = w->Toolbar2->geometry();
    QRect status = w->StatusBar1->geometry();
    EXPECT_EQ(grid.left(), 0);
    EXPECT_EQ(grid.width(), w->width());
    EXPECT_GE(grid.top(), tool.bottom());
    EXPECT_LE(grid.bottom(), status.top());
    // picture1 must cover exactly the area Grid1 takes.
    EXPECT_EQ(w->picture1->geometry(), w->Grid1->geometry());
}

}  // namespace
