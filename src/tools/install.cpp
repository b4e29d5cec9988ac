#include "tools/install.h"

#include "mainwindow/portals.h"

namespace tw {

void installtoolsportals()
{
}

}  // namespace tw
