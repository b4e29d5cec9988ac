// The Student Portal: the teacher picks a set of students out of a list, for the word
// processor (the current class's roster) or for the combined-classes report (its own entries).
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "core/records.h"
#include "platform/portal.h"

class QLabel;
class QPushButton;

namespace tw {

class ListBox;

// An entry the combined-classes report hands to the picker: its text and its number.
struct PickEntry {
    QString text;
    int number = 0;
};

class frmstudents : public PortalDialog {
    Q_OBJECT
public:
    explicit frmstudents(QWidget* parent = nullptr);

    // The entries of the combined-classes report, listed when the picker is shown with
    // reportcode 30.
    void setentries(std::vector<PickEntry> entries) { entries_ = std::move(entries); }
    // Builds both lists for the caller of this showing: reportcode 30 lists the report's
    // entries, any other the current class's roster by the display mode.
    void load();
    bool combined() const { return combined_; }

    // The answer. Roster mode: the numbers of `printlist`'s entries (after Finished, the chosen
    // students' positions in class order). Combined mode: count, then the chosen entries'
    // numbers in the list's order; {0} when nothing was chosen or the picker was closed.
    std::vector<int> chosen() const;
    const std::vector<Integer>& pagearg1() const { return pagearg1_; }

    void enter_Click();
    void remove_Click();
    void allstudents_Click();
    void clear_Click();
    void finished_Click();
    // Every way out: without Finished, the answer is no student.
    void done(int r) override;

protected:
    // Every showing lists afresh, for the class and the caller of that showing.
    void showEvent(QShowEvent* e) override;

private:
    static void move(ListBox& from, ListBox& to, bool selectedonly);

    bool combined_ = false;
    std::vector<PickEntry> entries_;
    std::vector<Integer> pagearg1_{0};
    ListBox* orglist = nullptr;
    ListBox* printlist = nullptr;
    QPushButton* enter = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* allstudents = nullptr;
    QPushButton* clear = nullptr;
    QPushButton* finished = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
};

// The loaded picker; loaded (hidden) when `load` is set and it is not.
frmstudents* studentpicker(bool load = true);
// Unloads the picker (the word processor does when it closes).
void unloadstudentpicker();
// Shows the picker for the caller that set `reportcode`: modal for the combined report (30),
// modeless otherwise. The lists are rebuilt at every showing, also when it is already open.
void showstudentpicker();

}  // namespace tw
