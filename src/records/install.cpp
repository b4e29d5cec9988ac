#include "records/install.h"

#include "mainwindow/portals.h"
#include "records/frmdgrade.h"
#include "records/frmemarks.h"
#include "records/frmemarkss.h"
#include "records/frmmarks.h"

namespace tw {

void installrecordsportals()
{
    setportalopener("frmMarks", openfrmMarks);
    setportalopener("frmdGrade", openfrmdGrade);
    setportalopener("frmEmarks", openfrmEmarks);
    setportalopener("frmEMarksS", openfrmEMarksS);
}

}  // namespace tw
