// The grading settings summary: method, weights or points, drop options and rounding of the
// current class, with the ways on to the editors, the averages or printing.
#pragma once

#include <array>

#include "gradingwin/gradingportal.h"

namespace tw {

class FlexGrid;

class frmoptions : public GradingPortal {
    Q_OBJECT
public:
    explicit frmoptions(Opened with);

    QLabel *method, *ls, *dlt, *dropabs, *dis, *round, *totals, *extra;
    FlexGrid *amountgrid, *typegrid, *grdgrade;
    QGroupBox *methodFrame, *Weightsframe, *lowestFrame, *lowsingle, *lowtypeframe, *dropabsframe,
        *rediistframe, *Rounding, *roundoff, *totalframe;
    QPushButton *Change1, *Change2, *continue_, *exit;

    void Change1_Click();
    void Change2_Click();
    void continue_Click();

    void maketypename();
    void lowframe();
    void showgrid();
    void makegridpoints();
    void showgridpoint();

protected:
    // Shown modeless behind its class window, it shows the class as it is now.
    bool follow() override;

private:
    // Fills every table and label from the class (at opening, and as the class changes).
    void load();
    void showtypegrid();
    void showround();
    void roundhelp();
    void showtitles();
    std::array<Text, 27> typecodes, typenames;
    std::array<Integer, 27> typecount{};
    std::array<Currency, 27> typeweightsum{}, typepoints{};
    GradingState loaded_;  // the class's grading the tables show
};

}  // namespace tw
