// What the item-weights and type-weights editors share: the edited grid column with its
// clipboard block, the three drop-lowest boxes with the drop-by-type window, and the reading of
// that window's choices when the weights are stored.
#pragma once

#include <QPointer>
#include <array>

#include "gradingwin/frmdropgrade.h"
#include "gradingwin/gradingportal.h"

namespace tw {

class EditGrid;
class FlexGrid;


class WeightEditor : public GradingPortal {
    Q_OBJECT
public:
    WeightEditor(const char* name, const QString& caption, Opened with);

    QCheckBox* dropyn;
    QCheckBox* droptype;
    QCheckBox* labs;
    frmdropgrade* dropwindow() const { return drop_; }
    void aftershow() override;

protected:
    // Sets itemstate or typestate to 1.
    virtual void markchanged() = 0;

    // The drop boxes' click handling (also when the program ticks or clears them).
    void dropyn_Click(bool on);
    void droptype_Click(bool on);
    // Marks the weights changed when the box gets or loses the focus while ticked.
    void watchfocus(QCheckBox* box);
    bool eventFilter(QObject* o, QEvent* e) override;

    // Continue's drop-by-type step: false when Continue must stop.
    bool storedroptypes(const std::array<Text, 27>& typecodes);
    // The keyboard to the first weight that takes typing, the row that shows selected: where the
    // editor opens, and where New puts it, so that digits typed at once go into a weight.
    void firstweight();
    // Shows the drop-by-type window above the editor, loading it when it is not; while the
    // editor loads, it shows once the editor does (aftershow).
    void showdrop();
    void closedrop();

    // The edited column of rows first..last as a block, and back; false when refused.
    void copycolumn(FlexGrid* g, int col, int first, int last, const char* tag);
    bool pastecolumn(FlexGrid* g, int col, int first, int last, const char* tag);

    EditGrid* weights_ = nullptr;  // the edited weight column
    QPointer<frmdropgrade> drop_;
    bool loading_ = false;
};

}  // namespace tw
