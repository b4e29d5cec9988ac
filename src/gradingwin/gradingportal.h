// What every grading-scheme window shares: the class it was opened for, its closing step run
// once whichever way it closes, modal and modeless showing, and the small helpers of the
// editors (clipboard blocks, saving the bound class, redrawing its window).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/globals.h"
#include "core/records.h"
#include "mainwindow/form1.h"
#include "platform/portal.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tw {

class Form1;

class GradingPortal : public PortalDialog {
    Q_OBJECT
public:
    GradingPortal(const char* name, const QString& caption, QWidget* parent = nullptr);

    // The slot of the class this window was opened for.
    int slot() const { return slot_; }
    // Makes the bound class current. When it was closed, or its window replaced by another
    // class's, the window closes itself and the answer is false.
    bool bind();
    ClassRec& cls() { return classes[slot_]; }

    // Closes the window once its work is done, without the question of Escape and Cancel
    // (running its closing step once).
    void finish() { done(Accepted); }
    // True when the window refused to open while it loaded (it is then never shown).
    bool refused() const { return refused_; }

protected:
    bool refused_ = false;
    // Opened from the grading settings summary (`curmethod` 5 at the opening: another window may
    // change it meanwhile), which its Continue leads back to.
    bool fromsummary() const { return summary_; }
    // ... and so do Escape, Cancel and the close box, shown as the window's Continue shows it.
    void leadsback(bool modal) { back_ = modal ? Back::modal : Back::modeless; }
    // The closing step, run once whichever way the window closes.
    virtual void Form_QueryUnload() {}
    void done(int r) override;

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
    bool summary_;
    int slot_;
    QPointer<Form1> win_;
    bool haswin_ = false;
    bool unloaded_ = false;
};

// Shows a new window of type T modeless (it deletes itself when closed) and returns it.
template <class T>
T* showmodeless()
{
    auto* w = new T();
    if (w->refused()) {
        delete w;
        return nullptr;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return w;
}

// Shows a new window of type T modally and deletes it afterwards.
void showmodalportal(GradingPortal* w);
template <class T>
void showmodal()
{
    showmodalportal(new T());
}

// The visible top-level window of that object name, or null.
QWidget* findportal(const QString& name);

// Redraws the grade grid of a slot's class window, and enables its two averages items.
void redrawclass(int slot);
void enableaverages(int slot);

// Writes the current class: through Save As when it was never saved. True when the file was
// written.
bool savecurrent();

// Greys rows first..last of a grid column (RGB 128, 128, 128), or gives them the grid's own
// colour again.
class FlexGridModel;
void greycolumn(FlexGridModel& g, int col, int first, int last, bool grey);


// The clipboard as class text.
void putclip(const Text& block);
Text getclip();

// A Currency as the portals show it, and the value rule back (typedvalue: a decimal comma
// reads as a full stop).
QString shown(Currency v);
Currency valueof(const QString& text);

}  // namespace tw
