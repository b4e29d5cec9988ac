// The user's date order and the names of months and weekdays.
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

#include "platform/locale.h"

using namespace tw;

namespace {

class Locale : public testing::Test {
protected:
    void TearDown() override { resetuserlocale(); }
};

TEST_F(Locale, ShortDateOrder)
{
    const std::pair<QLocale, QChar> table[] = {
        {QLocale(QLocale::German, QLocale::Germany), 'D'},
        {QLocale(QLocale::English, QLocale::UnitedStates), 'M'},
        {QLocale(QLocale::Swedish, QLocale::Sweden), 'Y'},
    };
    for (const auto& [locale, order] : table) {
        setuserlocale(locale);
        EXPECT_EQ(shortdateformat(), locale.dateFormat(QLocale::ShortFormat));
        EXPECT_EQ(shortdateorder(), order) << locale.name().toStdString();
    }
    // A format of its own wins over the locale's, and is taken in upper case.
    setshortdateformat("yyyy-MM-dd");
    EXPECT_EQ(shortdateorder(), QChar('Y'));
    setshortdateformat("");
    EXPECT_EQ(shortdateorder(), QChar('Y'));  // Swedish again
    resetuserlocale();
    const QString system = QLocale::system().dateFormat(QLocale::ShortFormat);
    EXPECT_EQ(shortdateformat(), system.contains("MMM") ? QString("M/d/yyyy") : system);
}

TEST_F(Locale, AShortDateThatSpellsTheMonthIsReadAsNumbers)
{
    // The "C" locale of a machine without a language setting writes "d MMM yyyy", which no
    // date reader of the program can read back.
    setuserlocale(QLocale::c());
    const QString f = shortdateformat();
    EXPECT_FALSE(f.contains("MMM")) << f.toStdString();
    EXPECT_EQ(QDate(2026, 12, 15).toString(f), "12/15/2026");
    EXPECT_EQ(shortdateorder(), QChar('M'));
}

TEST_F(Locale, MonthAndWeekdayNames)
{
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(monthname(1), "January");
    EXPECT_EQ(monthname(12), "December");
    EXPECT_EQ(monthname(12, true), "Dec");
    EXPECT_EQ(weekdayname(1), "Sunday");
    EXPECT_EQ(weekdayname(2), "Monday");
    EXPECT_EQ(weekdayname(7), "Saturday");
    EXPECT_EQ(weekdayname(7, true), "Sat");
    EXPECT_EQ(monthname(0), "");
    EXPECT_EQ(monthname(13), "");
    EXPECT_EQ(weekdayname(8), "");
    setuserlocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(monthname(3), "März");
    EXPECT_EQ(weekdayname(1), "Sonntag");
}

}  // namespace
