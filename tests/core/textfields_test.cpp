// Splitting imported text into lines and fields, in the delimited layouts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/textfields.h"

namespace {

using Fields = std::vector<std::string>;

TEST(TextFields, LinesEndAtCrLfLfOrCr)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"", {}},
        {"only", {"only"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (std::string_view l : tw::splitlines(c.text)) {
            got.emplace_back(l);
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(TextFields, FixedColumnsStopAtTheEndOfTheLine)
{
    EXPECT_EQ(tw::fixedfield("123         x95", 1, 12), "123         ");
    EXPECT_EQ(tw::fixedfield("123         x95", 14), "95");
    EXPECT_EQ(tw::fixedfield("short", 14), "");
    EXPECT_EQ(tw::fixedfield("short", 3, 10), "ort");
}

TEST(TextFields, DelimitedLines)
{
    struct Case {
        std::string line;
        char delimiter;
        int maxfields;
        Fields fields;
    } cases[] = {
        // Tab and comma: fields unchanged, blanks kept; no delimiter: one field.
        {"123\t B+ ", '\t', 0, {"123", " B+ "}},
        {"a,b,c", ',', 0, {"a", "b", "c"}},
        {"a,,c", ',', 0, {"a", "", "c"}},
        {"a,b,", ',', 0, {"a", "b"}},
        {"alone", ',', 0, {"alone"}},
        {"", ',', 0, {}},
        // A last field that takes the rest of the line.
        {"123\tB+\textra", '\t', 2, {"123", "B+\textra"}},
        {"a,b,c,d", ',', 3, {"a", "b", "c,d"}},
        // Quotes: trimmed, separators between quoted fields skipped, with or without commas.
        {"' 123 ','95'", '\'', 0, {"123", "95"}},
        {"'123''95'", '\'', 0, {"123", "95"}},
        {"\"Adams, Ann\" , \"88\"", '"', 0, {"Adams, Ann", "88"}},
        {"'a','b','c'", '\'', 2, {"a", "b"}},
        // An opening quote without its closing one takes the rest of the line.
        {"'123','95 ", '\'', 0, {"123", "95"}},
        {"no quotes", '\'', 0, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tw::splitdelimited(c.line, c.delimiter, c.maxfields), c.fields) << c.line;
    }
}

TEST(TextFields, FieldsTakenOneByOneLeaveTheRest)
{
    struct Case {
        std::string line;
        char delimiter;
        std::string first, rest;
    } cases[] = {
        {"123\tB+\textra", '\t', "123", "B+\textra"},
        {",a", ',', "", "a"},
        {"alone", ',', "alone", ""},
        {" 'a b ' , 'c'", '\'', "a b", " , 'c'"},
        {"\"open ", '"', "open", ""},
    };
    for (const Case& c : cases) {
        std::string_view rest = c.line, field;
        ASSERT_TRUE(tw::nextfield(rest, c.delimiter, field)) << c.line;
        EXPECT_EQ(field, c.first) << c.line;
        EXPECT_EQ(rest, c.rest) << c.line;
    }
    // No field: nothing left, no opening quote, or no delimiter at all (formatted columns).
    const std::pair<std::string_view, char> none[] = {{"", ','}, {"", '\''}, {"tail", '"'}, {"a,b", '\0'}};
    for (auto [line, delimiter] : none) {
        std::string_view rest = line, field;
        EXPECT_FALSE(tw::nextfield(rest, delimiter, field)) << line;
        EXPECT_TRUE(tw::splitdelimited(line, delimiter, 1).empty()) << line;
    }
}

// A quote inside a quoted field shows as text after a closing quote or as a quote left open;
// commas, semicolons, blanks and Tabs between the fields, the other quote, and a line without any quote
// show none.
TEST(TextFields, AQuoteInsideAFieldShows)
{
    struct Case {
        const char* line;
        char quote;
        bool shows;
    } cases[] = {
        {"'7''Baker, Ann''1 Main'", '\'', false},
        {"'7', 'Baker, Ann' ,\t'1 Main'  ", '\'', false},
        {"'','','Q1'", '\'', false},
        {"\"7\",\"O'Brien, Al\"", '"', false},
        {"'7''Baker \"Bo\", Ann'", '\'', false},
        {"no quote at all", '\'', false},
        {"", '"', false},
        {"'7''O'Brien, Al''1 Main'", '\'', true},
        {"'7''Lee, Kim''d'Arcy@x.org'", '\'', true},
        {"'7''12 O'Hara Rd", '\'', true},
        {"'7''Lee", '\'', true},
        {"\"7\",\"Baker \"Bo\", Ann\"", '"', true},
        {"\"7\",\"Lee, Kim\" tail", '"', true},
        {"\"7\";\"Lee, Kim\"", '"', false},  // as a spreadsheet separates them in some locales
    };
    for (const Case& k : cases) {
        EXPECT_EQ(tw::quoteinfield(k.line, k.quote), k.shows) << "[" << k.line << "]";
    }
}

TEST(TextFields, CommaSeparatedValuesAsAStream)
{
    struct Case {
        std::string text;
        Fields fields;
    } cases[] = {
        {"123,95\r\n456,B+\r\n", {"123", "95", "456", "B+"}},
        {"  123 ,  95  \n", {"123", "95"}},
        {"\"Adams, Ann\",88\n", {"Adams, Ann", "88"}},
        {"\" 12 \" , 7\n", {" 12 ", "7"}},
        // Fields of one record on two lines; blank lines give nothing.
        {"123\r\n95\r\n\r\n456,80\r\n\r\n", {"123", "95", "456", "80"}},
        // A comma at the end of a line leaves an empty field.
        {"123,\r\n456,80", {"123", "", "456", "80"}},
        {"a,,b", {"a", "", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tw::csvfields(c.text), c.fields) << c.text;
    }
}

}  // namespace
