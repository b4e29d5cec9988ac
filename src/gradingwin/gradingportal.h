// What every grading-scheme window shares: the class it was opened for, its closing step run
// once whichever way it closes, modal and modeless showing, and the small helpers of the
// editors (clipboard blocks, saving the bound class, redrawing its window).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/records.h"
#include "gradingwin/openers.h"
#include "mainwindow/form1.h"
#include "platform/beside.h"
#include "platform/portal.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class Form1;

// What a class's grading holds for the windows that show it: its titles, method, weights, the
// points counted, the drop options, rounding and letter values, and its own types.
struct GradingState {
    std::vector<GradeTitleRec> titles;
    std::vector<Currency> itemweights, countflags;
    std::array<Currency, 28> dropflags{};
    std::array<Currency, 27> typeweights{};
    Integer dropabs = 0, dropsingle = 0, noredist = 0, droptype = 0, weightmethod = 0;
    std::array<Currency, 14> lettervalues{};
    std::array<std::array<Single, 14>, 5> roundvalues{};
    Integer roundset = 0, finalmode = 0, skipround = 0;
    std::array<Text, 14> customcats;
    Text weightsnapshot, oldpercents;
    bool operator==(const GradingState&) const = default;
};
GradingState gradingstate(const ClassRec& c);

// Works on the class it was opened for (the class handed to the engines when it opens), never on
// the current class; closes with that class.
class GradingPortal : public PortalDialog, public ClassWatcher {
    Q_OBJECT
public:
    // `with`: what an editor, the rounding portal or the summary was opened with (see Opened).
    GradingPortal(const char* name, const QString& caption, Opened with = {}, QWidget* parent = nullptr);

    // The slot of the class this window was opened for.
    int slot() const { return slot_; }
    // True while the slot still holds the class of the opening. When it was closed, or another
    // class took the slot, the window closes itself and the answer is false. The engines are
    // handed the class by an OnClass(slot()) around the calls.
    bool bind();
    ClassRec& cls() { return classes[slot_]; }
    const ClassRec& cls() const { return classes[slot_]; }

    // Asks the window's own question when it holds typed values not stored (the class closes).
    bool mayclose() override;
    // Closes without a question and without leading on to another window.
    void closenow() override;

    // Shows its class as it is now (follow); true when anything shown changed.
    bool refresh();
    // A command of its class window ended: it shows its class as it is now, while it is behind.
    void classchanged() override;

    // A later command asks for this window again (instead of a second copy): from now on it
    // works with what that command opens it with, and shows it.
    void retake(Opened with);

    // Closes the window once its work is done, without the question of Escape and Cancel
    // (running its closing step once).
    void finish() { done(Accepted); }
    // True when the window refused to open while it loaded (it is then never shown).
    bool refused() const { return refused_; }
    // Shown for the first time, modeless: the windows it opened while it loaded show now, above it.
    virtual void aftershow() {}

protected:
    bool refused_ = false;
    // What the window was opened with, handed on to the window it opens.
    const Opened& opened() const { return opened_; }
    // Opened from the grading settings summary (method 5), which its Continue leads back to.
    bool fromsummary() const { return opened_.method == 5; }
    // ... and so do Escape, Cancel and the close box, shown as the window's Continue shows it.
    void leadsback(bool modal) { back_ = modal ? Back::modal : Back::modeless; }
    // The closing step, run once whichever way the window closes.
    virtual void Form_QueryUnload() {}
    // Whether the window holds values the teacher typed that are not in the class yet, and the
    // question asked before they are dropped (true: drop them).
    virtual bool holdstyped() const { return false; }
    virtual bool dropquestion();
    // What the window shows of its class's titles follows them as they are now (a window that
    // holds rows or counts by title); true when anything shown changed. Run on the portal's class
    // as soon as a command of its class window ends, never on the window's activation.
    virtual bool follow() { return false; }
    // What `retake` handed over is now opened(): the window shows what changed with it.
    virtual void retaken() {}
    void done(int r) override;
    // A button's click runs `fn` on the portal's class, unless the rows had to follow a change
    // of the class first: that click only shows them.
    void onclick(QPushButton* b, std::function<void()> fn);

