// The student lists of the view portals: the entries of the display mode, with the list's one
// tab stop past the longest names at the view's own offset.
#pragma once

#include "core/records.h"

namespace tw {

class ListBox;

// The tab stop is maxlastlen + maxfirstlen + `offset` dialog units (`offset68` in mode 68, where
// the list also takes a 9-point font; 56 in mode 82). The ID of mode 68 is shown as stored, or
// trimmed when `rawid68` is off.
void fillstudentlist(ListBox& list, const ClassRec& c, Integer mode, int offset, int offset68,
                     bool rawid68);

}  // namespace tw
