// Installs the openers of this folder's portals (report selection, preview and export).
#pragma once

namespace tw {

void installreportuiportals();

}  // namespace tw
