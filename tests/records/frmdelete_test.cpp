// The delete portal: the shift of every per-student array, plain and to the clipboard, the
// questions, the clipboard options, and a clipboard that cannot be written.
#include <QCheckBox>
#include <QRadioButton>
#include <memory>

#include "mainwindow/portals.h"
#include "platform/listbox.h"
#include "platform/portal.h"
#include "studentportaltest.h"
#include "records/frmdelete.h"
#include "records/install.h"
#include "support/keyboard.h"
#include "support/tabwalk.h"

namespace {

using namespace tw;
using namespace studenttest;

class DeletePortal : public StudentPortalTest {
protected:
    std::unique_ptr<frmdelete> dlg;

    void open()
    {
        dlg = std::make_unique<frmdelete>();
        dlg->show();
    }

    ListBox* list() { return dlg->findChild<ListBox*>(QStringLiteral("List1")); }
    QCheckBox* delclip() { return dlg->findChild<QCheckBox*>(QStringLiteral("delclip")); }
    QRadioButton* option(const char* name) { return dlg->findChild<QRadioButton*>(QString::fromLatin1(name)); }

    void remove(int student, int answer)
    {
        // The student number is 1-based as in cls().students, while the list row is 0-based, so
        // student 3 selects row 2. The answer is queued in boxes before the click, so the question
        // the delete button asks is answered with it.
        list()->setListIndex(student - 1);
        boxes.answer(answer);
        button(*dlg, "delete")->click();
    }

