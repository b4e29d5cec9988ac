/*
 * Reads attendance codes stored per student by day index (index 0 unused). codekind maps one exact
 * character to its place in codeletters, and the counting functions tally those over a range of
 * days. monthstart locates a month within the day list by its dates.
 */
#include "core/daycodes.h"

#include <algorithm>

#include "core/dates.h"
#include "core/text.h"

namespace tw {

namespace {

// Ends at ndays, clipped to the entries after index 0 and never below 0.
int daycount(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.ndays, static_cast<int>(c.days.size()) - 1));
}

}  // namespace

int codekind(std::string_view code)
{
    if (code.size() != 1) {
        return -1;
    }
    for (int k = 0; k < 6; ++k) {
        if (code[0] == codeletters[k]) {
            return k;
        }
    }
    return -1;
}

void countcode(CodeCounts& counts, std::string_view code)
{
    const int k = codekind(code);
    if (k >= 0) {
        ++counts[static_cast<std::size_t>(k)];
    }
}

std::string_view daycode(const StudentRec& s, int day)
{
    if (day < 1 || day >= static_cast<int>(s.dailycodes.size())) {
        return {};
    }
    return trim(s.dailycodes[static_cast<std::size_t>(day)]);
}

CodeCounts studentcounts(const StudentRec& s, int first, int last)
{
    CodeCounts counts{};
    // Days before 1 are raised to 1; days past the student's stored codes are not counted.
    for (int d = std::max(first, 1); d <= last && d < static_cast<int>(s.dailycodes.size()); ++d) {
        countcode(counts, daycode(s, d));
    }
    return counts;
}

int monthstart(const ClassRec& c, int year, int month)
{
    const int n = daycount(c);
    if (n < 1) {
        return 0;
    }
    const Date first = dateof(year, month, 1), end = nextmonth(year, month);
    auto inmonth = [&](int k) {
        const Date d = c.days[static_cast<std::size_t>(k)].daydate;
        return d >= first && d < end;
    };
    // The list holds one day per calendar day: the month's first day is where the dates say.
    const Date guess = first - c.days[1].daydate + 1;
    // Example: day 1 is Sept 3 and the month is October: guess = 28 + 1 = 29, taken only if day 29
    // is in October and day 28 is not; otherwise the scan runs.
    if (guess >= 1 && guess <= n && inmonth(static_cast<int>(guess)) &&
        (guess == 1 || !inmonth(static_cast<int>(guess) - 1))) {
        return static_cast<int>(guess);
    }
    for (int k = 1; k <= n; ++k) {
        if (inmonth(k)) {
            return k;
        }
    }
    return 0;
}

}  // namespace tw
