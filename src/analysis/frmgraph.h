// Graph Portal: the distribution of one grade title of the class it was opened for, as a text
// block and a chart, with the printed distribution and the printed chart. Modeless, opened by
// the statistics portal, which stays hidden meanwhile.
#pragma once

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "analysis/distribution.h"
#include "core/classwatch.h"
#include "platform/portal.h"
#include "platform/printtarget.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class Chart;
class frmstatistic;

class frmgraph : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    // Computes everything for grade title `index` of the class in `slot`, as the portal loads,
    // in the kind of ranges `ranges` asks for (2 chosen by the marks, 1 numeric, 0 letter).
    frmgraph(int slot, int index, frmstatistic* stat, int ranges = 2, QWidget* parent = nullptr);

    QGroupBox* Frame1 = nullptr;
    QLabel* dist = nullptr;
    Chart* Graph1 = nullptr;
    QPushButton* Change = nullptr;
    QPushButton* another = nullptr;
    QPushButton* continue_ = nullptr;  // "continue", E&xit
    QPushButton* bar = nullptr;
    QPushButton* linegr = nullptr;
    QPushButton* pie = nullptr;
    QPushButton* printdist = nullptr;
    QPushButton* printgr = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    MeasureTarget picpreview;  // the hidden page of the printed distribution's set-up

    int nranges = 9;
    std::vector<std::string> distname;
    RangeCounts distcount{};

    void bar_Click();
    void linegr_Click();
    void pie_Click();
    void another_Click();
    void Change_Click();
    void continue_Click();
    void printdist_Click();
    void printgr_Click();

    // The text block as it stands (lines separated by carriage returns).
    const std::string& disttext() const { return disttext_; }
    // Closes with its class.
    void closenow() override { close(); }
    // Its class changed behind it: its title's counts, text block and chart as the marks are now,
    // in the ranges and the kind of chart shown; a title gone keeps what was counted for it.
    void classchanged() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;  // Esc: as E&xit

private:
    void drawchart(int kind);
    void count(int index);  // the counts and the text block of the class's title `index`
    RangeCounts tally(int index) const;  // the counts of the class's title `index`
    void showcounts();                   // the text block of the counts
    void buildchart();                   // the chart of the counts, in the kind shown
    std::string titletext() const;
    void backtostats(int ranges);

    RowKey title_ = 0;  // the grade title shown, whichever place it moves to
    QPointer<frmstatistic> stat_;
    std::string disttext_;
    std::string lasttitle_;
    int kind_ = 0;  // the kind of chart shown
};

// Opens a graph portal for grade title `index` of the class in `slot` in the kind of ranges
// `ranges` (modeless, deleted when it closes).
frmgraph* opengraph(int slot, int index, frmstatistic* stat, int ranges = 2);

}  // namespace tw