    // The state the portal shows when it opens and again after a deletion to the clipboard: the
    // tick off, and both radio buttons disabled and unchecked.
    void expectoptionscleared()
    {
        EXPECT_FALSE(delclip()->isChecked());
        for (const char* o : {"nid", "info"}) {
            EXPECT_FALSE(option(o)->isEnabled()) << o;
            EXPECT_FALSE(option(o)->isChecked()) << o;
        }
    }
};

// Deleting student 3 of 10, with and without the clipboard: the later students move down
// whole, with marks, daily codes, period values and seats.
struct Shift {
    // The suffix of the test name.
    const char* name;
    // Ticks "delclip" before the deletion.
    bool toclip;
    // With toclip, picks "info" instead of the "nid" that ticking checks.
    bool all;
};

class DeleteShift : public DeletePortal, public ::testing::WithParamInterface<Shift> {};

TEST_P(DeleteShift, EveryLaterStudentMovesDownWithAllItsData)
{
    const Shift& k = GetParam();
    cls() = twtest::makeclass(10, 5, 8, 3, 2);
    // A 15-character last name on the student being deleted, with maxlastlen set to match. A plain
    // deletion recomputes it from the names left, 12 for "Student00001"; a deletion to the
    // clipboard leaves the 15.
    cls().students[3].lastname = "Longestlastname";
    cls().maxlastlen = 15;
    cls().maxfirstlen = 3;
    cls().inuse = 10;
    // A copy taken before the portal opens, so the expected records come from the unchanged class.
    const ClassRec before = cls();
    open();
    if (k.toclip) {
        delclip()->click();
        if (k.all) {
            option("info")->click();
        }
    }
    remove(3, mb::OK);
    ASSERT_EQ(cls().nstudents, 9);
    for (int i = 1; i <= 9; ++i) {
        // Students 1 and 2 stay put, and each later one takes the record one place up: i = 3
        // expects before.students[4] and i = 9 expects before.students[10].
        const StudentRec& want = before.students[i < 3 ? i : i + 1];
        EXPECT_EQ(cls().students[i], want) << "student " << i;
    }
    // A confirmed deletion sets changed to -1; the tests that store nothing see 0.
    EXPECT_EQ(cls().changed, -1);
    EXPECT_EQ(list()->ListCount(), 9);
    EXPECT_EQ(list()->ListIndex(), -1);
    EXPECT_EQ(curindex, 0);
    if (k.toclip) {
        // The clipboard text, read back through toclass, must equal the block written for student
        // 3 of the unchanged class, with k.all choosing the block with all information.
        EXPECT_EQ(toclass(clip.text), writestudentblock(before, 3, k.all));
        EXPECT_EQ(cls().maxlastlen, 15);  // left as they were
        expectoptionscleared();
    } else {
        EXPECT_EQ(clip.text, "");
        EXPECT_EQ(cls().maxlastlen, 12);  // recomputed: "Student00001"
    }
    // Nothing is chosen any more.
    button(*dlg, "delete")->click();
    // shortnames keeps every box shown in the test: first the question of the confirmed deletion,
    // then the note that nobody is chosen, since the list selection was cleared.
    EXPECT_EQ(shortnames(boxes), std::string(k.toclip ? "clip?" : "delete?") + ",choose");
}

// The lambda names each instance after Shift::name, so the three tests end in /Plain,
// /ToClipboardBasic and /ToClipboardAll.
INSTANTIATE_TEST_SUITE_P(Ways, DeleteShift,
                         ::testing::Values(Shift{"Plain", false, false}, Shift{"ToClipboardBasic", true, false},
                                           Shift{"ToClipboardAll", true, true}),
                         [](const ::testing::TestParamInfo<Shift>& i) { return std::string(i.param.name); });

TEST_F(DeletePortal, OpensWithNothingChosenAndTheOptionsCleared)
{
    // Set before opening, so the reset to 0 is the portal's own doing.
    curindex = 2;
    open();
    EXPECT_EQ(dlg->windowTitle(), "Delete Portal");
    EXPECT_EQ(curindex, 0);
    EXPECT_EQ(list()->ListCount(), 3);
    // Entries read "last, first" then a tab and the id; row 2 is the third student.
    EXPECT_EQ(list()->List(2), "Cole, Cy\t100");
    expectoptionscleared();
    // With no row chosen, Delete shows a single OK-only note and removes nobody.
    button(*dlg, "delete")->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You must select a student to delete or press Exit.");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(cls().nstudents, 3);
}

TEST_F(DeletePortal, PlainQuestionAndItsCancel)
{
    // Trailing blanks in the stored last name and id are trimmed in the question, which reads
    // "Baker, Ann 300?".
    cls().students[1].lastname = "Baker  ";
    cls().students[1].id = "300 ";
    open();
    remove(1, mb::Cancel);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Delete Baker, Ann 300?");
    // DefaultButton2 makes Cancel the default answer.
    EXPECT_EQ(boxes.shown[0].flags, mb::OKCancel | mb::Question | mb::DefaultButton2);
    EXPECT_EQ(boxes.shown[0].title, "Delete Portal");
    EXPECT_EQ(cls().nstudents, 3);
    EXPECT_EQ(cls().changed, 0);  // only a confirmed deletion changes the class
    // Choosing the row sets curindex to the student even though the deletion is then cancelled.
    EXPECT_EQ(curindex, 1);
}

TEST_F(DeletePortal, ClipboardOptionsFollowTheTick)
{
    open();
    delclip()->click();
    EXPECT_TRUE(option("nid")->isEnabled());
    EXPECT_TRUE(option("info")->isEnabled());
    // Ticking enables both options and checks "nid".
    EXPECT_TRUE(option("nid")->isChecked());
    option("info")->click();
    delclip()->click();  // both disabled, "Basic Info" deselected
    EXPECT_FALSE(option("nid")->isEnabled());
    EXPECT_FALSE(option("info")->isEnabled());
    EXPECT_FALSE(option("nid")->isChecked());
    // Ticking again checks "nid", not the "info" chosen before the untick.
    delclip()->click();
    EXPECT_TRUE(option("nid")->isChecked());
    EXPECT_FALSE(option("info")->isChecked());
    delclip()->click();

    delclip()->click();
    // A cancelled clipboard question still clears the options and writes nothing to the clipboard.
    remove(2, mb::Cancel);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "NOTE: The Clipboard can hold only \nONE student at a time.\n\n Delete Adams, Bob 200\nand save the "
              "student to the CLIPBOARD? ");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKCancel | mb::Question | mb::DefaultButton2);
    expectoptionscleared();
    EXPECT_EQ(cls().nstudents, 3);
    EXPECT_EQ(clip.text, "");
}

