// The system clipboard, text only.
#pragma once

#include <QString>

namespace tw::Clipboard {

void Clear();
// Returns false when there is no clipboard to write to.
bool SetText(const QString& text);
// Empty when the clipboard holds no text or cannot be read.
QString GetText();
// Rich text as RTF markup together with its plain text, so that other programs paste text.
bool SetRichText(const QString& rtf, const QString& plain);
// The RTF markup the clipboard holds; empty when it holds none.
QString GetRichText();

// While installed, the clipboard is this object's text instead of the system's. With
// `writable` false every write is refused, as by a clipboard another program keeps locked.
class Scripted {
public:
    Scripted();
    ~Scripted();
    Scripted(const Scripted&) = delete;
    Scripted& operator=(const Scripted&) = delete;

    QString text;
    bool writable = true;
    QString rtf;  // the rich-text form of the last SetRichText

private:
    Scripted* previous_;
};

}  // namespace tw::Clipboard
