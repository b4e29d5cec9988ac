/*
 * Computes what the grading-scheme editors need. It builds equal weight shares in exact
 * ten-thousandths, the comma-separated scheme texts and the clipboard blocks joined by carriage
 * returns. It also reads letter-value cells and writes the "LetterString" setting. Only checkround
 * and saveletters change state: checkround the save states of the class passed in, and saveletters
 * the current class's lettervalues[0] and the stored setting.
 */
#include "grading/schemeedit.h"

#include <QString>
#include <cmath>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/settingsstore.h"

namespace tw {

std::vector<Currency> equalshares(int n, int decimals)
{
    std::vector<Currency> out;
    if (n < 1) {
        return out;
    }
    // Exact arithmetic in ten-thousandths: 100 / n to `decimals` places, ties to even.
    const std::int64_t unit = decimals >= 4 ? 1 : static_cast<std::int64_t>(std::pow(10, 4 - decimals));
    const std::int64_t whole = 1000000;  // 100 in ten-thousandths
    std::int64_t q = whole / (static_cast<std::int64_t>(n) * unit);
    std::int64_t rem = whole - q * n * unit;  // rounds q up when 2*rem passes n*unit
    std::int64_t twice = 2 * rem, step = static_cast<std::int64_t>(n) * unit;
    if (twice > step || (twice == step && (q % 2) != 0)) {
        ++q;
    }
    Currency w = Currency::fromRaw(q * unit);
    out.assign(static_cast<std::size_t>(n), w);
    // The last share takes up the rounding so that the total passes totalok.
    out.back() = Currency(100) - Currency::fromRaw(w.raw() * (n - 1));
    return out;
}

Text weightsnapshot(Integer method, bool labs, bool dropyn, int item4, bool droptype,
                    const std::array<Currency, 28>& dropflags)
{
    auto flag = [](bool on) { return on ? Text(" 1") : Text(" 0"); };
    Text s = numtext(static_cast<long long>(method));
    s += "," + flag(labs) + "," + flag(dropyn) + ",";
    // item4 < 0 writes a bare "0", without the leading blank the flags carry.
    s += item4 < 0 ? Text("0") : flag(item4 != 0);
    s += "," + flag(droptype);
    // Entries 0 and 27 of dropflags are not written. With the method and the four boxes this makes
    // 31 items, the same count pointsnapshot writes.
    for (int t = 1; t <= 26; ++t) {
        s += "," + numtext(dropflags[static_cast<std::size_t>(t)]);
    }
    return s;
}

Text pointsnapshot(Integer method)
{
    Text s = numtext(static_cast<long long>(method));
    for (int i = 0; i < 30; ++i) {
        s += ",0";
    }
    return s;
}

void checkround(ClassRec& c)
{
    // Weight method 1 leaves itemstate alone, and typestate is touched only for methods 1 and 3; a
    // state already at 1 is kept.
    if (!(c.itemstate == 1 || c.weightmethod == 1)) {
        c.itemstate = 2;
    }
    if (c.typestate != 1 && (c.weightmethod == 1 || c.weightmethod == 3)) {
        c.typestate = 2;
    }
}

Text makeblock(std::string_view tag, const std::vector<Text>& lines, bool crafterlast)
{
    Text s(tag);
    s += '\r';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            s += '\r';
        }
        s += lines[i];
    }
    // Tag "4z" with lines "a" and "b" gives "4z\ra\rb", and "4z\ra\rb\r" when crafterlast is set.
    if (crafterlast) {
        s += '\r';
    }
    return s;
}

std::optional<std::vector<Text>> readblock(std::string_view text, std::string_view tag,
                                           std::size_t needlines)
{
    if (text.substr(0, tag.size()) != tag) {
        return std::nullopt;
    }
    std::vector<Text> lines;
    std::size_t cr = text.find('\r');
    // A text with no carriage return yields no lines and fails any needlines above 0; empty lines
    // between two carriage returns are kept.
    if (cr != std::string_view::npos) {
        std::string_view rest = text.substr(cr + 1);
        while (!rest.empty()) {
            std::size_t e = rest.find('\r');
            lines.emplace_back(rest.substr(0, e));
            rest = e == std::string_view::npos ? std::string_view() : rest.substr(e + 1);
        }
    }
    if (lines.size() < needlines) {
        return std::nullopt;
    }
    return lines;
}

std::optional<Currency> lettercell(std::string_view text)
{
    const Text t = typednumber(trim(text));
    if (t.empty()) {
        return std::nullopt;
    }
    // After typednumber only an optional sign, digits and one point are accepted, and at least one
    // digit is needed, so "-" or "." alone is refused.
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    return leadingcurrency(t);
}

Text letterstring(const std::array<Currency, 14>& values)
{
    Text s;
    for (const Currency& v : values) {
        s += shorttext(v);
        s += '\'';
    }
    return s;
}

bool saveletters(bool allclass, bool stopsharing)
{
    ClassRec& c = workclass();
    c.lettervalues[0] = 243;
    if (!allclass) {
        // A box the teacher never ticked leaves the values other classes share as they are;
        // unticking a shared box is how sharing is switched off.
        return !stopsharing || SaveSetting(appname, "startup", "LetterString", QString());
    }
    // Set before letterstring runs, so 343 is the first item written into the setting.
    c.lettervalues[0] = 343;
    return SaveSetting(appname, "startup", "LetterString",
                       QString::fromStdString(letterstring(c.lettervalues)));
}

}  // namespace tw
