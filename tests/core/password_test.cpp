// The scrambled form of the class file password and the comparisons made with it.
#include <gtest/gtest.h>

#include "core/password.h"

using namespace tw;

namespace {

TEST(Password, BitOperations)
{
    EXPECT_EQ(bittest(0x41, 0), -1);
    EXPECT_EQ(bittest(0x41, 1), 0);
    EXPECT_EQ(bittest(0x80, 7), -1);
    EXPECT_EQ(bitor_(0x40, 0), 0x41);
    EXPECT_EQ(bitor_(0x41, 0), 0x41);
    EXPECT_EQ(bitxor(0x41, 0), 0x40);
    EXPECT_EQ(bitxor(0x40, 5), 0x60);
}

// The stored form of every class file protected by this system: never to change.
TEST(Password, ScrambleWithTheSystemKey)
{
    struct Case {
        std::string plain;
        std::string scrambled;
    };
    const Case cases[] = {
        {"", ""},
        {"Owl", "\xEE\xD6\xCD"},
        {"Cara", "\xE2\xC0\xD3\xC0"},
        {"09", "\x91\x98"},
        {"\xE9t\xE9", "\x48\xD5\x48"},  // windows-1252 accents
        {"\x81", " "},
    };
    EXPECT_EQ(passwordkey, (std::array<Integer, 3>{0, 5, 7}));
    for (const Case& k : cases) {
        EXPECT_EQ(scramble(k.plain), k.scrambled) << k.plain;
        EXPECT_EQ(scramble(k.scrambled), k.plain) << "twice restores";
    }
}

TEST(Password, KeyEntryAboveSevenEndsTheKey)
{
    EXPECT_EQ(scramble("A", {0, 8, 1}), "@");   // only bit 0
    EXPECT_EQ(scramble("A", {9, 0}), "A");      // nothing
    EXPECT_EQ(scramble("AB", {1, 2}), "GD");
}

TEST(Password, UsableAndMatching)
{
    EXPECT_TRUE(passwordusable("Owl"));
    EXPECT_TRUE(passwordusable("a b"));
    EXPECT_FALSE(passwordusable(""));
    EXPECT_FALSE(passwordusable("ab\x81"));  // would end in a blank when scrambled
    EXPECT_FALSE(passwordusable("\x81" "ab"));

    const std::string stored = scramble("Owl");
    EXPECT_TRUE(passwordmatches("Owl", stored));
    EXPECT_TRUE(passwordmatches("  Owl  ", stored + "       "));  // older 10-character field
    EXPECT_FALSE(passwordmatches("owl", stored));
    EXPECT_FALSE(passwordmatches("O wl", stored));
    EXPECT_FALSE(passwordmatches("", stored));
    EXPECT_FALSE(passwordmatches("   ", ""));  // an empty entry never opens, even an empty field
}

}  // namespace
