// Installs the openers of this folder's portals (attendance: day list, daily register, summary periods).
#pragma once

namespace tw {

void installattendanceportals();

}  // namespace tw
