// The Edit Grades by Student Name Portal: one student's mark for every grade title, saved when
// the teacher goes back to the student list or leaves.
#pragma once

#include <QDialog>

#include "core/records.h"
#include "platform/portal.h"

class QLabel;
class QPushButton;

namespace tw {

class FlexGrid;
class MarkGrid;
class ListBox;

class frmEMarksS : public PortalDialog {
    Q_OBJECT
public:
    explicit frmEMarksS(QWidget* parent = nullptr);

    int slot() const { return slot_; }
    int edited = 0;
    int checkstate = 1;

    void choose(int index);  // a choice in lstName (0-based)
    void checkstudent();
    void Exitt_Click();
    bool allblank() const;
    bool anyblank() const;

    ListBox* lstName;
    QLabel* Label2;
    FlexGrid* grdgrade;
    MarkGrid* marks;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Exitt;
    QPushButton* cancel;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool mayleave() override;  // Cancel, Escape and the close box

private:
    ClassRec& cls() const;
    void fillstudents();
    void showgrades();
    void grademessage();
    void savegrades();
    void special(const char* mark);

    int slot_;
    int index_ = 0;  // the student shown, 0 none
};

void openfrmEMarksS();

}  // namespace tw
