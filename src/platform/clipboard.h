// The system clipboard, text only.
#pragma once

#include <QString>

namespace tw::Clipboard {

void Clear();
// Returns false when there is no clipboard to write to.
bool SetText(const QString& text);
// Empty when the clipboard holds no text or cannot be read.
QString GetText();

}  // namespace tw::Clipboard
