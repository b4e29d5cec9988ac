/*
 * Implements what the grading windows share, plus small helpers. A GradingPortal binds to the work
 * slot when it is built and keeps a GradingState snapshot of that class. Class changes and button
 * clicks first let the window follow the class. done() runs the closing step once, announces any
 * grading change since the snapshot, and may reopen the settings summary. TitleRows keys a grid's
 * rows by title identity, so typed values stay with their titles when titles are added, deleted or
 * moved. The free functions show, find and redraw windows, save the work class, and convert
 * clipboard text and Currency values.
 */
#include "gradingwin/gradingportal.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/classfile.h"
#include "core/numbers.h"
#include "grading/schemeedit.h"
#include "gradingwin/openers.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "platform/clipboard.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/textcodec.h"

namespace tw {

// The slot and the snapshot are both taken from workslot() here, so a later change of the current
// class never retargets the window. seen_ is what done() compares against when deciding whether to
// announce a change.
GradingPortal::GradingPortal(const char* name, const QString& caption, Opened with, QWidget* parent)
    : PortalDialog(parent), ClassWatcher(workslot()), opened_(with), slot_(workslot()),
      seen_(gradingstate(classes[slot_]))
{
    enterpressesnodefault();  // Enter in a box presses no button
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
}

bool GradingPortal::bound() const
{
    return watching();
}

// Callers run this before acting on the class. When the class is gone, done(Rejected) closes the
// window; unload has already set unloaded_ by then, so the nested call does not recurse.
bool GradingPortal::bind()
{
    if (!bound()) {
        done(Rejected);  // nothing to ask about a class that is gone
        return false;
    }
    return true;
}

bool GradingPortal::dropquestion()
{
    return MsgBox(QStringLiteral("Data has been changed. Are you sure you want to CANCEL?"), mb::YesNo,
                  QStringLiteral("CANCEL")) == mb::Yes;
}

// The question is asked only when the window is visible and holds typed values. The window is
// raised first so the question shows in front of it; true lets it close.
bool GradingPortal::mayclose()
{
    if (!isVisible() || !holdstyped()) {
        return true;
    }
    raise();
    activateWindow();
    return dropquestion();
}

// After unload the window no longer refreshes. While it still watches the class, it takes the
// current grading as seen, so done() does not announce a change the class's windows have already
// shown.
void GradingPortal::classchanged()
{
    guarded([this] {
        if (!unloaded_) {
            refresh();  // closing, it shows nothing more
        }
        if (watching()) {
            seen_ = gradingstate(cls());  // the class's windows were told of it
        }
    });
}

// The new Opened is stored before retaken() runs, so the override reads it through opened().
// retaken() runs on this window's own slot, and only while the window still watches it.
void GradingPortal::retake(Opened with)
{
    opened_ = with;
    guarded([this] {
        if (watching()) {
            OnClass on(slot());
            retaken();
        }
    });
}

bool GradingPortal::refresh()
{
    if (!watching()) {
        return false;
    }
    // The engines work on this window's slot for the length of follow().
    OnClass on(slot());
    return follow();
}

// If bind fails, nothing runs. If follow reports that the shown rows changed, the click only shows
// that change and fn is skipped, so fn never acts on rows the teacher has not seen.
void GradingPortal::onclick(QPushButton* b, std::function<void()> fn)
{
    connect(b, &QPushButton::clicked, this, [this, fn = std::move(fn)] {
        guarded([&] {
            if (bind()) {
                OnClass on(slot());
                if (!follow()) {
                    fn();
                }
            }
        });
    });
}

void GradingPortal::closenow()
{
    // Set before done() so that unload skips Form_QueryUnload, and done() neither announces a
    // change nor leads back.
    closing_ = true;
    done(Rejected);
}

// Runs at most once, whichever path closes the window.
void GradingPortal::unload()
{
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    // Closed with its class: no question, and nothing offered on a class that is going.
    if (closing_) {
        return;
    }
    guarded([this] {
        if (bind()) {
            OnClass on(slot_);
            Form_QueryUnload();
        }
    });
}

void GradingPortal::done(int r)
{
    // back is decided before unload runs the closing step. For example, a Cancel on a window with
    // leadsback(true) and a true wayout() reopens the summary modally with opened_, unless the
    // frame is closing down.
    const bool back = r == Rejected && back_ != Back::none && !closing_ && wayout();
    unload();
    // What the window stored into its class: the class's other windows show it before the
    // window this one leads to opens.
    if (!closing_ && bound() && gradingstate(cls()) != seen_) {
        seen_ = gradingstate(cls());
        const int s = slot_;
        // Only a real difference from the snapshot is announced, and seen_ is updated first, so
        // the same change is never announced twice.
        guarded([s] { announceclasschange(s); });
    }
    PortalDialog::done(r);
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        deleteLater();
    }
    // The frame closing down closes every window: none leads anywhere then.
    MDIForm1* frame = MDIForm1::instance();
    if (back && bound() && !(frame && frame->closingdown())) {
        const bool modal = back_ == Back::modal;
        // The lambda captures copies instead of this, because the window is already closed and may
        // be scheduled for deletion.
        const int s = slot_;
        const Opened with = opened_;
        guarded([modal, s, with] {
            OnClass on(s);
            openoptions(modal, with);
        });
    }
}

