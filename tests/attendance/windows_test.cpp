// The attendance windows driven headless: the range dialog, the register with its totals and
// its binding, and the three summary-period portals.
#include <QComboBox>
#include <QLabel>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

#include "attendance/attendance.h"
#include "attendance/frmatset.h"
#include "attendance/frmatsum.h"
#include "attendance/frmatt.h"
#include "attendance/frmdatt.h"
#include "attendance/frmeatt.h"
#include "attendance/install.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/flexgrid.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/textcodec.h"
#include "reportengine/printprogress.h"
#include "support/dateboxtest.h"
#include "support/keyboard.h"
#include "support/keystrokes.h"
#include "support/fixturewriter.h"
#include "support/pdfwords.h"
#include "support/tabwalk.h"
#include "support/tempdir.h"
#include "support/layoutcheck.h"
#include "support/localeguard.h"

using namespace tw;

namespace {

Date d(int y, int m, int day) { return dateof(y, m, day); }

class AttendanceWindows : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;

    void SetUp() override
    {
        setshortdateformat("M/d/yyyy");
        emptytable();
        ClassRec c = twtest::makeclass(3, 1, 0, 0, 0);
        const char* last[] = {"", "Smith", "Jones", "Adams"};
        const char* ids[] = {"", "30", "10", "20"};
        for (int s = 1; s <= 3; ++s) {
            c.students[s].lastname = last[s];
            c.students[s].firstname = "A";
            c.students[s].id = ids[s];
            c.students[s].dailycodes.assign(1, nodaycode);
        }
        makedays(c, MonthRange{9, 2004, 6, 2005});
        c.changed = 0;
        c.inuse = 10;
        c.filepath = "/tmp/class2.TLK";
        classes[2] = c;
        classes[1] = twtest::makeclass(1, 1, 0, 0, 0);
        classes[1].inuse = 10;
        curclass = 2;
        nameid = 57;
    }
    void TearDown() override { resetuserlocale(); }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const ShownBox& b : boxes.shown) {
            out.push_back(b.text);
        }
        return out;
    }

    static int dayindex(Date day) { return static_cast<int>(day - classes[2].days[1].daydate) + 1; }

    // The class of the fixture with `n` students, every one absent every day of June 2005.
    static void absentinjune(int n)
    {
        ClassRec c = twtest::makeclass(n, 1, 0, 0, 0);
        for (int s = 1; s <= n; ++s) {
            c.students[s].lastname = "Student" + std::to_string(s);
            c.students[s].firstname = "A";
            c.students[s].id = std::to_string(100 + s);
            c.students[s].dailycodes.assign(1, nodaycode);
        }
        makedays(c, MonthRange{9, 2004, 6, 2005});
        for (int s = 1; s <= n; ++s) {
            for (int day = 1; day <= 30; ++day) {
                c.students[s].dailycodes[static_cast<std::size_t>(dateof(2005, 6, day) - c.days[1].daydate) + 1] = "A";
            }
        }
        c.changed = 0;
        c.inuse = 10;
        c.filepath = "/tmp/class2.TLK";
        classes[2] = c;
    }

    // Summary--Range of Dates of class 2 with "by hand" chosen, kept in `keep`.
    static FlexGrid* handsummary(std::unique_ptr<QWidget>& keep)
    {
        auto* w = new frmAtsum(2);
        keep.reset(w);
        w->Hand->click();
        return w->Grid1;
    }

    // Edit Attendance of class 2 on its first period, kept in `keep`.
    static frmEatt* editfirstperiod(std::unique_ptr<QWidget>& keep)
    {
        auto* w = new frmEatt(2);
        keep.reset(w);
        w->List1->setCurrentRow(0);
        QApplication::processEvents();  // the list shows the period it highlights
        return w;
    }
};

TEST_F(AttendanceWindows, SettingsArrowsWrapAndRefuseABackwardRange)
{
    frmatset w(2, nullptr);
    EXPECT_EQ(w.windowTitle(), "Attendance Settings Portal");
    EXPECT_EQ(w.startyear->text(), "2004");
    EXPECT_EQ(w.startlabel->text(), "Original Starting Date is " + monthname(9) + " 2004");
    for (int i = 0; i < 9; ++i) {
        w.Command1->click();
    }
    EXPECT_EQ(w.startmonth->text(), monthname(12));
    EXPECT_EQ(w.startyear->text(), "2003");
    w.Command2->click();
    EXPECT_EQ(w.startyear->text(), "2004");
    for (int i = 0; i < 6; ++i) {
        w.Command4->click();  // June 2005 on to December 2005
    }
    w.Command4->click();
    EXPECT_EQ(w.endmonth->text(), monthname(1));
    EXPECT_EQ(w.endyear->text(), "2006");

    frmatset back(2, nullptr);
    for (int i = 0; i < 12; ++i) {
        back.Command3->click();  // the last month before the first
    }
    back.OKButton->click();
    EXPECT_EQ(texts(), std::vector<QString>{"The start date must precede the end date"});
    EXPECT_EQ(back.endyear->text(), "2005");  // the choice is back as it opened
    EXPECT_EQ(classes[2].ndays, 303);
}

// Date Setting from the register: one OK asks one question. A start moved later asks about the
// earlier months, and its OK takes the range as chosen, an earlier end with it; an end moved
// earlier alone asks about the later months; Cancel changes nothing and shows the range again.
TEST_F(AttendanceWindows, DateSettingAsksOneQuestionForOneOk)
{
    const QString later =
        QStringLiteral("You are starting at a later month; the information for the earlier month(s) will be lost.");
    const QString earlier =
        QStringLiteral("You are ending at an earlier month; the information for the later month(s) will be lost.");
    struct Case {
        const char* name;
        int startsteps, endsteps;  // clicks on the first month's ">>" ("<<" when below 0), the last's "<<"
        int answer;
        std::vector<QString> asked;
        Date first, last;  // the range afterwards (the one of the fixture when nothing changes)
    };
    const Case cases[] = {
        {"both ends, OK", 1, 1, mb::OK, {later}, d(2004, 10, 1), d(2005, 5, 31)},
        {"both ends, Cancel", 1, 1, mb::Cancel, {later}, d(2004, 9, 1), d(2005, 6, 30)},
        {"both ends by two months, OK", 2, 2, mb::OK, {later}, d(2004, 11, 1), d(2005, 4, 30)},
        {"the start alone, OK", 1, 0, mb::OK, {later}, d(2004, 10, 1), d(2005, 6, 30)},
        {"the end alone, OK", 0, 1, mb::OK, {earlier}, d(2004, 9, 1), d(2005, 5, 31)},
        {"the end alone, Cancel", 0, 1, mb::Cancel, {earlier}, d(2004, 9, 1), d(2005, 6, 30)},
        {"the start earlier, the end earlier, OK", -1, 1, mb::OK, {earlier}, d(2004, 8, 1), d(2005, 5, 31)},
        {"the start earlier: no question", -1, 0, mb::OK, {}, d(2004, 8, 1), d(2005, 6, 30)},
    };
    // Codes of student 1 on days at both ends of the old range and inside the new one.
    const std::pair<Date, const char*> coded[] = {
        {d(2004, 9, 15), "A"}, {d(2004, 10, 1), "L"}, {d(2005, 5, 31), "T"}, {d(2005, 6, 1), "E"}};
    for (const auto& [day, code] : coded) {
        classes[2].students[1].dailycodes[static_cast<std::size_t>(dayindex(day))] = code;
    }
    const ClassRec original = classes[2];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        classes[2] = original;
        boxes.shown.clear();
        if (!k.asked.empty()) {
            boxes.answer(k.answer);
        }
        bool drove = false;
        ScriptedModal modal([&](QDialog& dlg) {
            drove = true;
            auto* w = qobject_cast<frmatset*>(&dlg);
            ASSERT_TRUE(w);
            for (int i = 0; i < std::abs(k.startsteps); ++i) {
                QTest::mouseClick(k.startsteps > 0 ? w->Command2 : w->Command1, Qt::LeftButton);
            }
            for (int i = 0; i < k.endsteps; ++i) {
                QTest::mouseClick(w->Command3, Qt::LeftButton);
            }
            QTest::mouseClick(w->OKButton, Qt::LeftButton);
            EXPECT_EQ(w->isVisible(), k.answer != mb::OK);
            if (w->isVisible()) {
                // The choices are back as the dialog opened.
                EXPECT_EQ(w->startmonth->text(), monthname(9));
                EXPECT_EQ(w->startyear->text(), "2004");
                EXPECT_EQ(w->endmonth->text(), monthname(6));
                EXPECT_EQ(w->endyear->text(), "2005");
                w->CancelButton->click();
            }
        });
        frmAtt reg(2, 15);
        ASSERT_TRUE(reg.loaded());
        reg.mnudate->trigger();
        EXPECT_TRUE(drove);
        EXPECT_EQ(texts(), k.asked);
        for (const ShownBox& b : boxes.shown) {
            EXPECT_EQ(b.title, "Note to the teacher");
            EXPECT_EQ(b.flags, mb::OKCancel | mb::Exclamation);
        }
        const ClassRec& c = classes[2];
        if (k.answer != mb::OK) {
            EXPECT_EQ(c, original);
            continue;
        }
        ASSERT_GT(c.ndays, 0);
        EXPECT_EQ(c.days[1].daydate, k.first);
        EXPECT_EQ(c.days[c.ndays].daydate, k.last);
        EXPECT_EQ(c.ndays, static_cast<int>(k.last - k.first) + 1);
        EXPECT_EQ(c.changed, -1);
        // Each code that is still in the range is on its own day; the others are gone.
        std::string kept;
        for (int j = 1; j <= c.ndays; ++j) {
            const Text& code = c.students[1].dailycodes[static_cast<std::size_t>(j)];
            if (code != " ") {
                const QDate on = QDate(1899, 12, 30).addDays(static_cast<qint64>(c.days[j].daydate));
                kept += on.toString("yyyy-MM-dd").toStdString() + "=" + code + ";";
            }
        }
        std::string want;
        for (const auto& [day, code] : coded) {
            if (day >= k.first && day <= k.last) {
                want += QDate(1899, 12, 30).addDays(static_cast<qint64>(day)).toString("yyyy-MM-dd").toStdString() +
                        "=" + code + ";";
            }
        }
        EXPECT_EQ(kept, want);
    }
    classes[2] = original;
}