TEST_F(DeletePortal, ClipboardThatCannotBeWrittenDeletesNothing)
{
    clip.text = QStringLiteral("kept");
    // The clipboard question is answered OK, but the write fails, so "clipfailed" follows with an
    // Exclamation. The roster stays whole, changed stays 0, and curindex remains on the chosen
    // student.
    clip.writable = false;
    open();
    delclip()->click();
    option("info")->click();
    remove(2, mb::OK);
    EXPECT_EQ(shortnames(boxes), "clip?,clipfailed");
    EXPECT_EQ(boxes.shown[1].flags, mb::OKOnly | mb::Exclamation);
    EXPECT_EQ(roster(cls()), "Baker/Ann/300;Adams/Bob/200;Cole/Cy/100");
    EXPECT_EQ(cls().changed, 0);
    EXPECT_EQ(curindex, 2);
    // Once the clipboard can be written the same deletion goes through.
    clip.writable = true;
    // The selection survives the failure, so a second press with OK removes Adams and leaves a
    // student block on the clipboard.
    boxes.answer(mb::OK);
    button(*dlg, "delete")->click();
    EXPECT_EQ(roster(cls()), "Baker/Ann/300;Cole/Cy/100");
    EXPECT_TRUE(isstudentblock(toclass(clip.text)));
}

TEST_F(DeletePortal, DeletingTheOnlyStudentLeavesAnEmptyList)
{
    // A class of one student; with no names left, maxlastlen falls to 0.
    cls() = twtest::makeclass(1, 1, 1, 1, 0);
    cls().inuse = 10;
    open();
    remove(1, mb::OK);
    EXPECT_EQ(cls().nstudents, 0);
    EXPECT_EQ(list()->ListCount(), 0);
    EXPECT_EQ(cls().maxlastlen, 0);
}

TEST_F(DeletePortal, EscapeLeaves)
{
    open();
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    // Escape hides the portal and still reports Accepted.
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
}

}  // namespace

namespace {

// The portal from its menu name, by keys alone: Tab goes from the list to "Delete to Clipbd" and
// the option it enables, then to Delete and Exit, so that a student is chosen, the kind of copy
// ticked and the deletion pressed in the order the teacher decides them.
TEST_F(DeletePortal, TabGoesFromTheListThroughTheClipboardOptionsToTheButtons)
{
    // Registers the opener that openportal uses. ScriptedModal's callback then drives the dialog
    // that openportal shows.
    installrecordsportals();
    const ClassRec before = cls();
    bool drove = false;
    ScriptedModal modal([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        ASSERT_EQ(twtest::focusname(), "List1");
        // tabstops records the next n focus names. With the tick off, both radio buttons are
        // skipped, so the cycle has four stops.
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, 4), (std::vector<std::string>{"delclip", "delete", "exit", "List1"}));
        EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, 4), (std::vector<std::string>{"exit", "delete", "delclip", "List1"}));
        twtest::press(Qt::Key_Down);  // the first student
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(twtest::focusname(), "delclip");
        twtest::press(Qt::Key_Space);
        twtest::press(Qt::Key_Tab);
        // Once ticked, Tab enters the option group at the checked button, "nid".
        ASSERT_EQ(twtest::focusname(), "nid");
        // Down moves both the check and the focus to "info", so Backtab comes back round to
        // "info".
        twtest::press(Qt::Key_Down);  // All Information (incl. grades)
        EXPECT_TRUE(d.findChild<QRadioButton*>(QStringLiteral("info"))->isChecked());
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, 3), (std::vector<std::string>{"delete", "exit", "List1"}));
        EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, 3), (std::vector<std::string>{"exit", "delete", "info"}));
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(twtest::focusname(), "delete");
        // Queued before Space, so the clipboard question is confirmed. Baker, the first row, goes,
        // and the clipboard holds the block with all information.
        boxes.answer(mb::OK);
        twtest::press(Qt::Key_Space);
        EXPECT_EQ(shortnames(boxes), "clip?");
        EXPECT_EQ(roster(cls()), "Adams/Bob/200;Cole/Cy/100");
        EXPECT_EQ(toclass(clip.text), writestudentblock(before, 1, true)) << "not the whole student";
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(twtest::focusname(), "exit");
        drove = true;
        twtest::press(Qt::Key_Space);
        EXPECT_FALSE(d.isVisible());
    });
    openportal("frmdelete");
    EXPECT_TRUE(drove);
    // Exactly one modal was opened, and it was this portal.
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmdelete"});
    // Puts an empty opener back for frmdelete once the run is over.
    setportalopener("frmdelete", {});
}

}  // namespace
