#include "gradingwin/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installgradingwinportals()
{
}

}  // namespace tw
