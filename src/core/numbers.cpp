/*
 * Reads numbers out of text and rewrites number texts. leadingnumber collects the sign, digits,
 * one decimal point and an exponent into a C-form string and hands it to strtod_l, or passes "&H"
 * and "&O" literals to radixnumber. The other routines test or rewrite texts in place: commas to
 * full stops, the first full stop to the user's decimal sign, and digit groups for two-decimal
 * amounts.
 */
#include "core/numbers.h"

#include <QLocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "core/text.h"
#include "platform/locale.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

bool skippable(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Hexadecimal and octal literals are whole numbers of 16 or 32 bits: four hex digits
// (or six octal) wrap as a 16-bit value, longer ones as 32-bit.
double radixnumber(std::string_view t, std::size_t i, int radix)
{
    unsigned long long v = 0;
    int ndigits = 0;
    for (; i < t.size(); ++i) {
        char c = t[i];
        // Blanks between digits are passed over, so "&H F F" reads as "&HFF".
        if (skippable(c)) {
            continue;
        }
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (radix == 16 && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (radix == 16 && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            break;
        }
        if (d >= radix) {
            break;
        }
        v = v * radix + d;
        if (v > 0xFFFFFFFFULL) {
            return 0;  // overflow: nothing sensible to return
        }
        ++ndigits;
    }
    // "&HFFFF" has four digits within 16 bits and reads as -1, while "&H0FFFF" has five digits and
    // reads as 65535. An octal value that fits in 16 bits is read as 16-bit whatever its digit
    // count.
    if (v <= 0xFFFF && (radix == 16 ? ndigits <= 4 : v <= 0177777)) {
        return static_cast<double>(static_cast<std::int16_t>(v));
    }
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}

}  // namespace

double leadingnumber(std::string_view t, bool comma)
{
    std::size_t i = 0;
    auto skip = [&] {
        while (i < t.size() && skippable(t[i])) {
            ++i;
        }
    };
    skip();
    // An "&" followed by anything but H or O gives 0. A lone trailing "&" falls through and also
    // gives 0, since no digit follows.
    if (i + 1 < t.size() && t[i] == '&') {
        char r = t[i + 1];
        if (r == 'H' || r == 'h') {
            return radixnumber(t, i + 2, 16);
        }
        if (r == 'O' || r == 'o') {
            return radixnumber(t, i + 2, 8);
        }
        return 0;
    }
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        num += t[i++];
    }
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        // Blanks inside the number are passed over, so "1 2.5" reads as 12.5. A second decimal
        // point ends the number.
        if (skippable(c)) {
            continue;
        }
        if (c >= '0' && c <= '9') {
            num += c;
            digits = true;
        } else if ((c == '.' || (comma && c == ',')) && !point) {
            num += '.';
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digit, such as "-" or ".", gives 0.
    if (!digits) {
        return 0;
    }
    skip();
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::string ex = "e";
        std::size_t j = i + 1;
        while (j < t.size() && skippable(t[j])) {
            ++j;
        }
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ex += t[j++];
        }
        bool exdigits = false;
        for (; j < t.size(); ++j) {
            char c = t[j];
            if (skippable(c)) {
                continue;
            }
            if (c < '0' || c > '9') {
                break;
            }
            ex += c;
            exdigits = true;
        }
        // An exponent letter with no digits after it is dropped, so "12E" reads as 12 and "1D2" as
        // 100.
        if (exdigits) {
            num += ex;
        }
    }
    // With a full stop as the decimal point whatever locale the program runs in (Qt sets the C
    // library's locale from the environment, and strtod would follow it).
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(num.c_str(), nullptr, c);
}

std::string twodecimalslocal(Currency v)
{
    const QLocale loc = userlocale();
    const char point = decimalpoint();
    std::string s = twodecimals(v, point);
    const QString gs = loc.groupSeparator();
    if (gs.isEmpty() || (loc.numberOptions() & QLocale::OmitGroupSeparator)) {
        return s;
    }
    std::string group = toclass(gs);
    if (group == "?" && gs.at(0).isSpace()) {
        group = "\xA0";  // a narrow or thin no-break space
    }
    // Separators are inserted right to left from the decimal point. Each insert lies after the
    // positions still to visit, so a separator of any byte length keeps them valid: "-1234567.00"
    // becomes "-1,234,567.00".
    const std::size_t start = s[0] == '-' ? 1 : 0;
    std::size_t end = s.find(point, start);
    while (end - start > 3) {
        end -= 3;
        s.insert(end, group);
    }
    return s;
}

std::string typednumber(std::string_view text)
{
    std::string t(text);
    for (char& ch : t) {
        if (ch == ',') {
            ch = '.';
        }
    }
    return t;
}

bool startsmarknumber(std::string_view mark)
{
    std::size_t i = 0;
    while (i < mark.size() && skippable(mark[i])) {
        ++i;
    }
    // Blanks are skipped only before the sign, so "- 5" does not begin a number.
    if (i < mark.size() && (mark[i] == '+' || mark[i] == '-')) {
        ++i;
    }
    if (i < mark.size() && (mark[i] == '.' || mark[i] == ',')) {
        ++i;
    }
    return i < mark.size() && mark[i] >= '0' && mark[i] <= '9';
}

std::optional<int> boxwholenumber(std::string_view text)
{
    const std::string_view t = trim(text);
    std::size_t i = 0;
    // The sign is noted before it is skipped. At most nine digits keep the value within int, so
    // "1234567890" gives nothing, as does a lone "+".
    const bool negative = i < t.size() && t[i] == '-';
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    if (i == t.size() || t.size() - i > 9) {
        return std::nullopt;
    }
    int v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return std::nullopt;
        }
        v = v * 10 + (t[i] - '0');
    }
    return negative ? -v : v;
}

std::string shownnumber(std::string_view text)
{
    std::string t(text);
    std::size_t i = 0;
    while (i < t.size() && skippable(t[i])) {
        ++i;
    }
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    // Only the full stop right after the leading digits changes: "20.5" becomes "20,5" under a
    // decimal comma, ".5" becomes ",5", and "1.2.3" becomes "1,2.3".
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || skippable(t[i]))) {
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        t[i] = decimalpoint();
    }
    return t;
}

std::string shownvalue(Currency v)
{
    return shownnumber(shorttext(v));
}

}  // namespace tw
