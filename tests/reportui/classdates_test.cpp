// The roll book by date of a class whose dates were written month first (the sample class as a
// first start under en_US copied it), chosen in the Printer Portal under a day-first form: the
// columns in the order of the days, and a range keeping the titles dated in it.
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>
#include <vector>

#include "core/settings.h"
#include "platform/locale.h"
#include "reportui/frmprintall.h"
#include "support/dateboxtest.h"
#include "support/localeguard.h"
#include "uitest.h"

using namespace tw;

namespace {

// The sample class with its title dates month first, as its copy under en_US holds them.
ClassRec monthfirstsample()
{
    ClassRec c = sampleclass();
    const char* dates[] = {"9/19/2025", "9/26/2025", "10/10/2025", "10/24/2025", "11/7/2025", "11/14/2025"};
    EXPECT_EQ(c.ntitles, 6);
    for (int t = 1; t <= 6 && t <= c.ntitles; ++t) {
        c.titles[static_cast<std::size_t>(t)].itemdate = dates[t - 1];
    }
    c.termstart = "9/8/2025";
    c.termend = "1/23/2026";
    return c;
}

// The heading row of the run's work grid: the codes of the columns it prints.
std::vector<Text> headings(const ReportRun& run)
{
    std::vector<Text> out;
    for (int col = 1; col < run.snap.grid.cols; ++col) {
        out.emplace_back(trim(run.snap.grid.cell(0, col)));
    }
    return out;
}

// The run the portal's choice asks for, for every student of class 1.
std::shared_ptr<ReportRun> runof(frmprintall& w)
{
    ReportChoice choice = w.choice();
    for (int i = 1; i <= classes[1].nstudents; ++i) {
        choice.chosen.push_back(studentkey(classes[1], i));
    }
    opcode = 91;
    runstate = 1;
    return countchoice(choice);
}

class ClassDatesRollBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        emptytable();
        curclass = 1;
        classes[1] = monthfirstsample();
        classes[1].inuse = 10;
        nameid = 68;
    }
    void TearDown() override { resetuserlocale(); }
};

TEST_F(ClassDatesRollBook, ByDateOrdersAndChoosesByTheDaysTheClassMeant)
{
    struct Case {
        QLocale locale;
        const char* from;  // 19 October 2025 and 14 November 2025 as the teacher types them
        const char* to;
    };
    const Case cases[] = {
        {QLocale(QLocale::Arabic, QLocale::SaudiArabia), "19/10/2025", "14/11/2025"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "10/19/2025", "11/14/2025"},
        {QLocale(QLocale::German, QLocale::Germany), "19.10.2025", "14.11.2025"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString());
        twtest::LocaleGuard keep(k.locale);
        printmode = 1;
        frmprintall w;
        w.TabStrip1->setCurrentIndex(0);
        w.rollbook->click();
        w.all_date->click();
        std::shared_ptr<ReportRun> all = runof(w);
        ASSERT_TRUE(all);
        EXPECT_EQ(headings(*all), (std::vector<Text>{"RMQ", "WL", "PTT", "VP", "WCQ", "MV"}));
        // By Date - Select starts on the first and the last title's days.
        w.some_date->click();
        ASSERT_TRUE(w.datestart->isVisibleTo(&w));
        EXPECT_EQ(w.datestart->date(), QDate(2025, 9, 19));
        EXPECT_EQ(w.dateend->date(), QDate(2025, 11, 14));
        twtest::typedate(w.some_date, w.datestart, QString::fromLatin1(k.from), w.dateend);
        twtest::typedate(w.datestart, w.dateend, QString::fromLatin1(k.to), w.printcode);
        ASSERT_EQ(w.datestart->date(), QDate(2025, 10, 19));
        ASSERT_EQ(w.dateend->date(), QDate(2025, 11, 14));
        std::shared_ptr<ReportRun> some = runof(w);
        ASSERT_TRUE(some);
        EXPECT_EQ(headings(*some), (std::vector<Text>{"VP", "WCQ", "MV"}));
        w.close();
    }
}

}  // namespace
