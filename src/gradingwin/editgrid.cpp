#include "gradingwin/editgrid.h"

#include <QKeyEvent>

#include "platform/flexgrid.h"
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
        if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
            return false;
        }
        return key(e->key(), e->text());
    };
    connect(grid, &FlexGrid::Click, this, [this] {
        if (grid_->Row() >= grid_->grid().FixedRows() && grid_->Row() < grid_->Rows()) {
            grid_->setCol(col_);
        }
        newcell = true;
    });
    connect(grid, &FlexGrid::EnterCell, this, [this] { newcell = true; });
}

bool EditGrid::key(int code, const QString& text)
{
    bool backspace = code == Qt::Key_Backspace;
    bool character = !text.isEmpty() &&
                     (text.at(0).isPrint() || (mode_ == ToggleMode && text.at(0) == QLatin1Char('\r')));
    if (!backspace && !character) {
        return false;
    }
    int row = grid_->Row();
    if (!active || row < grid_->grid().FixedRows() || row >= grid_->Rows() || col_ >= grid_->Cols()) {
        return true;
    }
    if (accept && !accept(row)) {
        return true;
    }
    QString typed = upper_ ? text.toUpper() : text;
    if (mode_ == TextMode && character) {
        const qsizetype have = newcell ? 0 : grid_->TextMatrix(row, col_).size();
        typed = admittyped(typed, have, grid_->ColMaxLength(col_), grid_);
        if (typed.isEmpty()) {
            return true;  // refused, with a beep and a word beside the cell
        }
    }
    if (before) {
        before(row);
    }
    if (grid_->Col() != col_) {
        grid_->setCol(col_);
    }
    QString t = grid_->TextMatrix(row, col_);
    if (mode_ == ToggleMode) {
        t = t.trimmed() == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N");
    } else {
        if (newcell) {
            t.clear();
            newcell = false;
        }
        if (backspace) {
            t.chop(1);
        } else {
            t += typed;
        }
    }
    grid_->setTextMatrix(row, col_, t);
    if (edited) {
        edited(row);
    }
    return true;
}

}  // namespace tw
