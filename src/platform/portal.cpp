#include "platform/portal.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>

#include "platform/msgbox.h"

namespace tw {

PortalDialog::PortalDialog(QWidget* parent, Qt::WindowFlags f) : QDialog(parent, f) {}

void PortalDialog::setVisible(bool visible)
{
    // Before the dialog, as it shows, makes its first button that may be one the default.
    if (visible && nodefault_) {
        for (QPushButton* b : findChildren<QPushButton*>()) {
            b->setAutoDefault(false);
        }
    }
    QDialog::setVisible(visible);
}

void PortalDialog::reject()
{
    if (mayleave()) {
        leave();
    }
}

void PortalDialog::leave()
{
    QPointer<PortalDialog> self(this);
    wayout_ = true;
    done(Rejected);
    if (self) {
        wayout_ = false;
    }
}

void PortalDialog::closeEvent(QCloseEvent* e)
{
    // A hidden window is closed by its owner: nothing to ask, its tidying all the same.
    if (isVisible() && !mayleave()) {
        e->ignore();
        return;
    }
    if (isVisible()) {
        leave();
    } else {
        done(Rejected);
    }
    e->accept();
}

void taborder(std::initializer_list<QWidget*> widgets)
{
    QWidget* before = nullptr;
    for (QWidget* w : widgets) {
        if (before) {
            QWidget::setTabOrder(before, w);
        }
        before = w;
    }
}

namespace {
ScriptedModal* scripted = nullptr;
}

ScriptedModal::ScriptedModal(std::function<void(QDialog&)> h)
    : handler(std::move(h)), previous_(scripted)
{
    scripted = this;
}

ScriptedModal::~ScriptedModal() { scripted = previous_; }

bool modalsdriven() { return scripted != nullptr; }

int showmodal(QDialog& dlg)
{
    if (!scripted) {
        // Nobody to drive it: closed at once, as a script that does nothing would.
        if (unanswered(QStringLiteral("A window nobody drove: %1, titled \"%2\"").arg(dlg.objectName(), dlg.windowTitle()))) {
            ScriptedModal none;
            return showmodal(dlg);
        }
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
    if (dlg.isVisible()) {
        dlg.done(QDialog::Rejected);  // kept by its question: a modal loop would still be waiting
    }
    return dlg.result();
}

}  // namespace tw
