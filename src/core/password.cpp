/*
 * Scrambles password text bit by bit and checks a typed entry against the stored scrambled form.
 */
#include "core/password.h"

#include "core/text.h"

namespace tw {

Integer bittest(Integer value, Integer bit)
{
    return (value & (1 << bit)) != 0 ? Integer(-1) : Integer(0);
}

Integer bitor_(Integer value, Integer bit)
{
    return static_cast<Integer>(value | (1 << bit));
}

Integer bitxor(Integer value, Integer bit)
{
    return static_cast<Integer>(value ^ (1 << bit));
}

std::string scramble(std::string_view text, const std::vector<Integer>& key)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        Integer code = static_cast<unsigned char>(ch);
        for (Integer bit : key) {
            // A bit outside 0..7 ends the key for this character only; the next character starts
            // the key again.
            if (bit > 7 || bit < 0) {
                break;
            }
            // Each key bit is toggled either way, so scrambling twice with the same key gives back
            // the text.
            code = bittest(code, bit) ? bitxor(code, bit) : bitor_(code, bit);
        }
        out += static_cast<char>(static_cast<unsigned char>(code));
    }
    return out;
}

std::string scramble(std::string_view text)
{
    return scramble(text, std::vector<Integer>(passwordkey.begin(), passwordkey.end()));
}

bool passwordusable(std::string_view password)
{
    // Rejecting an empty password first keeps front() and back() below from reading an empty
    // string.
    if (password.empty()) {
        return false;
    }
    const std::string s = scramble(password);
    return s.front() != ' ' && s.back() != ' ';
}

bool passwordmatches(std::string_view entry, std::string_view stored)
{
    std::string_view e = trim(entry);
    if (e.empty()) {
        return false;
    }
    return scramble(e) == trim(stored);
}

}  // namespace tw
