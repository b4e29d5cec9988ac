// Compare Statistics Portal: one grade title across two to five open classes, in four stages
// (classes, titles, statistics, distribution and chart), with the two printouts.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "analysis/compare.h"
#include "platform/portal.h"
#include "platform/printtarget.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class Chart;
class ListBox;

class frmcompare : public PortalDialog {
    Q_OBJECT
public:
    explicit frmcompare(QWidget* parent = nullptr);

    // Stage 1
    QGroupBox* framefiles = nullptr;
    QLabel* Label1 = nullptr;
    ListBox* Listfiles = nullptr;
    QPushButton* continue1 = nullptr;
    std::array<QPushButton*, 3> exit{};
    // Stage 2
    QGroupBox* framegrades = nullptr;
    QPushButton* continue2 = nullptr;
    std::array<QGroupBox*, 5> Frame1{};
    std::array<QLabel*, 5> labelclass{};
    std::array<QComboBox*, 5> Combo1{};
    // Stage 3
    QGroupBox* framestat = nullptr;
    QPushButton* continue3 = nullptr;
    std::array<QGroupBox*, 6> panel{};
    std::array<QLabel*, 6> class_{}, present{}, absent{}, passed{}, failed{}, passedper{},
        failedpre{}, lowest{}, highest{}, average{}, std{};
    // Stage 4
    QGroupBox* framegraph = nullptr;
    QGroupBox* graphpanel = nullptr;
    Chart* Graph1 = nullptr;
    QGroupBox* dist = nullptr;
    QLabel* table = nullptr;
    QLabel* tablelabel = nullptr;
    std::array<QLabel*, 6> grades{};
    std::array<QLabel*, 5> Image1{};
    QLabel* openclasses = nullptr;
    QLabel* openclass = nullptr;
    QPushButton* linegr = nullptr;
    QPushButton* bar = nullptr;
    QPushButton* printdist = nullptr;
    QPushButton* printgr = nullptr;
    QPushButton* continue_ = nullptr;  // "continue", E&xit
    MeasureTarget picpreview;

    std::vector<int> listslot;      // slot of each entry of Listfiles
    std::vector<Compared> chosen;   // the compared classes with their titles
    CompareDist distribution;
    CompareTable texts;

    void continue1_Click();
    void continue2_Click();
    void continue3_Click();
    void linegr_Click();
    void bar_Click();
    void printdist_Click();
    void printgr_Click();
    void continue_Click();

    int nchosen() const { return static_cast<int>(chosen.size()); }
    // True when the portal was left with E&xit (the statistics portal closes too).
    bool exitall() const { return exitall_; }
    // The text of a stage-3 or stage-4 label as the printout reads it.
    static QString caption(const QLabel* l);

private:
    bool exitall_ = false;
};

}  // namespace tw
