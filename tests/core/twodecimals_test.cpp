#include <QLocale>
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/types.h"
#include "platform/locale.h"
#include "support/localeguard.h"

using namespace tw;

// Two decimals from the exact fixed-point value: a half cent always goes away from zero,
// whatever a binary double of the same value would round to.
TEST(TwoDecimals, HalvesAwayFromZeroFromTheExactValue)
{
    struct Case {
        std::int64_t raw;  // ten-thousandths
        const char* text;
    } cases[] = {
        {260750, "26.08"},     // 26.075 is 26.07499.. as a double
        {1389850, "138.99"},   // 138.985 is 138.98500.. as a double
        {1389849, "138.98"},
        {860000, "86.00"},
        {5, "0.00"},
        {50, "0.01"},
        {4950, "0.50"},
        {9950, "1.00"},
        {0, "0.00"},
        {-50, "-0.01"},
        {-49, "0.00"},         // no minus sign on a value that shows as zero
        {-260750, "-26.08"},
        {123456789, "12345.68"},
        {INT64_MAX, "922337203685477.58"},
        {INT64_MIN, "-922337203685477.58"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(twodecimals(Currency::fromRaw(k.raw)), k.text) << k.raw;
    }
    EXPECT_EQ(twodecimals(Currency::fromRaw(260750), ','), "26,08");
}

// Two-decimal amounts in the user's number format: its decimal sign and its digit grouping.
TEST(TwoDecimals, AmountsFollowTheLocalesNumberFormat)
{
    struct Case {
        QLocale locale;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 1492.5, "1,492.50"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 87.5, "87.50"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 999.995, "1,000.00"},  // rounds into a group
        {QLocale(QLocale::English, QLocale::UnitedStates), -1234567.891, "-1,234,567.89"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 0, "0.00"},
        {QLocale(QLocale::German, QLocale::Germany), 1492.5, "1.492,50"},
        {QLocale(QLocale::German, QLocale::Germany), 432.5, "432,50"},
        {QLocale(QLocale::German, QLocale::Switzerland), 1492.5, "1\x92" "492.50"},
        {QLocale(QLocale::French, QLocale::France), 1492.5, "1\xA0" "492,50"},  // a no-break space
        {QLocale::c(), 1492.5, "1492.50"},  // a locale that does not group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale.name().toStdString() << " " << c.value);
        twtest::LocaleGuard keep(c.locale);
        EXPECT_EQ(twodecimalslocal(Currency::fromDouble(c.value)), c.text);
    }
}
