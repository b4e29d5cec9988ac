// Installs the openers of this folder's portals (statistics, distributions, graphs, class comparison).
#pragma once

namespace tw {

void installanalysisportals();

}  // namespace tw
