// Date values and texts: every conversion defined for any double, and the short-date texts that
// read back as the day they were written for.
#include <QDate>
#include <QLocale>
#include <array>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "core/dates.h"
#include "core/records.h"
#include "platform/locale.h"
#include "support/datelocales.h"

using namespace tw;
using twtest::daynumber;

namespace {

class Dates : public testing::Test {
protected:
    void TearDown() override { resetuserlocale(); }
};

TEST_F(Dates, ValuesNoCalendarCanHoldConvertToNoDate)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double value;
        int fromzero, tozero;  // daysbetween(0, value), daysbetween(value, 0)
    };
    const int y10000 = 2'958'466, y100 = 657'434;  // 10000-01-01, and 100-01-01 before 1899
    const Case cases[] = {
        {"inf", inf, INT_MAX, INT_MIN},
        {"-inf", -inf, INT_MIN, INT_MAX},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"1e300", 1e300, INT_MAX, INT_MIN},
        {"-1e300", -1e300, INT_MIN, INT_MAX},
        {"year 10000", daynumber(10000, 1, 1), y10000, -y10000},
        // Noon of the last day of year 99: whole days count toward zero.
        {"year 99", daynumber(99, 12, 31) + 0.5, -y100, y100},
    };
    ASSERT_EQ(daynumber(10000, 1, 1), y10000);
    ASSERT_EQ(daynumber(100, 1, 1), -y100);
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(validdate(k.value));
        EXPECT_FALSE(qdate(k.value).isValid());
        int y = -1, m = -1, d = -1;
        splitdate(k.value, y, m, d);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(m, 0);
        EXPECT_EQ(d, 0);
        EXPECT_EQ(weekday(k.value), 0);
        EXPECT_EQ(shortdatetext(k.value), "");
        EXPECT_EQ(perioddatetext(k.value), "");
        EXPECT_EQ(daysbetween(0, k.value), k.fromzero);
        EXPECT_EQ(daysbetween(k.value, 0), k.tozero);
    }
}

TEST_F(Dates, EdgesOfTheCalendarConvert)
{
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        double value;
        QDate day;
        const char* text;
    };
    const Case cases[] = {
        {0, QDate(1899, 12, 30), "12/30/1899"},  // the empty date is a day too
        {daynumber(100, 1, 1), QDate(100, 1, 1), "1/1/0100"},
        {daynumber(9999, 12, 31) + 0.75, QDate(9999, 12, 31), "12/31/9999"},
        {daynumber(2026, 12, 15) + 0.5, QDate(2026, 12, 15), "12/15/2026"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_TRUE(validdate(k.value));
        EXPECT_EQ(qdate(k.value), k.day);
        int y = 0, m = 0, d = 0;
        splitdate(k.value, y, m, d);
        EXPECT_EQ(QDate(y, m, d), k.day);
        EXPECT_EQ(weekday(k.value), k.day.dayOfWeek() % 7 + 1);
        EXPECT_EQ(shortdatetext(k.value), k.text);
        EXPECT_EQ(dateof(k.day.year(), k.day.month(), k.day.day()), std::floor(k.value));
    }
    EXPECT_EQ(weekday(daynumber(2026, 12, 13)), 1);  // a Sunday
    EXPECT_EQ(daysbetween(daynumber(2026, 12, 1), daynumber(2027, 1, 1)), 31);
    EXPECT_EQ(daysbetween(daynumber(2027, 1, 1), daynumber(2026, 12, 1)), -31);
    // A day no calendar has is the empty date, not whatever an invalid day's number would give.
    for (auto [y, m, d] : {std::array{2026, 13, 1}, std::array{2026, 2, 29}, std::array{0, 1, 1}}) {
        EXPECT_EQ(dateof(y, m, d), 0) << y << "-" << m << "-" << d;
    }
    // A typed year below 100 is no date a class can keep.
    Date out = -1;
    EXPECT_FALSE(textdate("1/1/0099", out));
    EXPECT_EQ(out, -1);
    EXPECT_TRUE(textdate("1/1/0100", out));
    EXPECT_EQ(out, daynumber(100, 1, 1));
}

