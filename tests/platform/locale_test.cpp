// The user's date order and the names of months and weekdays.
#include <QDate>
#include <QLocale>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/locale.h"
#include "support/datelocales.h"
#include "support/localeguard.h"

using namespace tw;

namespace {

class Locale : public testing::Test {
protected:
    void TearDown() override { resetuserlocale(); }
};

void failunderhungarian()
{
    twtest::LocaleGuard keep(QLocale(QLocale::Hungarian, QLocale::Hungary));
    ASSERT_EQ(shortdateorder(), QChar('Y'));
    ASSERT_TRUE(false) << "fails on purpose";
}

// A locale set for a test is the system's again when the test fails half-way, so the tests after
// it in the same program see no locale they did not set.
TEST_F(Locale, AFailureUnderAGuardedLocaleLeavesNoneSet)
{
    const QString system = systemshortdateformat();
    ASSERT_NE(system, QStringLiteral("y. MM. dd."));
    EXPECT_FATAL_FAILURE(failunderhungarian(), "fails on purpose");
    EXPECT_EQ(systemshortdateformat(), system);
    EXPECT_EQ(userlocale(), QLocale::system());
}

TEST_F(Locale, ShortDateOrder)
{
    const std::pair<QLocale, QChar> table[] = {
        {QLocale(QLocale::German, QLocale::Germany), 'D'},
        {QLocale(QLocale::English, QLocale::UnitedStates), 'M'},
        {QLocale(QLocale::Swedish, QLocale::Sweden), 'Y'},
    };
    for (const auto& [locale, order] : table) {
        setuserlocale(locale);
        EXPECT_EQ(systemshortdateformat(), locale.dateFormat(QLocale::ShortFormat));
        EXPECT_EQ(shortdateorder(), order) << locale.name().toStdString();
    }
    // A format of its own wins over the locale's, and is taken in upper case.
    setshortdateformat("yyyy-MM-dd");
    EXPECT_EQ(shortdateorder(), QChar('Y'));
    setshortdateformat("");
    EXPECT_EQ(shortdateorder(), QChar('Y'));  // Swedish again
    resetuserlocale();
    const QString system = QLocale::system().dateFormat(QLocale::ShortFormat);
    EXPECT_EQ(systemshortdateformat(), system.contains("MMM") ? QString("M/d/yyyy") : system);
}

// Dates are written with a four-digit year, in the locale's own order and separators, so that a
// date of 2030 or later never reads back as 19xx.
TEST_F(Locale, ShortDateIsWrittenWithAFourDigitYear)
{
    std::vector<QLocale> locales = twtest::datelocales();
    locales.push_back(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));  // text in quotes
    locales.push_back(QLocale(QLocale::Korean, QLocale::SouthKorea));   // year first, two digits
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        setuserlocale(locale);
        const QString f = shortdateformat();
        EXPECT_TRUE(f.contains("yyyy")) << f.toStdString();
        // Only the year is widened.
        EXPECT_EQ(QString(f).replace("yyyy", "yy"), systemshortdateformat().replace("yyyy", "yy"));
        EXPECT_EQ(shortdateorder(), systemshortdateformat().at(0).toUpper());
        for (QDate day(1930, 1, 1); day <= QDate(2070, 12, 31); day = day.addDays(29)) {
            ASSERT_EQ(QDate::fromString(day.toString(f), f), day) << day.toString(f).toStdString();
        }
    }
    setuserlocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(QDate(2026, 12, 15).toString(shortdateformat()), "15.12.2026");

    // A format the user set is widened the same way; a "yy" in quoted text stays as it is.
    const std::pair<const char*, const char*> formats[] = {
        {"M/d/yy", "M/d/yyyy"},
        {"dd.MM.yy", "dd.MM.yyyy"},
        {"yy. M. d.", "yyyy. M. d."},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"d.MM.yy 'yy'.", "d.MM.yyyy 'yy'."},
        {"d/M/yy 'it''s yy'", "d/M/yyyy 'it''s yy'"},
    };
    for (const auto& [system, written] : formats) {
        setshortdateformat(system);
        EXPECT_EQ(systemshortdateformat(), system);
        EXPECT_EQ(shortdateformat(), written);
    }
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
