// The register and the summary portal while their class changes or closes: the register's rows
// follow the students (renamed, re-sorted, added, deleted) when the class's change is announced,
// a deleted student's typed codes are named when they are dropped, and a class closing asks for
// the codes typed and not stored.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "attendance/attendance.h"
#include "attendance/frmatsum.h"
#include "attendance/frmatt.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "records/students.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"
#include "support/classcommands.h"

using namespace tw;

namespace {

class RegisterFollows : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;

    void SetUp() override
    {
        // Clears the shared class table so each SetUp, including the ones the tests call again for
        // every case, starts from the same two classes.
        emptytable();
        // Students are numbered from 1, so the name arrays leave index 0 empty and the loop fills
        // rows 1 to 3 with IDs 10, 20 and 30.
        ClassRec c = twtest::makeclass(3, 1, 0, 0, 0);
        const char* last[] = {"", "Abernathy", "Dunmore", "Moss"};
        const char* first[] = {"", "Tobias", "Pavel", "Lena"};
        for (int s = 1; s <= 3; ++s) {
            c.students[s].lastname = last[s];
            c.students[s].firstname = first[s];
            c.students[s].id = std::to_string(s * 10);
            c.students[s].dailycodes.assign(1, nodaycode);
        }
        // Gives the class one month of days (September 2004), enough for the day 1 and day 2 cells
        // the tests type into.
        makedays(c, MonthRange{9, 2004, 9, 2004});
        // The class starts unchanged, so whatever the register stores is what marks it changed.
        c.changed = 0;
        c.inuse = 10;
        c.filepath = "/tmp/follow.TLK";
        // The class under test lives in slot 2; slot 1 holds a one-student class so that another
        // class's announcement, closing or watcher has somewhere to point.
        classes[2] = c;
        classes[1] = twtest::makeclass(1, 1, 0, 0, 0);
        classes[1].inuse = 10;
        curclass = 2;
        nameid = 57;
    }

    // Codes typed as the teacher types them: a day cell picked, then the key to the grid.
    static void typecode(frmAtt& w, int row, int day, char key)
    {
        // Day d sits in grid column d + 1, so day 1 is column 2, where the 'n' typed for day 1 is
        // later read back as "N". Lower-case keys show as capitals.
        w.Grid1->setFocus();
        w.Grid1->setSelection(row, day + 1, row, day + 1);
        QTest::keyClick(w.Grid1, key);
    }

    // Finds a student of slot 2 by last name and returns the 1-based roster index, or 0 when no
    // student has that name.
    static int student(const char* last)
    {
        for (int s = 1; s <= classes[2].nstudents; ++s) {
            if (classes[2].students[static_cast<std::size_t>(s)].lastname == last) {
                return s;
            }
        }
        return 0;
    }

    // Reads a stored daily code by student name rather than by row, so it still works after rows
    // move. A missing student gives "gone", which matches no expected code and fails the check.
    static std::string code(const char* last, int day)
    {
        const int s = student(last);
        return s ? classes[2].students[static_cast<std::size_t>(s)].dailycodes[static_cast<std::size_t>(day)] : "gone";
    }
};

