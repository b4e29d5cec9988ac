// The rounding portal: Enable or Skip Rounding, letter or number final grades, the minimum
// values with the default set and three saved sets, and the "12z" clipboard block.
#pragma once

#include <array>

#include "gradingwin/gradingportal.h"

class QRadioButton;

namespace tw {

class EditGrid;
class FlexGrid;

class frmroundoff : public GradingPortal {
    Q_OBJECT
public:
    explicit frmroundoff(Opened with);

    FlexGrid* grdgrade;
    QRadioButton *finalletter, *finalnumber;
    QPushButton *noskip, *skip;
    std::array<QPushButton*, 4> usescale{};
    std::array<QPushButton*, 4> savescale{};  // 1..3
    QPushButton *writeclip, *readclip, *continue_, *contprinter, *cancel, *continueprint;
    QLabel *usuage, *Label1, *mesage;
    QGroupBox *framecontinue, *framecancel, *frameprint;
    bool pending = false;
    Integer selset = 0;

    void noskip_Click();
    void skip_Click();
    void usescale_Click(int n);
    void savescale_Click(int n);
    void writeclip_Click();
    void readclip_Click();
    void continue_Click();
    void contprinter_Click();
    void continueprint_Click();
    bool isempty(int n) const;  // marked as an empty set

private:
    void fillcutoffs();
    void gridlayout(int set);
    void storegrid(int set);
    void setlabels();
    void setbuttons(bool on);
    bool offersave();  // true: the caller must stop
    void markempty(int n, bool on);
    bool eventFilter(QObject* o, QEvent* e) override;
    bool holdstyped() const override { return pending; }
    EditGrid* edit_;
};

}  // namespace tw
