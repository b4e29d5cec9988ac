// A student carried between two open classes of the running frame: Delete to Clipbd in one,
// From Clipbd in the other, both saved and read back from their files.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QRadioButton>

#include "core/classfile.h"
#include "mainwindow/windowtest.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "records/frmadd.h"
#include "records/frmdelete.h"
#include "records/frmedit.h"
#include "records/students.h"

namespace {

using namespace tw;

// Holds a Clipboard::Scripted for the whole test. The delete portal in one window and the add
// portal in the other pass the student block through it.
class StudentMove : public twtest::WindowTest {
protected:
    Clipboard::Scripted clip;

    // Pairs each portal's object name with its show function on top of the window set-up, so the
    // menu commands in these tests can open the three portals.
    void SetUp() override
    {
        WindowTest::SetUp();
        opener("frmAdd", showfrmadd);
        opener("frmdelete", showfrmdelete);
        opener("frmEdit", showfrmedit);
    }
};

TEST_F(StudentMove, KeepsEveryMarkAndAttendanceCode)
{
    start();
    // Class A has 4 students, 6 mark titles, 12 days and 3 periods. Student 2 gets a comment with
    // a CRLF and marker-like text, plus an email, all of which must come through the clipboard and
    // both files unchanged.
    ClassRec a = twtest::makeclass(4, 6, 12, 3, 1, 11);
    a.students[2].lastname = "Student00002";
    a.students[2].comment = "Transferred\r\nwith care <END FIELD> noted";
    a.students[2].email = "x@y.org";
    // B has the same title, day and period counts as A, so marks line up by position. Its 2
    // students become 3 after the add.
    ClassRec b = twtest::makeclass(2, 6, 12, 3, 0, 12);
    const std::string pa = writeclass("A.TLK", a);
    const std::string pb = writeclass("B.TLK", b);
    Form1* wa = openfile(pa);
    Form1* wb = openfile(pb);
    ASSERT_TRUE(wa && wb);
    // Slots index the global classes table. curclass is set to a window's slot before each of its
    // commands and saves.
    const int sa = wa->slot(), sb = wb->slot();
    // A copy taken before the move, because deleting removes this record from classes[sa].
    const StudentRec moving = classes[sa].students[2];

    // For the delete portal: choose list entry 1 (the second student), tick delclip and info,
    // answer OK to the box the delete raises, delete, exit. For the add portal: read from the
    // clipboard and exit.
    ScriptedModal modal([&](QDialog& d) {
        if (d.objectName() == "frmdelete") {
            d.findChild<ListBox*>("List1")->setListIndex(1);
            click(d, "delclip");
            click(d, "info");
            boxes.answer(mb::OK);
            click(d, "delete");
            click(d, "exit");
        } else if (d.objectName() == "frmAdd") {
            click(d, "addclip");
            click(d, "Exitt0");
        }
    });
    curclass = static_cast<Integer>(sa);
    wa->command("mnuDelete");
    curclass = static_cast<Integer>(sb);
    wb->command("mnuAdd");
    // Each portal opened exactly once, delete first. A drops from 4 to 3 students and B grows from
    // 2 to 3.
    EXPECT_EQ(modal.shown, (std::vector<QString>{"frmdelete", "frmAdd"}));
    EXPECT_EQ(classes[sa].nstudents, 3);
    ASSERT_EQ(classes[sb].nstudents, 3);

    curclass = static_cast<Integer>(sb);
    wb->mnusave_Click();
    curclass = static_cast<Integer>(sa);
    wa->mnusave_Click();
    // fileerror is read only after both saves, so a failure in either one shows here.
    EXPECT_EQ(fileerror, 0);

    const ClassRec gone = readback(pa);
    EXPECT_EQ(gone.nstudents, 3);
    // idclashes with self 0 lists every slot holding the ID. An empty list means the student is
    // gone from A's saved file.
    EXPECT_TRUE(idclashes(gone, moving.id, 0).empty());

    const ClassRec got = readback(pb);
    ASSERT_EQ(got.nstudents, 3);
    // Exactly one match in B's file, so the student was added once and under the same ID.
    const std::vector<int> at = idclashes(got, moving.id, 0);
    ASSERT_EQ(at.size(), 1u);
    const StudentRec& s = got.students[at[0]];
    EXPECT_EQ(s.lastname, moving.lastname);
    EXPECT_EQ(s.firstname, moving.firstname);
    EXPECT_EQ(s.comment, moving.comment);
    EXPECT_EQ(s.email, moving.email);
    // The bounds are A's 6 titles, 12 days and 3 periods, which B shares. So every value must land
    // in the same position.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(s.grades[k], moving.grades[k]) << "mark " << k;
    }
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(s.dailycodes[k], moving.dailycodes[k]) << "day " << k;
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(s.absences[k], moving.absences[k]) << "period " << k;
        EXPECT_EQ(s.lates[k], moving.lates[k]) << "period " << k;
        EXPECT_EQ(s.periodcounts[k], moving.periodcounts[k]) << "period " << k;
    }
    // The receiving window shows the student once its portal has closed.
    bool listed = false;
    // The window grid is checked row by row, column 0, for the moved student's last name.
    for (int r = 0; r < wb->Grid1->Rows(); ++r) {
        listed = listed || wb->Grid1->TextMatrix(r, 0).contains(QString::fromStdString(moving.lastname));
    }
    EXPECT_TRUE(listed);
}

// A student carried into a class where her ID is taken: the duplicate message, the boxes keep
// her; stored under another ID (by Exit, or by Next then Exit) she starts with the class's empty
// marks and attendance, for the block's marks were put by position for the titles of another
// class.
class StudentMoveClash : public StudentMove, public ::testing::WithParamInterface<const char*> {};

