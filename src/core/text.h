// Blanks around class texts: names, IDs, marks and codes compare without them.
#pragma once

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

}  // namespace tw
