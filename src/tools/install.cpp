#include "tools/install.h"

#include "mainwindow/portals.h"
#include "tools/frmseating.h"

namespace tw {

void installtoolsportals()
{
    setportalopener("frmseating", showseating);
}

}  // namespace tw