// The month boxes of the Attendance Settings Portal, opened from the register's Date Setting:
// the arrows alone choose a month; a click on a box leaves the keyboard where it was, so no key
// of any kind lands in a box that would refuse it, and Enter's OK applies the month the box shows.
TEST_F(AttendanceWindows, AMonthBoxTakesNoTypingAndOkAppliesTheMonthShown)
{
    struct Keys {
        const char* what;
        std::function<void()> press;
    };
    const Keys keys[] = {
        {"a letter", [] { twtest::typekeys("x"); }},
        {"a month's name", [] { twtest::typekeys("October"); }},
        {"Backspace", [] { twtest::press(Qt::Key_Backspace); }},
        {"Delete of the whole text", [] {
             twtest::press(QKeySequence::SelectAll);
             twtest::press(Qt::Key_Delete);
         }},
        {"a paste", [] { twtest::paste("March"); }},
        {"Cut", [] {
             twtest::press(QKeySequence::SelectAll);
             twtest::press(QKeySequence::Cut);
         }},
    };
    struct Box {
        const char* name;
        const char* arrow;  // the arrow next to it, chosen once with Space
        int month;          // the month the box then shows
        Date first, last;   // the days after OK
    };
    const Box boxes_[] = {
        {"startmonth", "Command1", 8, d(2004, 8, 1), d(2005, 6, 30)},
        {"endmonth", "Command4", 7, d(2004, 9, 1), d(2005, 7, 31)},
    };
    const ClassRec original = classes[2];
    for (const Box& b : boxes_) {
        for (const Keys& k : keys) {
            SCOPED_TRACE(std::string(b.name) + ", " + k.what);
            classes[2] = original;
            boxes.shown.clear();
            bool drove = false;
            ScriptedModal modal([&](QDialog& dlg) {
                drove = true;
                ASSERT_TRUE(twtest::activate(&dlg));
                auto* box = dlg.findChild<QLineEdit*>(QString::fromLatin1(b.name));
                auto* arrow = dlg.findChild<QPushButton*>(QString::fromLatin1(b.arrow));
                ASSERT_TRUE(box && arrow);
                arrow->setFocus(Qt::TabFocusReason);
                twtest::press(Qt::Key_Space);
                ASSERT_EQ(box->text(), monthname(b.month));
                QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
                ASSERT_EQ(QApplication::focusWidget(), arrow)
                    << "a click put the keyboard in the box: " << twtest::focusname();
                k.press();
                EXPECT_EQ(box->text(), monthname(b.month)) << "the box took what was typed";
                EXPECT_EQ(QApplication::focusWidget(), arrow) << twtest::focusname();
                dlg.findChild<QPushButton*>(QStringLiteral("OKButton"))->setFocus(Qt::TabFocusReason);
                twtest::press(Qt::Key_Return);
                EXPECT_FALSE(dlg.isVisible()) << "Enter on OK is OK";
            });
            frmAtt w(2, 15);
            ASSERT_TRUE(w.loaded());
            w.mnudate->trigger();
            EXPECT_TRUE(drove);
            EXPECT_EQ(modal.shown, std::vector<QString>{"frmatset"});
            EXPECT_EQ(texts(), std::vector<QString>{});
            const ClassRec& c = classes[2];
            ASSERT_GT(c.ndays, 0);
            EXPECT_EQ(c.days[1].daydate, b.first);
            EXPECT_EQ(c.days[c.ndays].daydate, b.last);
        }
    }
    classes[2] = original;
}

// Tab and Shift+Tab in the Attendance Settings Portal stop only where a key does something: the
// arrows as they stand, row by row, then OK and Cancel; never in a month box, which no key changes.
TEST_F(AttendanceWindows, TabGoesThroughTheArrowsAndTheButtonsAndSkipsTheMonthBoxes)
{
    bool drove = false;
    ScriptedModal modal([&](QDialog& dlg) {
        drove = true;
        ASSERT_TRUE(twtest::activate(&dlg));
        std::vector<QWidget*> buttons;
        for (QPushButton* b : dlg.findChildren<QPushButton*>()) {
            buttons.push_back(b);
        }
        std::vector<std::string> order = twtest::standingorder(buttons);
        ASSERT_EQ(order.size(), 6u);
        ASSERT_EQ(order.back(), "CancelButton");
        dlg.findChild<QWidget*>(QString::fromStdString(order.back()))->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, order.size()), order);
        std::vector<std::string> back(order.rbegin() + 1, order.rend());
        back.push_back(order.back());
        EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, order.size()), back);
        dlg.reject();
    });
    frmAtt w(2, 15);
    ASSERT_TRUE(w.loaded());
    w.mnudate->trigger();
    EXPECT_TRUE(drove);
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmatset"});
}

TEST_F(AttendanceWindows, RegisterOpensOnTheLastMonthOutsideTheRange)
{
    frmAtt w(2, 15);
    ASSERT_TRUE(w.loaded());
    EXPECT_EQ(w.windowTitle(), "Enter Attendance Portal");
    EXPECT_EQ(w.monthlabel->text(), monthname(6));
    EXPECT_EQ(w.endyear->text(), "2005");
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_EQ(w.Grid1->Cols(), 30 + 8);
    EXPECT_EQ(w.Grid1->Rows(), 3 + 8);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 0), "   NAME");
    EXPECT_EQ(w.Grid1->grid().ColWidth(1), 0);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 2), "1");
    EXPECT_EQ(w.Grid1->TextMatrix(3 + 1, 0), "        Daily Totals");
    EXPECT_EQ(w.Grid1->grid().RowHeight(3 + 1), 0);
    w.monthbutton(-1);
    w.monthbutton(-1);
    w.monthbutton(-1);
    w.monthbutton(-1);
    EXPECT_EQ(w.monthlabel->text(), monthname(2));
    EXPECT_EQ(w.Grid1->Cols(), 28 + 8);
}

// The register opened from its menu name, by keys alone: Tab reaches "<<" and ">>" as they stand
// enabled, Space on them shows another month, and a code typed there is stored into that month's
// day. An arrow that the last step disabled hands the keyboard on.
TEST_F(AttendanceWindows, TheKeyboardReachesEveryMonthOfTheRange)
{
    installattendanceportals();
    opcode = 15;
    openportal("frmAtt");
    QPointer<frmAtt> w = openregister();
    ASSERT_TRUE(w);
    ASSERT_TRUE(twtest::activate(w));
    ASSERT_EQ(twtest::focusname(), "Grid1");
    ASSERT_EQ(w->monthlabel->text(), monthname(6));  // the last month: ">>" disabled
    EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, 2), (std::vector<std::string>{"Command1", "Grid1"}));
    EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, 2), (std::vector<std::string>{"Command1", "Grid1"}));

    twtest::press(Qt::Key_Backtab);
    ASSERT_EQ(twtest::focusname(), "Command1");
    for (int m = 5; m >= 2; --m) {
        twtest::press(Qt::Key_Space);
        EXPECT_EQ(w->monthlabel->text(), monthname(m));
    }
    EXPECT_EQ(w->endyear->text(), "2005");
    // Both arrows now stand enabled, in the order they stand.
    EXPECT_EQ(twtest::standingorder({w->Command1, w->Command2, w->Grid1}),
              (std::vector<std::string>{"Command1", "Command2", "Grid1"}));
    EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, 3), (std::vector<std::string>{"Command2", "Grid1", "Command1"}));
    twtest::press(Qt::Key_Tab);
    ASSERT_EQ(twtest::focusname(), "Command2");
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(w->monthlabel->text(), monthname(3));
    twtest::press(Qt::Key_Tab);
    ASSERT_EQ(twtest::focusname(), "Grid1");
    twtest::press(Qt::Key_Down);
    twtest::press(Qt::Key_Right);
    const int row = w->Grid1->Row(), col = w->Grid1->Col();
    ASSERT_GE(row, 1);
    ASSERT_GE(col, 2);
    twtest::typekeys("a");
    EXPECT_EQ(w->Grid1->TextMatrix(row, col), "A");
    w->mnuExit->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(openregister(), nullptr);
    const int day = col - 1;  // columns 2.. are the days 1..
    const int student = row;  // rows in roster order
    EXPECT_EQ(classes[2].students[student].dailycodes[dayindex(d(2005, 3, day))], "A");

    // From the first month on, ">>" alone is enabled; pressing "<<" into the first month hands
    // the keyboard to the month's codes (never to nothing, nor to ">>", where one more press
    // meant for "<<" would step forward).
    openportal("frmAtt");
    w = openregister();
    ASSERT_TRUE(w);
    ASSERT_TRUE(twtest::activate(w));
    twtest::press(Qt::Key_Backtab);
    ASSERT_EQ(twtest::focusname(), "Command1");
    for (int n = 0; n < 9; ++n) {
        twtest::press(Qt::Key_Space);
    }
    EXPECT_EQ(w->monthlabel->text(), monthname(9));
    EXPECT_EQ(w->endyear->text(), "2004");
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_EQ(twtest::focusname(), "Grid1");
    w->mnucancel->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openregister(), nullptr);
    EXPECT_EQ(texts(), std::vector<QString>{});
    for (const char* name : {"frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
        setportalopener(name, {});
    }
}

// The keys that move down the month's codes stop at the last student while the daily totals rows
// are hidden: a code typed next lands in the last student's day, where the keyboard shows.
TEST_F(AttendanceWindows, KeysStopAtTheLastStudent)
{
    struct Case {
        const char* what;
        std::function<void(frmAtt&)> before;  // done before the keys, on the register
        std::function<void()> keys;
    } cases[] = {
        {"Down past the last student", [](frmAtt&) {},
         [] {
             for (int k = 0; k < 6; ++k) {
                 twtest::press(Qt::Key_Down);
             }
         }},
        {"Page Down", [](frmAtt&) {}, [] { twtest::press(Qt::Key_PageDown); }},
        {"Ctrl+End", [](frmAtt&) {}, [] { twtest::press(Qt::Key_End, Qt::ControlModifier); }},
        {"Down after the daily totals were shown and hidden again",
         [](frmAtt& w) {
             w.mnuDaily->trigger();
             w.mnuDaily->trigger();
         },
         [] {
             for (int k = 0; k < 6; ++k) {
                 twtest::press(Qt::Key_Down);
             }
         }},
    };
    installattendanceportals();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        opcode = 15;
        openportal("frmAtt");
        QPointer<frmAtt> w = openregister();
        ASSERT_TRUE(w);
        c.before(*w);
        ASSERT_FALSE(w->mnuDaily->isChecked());
        ASSERT_TRUE(twtest::activate(w));
        ASSERT_EQ(twtest::focusname(), "Grid1");
        twtest::press(Qt::Key_Down);
        twtest::press(Qt::Key_Right);
        ASSERT_EQ(w->Grid1->Row(), 1);
        c.keys();
        EXPECT_EQ(w->Grid1->Row(), 3) << "the keyboard left the students";
        const int row = w->Grid1->Row(), col = w->Grid1->Col();
        ASSERT_GE(col, 2);
        ASSERT_LE(col, w->monthdays + 1);
        twtest::typekeys("a");
        EXPECT_EQ(w->Grid1->TextMatrix(3, col), "A");
        EXPECT_EQ(w->Grid1->TextMatrix(row, col), "A");
        w->mnuExit->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(openregister(), nullptr);
        // Stored on the register's last student (its rows are the roster in class order).
        EXPECT_EQ(classes[2].students[3].dailycodes[dayindex(d(2005, 6, col - 1))], "A");
        classes[2].students[3].dailycodes.assign(classes[2].students[3].dailycodes.size(), nodaycode);
    }
    setportalopener("frmAtt", {});
}

