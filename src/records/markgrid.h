// The mark-entry grid shared by the grade entry and the two grade edit portals: the portal does
// the cell editing itself in the grid's key events (typing, Backspace, F6 to F9), and keeps
// `newcell` and `lastrow`.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;

namespace tw {

class FlexGrid;

class MarkGrid : public QObject {
    Q_OBJECT
public:
    // Enter: the grade entry portal; Edit: the two edit portals (Up and Down start a new cell,
    // losing the focus starts a new cell). Only another box of the window starts a new cell by
    // the focus: another window and back does not.
    enum Kind { Enter, Edit };
    MarkGrid(FlexGrid* grid, int markcol, Kind kind, QObject* parent = nullptr);

    int newcell = 1;  // 1: the next character typed replaces the current cell's text
    int lastrow = 1;  // the row last typed in

    int markcol() const { return markcol_; }
    // True when the grid has at least one data row (a class without students has none).
    bool hasrows() const;
    // Puts a special mark into the current cell and gives the grid the focus; true when the
    // cell's text changed.
    bool putmark(const QString& mark);
    void reset();  // newcell 1, lastrow 1

    std::function<void()> typed;    // a character was typed (Enter kind)
    // A key, or a special mark, changed the current cell's text: an edit. A key that only
    // moves, Backspace in an empty cell or a mark the cell already holds is none.
    std::function<void()> changed;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool key(QKeyEvent* e);
    bool setcell(const QString& text);  // the current cell; true when its text changed

    FlexGrid* grid_;
    int markcol_;
    Kind kind_;
};

// Makes the grading scheme of a class slot invalid: method 5, no snapshot, and the slot's window
// menu items "Print Computed Averages" and "Use Current Weights/Rounding Settings" disabled.
void invalidateschemeof(int slot);

}  // namespace tw
