/*
 * Runs the three drop-lowest boxes of a weights editor and the drop-by-type window behind them.
 * Ticking the single-lowest box clears the by-type box, and ticking the by-type box clears the
 * single-lowest box; either one enables labs, and a box unticks itself again when there is nothing
 * to drop. The by-type box opens a modeless window beside the editor, and unticking it finishes
 * and deletes that window. When Continue runs, storedroptypes reads that window's type grid into
 * the class's dropflags. copycolumn and pastecolumn move one grid column through the clipboard as
 * a tagged block.
 */
#include "gradingwin/weighteditor.h"

#include <QCheckBox>
#include <QEvent>
#include <QSignalBlocker>

#include "core/text.h"
#include "grading/schemeedit.h"
#include "gradingwin/editgrid.h"
#include "gradingwin/frmdropgrade.h"
#include "gradingwin/gradingportal.h"
#include "core/scheme.h"
#include "platform/beside.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

// Shown by dropyn_Click when anydrop() finds no grade that could be dropped.
inline constexpr const char* msgnodrops =
    "You haven't specified any grades which could be 'dropped' when making up the final average. "
    "This may be done at the 'Edit Grades by Title' Portal.";

WeightEditor::WeightEditor(const char* name, const QString& caption, Opened with)
    : GradingPortal(name, caption, with)
{
    dropyn = checkbox("dropyn", QStringLiteral("Drop Single Lowest Grade"));
    droptype = checkbox("droptype", QStringLiteral("Drop Lowest by Type"));
    labs = checkbox("labs", QString());
    // Toggles made by setChecked in code also arrive here, and guarded swallows a std::exception
    // from the handler, so the box keeps whatever state the toggle left.
    connect(dropyn, &QCheckBox::toggled, this, [this](bool on) { guarded([&] { dropyn_Click(on); }); });
    connect(droptype, &QCheckBox::toggled, this, [this](bool on) { guarded([&] { droptype_Click(on); }); });
    watchfocus(dropyn);
    watchfocus(droptype);
    watchfocus(labs);
}

void WeightEditor::dropyn_Click(bool on)
{
    if (!bind()) {
        return;
    }
    OnClass scope(slot());
    if (!on) {
        labs->setEnabled(false);
        labs->setChecked(false);
        return;
    }
    // This runs before labs is enabled because unticking droptype re-enters droptype_Click(false),
    // which disables labs and closes the drop window; enabling labs afterwards leaves it usable.
    droptype->setChecked(false);
    labs->setEnabled(true);
    if (anydrop() == 0) {
        MsgBox(QString::fromLatin1(msgnodrops), mb::OKOnly, QString::fromLatin1(noteteacher));
        labs->setEnabled(false);
        labs->setChecked(false);
        // This re-enters dropyn_Click(false), which clears labs a second time with no further
        // effect.
        dropyn->setChecked(false);
    }
}

void WeightEditor::droptype_Click(bool on)
{
    if (!bind()) {
        return;
    }
    OnClass scope(slot());
    if (!on) {
        labs->setEnabled(false);
        labs->setChecked(false);
        closedrop();
        return;
    }
    // The same ordering as in dropyn_Click applies here: dropyn_Click(false) disables labs, so
    // labs is enabled only after it.
    dropyn->setChecked(false);
    labs->setEnabled(true);
    // auxflag is reset before showdrop so that only a 71 set during showdrop undoes the tick, not
    // a value left over from earlier.
    auxflag = 0;
    showdrop();
    if (auxflag == 71) {
        labs->setEnabled(false);
        labs->setChecked(false);
        droptype->setChecked(false);
    }
}

void WeightEditor::watchfocus(QCheckBox* box)
{
    box->installEventFilter(this);
}

bool WeightEditor::eventFilter(QObject* o, QEvent* e)
{
    // This is skipped while loading_ is set, so boxes ticked as the editor fills do not count as
    // an edit.
    if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && !loading_) {
        if (auto* box = qobject_cast<QCheckBox*>(o); box && box->isChecked() && bind()) {
            markchanged();
        }
    }
    return GradingPortal::eventFilter(o, e);
}

