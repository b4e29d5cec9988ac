// Mark values and the letter tables.
#pragma once

#include <array>
#include <string_view>

#include "core/types.h"

namespace tw {

// The numeric value of a mark of the current class: a letter mark is the class's value of that
// letter, anything else its leading number (a full stop is the decimal point whatever the
// locale). The one reader of marks: the averages, the reports and the statistics value alike.
Currency gradevalue(std::string_view grade);
// The same with the letter values of a given class (entries 1..13 for A+ .. F).
Currency gradevalue(std::string_view grade, const std::array<Currency, 14>& lettervalues);
// 1..13 when the mark, without blanks around it, is a letter grade A+ .. F; 0 otherwise.
int letterindex(std::string_view mark);

void defaultvalues();   // fills defvalues
void letternames();     // fills letters
void letterlegends();   // fills legends
void classvalues();     // default letter values of the current class (entry 0 := 100)
void classcutoffs();    // default minimums, rows 0..12 of cutoff set 0 of the current class
// Builds cutoff set 4 from the class's own letter values and selects it.
void lettercutoffs();

}  // namespace tw
