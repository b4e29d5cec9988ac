// Edit Summary Attendance Portal: the title and code of any summary period, and every student's
// absences and lates of a period typed by hand.
#pragma once

#include <QDialog>

#include "core/types.h"
#include "platform/portal.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tw {

class FlexGrid;
struct ClassRec;

class frmEatt : public PortalDialog {
    Q_OBJECT
public:
    explicit frmEatt(int slot, QWidget* parent = nullptr);

    QListWidget* List1 = nullptr;
    QLineEdit* Title = nullptr;
    QLineEdit* code = nullptr;
    FlexGrid* Grid1 = nullptr;
    QGroupBox* calmess = nullptr;
    QPushButton* exit = nullptr;
    QPushButton* cancel = nullptr;

    int period = 0;          // the period shown, from 1; 0 none
    bool chosen = false;
    bool edited = false;
    bool titletyped = false;
    int validation = 1;      // 1 to be checked, 2 found incomplete and reported

    // Shows period p (from 1), storing the shown one first when it was edited.
    void choose(int p);
    void exit_Click();

protected:
    bool mayleave() override;  // Cancel, Escape and the close box
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ClassRec& cls() const;
    void listmoved();
    void showhighlighted();
    void listentered();
    void filllist();
    void loadperiod(int p);
    bool incomplete() const;
    bool checkentry();  // true when the entry may be stored
    bool leaveperiod();
    void saveperiod();
    void entrymessage();

    int slot_;
    bool closing_ = false;
    bool listmoving_ = false;  // the list's highlight moved: the period is shown once it is done
};

}  // namespace tw