bool WeightEditor::storedroptypes(const std::array<Text, 27>& typecodes)
{
    ClassRec& c = cls();
    // dropflags are cleared in both branches, so an unticked box stores no types and a ticked one
    // stores only the types marked now.
    if (!droptype->isChecked()) {
        c.dropflags.fill(Currency());
        return true;
    }
    c.dropflags.fill(Currency());
    bool any = false;
    if (drop_) {
        drop_->refresh();  // read behind the editor: the types as the class has them now
        FlexGrid* g = drop_->typegrid;
        // Types 1..26 are checked against typecodes[1..26], and grid rows from 1 up against column
        // 1 (type) and column 3 (mark). For example, a row whose type matches typecodes[4] with "Y
        // " in column 3 sets dropflags[4] to 2.
        for (int t = 1; t <= 26; ++t) {
            for (int r = 1; r < g->Rows(); ++r) {
                if (sametype(toclass(g->TextMatrix(r, 1)), typecodes[static_cast<std::size_t>(t)]) &&
                    g->TextMatrix(r, 3).trimmed() == QLatin1String("Y")) {
                    c.dropflags[static_cast<std::size_t>(t)] = 2;
                    any = true;
                }
            }
        }
    }
    if (!any) {
        MsgBox(QStringLiteral("You chose to drop lowest grade by type but you didn't specify any type(s). "
                              "Either place a Y next to the chosen type(s) or uncheck the 'Drop Lowest "
                              "by Type' box."),
               mb::OKOnly, QString::fromLatin1(noteteacher));
        // The window is brought back into view so types can be marked before Continue is pressed
        // again.
        showdrop();
        return false;
    }
    // The window stays loaded until the editor closes: a Continue stopped by a later check reads
    // the same choices again.
    return true;
}

void WeightEditor::firstweight()
{
    FlexGrid* g = weights_->grid();
    // The current cell moves only when there are rows beyond the fixed ones; an empty list just
    // takes the focus.
    if (g->Rows() > g->grid().FixedRows()) {
        g->setRow(weights_->firstrow());
        g->setCol(weights_->column());
    }
    g->setFocus();
}

void WeightEditor::showdrop()
{
    // drop_ is a QPointer, so a window deleted elsewhere reads as null here and a new one is
    // built.
    if (!drop_) {
        // A window of the editor's, gone with it: the window system keeps it above the editor.
        drop_ = makemodeless<frmdropgrade>(this);
        if (!drop_) {
            return;
        }
    }
    // While the editor is still hidden, the window waits for aftershow to place it.
    if (isVisible()) {
        showbeside(drop_, this);
    }
}

void WeightEditor::aftershow()
{
    // This applies only to a window built while the editor was hidden, and only if the by-type box
    // is still ticked.
    if (drop_ && !drop_->isVisible() && droptype->isChecked()) {
        showbeside(drop_, this);
        activateWindow();  // the keyboard stays in the editor's first weight
    }
}

void WeightEditor::closedrop()
{
    if (drop_) {
        drop_->finish();
        drop_->deleteLater();
        // Once this is null, a later showdrop builds a fresh window, and storedroptypes finds no
        // types and refuses.
        drop_ = nullptr;
    }
}

void WeightEditor::copycolumn(FlexGrid* g, int col, int first, int last, const char* tag)
{
    std::vector<Text> lines;
    for (int r = first; r <= last; ++r) {
        lines.push_back(toclass(g->TextMatrix(r, col)));
    }
    // With last < first the clipboard still gets an empty block, but no cell is selected.
    if (last >= first) {
        g->setSelection(first, col, last, col);
    }
    putclip(makeblock(tag, lines, false));
}

bool WeightEditor::pastecolumn(FlexGrid* g, int col, int first, int last, const char* tag)
{
    // An absent result means the clipboard holds no block with this tag, and the grid is left
    // untouched. Otherwise, rows past the block's end keep their text and extra lines are ignored;
    // for example, rows 2..6 pasted with a 3-line block fill rows 2..4.
    std::optional<std::vector<Text>> lines = readblock(getclip(), tag);
    if (!lines) {
        MsgBox(QString::fromLatin1(clipmessage), mb::OKOnly, QString::fromLatin1(noteteacher));
        return false;
    }
    for (int r = first; r <= last; ++r) {
        auto k = static_cast<std::size_t>(r - first);
        if (k < lines->size()) {
            g->setTextMatrix(r, col, fromclass((*lines)[k]));
        }
    }
    return true;
}

}  // namespace tw
