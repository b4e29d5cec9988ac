// Dates typed as text (grade-title dates, term dates) read back as dates.
#pragma once

#include <string_view>

#include "core/types.h"

namespace tw {

// Reads a date text in the user's short-date order (day, month and year as numbers separated by
// "/", "-" or "."; a two-digit year is 1930 to 2029; a four-digit first number is a year first).
// False, and `out` untouched, when the text is not a valid date.
bool textdate(std::string_view text, Date& out);

// Moves a month by `by` months (either way), the year following across January and December.
void stepmonth(int& month, int& year, int by);
inline void stepmonth(Integer& month, Integer& year, int by)
{
    int m = month, y = year;
    stepmonth(m, y, by);
    month = static_cast<Integer>(m);
    year = static_cast<Integer>(y);
}

}  // namespace tw
