// The Printer Portal holds its titles, periods and students by who they are: a title or period
// deleted, renamed or added while it is open moves no choice onto another, and back in front it
// shows the class as it is.
#include <QApplication>
#include <QLocale>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

#include "attendance/attendance.h"
#include "core/classwatch.h"
#include "core/text.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "reportui/install.h"
#include "support/keyboard.h"
#include "uitest.h"

using namespace tw;

namespace {

class Follow : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        putclass();
        installreportuiportals();
    }
    // Twelve titles "Title 1".., three periods "Period 1"..; students Student001.. ; each title and
    // period one of its own, as a class file read gives them.
    static void putclass()
    {
        reporttest::gradedclass(4, 12, 3);
        ClassRec& c = classes[1];
        for (int t = 1; t <= c.ntitles; ++t) {
            c.titles[static_cast<std::size_t>(t)].row.renew();
        }
        for (int p = 1; p <= c.nperiods; ++p) {
            c.periods[static_cast<std::size_t>(p)].row.renew();
        }
        c.inuse = 10;
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmprintall*>(w)) {
                w->close();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The entry whose text is `text`, reached from the top of the list with the arrow keys.
    static void choosebykeys(QListWidget* list, const QString& text)
    {
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_End);  // a key that moves chooses: Home alone may stay put
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < list->count() && !(list->currentItem() && list->currentItem()->text() == text); ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        ASSERT_TRUE(list->currentItem());
        ASSERT_EQ(list->currentItem()->text(), text);
        ASSERT_TRUE(list->currentItem()->isSelected());
    }

    static QStringList texts(const QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) {
            out << l->item(i)->text();
        }
        return out;
    }

    ScriptedMsgBox boxes;
};

