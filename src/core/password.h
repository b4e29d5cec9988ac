// The class file password: the scrambled form stored in the class header.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"

namespace tw {

// The three bit positions every password is scrambled with. Never change them: a class file
// protected under one key opens only under the same key. Bit 5 is among them, so that no
// character a teacher can type scrambles to a blank (only the unused code 0x81 does).
inline constexpr std::array<Integer, 3> passwordkey = {0, 5, 7};

// -1 when bit `bit` of `value` is set, else 0.
Integer bittest(Integer value, Integer bit);
// `value` with bit `bit` set (`bitor` itself is a reserved word of the language).
Integer bitor_(Integer value, Integer bit);
// `value` with bit `bit` toggled.
Integer bitxor(Integer value, Integer bit);

// Toggles, in every character of `text`, the bits the key names. A key entry above 7 ends the
// key for that character. As many characters as the text.
std::string scramble(std::string_view text, const std::vector<Integer>& key);
// The same with the system's key.
std::string scramble(std::string_view text);

// True when a password (already trimmed) could be entered again at open: its scrambled form is
// compared with the stored form trimmed of blanks, so a scrambled form that begins or ends
// with a blank would never match.
bool passwordusable(std::string_view password);

// True when the typed entry opens a class whose stored form is `stored`. An empty entry
// never does.
bool passwordmatches(std::string_view entry, std::string_view stored);

}  // namespace tw