    QPushButton* button(const char* name, const QString& caption);
    QLabel* label(const char* name, const QString& text = QString());
    QCheckBox* checkbox(const char* name, const QString& caption);
    QGroupBox* frame(const char* name, const QString& caption);
    // The narrowest width that shows the caption whole in a title bar.
    int captionwidth() const;

private:
    void unload();
    bool bound() const;
    enum class Back { none, modal, modeless };
    Back back_ = Back::none;
    Opened opened_;
    int slot_;
    bool unloaded_ = false;
    bool closing_ = false;  // closenow(): no question, nothing led to
    GradingState seen_;     // the class's grading as the window last saw it
};

class FlexGrid;

// The grade titles a portal's grid shows, one a row from row 1, held by identity: when titles are
// deleted, added or moved under the open portal, each row follows its own title.
class TitleRows {
public:
    // Fills a row's cells from the class's title t (the typed column included).
    using Fill = std::function<void(int row, int title)>;

    // Rows 1..ntitles for the class's titles as they stand, filled by `fill`.
    void load(const ClassRec& c, FlexGrid* g, int typedcol, const Fill& fill);
    // The class's title shown on a grid row now (0: gone, or no such row).
    int title(const ClassRec& c, int row) const;
    // Whether the rows still show the class's titles, one each, in order.
    bool current(const ClassRec& c) const;
    // Lays the rows out again for the class's titles now: a title still there keeps the value
    // typed in its row and shows its name, type and scores as the class has them now, a title
    // added gets a row of its own, and a title gone takes its row away. When a value typed for a
    // title gone is dropped, the teacher is told which. True when anything shown changed.
    bool follow(const ClassRec& c, FlexGrid* g, const Fill& fill);
    // Whether a row's typed column differs from what the class gave it.
    bool typed(FlexGrid* g) const;

private:
    // The rows' titles unchanged: each row's cells from its title as it is now (the typed column
    // kept). True when a cell changed.
    bool refill(const ClassRec& c, FlexGrid* g, const Fill& fill);
    std::vector<RowKey> keys_;     // the title of grid row r at keys_[r - 1]
    std::vector<QString> loaded_;  // the typed column as the class gave it, by row
    int col_ = 0;
};

// A new window of type T (made with `args`) to show modeless: it deletes itself when closed.
// Null when it refused to open.
template <class T, class... Args>
T* makemodeless(Args&&... args)
{
    auto* w = new T(std::forward<Args>(args)...);
    if (w->refused()) {
        delete w;
        return nullptr;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
}

// Shows a new window of type T (made with `args`) modeless and returns it.
template <class T, class... Args>
T* showmodeless(Args&&... args)
{
    T* w = makemodeless<T>(std::forward<Args>(args)...);
    if (w) {
        showbeside(w);
        w->aftershow();
    }
    return w;
}

// Shows a new window of type T modally and deletes it afterwards.
void showmodalportal(GradingPortal* w);
template <class T, class... Args>
void showmodal(Args&&... args)
{
    showmodalportal(new T(std::forward<Args>(args)...));
}

// The visible top-level window of that object name, or null.
QWidget* findportal(const QString& name);

// Redraws the grade grid of a slot's class window, and enables its two averages items.
void redrawclass(int slot);
void enableaverages(int slot);

// Writes the class handed to the engines (workslot): through Save As when it was never saved. True when the file was
// written; the class then holds nothing unsaved.
bool savecurrent();

// Greys rows first..last of a grid column (RGB 128, 128, 128), or gives them the grid's own
// colour again.
class FlexGridModel;
void greycolumn(FlexGridModel& g, int col, int first, int last, bool grey);


// The clipboard as class text.
void putclip(const Text& block);
Text getclip();

// A grading method's name as the portals show it ("Use Points", ...); empty for no valid method.
QString methodname(Integer method);

// A Currency as the portals show it, in the user's decimal sign (shownvalue), and the value
// rule back (typedvalue: a decimal comma reads as a full stop).
QString shown(Currency v);
Currency valueof(const QString& text);

}  // namespace tw
