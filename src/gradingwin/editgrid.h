// The editing of the grading editors' grids: the grid does no editing of its own; one column is
// edited wherever the current cell is. In text mode the first key after a new cell was reached
// replaces the text, Backspace removes the last character and other keys are appended (upper
// case when asked); in toggle mode every key that types a character switches the cell between
// "Y" and "N" (Backspace and the other keys that type nothing never do; Enter only where the grid
// says so). A key that leaves the cell's text as it was is no edit.
#pragma once

#include <QObject>

class QKeyEvent;
#include <functional>

namespace tw {

class FlexGrid;

class EditGrid : public QObject {
    Q_OBJECT
public:
    enum Mode { TextMode, ToggleMode };
    EditGrid(FlexGrid* grid, int editcol, Mode mode, bool uppercase = true);

    // May this row be edited? (All rows when not set.)
    std::function<bool(int row)> accept;
    // Runs before the cell of an accepted key is changed, and after (not when the key leaves the
    // text as it was).
    std::function<void(int row)> before;
    std::function<void(int row)> edited;

    bool newcell = true;  // the next key replaces the cell's text
    bool active = true;   // false: every key is ignored
    // Toggle mode: Enter of either keyboard turns the cell as a typed character does, once a
    // press however long it is held.
    bool enterturns = false;

    FlexGrid* grid() const { return grid_; }
    int column() const { return col_; }
    // Does a key typed in this row edit its cell?
    bool takes(int row) const;
    // The first row whose cell takes typing (the first row when none does).
    int firstrow() const;

private:
    bool key(const QKeyEvent& e);
    FlexGrid* grid_;
    int col_;
    Mode mode_;
    bool upper_;
};

}  // namespace tw