// Each case types A and C on Abernathy's days 1 and 2 and L on Dunmore's day 1. It then changes
// the class behind the register, announces the change and exits. The stored codes are checked by
// name, so a register that kept rows by position would store them on the wrong student.
TEST_F(RegisterFollows, TypedCodesStayWithTheirStudentsWhateverChangesUnderTheRegister)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;
        // The expected text is the day 1 code followed by the day 2 code, so "AC" means A on day 1
        // and C on day 2.
        std::vector<std::pair<const char*, const char*>> stored;  // student, codes of days 1 and 2
        // Empty means no box may be shown at all.
        QString note;  // words the note names, empty: no note
    };
    // These cases cover a rename, a rename that also changes the ID, a reversed roster, an
    // insertion ahead of everyone, two deletions and a save under another path. Only the deletion
    // of a student with typed codes is expected to raise a note.
    const Case cases[] = {
        {"Abernathy's first name edited", [](ClassRec& c) { c.students[1].firstname = "Tobi"; },
         {{"Abernathy", "AC"}, {"Dunmore", "L "}, {"Moss", "  "}}, {}},
        {"Dunmore's last name and ID edited",
         [](ClassRec& c) {
             // Both the last name and the ID change, so the register cannot match Dunmore by
             // either one.
             c.students[2].lastname = "Dunmore-Kent";
             c.students[2].id = "99";
         },
         {{"Abernathy", "AC"}, {"Dunmore-Kent", "L "}, {"Moss", "  "}}, {}},
        {"sorted by ID the other way", [](ClassRec& c) { std::swap(c.students[1], c.students[3]); },
         {{"Abernathy", "AC"}, {"Dunmore", "L "}, {"Moss", "  "}}, {}},
        {"a student added before them",
         [](ClassRec& c) {
             // Inserting into the vector does not update nstudents, so the count is raised by hand
             // to keep the roster consistent.
             StudentRec a = newstudent(c);
             a.lastname = "Aaron";
             a.firstname = "Al";
             c.students.insert(c.students.begin() + 1, a);
             ++c.nstudents;
         },
         {{"Aaron", "  "}, {"Abernathy", "AC"}, {"Dunmore", "L "}, {"Moss", "  "}}, {}},
        {"Moss deleted, nothing typed for her", [](ClassRec& c) { removestudent(c, 3); },
         {{"Abernathy", "AC"}, {"Dunmore", "L "}}, {}},
        {"Dunmore deleted, a code typed for him", [](ClassRec& c) { removestudent(c, 2); },
         {{"Abernathy", "AC"}, {"Moss", "  "}}, QStringLiteral("Dunmore, Pavel")},
        {"the class saved under another name", [](ClassRec& c) { c.filepath = "/tmp/other.TLK"; },
         {{"Abernathy", "AC"}, {"Dunmore", "L "}, {"Moss", "  "}}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // gtest ran SetUp once before the body; calling it again resets the class table for each
        // case.
        SetUp();
        boxes.shown.clear();
        auto* w = new frmAtt(2, 15);
        // Exit closes the register, and this attribute makes closing delete it, which is why
        // openregister() is null at the end of the case.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        typecode(*w, 1, 1, 'a');
        typecode(*w, 1, 2, 'c');
        typecode(*w, 2, 1, 'l');
        // The class record is changed directly, the way a command of the class window would change
        // it.
        k.change(classes[2]);
        announceclasschange(2);  // as a command of the class window ends
        w->mnuExit->trigger();
        for (const auto& [last, codes] : k.stored) {
            EXPECT_EQ(code(last, 1) + code(last, 2), codes) << last;
        }
        // The roster size must equal the expected rows, so a student lost or duplicated by the
        // change fails here.
        EXPECT_EQ(classes[2].nstudents, static_cast<Integer>(k.stored.size()));
        if (k.note.isEmpty()) {
            // gtest evaluates the streamed message only on failure, so front() is read only when a
            // box was shown.
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.contains(k.note)) << boxes.shown[0].text.toStdString();
            EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        }
        // Lets the deferred deletion of the exited register run before checking that no register
        // is open.
        QApplication::processEvents();
        EXPECT_EQ(openregister(), nullptr);
    }
}

// The rows follow when the class's change is announced, in roster order, while the register is
// behind; coming forward rebuilds nothing, so the press that brings it forward lands on the row it
// showed.
TEST_F(RegisterFollows, TheRegisterFollowsTheAnnouncedChangeNotItsActivation)
{
    // Mode 15 is the same register mode the other tests here open.
    auto* w = new frmAtt(2, 15);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QWidget other;
    // Activating another widget puts the register behind, so any rebuild during this test must
    // come from the announcement.
    ASSERT_TRUE(twtest::activate(&other));
    classes[2].students[1].lastname = "Abernathy-Ruiz";
    // After removing Moss and swapping, row 1 should show Dunmore and row 2 the renamed Abernathy.
    removestudent(classes[2], 3);
    std::swap(classes[2].students[1], classes[2].students[2]);
    // An announcement for slot 1 must leave the slot 2 register's rows as they were.
    announceclasschange(1);  // another class's change
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), "Abernathy, Tobias");
    announceclasschange(2);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 0), "Dunmore, Pavel");
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), "Abernathy-Ruiz, Tobias");
    // A deleted student's row is hidden by giving it height 0, not removed from the grid.
    EXPECT_EQ(w->Grid1->grid().RowHeight(3), 0);  // Moss's row gone
    // A change nobody announced shows at the next announcement, not as the register comes forward.
    classes[2].students[2].lastname = "Zed";
    ASSERT_TRUE(twtest::activate(w));
    QApplication::processEvents();  // whatever its activation posted
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), "Abernathy-Ruiz, Tobias");
    announceclasschange(2);
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), "Zed, Tobias");
    w->close();
}

