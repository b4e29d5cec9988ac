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
    explicit frmpoints(Opened with);

    FlexGrid* grdgrade = nullptr;
    QLabel *method, *totals, *extra;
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
    bool holdstyped() const override;

private:
    void fillgrid();
    void filltitle(int row, int title);
    Currency maxof(int row) const;  // the maximum of the title on a grid row
    // The rows follow the class's titles as they are now; true when anything shown changed.
    bool follow() override;
    // Shows the method Continue sets up (a later menu command may change it).
    void retaken() override;
    TitleRows rows_;
    void savepoints();
    void recount();
    bool isextra(int row) const;
    Currency pointstotal, extrapoints;
    std::array<Text, 27> typecodes;
    QPointer<frmtotals> totals_;
};

}  // namespace tw
