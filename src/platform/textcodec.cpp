#include "platform/textcodec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

namespace tw {

namespace {

// 0x80..0x9F of windows-1252; 0 where the code page leaves the byte undefined (kept as the
// C1 control of the same number, so that every byte survives a round trip).
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The windows-1252 byte of a character, or -1 when the code page lacks it.
int classbyte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return c;
    }
    for (std::size_t i = 0; i < high.size(); ++i) {
        if (high[i] == c) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

}  // namespace

QString fromclass(std::string_view bytes)
{
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* p = out.data();
    for (unsigned char b : bytes) {
        *p++ = QChar((b >= 0x80 && b < 0xA0) ? high[b - 0x80] : char16_t(b));
    }
    return out;
}

std::string toclass(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar qc : text) {
        int b = classbyte(qc.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

bool inclass(QChar c)
{
    return classbyte(c.unicode()) >= 0;
}

QString classupper(const QString& text)
{
    QString t = text;
    for (QChar& c : t) {
        const QChar up = c.toUpper();
        if (inclass(up)) {
            c = up;
        }
    }
    return t;
}

namespace {

// The text of UTF-16 bytes (their mark taken off). An unpaired surrogate, and a last byte
// without its partner, become U+FFFD, which the class lacks: the line holding them is refused.
QString fromutf16(std::string_view bytes, bool little)
{
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<char16_t>(little ? a | b << 8 : a << 8 | b);
    };
    QString text;
    text.reserve(static_cast<qsizetype>(units) + 1);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(unit(i + 1))) {
            text += QChar(u);
            text += QChar(unit(++i));
        } else {
            text += QChar::isSurrogate(u) ? QChar(QChar::ReplacementCharacter) : QChar(u);
        }
    }
    if (bytes.size() % 2 != 0) {
        text += QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// UTF-16 saved without its mark: a NUL beside every ASCII letter, so more than half of the
// byte pairs hold one NUL, always on the same side. A stray NUL in windows-1252 text is not that.
bool unmarkedutf16(std::string_view bytes)
{
    if (bytes.size() < 2 || std::memchr(bytes.data(), 0, bytes.size()) == nullptr) {
        return false;
    }
    const std::size_t pairs = bytes.size() / 2;
    std::size_t first = 0, second = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        const bool a = bytes[2 * i] == 0, b = bytes[2 * i + 1] == 0;
        first += a && !b;
        second += b && !a;
    }
    return std::max(first, second) * 2 > pairs;
}

}  // namespace

FileText filetoclass(std::string& bytes)
{
    FileText r;
    constexpr std::string_view bom = "\xEF\xBB\xBF", little = "\xFF\xFE", big = "\xFE\xFF";
    const std::string_view all(bytes);
    QString text;
    if (all.starts_with(little) || all.starts_with(big)) {
        r.utf16 = true;
        text = fromutf16(all.substr(2), all.starts_with(little));
    } else {
        const bool marked = all.starts_with(bom);
        if (!marked && unmarkedutf16(all)) {
            r.unmarkedutf16 = true;
            return r;
        }
        if (!marked && std::none_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            return r;  // ASCII reads the same either way
        }
        const std::size_t from = marked ? bom.size() : 0;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(QByteArrayView(bytes.data() + from, static_cast<qsizetype>(bytes.size() - from)));
        if (utf8.hasError() && !marked) {
            return r;
        }
        r.utf8 = true;
    }
    // Letters written as a base and a combining accent become the one letter the code page has.
    text = text.normalized(QString::NormalizationForm_C);
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    std::size_t linestart = 0;
    long line = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = classbyte(c);
        if (b < 0) {
            out.resize(linestart);
            r.badline = line;
            r.badchar = c;
            break;
        }
        out += static_cast<char>(b);
        if (c == '\n' || (c == '\r' && (i + 1 >= n || text[i + 1] != QLatin1Char('\n')))) {
            ++line;
            linestart = out.size();
        }
    }
    bytes = std::move(out);
    return r;
}

}  // namespace tw
