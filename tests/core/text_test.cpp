// Class texts in capitals: every letter windows-1252 has a capital of, one byte for one.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "platform/textcodec.h"

namespace {

using tw::ucase;
using tw::ucasechar;

std::string hex(unsigned char b)
{
    static const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// A grade type code as a title keeps it, and when two codes name one type: a one-letter code
// is kept with its blank, and compares alike with or without it.
TEST(TypeCodes, OneFormAndOneComparison)
{
    struct Case {
        const char* code;
        const char* kept;
    };
    const Case kept[] = {
        {"K", "K "}, {"K ", "K "}, {" K", "K "}, {"KB", "KB"}, {"Q ", "Q "},
        {"", "  "},  {"  ", "  "}, {"z", "z "},
    };
    for (const Case& c : kept) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tw::typecode(c.code), c.kept);
    }
    struct Pair {
        const char* a;
        const char* b;
        bool same;
    };
    const Pair pairs[] = {
        {"K", "K ", true},   {"K ", "K", true},  {" K", "K ", true}, {"KB", "KB", true},
        {"K", "KB", false},  {"K ", "KB", false}, {"k", "K", false},  {"  ", "", true},
        {"X ", "X", true},   {"M1", "M2", false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.a) + "|" + p.b);
        EXPECT_EQ(tw::sametype(p.a, p.b), p.same);
    }
}

TEST(Capitals, TheLettersOfTheCodePage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\xe9" "conomie", "\xc9" "CONOMIE"},               // économie
        {"d\xe9j\xe0 vu", "D\xc9J\xc0 VU"},                 // déjà vu
        {"Espa\xf1" "a", "ESPA\xd1" "A"},                   // España
        {"K\xf8" "benhavn", "K\xd8" "BENHAVN"},             // København
        {"\x9c" "uvre", "\x8c" "UVRE"},                     // œuvre
        {"\x9a" "koda \x9e" "ena", "\x8a" "KODA \x8e" "ENA"},  // škoda žena
        {"L'Ha\xff-les-Roses", "L'HA\x9f-LES-ROSES"},       // L'Haÿ-les-Roses
        {"\xe6\xe7\xf0\xfe\xf5\xfc", "\xc6\xc7\xd0\xde\xd5\xdc"},  // æçðþõü
        {"Stra\xdf" "e", "STRA\xdf" "E"},                   // ß has no capital of one letter
        {"5 \xb5" "g", "5 \xb5" "G"},                       // µ has none in the code page
        {"6\xf7" "3 \xaa\xba", "6\xf7" "3 \xaa\xba"},       // ÷ and the ordinals are no letters
        {"ALREADY \xc9T\xc9", "ALREADY \xc9T\xc9"},
        {"", ""},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ucase(text), want);
        EXPECT_EQ(ucase(text).size(), std::string(text).size());
    }
}

// Every byte, against Unicode's own capitals read back through the code page: where that capital
// is one character the code page holds, it is the byte's capital; else the byte stays.
TEST(Capitals, EveryByteAsUnicodeHasItsCapital)
{
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const QString upper = tw::fromclass(one).toUpper();
        std::string want = one;
        if (upper.size() == 1 && tw::inclass(upper.at(0))) {
            want = tw::toclass(upper);
        }
        EXPECT_EQ(hex(static_cast<unsigned char>(ucasechar(static_cast<char>(b)))),
                  hex(static_cast<unsigned char>(want[0])))
            << "byte " << hex(static_cast<unsigned char>(b));
    }
}

}  // namespace