// What the register's own commands store into the class, its class's other windows are told of
// once, as the command ends; a command that stores nothing tells nothing.
TEST_F(RegisterFollows, ItsOwnStoresAreToldToTheClassesOtherWindows)
{
    // This watcher stands in for another window of a class. It counts change notices, and its
    // empty closenow means a closing asks nothing of it.
    struct Window : ClassWatcher {
        using ClassWatcher::ClassWatcher;
        void closenow() override {}
        void classchanged() override { ++told; }
        int told = 0;
    };
    struct Case {
        const char* what;
        std::function<void(frmAtt&)> command;
        int told;
    };
    const Case cases[] = {
        {"Exit with a code typed",
         [](frmAtt& w) {
             typecode(w, 1, 1, 'a');
             w.mnuExit->trigger();
         },
         1},
        {"Exit with nothing typed", [](frmAtt& w) { w.mnuExit->trigger(); }, 0},
        {"Date Setting, the first month moved", [](frmAtt& w) { twtest::registerdates(w, true); }, 1},
        {"Date Setting cancelled", [](frmAtt& w) { twtest::registerdates(w, false); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        // The watcher on slot 2 should be told of each store exactly once. The watcher on slot 1
        // must never be told.
        Window other(2), another(1);
        // A QPointer is used because Exit deletes the register, and it lets the test see whether a
        // window is still there to close.
        QPointer<frmAtt> w = new frmAtt(2, 15);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        k.command(*w);
        EXPECT_EQ(other.told, k.told);
        EXPECT_EQ(another.told, 0);
        if (w) {
            // A Yes is queued in case closing a register that is still open asks about typed
            // codes.
            boxes.answer(mb::Yes);
            w->close();
        }
        // Deletes the closed register before the watchers leave scope and the next case rebuilds
        // the class table.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RegisterFollows, ItsClassClosingAsksOnceForTypedCodes)
{
    struct Case {
        const char* what;
        bool typed;
        int answer;      // to the CANCEL question
        bool mayclose;   // what the closing is told
    };
    const Case cases[] = {
        {"nothing typed: no question", false, 0, true},
        {"codes typed, No: the register and its codes stay", true, mb::No, false},
        {"codes typed, Yes: dropped, the closing goes on", true, mb::Yes, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        boxes.shown.clear();
        // Kept to prove that codes dropped on closing never reach the class.
        const ClassRec before = classes[2];
        QPointer<frmAtt> w = new frmAtt(2, 15);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        if (k.typed) {
            typecode(*w, 1, 1, 'n');
            // The answer is queued before the question, because maycloseclass shows the box
            // synchronously.
            boxes.answer(k.answer);
        }
        // Another class's closing never asks the register.
        EXPECT_TRUE(maycloseclass(1));
        EXPECT_EQ(boxes.shown.size(), 0u);
        // With typed codes, the answer decides the result: No keeps the class open and Yes lets it
        // close.
        EXPECT_EQ(maycloseclass(2), k.mayclose);
        ASSERT_EQ(boxes.shown.size(), k.typed ? 1u : 0u);
        if (k.typed) {
            EXPECT_EQ(boxes.shown[0].text, "Data has been entered. Are you sure you want to CANCEL?");
        }
        if (!k.mayclose) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->Grid1->TextMatrix(1, 2), "N");
            w->mnuExit->trigger();  // the teacher goes on and stores
            // Exit stores what was typed for day 1 into dailycodes index 1.
            EXPECT_EQ(classes[2].students[1].dailycodes[1], "N");
            continue;
        }
        // After the question has been answered once, closing the windows must not ask again, which
        // the count check below shows.
        closeclasswindows(2);
        QApplication::processEvents();
        // The QPointer is null only if the register was deleted when its class closed.
        EXPECT_FALSE(w);
        EXPECT_EQ(boxes.shown.size(), k.typed ? 1u : 0u);  // asked once
        EXPECT_EQ(classes[2], before);
    }
}

TEST_F(RegisterFollows, CountsTypedByHandAskBeforeTheyAreDropped)
{
    struct Case {
        const char* what;
        std::function<void(frmAtsum&)> type;
        bool asks;
    };
    const Case cases[] = {
        {"nothing typed", [](frmAtsum&) {}, false},
        {"counts typed, title empty",
         [](frmAtsum& w) {
             w.Grid1->setFocus();
             w.Grid1->setSelection(1, 2, 1, 2);
             QTest::keyClicks(w.Grid1, QStringLiteral("3"));
         },
         true},
        {"a title typed", [](frmAtsum& w) { QTest::keyClicks(w.Title, QStringLiteral("Term")); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        boxes.shown.clear();
        // The portal lives on the stack and is not deleted on close, so its visibility can be read
        // after each close.
        frmAtsum w(2);
        w.show();
        w.Hand->click();
        k.type(w);
        if (k.asks) {
            boxes.answer(mb::No);
        }
        w.close();
        EXPECT_EQ(boxes.shown.size(), k.asks ? 1u : 0u);
        // A No answer keeps the portal open, so it stays visible exactly when the question was
        // asked.
        EXPECT_EQ(w.isVisible(), k.asks);
        if (k.asks) {
            EXPECT_EQ(boxes.shown[0].text, "Data has been entered. Are you sure you want to CANCEL?");
            boxes.answer(mb::Yes);
            w.close();
            EXPECT_FALSE(w.isVisible());
        }
        // No period is ever stored: the portal is either closed with nothing typed or its typed
        // counts are dropped.
        EXPECT_EQ(classes[2].nperiods, 0);
    }
}

}  // namespace
