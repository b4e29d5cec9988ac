// The Delete Grades Portal in its three modes: delete a title (121), copy a title with its
// marks to the clipboard for another class (157, modeless), move titles up or down (269).
#pragma once

#include <vector>

#include <QDialog>
#include <QPointer>

#include "core/classwatch.h"
#include "platform/portal.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class Form1;
class ListBox;

class frmdGrade : public PortalDialog, public ClassWatcher {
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

    // Closes with its class.
    void closenow() override { close(); }
    // Its class changed behind it: the list shows the class's titles as they are now, the choice
    // staying on its title (none when that title is gone).
    void classchanged() override;

private:
    int chosen() const;  // where the chosen title stands now in the class, 0 none

    int slot_;
    int mode_;
    QPointer<Form1> window_;  // the class window of the slot at opening
    std::vector<RowKey> titles_;  // the title of each list entry
};

// The openers of "frmdGrade": modal for 121 and 269, modeless for 157.
void openfrmdGrade();

}  // namespace tw
