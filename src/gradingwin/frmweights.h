// Item weights (method 0): a weight per grade title, the drop options, and on to rounding.
#pragma once

#include <QPointer>

#include "gradingwin/frmtotals.h"
#include "gradingwin/weighteditor.h"

namespace tw {



class frmweights : public WeightEditor {
    Q_OBJECT
public:
    explicit frmweights(Opened with);

    FlexGrid* grdgrade;
    QLabel *totals, *extra;
    QPushButton *newwt, *equal, *oldwt, *clearwt, *paste, *frombd, *types, *prints, *cancel, *exit;
    frmtotals* totalswindow() const { return totals_; }

    void showtypes();
    void newwt_Click();
    void equal_Click();
    void oldwt_Click();
    void clearwt_Click();
    void paste_Click();
    void frombd_Click();
    void types_Click();
    void prints_Click();
    void exit_Click();

protected:
    void markchanged() override;
    void Form_QueryUnload() override;
    bool holdstyped() const override;

private:
    void makeweightgrid();
    void filltitle(int row, int title);
    // The rows follow the class's titles as they are now; true when anything shown changed.
    bool follow() override;
    TitleRows rows_;
    void recompute();
    bool isextra(int row) const;
    std::array<Text, 27> typecodes;
    QPointer<frmtotals> totals_;
};

}  // namespace tw
