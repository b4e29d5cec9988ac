// The daily attendance register: one code per student and day, a month at a time, with the
// totals per student and per day. It keeps a working copy of every code of the class and stores
// it on Exit, into the class it was opened for and onto its students, whatever class is current
// or however the roster was re-sorted, renamed or cut meanwhile; it closes with its class.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "attendance/attendance.h"
#include "core/classwatch.h"
#include "platform/portal.h"
#include "records/students.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace tw {

class FlexGrid;

class frmAtt : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    // `mode` is the opening `opcode`: 15 enter, 112 view only, anything else edit.
    frmAtt(int slot, Integer mode, QWidget* parent = nullptr);
    ~frmAtt() override;

    // False when the register closed itself while loading (no days and none set).
    bool loaded() const { return loaded_; }
    int slot() const { return slot_; }
    // True when this register was opened for the class now in `slot`.
    bool heldfor(int slot) const { return slot == slot_ && sameclass(); }

    // Its class closes: codes typed and not stored ask the Cancel question first.
    bool mayclose() override;
    void closenow() override;
    // A command of the class window changed the class: the rows follow it at once.
    void classchanged() override { follow(); }
    // The rows follow the class's students in roster order: a deleted student's row goes (codes
    // typed for it are dropped, and named), a student added since gets a row with the codes the
    // class holds for it, a renamed or re-sorted one keeps the codes typed for it; the day
    // chosen stays with its student.
    void follow();

    FlexGrid* Grid1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* monthlabel = nullptr;
    QLabel* endyear = nullptr;
    QAction* mnudate = nullptr;
    QAction* munatt = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuOptiona = nullptr;
    QAction* mnuStudent = nullptr;
    QAction* mnuDaily = nullptr;
    QAction* mnucancel = nullptr;
    QAction* mnuExit = nullptr;

    CodeTable codes;  // the working copy (the all-days grid)
    Date curdate = 0;
    Integer monthdays = 0;
    Integer monthoffset = 0;
    Integer datachanged = 0;
    Integer monthedited = 0;
    Integer exitmode = 2;

    // Commands.
    void monthbutton(int by);
    void mnudate_Click();
    void munatt_Click();
    void mnuPrint_Click();
    void mnuStudent_Click();
    void mnuDaily_Click();
    void mnuExit_Click();
    // A key typed in the month grid (the character, or '\b' for Backspace).
    void typekey(QChar key);
    // A code chosen in the picker (0..6, the list's order).
    void pickcode(int entry);

    int studenttotal(int row, int kind) const;  // what the totals column shows, as a number
    void studentSummaryone(int row);
    void dailysummaryone(int col);

    void done(int r) override;

protected:
    bool mayleave() override;  // Cancel, Escape and the close box; Exit stores here

private:
    ClassRec& cls() const;
    bool sameclass() const;
    std::vector<int> classrows() const;
    void loadgrid();
    void monthrange();
    void showmonth();
    void maketotals();
    void fitgrid();  // every column as wide as its texts, the days alike
    void fitgrown(int row, int col);  // fitgrid when a total of the row or column gained a digit
    void putmonth();
    void savegrid();
    void setmonthbuttons();
    void setmonthlabels();
    void fillcodes();
    void entercell();
    void showcombo(int row, int col);
    void hidecombo();
    void nocell();
    static QString rowname(const ClassRec& c, int student);
    static QString rowid(const ClassRec& c, int student);
    // The class's other windows follow what a command of the register stored into the class.
    void announce();
    bool studentcell(int row, int col) const;
    void dailysummary();
    void studentsummary();
    void refreshtotals(int row, int col);
    bool confirmclose();

    static constexpr int daywidth = 290;  // twips: the least a day gets
    qsizetype fitteddigits_ = 0;           // the longest total when the grid was last fitted
    int slot_;
    Integer mode_;
    Integer nameid_;  // the display mode of its opening: what it shows is what it prints
    bool loaded_ = true;
    bool closing_ = false;
    std::vector<StudentKey> keys_;  // the student of each row
    CodeTable storedcodes_;          // each row's codes as the class held them (what was typed differs)
    std::vector<QString> names_;     // each row's student as shown, to name one deleted since
    std::vector<QString> ids_;       // each row's ID as shown
    bool stored_ = false;            // a command of the register changed the class
    int lastpickrow_ = -1, lastpickcol_ = -1;
    int pickrow_ = -1, pickcol_ = -1;
};

// The one register window, when one is open.
frmAtt* openregister();

}  // namespace tw
