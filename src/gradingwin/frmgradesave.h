// Save Grade: the students' rounded averages (and letters) become new grade titles.
#pragma once

#include "gradingwin/gradingportal.h"

class QLineEdit;

namespace tw {

class frmgradesave : public GradingPortal {
    Q_OBJECT
public:
    frmgradesave();
    QLineEdit *Title, *code;
    QCheckBox* Check1;
    QPushButton *save, *cancel;
    void save_Click();

private:
    void addgradeitem();
};

}  // namespace tw
