/*
 * Builds a report's text in memory, one character at a time, while tracking the column the next
 * character lands in. Each character goes through put, which breaks the line with CR LF once the
 * configured width is passed; tab, print and printnum all build on it. Free functions give the
 * printed number forms, escape text for HTML, and write the finished bytes to disk.
 */
#include "reportengine/textwriter.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

void TextWriter::put(char c)
{
    // The wrap is checked before writing, so with width 10 ten characters fit and the line breaks
    // before the eleventh (col_ is 11 by then).
    if (width_ > 0 && col_ > width_) {
        out_ += "\r\n";
        col_ = 1;
    }
    out_ += c;
    ++col_;
}

void TextWriter::tab(int n)
{
    // A target past the width wraps around: with width 80, column 85 becomes 5. Column 160 becomes
    // 0 and is then raised to 1.
    if (width_ > 0 && n > width_) {
        n %= width_;
    }
    n = std::max(n, 1);
    // Text is never overwritten: already past n means a new line, while standing exactly at n adds
    // nothing.
    if (col_ > n) {
        endline();
    }
    while (col_ < n) {
        put(' ');
    }
}

void TextWriter::print(std::string_view text)
{
    for (char c : text) {
        put(c);
    }
}

void TextWriter::printnum(long long v) { print(printednumber(v)); }

void TextWriter::endline()
{
    out_ += "\r\n";
    col_ = 1;
}

std::string printednumber(long long v)
{
    // A non-negative value gets a leading blank where the minus sign would go: 5 gives " 5 " and
    // -2 gives "-2 ".
    return (v < 0 ? std::to_string(v) : " " + std::to_string(v)) + " ";
}

std::string printednumber(Currency v)
{
    std::string s = numtext(v) + " ";
    const char point = decimalpoint();
    if (point != '.') {
        std::replace(s.begin(), s.end(), '.', point);
    }
    return s;
}

std::string digits(long long v) { return std::to_string(v); }

std::string htmltext(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string htmltext(QStringView text)
{
    std::string out;
    for (const char32_t c : text.toUcs4()) {
        // Characters that inclass accepts go through toclass and the byte escaping. Every other
        // one, including any above 0xFFFF, becomes a decimal reference.
        if (c <= 0xFFFF && inclass(QChar(static_cast<char16_t>(c)))) {
            out += htmltext(toclass(QString(QChar(static_cast<char16_t>(c)))));
        } else {
            out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
        }
    }
    return out;
}

bool savereportfile(const std::string& path, const std::string& bytes, bool quiet)
{
    FileFailure f = writefileatomic(path, bytes);
    // A failure code of 0 means the whole file was written.
    if (f.code == 0) {
        return true;
    }
    if (!quiet) {
        fileerrorbox(QString::fromStdString(f.description), mb::OKOnly);
    }
    return false;
}

}  // namespace tw
