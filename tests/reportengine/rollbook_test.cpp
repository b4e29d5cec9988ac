// The roll book's row of dates: each title's stored date text as the teacher reads it there,
// whatever form it was entered in.
#include <gtest/gtest.h>

#include "platform/locale.h"
#include "reportengine/run.h"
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
        // Text with digits is no date: text before the runs, or only two runs.
        {us, "Unit 4 9/1", "Unit 4 9"},
        {de, "Unit 4 9/1", "Unit 4 9"},
        {us, "Ch. 4 9 1", "Ch"},
        {us, "9/1", "9"},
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

// The dates row of a run is cut from the work grid's row 1, once: every column's right-trimmed
// text as the row shows it, and only a date marked as one (only a date widens its column).
TEST(RollBookDates, TheRunsDatesRowIsEachColumnsTextCut)
{
    LocaleGuard keep(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* stored;  // row 1 of the work grid
        const char* shown;
        bool date;
    };
    const Case cases[] = {
        {"9/15/2026", "9/15", true},
        {"10/3/2026  ", "10/3", true},
        {"2025. 09. 19.", "09. 19", true},
        {"10/11/98  ", "10/11", true},
        {"Unit 4 9/1", "Unit 4 9", false},
        {"Rd ch. 4/5", "Rd ch. 4", false},
        {"HW", "HW", false},
        {"Q ", "Q", false},
        {"  ", "", false},
        {"", "", false},
    };
    const int n = static_cast<int>(std::size(cases));
    WorkGrid g;
    g.resize(3, n + 1);
    for (int c = 1; c <= n; ++c) {
        g.set(0, c, "C" + std::to_string(c));
        g.set(1, c, cases[c - 1].stored);
        g.set(2, c, "9/1/2026");  // a mark row: never read as the dates row
    }
    const RollKeys keys = rollkeys(g);
    ASSERT_EQ(keys.shown.size(), static_cast<std::size_t>(n + 1));
    ASSERT_EQ(keys.date.size(), static_cast<std::size_t>(n + 1));
    for (int c = 1; c <= n; ++c) {
        const Case& k = cases[c - 1];
        SCOPED_TRACE(std::string("\"") + k.stored + "\"");
        EXPECT_EQ(keys.shown[static_cast<std::size_t>(c)], k.shown);
        EXPECT_EQ(keys.date[static_cast<std::size_t>(c)], k.date);
    }
}
