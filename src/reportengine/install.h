// Installs the openers of this folder's portals (the report engine: page model, layouts, text writers, print options and margins).
#pragma once

namespace tw {

void installreportengineportals();

}  // namespace tw