TEST_F(AttendanceWindows, RegisterTypingTotalsAndExit)
{
    AttPeriodRec calc;
    calc.kind = 2;
    calc.startdate = perioddatetext(d(2005, 6, 1));
    calc.enddate = perioddatetext(d(2005, 6, 30));
    addperiod(classes[2], calc, {});
    classes[2].changed = 0;
    frmAtt w(2, 15);
    w.mnuStudent->trigger();
    w.mnuDaily->trigger();
    EXPECT_TRUE(w.mnuStudent->isChecked());
    const int cols = w.Grid1->Cols(), rows = w.Grid1->Rows();
    EXPECT_EQ(w.Grid1->grid().ColWidth(cols - 6), 1125);
    struct Key {
        int row, day;
        char key;
        const char* cell;
    } keys[] = {{1, 3, 'a', "A"}, {1, 4, 'A', "A"}, {1, 10, 'l', "L"}, {2, 3, 'e', "E"},
                {3, 3, 's', "S"}, {2, 5, 'x', ""},  {2, 6, 'c', "C"},  {2, 6, '\b', ""}};
    for (const Key& k : keys) {
        w.Grid1->setRow(k.row);
        w.Grid1->setCol(k.day + 1);
        w.typekey(QChar(k.key));
        EXPECT_EQ(w.Grid1->TextMatrix(k.row, k.day + 1), k.cell) << k.key;
    }
    const char* row1[] = {"2", "0", "0", "0", "0", "1"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(w.Grid1->TextMatrix(1, cols - 6 + k), row1[k]);
    }
    const char* day3[] = {"1", "0", "1", "1", "0", "0"};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(w.Grid1->TextMatrix(rows - 6 + k, 4), day3[k]);
    }
    // Over the "A" of the 3rd, a "C" moves one from ABS to CUT.
    w.Grid1->setRow(1);
    w.Grid1->setCol(4);
    w.typekey(QChar('c'));
    EXPECT_EQ(w.Grid1->TextMatrix(1, cols - 6), "1");
    EXPECT_EQ(w.Grid1->TextMatrix(1, cols - 5), "1");
    // The picker puts its code on the cell it was placed over.
    w.Grid1->setRow(3);
    w.Grid1->setCol(12);
    w.pickcode(4);
    EXPECT_EQ(w.Grid1->TextMatrix(3, 12), "N");

    w.monthbutton(-1);  // May keeps June's codes in the working copy; totals follow
    EXPECT_EQ(w.Grid1->TextMatrix(1, w.Grid1->Cols() - 6), "0");
    EXPECT_EQ(classes[2].changed, 0);
    w.mnuExit_Click();
    const ClassRec& c = classes[2];
    EXPECT_EQ(c.changed, -1);
    EXPECT_EQ(c.students[1].dailycodes[dayindex(d(2005, 6, 3))], "C");
    EXPECT_EQ(c.students[1].dailycodes[dayindex(d(2005, 6, 4))], "A");
    EXPECT_EQ(c.students[1].dailycodes[dayindex(d(2005, 6, 10))], "L");
    EXPECT_EQ(c.students[2].dailycodes[dayindex(d(2005, 6, 5))], " ");
    EXPECT_EQ(c.students[3].dailycodes[dayindex(d(2005, 6, 11))], "N");
    EXPECT_EQ(c.students[1].absences[1], "1    ");  // the calculated period was counted again
    EXPECT_EQ(c.students[1].periodcounts[1], " 1/ 0/ 0/ 0/");
}

// No day cell is current until the teacher picks one: at opening and after the month grid is
// laid out again (another month, Date Setting however it ends), a summary is shown or a heading
// clicked, a key stores nothing, no name is marked and no picker shows. A day picked with the mouse or the
// arrows then takes the code typed, and only that day's code is stored on Exit.
TEST_F(AttendanceWindows, AKeyStoresNothingUntilADayIsPicked)
{
    const auto clickcell = [](frmAtt& w, int row, int col) {
        auto [cell, at] = w.Grid1->cellpoint(row, col);
        QTest::mouseClick(cell, Qt::LeftButton, {}, at);
    };
    const auto datesetting = [](const char* button) {
        return [button](frmAtt& w) {
            ScriptedModal modal([button](QDialog& d) {
                ASSERT_TRUE(twtest::activate(&d));
                d.findChild<QPushButton*>(QString::fromLatin1(button))->setFocus(Qt::TabFocusReason);
                twtest::press(Qt::Key_Return);
                EXPECT_FALSE(d.isVisible());
            });
            twtest::press(Qt::Key_D, Qt::AltModifier);
            EXPECT_EQ(modal.shown, std::vector<QString>{"frmatset"});
            ASSERT_TRUE(twtest::activate(&w));  // the window system hands the keyboard back
        };
    };
    const auto totals = [](Qt::Key item) {
        return [item](frmAtt&) {
            twtest::press(Qt::Key_T, Qt::AltModifier);
            ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+T opened no menu";
            twtest::press(item);
        };
    };
    struct Case {
        const char* what;
        bool pickfirst;  // a day was picked before, on the first student's row
        std::function<void(frmAtt&)> then;
        int month;  // shown afterwards
    } cases[] = {
        {"at opening", false, [](frmAtt&) {}, 6},
        {"after <<", true, [](frmAtt& w) { QTest::mouseClick(w.Command1, Qt::LeftButton); }, 5},
        {"after << and >>", true,
         [&](frmAtt& w) {
             QTest::mouseClick(w.Command1, Qt::LeftButton);
             clickcell(w, 1, 3);
             QTest::mouseClick(w.Command2, Qt::LeftButton);
         },
         6},
        {"after Date Setting OK", true, datesetting("OKButton"), 6},
        {"after Date Setting Cancel", true, datesetting("CancelButton"), 6},
        {"after the student summary is shown", false, totals(Qt::Key_S), 6},
        {"after the daily summary is shown", false, totals(Qt::Key_D), 6},
        // A heading names a day but no student, a name a student but no day.
        {"after a click on a day's heading", false, [&](frmAtt& w) { clickcell(w, 0, 5); }, 6},
        {"after a click on a student's name", false, [&](frmAtt& w) { clickcell(w, 2, 0); }, 6},
    };
    const auto marked = [](frmAtt& w) {
        for (int r = 1; r <= 3; ++r) {
            if (w.Grid1->grid().CellForeColor(r, 0) == QColor(0, 0, 255)) {
                return true;
            }
        }
        return false;
    };
    const auto codesshown = [](frmAtt& w) {
        std::string all;
        for (int r = 1; r <= 3; ++r) {
            for (int c = 2; c <= w.monthdays + 1; ++c) {
                all += w.Grid1->TextMatrix(r, c).toStdString();
            }
        }
        return all;
    };
    const ClassRec original = classes[2];
    for (const Case& k : cases) {
        for (const bool mouse : {true, false}) {
            SCOPED_TRACE(std::string(k.what) + (mouse ? ", a day clicked" : ", a day reached by the arrows"));
            classes[2] = original;
            frmAtt w(2, 15);
            ASSERT_TRUE(twtest::activate(&w));
            ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
            if (k.pickfirst) {
                clickcell(w, 1, 2);
                ASSERT_TRUE(w.Combo1->isVisible());
            }
            k.then(w);
            ASSERT_EQ(w.monthlabel->text(), monthname(k.month));
            w.Grid1->setFocus(Qt::TabFocusReason);
            EXPECT_FALSE(w.Combo1->isVisible());
            EXPECT_FALSE(marked(w));
            const std::string before = codesshown(w);
            const Integer changed = w.datachanged;
            twtest::typekeys(QStringLiteral("a"));
            EXPECT_EQ(codesshown(w), before);
            EXPECT_EQ(w.datachanged, changed);
            EXPECT_FALSE(w.Combo1->isVisible());
            EXPECT_FALSE(marked(w));

            int student = 3, day = 5;
            if (mouse) {
                clickcell(w, student, day + 1);
            } else {
                // The first arrow picks the first student's first day; the next ones move on.
                student = 2;
                day = 3;
                twtest::press(Qt::Key_Down);
                twtest::press(Qt::Key_Down);
                twtest::press(Qt::Key_Right);
                twtest::press(Qt::Key_Right);
            }
            EXPECT_TRUE(w.Combo1->isVisible());
            EXPECT_EQ(w.Grid1->grid().CellForeColor(student, 0).name(), QColor(0, 0, 255).name());
            twtest::typekeys(QStringLiteral("a"));
            EXPECT_EQ(w.Grid1->TextMatrix(student, day + 1), "A");
            EXPECT_EQ(w.datachanged, 1);
            twtest::press(Qt::Key_X, Qt::AltModifier);  // Exit stores
            ASSERT_FALSE(w.isVisible());
            for (int s = 1; s <= 3; ++s) {
                const std::vector<Text>& codes = classes[2].students[s].dailycodes;
                ASSERT_EQ(static_cast<int>(codes.size()), classes[2].ndays + 1);
                std::string want, got;
                for (int j = 1; j <= classes[2].ndays; ++j) {
                    want += s == student && j == dayindex(d(2005, k.month, day)) ? "A" : " ";
                    got += codes[j];
                }
                EXPECT_EQ(got, want) << "student " << s;
            }
        }
    }
    classes[2] = original;
    EXPECT_EQ(texts(), std::vector<QString>{});
}

TEST_F(AttendanceWindows, RegisterCancelAsksAndKeepsOrDiscards)
{
    const ClassRec before = classes[2];
    {
        frmAtt w(2, 25);
        EXPECT_EQ(w.windowTitle(), "Edit Attendance Portal");
        w.show();
        w.Grid1->setRow(2);
        w.Grid1->setCol(2);
        w.typekey(QChar('a'));
        boxes.answer(mb::No);
        w.close();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Grid1->TextMatrix(2, 2), "A");
        EXPECT_EQ(boxes.shown.back().text, "Data has been entered. Are you sure you want to CANCEL?");
        EXPECT_EQ(boxes.shown.back().title, "CANCEL");
        boxes.answer(mb::Yes);
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(classes[2], before);
    frmAtt quiet(2, 15);
    quiet.show();
    const std::size_t shown = boxes.shown.size();
    quiet.close();  // nothing typed: no question
    EXPECT_EQ(boxes.shown.size(), shown);
}

TEST_F(AttendanceWindows, ViewOnlyTypesNothing)
{
    frmAtt w(2, 112);
    EXPECT_EQ(w.windowTitle(), "View Daily Attendance Portal");
    EXPECT_FALSE(w.mnudate->isVisible());
    EXPECT_FALSE(w.mnuExit->isVisible());
    EXPECT_EQ(w.mnucancel->text(), "E&xit");
    w.Grid1->setRow(1);
    w.Grid1->setCol(2);
    w.typekey(QChar('a'));
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), " ");
    EXPECT_FALSE(w.Combo1->isVisible());
    EXPECT_EQ(w.datachanged, 0);
}

TEST_F(AttendanceWindows, RegisterStoresIntoItsOwnClassAndStudents)
{
    frmAtt w(2, 15);
    w.Grid1->setRow(1);  // Smith
    w.Grid1->setCol(2);
    w.typekey(QChar('a'));
    // Another class becomes current and the roster of ours is re-sorted by ID meanwhile.
    curclass = 1;
    std::swap(classes[2].students[1], classes[2].students[2]);
    std::swap(classes[2].students[2], classes[2].students[3]);
    ASSERT_EQ(classes[2].students[3].lastname, "Smith");
    const ClassRec other = classes[1];
    w.mnuExit_Click();
    EXPECT_EQ(classes[1], other);
    EXPECT_EQ(classes[2].students[3].dailycodes[dayindex(d(2005, 6, 1))], "A");
    EXPECT_EQ(classes[2].students[1].dailycodes[dayindex(d(2005, 6, 1))], " ");
}

// The words of a printout, one text.
QString pdftext(const std::string& path)
{
    QString out;
    for (const twtest::PdfWord& w : twtest::pdfwords(path)) {
        out += w.text + QLatin1Char(' ');
    }
    return out;
}