GradingState gradingstate(const ClassRec& c)
{
    GradingState g;
    const int n = titlesize(c);
    // Takes entries 1..n and skips entry 0. When n is 0 both bounds are begin(), giving an empty
    // vector; n = 3 copies titles[1], titles[2] and titles[3].
    g.titles.assign(c.titles.begin() + (n > 0 ? 1 : 0), c.titles.begin() + (n > 0 ? n + 1 : 0));
    g.itemweights = c.itemweights;
    g.countflags = c.countflags;
    g.dropflags = c.dropflags;
    g.typeweights = c.typeweights;
    g.dropabs = c.dropabs;
    g.dropsingle = c.dropsingle;
    g.noredist = c.noredist;
    g.droptype = c.droptype;
    g.weightmethod = c.weightmethod;
    g.lettervalues = c.lettervalues;
    g.roundvalues = c.roundvalues;
    g.roundset = c.roundset;
    g.finalmode = c.finalmode;
    g.skipround = c.skipround;
    g.customcats = c.customcats;
    g.weightsnapshot = c.weightsnapshot;
    g.oldpercents = c.oldpercents;
    return g;
}

QPushButton* GradingPortal::button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* GradingPortal::label(const char* name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);  // names and titles as typed, "<i>" included
    return l;
}

QCheckBox* GradingPortal::checkbox(const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QGroupBox* GradingPortal::frame(const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, this);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

int GradingPortal::captionwidth() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(windowTitle()) + 120;
}

// A refused window is deleted without being shown. The QPointer detects a window deleted during
// the modal run, so it is not deleted twice. A window still visible is closed first, so done() and
// its closing step run before the delete.
void showmodalportal(GradingPortal* w)
{
    QPointer<GradingPortal> p(w);
    if (w->refused()) {
        delete w;
        return;
    }
    showmodal(*w);
    if (p) {
        if (p->isVisible()) {
            p->close();
        }
        delete p.data();
    }
}

QWidget* findportal(const QString& name)
{
    // Hidden windows of that name are skipped, so a closed window not yet deleted is never
    // returned; the first match wins.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

void redrawclass(int slot)
{
    // slot counts from 1 while classwin is indexed from 0. Slots out of range, or without a
    // window, do nothing.
    if (slot >= 1 && slot <= maxopen) {
        if (Form1* w = classwin[static_cast<std::size_t>(slot - 1)]) {
            w->showform3();  // draws its own class
        }
    }
}

void enableaverages(int slot)
{
    if (hooks.enableschememenus) {
        hooks.enableschememenus(slot);
    }
}

bool savecurrent()
{
    const int slot = workslot();
    ClassRec& c = classes[static_cast<std::size_t>(slot)];
    // Reset first, so an error left from an earlier call does not count.
    fileerror = 0;
    if (c.filepath.empty()) {
        Form1* w = classwin[static_cast<std::size_t>(slot - 1)];
        if (!w) {
            return false;
        }
        w->saveas();
        // Success needs all three: no file error, a path now set, and saveasfailed at 0. Without a
        // window for the slot, the save fails without trying.
        return fileerror == 0 && !classes[static_cast<std::size_t>(slot)].filepath.empty() && w->saveasfailed == 0;
    }
    saveclass();
    if (fileerror != 0) {
        return false;
    }
    // The whole class is in the file now: nothing is left unsaved.
    c.changed = 0;
    return true;
}

void TitleRows::load(const ClassRec& c, FlexGrid* g, int typedcol, const Fill& fill)
{
    col_ = typedcol;
    // n is clamped to the entries titles holds, less its entry 0, and never goes below 0. For
    // example, ntitles 5 with titles.size() 4 gives n = 3, so the grid has four rows including
    // header row 0.
    const int n = std::max<int>(std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1), 0);
    keys_.clear();
    loaded_.clear();
    g->grid().setRows(n + 1);
    for (int t = 1; t <= n; ++t) {
        fill(t, t);
        keys_.push_back(titlerow(c, t));
        // Recorded after fill, so loaded_ holds what the class gave each row.
        loaded_.push_back(g->TextMatrix(t, col_));
    }
}

int TitleRows::title(const ClassRec& c, int row) const
{
    if (row < 1 || row > static_cast<int>(keys_.size())) {
        return 0;
    }
    // The key is looked up again, so a title moved since load is still found. The result is 0 once
    // the key is gone.
    return findtitle(c, keys_[static_cast<std::size_t>(row - 1)]);
}

bool TitleRows::current(const ClassRec& c) const
{
    // Uses the same clamped count as load. The count and every key, in order, must match.
    const int n = std::max<int>(std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1), 0);
    if (n != static_cast<int>(keys_.size())) {
        return false;
    }
    for (int t = 1; t <= n; ++t) {
        if (titlerow(c, t) != keys_[static_cast<std::size_t>(t - 1)]) {
            return false;
        }
    }
    return true;
}

