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

// Typed text in capitals where windows-1252 has the capital (é to É, ÿ to Ÿ); a letter whose
// capital it lacks (µ) stays as typed instead of becoming one the class file cannot hold.
QString classupper(const QString& text);

// A text file read for a class. A file that starts with the UTF-8 byte order mark, or that is
// valid UTF-8 holding bytes beyond ASCII, is UTF-8; one that starts with a UTF-16 byte order mark
// (little- or big-endian, as a spreadsheet saves "Unicode Text") is UTF-16. Their text is made
// windows-1252 in place, the mark dropped. Any other file is windows-1252 already and is left as
// it is, unless it is UTF-16 without its mark: that one is left as it is and told.
struct FileText {
    bool utf8 = false;
    bool utf16 = false;
    bool unmarkedutf16 = false;  // a NUL beside most of its bytes: UTF-16 saved without its mark
    // 0, or the first line (counted from 1 as the line readers count, blank lines included)
    // holding a character windows-1252 lacks; the bytes then hold only the lines before it.
    long badline = 0;
    // That character: U+FFFD for bytes of a marked file that are no UTF-8, and for a UTF-16
    // surrogate without its partner or a last byte without its own.
    char32_t badchar = 0;
};
FileText filetoclass(std::string& bytes);

}  // namespace tw
