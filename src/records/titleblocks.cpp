#include "records/titleblocks.h"

#include <cmath>
#include <unordered_map>

#include "core/numbers.h"
#include "core/text.h"
#include "core/types.h"

namespace tw {

namespace {

// Reads one line; false when the text has no further line end (the line is then missing).
bool takeline(std::string_view& rest, std::string_view& line)
{
    std::size_t p = rest.find_first_of("\r\n");
    if (p == std::string_view::npos) {
        return false;
    }
    line = rest.substr(0, p);
    std::size_t next = p + 1;
    // CR LF counts as one line end; a lone CR or LF also ends a line.
    if (rest[p] == '\r' && next < rest.size() && rest[next] == '\n') {
        ++next;
    }
    rest = rest.substr(next);
    return true;
}

// A 16-bit whole number written as text (blanks around it allowed); nothing otherwise.
std::optional<int> wholenumber(std::string_view s)
{
    s = trim(s);
    if (s.empty()) {
        return std::nullopt;
    }
    // One sign is allowed; a sign alone gives nothing.
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) {
        return std::nullopt;
    }
    bool point = false;
    for (std::size_t j = i; j < s.size(); ++j) {
        // A second point fails the digit test.
        if (s[j] == '.' && !point) {
            point = true;
        } else if (s[j] < '0' || s[j] > '9') {
            return std::nullopt;
        }
    }
    double v = roundeven(leadingnumber(s));
    // A value outside 16 bits, e.g. 40000, gives nothing.
    if (v < -32768 || v > 32767) {
        return std::nullopt;
    }
    return static_cast<int>(v);
}

}  // namespace

bool beginswith(std::string_view text, std::string_view tag)
{
    // substr clamps to the text's length, so a text shorter than the tag compares unequal.
    return text.substr(0, tag.size()) == tag;
}

Text write7z(const TitleHeader& h, const Text& typecaption)
{
    Text s = "7z\r";
    for (const Text* t : {&h.title, &h.code, &h.mvalue, &h.lowpass, &h.date, &h.dropyn}) {
        s += *t;
        s += '\r';
    }
    s += typecaption;
    return s;
}

Text write8z(const ClassRec& c, int k)
{
    const GradeTitleRec& t = c.titles.at(static_cast<std::size_t>(k));
    Text s = "8z\r";
    for (const Text* f : {&t.title, &t.code}) {
        s += *f;
        s += '\r';
    }
    s += numtext(static_cast<long long>(t.maxscore)) + '\r';
    for (const Text* f : {&t.lowpass, &t.itemdate, &t.dropyn, &t.itemtype}) {
        s += *f;
        s += '\r';
    }
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    s += numtext(static_cast<long long>(c.nstudents)) + '\r';
    for (int i = 1; i <= ns; ++i) {
        const StudentRec& st = c.students[static_cast<std::size_t>(i)];
        s += st.id;
        s += ',';
        // A student with no grade slot for title k writes nomark.
        s += static_cast<std::size_t>(k) < st.grades.size() ? st.grades[static_cast<std::size_t>(k)] : nomark;
        s += '\r';
    }
    return s;
}

std::optional<std::string_view> parseheader(std::string_view block, TitleHeader& h)
{
    std::string_view rest = block;
    std::string_view line;
    if (!takeline(rest, line)) {
        return std::nullopt;
    }
    // Filled in a temporary, so `h` changes only when all six lines arrive.
    TitleHeader got;
    for (Text* f : {&got.title, &got.code, &got.mvalue, &got.lowpass, &got.date, &got.dropyn}) {
        if (!takeline(rest, line)) {
            return std::nullopt;
        }
        *f = Text(line);
    }
    h = std::move(got);
    return rest;
}

Block7z read7z(std::string_view block)
{
    Block7z b;
    std::optional<std::string_view> rest = parseheader(block, b.header);
    if (!rest) {
        return b;
    }
    // The type line is the rest; a line end after it (added on the way) is not part of it.
    std::string_view type = *rest;
    std::size_t p = type.find_first_of("\r\n");
    b.typecaption = Text(p == std::string_view::npos ? type : type.substr(0, p));
    b.ok = true;
    return b;
}

Block8z read8z(std::string_view block, const ClassRec& c)
{
    Block8z b;
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    // Slots 0..ns start at nomark, so a student that no line names keeps it.
    b.marks.assign(static_cast<std::size_t>(std::max(ns, 0)) + 1, nomark);
    std::optional<std::string_view> rest = parseheader(block, b.header);
    if (!rest) {
        return b;
    }
    b.headerread = true;
    std::string_view r = *rest;
    std::string_view line;
    if (!takeline(r, line)) {
        return b;
    }
    b.typeline = Text(line);
    if (!takeline(r, line)) {
        return b;
    }
    std::optional<int> n = wholenumber(line);
    if (!n) {
        return b;
    }
    // A zero or negative count reads no student lines and still sets ok.
    b.count = *n;
    // The first student of each trimmed ID, in class order.
    std::unordered_map<std::string_view, int> byid;
    byid.reserve(static_cast<std::size_t>(ns) * 2);
    // Runs backward so the lowest index wins for a shared ID: students 2 and 5 both "A1" map to 2.
    for (int i = ns; i >= 1; --i) {
        byid[trim(c.students[static_cast<std::size_t>(i)].id)] = i;
    }
    for (int j = 0; j < b.count; ++j) {
        if (!takeline(r, line)) {
            return b;
        }
        // E.g. "A,1,9" tries ID "A,1" with mark "9" first, then ID "A" with mark "1,9".
        std::size_t comma = line.rfind(',');
        if (comma == std::string_view::npos) {
            return b;  // a student line without its comma: the block is damaged
        }
        for (;;) {
            auto it = byid.find(trim(line.substr(0, comma)));
            if (it != byid.end()) {
                b.marks[static_cast<std::size_t>(it->second)] = Text(trim(line.substr(comma + 1)));
                break;
            }
            // Comma 0 stops here, since comma - 1 would wrap and search the whole line again; an
            // unmatched line is skipped.
            if (comma == 0 || (comma = line.rfind(',', comma - 1)) == std::string_view::npos) {
                break;  // no student has this ID
            }
        }
    }
    b.ok = true;
    return b;
}

}  // namespace tw
