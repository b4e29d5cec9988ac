#include "gradingwin/editgrid.h"

#include <QKeyEvent>

#include "platform/enterkey.h"
#include "platform/flexgrid.h"
#include "platform/keylocks.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"

namespace tw {

EditGrid::EditGrid(FlexGrid* grid, int editcol, Mode mode, bool uppercase)
    : QObject(grid), grid_(grid), col_(editcol), mode_(mode), upper_(uppercase)
{
    grid->setEditable(false);
    grid->keyhook = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            newcell = true;
            return false;
        }
        return key(*e);
    };
    connect(grid, &FlexGrid::Click, this, [this] {
        if (grid_->Row() >= grid_->grid().FixedRows() && grid_->Row() < grid_->Rows()) {
            grid_->setCol(col_);
        }
        newcell = true;
    });
    connect(grid, &FlexGrid::EnterCell, this, [this] { newcell = true; });
}

bool EditGrid::takes(int row) const
{
    if (!active || row < grid_->grid().FixedRows() || row >= grid_->Rows() || col_ >= grid_->Cols()) {
        return false;
    }
    return !accept || accept(row);
}

int EditGrid::firstrow() const
{
    const int first = grid_->grid().FixedRows();
    for (int r = first; r < grid_->Rows(); ++r) {
        if (takes(r)) {
            return r;
        }
    }
    return first;
}

bool EditGrid::key(const QKeyEvent& e)
{
    // Only a key that types a character edits a cell, and in text mode Backspace. Enter and the
    // keys that only move go on to the grid and the window.
    const bool backspace = mode_ == TextMode && e.key() == Qt::Key_Backspace &&
                           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool enter = mode_ == ToggleMode && enterturns &&
                       (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) &&
                       (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool character = typedkey(e) || enter;
    if (!backspace && !character) {
        return e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete;  // they type nothing here
    }
    int row = grid_->Row();
    if (!takes(row)) {
        return true;
    }
    const QString text = e.text();
    QString typed = upper_ ? classupper(text) : text;
    if (mode_ == TextMode && character) {
        const qsizetype have = newcell ? 0 : grid_->TextMatrix(row, col_).size();
        typed = admittyped(typed, have, grid_->ColMaxLength(col_), grid_);
        if (typed.isEmpty()) {
            return true;  // refused, with a beep and a word beside the cell
        }
    }
    const QString was = grid_->TextMatrix(row, col_);
    QString t = was;
    if (mode_ == ToggleMode) {
        t = t.trimmed() == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    } else {
        if (newcell) {
            t.clear();
        }
        if (backspace) {
            t.chop(1);
        } else {
            t += typed;
        }
    }
    if (t == was) {
        newcell = false;
        return true;  // Backspace in an empty cell, or the same text again: no edit
    }
    if (before) {
        before(row);
    }
    if (grid_->Col() != col_) {
        grid_->setCol(col_);
    }
    newcell = false;  // after the move to the column, which starts a new cell
    grid_->setTextMatrix(row, col_, t);
    if (enter) {
        enterdidsomething();  // its repeats turn the cell no further
    }
    if (edited) {
        edited(row);
    }
    return true;
}

}  // namespace tw
