// The Printer Portal on each of its tabs and the preview open wholly on a 1280x1024 and on a
// 1024x768 screen with every control readable; Tab leaves the portal's date boxes.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "mainwindow/fitwindow.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "support/dateboxtest.h"
#include "support/layoutcheck.h"
#include "support/localeguard.h"
#include "uitest.h"

using namespace tw;

namespace {

class ReportLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        // A class with grade titles, periods and attendance days, so that every tab has work.
        ClassRec c = twtest::makeclass(12, 6, 0, 2, 0, 3);
        c.ndays = 2;
        c.days.resize(3);
        c.days[1].daydate = QDate(1899, 12, 30).daysTo(QDate(2026, 11, 2));
        c.days[2].daydate = QDate(1899, 12, 30).daysTo(QDate(2027, 2, 26));
        c.inuse = 10;
        classes[1] = c;
        curclass = 1;
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ScriptedMsgBox boxes;
};

TEST_F(ReportLayout, PrinterPortalOnEveryTabAndOption)
{
    // Each tab with each of its reports chosen (each shows its own boxes), and the roll book
    // with its date range.
    using Pick = QRadioButton* frmprintall::*;
    struct Case {
        int tab;
        std::vector<Pick> picks;
    };
    const Case cases[] = {
        {0, {&frmprintall::allgrades, &frmprintall::missing, &frmprintall::rollbook,
             &frmprintall::rollbookTitle, &frmprintall::allatt, &frmprintall::attfullone,
             &frmprintall::onegrade, &frmprintall::allattsumm}},
        {1, {&frmprintall::allgrades1, &frmprintall::missing1, &frmprintall::oneatt,
             &frmprintall::gradesummary, &frmprintall::sumatt}},
        {2, {&frmprintall::Option1, &frmprintall::Option5, &frmprintall::Option2, &frmprintall::Option3,
             &frmprintall::Option4}},
        {3, {&frmprintall::fullclass, &frmprintall::onestudent, &frmprintall::sumgrades}},
    };
    for (const Case& k : cases) {
        auto make = [tab = k.tab] {
            printmode = static_cast<Integer>(tab + 1);
            auto* w = new frmprintall;
            w->TabStrip1->setCurrentIndex(tab);
            return w;
        };
        for (std::size_t i = 0; i < k.picks.size(); ++i) {
            twtest::expectusable("tab " + std::to_string(k.tab) + " report " + std::to_string(i), make,
                                 [pick = k.picks[i]](QWidget* w) { (static_cast<frmprintall*>(w)->*pick)->click(); });
        }
    }
    twtest::expectusable("the roll book by dates", [] {
        printmode = 1;
        return new frmprintall;
    }, [](QWidget* w) {
        auto* p = static_cast<frmprintall*>(w);
        p->TabStrip1->setCurrentIndex(0);
        p->rollbook->click();
        p->some_date->click();
        EXPECT_TRUE(p->datestart->isVisibleTo(p));
    });
}

// The roll book by a range of dates: the portal's date boxes shown.
void rollbookbydates(frmprintall& w)
{
    w.TabStrip1->setCurrentIndex(0);
    w.rollbook->click();
    w.some_date->click();
    ASSERT_TRUE(w.datestart->isVisibleTo(&w));
}

TEST_F(ReportLayout, TabLeavesThePortalsDateBoxes)
{
    printmode = 1;
    frmprintall w;
    rollbookbydates(w);
    twtest::expecttableaves(w.datestart, w.dateend);
}

// The roll book's range typed key by key in the user's own form: each date stays in its box
// and is the range the report is asked for, a two-digit year read as 1930 to 2029.
TEST_F(ReportLayout, TheDateRangeTypedKeyByKeyIsTheReportsRange)
{
    struct Case {
        QLocale locale;
        const char* start;
        const char* end;
        QDate from, to;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "9/1/2026", "12/25/2026", QDate(2026, 9, 1),
         QDate(2026, 12, 25)},
        {QLocale(QLocale::German, QLocale::Germany), "01.02.2030", "15.12.29", QDate(2030, 2, 1),
         QDate(2029, 12, 15)},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "1/2/27", "31/12/2027", QDate(2027, 2, 1),
         QDate(2027, 12, 31)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + k.start);
        twtest::LocaleGuard keep(k.locale);
        printmode = 1;
        frmprintall w;
        rollbookbydates(w);
        twtest::typedate(w.some_date, w.datestart, QString::fromLatin1(k.start), w.dateend);
        twtest::typedate(w.datestart, w.dateend, QString::fromLatin1(k.end), w.printcode);
        const QDate epoch(1899, 12, 30);
        const ReportChoice c = w.choice();
        EXPECT_EQ(c.datestart, epoch.daysTo(k.from));
        EXPECT_EQ(c.dateend, epoch.daysTo(k.to));
    }
}

TEST_F(ReportLayout, PreviewFitsTheScreenWithItsFrame)
{
    frmprintpre* w = showpreview(runreport(19));
    ASSERT_TRUE(w);
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(avail.contains(w->geometry().marginsAdded(framereserve)))
        << w->geometry().width() << "x" << w->geometry().height() << " on " << avail.width() << "x"
        << avail.height();
    for (const QRect& screen : twtest::screens) {
        SCOPED_TRACE(std::to_string(screen.width()) + "x" + std::to_string(screen.height()));
        const auto problems = twtest::layoutproblems(w, screen);
        EXPECT_TRUE(problems.empty()) << twtest::joined(problems);
    }
}

}  // namespace
