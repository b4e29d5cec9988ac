// The seating chart portal: one chart of the class it was opened on at a time, the unseated
// students beside it, new charts with their layout and fill, choosing, deleting, drag and drop,
// saving with the class file and printing. It closes with its class.
#pragma once

#include <QDialog>
#include <QString>
#include <unordered_map>
#include <vector>

#include "core/classwatch.h"
#include "core/records.h"
#include "platform/portal.h"
#include "tools/seating.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tw {

class FlexGrid;
class ListBox;

class frmseating : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    explicit frmseating(int slot, QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;
    QGroupBox* Frame7 = nullptr;
    ListBox* students = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* buttonsframe = nullptr;
    QPushButton* show_ = nullptr;  // "show"
    QPushButton* prints = nullptr;
    QPushButton* save = nullptr;
    QPushButton* delete_ = nullptr;  // "delete"
    QPushButton* newchart = nullptr;
    QPushButton* exit = nullptr;
    QGroupBox* seats = nullptr;  // the layout dialog
    QGroupBox* Frame1 = nullptr;
    QComboBox* column = nullptr;
    QPushButton* continfo = nullptr;
    QPushButton* cancelinfo = nullptr;
    QGroupBox* rows = nullptr;
    QComboBox* seatsrow = nullptr;
    QPushButton* okinfo = nullptr;
    QPushButton* cancelinfo1 = nullptr;
    QGroupBox* chartmethod = nullptr;  // the fill options
    QRadioButton* indiv = nullptr;
    QRadioButton* randord = nullptr;
    QRadioButton* alpha = nullptr;
    QPushButton* chartok = nullptr;
    QGroupBox* charts = nullptr;  // the chart list
    ListBox* Listchart = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancelchart = nullptr;
    QLabel* draglabel = nullptr;
    QLabel* draglabel1 = nullptr;

    // Where a dragged name comes from: the list entry, or the grid cell.
    struct DragSource {
        bool fromlist = false;
        int index = -1;
        int row = 0, col = 0;
    };
    // What a drop does, once its source and target are known (the event handlers decode the
    // drag event into these).
    void dropongrid(const DragSource& source, int row, int col);
    void droponlist(const DragSource& source);
    static QByteArray encodesource(const DragSource& s);
    static bool decodesource(const QByteArray& data, DragSource& s);

    // The procedures of the portal.
    void load();
    void showchart(int n);
    void liststudents();
    void sizegrid();
    void storechart();
    void listcharts();
    void fillrows();
    void fillseats();
    void fillseatsrow();
    void chart();
    void dochart();

    // Handlers.
    void newchart_Click();
    void continfo_Click();
    void okinfo_Click();
    void cancelinfo_Click();
    void show_Click();
    void delete_Click();
    void ok_Click();
    void cancelchart_Click();
    void save_Click();
    void exit_Click();
    void chartok_Click();
    void prints_Click();

    // The window's state, for tests.
    int currentchart() const { return curchart_; }
    bool modified() const { return modified_; }
    bool isnewchart() const { return newchart_; }
    const SeatChart& layout() const { return chart_; }
    const std::vector<SeatKey>& unseated() const { return listkeys_; }
    int slot() const { return watchedslot(); }

    // Before its class closes: a chart changed and not stored is dropped only when the teacher
    // agrees; No keeps the chart and the class.
    bool mayclose() override;
    // The class closes (or another took its slot): the window goes without a question.
    void closenow() override;
    // A command of the class window changed the class: the chart and the list follow it at once,
    // the seat and the name chosen kept by who they are.
    void classchanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Escape and the close box: a chart changed and not stored is dropped only when the teacher
    // agrees.
    bool mayleave() override;

private:
    Integer nameid_;  // the display mode of its opening: what it shows is what it prints
    ClassRec& cls();
    // True when the class the chart was opened on no longer stands in its slot: the window has
    // gone, and the handler that asked stops.
    bool lost();
    // Seats and list entries of students no longer in the class are emptied; students of the
    // class neither seated nor listed (added since) join the list while a chart is shown.
    void follow();
    void refresh();
    void emptygrid();
    void setbuttons(bool enabled);
    // Writes the class file after a chart was stored or deleted; `others` tells that the
    // class had unsaved changes of its own before.
    void writeclass(bool others);
    void startdrag(QWidget* from, const DragSource& s, const QString& text);

    int curchart_ = 0;
    bool modified_ = false;
    bool newchart_ = false;
    int pending_ = 0;
    SeatChart chart_;
    std::vector<SeatKey> listkeys_;
    // The names the grid and list were last drawn with: a class change that alters none of
    // them redraws nothing.
    std::unordered_map<SeatKey, QString> drawnnames_;
    bool drawn_ = false;  // the grid shows the chart (not emptied since)
    QPoint presspos_;
    DragSource press_;
    bool pressed_ = false;
    bool sizing_ = false;
};

// Opens the portal on the class handed in (else the current class), modeless, or brings the open
// one to the front.
void showseating();

}  // namespace tw
