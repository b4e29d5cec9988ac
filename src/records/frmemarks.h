// The Edit Grades by Title Portal: one stored title's header and every student's mark for it,
// saved when the teacher goes back to the title list or leaves.
#pragma once

#include <QDialog>

#include "core/records.h"
#include "platform/portal.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tw {

class DateBox;

class FlexGrid;
class MarkGrid;
class ListBox;
class TermDate;

class frmEmarks : public PortalDialog {
    Q_OBJECT
public:
    explicit frmEmarks(QWidget* parent = nullptr);

    int slot() const { return slot_; }
    int edited = 0;       // something changed since the title was loaded or saved
    int checkstate = 1;   // 1 passed, 2 an entry missing, 3 the maximum score refused
    int titleedited = 0;  // the title text changed: the list is refilled before the next choice
    int startstudent = 0; // opened from a student's mark: the title opens on that student's row

    void makefields(bool enabled);
    void Form_Activate();
    void choose(int index);  // a choice in List1 (0-based)
    void checktitle();       // check and save on going back to the list
    void Exitt_Click();
    bool allblank() const;
    bool anyblank() const;

    ListBox* List1;
    QLineEdit* Title;
    QLineEdit* code;
    // The date: the picker `testdate` stands in the place of `tempdate` once a title whose date
    // reads as one is chosen; a stored text that is no date shows in `tempdate`.
    DateBox* testdate;
    QLineEdit* tempdate;
    QLineEdit* mvalue;
    QLineEdit* lowpass;
    QComboBox* ttypelist;
    QLineEdit* dropyn;
    FlexGrid* Grid1;
    MarkGrid* marks;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Exitt;
    QPushButton* cancel;
    QGroupBox* Frame1;
    QGroupBox* Frame2;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool mayleave() override;  // Cancel, Escape and the close box

private:
    void markedited();  // something of the title or its marks changed
    ClassRec& cls() const;
    void filltitles();
    void showtitle();
    bool checkentry();
    void entrymessage();
    void savetitle();
    void special(const char* mark);

    int slot_;
    int index_ = 0;  // the title loaded (curindex of the portal), 0 none
    bool activated_ = false;
    TermDate* date_;
    bool datetouched_ = false;  // a date was picked or typed since the title was loaded
};

// Opens the portal modally, on a student's row when one is given (1-based).
void openfrmEmarks(int student = 0);

}  // namespace tw