// The words of the printed row that starts with `first`, left to right.
QStringList pdfrow(const std::string& path, const QString& first)
{
    const std::vector<twtest::PdfWord> words = twtest::pdfwords(path);
    std::vector<const twtest::PdfWord*> row;
    for (const twtest::PdfWord& w : words) {
        if (w.text == first) {
            for (const twtest::PdfWord& o : words) {
                if (std::abs(o.ymax - w.ymax) < 1) {
                    row.push_back(&o);
                }
            }
            break;
        }
    }
    std::sort(row.begin(), row.end(), [](auto* a, auto* b) { return a->xmin < b->xmin; });
    QStringList out;
    for (auto* w : row) {
        out << w->text;
    }
    return out;
}

TEST_F(AttendanceWindows, RegisterPrintsTheShownMonthAndStoresOnlyItsTypedCodes)
{
    twtest::TempDir tmp;
    twtest::LocaleGuard keep(QLocale(QLocale::English, QLocale::UnitedStates));
    Printer& p = printer();
    p.reset();
    p.setFontName("Arial");
    p.setFontSize(11);
    p.setOrientation(orientportrait);
    frmAtt w(2, 15);  // June 2005
    w.monthbutton(-1);
    w.Grid1->setRow(1);  // Smith, 3 May
    w.Grid1->setCol(4);
    w.typekey(QChar('a'));
    w.monthbutton(1);  // May's code stays in the register, not in the class
    const std::string june = tmp.file("june.pdf");
    p.setoutputfile(QString::fromStdString(june));
    w.mnuPrint_Click();
    EXPECT_EQ(classes[2].changed, 0) << "printing without a change stores nothing";
    EXPECT_EQ(classes[2].students[1].dailycodes[dayindex(d(2005, 5, 3))], " ");
    QString words = pdftext(june);
    EXPECT_TRUE(words.contains("Attendance Summary - June, 2005")) << words.toStdString();
    EXPECT_FALSE(words.contains("May,"));
    EXPECT_EQ(p.FontName(), "Arial");
    EXPECT_EQ(p.FontSize(), 11);
    EXPECT_EQ(p.Orientation(), orientportrait);

    // A code typed in the shown month is stored first and printed.
    w.monthbutton(-1);
    w.Grid1->setRow(2);  // Jones, 4 May
    w.Grid1->setCol(5);
    w.typekey(QChar('c'));
    const std::string may = tmp.file("may.pdf");
    p.setoutputfile(QString::fromStdString(may));
    w.mnuPrint_Click();
    EXPECT_EQ(classes[2].changed, -1);
    EXPECT_EQ(classes[2].students[2].dailycodes[dayindex(d(2005, 5, 4))], "C");
    EXPECT_EQ(classes[2].students[1].dailycodes[dayindex(d(2005, 5, 3))], "A");
    EXPECT_EQ(w.datachanged, 0);
    EXPECT_EQ(w.monthedited, 0);
    words = pdftext(may);
    EXPECT_TRUE(words.contains("Attendance Summary - May, 2005"));
    // Each row: name, its codes, ABS CUT EXC SPA NOT LAT TOT.
    EXPECT_EQ(pdfrow(may, "Smith,").join(' '), "Smith, A A 1 0 0 0 0 0 1");
    EXPECT_EQ(pdfrow(may, "Jones,").join(' '), "Jones, A C 0 1 0 0 0 0 1");
    EXPECT_EQ(p.FontSize(), 11);
    EXPECT_EQ(p.Orientation(), orientportrait);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AttendanceWindows, RegisterClosingClosesThePrintProgress)
{
    auto progress = [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "printmsg" && top->isVisible()) {
                return true;
            }
        }
        return false;
    };
    frmAtt w(2, 25);
    w.show();
    w.Grid1->setRow(1);
    w.Grid1->setCol(2);
    w.typekey(QChar('a'));
    showprogress();
    ASSERT_TRUE(progress());
    boxes.answer(mb::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(progress()) << "also when the register stays open";
    showprogress();
    boxes.answer(mb::Yes);
    w.close();
    EXPECT_FALSE(progress());
}

// Every count of the attendance windows reads whole in its column, however many digits it has: a
// new period counted over a range, counts typed by hand, a period's counts shown and typed when
// editing, and the register's totals of a student and of a day.
TEST_F(AttendanceWindows, EveryCountReadsWhole)
{
    const auto typein = [](FlexGrid* g, int row, int col, const char* keys) {
        g->setSelection(row, col, row, col);
        QTest::keyClicks(g, QString::fromLatin1(keys));
    };
    const auto handperiod = [](const char* abs, const char* late) {
        AttPeriodRec hand;
        hand.title = "Hand";
        hand.code = "H";
        addperiod(classes[2], hand, {{}, {abs, late, noperiodcounts}, {"1", "1", noperiodcounts}, {"1", "1", noperiodcounts}});
    };
    struct Cell {
        int row, col;  // a negative row or column counts from the grid's end
        const char* text;
    };
    struct Case {
        const char* what;
        std::function<FlexGrid*(std::unique_ptr<QWidget>&)> open;
        std::vector<Cell> counts;
    };
    const Case cases[] = {
        {"a new period counted over a range",
         [&](std::unique_ptr<QWidget>& keep) {
             // 12 absent, 11 cut, 10 excused, 10 special, 10 with a note and 13 late, from 1 September.
             const std::pair<const char*, int> runs[] = {{"A", 12}, {"C", 11}, {"E", 10}, {"S", 10}, {"N", 10}, {"L", 13}};
             int day = 1;
             for (const auto& [code, n] : runs) {
                 for (int k = 0; k < n; ++k) {
                     classes[2].students[1].dailycodes[static_cast<std::size_t>(day++)] = code;
                 }
             }
             auto* w = new frmAtsum(2);
             keep.reset(w);
             w->Summary->click();
             w->ok->click();
             return w->Grid1;
         },
         {{1, 2, "12"}, {1, 3, "11"}, {1, 4, "10"}, {1, 5, "10"}, {1, 6, "10"}, {1, 7, "13"}, {1, 8, "43"}}},
        {"a new period typed by hand",
         [&](std::unique_ptr<QWidget>& keep) {
             FlexGrid* g = handsummary(keep);
             typein(g, 1, 2, "12345");
             typein(g, 1, 3, "99999");
             return g;
         },
         {{1, 2, "12345"}, {1, 3, "99999"}}},
        {"a period's counts shown for editing",
         [&](std::unique_ptr<QWidget>& keep) {
             handperiod("12345", "99999");
             frmEatt* w = editfirstperiod(keep);
             EXPECT_EQ(w->Title->text(), "Hand");
             return w->Grid1;
         },
         {{1, 2, "12345"}, {1, 3, "99999"}}},
        {"a count typed when editing",
         [&](std::unique_ptr<QWidget>& keep) {
             handperiod("1", "1");
             FlexGrid* g = editfirstperiod(keep)->Grid1;
             typein(g, 1, 2, "12345");
             typein(g, 1, 3, "99999");
             return g;
         },
         {{1, 2, "12345"}, {1, 3, "99999"}}},
        {"the register's totals of a student and of a day",
         [&](std::unique_ptr<QWidget>& keep) {
             absentinjune(100);
             auto* w = new frmAtt(2, 15);
             keep.reset(w);
             w->mnuStudent->trigger();
             w->mnuDaily->trigger();
             return w->Grid1;
         },
         {{1, -6, "30"}, {-6, 2, "100"}, {-6, -7, "100"}}},
        {"the register's total of a day grown by a code typed",
         [&](std::unique_ptr<QWidget>& keep) {
             absentinjune(100);
             classes[2].students[100].dailycodes[static_cast<std::size_t>(dayindex(d(2005, 6, 30)))] = nodaycode;
             auto* w = new frmAtt(2, 15);
             keep.reset(w);
             w->mnuDaily->trigger();
             EXPECT_EQ(w->Grid1->TextMatrix(w->Grid1->Rows() - 6, w->Grid1->Cols() - 7), "99");
             typein(w->Grid1, 100, w->Grid1->Cols() - 7, "a");
             return w->Grid1;
         },
         {{100, -7, "A"}, {-6, -7, "100"}}},
    };
    const ClassRec fixture = classes[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        classes[2] = fixture;
        std::unique_ptr<QWidget> keep;
        const FlexGrid* g = c.open(keep);
        ASSERT_TRUE(g);
        for (const Cell& k : c.counts) {
            const int row = k.row < 0 ? g->Rows() + k.row : k.row, col = k.col < 0 ? g->Cols() + k.col : k.col;
            EXPECT_EQ(g->TextMatrix(row, col), k.text) << row << ", " << col;
        }
        std::vector<std::string> cut;
        twtest::gridproblems(g, cut);
        EXPECT_EQ(cut, std::vector<std::string>{});
    }
}

