// Grade types in the grade reports: the codes of the types chosen in a type list, and the
// grade titles in type order.
#pragma once

#include <vector>

#include "core/records.h"

namespace tw {

// The codes of the chosen entries of a type list (each entry begins with its type's code, as
// catlist writes it), in list order: the first two characters of each, padded with a blank.
std::vector<Text> selectedtypes(const std::vector<Text>& chosen);

// Puts list entries 1..ntitles (the caller passes 1, 2, ..., ntitles; entry 0 is not used)
// into the order of the titles' types, compared as stored, character code by character code.
// Titles of one type keep their order. The class is not changed.
void sortbytype(const ClassRec& c, std::vector<Integer>& list);

// The list 1..ntitles (entry 0 unused), sorted by type unless `unsorted`.
std::vector<Integer> titleorder(const ClassRec& c, bool unsorted);

}  // namespace tw
