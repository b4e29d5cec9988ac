// The attendance portals opened as the class window opens them: after something typed, Cancel,
// Escape and the close box ask the same question; No keeps the portal with what was typed, Yes
// closes it and the class is as it was. A range of dates with a date changed asks the same
// question whichever way, Exit included.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

#include "attendance/attendance.h"
#include "attendance/frmatsum.h"
#include "attendance/frmatt.h"
#include "attendance/frmeatt.h"
#include "attendance/install.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "support/dateboxtest.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"
#include "support/wayout.h"

namespace {

using namespace tw;
using namespace twtest;

class AttendanceWayOut : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;

    void SetUp() override
    {
        setshortdateformat("M/d/yyyy");
        emptytable();
        ClassRec c = makeclass(3, 1, 0, 0, 0);
        for (int s = 1; s <= 3; ++s) {
            c.students[s].lastname = "Pupil" + std::to_string(s);
            c.students[s].firstname = "A";
            c.students[s].id = std::to_string(10 * s);
            c.students[s].dailycodes.assign(1, nodaycode);
        }
        makedays(c, MonthRange{9, 2004, 6, 2005});
        AttPeriodRec hand;
        hand.title = "Hand";
        hand.code = "H";
        addperiod(c, hand, {{}, {"3", "1", noperiodcounts}, {"4", "2", noperiodcounts}, {"5", "3", noperiodcounts}});
        c.changed = 0;
        c.inuse = 10;
        c.filepath = "/tmp/class2.TLK";
        classes[2] = c;
        curclass = 2;
        nameid = 57;
        installattendanceportals();
    }
    void TearDown() override
    {
        for (const char* n : {"frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
            setportalopener(n, {});
        }
        resetuserlocale();
    }
};

struct Window {
    const char* portal;
    ShownBox question;
    // Types into the portal where the keyboard is, and says where the typing shows.
    std::function<std::function<QString()>(QDialog&)> type;
    // The portal's Cancel, as the teacher gives it.
    std::function<void(QDialog&)> cancel;
};

std::function<QString()> typeinto(FlexGrid* g, int row, int col, const QString& text)
{
    g->setFocus(Qt::MouseFocusReason);
    g->setSelection(row, col, row, col);
    typekeys(text);
    return [g, row, col] { return g->TextMatrix(row, col).trimmed(); };
}

void clickbutton(QDialog& d, const char* name)
{
    auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST_F(AttendanceWayOut, CancelEscapeAndTheCloseBoxAskTheSame)
{
    const char* entered = "Data has been entered. Are you sure you want to CANCEL?";
    const Window windows[] = {
        {"frmAtsum", {entered, mb::YesNo | mb::Question, "CANCEL"},
         [](QDialog& d) {
             auto* w = qobject_cast<frmAtsum*>(&d);
             QTest::mouseClick(w->Hand, Qt::LeftButton);
             w->Title->setFocus(Qt::MouseFocusReason);
             typekeys("Term");
             return std::function<QString()>([w] { return w->Title->text(); });
         },
         [](QDialog& d) { clickbutton(d, "cancel"); }},
        {"frmEatt", {entered, mb::YesNo | mb::Question, "CANCEL"},
         [](QDialog& d) {
             auto* w = qobject_cast<frmEatt*>(&d);
             QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {},
                               w->List1->visualItemRect(w->List1->item(0)).center());
             QCoreApplication::processEvents();  // the click is done before the teacher types
             return typeinto(w->Grid1, 1, 2, "9");
         },
         [](QDialog& d) { clickbutton(d, "cancel"); }},
        {"frmAtt", {entered, mb::YesNo, "CANCEL"},
         [](QDialog& d) { return typeinto(qobject_cast<frmAtt*>(&d)->Grid1, 1, 2, "a"); },
         [](QDialog& d) { qobject_cast<frmAtt*>(&d)->mnucancel->trigger(); }},
    };
    for (const Window& win : windows) {
        for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
            SCOPED_TRACE(std::string(win.portal) + ", " + wayname(way));
            const ClassRec before = classes[2];
            boxes.shown.clear();
            bool drove = false;
            auto drive = [&](QDialog& d) {
                drove = true;
                ASSERT_TRUE(activate(&d));
                const std::function<QString()> shows = win.type(d);
                ASSERT_FALSE(shows().isEmpty());
                nothenyes(&d, way, [&] { win.cancel(d); }, boxes, win.question, shows);
            };
            if (std::string(win.portal) == "frmAtt") {
                opcode = 25;  // the register opens modeless
                openportal("frmAtt");
                QPointer<frmAtt> w = openregister();
                ASSERT_TRUE(w);
                drive(*w);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_FALSE(w);
            } else {
                ScriptedModal modal(drive);
                openportal(win.portal);
                EXPECT_EQ(modal.shown, std::vector<QString>{win.portal});
            }
            EXPECT_TRUE(drove);
            EXPECT_EQ(classes[2], before);
        }
    }
}

}  // namespace

