// Mark values and the letter tables.
#pragma once

#include <array>
#include <string_view>

#include "core/numbers.h"
#include "core/types.h"

namespace tw {

// 1..13 when the mark, without its trailing blanks, is a letter grade A+ .. F (case counts, a
// leading blank makes it no letter); 0 otherwise.
int markletter(std::string_view grade);

// The numeric value of a mark with the letter values of a class (entries 1..13 for A+ .. F): a
// letter mark is the class's value of that letter, anything else its leading number (markvalue:
// a full stop or a comma is the decimal point whatever the locale). The one reader of marks: the averages, the
// reports and the statistics value alike. In line, for the averages read every mark of a class
// through it: a mark that does not begin with a letter of A to F is no letter grade.
inline Currency gradevalue(std::string_view grade, const std::array<Currency, 14>& lettervalues)
{
    if (!grade.empty() && grade.front() >= 'A' && grade.front() <= 'F') {
        if (const int k = markletter(grade)) {
            return lettervalues[static_cast<std::size_t>(k)];
        }
    }
    return markvalue(grade);
}
// The same with the letter values of the current class.
Currency gradevalue(std::string_view grade);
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
