// The roll book's row of dates: each title's stored date text as the teacher reads it there,
// whatever form it was entered in.
#include <gtest/gtest.h>

#include "platform/locale.h"
#include "reportengine/rollbook.h"
#include "support/localeguard.h"

using namespace tw;
using twtest::LocaleGuard;

TEST(RollBookDates, EachDateShowsItsDayAndMonthWithoutTheYear)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale gb(QLocale::English, QLocale::UnitedKingdom);
    const QLocale sv(QLocale::Swedish, QLocale::Sweden);
    const QLocale bg(QLocale::Bulgarian, QLocale::Bulgaria);
    struct Case {
        QLocale locale;  // the teacher's own
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        // Month first.
        {us, "9/15/2008", "9/15"},
        {us, "12/19/2025", "12/19"},
        {us, "9/15/08", "9/15"},
        {us, "09/05/2026", "09/05"},
        // Day first, with ".", "/" and "-".
        {de, "15.09.2008", "15.09"},
        {de, "19.09.25", "19.09"},
        {gb, "19/09/2025", "19/09"},
        {gb, "19/9/26", "19/9"},
        {gb, "19-09-2025", "19-09"},
        // Year first, with "-", "/" and ".".
        {sv, "2025-09-19", "09-19"},
        {sv, "2025/09/19", "09/19"},
        {sv, "2025.09.19", "09.19"},
        {sv, "25-09-19", "09-19"},
        {sv, "2025. 09. 19.", "09. 19"},
        // The form's own text after the year: bg_BG's "г.", as written and in a class file's bytes.
        {bg, "5.01.2027 \xD0\xB3.", "5.01"},
        {bg, "19.09.2025 ?.", "19.09"},
        {bg, "19.09.2025 .", "19.09"},
        // A two-digit year stands where the teacher's form puts it.
        {de, "25-09-19", "25-09"},
        // A date entered under another form still loses its four-digit year.
        {us, "2025-09-19", "09-19"},
        {sv, "9/15/2008", "9/15"},
        {sv, "19.09.2025", "19.09"},
        // ... unless what is left there is no day and month in the form's order: then it is
        // at the other end (an older-layout class's dates read year first).
        {sv, "09/15/08", "09/15"},
        {sv, "12/19/08", "12/19"},
        {us, "45/1/2", "1/2"},
        // A hu_HU class read elsewhere, and the marks of the text's direction lost as '?'.
        {us, "2026. 07. 04.", "07. 04"},
        {us, "9999. 12. 31.", "12. 31"},
        {us, "16?/12?/2026", "16/12"},
        {us, "5\xE2\x80\x8F/1\xE2\x80\x8F/2027", "5/1"},
        // A two-digit year that can be no day or month is the year wherever it stands.
        {us, "98/09/15", "09/15"},
        {sv, "15.09.98", "15.09"},
        // Stored with blanks around it.
        {us, " 10/3/2026  ", "10/3"},
        // No date: type codes and the two blanks of no order are shown as they are.
        {us, "HW", "HW"},
        {us, "Q ", "Q "},
        {us, "  ", "  "},
        {us, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString() + " \"" + c.stored + "\"");
        LocaleGuard keep(c.locale);
        EXPECT_EQ(cutkey(c.stored), c.shown);
    }
}
