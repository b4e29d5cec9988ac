// Showing a modal portal. Every modal dialog goes through showmodal(), so that tests can drive
// nested modal flows (a portal opened from inside another one) without event loops or timers.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

namespace tw {

// Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
int showmodal(QDialog& dlg);

// While installed, showmodal() shows the dialog without a nested event loop, runs the handler
// (which may fill in controls, click buttons and open further modal portals) and returns. A
// dialog the handler left open is rejected, as a close box would. Every dialog shown is
// recorded by its objectName.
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