// A count typed in a class of 1,000 students reads whole and costs no more than in a small class:
// the typed column is fitted to the key, not every cell of the grid measured again (which took
// milliseconds a key). 204 keys in each window, well inside 250 ms together even on a busy machine.
TEST_F(AttendanceWindows, ACountTypedInALargeClassStaysQuick)
{
    ClassRec c = twtest::makeclass(1000, 1, 0, 0, 0);
    c.changed = 0;
    c.inuse = 10;
    c.filepath = "/tmp/class2.TLK";
    AttPeriodRec hand;
    hand.title = "Hand";
    hand.code = "H";
    addperiod(c, hand, std::vector<PeriodValues>(1001, PeriodValues{"3", "1", noperiodcounts}));
    struct Case {
        const char* what;
        std::function<FlexGrid*(std::unique_ptr<QWidget>&)> open;
    };
    const Case cases[] = {
        {"a new period typed by hand", handsummary},
        {"a period's counts edited", [](std::unique_ptr<QWidget>& keep) { return editfirstperiod(keep)->Grid1; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        classes[2] = c;
        std::unique_ptr<QWidget> keep;
        FlexGrid* g = k.open(keep);
        ASSERT_TRUE(g);
        ASSERT_EQ(g->Rows(), 1001);
        QElapsedTimer t;
        t.start();
        for (int row = 1; row <= 200; ++row) {
            g->setSelection(row, 2, row, 2);
            QTest::keyClicks(g, row == 200 ? QStringLiteral("12345") : QStringLiteral("7"));
        }
        const qint64 ms = t.elapsed();
        EXPECT_EQ(g->TextMatrix(199, 2), "7");
        EXPECT_EQ(g->TextMatrix(200, 2), "12345");
        std::vector<std::string> cut;
        twtest::gridproblems(g, cut);
        EXPECT_EQ(cut, std::vector<std::string>{});
        EXPECT_LT(ms, 250) << "204 keys took " << ms << " ms";
    }
}

// Display Totals scrolls the register so that the totals come into view: the student summary to
// the last day of the month at the left (left column Cols - 7) with the second student at the top,
// the daily summary to its heading row at the top with the first day at the left, each as far as
// the grid scrolls. Chosen from the menu with the keyboard, in a window smaller than the month.
TEST_F(AttendanceWindows, DisplayTotalsScrollsTheTotalsIntoView)
{
    struct Case {
        const char* what;
        Qt::Key item;
        bool across;  // the student totals (columns), else the daily totals (rows)
    } cases[] = {{"Show Student Summary", Qt::Key_S, true}, {"Show Daily Summary", Qt::Key_D, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        absentinjune(40);
        frmAtt w(2, 15);
        w.resize(560, 420);
        ASSERT_TRUE(twtest::activate(&w));
        FlexGrid* g = w.Grid1;
        ASSERT_GT(g->horizontalScrollBar()->maximum(), 0) << "the month is wider than the window";
        twtest::press(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+T opened no menu";
        twtest::press(c.item);
        QApplication::processEvents();
        const int rows = g->Rows(), cols = g->Cols();
        int fixedwidth = 0;
        for (int col = 0; col < 2; ++col) {
            fixedwidth += g->columnWidth(col);
        }
        const int fixedheight = g->rowHeight(0);
        const QSize port = g->viewport()->size();
        QScrollBar* h = g->horizontalScrollBar();
        QScrollBar* v = g->verticalScrollBar();
        if (c.across) {
            for (int col = cols - 7; col < cols; ++col) {
                EXPECT_GE(g->columnViewportPosition(col), fixedwidth) << g->TextMatrix(0, col).toStdString();
                EXPECT_LE(g->columnViewportPosition(col) + g->columnWidth(col), port.width())
                    << g->TextMatrix(0, col).toStdString();
            }
            EXPECT_TRUE(g->columnViewportPosition(cols - 7) == fixedwidth || h->value() == h->maximum())
                << "the last day is not the first column shown";
            EXPECT_EQ(g->rowViewportPosition(2), fixedheight) << "the second student is not at the top";
        } else {
            for (int row = rows - 7; row < rows; ++row) {
                EXPECT_GE(g->rowViewportPosition(row), fixedheight) << g->TextMatrix(row, 0).toStdString();
                EXPECT_LE(g->rowViewportPosition(row) + g->rowHeight(row), port.height())
                    << g->TextMatrix(row, 0).toStdString();
            }
            EXPECT_TRUE(g->rowViewportPosition(rows - 7) == fixedheight || v->value() == v->maximum())
                << "the daily totals' heading is not the first row shown";
            EXPECT_EQ(g->columnViewportPosition(2), fixedwidth) << "the first day is not the first column shown";
        }
        // Unchecked, the grid goes back to the third student and the first day.
        twtest::press(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+T opened no menu";
        twtest::press(c.item);
        QApplication::processEvents();
        EXPECT_EQ(g->rowViewportPosition(3), fixedheight) << "unchecked: the third student is not at the top";
        EXPECT_EQ(g->columnViewportPosition(2), fixedwidth) << "unchecked: the first day is not the first column";
        w.mnuExit_Click();
    }
}

TEST_F(AttendanceWindows, RegisterWithoutDaysOpensTheSettingsFirst)
{
    classes[2].ndays = 0;
    classes[2].days.resize(1);
    {
        ScriptedModal modal([](QDialog& d) { d.findChild<QPushButton*>("CancelButton")->click(); });
        frmAtt w(2, 15);
        EXPECT_FALSE(w.loaded());
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmatset"});
    }
    ScriptedModal modal([](QDialog& d) { d.findChild<QPushButton*>("OKButton")->click(); });
    frmAtt w(2, 15);
    EXPECT_TRUE(w.loaded());
    EXPECT_GT(classes[2].ndays, 27);
    EXPECT_EQ(w.datachanged, 1);
}

TEST_F(AttendanceWindows, NewCalculatedPeriod)
{
    const int codes[] = {6, 7, 8, 9, 10};
    const char* marks[] = {"A", "L", " ", "E", "A"};
    for (int i = 0; i < 5; ++i) {
        classes[2].students[1].dailycodes[dayindex(d(2004, 9, codes[i]))] = marks[i];
    }
    frmAtsum w(2);
    EXPECT_EQ(w.windowTitle(), "Summary Attendance Portal");
    EXPECT_FALSE(w.Grid1->isVisibleTo(&w));
    w.Summary->click();
    w.termstart->setDate(QDate(2004, 9, 6));
    w.termend->setDate(QDate(2004, 9, 10));
    w.ok_Click();
    const char* row[] = {"2", "0", "1", "0", "0", "1", "2"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2 + k), row[k]) << k;
    }
    w.Exits_Click();
    const ClassRec& c = classes[2];
    ASSERT_EQ(c.nperiods, 1);
    EXPECT_EQ(c.periods[1].code, "A1");
    EXPECT_EQ(c.periods[1].kind, 2);
    EXPECT_EQ(c.students[1].absences[1], "2    ");
    EXPECT_EQ(c.students[1].lates[1], "1");
    EXPECT_EQ(c.students[1].periodcounts[1], "0/1/0/0/");
}

TEST_F(AttendanceWindows, NewPeriodDateChangedAfterOk)
{
    frmAtsum w(2);
    w.show();
    w.Summary->click();
    w.ok_Click();
    w.termend->setDate(QDate(2004, 9, 30));
    boxes.answer(mb::No);
    w.Exits_Click();
    EXPECT_EQ(boxes.shown.back().text, "You changed a date but didn't press OK. Do you want to abandon your summary?");
    EXPECT_TRUE(w.isVisible());
    // Another stores it counted for the dates it shows.
    classes[2].students[2].dailycodes[dayindex(d(2004, 9, 20))] = "A";
    w.another->click();
    ASSERT_EQ(classes[2].nperiods, 1);
    EXPECT_EQ(classes[2].students[2].absences[1], "1    ");
}

TEST_F(AttendanceWindows, NewPeriodWithItsDatesReversedIsNeverStored)
{
    const QString order = "The start date must come befor the end date. Please Correct.";
    const QString abandon = "You changed a date but didn't press OK. Do you want to abandon your summary?";
    struct Case {
        const char* name;
        bool countedfirst;  // a right Ok before the dates were reversed
    };
    for (const Case& k : {Case{"refused at once", false}, Case{"refused after a counted Ok", true}}) {
        SCOPED_TRACE(k.name);
        boxes.shown.clear();
        frmAtsum w(2);
        w.show();
        w.Summary->click();
        if (k.countedfirst) {
            w.ok_Click();
            EXPECT_TRUE(w.another->isEnabled());
        }
        w.termstart->setDate(QDate(2004, 12, 14));
        w.termend->setDate(QDate(2004, 11, 8));
        w.ok_Click();
        EXPECT_EQ(texts(), std::vector<QString>{order});
        EXPECT_FALSE(w.another->isEnabled());
        // Exit: the dates on screen were never counted, so it asks before dropping them.
        boxes.answer(mb::No);
        w.Exits_Click();
        EXPECT_EQ(texts().back(), abandon);
        EXPECT_TRUE(w.isVisible());
        boxes.answer(mb::Yes);
        w.Exits_Click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(classes[2].nperiods, 0);
        EXPECT_EQ(classes[2].changed, 0);
    }
    // Put right and counted, the period is stored with its dates in order.
    frmAtsum w(2);
    w.show();
    w.Summary->click();
    w.termend->setDate(QDate(2004, 11, 8));
    w.termstart->setDate(QDate(2004, 12, 14));
    w.ok_Click();
    w.termstart->setDate(QDate(2004, 10, 4));
    w.ok_Click();
    EXPECT_TRUE(w.another->isEnabled());
    w.Exits_Click();
    ASSERT_EQ(classes[2].nperiods, 1);
    EXPECT_EQ(classes[2].periods[1].startdate, perioddatetext(d(2004, 10, 4)));
    EXPECT_EQ(classes[2].periods[1].enddate, perioddatetext(d(2004, 11, 8)));
}

TEST_F(AttendanceWindows, TabLeavesTheDateBoxes)
{
    frmAtsum w(2);
    w.show();
    w.Summary->click();
    twtest::expecttableaves(w.termstart, w.termend);
    twtest::expecttableaves(w.termend, w.ok, w.termstart);
}

// The first key of a new period hides the options group; the boxes below it stay where they
// are, so a click aimed at the second box lands there and the keys that follow go into it: the
// dates of a calculated period, the title and code of one entered by hand.
TEST_F(AttendanceWindows, TheFirstKeyOfAPeriodMovesNoBox)
{
    // A click where the window system puts it: on the widget under the point.
    auto clickat = [](QWidget& window, const QPoint& at) {
        QWidget* under = window.childAt(at);
        if (!under) {
            under = &window;
        }
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&window, at));
    };
    struct Case {
        const char* what;
        bool range;
        const char* first;   // typed into the first box (its first key hides the options)
        const char* second;  // typed into the second box after the click
    };
    const Case cases[] = {{"a range of dates", true, "10/4/2004", "10/8/2004"},
                          {"entered by hand", false, "Week 1", "W1"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmAtsum w(2);
        ASSERT_TRUE(twtest::activate(&w));
        (k.range ? w.Summary : w.Hand)->click();
        QCoreApplication::processEvents();
        QWidget* one = k.range ? static_cast<QWidget*>(w.termstart) : w.Title;
        QWidget* two = k.range ? static_cast<QWidget*>(w.termend) : w.code;
        ASSERT_TRUE(one->isVisible() && two->isVisible() && w.typpe->isVisible());
        const QRect onewas(one->mapTo(&w, QPoint(0, 0)), one->size());
        const QRect twowas(two->mapTo(&w, QPoint(0, 0)), two->size());
        // Into the first box by a click near its left end, as the teacher points at it.
        const QPoint inone = onewas.topLeft() + QPoint(6, onewas.height() / 2);
        clickat(w, inone);
        ASSERT_TRUE(one == QApplication::focusWidget() || one->isAncestorOf(QApplication::focusWidget()))
            << "the click went to " << twtest::focusname();
        const QString first = QString::fromLatin1(k.first);
        twtest::typekeys(first.left(1));
        EXPECT_FALSE(w.typpe->isVisible()) << "the first key left the options";
        EXPECT_EQ(QRect(one->mapTo(&w, QPoint(0, 0)), one->size()), onewas);
        EXPECT_EQ(QRect(two->mapTo(&w, QPoint(0, 0)), two->size()), twowas);
        twtest::typekeys(first.mid(1));
        // The second box, clicked where it was before the first key.
        const QPoint intwo = twowas.topLeft() + QPoint(6, twowas.height() / 2);
        clickat(w, intwo);
        EXPECT_TRUE(two == QApplication::focusWidget() || two->isAncestorOf(QApplication::focusWidget()))
            << "the click aimed at the second box went to " << twtest::focusname();
        twtest::typekeys(QString::fromLatin1(k.second));
        if (k.range) {
            twtest::press(Qt::Key_Tab);  // the date is read as the box is left
            EXPECT_EQ(w.termstart->date(), QDate(2004, 10, 4));
            EXPECT_EQ(w.termend->date(), QDate(2004, 10, 8));
        } else {
            EXPECT_EQ(w.Title->text(), "Week 1");
            EXPECT_EQ(w.code->text(), "W1");
        }
    }
}

// The range typed key by key in the user's own form: each date stays in its box, a two-digit
// year read as 1930 to 2029, and Ok counts the days typed.
TEST_F(AttendanceWindows, NewPeriodRangeTypedKeyByKey)
{
    struct Case {
        QLocale locale;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "9/6/2004", "9/10/2004"},
        {QLocale(QLocale::German, QLocale::Germany), "06.09.04", "10.09.2004"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "6/9/2004", "10/9/04"},
    };
    classes[2].students[1].dailycodes[dayindex(d(2004, 9, 6))] = "A";
    classes[2].students[1].dailycodes[dayindex(d(2004, 9, 10))] = "A";
    classes[2].students[1].dailycodes[dayindex(d(2004, 9, 13))] = "A";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.start);
        setshortdateformat("");
        setuserlocale(k.locale);
        classes[2].nperiods = 0;
        classes[2].periods.resize(1);
        frmAtsum w(2);
        w.show();
        w.Summary->click();
        w.Summary->setFocus();
        twtest::typedate(w.Summary, w.termstart, QString::fromLatin1(k.start), w.termend);
        twtest::typedate(w.termstart, w.termend, QString::fromLatin1(k.end), w.ok);
        EXPECT_EQ(w.termstart->date(), QDate(2004, 9, 6));
        EXPECT_EQ(w.termend->date(), QDate(2004, 9, 10));
        twtest::press(Qt::Key_Space);  // Ok has the keyboard
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "2");
        w.Exits_Click();
        ASSERT_EQ(classes[2].nperiods, 1);
        EXPECT_EQ(classes[2].periods[1].startdate, perioddatetext(d(2004, 9, 6)));
        EXPECT_EQ(classes[2].periods[1].enddate, perioddatetext(d(2004, 9, 10)));
    }
}