TEST_P(StudentMoveClash, AfterAnIdClashTheStudentStartsWithEmptyMarks)
{
    // The button that ends the entry: "Exitt0" or "nextt".
    const char* way = GetParam();
    {
        start();
        // A has 4 titles and B has 2, so A's marks by position would not fit B's titles. B's
        // student 3 is given the moving student's ID 70133 to force the clash.
        ClassRec a = twtest::makeclass(3, 4, 6, 2, 0, 21);
        a.students[2].lastname = "Castellanos";
        a.students[2].firstname = "Ines";
        a.students[2].id = "70133";
        a.students[2].grades = {"", "49", "96", "B+", "ABS"};
        a.students[2].dailycodes = {" ", "A", "L", "T", " ", "A", "E"};
        ClassRec b = twtest::makeclass(3, 2, 6, 2, 0, 22);
        b.students[3].id = "70133";
        const std::string pa = writeclass("A.TLK", a);
        const std::string pb = writeclass("B.TLK", b);
        Form1* wa = openfile(pa);
        Form1* wb = openfile(pb);
        ASSERT_TRUE(wa && wb);
        const int sa = wa->slot(), sb = wb->slot();
        const StudentRec moving = classes[sa].students[2];
        // The holder's record is kept so it can be checked as unchanged after the save.
        const StudentRec there = classes[sb].students[3];

        // Cleared so that only this test's boxes are counted for the duplicate message.
        boxes.shown.clear();
        ScriptedModal modal([&](QDialog& d) {
            if (d.objectName() == "frmdelete") {
                auto* list = d.findChild<ListBox*>("List1");
                ASSERT_TRUE(list);
                // The student is found by name rather than by a fixed index. at keeps the last
                // entry that matches.
                int at = -1;
                for (int i = 0; i < list->ListCount(); ++i) {
                    at = list->List(i).contains("Castellanos") ? i : at;
                }
                ASSERT_GE(at, 0);
                list->setListIndex(at);
                click(d, "delclip");
                click(d, "info");
                boxes.answer(mb::OK);
                click(d, "delete");
                click(d, "exit");
            } else if (d.objectName() == "frmAdd") {
                click(d, "addclip");
                auto* id = d.findChild<QLineEdit*>("id");
                ASSERT_TRUE(id);
                // The add portal first shows the clipboard's ID, 70133. selectAll makes the typed
                // 70999 replace it rather than append.
                EXPECT_EQ(id->text(), "70133");
                id->setFocus();
                id->selectAll();
                QTest::keyClicks(id, "70999");
                click(d, way);
                // After Next the portal stays open on a fresh entry, so Exit is clicked as well.
                // After Exit it is already hidden.
                if (d.isVisible()) {
                    click(d, "Exitt0");
                }
                EXPECT_FALSE(d.isVisible());
            }
        });
        curclass = static_cast<Integer>(sa);
        wa->command("mnuDelete");
        curclass = static_cast<Integer>(sb);
        wb->command("mnuAdd");
        EXPECT_EQ(modal.shown, (std::vector<QString>{"frmdelete", "frmAdd"}));
        int unique = 0;
        for (const ShownBox& m : boxes.shown) {
            unique += m.text.startsWith("Each student's ID must be unique") ? 1 : 0;
        }
        // The duplicate-ID message must appear exactly once, whichever way the entry was stored.
        EXPECT_EQ(unique, 1);

        wb->mnusave_Click();
        EXPECT_EQ(fileerror, 0);
        const ClassRec got = readback(pb);
        // B's 3 students plus the carried one make 4.
        ASSERT_EQ(got.nstudents, 4);
        const std::vector<int> at = idclashes(got, "70999", 0);
        ASSERT_EQ(at.size(), 1u);
        const StudentRec& s = got.students[at[0]];
        EXPECT_EQ(s.lastname, "Castellanos");
        EXPECT_EQ(s.firstname, "Ines");
        EXPECT_EQ(s.comment, moving.comment);
        // B's 2 titles, 6 days and 2 periods all hold the new-student defaults: "NEW", a blank
        // code, "0    ", "0" and " 0/ 0/ 0/ 0/". Name and comment still come from the clipboard.
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(s.grades[k], "NEW") << "mark " << k;
        }
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(s.dailycodes[k], " ") << "day " << k;
        }
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(s.absences[k], "0    ") << "period " << k;
            EXPECT_EQ(s.lates[k], "0") << "period " << k;
            EXPECT_EQ(s.periodcounts[k], " 0/ 0/ 0/ 0/") << "period " << k;
        }
        // The student who held the ID keeps her own marks.
        const std::vector<int> held = idclashes(got, "70133", 0);
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(got.students[held[0]].grades, there.grades);
        EXPECT_EQ(got.students[held[0]].dailycodes, there.dailycodes);
    }
}

// Exit stores the entry at once; Next stores it and moves on to a fresh entry, then Exit.
INSTANTIATE_TEST_SUITE_P(Ways, StudentMoveClash, ::testing::Values("Exitt0", "nextt"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

TEST_F(StudentMove, MenusAndToolbarOpenTheStudentPortals)
{
    start();
    // Every portal is rejected as soon as it shows, so only the order in which they open is
    // tested.
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    ScriptedModal modal([](QDialog& d) { d.reject(); });
    for (const char* name : {"mnuAdd", "mnuEdit", "mmucomment", "mnuDelete"}) {
        w->command(QString::fromLatin1(name));
    }
    w->Toolbar2_ButtonClick(QStringLiteral("Student"));
    // mnuEdit and mmucomment both open frmEdit, and the toolbar's Student button opens frmAdd.
    EXPECT_EQ(modal.shown, (std::vector<QString>{"frmAdd", "frmEdit", "frmEdit", "frmdelete", "frmAdd"}));
}

}  // namespace
