#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tw::Clipboard {

namespace {
Scripted* scripted = nullptr;

QClipboard* board()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}
}  // namespace

Scripted::Scripted() : previous_(scripted) { scripted = this; }
Scripted::~Scripted() { scripted = previous_; }

void Clear()
{
    if (scripted) {
        if (scripted->writable) {
            scripted->text.clear();
        }
        return;
    }
    if (QClipboard* b = board()) {
        b->clear();
    }
}

bool SetText(const QString& text)
{
    if (scripted) {
        if (scripted->writable) {
            scripted->text = text;
        }
        return scripted->writable;
    }
    QClipboard* b = board();
    if (!b) {
        return false;
    }
    b->setText(text);
    return true;
}

QString GetText()
{
    if (scripted) {
        return scripted->text;
    }
    QClipboard* b = board();
    return b ? b->text() : QString();
}

}  // namespace tw::Clipboard
