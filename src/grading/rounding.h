// Rounding an average and giving it its letter grade.
#pragma once

#include "core/records.h"

namespace tw {

// Rounds curavg half up to two decimals in place, finds its letter row in the class's cutoff
// set roundset (Skip Rounding: by the whole-number average; otherwise by the exact average,
// shown as the row's standard number grade), stores the shown value as grades(0) of student
// curindex and returns the value's number text followed by the row's legend. Row receives the
// letter row 0..13.
Text lettergrade(Integer& row);

}  // namespace tw
