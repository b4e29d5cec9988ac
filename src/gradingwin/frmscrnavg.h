// The on-screen averages: one student at a time with marks, attendance, exact and rounded average.
#pragma once

#include <functional>
#include <vector>

#include "gradingwin/gradingportal.h"
#include "records/students.h"

class QGroupBox;
class QLineEdit;

namespace tw {

class FlexGrid;
class ListBox;

class frmscrnavg : public GradingPortal {
    Q_OBJECT
public:
    frmscrnavg();

    ListBox* lstName;
    QLabel *Lname, *fname, *id, *avg, *average, *suggr, *suggrade;
    QLineEdit* comments;
    FlexGrid *grdgrade, *grdatt;
    QPushButton *PREVIOUS, *nextt, *exit;
    int helpcontext = 527;
    int shownindex() const { return index_; }  // the list line shown, 1-based; 0 none

    void lstName_Click(int line);
    void nextt_Click();
    void PREVIOUS_Click();
    void exit_Click();

protected:
    void Form_QueryUnload() override;
    // The list follows the class's students as they are now (deleted, added, moved, renamed),
    // keeping the student shown; true when it changed.
    bool follow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;  // F1: the help topic of the method

private:
    void fillnames();
    void showgrades();
    void showattend();
    void shownames();  // the student's names, ID and comment
    void showweighted();
    void showpoints();
    void showstudent();
    void clearstudent();  // no student shown: the panel empty, no line highlighted
    // Runs a choice of the list or the buttons on the list as the class has it now.
    void choose(const std::function<void()>& fn);
    int studentof(int line) const;  // the student of a list line, by identity
    int lineof(RowKey key) const;   // the list line of a student (1-based), 0 none
    QStringList lines() const;      // the list's lines for the class as it is now
    void fitnames();  // lays the names frame out for the list's one or two columns
    // What the student shown was shown from: his record, the class's grading and its periods.
    struct Shown {
        StudentRec student;
        GradingState grading;
        std::vector<AttPeriodRec> periods;
        bool operator==(const Shown&) const = default;
    };
    Shown shownfrom() const;
    Shown shown_;
    std::vector<RowKey> keys_;  // the student of each list line, by identity
    Integer nameid_;            // the display mode of its opening
    int student_ = 0;           // the student shown now (index in the class), 0 none
    QGroupBox* fnames_ = nullptr;
    int index_ = 0;
};

}  // namespace tw