// A class's date in any form a locale writes reads as its day, whatever the user's own form:
// a blank after each separator, a separator or the form's own text after the year, a year
// first, the marks of the text's direction or the '?' they became. Where the order is in doubt
// it is the user's; a text beyond those forms is no date.
TEST_F(Dates, TheClassReaderTakesEveryFormALocaleWrites)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale sv(QLocale::Swedish, QLocale::Sweden);
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    const QLocale ar(QLocale::Arabic, QLocale::SaudiArabia);
    struct Case {
        QLocale locale;
        const char* text;  // a class file's bytes
        QDate day;         // null: no date
    };
    const Case cases[] = {
        {de, "4. 7. 2026", QDate(2026, 7, 4)},
        {de, "4.7.2026.", QDate(2026, 7, 4)},
        {us, "7/4/2026/", QDate(2026, 7, 4)},
        {us, "7-4-2026-", QDate(2026, 7, 4)},
        // A hu_HU class read elsewhere: a four-digit year first leaves no doubt.
        {us, "2026. 07. 04.", QDate(2026, 7, 4)},
        {us, "9999. 12. 31.", QDate(9999, 12, 31)},
        {de, "2026. 07. 04.", QDate(2026, 7, 4)},
        {hu, "2026. 07. 04.", QDate(2026, 7, 4)},
        {hu, "4/7/2026", QDate(2026, 4, 7)},
        // bg_BG's ending as written by an older save (UTF-8), in a class file's bytes, or lost.
        {us, "16.12.2026 \xD0\xB3.", QDate(2026, 12, 16)},
        {de, "16.12.2026 ?.", QDate(2026, 12, 16)},
        {de, "16.12.2026 .", QDate(2026, 12, 16)},
        // The direction marks lost as '?', and as an older save wrote them (UTF-8).
        {us, "5?/1?/2027", QDate(2027, 5, 1)},
        {ar, "5?/1?/2027", QDate(2027, 1, 5)},
        {ar, "5\xE2\x80\x8F/1\xE2\x80\x8F/2027", QDate(2027, 1, 5)},
        {ar, "16?/12?/2026", QDate(2026, 12, 16)},
        // In doubt the user's order; where only the other order is a day and a month, that.
        {us, "4/7/2026", QDate(2026, 4, 7)},
        {de, "4/7/2026", QDate(2026, 7, 4)},
        {us, "19.09.2025", QDate(2025, 9, 19)},
        {sv, "7/4/2026", QDate(2026, 7, 4)},
        // A two-digit year where the form puts it, else at the other end.
        {us, "9/15/08", QDate(2008, 9, 15)},
        {sv, "25-09-19", QDate(2025, 9, 19)},
        {sv, "09/15/08", QDate(2008, 9, 15)},
        {sv, "12/19/08", QDate(2008, 12, 19)},
        // No date.
        {us, "4/7/2026 quiz", QDate()},
        {us, "4/7/2026 x", QDate()},
        {us, "1/2/2026/5", QDate()},
        {us, "1/2/", QDate()},
        {us, "1//2/2026", QDate()},
        {us, "Rd ch. 4/5", QDate()},
        {us, "ch. 4/5/2026", QDate()},
        {us, "4/2026/7", QDate()},
        {us, "1/10/202", QDate()},
        {us, "13/13/2026", QDate()},
        {us, "2/30/2026", QDate()},
        {us, "1/1/0099", QDate()},
        {us, "1/1/10000", QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " \"" + c.text + "\"");
        setuserlocale(c.locale);
        EXPECT_EQ(readdate(c.text), c.day);
        Date read = -1;
        EXPECT_EQ(textdate(c.text, read), c.day.isValid());
        EXPECT_EQ(read, c.day.isValid() ? daynumber(c.day.year(), c.day.month(), c.day.day()) : -1);
    }
}

// Term dates are written in the short-date form; whatever the locale, a date from 1930 to 2070
// reads back as the same day, 2030 and later included.
TEST_F(Dates, ShortDateTextsReadBackInEveryLocale)
{
    for (const QLocale& locale : twtest::datelocales()) {
        SCOPED_TRACE(locale.name().toStdString());
        setuserlocale(locale);
        int checked = 0;
        for (QDate day(1930, 1, 1); day <= QDate(2070, 12, 31); day = day.addDays(17)) {
            const double value = daynumber(day.year(), day.month(), day.day());
            const std::string text = shortdatetext(value);
            Date back = 0;
            ASSERT_TRUE(textdate(text, back)) << text;
            ASSERT_EQ(back, value) << text;
            ++checked;
        }
        EXPECT_GT(checked, 3000);
        EXPECT_NE(shortdatetext(daynumber(2030, 12, 15)).find("2030"), std::string::npos);
    }
}

