// Attendance Settings Portal: the first and last month of the class's attendance range. Opened
// by the daily register, which hands it its working copy of the codes to move with the days.
#pragma once

#include <QDialog>

#include "attendance/attendance.h"
#include "platform/portal.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class frmatset : public PortalDialog {
    Q_OBJECT
public:
    // `codes`, when given, is the register's working copy, moved with the days on a change.
    frmatset(int slot, CodeTable* codes, QWidget* parent = nullptr);

    QLineEdit* startmonth = nullptr;
    QLabel* startyear = nullptr;
    QLineEdit* endmonth = nullptr;
    QLabel* endyear = nullptr;
    QLabel* startlabel = nullptr;
    QLabel* endlabel = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    MonthRange choice;  // what the arrows have chosen
    bool rangechanged = false;  // OK changed an existing range

    void OKButton_Click();

private:
    void showchoice();
    void step(bool first, int by);

    int slot_;
    CodeTable* codes_;
    MonthRange opening_;
};

}  // namespace tw
