// A date with a two-digit year, as older classes keep them (month first) and as day-first forms
// write them, read by the class's reader and cut by the roll book alike, under day-first,
// month-first and year-first forms: the year stays at the end where the day and the month left
// make a date in either order, and a day and a month are a day of the year they would have.
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>
#include <string>

#include "core/dates.h"
#include "reportengine/rollbook.h"
#include "support/localeguard.h"

using namespace tw;
using twtest::LocaleGuard;

TEST(TwoDigitYears, TheReaderAndTheRollBookAgreeInEveryOrder)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale ar(QLocale::Arabic, QLocale::SaudiArabia);
    const QLocale sv(QLocale::Swedish, QLocale::Sweden);
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    struct Case {
        QLocale locale;  // the teacher's own
        const char* stored;
        QDate day;
        const char* shown;  // in the roll book's row of dates
    };
    const Case cases[] = {
        // An older class's month-first dates under day-first forms.
        {de, "10/13/98", QDate(1998, 10, 13), "10/13"},
        {de, "10/17/98", QDate(1998, 10, 17), "10/17"},
        {de, "09/15/08", QDate(2008, 9, 15), "09/15"},
        {de, "12/19/08", QDate(2008, 12, 19), "12/19"},
        {gb, "12/19/08", QDate(2008, 12, 19), "12/19"},
        {fr, "9/30/25", QDate(2025, 9, 30), "9/30"},
        {ar, "10/13/98", QDate(1998, 10, 13), "10/13"},
        // ... in doubt, the teacher's order.
        {de, "10/11/98", QDate(1998, 11, 10), "10/11"},
        {gb, "01/02/03", QDate(2003, 2, 1), "01/02"},
        // The mirror case: day-first dates under a month-first form.
        {us, "19.09.25", QDate(2025, 9, 19), "19.09"},
        {us, "19/9/26", QDate(2026, 9, 19), "19/9"},
        {us, "25.12.08", QDate(2008, 12, 25), "25.12"},
        {us, "31/12/99", QDate(1999, 12, 31), "31/12"},
        {us, "10/11/98", QDate(1998, 10, 11), "10/11"},
        // Year-first forms: after a year first only the month and the day, else the year is last.
        {sv, "09/15/08", QDate(2008, 9, 15), "09/15"},
        {sv, "12/19/08", QDate(2008, 12, 19), "12/19"},
        {hu, "10/13/98", QDate(1998, 10, 13), "10/13"},
        {sv, "25-09-19", QDate(2025, 9, 19), "09-19"},
        {hu, "98.10.13", QDate(1998, 10, 13), "10.13"},
        // A year that can stand only first, whatever the form.
        {de, "98/10/13", QDate(1998, 10, 13), "10/13"},
        {us, "98/10/13", QDate(1998, 10, 13), "10/13"},
        // 29 February only of a leap year: where the form puts the year that is no date, so the
        // year is at the other end.
        {us, "29/02/05", QDate(2029, 2, 5), "02/05"},
        {de, "29.02.05", QDate(2029, 2, 5), "02.05"},
        {sv, "13/02/29", QDate(2029, 2, 13), "13/02"},
        {us, "2/29/04", QDate(2004, 2, 29), "2/29"},
        {de, "29.02.04", QDate(2004, 2, 29), "29.02"},
        {gb, "29/02/00", QDate(2000, 2, 29), "29/02"},
        {sv, "04-02-29", QDate(2004, 2, 29), "02-29"},
        // ... and a text that is no date either way keeps the year where the form puts it.
        {us, "02/29/01", QDate(), "02/29"},
        {de, "29.02.31", QDate(), "29.02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " \"" + c.stored + "\"");
        LocaleGuard keep(c.locale);
        EXPECT_EQ(readdate(c.stored), c.day);
        EXPECT_EQ(cutkey(c.stored), c.shown);
    }
}
