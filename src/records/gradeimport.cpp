#include "records/gradeimport.h"

#include <optional>
#include <unordered_map>

#include "core/text.h"
#include "core/textfields.h"
#include "core/textimport.h"
#include "platform/files.h"
#include "platform/textcodec.h"
#include "records/gradetitles.h"

namespace tw {

namespace {

constexpr int errbadline = 5;  // a line without the expected blank or delimiter
constexpr int errpastend = 62; // a record cut off by the end of the file

struct Record {
    std::string_view key1;  // ID, or last name
    std::string_view key2;  // first name (by name)
    std::string_view mark;
    bool more = false;      // the line holds fields after the mark
};

// One line of an import by name; nothing when the line lacks its blank or delimiter.
std::optional<Record> namerecord(std::string_view line, int layout)
{
    constexpr std::size_t npos = std::string_view::npos;
    const bool quoted = layout == 50 || layout == 60;
    const char d = layout == 50 ? '\'' : layout == 60 ? '"' : layout == 64 ? '\t' : ',';
    // The names stand from `from` up to `end`: columns 1 to 29; within the quotes; before the Tab;
    // before the second comma (the first one then follows the last name).
    const std::size_t from = quoted && !line.empty() ? 1 : 0;
    std::size_t end = npos;
    if (layout == 40) {
        end = std::min<std::size_t>(line.size(), 29);
    } else if (layout == 70) {
        const std::size_t first = line.find(',');
        end = first == npos ? npos : line.find(',', first + 1);
    } else {
        end = line.find(d, from);
    }
    Record r;
    const std::size_t comma = end == npos ? npos : line.substr(from, end - from).find(',');
    if (comma != npos) {
        // A comma written after the last name ends it, so a last name of two words (Van Dyke,
        // De la Cruz) stays whole.
        r.key1 = line.substr(from, comma);
        r.key2 = line.substr(from + comma + 1, end - from - comma - 1);
    } else {
        // Else the last name ends at the first blank from the second character on; a comma
        // written after it is dropped.
        const std::size_t blank = line.find(' ', 1);
        if (blank == npos || (layout == 40 && blank + 1 > 29)) {
            return std::nullopt;
        }
        std::string_view last = line.substr(0, blank);
        if (last.find(',') != npos) {
            last.remove_suffix(1);
        }
        r.key1 = quoted && !last.empty() ? last.substr(1) : last;  // without the opening quote
        end = layout == 40 ? 29 : line.find(d, blank + 1);
        if (end == npos) {
            return std::nullopt;
        }
        r.key2 = line.substr(blank + 1, end - (blank + 1));
    }
    if (layout == 40) {
        r.mark = fixedfield(line, 31);  // column 30 is not read
        return r;
    }
    std::string_view tail = line.substr(end + 1);
    if (quoted) {
        // The mark stands in the next pair of quotes, up to the end of the line.
        const std::size_t q = tail.find(d);
        if (q == npos) {
            return std::nullopt;
        }
        tail = tail.substr(q + 1);
        if (!tail.empty()) {
            tail.remove_suffix(1);  // the closing delimiter
        }
    }
    r.mark = tail;
    r.more = tail.find(d) != npos;
    return r;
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

std::string linetext(long line) { return "Line " + std::to_string(line); }

std::string badmark(long line)
{
    return linetext(line) + " does not hold one student's ID or name and one mark that could be typed "
           "into the grade grid (a mark has at most " + std::to_string(maxmarklen) +
           " characters, without a Tab or other control character). " + std::string(nothingimported);
}

// What follows the last name at the start of a line, parted from it by a comma or else by the
// first blank from the second character; nothing when the line has no last name so parted.
std::optional<std::string_view> afterlastname(std::string_view text)
{
    const std::string_view t = trim(text);
    std::size_t apart = t.find(',');
    if (apart == std::string_view::npos) {
        apart = t.find(' ', 1);
    }
    if (apart == std::string_view::npos || trim(t.substr(0, apart)).empty()) {
        return std::nullopt;
    }
    return trim(t.substr(apart + 1));
}

// A key whose mark was left out (`end`: where the mark would have stood, if that says why).
std::string withoutmark(long line, bool byname, std::string_view end = {})
{
    return linetext(line) + " holds a student's " + (byname ? "name" : "ID") + ", but the mark after it is missing" +
           std::string(end) + ". " + std::string(nothingimported);
}

// What a line that could not be split lacks, in the layout it was read in.
std::string badline(long line, std::string_view text, bool byname, int layout)
{
    const std::string who = byname ? "the student's name" : "the student's ID";
    const std::optional<std::string_view> rest = byname ? afterlastname(text) : std::nullopt;
    std::string why;
    if (byname && (!rest || rest->empty())) {
        why = " has no blank between the student's last and first name.";
    } else if (byname && (layout == 64 || layout == 70) && rest->find_first_of(" \t,") == std::string_view::npos) {
        // A first name alone after the last name: the line ends before its delimiter and mark.
        return withoutmark(line, true);
    } else if (byname && layout == 40) {
        why = " has no blank between the student's last and first name in columns 1 to 29.";
    } else if (layout == 50 || layout == 60) {
        why = " does not hold " + who + " and the mark, each in " +
              (layout == 50 ? "single quotes (')." : "double quotes (\").");
    } else {
        why = " has no " + std::string(layout == 64 ? "Tab" : "comma") + " between " + who + " and the mark.";
    }
    return linetext(line) + why + " " + std::string(nothingimported);
}


// The lines named at most in the note of the lines that match nobody: a file of a whole school's
// marks imported into one class would list hundreds, and the box would grow past the screen.
constexpr std::size_t maxnamed = 20;

// The note of the lines that match nobody, naming each line by its number and its text in
// `text`, the text the lines were read from.
std::string unmatchednote(std::vector<UnmatchedLine>& lines, std::string_view text, const std::string& file)
{
    std::size_t k = 0;
    long n = 0;
    for (std::string_view line : splitlines(text)) {
        ++n;
        for (; k < lines.size() && lines[k].line == n; ++k) {
            lines[k].text = Text(trim(line));
        }
        if (k == lines.size()) {
            break;
        }
    }
    std::string note = lines.size() == 1
                           ? "This line of " + file + " matches no student of this class; its mark was not imported:"
                           : "These " + std::to_string(lines.size()) + " lines of " + file +
                                 " match no student of this class; their marks were not imported:";
    note += '\n';
    for (std::size_t i = 0; i < lines.size() && i < maxnamed; ++i) {
        note += '\n' + linetext(lines[i].line) + ": " + fromclass(lines[i].text).toStdString();
    }
    if (lines.size() > maxnamed) {
        note += "\nand " + std::to_string(lines.size() - maxnamed) + " more lines.";
    }
    return note;
}

// The marks of an import's text; `in` failed or holds the windows-1252 text of the whole file,
// named `name` (empty: no file) when no line of it names a student.
GradeImport readgrades(const ImportText& in, std::string_view name, int opcode, int layout, const ClassRec& c)
{
    GradeImport out;
    const int ns = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    const std::vector<Text> none(static_cast<std::size_t>(std::max(ns, 0)) + 1, nomark);
    out.marks = none;
    const bool byname = opcode == importbyname;
    // A refused file enters nothing: the teacher would not know which of its marks to trust.
    auto refuse = [&](int code, std::string message) {
        out.error = code;
        out.message = std::move(message);
        out.marks = none;
        out.stored = 0;
        out.unmatched.clear();
        return out;
    };
    // A file that names no student of the class (empty, blank lines, keys that match nobody)
    // would show nothing of itself in the grid: the teacher is told.
    const std::string file = name.empty() ? std::string("the file") : std::string(name);
    auto done = [&] {
        if (out.stored == 0) {
            out.unmatched.clear();
            out.message = "No line of " + file + " names a student of this class. " + std::string(nothingimported);
        } else if (!out.unmatched.empty()) {
            out.note = unmatchednote(out.unmatched, in.text, file);
        }
        return out;
    };

    if (in.failure.code != 0) {
        return refuse(in.failure.code, in.failure.description);
    }
    const std::string_view text = in.text;

    // The first student of each trimmed key, in class order.
    std::unordered_map<std::string, int> index;
    for (int i = ns; i >= 1; --i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        std::string key = byname ? std::string(trim(s.lastname)) + '\0' + std::string(trim(s.firstname))
                                 : std::string(trim(s.id));
        index[key] = i;
    }
    // False when the record is refused: more than a key and a mark, or a mark the grid would
    // not take, whether its key matches a student or not. A record that is one key and one mark
    // but matches no student is skipped, and its line (`line`) named afterwards.
    auto store = [&](const Record& r, long line) {
        const std::string_view mark = trim(r.mark);
        if (r.more || !typablemark(mark)) {
            return false;
        }
        std::string key = byname ? std::string(trim(r.key1)) + '\0' + std::string(trim(r.key2))
                                 : std::string(trim(r.key1));
        auto it = index.find(key);
        if (it != index.end()) {
            out.marks[static_cast<std::size_t>(it->second)] = Text(mark);
            ++out.stored;
        } else {
            out.unmatched.push_back({line, {}});
        }
        return true;
    };

    if (!byname && (layout == 60 || layout == 70)) {
        // Comma-separated values read field by field: ID, mark, ID, mark... A record may spread
        // over lines, but a line of more than two fields holds more than one student's ID and mark
        // (the class's own export of names and every mark, say).
        std::vector<std::size_t> starts;
        std::vector<std::string> f = csvfields(text, &starts);
        std::vector<long> lines(f.size());
        long line = 1, fieldsonline = 0;
        for (std::size_t i = 0, at = 0; i < f.size(); ++i) {
            const long before = line;
            line += linesbefore(text.substr(at, starts[i] - at));
            at = starts[i];
            fieldsonline = line == before && i > 0 ? fieldsonline + 1 : 1;
            lines[i] = line;
            if (fieldsonline > 2) {
                return refuse(errbadmark, badmark(line));
            }
        }
        for (std::size_t i = 0; i < f.size(); i += 2) {
            if (i + 1 >= f.size()) {
                // The last record of the file: an ID whose mark the end of the file cut off.
                return refuse(errpastend, withoutmark(lines[i], false, ": the file ends there"));
            }
            if (trim(f[i + 1]).empty()) {
                return refuse(errbadline, withoutmark(lines[i], false));
            }
            if (!store(Record{f[i], {}, f[i + 1]}, lines[i])) {
                return refuse(errbadmark, badmark(lines[i + 1]));
            }
        }
        return done();
    }

    long lineno = 0;
    for (std::string_view line : splitlines(text)) {
        ++lineno;
        if (blankline(line)) {
            continue;  // a blank line (often the last one) holds no record
        }
        std::optional<Record> r;
        if (byname) {
            r = namerecord(line, layout);
        } else if (layout == 40) {
            r = Record{fixedfield(line, 1, 12), {}, fixedfield(line, 14)};
        } else if (layout == 50) {
            std::string_view rest = line, id, mark, more;
            if (nextfield(rest, '\'', id) && nextfield(rest, '\'', mark)) {
                r = Record{id, {}, mark, nextfield(rest, '\'', more)};
            }
        } else if (std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
            r = Record{line.substr(0, tab), {}, line.substr(tab + 1)};
        }
        if (!r) {
            return refuse(errbadline, badline(lineno, line, byname, layout));
        }
        if (!r->more && trim(r->mark).empty()) {
            // Nothing where the mark stands (after the delimiter, in its quotes or its columns):
            // the mark was left out; an empty mark is no mark to enter.
            return refuse(errbadline, withoutmark(lineno, byname));
        }
        if (!store(*r, lineno)) {
            return refuse(errbadmark, badmark(lineno));
        }
    }
    return done();
}

}  // namespace

GradeImport importgradetext(std::string_view text, int opcode, int layout, const ClassRec& c)
{
    return readgrades(importtext(std::string(text), {}, nothingimported), {}, opcode, layout, c);
}

GradeImport importgradefile(const std::string& path, int opcode, int layout, const ClassRec& c)
{
    ImportText in = readimportfile(path, nothingimported);
    if (!in.read) {
        in.failure.description = "The file " + path + " cannot be read: " + in.failure.description + ". " +
                                 std::string(nothingimported);
    }
    return readgrades(in, path, opcode, layout, c);
}

}  // namespace tw
