// The read-only views driven headless: what each shows, its menus, and that the class is left
// as it was found, roster order and changed flag included, however the view closes.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/marks.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "records/frminfo.h"
#include "records/frmmgrade.h"
#include "records/frmrollbook.h"
#include "records/frmsingles.h"
#include "records/install.h"
#include "support/fixturewriter.h"
#include "support/labeltext.h"

using namespace tw;

namespace {

// Students in an order that is neither by name nor by ID: Smith (ID 30), Jones (10), Adams (20).
ClassRec viewclass()
{
    // The class has three students, three titles and two periods, matching the student, title and
    // period indexes used below.
    ClassRec c = twtest::makeclass(3, 3, 0, 2, 0);
    const char* last[] = {"", "Smith", "Jones", "Adams"};
    const char* first[] = {"", "Ann", "Bob", "Cy"};
    const char* ids[] = {"", "30", "10", "20"};
    // Row 0 pads the table for 1-based students. Title 2 holds the missing marks, with " NON "
    // stored with spaces, and title 3 holds letters.
    const char* marks[][4] = {{}, {"", "95", "ABS", "B"}, {"", "88", "90", "A+"}, {"", "100", " NON ", "A"}};
    for (int i = 1; i <= 3; ++i) {
        StudentRec& s = c.students[i];
        s.lastname = last[i];
        s.firstname = first[i];
        s.id = ids[i];
        s.comment = std::string("Comment of ") + last[i];
        // Grade slot 0 ("81", "82", "83") is what the single-grade view shows in its mark column
        // before any title is chosen.
        s.grades[0] = "8" + std::to_string(i);
        for (int t = 1; t <= 3; ++t) {
            s.grades[t] = marks[i][t];
        }
        // Each student's attendance totals 3 in the information view: 2 absences plus the first
        // count of 1, with the excused 5 left out. The lates show as 4.
        s.absences[1] = "2    ";
        s.periodcounts[1] = " 1/ 5/ 0/ 0/";
        s.lates[1] = "4";
    }
    const char* codes[] = {"", "Q1", "T1", "L1"};
    // The dates and types are chosen so that title, date and type order all differ: date gives T1,
    // L1, Q1, and type gives L1 (HW) first.
    const char* dates[] = {"", "9/20/2026", "9/5/2026", "9/12/2026"};
    const char* types[] = {"", "Q ", "T ", "HW"};
    for (int t = 1; t <= 3; ++t) {
        c.titles[t].title = std::string("Title ") + codes[t];
        c.titles[t].code = codes[t];
        c.titles[t].itemdate = dates[t];
        c.titles[t].itemtype = types[t];
        // The same lowpass of 90 for every title makes 88 red and 95 black in the roll book.
        c.titles[t].lowpass = "90";
    }
    c.periods[1].code = "Q1";
    c.periods[2].code = "Q2";
    const int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    for (int k = 0; k < 14; ++k) {
        c.lettervalues[k] = standard[k];
    }
    // changed is cleared so that a view setting it would make the comparison with before fail.
    c.changed = 0;
    c.inuse = 10;
    return c;
}

class Views : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;
    ClassRec before;

    void SetUp() override
    {
        letternames();
        emptytable();
        classes[2] = viewclass();
        curclass = 2;
        nameid = 68;
        curindex = 0;
        // The copy is taken after the globals are set, so each test can check that the views left
        // class 2 exactly as found.
        before = classes[2];
    }

    // The loop reads one column from row `from` to the last row, skipping the heading row 0 by
    // default.
    static QStringList column(const FlexGrid* g, int col, int from = 1)
    {
        QStringList out;
        for (int r = from; r < g->Rows(); ++r) {
            out << g->TextMatrix(r, col);
        }
        return out;
    }
};