// One Grade and One Summary Attendance with an entry chosen after an earlier one was deleted
// under the portal (the portal not brought back to the front, so its list still shows the
// deleted one): the title or period of that name is printed, or the choice refused when it is
// the one deleted.
TEST_F(Follow, TheTitleOrPeriodChosenIsTheOnePrintedAfterAnEarlierOneWasDeleted)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;
        const char* option;  // onegrade or attfullone
        const char* chosen;  // the entry's text
        const char* printed;  // the title or period of the run ("" refused)
    } cases[] = {
        {"Title 1 deleted, Title 3", [](ClassRec& c) { ASSERT_TRUE(deletetitle(c, 1)); }, "onegrade", "Title 3",
         "Title 3"},
        {"Title 1 deleted, Title 12 (the last)", [](ClassRec& c) { ASSERT_TRUE(deletetitle(c, 1)); }, "onegrade",
         "Title 12", "Title 12"},
        {"Title 1 deleted, Title 1", [](ClassRec& c) { ASSERT_TRUE(deletetitle(c, 1)); }, "onegrade", "Title 1",
         ""},
        {"Title 4 deleted, Title 5", [](ClassRec& c) { ASSERT_TRUE(deletetitle(c, 4)); }, "onegrade", "Title 5",
         "Title 5"},
        {"Period 1 deleted, Period 2", [](ClassRec& c) { deleteperiod(c, 1); }, "attfullone", "Period 2",
         "Period 2"},
        {"Period 1 deleted, Period 3 (the last)", [](ClassRec& c) { deleteperiod(c, 1); }, "attfullone",
         "Period 3", "Period 3"},
        {"Period 2 deleted, Period 2", [](ClassRec& c) { deleteperiod(c, 2); }, "attfullone", "Period 2", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        putclass();
        boxes.shown.clear();
        printmode = 1;
        frmprintall* w = uitest::openedportal();
        ASSERT_TRUE(w);
        ASSERT_TRUE(twtest::activate(w));  // in front before the change: it is not told of it
        auto* option = w->findChild<QRadioButton*>(k.option);
        option->click();
        k.change(classes[1]);
        QListWidget* list = option == w->onegrade ? w->lsttitle : w->lstatt;
        choosebykeys(list, QString::fromLatin1(k.chosen));
        ScriptedModal prompt(uitest::continueprompt());
        w->preview->click();
        frmprintpre* pre = openpreview();
        if (*k.printed == 0) {
            EXPECT_EQ(pre, nullptr) << "printed a title or period other than the one chosen";
            const QString refusal = option == w->onegrade
                                        ? "Choose the TITLE of the evaluation item you wish to print."
                                        : "Choose the TITLE of the attendance period you wish to print.";
            EXPECT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(!boxes.shown.empty() && boxes.shown[0].text == refusal);
        } else if (pre) {
            const RunSnapshot& snap = pre->run()->snap;
            const Text shown = option == w->onegrade ? snap.cls->titles[static_cast<std::size_t>(snap.titleindex)].title
                                                     : snap.cls->periods[static_cast<std::size_t>(snap.periodindex)].title;
            EXPECT_EQ(trim(shown), k.printed);
        } else {
            ADD_FAILURE() << "refused: " << (boxes.shown.empty() ? std::string() : boxes.shown[0].text.toStdString());
        }
        if (pre) {
            pre->close();
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Told that its class changed behind it (a command of the class window ended), the portal lists
// the periods of the class as it is, the period chosen before still chosen. The class is changed
// here directly: the test support has no class-window driver for deleting a period (the titles
// and students are followed through the real commands in the portal-behind tests).
TEST_F(Follow, BehindItShowsThePeriodsAsTheyAreWithTheChoiceKept)
{
    printmode = 1;
    frmprintall* w = uitest::openedportal();
    ASSERT_TRUE(w);
    ASSERT_TRUE(twtest::activate(w));
    ClassRec& c = classes[1];
    w->attfullone->click();
    choosebykeys(w->lstatt, "Period 3");

    QWidget other;
    ASSERT_TRUE(twtest::activate(&other));
    deleteperiod(c, 1);
    const QStringList shown = texts(w->lstatt);
    ASSERT_TRUE(twtest::activate(w));
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(w->lstatt), shown) << "rebuilt as it came to the front";
    ASSERT_TRUE(twtest::activate(&other));
    announceclasschange(1);

    QStringList periods;
    for (int p = 1; p <= c.nperiods; ++p) {
        periods << fromclass(trim(c.periods[static_cast<std::size_t>(p)].title));
    }
    EXPECT_EQ(texts(w->lstatt), periods);
    const ReportChoice choice = w->choice();
    ASSERT_GE(choice.periodindex, 1);
    EXPECT_EQ(trim(c.periods[static_cast<std::size_t>(choice.periodindex)].title), "Period 3");
}

}  // namespace

namespace {

// Month range of the portal's boxes as the teacher reads them, and of the run they start.
QString boxesof(const frmprintall* w)
{
    return w->startmonth->text() + ' ' + w->strtyear->text() + " - " + w->endmonth->text() + ' ' + w->enyear->text();
}

}  // namespace

// The class's days changed behind the portal (Date Setting): the month boxes keep the range
// chosen where the class still has it, and come within the class's months where it no longer
// does; what a run takes is what they show, and the arrows stop at the class's new ends.
TEST_F(Follow, TheMonthRangeFollowsTheClassDays)
{
    struct Case {
        const char* what;
        MonthRange days;     // the class's days after the change
        const char* shown;   // the boxes after it
        bool back, forward;  // the first month's arrows
    };
    const Case cases[] = {
        {"longer at both ends", {9, 2026, 4, 2027}, "December 2026 - January 2027", true, true},
        {"the first month later than the one chosen", {1, 2027, 2, 2027}, "January 2027 - January 2027", false, true},
        {"the last month earlier than the one chosen", {11, 2026, 12, 2026}, "December 2026 - December 2026", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        putclass();
        makedays(classes[1], MonthRange{11, 2026, 2, 2027});
        printmode = 1;
        frmprintall* w = uitest::openedportal();
        ASSERT_TRUE(w);
        ASSERT_TRUE(twtest::activate(w));
        w->allatt->click();
        w->Command2->click();  // December
        w->Command3->click();  // January
        ASSERT_EQ(boxesof(w), "December 2026 - January 2027");
        makedays(classes[1], k.days);
        announceclasschange(1);
        EXPECT_EQ(boxesof(w), k.shown);
        const ReportChoice c = w->choice();
        EXPECT_EQ(QString("%1 %2 - %3 %4")
                      .arg(QLocale::c().standaloneMonthName(c.frommonth))
                      .arg(c.fromyear)
                      .arg(QLocale::c().standaloneMonthName(c.tomonth))
                      .arg(c.toyear),
                  k.shown);
        EXPECT_EQ(w->Command1->isEnabled(), k.back);
        EXPECT_EQ(w->Command2->isEnabled(), k.forward);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
