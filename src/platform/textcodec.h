// windows-1252 <-> Unicode at the edge of the windows.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tw {

QString fromclass(std::string_view bytes);      // windows-1252 bytes to Unicode
// Unicode to windows-1252; a character the code page cannot hold becomes "?".
std::string toclass(const QString& text);

// True when windows-1252 holds the character, so that it reaches the class file as typed.
bool inclass(QChar c);

}  // namespace tw
