/*
 * MarkGrid takes over the editing of one mark column of a FlexGrid. The constructor turns off the
 * grid's own editing, routes its keys to key() and watches its focus events. key() turns F6 to F9
 * into special marks and passes admitted characters and Backspace to typemark; setcell writes the
 * result and calls changed. Clicks, entering a cell and some focus changes set newcell, so the
 * next character replaces the cell rather than extending it. invalidateschemeof pairs
 * invalidatescheme with disabling two menu items of the slot's window.
 */
#include "records/markgrid.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include "core/globals.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "platform/flexgrid.h"
#include "platform/keylocks.h"
#include "platform/textguard.h"
#include "records/gradetitles.h"

namespace tw {

MarkGrid::MarkGrid(FlexGrid* grid, int markcol, Kind kind, QObject* parent)
    : QObject(parent), grid_(grid), markcol_(markcol), kind_(kind)
{
    grid_->setEditable(false);  // the editing is ours
    grid_->keyhook = [this](QKeyEvent* e) { return key(e); };
    grid_->installEventFilter(this);
    // Clicking or entering a cell sets newcell, so the first key typed there replaces the old mark
    // instead of appending to it.
    connect(grid_, &FlexGrid::Click, this, [this] { newcell = 1; });
    connect(grid_, &FlexGrid::EnterCell, this, [this] { newcell = 1; });
}

bool MarkGrid::hasrows() const
{
    return grid_->Rows() > grid_->grid().FixedRows();
}

bool MarkGrid::putmark(const QString& mark)
{
    const bool put = setcell(mark);
    grid_->setFocus(Qt::OtherFocusReason);
    return put;
}

bool MarkGrid::setcell(const QString& text)
{
    // With no rows there is no current row to write to; writing the same text counts as no edit,
    // so changed is not called.
    if (!hasrows() || grid_->TextMatrix(grid_->Row(), markcol_) == text) {
        return false;
    }
    grid_->setTextMatrix(grid_->Row(), markcol_, text);
    if (changed) {
        changed();
    }
    return true;
}

void MarkGrid::reset()
{
    newcell = 1;
    lastrow = 1;
}

bool MarkGrid::key(QKeyEvent* e)
{
    const QString special = specialmarkforkey(e->key());
    const QString t = e->text();
    // Only printable text without Ctrl or Alt counts as typing; Backspace and F6 to F9 are handled
    // on their own paths.
    const bool character = special.isEmpty() && e->key() != Qt::Key_Backspace && !t.isEmpty() &&
                           markcharacter(t.at(0)) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    QChar ch;
    if (character) {
        // A mark the class file cannot hold as typed is refused here, as a full box refuses a key.
        const QString kept = admittyped(t, 0, storedmax, grid_);
        // An empty result means the character was refused; the key is still consumed, so nothing
        // reaches the grid.
        if (kept.isEmpty()) {
            return true;
        }
        ch = kept.at(0);
    }
    // Set before the key is passed back (false below), so the grid still moves the row and the
    // next character starts a new mark there.
    if (kind_ == Edit && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        newcell = 1;
    }
    // A special mark replaces the whole cell whatever newcell holds, and leaves newcell as it was.
    if (!special.isEmpty()) {
        setcell(special);
        return true;
    }
    if (e->key() == Qt::Key_Backspace) {
        ch = QChar(8);
    } else if (!character) {
        return false;  // arrows, Tab, Enter, Escape and shortcuts go on as usual
    }
    // typed is called before the row check, so it fires even when the grid has no rows.
    if (kind_ == Enter && typed) {
        typed();
    }
    if (!hasrows()) {
        return true;
    }
    const int r = grid_->Row();
    // Remembered so that focus coming back to the grid (Enter kind) can restore this row.
    lastrow = r;
    setcell(typemark(grid_->TextMatrix(r, markcol_), ch, newcell));
    return true;
}

bool MarkGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == grid_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Another window (or a note) and back leaves the cell as it was: the keys typed after it
        // go on with the mark.
        const bool anotherbox = !awayandback(static_cast<QFocusEvent*>(e)->reason());
        if (e->type() == QEvent::FocusIn && kind_ == Enter) {
            if (grid_->Row() < 1 && hasrows()) {
                grid_->setRow(lastrow);
            }
            newcell = anotherbox ? 1 : newcell;
        } else if (e->type() == QEvent::FocusOut && kind_ == Edit && anotherbox) {
            newcell = 1;
        }
    }
    return QObject::eventFilter(watched, e);
}

void invalidateschemeof(int slot)
{
    // Slots run from 1 to maxopen, while classwin is indexed from 0, hence slot - 1.
    if (slot < 1 || slot > maxopen) {
        return;
    }
    invalidatescheme(classes[slot]);
    if (Form1* w = classwin[static_cast<std::size_t>(slot - 1)]) {
        // The two items are looked up by name; a missing window or item is simply skipped.
        for (const char* n : {"mnuprtgrade", "mnuoptions"}) {
            if (QAction* a = w->item(QString::fromLatin1(n))) {
                a->setEnabled(false);
            }
        }
    }
}

}  // namespace tw