// A date typed outside the days taken is refused with a note that names them, never moved to the
// nearest day without a word: the box goes back to the date it held and keeps the keyboard, and
// the date typed next goes on into it.
TEST_F(AttendanceWindows, ADateOutsideTheDaysTakenIsRefusedWithANote)
{
    struct Case {
        QLocale locale;
        const char* keys;
        const char* range;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "9/1/2005", "9/1/2004 and 6/30/2005"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "8/31/2004", "9/1/2004 and 6/30/2005"},
        {QLocale(QLocale::German, QLocale::Germany), "01.09.2005", "01.09.2004 and 30.06.2005"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "1/9/05", "01/09/2004 and 30/06/2005"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.keys);
        setshortdateformat("");
        setuserlocale(k.locale);
        boxes.shown.clear();
        frmAtsum w(2);
        ASSERT_TRUE(twtest::activate(&w));
        w.Summary->click();
        const QDate held = w.termstart->date();
        w.Summary->setFocus();
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.termstart) << twtest::focusname();
        twtest::typekeys(QString::fromLatin1(k.keys));
        twtest::press(Qt::Key_Tab);
        EXPECT_EQ(texts(), std::vector<QString>{QStringLiteral("The date must lie between %1.").arg(k.range)});
        EXPECT_EQ(w.termstart->date(), held);
        EXPECT_EQ(w.termstart->text(), held.toString(shortdateformat()));
        ASSERT_EQ(QApplication::focusWidget(), w.termstart) << twtest::focusname();
        twtest::typeinbox(w.termstart, QDate(2004, 9, 6).toString(shortdateformat()), w.termend);
        EXPECT_EQ(w.termstart->date(), QDate(2004, 9, 6));
        EXPECT_EQ(texts().size(), 1u);
    }
}

TEST_F(AttendanceWindows, NewHandPeriodIsCheckedBeforeStoring)
{
    frmAtsum w(2);
    w.Hand->click();
    w.Title->setText("Term 1");
    w.code->setText("T1");
    struct Case {
        const char* cell;
        bool stored;
    } cases[] = {{"", false}, {" ", false}, {"x", false}, {"-1", false}, {"100000", false}, {"12", true}};
    for (const Case& k : cases) {
        w.Grid1->setTextMatrix(2, 2, QString::fromLatin1(k.cell));
        const std::size_t before = boxes.shown.size();
        w.another->setEnabled(true);
        w.typedgrid = true;
        w.another_Click();
        EXPECT_EQ(classes[2].nperiods, k.stored ? 1 : 0) << k.cell;
        if (!k.stored) {
            ASSERT_EQ(boxes.shown.size(), before + 1) << k.cell;
            EXPECT_TRUE(boxes.shown.back().text.startsWith("You must fill in the TITLE and CODE"));
        }
    }
    EXPECT_EQ(classes[2].periods[1].title, "Term 1");
    EXPECT_EQ(classes[2].students[2].absences[1], "12   ");
    EXPECT_EQ(classes[2].students[1].periodcounts[1], " 0/ 0/ 0/ 0/");
}

// Periods entered one after another by keyboard alone: after Another the keyboard is where the
// next period starts, so its title goes into the title box whole and never presses a button or
// picks an option. With days, "Direct Entering" chosen with an arrow key puts the keyboard in
// the title box too, and after Another the next period is again one by hand, its options still
// open.
TEST_F(AttendanceWindows, AnotherLeavesTheKeyboardOnTheNextPeriod)
{
    using twtest::press;
    for (int slot : {1, 2}) {  // without days (hand entry only), with days (the kind chosen first)
        const bool days = classes[slot].ndays > 0;
        SCOPED_TRACE(days ? "with days" : "without days");
        const ClassRec& c = classes[slot];
        frmAtsum w(slot);
        ASSERT_TRUE(twtest::activate(&w));
        for (int period = 1; period <= 3; ++period) {
            SCOPED_TRACE(period);
            if (days && period == 1) {
                EXPECT_EQ(QApplication::focusWidget(), w.Summary) << twtest::focusname();
                press(Qt::Key_Space);  // a range first, then by hand with the arrow key
                EXPECT_EQ(w.kind, 2);
                press(Qt::Key_Down);
            }
            if (days) {
                EXPECT_TRUE(w.Hand->isChecked());
                EXPECT_FALSE(w.typpe->isHidden()) << "the kind may still be changed";
            }
            ASSERT_EQ(QApplication::focusWidget(), w.Title) << twtest::focusname();
            twtest::typekeys(QStringLiteral("Term %1 Hand").arg(period));
            press(Qt::Key_Tab);
            twtest::typekeys(QStringLiteral("T%1").arg(period));
            press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
            // Each student's absences, typed into the first student's cell and down the column.
            for (int s = 1; s <= c.nstudents; ++s) {
                twtest::typekeys(QString::number(period + s));
                press(Qt::Key_Down);
            }
            if (period == 1) {
                twtest::pressaccess(Qt::Key_A);  // Another by its access key
            } else if (period == 2) {
                press(Qt::Key_Tab);  // Another by Tab and Space: the button loses the focus
                ASSERT_EQ(QApplication::focusWidget(), w.another) << twtest::focusname();
                press(Qt::Key_Space);
            } else {
                twtest::pressaccess(Qt::Key_X);  // Exit
            }
            if (period < 3) {
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(w.Title->text(), "");
                EXPECT_EQ(w.code->text(), "");
            }
        }
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(c.nperiods, 3);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(c.periods[k].title, "Term " + std::to_string(k) + " Hand");
            EXPECT_EQ(c.periods[k].code, "T" + std::to_string(k));
            EXPECT_EQ(c.periods[k].kind, 1);
            for (int s = 1; s <= c.nstudents; ++s) {
                EXPECT_EQ(c.students[s].absences[k], std::to_string(k + s) + "    ") << s;
            }
        }
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// After Another on a class with days the next period is by hand, but a range may still be
// chosen instead: its grid and dates come, and the title box goes.
TEST_F(AttendanceWindows, AfterAnotherARangeMayStillBeChosen)
{
    frmAtsum w(2);
    ASSERT_TRUE(twtest::activate(&w));
    w.Hand->click();
    twtest::typekeys(QStringLiteral("Hand"));
    twtest::press(Qt::Key_Tab);
    twtest::typekeys(QStringLiteral("H"));
    w.another_Click();
    ASSERT_EQ(classes[2].nperiods, 1);
    ASSERT_EQ(QApplication::focusWidget(), w.Title) << twtest::focusname();
    w.Summary->setFocus(Qt::TabFocusReason);
    twtest::press(Qt::Key_Space);
    EXPECT_EQ(w.kind, 2);
    EXPECT_TRUE(w.ind->isHidden());
    EXPECT_FALSE(w.summ->isHidden());
    EXPECT_EQ(w.Grid1->Cols(), 9);
    w.ok_Click();
    twtest::pressaccess(Qt::Key_X);
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(classes[2].nperiods, 2);
    EXPECT_EQ(classes[2].periods[2].kind, 2);
    EXPECT_TRUE(boxes.shown.empty());
}

// Keys in the hand-entry grid that change no cell are no entry: a letter the class file lacks
// (refused beside the grid, a capital with its Shift), Tab out of the grid. Another stays off,
// the kind may still be chosen, and Exit closes without the entry message. A number typed is
// an entry.
TEST_F(AttendanceWindows, KeysThatChangeNoCellAreNoEntry)
{
    using twtest::press;
    for (const bool number : {false, true}) {
        SCOPED_TRACE(number ? "a number typed" : "refused letters only");
        frmAtsum w(2);
        ASSERT_TRUE(twtest::activate(&w));
        w.Hand->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Space);
        ASSERT_EQ(QApplication::focusWidget(), w.Title) << twtest::focusname();
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
        twtest::type(QStringLiteral(u"Ωλ"));
        EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"λ\" cannot be kept in a class file."));
        if (number) {
            twtest::type(QStringLiteral("4"));
        }
        press(Qt::Key_Tab);
        EXPECT_EQ(w.another->isEnabled(), number);
        EXPECT_EQ(w.typpe->isHidden(), number) << "the kind is locked only by an entry";
        twtest::pressaccess(Qt::Key_X);
        EXPECT_EQ(w.isVisible(), number) << "an entry without its title is not stored";
        EXPECT_EQ(boxes.shown.size(), number ? 1u : 0u);
        EXPECT_EQ(classes[2].nperiods, 0);
        boxes.shown.clear();
    }
}

// In the edit portal too: a refused letter in a hand period's grid, Backspace in an empty cell
// and the other keys that type nothing, and Tab or Escape pressed there, change nothing, so
// Escape closes without a question; a number typed asks.
TEST_F(AttendanceWindows, EditingKeysThatChangeNoCellAreNoEdit)
{
    AttPeriodRec hand;
    hand.title = "Hand";
    hand.code = "H";
    // The first student's lates were left empty.
    addperiod(classes[2], hand, {{}, {"3", "", noperiodcounts}, {"4", "2", noperiodcounts}, {"5", "3", noperiodcounts}});
    classes[2].changed = 0;
    const ClassRec before = classes[2];
    for (const bool number : {false, true}) {
        SCOPED_TRACE(number ? "a number typed" : "keys that change no cell");
        frmEatt w(2);
        ASSERT_TRUE(twtest::activate(&w));
        w.choose(1);
        w.Grid1->setFocus(Qt::TabFocusReason);
        w.Grid1->setSelection(1, 2, 1, 2);
        ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
        twtest::type(QStringLiteral(u"Ωλ"));
        for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
            w.Grid1->setSelection(1, 3, 1, 3);
            twtest::press(k);
            EXPECT_TRUE(w.isVisible()) << k.name;
            EXPECT_EQ(w.Grid1->TextMatrix(1, 3), "") << k.name;
        }
        if (number) {
            twtest::type(QStringLiteral("9"));
            boxes.answer(mb::Yes);
        }
        EXPECT_EQ(w.edited, number);
        twtest::press(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(boxes.shown.size(), number ? 1u : 0u);
        EXPECT_EQ(classes[2], before);
        boxes.shown.clear();
    }
}

