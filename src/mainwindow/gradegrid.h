// The grade grid of a class window: what each cell shows, and the grid's tooltips.
#pragma once

#include <QString>

#include "core/records.h"

namespace tw {

class FlexGridModel;

// Rebuilds every cell, the grid's size, the column widths and the headings from a class in a
// display mode (57 names, 68 name+ID, 73 IDs, 82 ID+name).
void fillgrid(FlexGridModel& grid, const ClassRec& c, Integer mode);

// The tooltip for the cell under the mouse; `last` where the cell has none of its own.
QString gridtooltip(int row, int col, Integer mode, const QString& last);

inline constexpr const char* gradeheading = "              Testing Instruments  ";

}  // namespace tw
