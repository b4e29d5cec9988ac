// The grading-scheme printouts: the editor's grid printed straight onto the printer in one pass,
// with the report header and page numbers.
#pragma once

#include <QString>
#include <functional>

#include "platform/printtarget.h"

namespace tw {

// A cell of the editor's grid as text, by row and column.
using GridCells = std::function<QString(int row, int col)>;

inline constexpr const char* weightstitle = " Weights Printout";
inline constexpr const char* pointstitle = " Points Printout";
inline constexpr const char* percentstitle = " Weights Printout by Type";

// Each asks for the title (startprint), then prints on the target and ends the document. The
// caller has run pagesetup first.
void printweights(PrintTarget& target, const GridCells& cell);
void printpoints(PrintTarget& target, const GridCells& cell);
void printpercents(PrintTarget& target, const GridCells& cell);

}  // namespace tw
