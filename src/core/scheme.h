// Grading scheme state: the saved snapshot and type-weight texts and the rebuild after a load.
#pragma once

#include <string_view>

#include "core/types.h"

namespace tw {

// Restores method and drop options of the current class from its weightsnapshot. Returns false
// (and leaves no scheme: method 5, options off) when the text cannot be parsed; an empty text
// is no scheme and returns false too. Sets curmethod on success.
bool parsesnapshot();

// Reads an oldpercents text into the current class's type weights (types 1..26); missing
// fields read as 0.
void parseoldpercents(std::string_view text);

// Rebuilds itemweights, countflags and typeweights of the current class after a load.
void afterload();

// 2 when some grade title of the current class may be dropped ("Y"), otherwise 0.
Integer anydrop();

}  // namespace tw
