// The Enter Grades Portal: a new grade title with one mark per student, typed, filled, pasted
// from another class or imported from a text file, appended to the class it was opened for.
#pragma once

#include <QDialog>
#include <vector>

#include "core/records.h"
#include "platform/portal.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw {

class DateBox;

class FlexGrid;
class MarkGrid;

class frmMarks : public PortalDialog {
    Q_OBJECT
public:
    explicit frmMarks(QWidget* parent = nullptr);

    int slot() const { return slot_; }
    int entered = 0;  // 1 after something was typed, pasted or imported
    std::vector<Text> typecodes;  // the types in use when the portal was (re)loaded

    void Form_Load(bool import = true);
    void enableframes(bool enabled);

    // Buttons.
    void another_Click();
    void exit_Click();
    void copy_Click();
    void paste_Click();
    void pastegrade_Click();
    void fill_Click();
    void fillok_Click();
    void fillcancel_Click();

    bool allblank() const;
    bool anyblank() const;
    // A file of marks it read named no student of the class.
    bool importednothing() const { return importednothing_; }

    QLineEdit* Title;
    QLineEdit* code;
    DateBox* testdate;
    QLineEdit* dropyn;
    QLineEdit* lowpass;
    QComboBox* ttypelist;
    QLineEdit* mvalue;
    FlexGrid* Grid1;
    MarkGrid* marks;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QGroupBox* fillframe;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* copy;
    QPushButton* paste;
    QPushButton* fill;
    QPushButton* another;
    QPushButton* exit;
    QPushButton* cancel;
    QPushButton* pastegrade;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLineEdit* Text1;
    QPushButton* Command5;
    QPushButton* Command6;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool mayleave() override;  // Cancel, Escape and the close box
    void keyPressEvent(QKeyEvent* e) override;  // Escape while Fill is open: Fill's Cancel

private:
    ClassRec& cls() const;
    void importgrades();
    void entrymessage();
    bool entriescomplete();
    bool maxscoreok();
    void savegrade();
    void filltypelist();
    void clipboardfailure();
    bool replacetitle();
    bool sethead(const struct TitleHeader& h);
    void special(const char* mark);
    void closefill();  // after OK or Cancel of Fill

    int slot_;
    bool closing_ = false;  // the close check has passed
    bool importednothing_ = false;
};

// Opens the portal modally for the current class (the opener of "frmMarks").
void openfrmMarks();

}  // namespace tw
