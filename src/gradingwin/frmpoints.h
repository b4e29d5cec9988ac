// Points (methods 2 and 3): whether each title's maximum counts in the total possible points.
#pragma once

#include <QPointer>
#include <array>

#include "gradingwin/frmtotals.h"
#include "gradingwin/gradingportal.h"

namespace tw {

class FlexGrid;


class frmpoints : public GradingPortal {
    Q_OBJECT
public:
    frmpoints();

    FlexGrid* grdgrade;
    QLabel *totals, *extra;
    QPushButton *Sumanry, *paste, *frombd, *print, *exit, *cancel;
    frmtotals* totalswindow() const { return totals_; }

    void showtypes();
    void Sumanry_Click();
    void paste_Click();
    void frombd_Click();
    void print_Click();
    void exit_Click();

protected:
    void Form_QueryUnload() override;

private:
    void fillgrid();
    void savepoints();
    void recount();
    bool isextra(int row) const;
    Currency pointstotal, extrapoints;
    std::array<Text, 27> typecodes;
    QPointer<frmtotals> totals_;
    Integer method_;  // curmethod when the portal opened
};

}  // namespace tw
