// The combined-classes report's students: the students of the chosen classes merged by ID into
// one entry each, as the report reads them (`reportlist`), with the lines the student picker
// offers. Logic only.
#pragma once

#include <string>
#include <vector>

#include "core/records.h"

namespace tw {

// A line of the portal's student list `List3`: its text and its entry's position in the list.
struct MergedLine {
    Text text;
    int number = 0;
};

struct MergedStudents {
    std::vector<Text> reportlist{Text()};  // entries 1..n; entry 0 unused
    std::vector<MergedLine> lines;         // one per entry, in entry order
    int entrycount() const { return static_cast<int>(reportlist.size()) - 1; }
};

// Merges the students of the classes of `classslots` (panel order; 0 skipped): the first
// class gives one entry per student in roster order; a student of a later class whose ID (blanks
// around it left out, letters of either case alike) matches an entry's gets a group in it, the ID
// then in capitals; any other student, and every student whose ID is blank, a new entry at the
// end. Each entry is its groups (position, "//", slot, "//") followed by the ID, in which a slash
// that follows a slash is preceded by a backslash, so that the groups are the entry's only "//".
MergedStudents mergestudents(const std::vector<int>& classslots, Integer nameid);

// Keeps the entries chosen in the picker (positions in `merged.reportlist`, in the picker's
// order); positions outside the list are passed over.
void keepentries(MergedStudents& merged, const std::vector<int>& chosen);

// The display text of a student in the picker: the name up to mode 70, the ID above.
Text mergedtext(const StudentRec& s, Integer nameid);

}  // namespace tw
