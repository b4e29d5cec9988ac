// The Student Portal: the teacher picks a set of students out of a list, for the word
// processor (the current class's roster) or for the combined-classes report (its own entries).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

#include "core/classwatch.h"
#include "core/records.h"
#include "platform/portal.h"
#include "records/students.h"

class QLabel;
class QPushButton;

namespace tw {

class ListBox;

// An entry the combined-classes report hands to the picker: its text and its number.
struct PickEntry {
    QString text;
    int number = 0;
};

// The word processor's choice as the class stands now. The picker holds its students by record,
// so an added, deleted or renamed student never shifts the choice onto another student.
struct RosterChoice {
    int slot = 0;                // the class the students were chosen from (0: no roster choice)
    std::vector<int> students;   // the chosen students still there: their positions now, in class order
    std::vector<QString> gone;   // the chosen students no longer there, as the list named them
};

// Says how many chosen students, and which, are no longer in their class and are left out;
// nothing when none are.
void notegone(const std::vector<QString>& gone);

// Each window that picks students has a picker of its own, so that one window's choice never
// takes the place of another's: the word processor's (a roster, kept while it is open) and one
// for each choice of the combined-classes report (its entries).
class frmstudents : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    // `combined`: a picker of the combined-classes report's entries; otherwise of a roster.
    explicit frmstudents(QWidget* parent = nullptr, bool combined = false);

    // The entries of the combined-classes report.
    void setentries(std::vector<PickEntry> entries) { entries_ = std::move(entries); }
    // Builds both lists for this showing: the report's entries, or the roster of the class handed
    // in (else the current class) by the display mode. The roster of the class listed before
    // keeps its chosen students chosen wherever they now stand; those no longer there wait in
    // `takegone`.
    void load();

    // The answer. Roster mode: the chosen students' positions in their class now, in class
    // order. Combined mode: the chosen entries' numbers in the list's order.
    std::vector<int> chosen() const;
    // Roster mode: the choice found again in its class as that class stands now; empty (slot
    // 0) when the picker last served the combined report.
    RosterChoice rosterchoice() const;
    // The chosen students the last listing found gone; handed out once.
    std::vector<QString> takegone() { return std::exchange(gone_, {}); }
    const std::vector<Integer>& pagearg1() const { return pagearg1_; }

    void enter_Click();
    void remove_Click();
    void allstudents_Click();
    void clear_Click();
    void finished_Click();
    // Every way out: without Finished, the answer is no student.
    void done(int r) override;
    // The class it lists closes: it goes from the screen; the choice stays for the caller to read,
    // every student of it then no longer there.
    void closenow() override;

protected:
    // Every showing lists afresh, for the class and the caller of that showing.
    void showEvent(QShowEvent* e) override;

private:
    static void move(ListBox& from, ListBox& to, bool selectedonly);
    // The numbers of `printlist`'s entries, in the list's order.
    std::vector<int> numbers() const;
    // The roster of the class watched, listed afresh, keeping the choice when asked.
    void listroster(bool keepchoice);
    // The keys of `printlist`'s students, in the order they were listed; their names too when asked.
    std::vector<StudentKey> chosenkeys(std::vector<QString>* names) const;

    const bool combined_;

    // Roster mode: for entry number n of the class watched, the student it was listed for.
    struct Listed {
        StudentKey key;
        QString name;  // the entry's text, for a note
    };
    std::vector<Listed> listed_;
    std::vector<QString> gone_;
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

// The word processor's roster picker; loaded (hidden) when `load` is set and it is not.
frmstudents* studentpicker(bool load = true);
// Unloads the picker (the word processor does when it closes).
void unloadstudentpicker();
// Shows the roster picker modeless, kept above `owner` (else the frame). The lists are rebuilt at
// every showing, also when it is already open.
void showstudentpicker();
void showstudentpickerfor(QWidget* owner);
// The combined-classes report's choice among its entries, in a picker of its own shown modally
// over `owner`: the answer as `pagearg1` (the count, then the chosen entries' numbers).
std::vector<Integer> pickentries(std::vector<PickEntry> entries, QWidget* owner);

}  // namespace tw
