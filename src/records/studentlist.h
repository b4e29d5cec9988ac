// The student lists of the view portals: one entry per student in roster order, the text by
// display mode, with one tab stop past the longest names.
#pragma once

#include "core/records.h"

namespace tw {

class ListBox;

// The entry of one student in display mode `mode`: 68 name, tab, ID; 73 a blank and the ID as
// stored; 82 a blank, the ID, a tab and the name; any other mode the name alone. Names and IDs
// are trimmed, except the ID of mode 68 when `rawid68` is set.
Text studententry(const StudentRec& s, Integer mode, bool rawid68);

// Fills the list for the class: the tab stop is maxlastlen + maxfirstlen + `offset` dialog
// units (`offset68` in mode 68, where the list also takes a 9-point font; 56 in mode 82).
void fillstudentlist(ListBox& list, const ClassRec& c, Integer mode, int offset, int offset68,
                     bool rawid68);

}  // namespace tw
