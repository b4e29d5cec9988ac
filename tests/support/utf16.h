// A text as a spreadsheet saves it as "Unicode Text": UTF-16 with its byte order mark.
#pragma once

#include <QString>
#include <string>

namespace twtest {

enum class Endian { little, big };

// The UTF-16 bytes of a UTF-8 text, the byte order mark first unless `mark` is false.
inline std::string utf16(const std::string& utf8, Endian order = Endian::little, bool mark = true)
{
    std::string out;
    if (mark) {
        out = order == Endian::little ? "\xFF\xFE" : "\xFE\xFF";
    }
    for (QChar c : QString::fromUtf8(utf8)) {
        const char lo = static_cast<char>(c.unicode() & 0xFF), hi = static_cast<char>(c.unicode() >> 8);
        out += order == Endian::little ? lo : hi;
        out += order == Endian::little ? hi : lo;
    }
    return out;
}

}  // namespace twtest
