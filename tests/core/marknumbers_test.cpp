// The marks' number rule (a comma is a mark's decimal point, in every locale) and the whole
// numbers of the boxes that take only those.
#include <gtest/gtest.h>

#include "core/marks.h"
#include "core/numbers.h"
#include "coretest.h"
#include "support/threelocales.h"

using namespace tw;
using twtest::inthreelocales;

TEST(MarkNumber, ACommaIsAMarksDecimalPoint)
{
    struct Case {
        const char* mark;
        const char* value;  // exact decimal, written with a full stop
        bool starts;        // begins with a number
    };
    const Case cases[] = {
        {"7,5", "7.5", true},        {"7.5", "7.5", true},       {"7,", "7", true},
        {",5", "0.5", true},         {".5", "0.5", true},        {" 7,5 ", "7.5", true},
        {"85", "85", true},          {"-2,5", "-2.5", true},     {"+,75", "0.75", true},
        {"7,5,3", "7.5", true},      {"7.5.3", "7.5", true},     {"7,5 late", "7.5", true},
        {"87,555555", "87.5556", true},                          {"1234567890,5", "1234567890.5", true},
        {"NEW", "0", false},         {"A-", "0", false},         {",", "0", false},
        {"", "0", false},            {"-,", "0", false},         {",,5", "0", false},
    };
    inthreelocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.mark + "\"");
            EXPECT_EQ(markvalue(c.mark), leadingcurrency(c.value));
            EXPECT_EQ(startsmarknumber(c.mark), c.starts);
        }
        // Other numbers keep the full stop alone: "7,5" in a text field is still 7.
        EXPECT_EQ(leadingcurrency("7,5"), Currency(7));
    });
}

// A mark is read where it stands, never copied: its value is the value of its text with the comma
// written as a full stop (marktext), by each reader of marks and of typed numbers, on the quick
// path of a plain mark and on the full rule's (zero codes, blanks inside, exponents, more digits
// than the quick path takes, hexadecimal).
TEST(MarkNumber, AMarkReadsAsItsFullStopFormReads)
{
    struct Case {
        const char* mark;
        double value;
    };
    const Case cases[] = {
        {"CUT", 0},           {"NON", 0},           {"ABS", 0},          {"85", 85},
        {"92.5", 92.5},       {"92,5", 92.5},       {" 88 ", 88},        {"0,25", 0.25},
        {"1 000,5", 1000.5},  {"- 2,5", -2.5},      {"1,5E2", 150},      {"1.5E2", 150},
        {"2,5d1", 25},        {"1,5E,2", 1.5},      {"7,5,3", 7.5},      {"7,5 late", 7.5},
        {"87,555555", 87.5556}, {"1234567890,5", 1234567890.5},            {"&H1,5", 1},
        {"&O17", 15},         {"12A", 12},          {",", 0},            {"", 0},
    };
    inthreelocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.mark + "\"");
            const Currency value = Currency::fromDouble(c.value);
            EXPECT_EQ(markvalue(c.mark), value);
            EXPECT_EQ(typedvalue(c.mark), value);
            EXPECT_EQ(markvalue(c.mark), leadingcurrency(marktext(c.mark)));
            EXPECT_DOUBLE_EQ(typeddouble(c.mark), leadingnumber(marktext(c.mark)));
            EXPECT_NEAR(typeddouble(c.mark), c.value, 1e-4);
        }
    });
}

class MarkValue : public twtest::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        classvalues();
    }
};

// The averages' reader: a letter is the class's value, anything else the mark's number.
TEST_F(MarkValue, TheAveragesReadTheCommaToo)
{
    inthreelocales([&] {
        EXPECT_EQ(gradevalue("7,5"), leadingcurrency("7.5"));
        EXPECT_EQ(gradevalue("7,5", cur().lettervalues), leadingcurrency("7.5"));
        EXPECT_EQ(gradevalue(",25"), leadingcurrency("0.25"));
        EXPECT_EQ(gradevalue("A-"), Currency(90));
        EXPECT_EQ(gradevalue("NEW"), Currency(0));
    });
}

TEST(WholeNumber, OnlyWholeNumbersAreRead)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"2", 2},           {" 12 ", 12},         {"0", 0},             {"-3", -3},
        {"+4", 4},          {"007", 7},           {"999999999", 999999999},
        {"2,5", {}},        {"2.5", {}},          {"2.0", {}},          {"abc", {}},
        {"", {}},           {"  ", {}},           {"-", {}},            {"3a", {}},
        {"1 2", {}},        {"1e3", {}},          {"&H10", {}},         {"1000000000", {}},
    };
    inthreelocales([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\"");
            EXPECT_EQ(boxwholenumber(c.text), c.value);
        }
    });
}
