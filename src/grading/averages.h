// The averaging engine: one student's marks of the work class (workclass(), curindex) become
// that student's average in curavg by the class's grading method, with per-type sums.
#pragma once

#include <array>

#include "core/types.h"

namespace tw {

// Per grade type 1..26; entry 0 holds nothing. Cleared by every routine below.
using TypeCounts = std::array<Integer, 27>;
using TypeAmounts = std::array<Currency, 27>;

// The average by the class's method (2 points, 3 points with type weights, 1 type weights,
// anything else item weights). With dropsingle on it rewrites the class's dropflags.
void studentavg(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);

// Method 0: weights per grade title.
void avgweights(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);
// Method 1: weights per grade type; a type without a graded title has earned -1.
void avgpercents(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);
// Method 2: points. The totals are written before curavg, so curavg may be passed as
// earnedtotal.
void avgpoints(Currency& earnedtotal, Currency& possibletotal, TypeCounts& counts,
               TypeAmounts& earned, TypeAmounts& possible);
// Method 3: points with weights per type; same aliasing rule as avgpoints.
void avgpointtypes(Currency& earnedtotal, Currency& possibletotal, TypeCounts& counts,
                   TypeAmounts& earned, TypeAmounts& possible);

// "Drop single lowest grade": sets every type's drop flag to 1, then 2 for the type holding the
// lowest of the given per-type lowest percentages (ties: the lowest type number), unless that
// lowest is a missing mark (-50).
void droplowest(const TypeAmounts& lowest);

// Class-wide per type: number of grade titles and sum of maximum scores (earned left 0).
void catpossible(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);
// Per type for student curindex: the titles not "EXC", "NEW" or "ABS", their mark values and
// maximum scores.
void catearned(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible);

// Adds to totalpoints the maximum score of every counted title of the current class whose type
// is not "X". Summed wide: a total beyond 16 bits is kept, not wrapped.
void totalpossible();

}  // namespace tw