TEST_F(Views, MissingGradesStepsThroughTheStudents)
{
    frmMgrade w(2);
    ASSERT_EQ(w.List1->count(), 3);
    EXPECT_EQ(w.List1->item(0)->text(), "Smith, Ann\t30");
    EXPECT_EQ(w.windowTitle(), "Missing Grades Portal");
    EXPECT_EQ(w.grdgrade->Cols(), 4);
    EXPECT_EQ(w.grdgrade->TextMatrix(0, 0), "  Titles");
    EXPECT_EQ(w.grdgrade->TextMatrix(0, 3), "GR.");

    // curstudent 0 means no student is chosen. Previous does nothing there, and next moves to the
    // first student.
    w.mnuprevious_Click();  // before any student: nothing
    EXPECT_EQ(w.curstudent, 0);
    w.mnunextt_Click();     // from the empty start: the first student
    EXPECT_EQ(w.curstudent, 1);
    // Smith's only missing mark is title 2's ABS, shown as its title, code, date and mark, with
    // row 2 left blank.
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 0), "Title T1");
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 1), "T1");
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 2), "9/5/2026");
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 3), "ABS");
    EXPECT_EQ(w.grdgrade->TextMatrix(2, 0), "");
    EXPECT_EQ(w.comments->toPlainText(), "Comment of Smith");

    w.mnunextt_Click();  // no missing marks: only the headings, the comment still shows
    // Jones has no missing marks, so the rows stay but their title column is blank.
    EXPECT_EQ(column(w.grdgrade, 0), QStringList({"", "", ""}));
    EXPECT_EQ(w.comments->toPlainText(), "Comment of Jones");
    w.mnunextt_Click();
    // Adams's stored " NON " is listed trimmed.
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 3), "NON");
    w.mnunextt_Click();  // at the last student: nothing
    EXPECT_EQ(w.curstudent, 3);
    // The list's zero-based row follows the one-based curstudent.
    EXPECT_EQ(w.List1->currentRow(), 2);
    EXPECT_EQ(classes[2], before);
}

TEST_F(Views, MissingGradesWithoutTitlesHasOnlyHeadings)
{
    classes[2].ntitles = 0;
    frmMgrade w(2);
    w.mnunextt_Click();
    EXPECT_EQ(w.grdgrade->Rows(), 1);
}

TEST_F(Views, ShowInformationShowsMarksPeriodsAndGraph)
{
    std::vector<int> graphs;
    setportalopener("frmgrone", [&] { graphs.push_back(curindex); });
    frminfo w(2);
    EXPECT_EQ(w.windowTitle(), "Show Information Portal");
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 0), "Title Q1 9/20/2026");
    // The mark column stays empty until a student is chosen.
    EXPECT_EQ(w.grdgrade->TextMatrix(1, 1), "");  // no student yet
    EXPECT_EQ(column(w.grdatt, 0), QStringList({"Q1", "Q2"}));

    w.mnugraph_Click();  // before a student is chosen
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You must first select a student");
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_TRUE(graphs.empty());

    // Zero-based row 2 makes the one-based student 3 current.
    w.List1->setListIndex(2);
    EXPECT_EQ(curindex, 3);
    // This view shows marks as stored, with the spaces around NON kept.
    EXPECT_EQ(column(w.grdgrade, 1), QStringList({"100", " NON ", "A"}));  // as stored
    EXPECT_EQ(w.grdatt->TextMatrix(1, 1), "3");  // 2 absences + 1 cut; excused not counted
    EXPECT_EQ(w.grdatt->TextMatrix(1, 2), "4");
    EXPECT_EQ(w.comments->toPlainText(), "Comment of Adams");
    w.mnugraph_Click();
    EXPECT_EQ(graphs, std::vector<int>{3});

    w.mnuext_Click();  // at the last: nothing
    EXPECT_EQ(curindex, 3);
    w.mnuprevious_Click();
    EXPECT_EQ(curindex, 2);
    EXPECT_EQ(w.List1->currentRow(), 1);

    // With a single title, the graph command neither opens the graph nor shows a note.
    classes[2].ntitles = 1;  // one title: no graph and no message
    w.mnugraph_Click();
    EXPECT_EQ(graphs.size(), 1u);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // The opener is removed because its lambda holds a reference to the local graphs list.
    setportalopener("frmgrone", {});
}