namespace {

using namespace tw;
using namespace twtest;

// A range of dates with only a date changed: Exit, Cancel, Escape and the close box all ask the
// question of a date changed and not counted; No keeps the portal with the date typed, Yes
// closes it and no period is stored.
TEST_F(AttendanceWayOut, AfterOnlyADateChangedEveryWayOutAsksAsExitDoes)
{
    const ShownBox abandon{"You changed a date but didn't press OK. Do you want to abandon your summary?", mb::YesNo,
                           QString::fromLatin1(noteteacher)};
    struct Case {
        Way way;
        const char* button;  // the button clicked as the way out, for Way::cancel
        bool left;  // the date box was left before the way out (else the date is typed, not yet read)
    };
    for (const Case& k : {Case{Way::cancel, "Exits", true}, Case{Way::cancel, "cancel", true},
                          Case{Way::escape, nullptr, true}, Case{Way::closebox, nullptr, true},
                          Case{Way::escape, nullptr, false}, Case{Way::closebox, nullptr, false},
                          Case{Way::cancel, "Exits", false}}) {
        SCOPED_TRACE(std::string(k.button ? k.button : wayname(k.way)) + (k.left ? "" : ", straight after typing"));
        const ClassRec before = classes[2];
        boxes.shown.clear();
        bool drove = false;
        ScriptedModal modal([&](QDialog& d) {
            drove = true;
            auto* w = qobject_cast<frmAtsum*>(&d);
            ASSERT_TRUE(w);
            ASSERT_TRUE(activate(w));
            ASSERT_EQ(QApplication::focusWidget(), w->Summary) << focusname();
            press(Qt::Key_Space);  // the range of dates
            ASSERT_EQ(w->kind, 2);
            const QDate day(2004, 10, 4);
            if (k.left) {
                typedate(w->Summary, w->termstart, day.toString(shortdateformat()), w->termend);
                ASSERT_EQ(w->termstart->date(), day);
            } else {
                press(Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), w->termstart) << focusname();
                typekeys(day.toString(shortdateformat()));
            }
            std::function<void()> cancel;
            if (k.button) {
                cancel = [&d, k] { clickbutton(d, k.button); };
            }
            nothenyes(w, k.way, cancel, boxes, abandon, [w] { return w->termstart->text(); });
        });
        openportal("frmAtsum");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmAtsum"});
        EXPECT_TRUE(drove);
        EXPECT_EQ(classes[2], before);
    }
}

// A text that is no date, typed in a date of the range and refused on Tab, is put back: no date
// changed. Cancel, Escape and the close box then close the portal without a question (and no
// other note than the refusal's); a date typed over the stored one and not read asks.
TEST_F(AttendanceWayOut, ADateRefusedAndPutBackIsNoChange)
{
    const QString abandon = "You changed a date but didn't press OK. Do you want to abandon your summary?";
    for (const Way way : {Way::cancel, Way::escape, Way::closebox}) {
        SCOPED_TRACE(wayname(way));
        const ClassRec before = classes[2];
        boxes.shown.clear();
        bool drove = false;
        ScriptedModal modal([&](QDialog& d) {
            drove = true;
            auto* w = qobject_cast<frmAtsum*>(&d);
            ASSERT_TRUE(w);
            ASSERT_TRUE(activate(w));
            press(Qt::Key_Space);  // the range of dates
            ASSERT_EQ(w->kind, 2);
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w->termstart) << focusname();
            const QString shown = w->termstart->text();
            typekeys("13/13/2004");
            press(Qt::Key_Tab);
            QCoreApplication::processEvents();
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, "There is no such date.");
            ASSERT_EQ(QApplication::focusWidget(), w->termstart) << focusname();
            EXPECT_EQ(w->termstart->text(), shown);
            leave(w, way, clickof(d.findChild<QPushButton*>("cancel")));
            EXPECT_EQ(boxes.shown.size(), 1u) << boxes.shown.back().text.toStdString();
            EXPECT_FALSE(w->isVisible());
        });
        openportal("frmAtsum");
        EXPECT_TRUE(drove);
        EXPECT_EQ(classes[2], before);
    }
}

}  // namespace
