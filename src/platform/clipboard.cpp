/*
 * Sends clipboard reads and writes to the innermost installed Scripted object, or else to Qt's
 * system clipboard. Each Scripted constructor saves the object installed before it and installs
 * itself, and its destructor restores the saved one, so nested objects must end in reverse order.
 * Without a QGuiApplication, writes return false and reads return empty.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tw::Clipboard {

namespace {
Scripted* scripted = nullptr;

QClipboard* board()
{
    // A bare QCoreApplication, or none at all, has no clipboard, so callers see null.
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
        // Refused writes leave the scripted text unchanged.
        if (scripted->writable) {
            scripted->text.clear();
            scripted->rtf.clear();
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
            // Plain text drops any older RTF, so GetRichText returns empty afterwards.
            scripted->rtf.clear();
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

bool SetRichText(const QString& rtf, const QString& plain)
{
    if (scripted) {
        if (scripted->writable) {
            scripted->text = plain;
            scripted->rtf = rtf;
        }
        return scripted->writable;
    }
    QClipboard* b = board();
    if (!b) {
        return false;
    }
    // The clipboard takes ownership of this data, and the RTF goes under both MIME names.
    auto* data = new QMimeData;
    data->setText(plain);
    data->setData(QStringLiteral("text/rtf"), rtf.toLatin1());
    data->setData(QStringLiteral("application/rtf"), rtf.toLatin1());
    b->setMimeData(data);
    return true;
}

QString GetRichText()
{
    if (scripted) {
        return scripted->rtf;
    }
    QClipboard* b = board();
    const QMimeData* data = b ? b->mimeData() : nullptr;
    if (!data) {
        return {};
    }
    // text/rtf is read before application/rtf.
    for (const char* type : {"text/rtf", "application/rtf"}) {
        if (data->hasFormat(QLatin1String(type))) {
            return QString::fromLatin1(data->data(QLatin1String(type)));
        }
    }
    return {};
}

}  // namespace tw::Clipboard
