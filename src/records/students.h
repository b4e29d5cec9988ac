// Roster upkeep shared by the student portals: the list entries, the required-field and
// unique-ID rules, appending and removing whole student records, the name-length maxima, and a
// student held by record across changes of the roster.
#pragma once

#include <string_view>
#include <vector>

#include "core/records.h"

namespace tw {

// True when a text holds nothing but blanks (a name of blanks is an empty name).
bool blankfield(std::string_view s);

// One list entry per student 1..nstudents in roster order, in the style of the display mode.
std::vector<Text> studententries(const ClassRec& c, Integer mode);
// The student lists' one tab stop, in dialog units.
int studenttabstop(const ClassRec& c, Integer mode);

// The students (1..nstudents, in order) whose trimmed ID equals the trimmed `id`, upper and
// lower case distinct; `self` (0 for none) never clashes with itself.
std::vector<int> idclashes(const ClassRec& c, std::string_view id, int self);

// Appends a record as student nstudents + 1; the store then holds exactly 0..nstudents.
void appendstudent(ClassRec& c, StudentRec s);
// Removes student `index`: every later student moves down one place with all its data.
void removestudent(ClassRec& c, int index);
// maxlastlen and maxfirstlen recomputed as the longest trimmed names of students 1..nstudents.
void recomputemaxlens(ClassRec& c);

// A student by identity (RowId): the same student through a rename, a new ID, a re-sort, an add
// or a delete of others. A window that lists students keeps these, not positions, names or IDs.
struct StudentKey {
    RowKey row = 0;
    bool operator==(const StudentKey&) const = default;
};
StudentKey studentkey(const ClassRec& c, int i);
// The roster index of the student `k` in `c` now; 0 when it is no longer there.
int findstudent(const ClassRec& c, const StudentKey& k);
// The keys of students 1..nstudents, in roster order (entry 0 is student 1).
std::vector<StudentKey> studentkeys(const ClassRec& c);
// The roster index of each key in `c` now (0: no longer there), in one pass over the roster.
std::vector<int> findstudents(const ClassRec& c, const std::vector<StudentKey>& keys);

}  // namespace tw

namespace tw {

// The texts the student portals share.
inline constexpr const char* msgfullname = "You must fill in FULL name and ID.\nPress Tab for next field.";
inline constexpr const char* msguniqueid =
    "Each student's ID must be unique. Enter a different ID code for this student.";

}  // namespace tw
