// The class information portal, the password window and the new-class wizard opened from the
// menus: after something typed, Cancel, Escape and the close box ask the same question; No keeps
// the window with what was typed, Yes closes it and nothing is stored. A class whose password is
// asked at opening is not opened, whichever way the window is left.
#include <QLineEdit>
#include <functional>

#include "core/password.h"
#include "mainwindow/frmclassinfo.h"
#include "mainwindow/frmpassword.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/install.h"
#include "support/keyboard.h"
#include "support/wayout.h"
#include "windowtest.h"

namespace {

using namespace tw;
using namespace twtest;

class WayOut : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installmainwindowportals();
        for (const char* n : {"frmWizard", "frmclassinfo", "frmpassword"}) {
            openers.insert(n);
        }
        emptytable();
    }
    void TearDown() override
    {
        hooks.passwordportal = nullptr;
        WindowTest::TearDown();
    }
};

struct Window {
    const char* portal;
    const char* cancel;  // its Cancel button
    ShownBox question;
    // Types into the window where the keyboard is, and gives the box typed into.
    std::function<QLineEdit*(QDialog&)> type;
    // Opens the window as the program does.
    std::function<void(MDIForm1&, Form1*)> open;
};

QLineEdit* typeinto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    typekeys(text);
    return box;
}

TEST_F(WayOut, CancelEscapeAndTheCloseBoxAskTheSame)
{
    const Window windows[] = {
        {"frmclassinfo", "cancel",
         {"Data has been entered. Are you sure you want to CANCEL?", mb::YesNo | mb::Question, "CANCEL"},
         [](QDialog& d) { return typeinto(qobject_cast<frmclassinfo*>(&d)->school, "North"); },
         [](MDIForm1&, Form1* w) { w->item("mnuclassinfo")->trigger(); }},
        {"frmpassword", "cancelbt", {"Are you sure you want to cancel?", mb::YesNo, "Note to the Teacher"},
         [](QDialog& d) { return typeinto(qobject_cast<frmpassword*>(&d)->textcontrol[0], "Owl"); },
         [](MDIForm1&, Form1* w) { w->item("mnupassenter")->trigger(); }},
        {"frmWizard", "cmdCancel", {"Data has been entered. Do you want to cancel?", mb::YesNo, "Note to the Teacher"},
         [](QDialog& d) {
             auto* z = qobject_cast<frmWizard*>(&d);
             while (z->page() < 4) {
                 QTest::mouseClick(z->cmdNext, Qt::LeftButton);
             }
             return typeinto(z->Lname, "Baker");
         },
         [](MDIForm1& f, Form1*) { f.mnuwizard_Click(); }},
    };
    start();
    int n = 0;
    for (const Window& win : windows) {
        for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
            SCOPED_TRACE(std::string(win.portal) + ", " + wayname(way));
            Form1* w = openfile(writeclass("M" + std::to_string(++n) + ".TLK", smallclass()));
            ASSERT_TRUE(w);
            const int slot = w->slot();
            const ClassRec before = classes[slot];
            const int open = inuse();
            boxes.shown.clear();
            bool drove = false;
            ScriptedModal modal([&](QDialog& d) {
                if (d.objectName() != win.portal) {
                    return;
                }
                drove = true;
                ASSERT_TRUE(activate(&d));
                QLineEdit* box = win.type(d);
                ASSERT_FALSE(box->text().isEmpty());
                nothenyes(&d, way, d.findChild<QAbstractButton*>(win.cancel), boxes, win.question,
                          [box] { return box->text(); });
            });
            win.open(*frame, w);
            EXPECT_TRUE(drove);
            EXPECT_EQ(classes[slot], before);
            EXPECT_EQ(inuse(), open) << "the wizard left a class behind";
            w->mnuclose_Click();
        }
    }
}

// A protected class opened: Escape or the close box at the password leaves the class unopened
// and its slot free, as Cancel does.
TEST_F(WayOut, LeavingThePasswordAtOpenOpensNothing)
{
    start();
    ClassRec c = smallclass();
    c.password = scramble("Owl");
    c.passflag = 1;
    const std::string path = writeclass("P.TLK", c);
    for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
        SCOPED_TRACE(wayname(way));
        boxes.shown.clear();
        bool drove = false;
        ScriptedModal modal([&](QDialog& d) {
            auto* p = qobject_cast<frmpassword*>(&d);
            ASSERT_TRUE(p);
            drove = true;
            ASSERT_TRUE(activate(p));
            typeinto(p->textcontrol[3], "Ow");
            leave(p, way, p->cancelbt);
            EXPECT_FALSE(p->isVisible());
        });
        openfile(path);
        EXPECT_TRUE(drove);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(inuse(), 0);
        for (int s = 1; s <= maxopen; ++s) {
            EXPECT_NE(classes[s].filepath, path);
        }
    }
}

}  // namespace
