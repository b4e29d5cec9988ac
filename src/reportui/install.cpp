#include "reportui/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installreportuiportals()
{
}

}  // namespace tw
