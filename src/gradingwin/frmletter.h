// Letter values: the class's numeric value of each letter mark, and the values new classes get.
#pragma once

#include "gradingwin/gradingportal.h"

namespace tw {

class EditGrid;
class FlexGrid;

class frmletter : public GradingPortal {
    Q_OBJECT
public:
    frmletter();
    FlexGrid* grdletter;
    QCheckBox* allclass;
    QPushButton *default_, *exit, *cancel;
    QLabel *Label1, *Label2;
    bool pending = false;

    void default_Click();
    void exit_Click();
    void showvalues();
    bool storevalues();  // false when a cell is not a number (nothing stored then)

protected:
    // Cancel, Escape and the close box: after a change, whether to drop it.
    bool mayleave() override;
    bool holdstyped() const override { return pending; }
    bool dropquestion() override { return mayleave(); }

private:
    EditGrid* edit_;
    bool sharedatopen_ = false;  // the box was ticked when the portal opened
};

}  // namespace tw
