// The Delete Grades Portal in its three modes: delete a title (121), copy a title with its
// marks to the clipboard for another class (157, modeless), move titles up or down (269).
#pragma once

#include <QDialog>
#include <QPointer>

#include "platform/portal.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class Form1;
class ListBox;

class frmdGrade : public PortalDialog {
    Q_OBJECT
public:
    explicit frmdGrade(QWidget* parent = nullptr);

    int slot() const { return slot_; }
    int mode() const { return mode_; }
    void filltitles();

    void delete_Click();
    void transfer_Click();
    void up_Click();
    void down_Click();

    QGroupBox* gradeFrame;
    ListBox* List1;
    QPushButton* deletebt;  // objectName "delete"
    QPushButton* transfer;
    QGroupBox* reorderFrame;
    QPushButton* up;
    QPushButton* down;
    QLabel* Label2;
    QPushButton* exitbt;

private:
    int slot_;
    int mode_;
    QPointer<Form1> window_;  // the class window of the slot at opening
};

// The openers of "frmdGrade": modal for 121 and 269, modeless for 157.
void openfrmdGrade();

}  // namespace tw
