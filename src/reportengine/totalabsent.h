// The total-absence text of one student in one summary period, which every place that shows a
// period's absences uses.
#pragma once

#include "core/records.h"

namespace tw {

// Absences plus cuts, special absences and absences with a note (excused absences and lates are
// not part of it); the absences text as stored, trimmed, when the total is below 1. Never fails.
Text totalabsent(const ClassRec& c, int student, int period);

}  // namespace tw
