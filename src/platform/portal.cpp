#include "platform/portal.h"

namespace tw {

namespace {
ScriptedModal* scripted = nullptr;
}

ScriptedModal::ScriptedModal(std::function<void(QDialog&)> h)
    : handler(std::move(h)), previous_(scripted)
{
    scripted = this;
}

ScriptedModal::~ScriptedModal() { scripted = previous_; }

int showmodal(QDialog& dlg)
{
    if (!scripted) {
        return dlg.exec();
    }
    ScriptedModal* s = scripted;
    s->shown.push_back(dlg.objectName());
    dlg.setResult(QDialog::Rejected);
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    if (s->handler) {
        s->handler(dlg);
    }
    if (dlg.isVisible()) {
        dlg.reject();
    }
    return dlg.result();
}

}  // namespace tw
