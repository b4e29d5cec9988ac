// What the new-period and edit-period portals share: their student grid and the entry check.
#pragma once

#include "core/records.h"

namespace tw {

class FlexGrid;

enum class PeriodGrid { hand, calculated, edit };

// Lays out the grid of the students with their name and ID columns by display mode, and the
// period's columns: ABS and LATE ("0" each) by hand, A C E S N L T calculated, ABS and LATE
// (empty) when editing.
void buildperiodgrid(FlexGrid& grid, const ClassRec& c, Integer mode, PeriodGrid kind);
// True when every student's ABS and LATE cell holds a whole number from 0 to 99999.
bool periodgridcounts(const FlexGrid& grid, int students);
// The message that asks for the title, the code and every student's attendance.
void periodentrymessage();

}  // namespace tw