// In the register Backspace on a day without a code, a letter that is no code, and the other keys
// that type nothing change no day: Escape closes without a question. A code typed asks.
TEST_F(AttendanceWindows, RegisterKeysThatChangeNoDayAreNoEdit)
{
    const ClassRec before = classes[2];
    for (const bool code : {false, true}) {
        SCOPED_TRACE(code ? "a code typed" : "keys that change no day");
        frmAtt w(2, 25);
        ASSERT_TRUE(twtest::activate(&w));
        w.Grid1->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
        w.Grid1->setSelection(1, 2, 1, 2);
        twtest::typekeys(QStringLiteral("x"));
        for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
            w.Grid1->setSelection(1, 2, 1, 2);
            twtest::press(k);
            EXPECT_TRUE(w.isVisible()) << k.name;
            EXPECT_EQ(w.Grid1->TextMatrix(1, 2).trimmed(), "") << k.name;
        }
        if (code) {
            twtest::typekeys(QStringLiteral("a"));
            EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "A");
            boxes.answer(mb::Yes);
        }
        EXPECT_EQ(w.datachanged, code ? 1 : 0);
        twtest::press(Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(boxes.shown.size(), code ? 1u : 0u);
        EXPECT_EQ(classes[2], before);
        boxes.shown.clear();
    }
}

TEST_F(AttendanceWindows, TwentyPeriodsAtMost)
{
    for (int k = 0; k < 19; ++k) {
        addperiod(classes[2], AttPeriodRec{}, {});
    }
    frmAtsum w(2);
    w.Hand->click();
    w.Title->setText("Last");
    w.code->setText("L");
    w.typedgrid = true;
    w.another_Click();
    EXPECT_EQ(classes[2].nperiods, 20);
    w.Title->setText("One more");
    w.code->setText("M");
    w.typedgrid = true;
    w.another_Click();
    EXPECT_EQ(classes[2].nperiods, 20);
    EXPECT_EQ(boxes.shown.back().text,
              "You have entered the maximum number of summary attendance periods allowed for this class.");
}

TEST_F(AttendanceWindows, EditPeriods)
{
    AttPeriodRec calc;
    calc.kind = 2;
    calc.startdate = perioddatetext(d(2004, 9, 1));
    calc.enddate = perioddatetext(d(2004, 9, 30));
    addperiod(classes[2], calc, {});
    AttPeriodRec hand;
    hand.title = "Hand";
    hand.code = "H";
    addperiod(classes[2], hand, {{}, {"3", "1", noperiodcounts}, {"4", "2", noperiodcounts}, {"5", "3", noperiodcounts}});
    classes[2].students[1].periodcounts[1] = " 2/ 5/ 1/ 0/";
    classes[2].students[1].absences[1] = "1    ";
    classes[2].changed = 0;
    frmEatt w(2);
    EXPECT_EQ(w.windowTitle(), "Edit  Summary Attendance Portal");
    EXPECT_EQ(w.List1->item(0)->text(), "2004-09-01- 2004-09-30 Calculated");
    w.choose(1);
    EXPECT_FALSE(w.calmess->isHidden());
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "4");  // 1 absence + 2 cuts + 1 special
    w.choose(2);
    EXPECT_TRUE(w.calmess->isHidden());
    EXPECT_EQ(w.Title->text(), "Hand");
    w.Grid1->setTextMatrix(2, 2, "");
    w.edited = true;
    w.choose(1);  // incomplete: the message, period 2 stays
    EXPECT_TRUE(boxes.shown.back().text.startsWith("You must fill in the TITLE and CODE"));
    EXPECT_EQ(w.period, 2);
    w.Grid1->setTextMatrix(2, 2, "7");
    w.validation = 1;
    w.exit_Click();
    EXPECT_EQ(classes[2].students[2].absences[2], "7    ");
    EXPECT_EQ(classes[2].changed, -1);
}

// Edit Summary Attendance opened from its menu with two hand periods and a calculated one; the
// student in the grid's first row is the class's first (Smith).
class EditPeriodKeys : public AttendanceWindows {
protected:
    void SetUp() override
    {
        AttendanceWindows::SetUp();
        AttPeriodRec t1;
        t1.title = "Term 1 Hand";
        t1.code = "T1";
        addperiod(classes[2], t1, {{}, {"3", "1", noperiodcounts}, {"4", "2", noperiodcounts}, {"5", "3", noperiodcounts}});
        AttPeriodRec t2 = t1;
        t2.title = "Term 2 Hand";
        t2.code = "T2";
        addperiod(classes[2], t2, {{}, {"6", "0", noperiodcounts}, {"7", "0", noperiodcounts}, {"8", "0", noperiodcounts}});
        AttPeriodRec calc;
        calc.kind = 2;
        calc.startdate = perioddatetext(d(2004, 9, 1));
        calc.enddate = perioddatetext(d(2004, 9, 30));
        addperiod(classes[2], calc, {});
        classes[2].changed = 0;
        installattendanceportals();
    }
    void TearDown() override
    {
        for (const char* name : {"frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
            setportalopener(name, {});
        }
        AttendanceWindows::TearDown();
    }

    // Opens the window from its menu's opener and runs `drive` on it, activated.
    void run(const std::function<void(frmEatt&)>& drive)
    {
        ScriptedModal modal([&](QDialog& d) {
            auto* w = qobject_cast<frmEatt*>(&d);
            ASSERT_TRUE(w);
            ASSERT_TRUE(twtest::activate(w));
            drive(*w);
        });
        curclass = 2;
        openportal("frmEatt");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmEatt"});
    }

    static void clickperiod(frmEatt& w, int row)
    {
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(w.List1->item(row)).center());
        QCoreApplication::processEvents();
    }

    // The period shown, and the one highlighted in the list (from 1; 0 none).
    static std::pair<int, int> shownandhighlighted(const frmEatt& w)
    {
        const QList<QListWidgetItem*> sel = w.List1->selectedItems();
        return {w.period, sel.size() == 1 ? w.List1->row(sel.front()) + 1 : 0};
    }

    static void presskeys(std::initializer_list<Qt::Key> keys, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        for (Qt::Key k : keys) {
            twtest::press(k, mods);
        }
    }
};

// A click on "Term 1 Hand", then Down, shows "Term 2 Hand", and what is typed goes to it. An
// edited period is stored before an arrow leaves it, as before a click; an incomplete one is
// refused with the entry message as the keyboard comes back to the list, and the highlight stays
// on the period shown. A title typed is in the list when an arrow leaves its period.
TEST_F(EditPeriodKeys, ArrowsChooseThePeriodTheyHighlight)
{
    using P = std::pair<int, int>;
    run([&](frmEatt& w) {
        clickperiod(w, 0);
        EXPECT_EQ(shownandhighlighted(w), P(1, 1));
        ASSERT_EQ(QApplication::focusWidget(), w.List1) << twtest::focusname();
        twtest::press(Qt::Key_Down);
        EXPECT_EQ(shownandhighlighted(w), P(2, 2));
        EXPECT_EQ(w.Title->text(), "Term 2 Hand");
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "6");
        EXPECT_EQ(classes[2].changed, 0) << "an unedited period is not stored";

        // Typed into Term 2, stored when Up leaves it.
        presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
        ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
        twtest::typekeys(QStringLiteral("9"));
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "9");
        presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), w.List1) << twtest::focusname();
        twtest::press(Qt::Key_Up);
        EXPECT_EQ(shownandhighlighted(w), P(1, 1));
        EXPECT_EQ(classes[2].students[1].absences[2], "9    ");
        EXPECT_EQ(classes[2].students[1].absences[1], "3    ");
        EXPECT_EQ(classes[2].changed, -1);
        EXPECT_FALSE(w.edited);

        // An incomplete period: the message, and Term 1 stays shown and highlighted.
        presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
        twtest::press(Qt::Key_Backspace);
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "");
        presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, Qt::ShiftModifier);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("You must fill in the TITLE and CODE"));
        EXPECT_EQ(shownandhighlighted(w), P(1, 1));
        EXPECT_EQ(w.List1->currentRow(), 0);
        EXPECT_EQ(w.Title->text(), "Term 1 Hand");
        EXPECT_EQ(QApplication::focusWidget(), w.Grid1) << "the message sends the keyboard to the grid";
        twtest::typekeys(QStringLiteral("4"));
        EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "4");
        presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, Qt::ShiftModifier);
        twtest::press(Qt::Key_Down);
        EXPECT_EQ(shownandhighlighted(w), P(2, 2));
        EXPECT_EQ(classes[2].students[1].absences[1], "4    ");
        EXPECT_EQ(boxes.shown.size(), 1u);

        // A title typed shows in the list once an arrow leaves its period.
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.Title) << twtest::focusname();
        twtest::typekeys(QStringLiteral("Spring"));
        twtest::press(Qt::Key_Tab, Qt::ShiftModifier);
        twtest::press(Qt::Key_Down);
        EXPECT_EQ(shownandhighlighted(w), P(3, 3));
        EXPECT_EQ(w.List1->item(1)->text(), "Spring");
        EXPECT_FALSE(w.calmess->isHidden());
        EXPECT_EQ(classes[2].periods[2].title, "Spring");

        // Home goes back to the first period; Exit stores the one shown.
        twtest::press(Qt::Key_Home);
        EXPECT_EQ(shownandhighlighted(w), P(1, 1));
        EXPECT_EQ(w.Title->text(), "Term 1 Hand");
        w.exit->click();
    });
    EXPECT_EQ(classes[2].students[1].absences[1], "4    ");
    EXPECT_EQ(classes[2].students[1].absences[2], "9    ");
    EXPECT_EQ(classes[2].students[2].absences[2], "7    ");
}

