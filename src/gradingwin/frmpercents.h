// Type weights (method 1, and the weights of method 3): a percent per grade type.
#pragma once

#include "gradingwin/weighteditor.h"

namespace tw {

class frmpercents : public WeightEditor {
    Q_OBJECT
public:
    explicit frmpercents(Opened with);

    FlexGrid* typegrid;
    QLabel *totals, *extra;
    QCheckBox* redist;
    QGroupBox *Frame3, *Frame5;
    QPushButton *newwt, *equal, *oldwt, *clearwt, *paste, *frombd, *print, *cancel, *exit;
    bool pointsmode() const { return ptmode_; }

    void newwt_Click();
    void equal_Click();
    void oldwt_Click();
    void clearwt_Click();
    void paste_Click();
    void frombd_Click();
    void print_Click();
    void exit_Click();

protected:
    void markchanged() override;
    // A weight typed (or filled by a button) that differs from what the class gave the portal.
    bool holdstyped() const override;
    void Form_QueryUnload() override;

    // The "# of Items" follow the class's titles as they are now; true when they changed.
    bool follow() override;
    // The mode follows the method a later menu command hands over.
    void retaken() override;

private:
    // Points-and-types mode or not, by the method the portal works with now; true when it changed.
    bool setmode();
    // The types' names and "# of Items" as the class has them now, the totals and the extra
    // credit's "*" redone when they changed or the mode did; true when anything changed.
    bool recount(bool modechanged);
    void maketypegrid();
    void counttypes(const ClassRec& c);
    void recompute();
    void starrule();
    bool isextra(int row) const;
    std::array<Text, 27> typecodes;
    std::array<Integer, 27> typecount{};
    std::array<QString, 27> opened_;  // each type's New % as the portal opened
    bool ptmode_ = false;
};

}  // namespace tw
