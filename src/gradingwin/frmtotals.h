// The type totals window: the editors write one number per grade type into its grid.
#pragma once

#include "gradingwin/gradingportal.h"

namespace tw {

class FlexGrid;

class frmtotals : public GradingPortal {
    Q_OBJECT
public:
    frmtotals();
    FlexGrid* typegrid;
    QPushButton* ok;

private:
    void filltotals();
};

}  // namespace tw
