// Grade type categories: the 26 grade types with the current class's own codes and
// descriptions for the twelve modifiable types (14 to 25).
#pragma once

#include <span>

#include "core/records.h"

namespace tw {

inline constexpr int ntypes = 26;      // grade types are numbered 1..26
inline constexpr int extratype = 13;   // "X ": extra credit, added on top of an average
inline constexpr int firstcustom = 14; // the modifiable types are 14..25
inline constexpr int lastcustom = 25;

// Each fills elements 1..26 of the caller's array (indices 0..26 at least) from the current
// class and leaves element 0 and everything else alone.
void catcodes(std::span<Text> codes);     // two-character type codes
void catnames(std::span<Text> names);     // descriptions
void catlist(std::span<Text> captions);   // list captions: code, blanks, dash, description

// Elements 1..12: the default captions of the modifiable types, whatever the class holds.
void defaultcatnames(std::span<Text> captions);

}  // namespace tw
