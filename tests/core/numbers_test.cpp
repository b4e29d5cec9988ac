#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/types.h"
#include "support/germanlocale.h"
#include "support/localeguard.h"

using namespace tw;

TEST(LeadingNumber, Table)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"85", 85},          {"9 5", 95},        {"85abc", 85},     {"NEW", 0},
        {"", 0},             {"  -5", -5},       {"+7", 7},         {"87.555555", 87.555555},
        {"1.2.3", 1.2},      {".5", 0.5},        {"-.25x", -0.25},  {"1E3", 1000},
        {"2d2", 200},        {"1e-2", 0.01},     {"3E", 3},         {"4e+", 4},
        {"\t\n 12", 12},     {"1 2 . 5", 12.5},  {"&H1F", 31},      {"&HFFFF", -1},
        {"&H10000", 65536},  {"&O17", 15},       {"&Hxyz", 0},      {"&", 0},
        {" A", 0},           {"-", 0},           {"--5", 0},        {"12-3", 12},
    };
    // The full stop is the decimal point in every locale, the comma never.
    twtest::inbothlocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_DOUBLE_EQ(leadingnumber(c.text), c.value);
        }
        EXPECT_DOUBLE_EQ(leadingnumber("1492.5"), 1492.5);
        EXPECT_DOUBLE_EQ(leadingnumber("1492,5"), 1492);
    });
}

// A number the teacher typed, or one an older save kept as typed: a comma is a decimal point,
// in either locale, for the text, its Currency value and its unrounded value alike.
TEST(TypedNumber, ACommaReadsAsTheDecimalPoint)
{
    struct Case {
        const char* text;
        const char* form;  // the text as the file keeps it
        const char* value; // exact decimal of typedvalue
        double number;     // typeddouble
    };
    const Case cases[] = {
        {"20,5", "20.5", "20.5", 20.5},   {"20.5", "20.5", "20.5", 20.5},
        {"93,5", "93.5", "93.5", 93.5},   {" 29,5 ", " 29.5 ", "29.5", 29.5},
        {",25", ".25", "0.25", 0.25},     {"-2,75", "-2.75", "-2.75", -2.75},
        {"12A", "12A", "12", 12},         {"ABC", "ABC", "0", 0},
        {"", "", "0", 0},                 {"1,2,3", "1.2.3", "1.2", 1.2},
        {"33,33335", "33.33335", "33.3334", 33.33335},
    };
    twtest::inbothlocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(typednumber(c.text), c.form);
            EXPECT_EQ(typedvalue(c.text), leadingcurrency(c.value));
            EXPECT_DOUBLE_EQ(typeddouble(c.text), c.number);
        }
    });
}

// A number shown to the teacher: the decimal point of its leading number in the user's decimal
// sign, the rest of the text as it is; read back by the typed-number rule, it is itself again.
TEST(ShownNumber, TheDecimalPointInTheUsersSign)
{
    struct Case {
        const char* text;   // as the file keeps it
        const char* comma;  // shown where the decimal sign is a comma
    };
    const Case cases[] = {
        {"20.5", "20,5"},     {"80.5", "80,5"},   {"100", "100"},         {"-2.75", "-2,75"},
        {".25", ",25"},       {" 6.5", " 6,5"},   {"33.3334", "33,3334"}, {"12.5 pts.", "12,5 pts."},
        {"N.A.", "N.A."},     {"", ""},           {"*", "*"},             {"1 2.5", "1 2,5"},
    };
    const struct {
        const char* name;
        QLocale locale;
        bool comma;
    } locales[] = {
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), false},
        {"de_DE", QLocale(QLocale::German, QLocale::Germany), true},
        {"bg_BG", QLocale(QLocale::Bulgarian, QLocale::Bulgaria), true},
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.name);
        twtest::LocaleGuard guard(l.locale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const std::string want = l.comma ? c.comma : c.text;
            EXPECT_EQ(shownnumber(c.text), want);
            EXPECT_EQ(typedvalue(shownnumber(c.text)), typedvalue(c.text));
        }
        const Case values[] = {{"20.5", "20,5"}, {"0.0625", "0,0625"}, {"-5.25", "-5,25"}, {"95", "95"}};
        for (const Case& v : values) {
            SCOPED_TRACE(v.text);
            const Currency value = leadingcurrency(v.text);
            EXPECT_EQ(shownvalue(value), l.comma ? v.comma : v.text);
            EXPECT_EQ(typedvalue(shownvalue(value)), value);
        }
    }
}

