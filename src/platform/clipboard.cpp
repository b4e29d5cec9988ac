#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tw::Clipboard {

namespace {
QClipboard* board()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return nullptr;
    }
    return QGuiApplication::clipboard();
}
}  // namespace

void Clear()
{
    if (QClipboard* b = board()) {
        b->clear();
    }
}

bool SetText(const QString& text)
{
    QClipboard* b = board();
    if (!b) {
        return false;
    }
    b->setText(text);
    return true;
}

QString GetText()
{
    QClipboard* b = board();
    return b ? b->text() : QString();
}

}  // namespace tw::Clipboard
