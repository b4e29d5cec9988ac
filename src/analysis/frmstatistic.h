// Statistics Portal: the statistics of one grade title of the class it was opened for; the way
// on to the distribution and graph portal and to the class comparison.
#pragma once

#include <QDialog>
#include <array>

#include "analysis/stats.h"
#include "core/classwatch.h"
#include "platform/portal.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class ListBox;

class frmstatistic : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    explicit frmstatistic(int slot, QWidget* parent = nullptr);

    QGroupBox* fltitle = nullptr;
    ListBox* lsttitles = nullptr;
    QGroupBox* stat = nullptr;
    std::array<QLabel*, 13> labelarray{};
    QLabel* Label1 = nullptr;
    QLabel* lpassv = nullptr;
    QPushButton* continue_ = nullptr;  // "continue"
    QPushButton* cancel = nullptr;
    QPushButton* compare = nullptr;

    void clearlabel();
    void computestats();
    void lsttitles_Click();
    void continue_Click();
    void cancel_Click();
    void compare_Click();

    int slot() const { return watchedslot(); }
    // True once Continue handed the portal over to the graph portal (it then lives on its own
    // and is deleted when closed).
    bool handedover() const { return handedover_; }
    // Shown again, modeless, by the graph portal: for a new choice (`ranges` 2), or going on at
    // once to a new graph of the same title in numeric (1) or letter (0) ranges.
    void showagain(int ranges = 2);
    // The list follows the class's titles: a title deleted since goes (its statistics with it),
    // one added since comes, a renamed one shows its new text; the choice stays on its title,
    // whose statistics are counted anew from its marks as they are now.
    void followtitles();
    // Closes with its class.
    void closenow() override { close(); }
    // Its class changed behind it (shown or hidden behind the graph): it follows at once, so a
    // click that brings it forward chooses the title it showed.
    void classchanged() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void filltitles();
    int chosentitle() const;  // where the chosen title stands now, 0 none
    void showstats(int t);    // the labels for the class's title t (0: empty)

    std::vector<RowKey> titles_;  // the title of each list entry
    RowKey chosen_ = 0;           // the title whose statistics show
    bool handedover_ = false;
    int ranges_ = 2;  // the kind of ranges the next graph is asked for (2: by the marks)
};

// The opener of "frmstatistic": modal over the frame, bound to the current class.
void openfrmstatistic();

}  // namespace tw
