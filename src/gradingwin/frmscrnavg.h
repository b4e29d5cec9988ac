// The on-screen averages: one student at a time with marks, attendance, exact and rounded average.
#pragma once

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
    int studentof(int line) const;  // the student of a list line, by identity
    void fitnames();  // lays the names frame out for the list's one or two columns
    std::vector<RowKey> keys_;  // the student of each list line, by identity
    QGroupBox* fnames_ = nullptr;
    int index_ = 0;
};

}  // namespace tw
