#include "records/gradeimport.h"

#include <optional>
#include <unordered_map>

#include "core/classfile.h"
#include "core/text.h"
#include "core/textfields.h"
#include "core/textimport.h"
#include "platform/files.h"

namespace tw {

namespace {

constexpr int badline = 5;     // a line without the expected blank or delimiter
constexpr int pastend = 62;    // a record cut off by the end of the file

struct Record {
    std::string_view key1;  // ID, or last name
    std::string_view key2;  // first name (by name)
    std::string_view mark;
};

// One line of an import by name; nothing when the line lacks its blank or delimiter.
std::optional<Record> namerecord(std::string_view line, int layout)
{
    // The last name ends at the first blank from the second character on; a comma written
    // after it is dropped.
    std::size_t blank = line.find(' ', 1);
    if (blank == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view last = line.substr(0, blank);
    if (last.find(',') != std::string_view::npos) {
        last.remove_suffix(1);
    }
    std::string_view after = line.substr(blank + 1);
    Record r;
    switch (layout) {
    case 40: {
        // First name up to column 29, mark from column 31.
        if (blank + 1 > 29) {
            return std::nullopt;
        }
        r.key1 = last;
        r.key2 = line.substr(blank + 1, 29 - (blank + 1));
        r.mark = fixedfield(line, 31);
        return r;
    }
    case 50:
    case 60: {
        const char d = layout == 50 ? '\'' : '"';
        r.key1 = last.empty() ? last : last.substr(1);
        std::size_t p = after.find(d);
        if (p == std::string_view::npos) {
            return std::nullopt;
        }
        r.key2 = after.substr(0, p);
        std::string_view tail = after.substr(p + 1);
        std::size_t q = tail.find(d);
        if (q == std::string_view::npos) {
            return std::nullopt;
        }
        r.mark = tail.substr(q + 1);
        if (!r.mark.empty()) {
            r.mark.remove_suffix(1);  // the closing delimiter
        }
        return r;
    }
    default: {
        const char d = layout == 64 ? '\t' : ',';
        std::size_t p = after.find(d);
        if (p == std::string_view::npos) {
            return std::nullopt;
        }
        r.key1 = last;
        r.key2 = after.substr(0, p);
        r.mark = after.substr(p + 1);
        return r;
    }
    }
}

// The line ends in a text, CR LF counted once, as splitlines counts them.
long linesbefore(std::string_view t)
{
    long n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            ++n;
            if (i + 1 < t.size() && t[i + 1] == '\n') {
                ++i;
            }
        } else if (t[i] == '\n') {
            ++n;
        }
    }
    return n;
}

}  // namespace

GradeImport importgradetext(std::string_view text, int opcode, int layout, const ClassRec& c)
{
    GradeImport out;
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    out.marks.assign(static_cast<std::size_t>(std::max(ns, 0)) + 1, nomark);
    const bool byname = opcode == importbyname;

    // The first student of each trimmed key, in class order.
    std::unordered_map<std::string, int> index;
    for (int i = ns; i >= 1; --i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        std::string key = byname ? std::string(trim(s.lastname)) + '\0' + std::string(trim(s.firstname))
                                 : std::string(trim(s.id));
        index[key] = i;
    }
    // A field the class file could not keep whole stops the import at its line; the marks
    // read before it stay.
    auto stoplong = [&](long line) {
        const FileFailure failure = longfield(line);
        out.error = failure.code;
        out.message = failure.description;
    };
    auto toolong = [&](long line, std::initializer_list<std::string_view> fields) {
        for (std::string_view f : fields) {
            if (f.size() > maxtextbytes) {
                stoplong(line);
                return true;
            }
        }
        return false;
    };
    auto store = [&](std::string_view k1, std::string_view k2, std::string_view mark) {
        std::string key = byname ? std::string(trim(k1)) + '\0' + std::string(trim(k2)) : std::string(trim(k1));
        auto it = index.find(key);
        if (it != index.end()) {
            out.marks[static_cast<std::size_t>(it->second)] = Text(trim(mark));
            ++out.stored;
        }
    };

    if (!byname && (layout == 60 || layout == 70)) {
        // Comma-separated values read field by field: ID, mark, ID, mark...
        std::vector<std::size_t> starts;
        std::vector<std::string> f = csvfields(text, &starts);
        for (std::size_t i = 0; i < f.size(); i += 2) {
            const bool last = i + 1 >= f.size();
            const std::string_view mark = last ? std::string_view() : std::string_view(f[i + 1]);
            if (f[i].size() > maxtextbytes || mark.size() > maxtextbytes) {
                const std::size_t at = f[i].size() > maxtextbytes ? starts[i] : starts[i + 1];
                stoplong(1 + linesbefore(text.substr(0, at)));  // counted only when it stops
                return out;
            }
            if (last) {
                out.error = pastend;
                return out;
            }
            store(f[i], {}, f[i + 1]);
        }
        return out;
    }

    long lineno = 0;
    for (std::string_view line : splitlines(text)) {
        ++lineno;
        if (blankline(line)) {
            continue;  // a blank line (often the last one) holds no record
        }
        if (byname) {
            std::optional<Record> r = namerecord(line, layout);
            if (!r) {
                out.error = badline;
                return out;
            }
            if (toolong(lineno, {r->key1, r->key2, r->mark})) {
                return out;
            }
            store(r->key1, r->key2, r->mark);
            continue;
        }
        switch (layout) {
        case 40: {
            const std::string_view id = fixedfield(line, 1, 12), mark = fixedfield(line, 14);
            if (toolong(lineno, {id, mark})) {
                return out;
            }
            store(id, {}, mark);
            break;
        }
        case 50: {
            std::vector<std::string> f = splitdelimited(line, '\'');
            if (f.size() < 2) {
                out.error = badline;
                return out;
            }
            if (toolong(lineno, {f[0], f[1]})) {
                return out;
            }
            store(f[0], {}, f[1]);
            break;
        }
        default: {
            std::size_t tab = line.find('\t');
            if (tab == std::string_view::npos) {
                out.error = badline;
                return out;
            }
            if (toolong(lineno, {line.substr(0, tab), line.substr(tab + 1)})) {
                return out;
            }
            store(line.substr(0, tab), {}, line.substr(tab + 1));
            break;
        }
        }
    }
    return out;
}

GradeImport importgradefile(const std::string& path, int opcode, int layout, const ClassRec& c)
{
    std::string bytes;
    FileFailure f = readwholefile(path, bytes);
    if (f.code != 0) {
        GradeImport out;
        const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
        out.marks.assign(static_cast<std::size_t>(std::max(ns, 0)) + 1, nomark);
        out.error = f.code;
        return out;
    }
    return importgradetext(bytes, opcode, layout, c);
}

}  // namespace tw
