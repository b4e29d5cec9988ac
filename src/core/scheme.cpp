/*
 * Restores and rebuilds the current class's grading scheme from its saved texts, working on
 * workclass() and, on a successful parse, the global curmethod. parsesnapshot splits the snapshot
 * into 31 comma fields: a method, four option flags and 26 per-type drop values. Any damaged field
 * resets the class to method 5 with every option off. afterload runs after a class is read: it
 * sizes the per-item arrays from ntitles, then fills item weights, count flags or type weights
 * depending on the method, and rebuilds letter cutoffs when skipround is 1.
 */
#include "core/scheme.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/numbers.h"
#include "core/text.h"

namespace tw {

namespace {

// A whole field that must be a number (blanks around it allowed); nothing otherwise.
std::optional<double> strictnumber(std::string_view field)
{
    std::string_view t = trim(field);
    if (t.empty()) {
        return std::nullopt;
    }
    std::size_t i = 0;
    // One optional sign. A sign alone has no digits and fails below.
    if (t[i] == '+' || t[i] == '-') {
        ++i;
    }
    bool digits = false;
    bool point = false;
    // Digits with at most one point; a second point ends the scan. So "1.2.3" stops at the second
    // point and fails the end check.
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    // The exponent needs at least one digit: "1E" and "1E+" fail, "1E+5" passes.
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        std::size_t k = j;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') {
            ++k;
        }
        if (k == j) {
            return std::nullopt;
        }
        i = k;
    }
    // Anything left over, such as "12x", rejects the whole field.
    if (i != t.size()) {
        return std::nullopt;
    }
    // A number too large or too small for a double ("1E999", "1E-999") is damage, not a value.
    if (t[0] == '+') {
        // std::from_chars does not accept a leading '+', so it is removed here after validation.
        t.remove_prefix(1);
    }
    double v = 0;
    auto [end, err] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (err != std::errc() || end != t.data() + t.size()) {
        return std::nullopt;
    }
    return v;
}

// Clears options and drop values but leaves weightsnapshot and curmethod as they were.
void noscheme(ClassRec& c)
{
    c.weightmethod = 5;
    c.dropabs = c.dropsingle = c.noredist = c.droptype = 0;
    c.dropflags.fill(Currency());
}

}  // namespace

bool parsesnapshot()
{
    ClassRec& c = workclass();
    std::string_view text = trim(c.weightsnapshot);
    if (text.empty()) {
        return false;
    }
    // Thirty commas are required. The last field takes the rest, so an extra comma leaves it
    // non-numeric and it fails later.
    std::string_view fields[31];
    for (int f = 0; f < 30; ++f) {
        std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            noscheme(c);  // fewer fields than the grammar has
            return false;
        }
        fields[f] = text.substr(0, comma);
        text.remove_prefix(comma + 1);
    }
    fields[30] = text;

    // A method that does not fit the 16-bit field is damage, like a field that is no number.
    double m = roundeven(leadingnumber(fields[0]));
    // Written as a negation so that NaN also fails.
    if (!(m >= -32768 && m <= 32767)) {
        noscheme(c);
        return false;
    }
    Integer method = static_cast<Integer>(m);
    Integer flags[4];
    for (int f = 1; f <= 4; ++f) {
        std::optional<double> v = strictnumber(fields[f]);
        if (!v) {
            noscheme(c);
            return false;
        }
        // Only a value that rounds to exactly 1 sets the option (to -1). For example 0.6 gives -1,
        // while 2 gives 0.
        flags[f - 1] = roundeven(*v) == 1 ? -1 : 0;
    }
    // Only slots 1..26 are filled from fields 5..30; slots 0 and 27 stay zero.
    std::array<Currency, 28> drops{};
    for (int t = 1; t <= 26; ++t) {
        std::optional<double> v = strictnumber(fields[4 + t]);
        if (!v) {
            noscheme(c);
            return false;
        }
        drops[t] = Currency::fromDouble(*v);
    }
    // Nothing is stored until every field has passed, so a failure never leaves a half-read
    // scheme.
    c.weightmethod = method;
    c.dropabs = flags[0];
    c.dropsingle = flags[1];
    c.noredist = flags[2];
    c.droptype = flags[3];
    c.dropflags = drops;
    curmethod = method;
    return true;
}

void parseoldpercents(std::string_view text)
{
    ClassRec& c = workclass();
    for (int t = 1; t <= 26; ++t) {
        // Types 1..25 end at a carriage return, and type 26 takes whatever is left. Once no
        // carriage return remains, the later types read an empty field.
        std::size_t cr = (t < 26) ? text.find('\r') : std::string_view::npos;
        std::string_view field = text.substr(0, cr);
        c.typeweights[t] = typedvalue(field);
        text = (cr == std::string_view::npos) ? std::string_view() : text.substr(cr + 1);
    }
}

void afterload()
{
    ClassRec& c = workclass();
    // Index 0 is unused and index ntitles must exist, so the size is ntitles+1. A negative count
    // is treated as 0.
    std::size_t n = static_cast<std::size_t>(std::max<int>(c.ntitles, 0)) + 1;
    c.itemweights.resize(n);
    c.countflags.resize(n);
    // Cleared first, so methods other than 1 and 3 end with zero type weights.
    c.typeweights.fill(Currency());
    if (c.weightmethod == 0) {
        // Bounded by titles.size() too, in case the class holds fewer title records than ntitles.
        for (std::size_t i = 1; i < n && i < c.titles.size(); ++i) {
            c.itemweights[i] = c.titles[i].weight;
        }
    }
    if (c.weightmethod > 1) {
        for (std::size_t i = 1; i < n; ++i) {
            // Only a trimmed "N" counts the item out (2). Any other text, or a missing title,
            // gives 1.
            bool out = i < c.titles.size() && trim(c.titles[i].countin) == "N";
            c.countflags[i] = out ? 2 : 1;
        }
    }
    if (c.weightmethod == 1 || c.weightmethod == 3) {
        parseoldpercents(c.oldpercents);
        // The absolute-drop option is kept only when single or per-type dropping is also on.
        if (!c.dropsingle && !c.droptype) {
            c.dropabs = 0;
        }
    }
    if (c.skipround == 1) {
        lettercutoffs();
    }
}

Integer anydrop()
{
    const ClassRec& c = workclass();
    // Stops at the first title marked "Y". Titles beyond the stored records are not read.
    for (int i = 1; i <= c.ntitles && i < static_cast<int>(c.titles.size()); ++i) {
        if (trim(c.titles[i].dropyn) == "Y") {
            return 2;
        }
    }
    return 0;
}

}  // namespace tw
