// The Combined Classes Report Portal: one progress report per student over two or more open
// classes, with the grade titles and summary periods chosen per class, previewed or printed.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/combined.h"
#include "core/classwatch.h"
#include "reportengine/run.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw {

class ListBox;

class frmmulti : public QWidget {
    Q_OBJECT
public:
    explicit frmmulti(QWidget* owner = nullptr);
    ~frmmulti() override;

    static constexpr int panels = 6;

    QGroupBox* Frame1 = nullptr;
    ListBox* Listfiles = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    std::array<QLabel*, panels + 1> labelclass{};  // 1..6
    std::array<ListBox*, panels + 1> List1{};
    std::array<QLabel*, panels + 1> attlabel{};
    std::array<ListBox*, panels + 1> List2{};
    QGroupBox* Frame2 = nullptr;
    QCheckBox* grades = nullptr;
    QCheckBox* avgerage = nullptr;
    QCheckBox* attandance = nullptr;
    QCheckBox* comment = nullptr;
    QGroupBox* allcomment = nullptr;
    QLineEdit* allcomments = nullptr;
    QCheckBox* classname = nullptr;
    QCheckBox* teachcomment = nullptr;
    QCheckBox* teachname = nullptr;
    QCheckBox* parent = nullptr;
    QRadioButton* allstud = nullptr;
    QRadioButton* somestud = nullptr;
    ListBox* List3 = nullptr;
    QPushButton* preview = nullptr;
    QPushButton* print = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Ticks an entry of a check-box list as a click would (tests, and the keyboard).
    static void tick(ListBox* list, int index, bool on);

    void testclass();
    void storechoices();
    void mergestudents();
    void prepare();
    void preview_Click();
    void print_Click();
    void cmdCancel_Click();

    // What the last Preview or Print built.
    const MergedStudents& merged() const { return merged_; }
    const RunChoice& choice() const { return choice_; }
    std::shared_ptr<ReportRun> lastrun() const { return run_; }

    std::array<int, panels + 1> panelslot{};  // class slot of each panel, 0 free
    std::array<int, panels + 1> panelitem{};  // Listfiles position (from 1) of each panel
    std::vector<int> listslot;                // class slot of each Listfiles position - 1
    int classcount = 0;
    int entrycount = 0;

protected:
    // Escape leaves as Exit does: with its question.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Integer nameid_;  // the display mode of its opening: the names it lists and prints
    // A listed class, watched as every window beside a class is: when it closes it leaves the
    // list, and a class opened later into its slot is another class.
    void listclasses();
    void classticked(int index, bool on);
    void classclosed(const ClassWatch* gone);
    // A listed class changed: its entry, its panels' titles and periods show it as it is now,
    // each tick staying on its own title or period.
    void classfollow(int slot);
    void fillpanel(int k, const ClassRec& c);
    bool alive(int slot) const;
    std::shared_ptr<ReportRun> count();
    int runslot() const;

    std::vector<std::unique_ptr<ClassWatch>> listed_;  // one per Listfiles entry, in list order
    std::array<std::vector<RowKey>, panels + 1> paneltitles_;   // the title of each List1 entry
    std::array<std::vector<RowKey>, panels + 1> panelperiods_;  // the period of each List2 entry
    std::vector<bool> panelticks_;  // the tick of each Listfiles entry as last handled
    MergedStudents merged_;
    RunChoice choice_;
    std::shared_ptr<ReportRun> run_;
    bool listing_ = false;
};

// Opens the portal modeless, or brings the open one to the front.
void openfrmmulti();
frmmulti* openedfrmmulti();

}  // namespace tw
