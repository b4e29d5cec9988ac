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
