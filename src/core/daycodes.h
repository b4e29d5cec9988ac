// The daily attendance codes as the register, its totals and the attendance reports read them:
// a student's code on a day of the class's day list, where a month lies in that list, and the
// counts of the six codes. One set of rules for every reader.
#pragma once

#include <array>
#include <string_view>

#include "core/records.h"

namespace tw {

// "A" absent, "C" cut, "E" excused, "S" special absence, "N" absent with a note, "L" late.
inline constexpr char codeletters[6] = {'A', 'C', 'E', 'S', 'N', 'L'};

// Which of the six a code is (0..5, the order of codeletters): one character, compared exactly
// (upper case only); -1 for a blank, an empty text or anything else.
int codekind(std::string_view code);

// Counts of "A", "C", "E", "S", "N", "L" among the codes given.
using CodeCounts = std::array<int, 6>;
void countcode(CodeCounts& counts, std::string_view code);
// The total of absences: A + C + N + S. Excused days and lates are never part of it.
inline int absencetotal(const CodeCounts& n) { return n[0] + n[1] + n[4] + n[3]; }

// The student's code on day `day` (from 1) of the day list, blanks removed on both sides; empty
// outside the list or the student's codes.
std::string_view daycode(const StudentRec& s, int day);
// Counts of one student's codes over days first..last.
CodeCounts studentcounts(const StudentRec& s, int first, int last);

// The day-list index (from 1) of the first day of a month; 0 when the list has no day of it.
int monthstart(const ClassRec& c, int year, int month);

}  // namespace tw
