#include "platform/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tw {

namespace {
ScriptedMsgBox* scripted = nullptr;
}

ScriptedMsgBox::ScriptedMsgBox() : previous_(scripted) { scripted = this; }
ScriptedMsgBox::~ScriptedMsgBox() { scripted = previous_; }

int MsgBox(const QString& text, int flags, const QString& title)
{
    int buttons = flags & 7;
    if (scripted) {
        scripted->shown.push_back({text, flags, title});
        if (!scripted->answers.empty()) {
            int a = scripted->answers.front();
            scripted->answers.pop_front();
            return a;
        }
        if (buttons == mb::OKOnly) {
            return mb::OK;
        }
        return (buttons == mb::OKCancel || buttons == mb::YesNoCancel) ? mb::Cancel : mb::No;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return buttons == mb::OKOnly ? mb::OK : mb::Cancel;  // no window system: nobody to ask
    }
    QMessageBox box;
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    switch (flags & 0x70) {
    case mb::Critical: box.setIcon(QMessageBox::Critical); break;
    case mb::Question: box.setIcon(QMessageBox::Question); break;
    case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case mb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (buttons) {
    case mb::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case mb::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case mb::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    if (flags & mb::DefaultButton2) {
        const auto list = box.buttons();
        // The buttons in the order the box shows them: OK or Yes first.
        for (QAbstractButton* b : list) {
            const auto role = box.standardButton(b);
            if (role == QMessageBox::Cancel || role == QMessageBox::No) {
                box.setDefaultButton(static_cast<QPushButton*>(b));
                break;
            }
        }
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return mb::Yes;
    case QMessageBox::No: return mb::No;
    case QMessageBox::Cancel: return mb::Cancel;
    default: return mb::OK;
    }
}

}  // namespace tw