// The keyboard coming back to the list, by Tab or Shift+Tab, stores the period shown before any
// other is chosen there, as a press of the mouse on the list does: its counts, its title (which
// the list then shows) and code. An incomplete one is refused as it comes, with the entry message
// once, and the keyboard goes to what is missing.
TEST_F(EditPeriodKeys, TheKeyboardComingToTheListStoresThePeriodShown)
{
    using P = std::pair<int, int>;
    struct Case {
        const char* what;
        std::function<void(frmEatt&)> edit;  // from the list, Term 1 shown; ends where it typed
        std::function<void()> tolist;
        bool stored;
        std::function<QWidget*(frmEatt&)> sent;  // where the entry message sends the keyboard
    };
    auto back = [] { presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, Qt::ShiftModifier); };
    auto round = [] { presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}); };  // Exit, Cancel, the list
    auto cell = [](const char* typed) {
        return [typed](frmEatt&) {
            presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
            twtest::typekeys(QString::fromLatin1(typed));
        };
    };
    const Case cases[] = {
        {"a count, Shift+Tab back", cell("9"), back, true, nullptr},
        {"a count, Tab round", cell("8"), round, true, nullptr},
        {"a title, Shift+Tab back",
         [](frmEatt&) {
             twtest::press(Qt::Key_Tab);
             twtest::press(Qt::Key_End);
             twtest::typekeys(QStringLiteral(" A"));
             twtest::press(Qt::Key_Tab);
             twtest::typekeys(QStringLiteral("X"));
         },
         [] { presskeys({Qt::Key_Tab, Qt::Key_Tab}, Qt::ShiftModifier); }, true, nullptr},
        {"a count cleared, Shift+Tab back",
         [](frmEatt&) {
             presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
             twtest::press(Qt::Key_Backspace);
         },
         back, false, [](frmEatt& w) -> QWidget* { return w.Grid1; }},
        {"the code cleared, Shift+Tab back",
         [](frmEatt&) {
             presskeys({Qt::Key_Tab, Qt::Key_Tab});
             twtest::press(Qt::Key_End);
             presskeys({Qt::Key_Backspace, Qt::Key_Backspace});
         },
         [] { presskeys({Qt::Key_Tab, Qt::Key_Tab}, Qt::ShiftModifier); }, false,
         [](frmEatt& w) -> QWidget* { return w.code; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        boxes.shown.clear();
        classes[2].changed = 0;
        const Text absences = classes[2].students[1].absences[1];
        const Text title = classes[2].periods[1].title;
        run([&](frmEatt& w) {
            clickperiod(w, 0);
            ASSERT_EQ(QApplication::focusWidget(), w.List1) << twtest::focusname();
            k.edit(w);
            ASSERT_TRUE(w.edited);
            k.tolist();
            if (k.stored) {
                EXPECT_EQ(QApplication::focusWidget(), w.List1) << twtest::focusname();
                EXPECT_TRUE(boxes.shown.empty());
                EXPECT_FALSE(w.edited);
                EXPECT_EQ(classes[2].changed, -1);
                EXPECT_EQ(classes[2].students[1].absences[1], fixtext(toclass(w.Grid1->TextMatrix(1, 2)), 5));
                EXPECT_EQ(classes[2].periods[1].title, toclass(w.Title->text()));
                EXPECT_EQ(classes[2].periods[1].code, toclass(w.code->text()));
                EXPECT_EQ(w.List1->item(0)->text(), w.Title->text());
                EXPECT_EQ(shownandhighlighted(w), P(1, 1));
                // Stored already: Cancel has nothing to ask and the period stays stored.
                w.cancel->click();
                EXPECT_TRUE(boxes.shown.empty());
                return;
            }
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].text.startsWith("You must fill in the TITLE and CODE"));
            EXPECT_EQ(QApplication::focusWidget(), k.sent(w)) << twtest::focusname();
            EXPECT_TRUE(w.edited);
            EXPECT_EQ(classes[2].changed, 0);
            EXPECT_EQ(shownandhighlighted(w), P(1, 1));
            // Kept on screen, unstored: Cancel asks before it goes.
            boxes.answer(mb::Yes);
            w.cancel->click();
            ASSERT_EQ(boxes.shown.size(), 2u);
            EXPECT_EQ(boxes.shown[1].title, "CANCEL");
        });
        if (k.stored) {
            EXPECT_NE(classes[2].students[1].absences[1] + classes[2].periods[1].title, absences + title);
        } else {
            EXPECT_EQ(classes[2].students[1].absences[1], absences);
            EXPECT_EQ(classes[2].changed, 0);
        }
    }
}

// Before any period is chosen the keyboard reaches the list by Tab: the first arrow chooses the
// period it rests on, Enter the one it rests on; a click on the period shown stores its edits.
TEST_F(EditPeriodKeys, EnterAndTheFirstArrowChooseAPeriod)
{
    using P = std::pair<int, int>;
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        P shown;
    } cases[] = {
        {"Down", {Qt::Key_Down}, {1, 1}},
        {"Up", {Qt::Key_Up}, {1, 1}},
        {"Down, Down", {Qt::Key_Down, Qt::Key_Down}, {2, 2}},
        {"Enter", {Qt::Key_Return}, {1, 1}},
        {"End", {Qt::Key_End}, {3, 3}},
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Enter}, {1, 1}},
        {"End, Up", {Qt::Key_End, Qt::Key_Up}, {2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        run([&](frmEatt& w) {
            // The window opens with the keyboard on Exit or on the list; Tab goes round to it.
            for (int i = 0; i < 4 && QApplication::focusWidget() != w.List1; ++i) {
                twtest::press(Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), w.List1) << twtest::focusname();
            EXPECT_EQ(shownandhighlighted(w), P(0, 0));
            EXPECT_TRUE(w.Grid1->isHidden());
            for (Qt::Key key : k.keys) {
                twtest::press(key);
            }
            EXPECT_EQ(shownandhighlighted(w), k.shown);
            EXPECT_FALSE(w.Grid1->isHidden());
            w.cancel->click();
        });
    }
    // A click on the period shown, after an edit, stores it.
    run([&](frmEatt& w) {
        clickperiod(w, 1);
        presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
        twtest::typekeys(QStringLiteral("12"));
        clickperiod(w, 1);
        EXPECT_EQ(shownandhighlighted(w), P(2, 2));
        EXPECT_FALSE(w.edited);
        EXPECT_EQ(classes[2].students[1].absences[2], "12   ");
        w.cancel->click();
    });
    EXPECT_TRUE(boxes.shown.empty());
}

// In the grid, a cell the keyboard left and came back to starts afresh: the first key typed
// replaces it. Coming back to the window is no leaving: the typing goes on.
TEST_F(EditPeriodKeys, ACellComeBackToStartsAfresh)
{
    struct Case {
        const char* what;
        std::function<void(frmEatt&)> away;
        const char* cell;
    } cases[] = {
        {"Shift+Tab to the code, Tab back",
         [](frmEatt&) {
             twtest::press(Qt::Key_Tab, Qt::ShiftModifier);
             twtest::press(Qt::Key_Tab);
         },
         "6"},
        {"Right to the lates, Left back",
         [](frmEatt&) {
             twtest::press(Qt::Key_Right);
             twtest::press(Qt::Key_Left);
         },
         "6"},
        {"a click on the title, a click back on the cell",
         [](frmEatt& w) {
             QTest::mouseClick(w.Title, Qt::LeftButton);
             auto [cell, at] = w.Grid1->cellpoint(1, 2);
             QTest::mouseClick(cell, Qt::LeftButton, {}, at);
         },
         "6"},
        {"to the list, Down and Up, back by Tab",
         [](frmEatt&) {
             for (int i = 0; i < 3; ++i) twtest::press(Qt::Key_Tab, Qt::ShiftModifier);
             twtest::press(Qt::Key_Down);
             twtest::press(Qt::Key_Up);
             for (int i = 0; i < 3; ++i) twtest::press(Qt::Key_Tab);
         },
         "6"},
        {"another window and back",
         [](frmEatt& w) {
             QWidget other(&w, Qt::Window);  // a window of its own the modal one does not block
             ASSERT_TRUE(twtest::activate(&other));
             ASSERT_TRUE(twtest::activate(&w));
         },
         "56"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        run([&](frmEatt& w) {
            clickperiod(w, 0);
            presskeys({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab});
            ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
            twtest::typekeys(QStringLiteral("5"));
            EXPECT_EQ(w.Grid1->TextMatrix(1, 2), "5");
            k.away(w);
            ASSERT_EQ(QApplication::focusWidget(), w.Grid1) << twtest::focusname();
            ASSERT_EQ(w.Grid1->Row(), 1);
            ASSERT_EQ(w.Grid1->Col(), 2);
            twtest::typekeys(QStringLiteral("6"));
            EXPECT_EQ(w.Grid1->TextMatrix(1, 2), k.cell);
            w.exit->click();
        });
        EXPECT_EQ(classes[2].students[1].absences[1], fixtext(k.cell, 5));
    }
}

// The kind of a new period chosen with the keyboard in the Summary Attendance Portal opened from
// its menu: Tab reaches the options with none chosen, and the arrow that moves the keyboard to
// an option chooses it, as a click does.
TEST_F(AttendanceWindows, AnArrowChoosesTheKindOfANewPeriod)
{
    installattendanceportals();
    struct Case {
        const char* what;
        Qt::Key key;  // on "Summary--Range of Dates", where Tab stops
        Integer kind;  // 1 by hand, 2 calculated
    } cases[] = {
        {"Down: by hand", Qt::Key_Down, 1},
        {"Space: the range of dates", Qt::Key_Space, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScriptedModal modal([&](QDialog& d) {
            auto* w = qobject_cast<frmAtsum*>(&d);
            ASSERT_TRUE(w);
            ASSERT_TRUE(twtest::activate(w));
            for (int i = 0; i < 8 && QApplication::focusWidget() != w->Summary; ++i) {
                twtest::press(Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), w->Summary) << twtest::focusname();
            EXPECT_EQ(w->kind, 0) << "Tab chose an option";
            twtest::press(k.key);
            EXPECT_EQ(w->kind, k.kind);
            EXPECT_TRUE(w->Hand->isChecked() == (k.kind == 1) && w->Summary->isChecked() == (k.kind == 2));
            EXPECT_FALSE(w->Grid1->isHidden());
            EXPECT_EQ(w->ind->isHidden(), k.kind != 1);
            EXPECT_EQ(w->summ->isHidden(), k.kind != 2);
            if (k.kind == 1) {
                EXPECT_EQ(QApplication::focusWidget(), w->Title) << twtest::focusname();
            }
            w->cancel->click();
        });
        curclass = 2;
        openportal("frmAtsum");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmAtsum"});
    }
    EXPECT_EQ(classes[2].nperiods, 0);
    for (const char* name : {"frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
        setportalopener(name, {});
    }
}

TEST_F(AttendanceWindows, DeletePeriods)
{
    for (const char* t : {"P1", "P2", "P3"}) {
        AttPeriodRec p;
        p.title = t;
        p.code = t;
        addperiod(classes[2], p, {});
    }
    frmDatt w(2);
    EXPECT_EQ(w.windowTitle(), "Delete Attendance Portal");
    EXPECT_EQ(w.List1->item(1)->text(), "P2\tP2");
    w.delete_Click();
    EXPECT_EQ(boxes.shown.back().text, "You must select an attendance summary to delete or press Exit.");
    w.List1->setCurrentRow(0);
    boxes.answer(mb::Cancel);
    w.delete_Click();
    EXPECT_EQ(classes[2].nperiods, 3);
    EXPECT_EQ(boxes.shown.back().text, "Delete P1?");
    EXPECT_EQ(boxes.shown.back().title, "Delete Portal");
    w.List1->setCurrentRow(0);
    boxes.answer(mb::OK);
    w.delete_Click();
    EXPECT_EQ(classes[2].nperiods, 2);
    EXPECT_EQ(classes[2].periods[1].title, "P2");
    EXPECT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->currentRow(), -1);
}

TEST_F(AttendanceWindows, MenuNamesOpenTheWindows)
{
    installattendanceportals();
    std::vector<QString> shown;
    ScriptedModal modal([&](QDialog& d) { shown.push_back(d.windowTitle()); });
    opcode = 112;
    openportal("frmAtt");
    for (const char* name : {"frmAtsum", "frmEatt", "frmDatt"}) {
        openportal(name);
    }
    EXPECT_EQ(shown, (std::vector<QString>{"View Daily Attendance Portal", "Summary Attendance Portal",
                                           "Edit  Summary Attendance Portal", "Delete Attendance Portal"}));
    opcode = 15;
    openportal("frmAtt");
    ASSERT_NE(openregister(), nullptr);
    EXPECT_EQ(openregister()->windowTitle(), "Enter Attendance Portal");
    EXPECT_FALSE(openregister()->isModal());
    openregister()->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openregister(), nullptr);
    for (const char* name : {"frmAtt", "frmAtsum", "frmEatt", "frmDatt"}) {
        setportalopener(name, {});
    }
}

}  // namespace
