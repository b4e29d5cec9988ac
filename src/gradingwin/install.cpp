#include "gradingwin/install.h"

#include "gradingwin/frmcategories.h"
#include "mainwindow/portals.h"

namespace tw {

void installgradingwinportals()
{
    setportalopener("frmcategories", [] { showcategories(); });
}

}  // namespace tw
