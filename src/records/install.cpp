#include "records/install.h"

#include "mainwindow/portals.h"
#include "records/frmadd.h"
#include "records/frmdelete.h"
#include "records/frmedit.h"
#include "records/frmstudents.h"

namespace tw {

void installrecordsportals()
{
    setportalopener("frmAdd", showfrmadd);
    setportalopener("frmEdit", showfrmedit);
    setportalopener("frmdelete", showfrmdelete);
    setportalopener("frmstudents", showstudentpicker);
}

}  // namespace tw
