// Roster sorting: students are kept in display order.
#pragma once

#include <vector>

#include "core/records.h"

namespace tw {

// Each sorts the class the engines work on and says whether a student moved.
bool sortstudents();  // by name in modes 57 and 68, by ID in 73 and 82
bool sortbyid();
bool sortbyname();

// The order those sorts would give a class, without moving anything: entry j (from 1) is the
// position of the student who would stand at j; entry 0 is 0.
std::vector<int> rosterorder(const ClassRec& c, bool byid);

}  // namespace tw
