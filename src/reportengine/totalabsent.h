// The total-absence text of one student in one summary period, which every place that shows a
// period's absences uses.
#pragma once

#include <array>
#include <string_view>

#include "core/records.h"

namespace tw {

// Absences plus cuts, special absences and absences with a note (excused absences and lates are
// not part of it); the absences text as stored, trimmed, when the total is below 1. Never fails.
Text totalabsent(const ClassRec& c, int student, int period);

// The four counts of a period's `periodcounts` value (cuts, excused, special absences, absences
// with a note): each the text before the next "/", as it stands; a piece with no "/" after it is
// empty, and so are the pieces after it.
std::array<std::string_view, 4> periodpieces(std::string_view counts);

// A student's value for period k (absences, lates, period counts); empty where the student has
// none.
const Text& periodvalue(const std::vector<Text>& values, int k);

}  // namespace tw
