// Student Progress Portal: one student's marks as percents of the maximum scores, one point per
// grade title, as bars or lines; all titles or those of chosen grade types; printed as a chart.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/classwatch.h"
#include "platform/portal.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tw {

class Chart;

class frmgrone : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    // Sets itself up once, for student `student` of the class in `slot`.
    frmgrone(int slot, int student, QWidget* parent = nullptr);

    Chart* Graph1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* linegr = nullptr;
    QPushButton* bar = nullptr;
    QPushButton* prints = nullptr;
    QPushButton* data = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* continue_ = nullptr;  // "continue"
    QGroupBox* gradetype = nullptr;
    QRadioButton* all = nullptr;
    QRadioButton* some = nullptr;
    QPushButton* graph = nullptr;
    QGroupBox* types = nullptr;
    QListWidget* ttypelist = nullptr;
    QLabel* Label1 = nullptr;

    int ntypes = 0;
    std::vector<std::string> chosentypes;

    void filltypes(QListWidget* list);
    void graphall();
    void graphsome();
    void data_Click();
    void graph_Click();
    void linegr_Click();
    void bar_Click();
    void prints_Click();

    // Closes with its class.
    void closenow() override { close(); }

private:
    // Where the student stands in the class now, 0 when no longer there.
    int student() const;
    // The chart's title: the student as the class names them now.
    std::string studenttext() const;

    RowKey student_ = 0;
    Integer nameid_ = 68;   // the display mode of its opening, which names the student
    std::string lasttext_;  // the last name shown, kept for a student no longer there
};

// The opener of "frmgrone": modal, for student `curindex` of the current class.
void openfrmgrone();

}  // namespace tw
