// Blanks around class texts: names, IDs, marks and codes compare without them; class texts in
// capitals.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// Only the blank character counts, as in every text of the class file.
constexpr std::string_view ltrim(std::string_view s)
{
    std::size_t a = s.find_first_not_of(' ');
    return a == std::string_view::npos ? std::string_view() : s.substr(a);
}

constexpr std::string_view rtrim(std::string_view s)
{
    std::size_t b = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string_view() : s.substr(0, b + 1);
}

constexpr std::string_view trim(std::string_view s) { return rtrim(ltrim(s)); }

// A windows-1252 character in capitals as the code page has them: a to z, the accented letters
// (é to É, ÿ to Ÿ, š to Š, œ to Œ, ž to Ž). ß and µ stay: the code page has no capital of
// either, and a text keeps its length.
constexpr char ucasechar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
        return static_cast<char>(u - 0x20);
    }
    switch (u) {
    case 0x9A:
        return '\x8A';
    case 0x9C:
        return '\x8C';
    case 0x9E:
        return '\x8E';
    case 0xFF:
        return '\x9F';
    default:
        return c;
    }
}

inline std::string ucase(std::string_view s)
{
    std::string t(s);
    for (char& c : t) {
        c = ucasechar(c);
    }
    return t;
}

// A grade type code as a title keeps it: two characters, a one-letter code followed by a blank
// ("K "), as the fixed codes are ("Q "); "  " for no type. Blanks around the code given do not
// count, so a code read back as "K" and one read as "K " are stored alike.
inline std::string typecode(std::string_view code)
{
    std::string t(trim(code));
    if (t.size() < 2) {
        t.resize(2, ' ');
    }
    return t;
}

// Two type codes name one type when they match without the blanks around them: every place
// that finds a title's type compares through this, whichever form the class file held.
constexpr bool sametype(std::string_view a, std::string_view b) { return trim(a) == trim(b); }

}  // namespace tw
