// Roster sorting: students are kept in display order.
#pragma once

namespace tw {

void sortstudents();  // by name in modes 57 and 68, by ID in 73 and 82
void sortbyid();
void sortbyname();

}  // namespace tw
