// The class's dates: texts typed as dates read back as dates, calendar days and months, and the
// texts dates are written in.
#pragma once

#include <string>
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

// Calendar days as the class keeps them (whole days from 1899-12-30).
Date dateof(int year, int month, int day);
void splitdate(Date d, int& year, int& month, int& day);
// The first day of the month after (year, month).
Date nextmonth(int year, int month);
// The day of the week of a date, 1 = Sunday to 7 = Saturday.
int weekday(Date d);
// A date as the user's short date (term dates and the dates the reports list), and in the one
// fixed form of the summary periods' dates, which reads back the same in every locale.
std::string shortdatetext(Date d);
std::string perioddatetext(Date d);

}  // namespace tw
