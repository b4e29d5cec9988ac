// Installs the openers of this folder's portals (student and grade-title portals, the grade views, the student picker).
#pragma once

namespace tw {

void installrecordsportals();

}  // namespace tw
