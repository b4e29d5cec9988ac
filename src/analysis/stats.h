// Statistics of one grade title: present, absent, passed, failed, lowest, highest, average and
// deviation, as the statistics portal shows them. Plain logic, no window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/records.h"

namespace tw {

// "NON", "CUT", "EXC", "NEW" or "ABS" once trailing blanks are removed (the student was absent).
bool isspecialmark(std::string_view mark);

// A number as the statistics show it: a leading blank unless negative, a period, no trailing
// zeros and no zero before the point (" 85.5", " .47", "-3").
std::string statnum(Currency v);
std::string statnum(long long v);

// The passing score text of a title: its `lowpass` without surrounding blanks, or 65 % of the
// maximum score when `lowpass` has no leading number (always written with a period).
std::string passtext(const GradeTitleRec& title);
// The passing score in use: passtext read as a typed number (a decimal comma as a full stop).
Currency passscore(const GradeTitleRec& title);

struct TitleStats {
    std::string lpassv;               // the passing score shown
    std::array<std::string, 13> labels;  // labelarray(0..12); all empty when nobody is present
    bool ok = false;                  // false: the figures could not be computed
};

// The statistics of grade title `index` (1..ntitles) of the class. Marks are valued by
// gradevalue, i.e. with the letter values of the class in `curclass`.
TitleStats computestats(const ClassRec& cls, int index);

// The whole percent of a mark's value of the maximum score, halves to even; false when the
// maximum score is 0.
bool markpercent(std::string_view mark, Integer maxscore, std::int64_t& p);

}  // namespace tw
