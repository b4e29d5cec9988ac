/*
 * Turns bytes into the mail's Base64 and uuencode text and decodes Base64 back. EncodeBase64 maps
 * each group of three bytes to four characters through a table built at compile time from
 * base64alphabet. DecodeBase64String reverses that with base64value. uuencode reads the whole
 * file, then writes each 45-byte line with its length character in front and the value zero shown
 * as a grave accent.
 */
#include "tools/encoders.h"

#include <QString>
#include <array>
#include <cstring>
#include <stdexcept>

#include "platform/files.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

constexpr std::array<unsigned char, 64> encodetable()
{
    std::array<unsigned char, 64> t{};
    for (int v = 0; v < 64; ++v) {
        t[v] = static_cast<unsigned char>(base64alphabet[v]);
    }
    return t;
}

// Built at compile time, so each encoded value 0..63 is a single table lookup.
constexpr std::array<unsigned char, 64> base64table = encodetable();

// Value of an alphabet character: 0..63, 64 for "=", -1 for anything else.
int base64value(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return 64;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::string& bytes)
{
    const std::size_t n = bytes.size();
    // Zero bytes that bring the length to a multiple of three: 4 bytes get 2, 6 bytes get none.
    // The caller's string keeps them.
    const std::size_t pad = (3 - n % 3) % 3;
    bytes.append(pad, '\0');
    // One buffer, sized once, cut to its length at the end.
    std::string out(2 * bytes.size() + 101, '\0');
    std::size_t len = 0;
    int groups = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // 19 groups of four characters make the 76-character line; the break goes before the next
        // group, never after the last.
        if (groups == 19) {
            out[len++] = '\r';
            out[len++] = '\n';
            groups = 0;
        }
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        const auto c = static_cast<unsigned char>(bytes[i + 2]);
        out[len++] = static_cast<char>(base64table[a >> 2]);
        out[len++] = static_cast<char>(base64table[((a & 3) << 4) | (b >> 4)]);
        out[len++] = static_cast<char>(base64table[((b & 15) << 2) | (c >> 6)]);
        out[len++] = static_cast<char>(base64table[c & 63]);
        ++groups;
    }
    for (std::size_t k = 0; k < pad; ++k) {
        // The final characters encode only the fill bytes, so each fill byte turns one of them
        // into "=".
        out[len - 1 - k] = '=';
    }
    if (len < 2 || out[len - 2] != '\r' || out[len - 1] != '\n') {
        out[len++] = '\r';
        out[len++] = '\n';
    }
    out.resize(len);
    return out;
}

Text EncodeBase64String(const Text& text)
{
    if (text.empty()) {
        return {};
    }
    std::string bytes = text;
    return EncodeBase64(bytes);
}

Text DecodeBase64String(const Text& text)
{
    Text out;
    for (std::size_t start = 0; start < text.size(); start += 4) {
        int v[4] = {0, 0, 0, 0};
        int count = 4;
        for (int k = 0; k < 4; ++k) {
            const std::size_t pos = start + k;
            if (pos >= text.size()) {
                continue;  // counts as "A"
            }
            const int value = base64value(text[pos]);
            if (value < 0) {
                return out;  // the incomplete group is dropped
            }
            if (value == 64) {
                // "QQ==" stops at k = 2, so count is 2 and one byte is kept; a position past the
                // end leaves count at 4 and contributes zeros.
                count = k;
                break;
            }
            v[k] = value;
        }
        const unsigned char b[3] = {
            static_cast<unsigned char>((v[0] << 2) | (v[1] >> 4)),
            static_cast<unsigned char>(((v[1] & 15) << 4) | (v[2] >> 2)),
            static_cast<unsigned char>(((v[2] & 3) << 6) | v[3]),
        };
        // Four characters give three bytes; a group cut by "=" at k keeps k - 1 of them.
        for (int k = 0; k < count - 1; ++k) {
            out.push_back(static_cast<char>(b[k]));
        }
    }
    return out;
}

std::string attachmentname(const std::string& path)
{
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string uuencode(const std::string& path)
{
    // Read through the shared reader: a pipe or device chosen by mistake is refused, not waited on.
    std::string data;
    const FileFailure f = readwholefile(path, data);
    if (f.code != 0) {
        throw std::runtime_error(f.description);
    }
    std::string out = "begin 664 " + toclass(QString::fromUtf8(attachmentname(path))) + "\r\n";
    const std::size_t length = data.size();
    // One line more than the full lines: 100 bytes give 3 lines of 45, 45 and 10 bytes.
    const std::size_t lines = length / 45 + 1;
    char buf[48];
    for (std::size_t line = 0; line < lines; ++line) {
        const int count = line + 1 < lines ? 45 : static_cast<int>(length % 45);
        std::memcpy(buf, data.data() + line * 45, static_cast<std::size_t>(count));
        // The last group is filled with zero bytes, as uuencode fills it: a strict decoder
        // refuses anything but grave accents after the bytes a line says it holds.
        int padded = count;
        // Fills the last group to three bytes so the loop below reads no stale buffer bytes.
        while (padded % 3 != 0) {
            buf[padded++] = '\0';
        }
        // The line's length character: 45 bytes give 77, "M".
        std::string text(1, static_cast<char>(count + 32));
        for (int i = 0; i < padded; i += 3) {
            const auto a = static_cast<unsigned char>(buf[i]);
            const auto b = static_cast<unsigned char>(buf[i + 1]);
            const auto c = static_cast<unsigned char>(buf[i + 2]);
            text.push_back(static_cast<char>(32 + (a >> 2)));
            text.push_back(static_cast<char>(32 + (((a & 3) << 4) | (b >> 4))));
            text.push_back(static_cast<char>(32 + (((b & 15) << 2) | (c >> 6))));
            text.push_back(static_cast<char>(32 + (c & 63)));
        }
        // An encoded value of zero comes out as a blank, which is written as a grave accent
        // instead.
        for (char& ch : text) {
            if (ch == ' ') {
                ch = '`';
            }
        }
        out += text;
        out += "\r\n";
    }
    // Ends with a zero-length line and "end".
    out += "`\r\nend\r\n";
    return out;
}

}  // namespace tw
