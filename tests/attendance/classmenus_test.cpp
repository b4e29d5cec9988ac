// The class window's daily-attendance commands follow the class's days: the days set in the
// Attendance Settings Portal that Daily Attendance opens for a class without days make Edit/Delete
// Daily Attendance, Screen - Daily Attendance and the toolbar's Edit Attendance and View usable at
// once, however the register is then left (the class keeps its days).
#include <QPushButton>

#include "attendance/frmatt.h"
#include "attendance/install.h"
#include "mainwindow/windowtest.h"

namespace {

using namespace tw;

class AttendanceMenus : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installattendanceportals();
        for (const char* n : {"frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
            openers.insert(n);
        }
    }

    // Daily Attendance of class window `w`, brought to the front: the register then open.
    frmAtt* askregister(Form1* w)
    {
        frame->showclass(w);
        EXPECT_EQ(curclass, w->slot());
        w->item(QStringLiteral("mnuAttend"))->trigger();
        return openregister();
    }

    // The register left by Exit, then the classes closed unsaved.
    void exitandclose(frmAtt* r, std::initializer_list<Form1*> windows)
    {
        r->mnuExit->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(openregister(), nullptr);
        for (Form1* w : windows) {
            boxes.answer(mb::No);
            w->closewindow();
        }
    }

    // The daily-attendance commands of a class window that are usable.
    static std::vector<std::string> usable(Form1* w)
    {
        std::vector<std::string> out;
        for (const char* n : {"mnuedaily", "mnuattscreen"}) {
            QAction* a = w->item(QString::fromLatin1(n));
            EXPECT_TRUE(a) << n;
            if (a && a->isEnabled() && a->isVisible()) {
                out.push_back(n);
            }
        }
        for (const char* n : {"Eatt", "View"}) {
            QAction* a = w->button(QString::fromLatin1(n));
            EXPECT_TRUE(a) << n;
            if (a && a->isEnabled()) {
                out.push_back(n);
            }
        }
        return out;
    }
};

TEST_F(AttendanceMenus, DaysSetMakeTheDailyAttendanceCommandsUsable)
{
    struct Case {
        const char* what;
        void (*leave)(frmAtt&, ScriptedMsgBox&);
    } cases[] = {
        {"Cancel, answered Yes",
         [](frmAtt& r, ScriptedMsgBox& boxes) {
             boxes.answer(mb::Yes);
             r.mnucancel->trigger();
         }},
        {"the close box, answered Yes",
         [](frmAtt& r, ScriptedMsgBox& boxes) {
             boxes.answer(mb::Yes);
             r.close();
         }},
        {"Exit", [](frmAtt& r, ScriptedMsgBox&) { r.mnuExit->trigger(); }},
    };
    start();
    const std::vector<std::string> all = {"mnuedaily", "mnuattscreen", "Eatt", "View"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form1* w = openfile(writeclass("A" + std::to_string(++n) + ".TLK", twtest::makeclass(3, 0, 0, 0, 0)));
        ASSERT_TRUE(w);
        const int slot = curclass;
        ASSERT_EQ(usable(w), std::vector<std::string>{});
        ScriptedModal settings([](QDialog& d) { d.findChild<QPushButton*>("OKButton")->click(); });
        QAction* attend = w->item(QStringLiteral("mnuAttend"));
        ASSERT_TRUE(attend);
        attend->trigger();  // Records, Enter Records, Daily Attendance
        ASSERT_EQ(settings.shown, std::vector<QString>{"frmatset"});
        frmAtt* r = openregister();
        ASSERT_TRUE(r);
        r->Grid1->setSelection(1, 3, 1, 3);
        QTest::keyClick(r->Grid1, Qt::Key_A);
        ASSERT_EQ(r->Grid1->TextMatrix(1, 3), "A");
        boxes.shown.clear();
        c.leave(*r, boxes);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(openregister(), nullptr) << "the register is still open";
        EXPECT_GT(classes[slot].ndays, 0);
        EXPECT_EQ(usable(w), all);
        boxes.answer(mb::No);  // the class is not saved
        w->closewindow();
    }
}

// There is one register at a time. Asked for on another class, it is brought forward with a note
// that names the class it holds, so the teacher does not take this class's attendance on the
// other class's students; asked for again on its own class, it just comes forward.
TEST_F(AttendanceMenus, TheOpenRegisterOfAnotherClassIsNamedWhenItComesForward)
{
    start();
    Form1* a = openfile(writeclass("RegA.TLK", twtest::makeclass(3, 0, 40, 0, 0)));
    Form1* b = openfile(writeclass("RegB.TLK", twtest::makeclass(4, 0, 40, 0, 0)));
    ASSERT_TRUE(a && b);
    frmAtt* r = askregister(a);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->slot(), a->slot());
    EXPECT_TRUE(boxes.shown.empty());

    struct Case {
        Form1* from;
        bool note;
    };
    for (const Case& c : {Case{b, true}, Case{a, false}}) {
        SCOPED_TRACE(c.from->caption().toStdString());
        boxes.shown.clear();
        EXPECT_EQ(askregister(c.from), r) << "a second register opened";
        if (c.note) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_NE(boxes.shown[0].text.indexOf(a->caption()), -1) << boxes.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
    }
    exitandclose(r, {a, b});
}

// The register keeps naming the class it was opened for after that class closed and another class
// took its slot: asked for on the newcomer, the note does not say the newcomer's register is open.
TEST_F(AttendanceMenus, TheOpenRegisterIsNamedByItsOwnClassAfterItsSlotChangedHands)
{
    start();
    Form1* a = openfile(writeclass("RegA.TLK", twtest::makeclass(3, 0, 40, 0, 0)));
    Form1* b = openfile(writeclass("RegB.TLK", twtest::makeclass(4, 0, 40, 0, 0)));
    ASSERT_TRUE(a && b);
    const int slot = a->slot();
    frmAtt* r = askregister(a);
    ASSERT_TRUE(r);
    ASSERT_TRUE(a->closewindow());
    Form1* c = openfile(writeclass("RegC.TLK", twtest::makeclass(2, 0, 40, 0, 0)));
    ASSERT_TRUE(c);
    ASSERT_EQ(c->slot(), slot) << "the new class took another slot";
    boxes.shown.clear();
    EXPECT_EQ(askregister(c), r) << "a second register opened";
    ASSERT_EQ(boxes.shown.size(), 1u);
    const QString note = boxes.shown[0].text;
    EXPECT_NE(note.indexOf("RegA.TLK"), -1) << note.toStdString();
    EXPECT_EQ(note.indexOf("RegC.TLK"), -1) << note.toStdString();
    exitandclose(r, {b, c});
}

}  // namespace