TEST_F(Views, SingleGradeOpensEmptyThenRanks)
{
    frmsingles w(2);
    EXPECT_EQ(w.windowTitle(), "Display Single Grade Portal");
    // The view opens with no ranking and with the roster shown as names.
    EXPECT_TRUE(w.mnunone->isChecked());
    EXPECT_TRUE(w.mnunamewith->isChecked());
    EXPECT_EQ(w.Title->text(), "");
    EXPECT_EQ(column(w.Grid1, 2), QStringList({"", "", ""}));
    EXPECT_EQ(column(w.Grid1, 0), QStringList({" Smith, Ann", " Jones, Bob", " Adams, Cy"}));

    // Choosing a ranking before any title moves to title 1 and ranks it.
    w.mnuheighest->trigger();  // before a title: title 1, ranked
    EXPECT_EQ(w.curtitle, 1);
    EXPECT_EQ(w.Title->text(), "Title Q1");
    EXPECT_EQ(w.code->text(), "Q1");
    EXPECT_EQ(w.typecat->text(), "Q ");
    EXPECT_EQ(column(w.Grid1, 2), QStringList({"100", "95", "88"}));
    EXPECT_TRUE(w.mnuheighest->isChecked());
    EXPECT_FALSE(w.mnunone->isChecked());

    w.mnunext_Click();
    w.mnunext_Click();  // title 3, letters by value, still ranked
    EXPECT_EQ(w.curtitle, 3);
    // Letters rank by the class's letter values: A+ above A above B.
    EXPECT_EQ(column(w.Grid1, 2), QStringList({"A+", "A", "B"}));
    w.mnunext_Click();  // at the last title: nothing
    EXPECT_EQ(w.curtitle, 3);

    w.mnulowest->trigger();
    EXPECT_EQ(column(w.Grid1, 2), QStringList({"B", "A", "A+"}));
    EXPECT_FALSE(w.mnuheighest->isChecked());

    w.mnunone->trigger();
    // With no ranking the rows return to roster order: Smith B, Jones A+, Adams A.
    EXPECT_EQ(column(w.Grid1, 2), QStringList({"B", "A+", "A"}));
    EXPECT_EQ(classes[2], before);
}

// A title, code and type show as typed, even where they look like markup.
TEST_F(Views, SingleGradeShowsTitlesThatLookLikeMarkupAsTyped)
{
    GradeTitleRec& t = classes[2].titles[1];
    t.title = "<b>Lab</b> &amp; test";
    t.code = "<i>";
    t.itemtype = "<u>";
    frmsingles w(2);
    w.mnuheighest->trigger();
    ASSERT_EQ(w.curtitle, 1);
    // labelshows gives the text the label displays, so this checks that markup is shown literally
    // rather than rendered.
    EXPECT_EQ(twtest::labelshows(w.Title), "<b>Lab</b> &amp; test");
    EXPECT_EQ(twtest::labelshows(w.code), "<i>");
    EXPECT_EQ(twtest::labelshows(w.typecat), "<u>");
}

TEST_F(Views, SingleGradeNoSortBeforeATitleShowsTheAverages)
{
    frmsingles w(2);
    w.mnunone->trigger();
    // Before a title, column 2 holds each student's grade slot 0 in roster order.
    EXPECT_EQ(column(w.Grid1, 2), QStringList({"81", "82", "83"}));
    EXPECT_EQ(w.Title->text(), "");
}

TEST_F(Views, SingleGradeRosterItemsResortWhileOpenAndRestoreOnAnyClose)
{
    // The loop runs twice, closing once through the Exit menu and once as the close box does.
    for (bool closebox : {false, true}) {
        {
            frmsingles w(2);
            w.mnuheighest->trigger();
            w.mnuidwith->trigger();
            EXPECT_EQ(w.rostermode, 82);
            EXPECT_TRUE(w.mnuidwith->isChecked());
            EXPECT_FALSE(w.mnunamewith->isChecked());
            // While the view is open the class itself is sorted by ID, so Jones (10) is first.
            EXPECT_EQ(classes[2].students[1].id, "10");  // the class itself is sorted by ID
            // Rows stay ranked on title 1: Adams 100, Smith 95, Jones 88, shown by their IDs.
            EXPECT_EQ(column(w.Grid1, 0), QStringList({" 20", " 30", " 10"}));  // still ranked
            EXPECT_EQ(column(w.Grid1, 1), QStringList({"Adams, Cy", "Smith, Ann", "Jones, Bob"}));
            // Column 1 holds the names at 3100 wide, and the ID-without-name mode hides it at
            // width 0.
            EXPECT_EQ(w.Grid1->grid().ColWidth(1), 3100);
            w.mnuidwithout->trigger();
            EXPECT_EQ(w.Grid1->grid().ColWidth(1), 0);
            if (closebox) {
                w.reject();
            } else {
                w.mnuExit_Click();
            }
            // The order is put back as soon as the view closes, before it is destroyed, and it
            // still holds afterwards.
            EXPECT_EQ(classes[2], before) << closebox;
        }
        EXPECT_EQ(classes[2], before) << closebox;
    }
}