bool TitleRows::typed(FlexGrid* g) const
{
    for (std::size_t k = 0; k < loaded_.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        // Trimmed text is compared, so spaces alone do not count as typing. Rows beyond the grid's
        // present row count are skipped.
        if (r < g->Rows() && g->TextMatrix(r, col_).trimmed() != loaded_[k].trimmed()) {
            return true;
        }
    }
    return false;
}

bool TitleRows::refill(const ClassRec& c, FlexGrid* g, const Fill& fill)
{
    // Cell by cell, without suspending the drawing: that would reset the current cell.
    bool changed = false;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        std::vector<QString> was;
        for (int col = 0; col < g->Cols(); ++col) {
            was.push_back(g->TextMatrix(r, col));
        }
        // The row is refilled from its title's current index, and its typed cell is restored
        // afterwards. changed covers every column, so a new name or score still reports true.
        fill(r, findtitle(c, keys_[k]));
        g->setTextMatrix(r, col_, was[static_cast<std::size_t>(col_)]);
        for (int col = 0; col < g->Cols(); ++col) {
            changed = changed || g->TextMatrix(r, col) != was[static_cast<std::size_t>(col)];
        }
    }
    return changed;
}

bool TitleRows::follow(const ClassRec& c, FlexGrid* g, const Fill& fill)
{
    // If the titles are unchanged, a refill is enough.
    if (current(c)) {
        return refill(c, g, fill);
    }
    // What each row showed, by its title.
    struct Row {
        RowKey key;
        QString title, typed, loaded;
    };
    std::vector<Row> before;
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        const int r = static_cast<int>(k) + 1;
        before.push_back({keys_[k], g->TextMatrix(r, 0).trimmed(), g->TextMatrix(r, col_), loaded_[k]});
    }
    const int keeprow = g->Row();
    const RowKey atkey = keeprow >= 1 && keeprow <= static_cast<int>(keys_.size())
                             ? keys_[static_cast<std::size_t>(keeprow - 1)]
                             : 0;
    const int n = std::max<int>(std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1), 0);
    std::vector<RowKey> keys;
    std::vector<QString> loaded;
    // With drawing suspended, the grid is resized and refilled. A title found in before gets back
    // its typed text and its loaded value, while a new title keeps what fill put there.
    g->grid().setRedraw(false);
    g->grid().setRows(n + 1);
    int newrow = n >= 1 ? 1 : 0;
    for (int t = 1; t <= n; ++t) {
        const RowKey key = titlerow(c, t);
        fill(t, t);
        QString was = g->TextMatrix(t, col_);
        for (const Row& b : before) {
            if (b.key == key) {
                g->setTextMatrix(t, col_, b.typed);
                was = b.loaded;
                break;
            }
        }
        if (key == atkey) {
            newrow = t;
        }
        keys.push_back(key);
        loaded.push_back(was);
    }
    g->grid().setRedraw(true);
    keys_ = std::move(keys);
    loaded_ = std::move(loaded);
    // The current row moves with its title, or goes to row 1 when that title is gone.
    if (newrow >= 1) {
        g->setRow(newrow);
    }
    // For example, title "Quiz 2" loaded as 10, typed as 15, then deleted, is listed as "Quiz 2:
    // 15". Untouched rows are dropped silently.
    QStringList dropped;
    for (const Row& b : before) {
        if (findtitle(c, b.key) == 0 && b.typed.trimmed() != b.loaded.trimmed()) {
            dropped << b.title + QStringLiteral(": ") + b.typed.trimmed();
        }
    }
    if (!dropped.isEmpty()) {
        MsgBox(QStringLiteral("A grade title was deleted while this portal was open. What was typed here for "
                              "it is dropped:\n") +
                   dropped.join(QLatin1Char('\n')),
               mb::OKOnly, QString::fromLatin1(noteteacher));
    }
    // Always true here, because the row layout was rebuilt.
    return true;
}

void greycolumn(FlexGridModel& g, int col, int first, int last, bool grey)
{
    for (int r = first; r <= last; ++r) {
        g.setCellForeColor(r, col, grey ? QColor(128, 128, 128) : QColor());
    }
}

void putclip(const Text& block)
{
    Clipboard::Clear();
    Clipboard::SetText(fromclass(block));
}

Text getclip()
{
    return toclass(Clipboard::GetText());
}

QString methodname(Integer method)
{
    const char* names[] = {"Assign Weights to Individual Items", "Assign Weights by Type", "Use Points",
                           "Use Points and Weights by Type"};
    // Only 0..3 are valid; for example, 2 gives "Use Points", and -1 gives an empty string.
    return method >= 0 && method <= 3 ? QString::fromLatin1(names[method]) : QString();
}

QString shown(Currency v)
{
    return fromclass(shownvalue(v));
}

Currency valueof(const QString& text)
{
    return typedvalue(toclass(text));
}

}  // namespace tw
