// Summary Attendance Portal: new summary periods, one after another, either counted from the
// daily codes between two dates or typed by hand.
#pragma once

#include <QDialog>

#include "core/types.h"
#include "platform/datebox.h"
#include "platform/portal.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw {

class FlexGrid;
struct ClassRec;

class frmAtsum : public PortalDialog {
    Q_OBJECT
public:
    explicit frmAtsum(int slot, QWidget* parent = nullptr);

    QGroupBox* typpe = nullptr;
    QRadioButton* Summary = nullptr;
    QRadioButton* Hand = nullptr;
    QGroupBox* message = nullptr;
    QGroupBox* summ = nullptr;
    DateBox* termstart = nullptr;
    DateBox* termend = nullptr;
    QPushButton* ok = nullptr;
    QGroupBox* ind = nullptr;
    QLineEdit* Title = nullptr;
    QLineEdit* code = nullptr;
    FlexGrid* Grid1 = nullptr;
    QPushButton* another = nullptr;
    QPushButton* Exits = nullptr;
    QPushButton* cancel = nullptr;

    Integer kind = 0;      // 0 none chosen, 1 by hand, 2 calculated
    bool entered = false;  // title, code or a calculation touched
    bool datechanged = false;
    bool typedgrid = false;

    void Hand_Click();
    void Summary_Click();
    void ok_Click();
    void another_Click();
    void Exits_Click();

protected:
    bool mayleave() override;  // Cancel, Escape, the close box, and Exit after a date changed

private:
    ClassRec& cls() const;
    void opening();
    void namecolumns(int cols, bool hand);
    void handgrid();
    void rangegrid();
    bool checkgrid() const;  // true when an ABS or LATE cell is not a count
    void entrymessage();
    bool validhand();        // the period may be stored (shows the message when not)
    bool nothingtyped() const;
    void store();
    void lockkind();

    int slot_;
    bool closing_ = false;
};

}  // namespace tw