TEST(LeadingNumber, CurrencyRoundsToFourPlacesTiesToEven)
{
    twtest::inbothlocales([] {
        EXPECT_EQ(leadingcurrency("87.555555").raw(), 875556);
        EXPECT_EQ(leadingcurrency("1.03125").raw(), 10312);  // exact ties go to even
        EXPECT_EQ(leadingcurrency("1.09375").raw(), 10938);
        EXPECT_EQ(leadingcurrency("-5").raw(), -50000);
        EXPECT_EQ(leadingcurrency("1e400").raw(), INT64_MAX);  // saturates, no undefined cast
        EXPECT_EQ(leadingcurrency("1336.25 ").raw(), 13362500);
    });
}

TEST(CurrencyArithmetic, Conversions)
{
    struct Case {
        double in;
        std::int64_t raw;
    };
    const Case cases[] = {{99, 990000}, {92.5, 925000}, {-5, -50000}, {1.23456, 12346},
                          {1.23455, 12346}, {2.5e-5, 0}, {-2.5e-5, 0}, {7.5e-5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Currency::fromDouble(c.in).raw(), c.raw);
    }
    EXPECT_EQ(Currency::fromDouble(86.5).toInteger(), 86);   // ties to even
    EXPECT_EQ(Currency::fromDouble(87.5).toInteger(), 88);
    EXPECT_EQ(Currency::fromDouble(-2.5).toInteger(), -2);
    EXPECT_EQ(Currency::fromDouble(66.667).toInteger(), 67);
    EXPECT_EQ(Currency::fromDouble(40000).toWhole(), 40000);
    EXPECT_EQ(Currency::fromDouble(8750.5).floorWhole(), 8750);
    EXPECT_EQ(Currency::fromDouble(-0.5).floorWhole(), -1);
}

TEST(CurrencyArithmetic, ProductIsRoundedToFourPlaces)
{
    EXPECT_EQ((Currency(60) * Currency(45)).raw(), 27000000);
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromRaw(5000)).raw(), 0);   // 0.00005 -> 0
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw(), 2);   // 0.00015 -> 0.0002
    EXPECT_EQ((Currency::fromRaw(-3) * Currency::fromRaw(5000)).raw(), -2);
    EXPECT_EQ((Currency::fromDouble(33.333) * Currency(3)).raw(), 999990);
    EXPECT_EQ(Currency(1) + Currency::fromRaw(1) - Currency(1), Currency::fromRaw(1));
    // A damaged mark at the end of the range stays there instead of wrapping round.
    const Currency top = Currency::fromRaw(INT64_MAX);
    const Currency bottom = Currency::fromRaw(INT64_MIN);
    EXPECT_EQ(top + Currency(1), top);
    EXPECT_EQ(bottom - Currency(1), bottom);
    EXPECT_EQ(Currency(-1) - top, bottom);
    EXPECT_EQ(-bottom, top);
    Currency sum = top;
    sum += top;
    EXPECT_EQ(sum, top);
}

TEST(CurrencyArithmetic, Texts)
{
    EXPECT_EQ(shorttext(Currency(95)), "95");
    EXPECT_EQ(shorttext(Currency::fromDouble(87.5)), "87.5");
    EXPECT_EQ(shorttext(Currency::fromDouble(0.0625)), "0.0625");
    EXPECT_EQ(shorttext(Currency::fromDouble(-5.25)), "-5.25");
    EXPECT_EQ(numtext(Currency(95)), " 95");
    EXPECT_EQ(numtext(Currency(0)), " 0");
    EXPECT_EQ(numtext(Currency(-3)), "-3");
    EXPECT_EQ(numtext(2LL), " 2");
}
