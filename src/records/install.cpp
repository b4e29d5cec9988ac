#include "records/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installrecordsportals()
{
}

}  // namespace tw
