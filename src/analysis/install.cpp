#include "analysis/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installanalysisportals()
{
}

}  // namespace tw
