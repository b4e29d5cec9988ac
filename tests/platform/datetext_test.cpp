// A date text split into its runs of digits and the texts around them, and which run of three
// is the year, the month and the day.
#include <gtest/gtest.h>

#include "platform/datetext.h"
#include "platform/locale.h"

namespace {

using tw::DatePlaces;
using tw::DateSplit;

TEST(DateSplitting, RunsAndTheTextsAroundThem)
{
    struct Case {
        const char16_t* text;
        int count;
        std::array<int, 3> values;
        std::array<int, 3> digits;
        const char16_t* before;
        const char16_t* between0;
        const char16_t* between1;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"7/4/2026", 3, {7, 4, 2026}, {1, 1, 4}, u"", u"/", u"/", u""},
        {u"4. 7. 2026", 3, {4, 7, 2026}, {1, 1, 4}, u"", u". ", u". ", u""},
        {u"2026. 07. 04.", 3, {2026, 7, 4}, {4, 2, 2}, u"", u". ", u". ", u"."},
        {u"16.12.2026 \u0433.", 3, {16, 12, 2026}, {2, 2, 4}, u"", u".", u".", u" \u0433."},
        // The marks of the text's direction, and the '?' they become in a class file.
        {u"16\u200F/12\u200F/2026", 3, {16, 12, 2026}, {2, 2, 4}, u"", u"/", u"/", u""},
        {u"5?/1?/2027", 3, {5, 1, 2027}, {1, 1, 4}, u"", u"/", u"/", u""},
        {u"\u061C5/1/2027\u200E", 3, {5, 1, 2027}, {1, 1, 4}, u"", u"/", u"/", u""},
        {u" 10/3/2026  ", 3, {10, 3, 2026}, {2, 1, 4}, u" ", u"/", u"/", u"  "},
        {u"Rd ch. 4/5", 2, {4, 5, 0}, {1, 1, 0}, u"Rd ch. ", u"/", u"", u""},
        {u"070426", 1, {70426, 0, 0}, {6, 0, 0}, u"", u"", u"", u""},
        {u"HW", 0, {0, 0, 0}, {0, 0, 0}, u"HW", u"", u"", u""},
        {u"", 0, {0, 0, 0}, {0, 0, 0}, u"", u"", u"", u""},
        // A fourth run is counted; no text after it is kept as an ending.
        {u"1/2/2026/5x", 4, {1, 2, 2026}, {1, 1, 4}, u"", u"/", u"/", u"x"},
        // A run longer than nine digits keeps its first nine as its value.
        {u"12345678901", 1, {123456789, 0, 0}, {11, 0, 0}, u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const DateSplit s = tw::splitdatetext(text);
        ASSERT_EQ(s.count, c.count);
        for (int i = 0; i < std::min(c.count, 3); ++i) {
            const DateSplit::Run& r = s.runs[static_cast<std::size_t>(i)];
            EXPECT_EQ(r.value, c.values[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(r.digits, c.digits[static_cast<std::size_t>(i)]) << i;
            // A run stands where its digits are in the text split.
            EXPECT_EQ(text.mid(r.start, r.end - r.start).size(), r.digits) << i;
            EXPECT_TRUE(text.at(r.start).isDigit()) << i;
        }
        EXPECT_EQ(s.before(), QString::fromUtf16(c.before));
        if (c.count >= 2) {
            EXPECT_EQ(s.between(0), QString::fromUtf16(c.between0));
        }
        if (c.count >= 3) {
            EXPECT_EQ(s.between(1), QString::fromUtf16(c.between1));
        }
        EXPECT_EQ(s.after(), QString::fromUtf16(c.after));
        EXPECT_EQ(s.nothingbefore(), QString::fromUtf16(c.before).trimmed().isEmpty());
    }
}

TEST(DateSplitting, SeparatorsAndEndings)
{
    struct Case {
        const char16_t* text;
        const char16_t* own;  // the form's own separator
        bool separated;        // between the first and second run
        bool ends;             // as nothing, a separator or hu_HU's or bg_BG's ending
    };
    const Case cases[] = {
        {u"4/7/2026", u"", true, true},
        {u"4.7.2026", u"", true, true},
        {u"4-7-2026", u"", true, true},
        {u"4 7 2026", u"", true, true},
        {u"4. 7. 2026", u"", true, true},
        {u"4 / 7/2026", u"", true, true},
        {u"4.7.2026.", u"", true, true},
        {u"7/4/2026/", u"", true, true},
        {u"2026. 07. 04.", u"", true, true},
        {u"5.01.2027 \u0433.", u"", true, true},
        {u"4//7/2026", u"", false, true},
        {u"4x7/2026", u"", false, true},
        {u"4\u200F7/2026", u"", false, true},
        {u"4x7/2026", u"x", true, true},
        {u"4/7/2026 x", u"", true, false},
        {u"4/7/2026//", u"", true, false},
        {u"4/7/2026 quiz", u"", true, false},
    };
    const QStringList endings = tw::localeendings();
    ASSERT_TRUE(endings.contains(QStringLiteral(".")));
    ASSERT_TRUE(endings.contains(QString::fromUtf16(u"\u0433.")));
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const DateSplit s = tw::splitdatetext(text);
        EXPECT_EQ(s.separated(0, QString::fromUtf16(c.own)), c.separated);
        EXPECT_EQ(s.endsas(endings), c.ends);
    }
}

TEST(DateSplitting, TheYearMonthAndDayOfThreeRuns)
{
    struct Case {
        const char* text;
        const char* order;  // the user's form's
        int year, month, day;  // -1: no date
    };
    const Case cases[] = {
        // A year of three or four digits stands where it is; after it the month.
        {"2026.07.04", "dMy", 0, 1, 2},
        {"2026-07-04", "Mdy", 0, 1, 2},
        {"7/4/2026", "Mdy", 2, 0, 1},
        {"4.7.2026", "dMy", 2, 1, 0},
        {"4/7/2026", "yMd", 2, 0, 1},
        {"4/2026/7", "Mdy", 1, 0, 2},
        {"100/2/3", "dMy", 0, 1, 2},
        {"2026/7/2027", "Mdy", -1, -1, -1},
        // In doubt, the user's order; where only the other order is a day and a month, that.
        {"4/7/2026", "dMy", 2, 1, 0},
        {"4/7/2026", "Mdy", 2, 0, 1},
        {"19/09/2025", "Mdy", 2, 1, 0},
        {"12/19/2025", "dMy", 2, 0, 1},
        // A two-digit year where the form puts it if a day and a month are left in its order.
        {"9/15/08", "Mdy", 2, 0, 1},
        {"19.09.25", "dMy", 2, 1, 0},
        {"25-09-19", "yMd", 0, 1, 2},
        {"25-09-19", "dMy", 2, 1, 0},
        // Before a year last, a day and a month in the other order keep it there: an older
        // class's month-first dates under a day-first form, and the mirror case.
        {"10/13/98", "dMy", 2, 0, 1},
        {"12/19/08", "dMy", 2, 0, 1},
        {"19.09.25", "Mdy", 2, 1, 0},
        {"31/12/99", "Mdy", 2, 1, 0},
        // In doubt the form's order.
        {"10/11/98", "dMy", 2, 1, 0},
        {"10/11/98", "Mdy", 2, 0, 1},
        // After a year first only the month and the day: else at the other end.
        {"09/15/08", "yMd", 2, 0, 1},
        {"12/19/08", "yMd", 2, 0, 1},
        {"15.09.98", "yMd", 2, 1, 0},
        {"98/09/15", "Mdy", 0, 1, 2},
        {"98/10/13", "dMy", 0, 1, 2},
        {"45/1/2", "dMy", 0, 1, 2},
        // A day and a month of the year they would have: 29 February only of a leap year.
        {"29/02/05", "Mdy", 0, 1, 2},
        {"29/02/05", "dMy", 0, 1, 2},
        {"13/02/29", "yMd", 2, 1, 0},
        {"29/02/04", "dMy", 2, 1, 0},
        {"29/02/04", "Mdy", 2, 1, 0},
        {"02/29/00", "Mdy", 2, 0, 1},
        {"04/02/29", "yMd", 0, 1, 2},
        {"01/02/29", "yMd", 2, 0, 1},
        // No date either way: the year stays where the form puts it.
        {"02/29/01", "Mdy", 2, 0, 1},
        {"29/02/29", "yMd", 0, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + c.order);
        const std::optional<DatePlaces> at =
            tw::placedate(tw::splitdatetext(QString::fromLatin1(c.text)), QString::fromLatin1(c.order));
        if (c.year < 0) {
            EXPECT_FALSE(at.has_value());
            continue;
        }
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(at->year, c.year);
        EXPECT_EQ(at->month, c.month);
        EXPECT_EQ(at->day, c.day);
    }
}

// The user's form is worked out once, and afresh when the locale changes.
TEST(DateSplitting, TheUsersFormFollowsTheLocale)
{
    struct Reset {
        ~Reset() { tw::resetuserlocale(); }
    } reset;
    tw::setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(tw::userdateform().order, QStringLiteral("Mdy"));
    tw::setuserlocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    EXPECT_EQ(tw::userdateform().order, QStringLiteral("yMd"));
    EXPECT_EQ(tw::shortdateformat(), QStringLiteral("yyyy-MM-dd"));
    tw::setshortdateformat(QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(tw::userdateform().order, QStringLiteral("dMy"));
    EXPECT_EQ(tw::shortdateformat(), QStringLiteral("dd.MM.yyyy"));
    tw::setuserlocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    EXPECT_EQ(tw::userdateform().order, QStringLiteral("dMy")) << "the form set stays until reset";
    tw::resetuserlocale();
    tw::setuserlocale(QLocale(QLocale::Hungarian, QLocale::Hungary));
    EXPECT_EQ(tw::userdateform().order, QStringLiteral("yMd"));
    EXPECT_EQ(tw::userdateform().around.value(3), QStringLiteral("."));
}

}  // namespace