TEST_F(Views, RollBookColoursAndModes)
{
    nameid = 57;
    FRMROLLBOOK w(2);
    EXPECT_EQ(w.windowTitle(), "View  Roll Book Portal");
    EXPECT_TRUE(w.mnunamenoid->isChecked());
    // The grid has 5 rows, two heading rows and one per student, and 5 columns, name, ID and the
    // three titles. Row 1 shows two spaces in title order.
    EXPECT_EQ(w.Grid1->Rows(), 5);
    EXPECT_EQ(w.Grid1->Cols(), 5);
    EXPECT_EQ(w.Grid1->grid().ColWidth(1), 0);
    // Students are numbered in roster order ahead of their names.
    EXPECT_EQ(w.Grid1->TextMatrix(2, 0), " 1 Smith, Ann");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "Q1");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "  ");
    EXPECT_EQ(w.Grid1->TextMatrix(4, 3), "NON");
    const FlexGridModel& g = w.Grid1->grid();
    // Colours are compared as opaque ARGB values.
    const QRgb red = 0xffff0000, black = 0xff000000;
    EXPECT_EQ(g.CellForeColor(2, 2), black);  // 95 against 90
    EXPECT_EQ(g.CellForeColor(3, 2), red);    // 88 against 90
    EXPECT_EQ(g.CellForeColor(4, 3), red);    // NON
    EXPECT_EQ(g.CellForeColor(2, 3), black);  // ABS
    EXPECT_EQ(g.CellForeColor(2, 4), black);  // a letter other than F
    EXPECT_EQ(g.ColWidth(2), 800);

    w.gradeitem(2);  // by date: T1 (9/5), L1 (9/12), Q1 (9/20)
    EXPECT_TRUE(w.mnudate->isChecked());
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "T1");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "9/5/2026");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 4), "Q1");
    // Smith's ABS under T1 moves with its column to column 2.
    EXPECT_EQ(w.Grid1->TextMatrix(2, 2), "ABS");  // cells move with their column
    // Jones's 88 under Q1 is now in column 4 and is still red.
    EXPECT_EQ(g.CellForeColor(3, 4), red);        // and so do the colours
    EXPECT_EQ(g.ColWidth(2), 1120);

    w.gradeitem(3);  // by type: HW, Q, T
    // In type order row 1 shows the type, so the HW title L1 leads.
    EXPECT_EQ(column(w.Grid1, 2, 0).mid(0, 2), QStringList({"L1", "HW"}));
    EXPECT_EQ(w.Grid1->TextMatrix(0, 3), "Q1");

    // Sorting by ID with name keeps the type order of the columns.
    w.rosteritem(82);  // by ID with name; the type order stays
    EXPECT_EQ(w.Grid1->TextMatrix(2, 0), " 10");
    EXPECT_EQ(w.Grid1->TextMatrix(2, 1), "Jones, Bob");
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "L1");
    EXPECT_TRUE(w.mnuidandname->isChecked());
    EXPECT_FALSE(w.mnunamenoid->isChecked());

    w.gradeitem(1);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "Q1");
    // Back in title order, the date row shows two spaces again.
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "  ");
    w.reject();
    EXPECT_EQ(classes[2], before);
}

TEST_F(Views, EmptyClassOpensEveryView)
{
    classes[2].nstudents = 0;
    // Only slot 0 is kept, so no student row exists for any view to read.
    classes[2].students.resize(1);
    before = classes[2];
    frmMgrade m(2);
    m.mnunextt_Click();
    frminfo i(2);
    i.mnuext_Click();
    frmsingles s(2);
    s.mnuheighest->trigger();
    s.mnuidwith->trigger();
    FRMROLLBOOK r(2);
    r.rosteritem(73);
    // The roll book then holds just its two heading rows, and its title columns still show.
    EXPECT_EQ(r.Grid1->Rows(), 2);
    EXPECT_EQ(r.Grid1->TextMatrix(0, 2), "Q1");
    s.reject();
    r.reject();
    EXPECT_EQ(classes[2], before);
}

TEST_F(Views, MenuNamesOpenTheViewsOfTheCurrentClass)
{
    // The portals are registered under their menu names so that openportal finds them.
    installrecordsportals();
    struct Case {
        const char* portal;
        const char* caption;
    } cases[] = {{"frmMgrade", "Missing Grades Portal"},
                 {"frminfo", "Show Information Portal"},
                 {"frmsingles", "Display Single Grade Portal"},
                 {"FRMROLLBOOK", "View  Roll Book Portal"}};
    for (const Case& k : cases) {
        QString title;
        ScriptedModal modal([&](QDialog& d) {
            title = d.windowTitle();
            // Changing the current class while the view is showing must not move the view off
            // class 2.
            curclass = 1;  // another class becoming current changes nothing in the view
        });
        curclass = 2;
        openportal(k.portal);
        EXPECT_EQ(title, k.caption);
        EXPECT_EQ(classes[2], before) << k.portal;
    }
    // The openers are removed so that later tests do not reach these registrations.
    for (const Case& k : cases) {
        setportalopener(k.portal, {});
    }
}

}  // namespace
