// The grade and student portals opened from the class window's menus: after something typed,
// Cancel, Escape and the close box ask the same question; No keeps the portal with what was
// typed, Yes closes it and the class is as it was.
#include <QLineEdit>
#include <functional>

#include "mainwindow/windowtest.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "records/frmadd.h"
#include "records/frmedit.h"
#include "records/frmemarks.h"
#include "records/frmemarkss.h"
#include "records/frmmarks.h"
#include "records/install.h"
#include "support/keyboard.h"
#include "support/wayout.h"

namespace {

using namespace tw;
using namespace twtest;

const QString entered = "Data has been entered. Are you sure you want to CANCEL?";

struct Window {
    const char* command;  // the class window's menu command
    const char* portal;   // the portal's object name
    ShownBox question;
    // Types into the portal where the keyboard is, and says where the typing shows.
    std::function<std::function<QString()>(QDialog&)> type;
};

// A box of the portal, typed into after a click on it.
std::function<QString()> typeinto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->end(false);
    typekeys(text);
    return [box] { return box->text(); };
}

// A cell of a grid, typed into after it was chosen.
std::function<QString()> typeinto(FlexGrid* g, int row, int col, const QString& text)
{
    g->setFocus(Qt::MouseFocusReason);
    g->setSelection(row, col, row, col);
    typekeys(text);
    return [g, row, col] { return g->TextMatrix(row, col); };
}

QLineEdit* box(QDialog& d, const char* name)
{
    auto* b = d.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_TRUE(b) << name;
    return b;
}

class WayOut : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        for (const char* n : {"frmMarks", "frmEmarks", "frmEMarksS", "frmAdd", "frmEdit"}) {
            openers.insert(n);
        }
        nameid = 68;
    }
};

TEST_F(WayOut, CancelEscapeAndTheCloseBoxAskTheSame)
{
    const Window windows[] = {
        {"mnuMarks", "frmMarks", {entered, mb::YesNo | mb::Question, "CANCEL"},
         [](QDialog& d) { return typeinto(qobject_cast<frmMarks*>(&d)->Title, "Quiz"); }},
        {"mnuEMarksT", "frmEmarks", {entered, mb::YesNo | mb::Question, "CANCEL"},
         [](QDialog& d) {
             auto* f = qobject_cast<frmEmarks*>(&d);
             f->List1->setCurrentRow(0);
             return typeinto(f->Grid1, 1, 2, "77");
         }},
        {"mnuEMarksS", "frmEMarksS", {entered, mb::YesNo | mb::Question, "CANCEL"},
         [](QDialog& d) {
             auto* f = qobject_cast<frmEMarksS*>(&d);
             f->lstName->setCurrentRow(0);
             return typeinto(f->grdgrade, 1, 1, "77");
         }},
        {"mnuAdd", "frmAdd", {entered, mb::YesNo | mb::Question, "Cancel"},
         [](QDialog& d) { return typeinto(box(d, "lastname"), "Dunn"); }},
        {"mnuEdit", "frmEdit",
         {"Data has been changed. Are you sure you want to CANCEL?", mb::YesNo | mb::Question, "Cancel"},
         [](QDialog& d) {
             d.findChild<ListBox*>("List1")->setFocus(Qt::MouseFocusReason);
             d.findChild<ListBox*>("List1")->setListIndex(0);
             return typeinto(box(d, "firstname"), "ne");
         }},
    };
    start();
    int n = 0;
    for (const Window& win : windows) {
        for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
            SCOPED_TRACE(std::string(win.portal) + ", " + wayname(way));
            Form1* w = openfile(writeclass("W" + std::to_string(++n) + ".TLK", smallclass()));
            ASSERT_TRUE(w);
            const int slot = w->slot();
            const ClassRec before = classes[slot];
            boxes.shown.clear();
            ScriptedModal modal([&](QDialog& d) {
                ASSERT_TRUE(activate(&d));
                const std::function<QString()> shows = win.type(d);
                ASSERT_FALSE(shows().isEmpty());
                nothenyes(&d, way, d.findChild<QAbstractButton*>("cancel"), boxes, win.question, shows);
            });
            w->command(win.command);
            EXPECT_EQ(modal.shown, std::vector<QString>{win.portal});
            EXPECT_EQ(classes[slot].students, before.students);
            EXPECT_EQ(classes[slot].titles, before.titles);
            classes[slot].changed = 0;
            w->mnuclose_Click();
        }
    }
}

}  // namespace
