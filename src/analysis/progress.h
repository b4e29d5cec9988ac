// One student's progress: one point per grade title, the mark as a percent of the title's
// maximum score. Plain logic, no window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records.h"

namespace tw {

// The chart title: names upper-cased (JOHN SMITH), with the ID as `nameid` says.
std::string studenttext(const StudentRec& s, int nameid);

// The point of one mark: 0 for a special mark written exactly ("ABS", not "ABS "), else the
// whole percent of the maximum score (0 when the maximum score is 0).
std::int64_t progresspoint(std::string_view mark, Integer maxscore);

struct ProgressPoints {
    std::vector<std::string> labels;  // the titles' codes as stored
    std::vector<double> values;
};

// Every grade title of the student, in title order.
ProgressPoints graphallpoints(const ClassRec& cls, int student);
// The titles of the chosen type codes, grouped by code in the given order, in title order
// within a code; empty when fewer than two titles match.
std::optional<ProgressPoints> graphsomepoints(const ClassRec& cls, int student,
                                              const std::vector<std::string>& codes);

struct TypeEntry {
    std::string code;     // two characters
    std::string caption;  // "A    -  Averaged Grade"
};
// The grade types used by the class's titles, in type order (types of the current class).
std::vector<TypeEntry> typesinuse(const ClassRec& cls);

}  // namespace tw
