// Showing a modal portal, and the one way out of every portal. Every modal dialog goes through
// showmodal(), so that tests can drive nested modal flows (a portal opened from inside another
// one) without event loops or timers.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QCloseEvent;

namespace tw {

// A dialog window of the program. Escape, the close box and Cancel are one way out: each comes
// to reject(), which asks the window's question (mayleave) and, unless the teacher keeps the
// window, leaves through done(). Exit and OK leave through done() (accept) once their work is
// stored, without the question. What a window tidies whichever way it goes belongs in its own
// done(), which every way out reaches.
class PortalDialog : public QDialog {
    Q_OBJECT
public:
    explicit PortalDialog(QWidget* parent = nullptr, Qt::WindowFlags f = {});

    // Escape and Cancel: the window's question, then out (Rejected).
    void reject() final;
    // Shown: a window whose Enter in a box presses no button has none made its default.
    void setVisible(bool visible) override;

protected:
    // True inside done() when the window goes by its one way out (Escape, Cancel, the close
    // box); false when it goes by its own Exit or OK, or is done by the program directly.
    bool wayout() const { return wayout_; }
    // The question before the window goes without storing; false keeps it open with what was
    // typed. A window whose work is kept another way (hidden, as its OK does) may do that here
    // and answer false.
    virtual bool mayleave() { return true; }
    // The close box, and close() from the program: as Escape. A hidden window is closed
    // without a question.
    void closeEvent(QCloseEvent* e) final;
    // Enter in the window's boxes, lists and grids presses no button: Qt would make the first of
    // its buttons the default by itself. Enter on a button still presses that one (enterkey).
    void enterpressesnodefault() { nodefault_ = true; }

private:
    void leave();
    bool wayout_ = false;
    bool nodefault_ = false;
};

// Tab goes through the widgets in the order given (Shift+Tab back), whatever order they were
// built or laid out in.
void taborder(std::initializer_list<QWidget*> widgets);

// Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
int showmodal(QDialog& dlg);

// Whether a ScriptedModal is installed: a dialog shown by showmodal() is then driven by a test.
bool modalsdriven();

// While installed, showmodal() shows the dialog without a nested event loop, runs the handler
// (which may fill in controls, click buttons and open further modal portals) and returns. A
// dialog the handler left open is rejected, as a close box would (its question asked), and
// closed even when the answer keeps it. Every dialog shown is recorded by its objectName.
class ScriptedModal {
public:
    explicit ScriptedModal(std::function<void(QDialog&)> handler = {});
    ~ScriptedModal();
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    std::function<void(QDialog&)> handler;
    std::vector<QString> shown;

private:
    ScriptedModal* previous_;
};

}  // namespace tw
