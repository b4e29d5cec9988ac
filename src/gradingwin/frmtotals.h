// The type totals window: the editors write one number per grade type into its grid.
#pragma once

#include "gradingwin/gradingportal.h"

namespace tw {

class FlexGrid;

class frmtotals : public GradingPortal {
    Q_OBJECT
public:
    // `method` is the method its editor was opened with; it decides the heading.
    explicit frmtotals(Integer method);
    FlexGrid* typegrid;
    QPushButton* ok;

protected:
    // The types' names and codes as the class has them now (its modifiable types may change).
    bool follow() override;

private:
    void filltotals(Integer method);
    // Columns 0 and 1 of rows 1..26 from the class's types; true when a cell changed.
    bool filltypes();
};

// An editor's totals window on the editor's class (its slot), loaded hidden; made again when the
// teacher closed it (it deletes itself on closing).
frmtotals* loadtotals(QPointer<frmtotals>& window, Integer method, int slot);

}  // namespace tw
