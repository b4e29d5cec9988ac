#include "reportengine/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installreportengineportals()
{
}

}  // namespace tw