// A class's dates are read in one order: where one of its title dates is a day and a month only
// month first, every one of them is read month first; else the teacher's order. A
// date that fits only the other order still reads so, a year first or no date changes nothing.
TEST_F(Dates, AClassReadsItsDatesInOneOrder)
{
    const QLocale ar(QLocale::Arabic, QLocale::SaudiArabia);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case {
        const char* what;
        QLocale locale;
        std::vector<const char*> titles;  // the class's title dates
        const char* termstart;
        std::vector<QDate> read;  // each title date as the class reads it
    };
    const QDate sep19(2025, 9, 19), nov7(2025, 11, 7), jul11(2025, 7, 11);
    const Case cases[] = {
        {"a month-first class under a day-first form", ar, {"9/19/2025", "11/7/2025"}, "", {sep19, nov7}},
        {"the marks of the direction lost", ar, {"9?/19?/2025", "11?/7?/2025"}, "", {sep19, nov7}},
        {"the teacher's own", ar, {"19/9/2025", "11/7/2025"}, "", {sep19, jul11}},
        {"the term dates do not decide", ar, {"11/7/2025"}, "12/24/2025", {jul11}},
        {"the tell-tale date last", de, {"11/7/2025", "3/4/2026", "12/19/2025"}, "",
         {nov7, QDate(2026, 3, 4), QDate(2025, 12, 19)}},
        {"de_DE's own", de, {"07.11.2025", "19.09.2025"}, "", {nov7, sep19}},
        {"a year first leaves no doubt", de, {"2025-09-19", "11/7/2025"}, "", {sep19, jul11}},
        {"no date is no sign", de, {"9/19/2025 quiz", "11/7/2025"}, "", {QDate(), jul11}},
        {"two-digit years", de, {"10/13/98", "11/7/98"}, "", {QDate(1998, 10, 13), QDate(1998, 11, 7)}},
        {"both kinds: each where it fits", de, {"9/19/2025", "19.10.2025", "11/7/2025"}, "",
         {sep19, QDate(2025, 10, 19), nov7}},
        {"month first already", us, {"9/19/2025", "11/7/2025"}, "", {sep19, nov7}},
        {"a day-first date under en_US", us, {"19/9/2025", "11/7/2025"}, "", {sep19, nov7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString() + ": " + k.what);
        setuserlocale(k.locale);
        ClassRec c;
        c.termstart = k.termstart;
        c.ntitles = static_cast<Integer>(k.titles.size());
        c.titles.resize(k.titles.size() + 1);
        for (std::size_t t = 0; t < k.titles.size(); ++t) {
            c.titles[t + 1].itemdate = k.titles[t];
        }
        const ClassDates dates(c);
        for (std::size_t t = 0; t < k.titles.size(); ++t) {
            EXPECT_EQ(dates.date(k.titles[t]), k.read[t]) << k.titles[t];
            Date d = -1;
            EXPECT_EQ(dates.read(k.titles[t], d), k.read[t].isValid()) << k.titles[t];
            if (k.read[t].isValid()) {
                EXPECT_EQ(d, daynumber(k.read[t].year(), k.read[t].month(), k.read[t].day())) << k.titles[t];
            }
        }
    }
    // A date written into the class reads back as that day: in the teacher's form, or as the
    // dates of a class read month first stand.
    struct Written {
        QLocale locale;
        const char* tell;  // a title date of the class
        const char* fifthofdecember;
    };
    const Written written[] = {
        {ar, "9/19/2025", "12/5/2025"}, {de, "12/19/2025", "12/5/2025"},
        {de, "19.12.2025", "05.12.2025"}, {us, "19/12/2025", "12/5/2025"},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(w.locale.name().toStdString() + " " + w.tell);
        setuserlocale(w.locale);
        ClassRec c;
        c.ntitles = 1;
        c.titles.resize(2);
        c.titles[1].itemdate = w.tell;
        const ClassDates dates(c);
        EXPECT_EQ(dates.text(QDate(2025, 12, 5)), w.fifthofdecember);
        for (QDate day(2025, 1, 1); day.year() == 2025; day = day.addDays(1)) {
            ASSERT_EQ(dates.date(dates.text(day)), day) << dates.text(day);
            ASSERT_EQ(dates.text(daynumber(day.year(), day.month(), day.day())), dates.text(day));
        }
    }
    // Titles past the count are no dates of the class.
    setuserlocale(ar);
    ClassRec c;
    c.ntitles = 1;
    c.titles.resize(3);
    c.titles[1].itemdate = "11/7/2025";
    c.titles[2].itemdate = "9/19/2025";
    EXPECT_EQ(ClassDates(c).date("11/7/2025"), jul11);
}

}  // namespace
