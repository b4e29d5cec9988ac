#include "core/textexport.h"

#include <type_traits>

#include "core/text.h"
#include "core/textimport.h"

namespace tw {

namespace {

constexpr std::string_view crlf = "\r\n";

// Column of the formatted layout for each field of the names export with supplementary information.
constexpr std::size_t idcolumn = 1;
constexpr std::size_t namecolumn = 14;
constexpr std::size_t suppcolumns[9] = {47, 98, 114, 117, 128, 159, 174, 189, 204};
// Mark i (from 1) of the marks export stands at column 41 + 6 i.
constexpr std::size_t markcolumn(int i) { return 41 + 6 * static_cast<std::size_t>(i); }

std::array<const Text*, 9> suppfields(const StudentRec& s)
{
    return {&s.address, &s.city, &s.state, &s.zip, &s.parent, &s.birthdate,
            &s.phone, &s.workphone, &s.email};
}
// The names the student portals give those fields, for a field named to the teacher.
constexpr const char* suppnames[9] = {"Street Address", "City", "State", "Zip Code",
                                      "Parent's Full Name", "Date of Birth",
                                      "Student's Home Phone Number", "Parent's Work Phone Number",
                                      "E-Mail Address"};

const Text& entry(const std::vector<Text>& v, int i)
{
    static const Text none;
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : none;
}

// Writes the fields of one line in a delimited layout and notes each field that holds the
// character the layout separates or encloses fields with.
class DelimitedLine {
public:
    // `student`: the index of the line's student, 0 for a header line.
    DelimitedLine(std::string& out, Integer layout, std::vector<ExportClash>& clashes, int student)
        : out_(out), layout_(layout), clashes_(clashes), student_(student)
    {
    }

    // A field in the layout's own form: separated (Tab, comma) or enclosed (quotes). The
    // single-quote student lines put the quoted fields one after another (`joined`).
    // `name` is the field's name for the teacher, or what spells it (spelt only for a clash).
    template <class Name>
    void field(std::string_view f, const Name& name, bool joined = false)
    {
        check(f, name);
        put(f, joined);
    }
    // The same, written unchecked (the name, whose parts are checked).
    void put(std::string_view f, bool joined)
    {
        switch (layout_) {
        case layouttab:
            sep('\t');
            out_.append(f);
            break;
        case layoutcomma:
            sep(',');
            out_.append(f);
            break;
        case layoutsingle:
            if (!joined) {
                sep(',');
            }
            out_ += '\'';
            out_.append(f);
            out_ += '\'';
            break;
        default:  // double quote
            sep(',');
            out_ += '"';
            out_.append(f);
            out_ += '"';
            break;
        }
        first_ = false;
    }

    // Text written as it is (a header line's own form).
    void raw(std::string_view f) { out_.append(f); }
    template <class Name>
    void check(std::string_view f, const Name& name)
    {
        if (f.find(layoutdelimiter(layout_)) == std::string_view::npos) {
            return;
        }
        if constexpr (std::is_invocable_v<const Name&>) {
            clashes_.push_back({student_, std::string(name())});
        } else {
            clashes_.push_back({student_, std::string(name)});
        }
    }
    void end() { out_.append(crlf); }

private:
    void sep(char c)
    {
        if (!first_) {
            out_ += c;
        }
    }

    std::string& out_;
    Integer layout_;
    std::vector<ExportClash>& clashes_;
    int student_;
    bool first_ = true;
};

// The name as the exports write it: the last name without blanks at either end, the
// separator, the first name as stored.
std::string namefield(const StudentRec& s, std::string_view separator)
{
    std::string n(trim(s.lastname));
    n.append(separator);
    n.append(s.firstname);
    return n;
}

// The name field, each part checked on its own so that the teacher is told which one to mend.
void putname(DelimitedLine& line, const StudentRec& s, std::string_view separator)
{
    line.check(s.lastname, "Last Name");
    line.check(s.firstname, "First Name");
    line.put(namefield(s, separator), true);
}

int students(const ClassRec& c)
{
    int n = static_cast<int>(c.students.size()) - 1;
    return c.nstudents < n ? c.nstudents : (n < 0 ? 0 : n);
}

}  // namespace

void ColumnLine::place(std::size_t column, std::string_view field)
{
    const std::size_t want = column - 1;
    std::size_t len = out_.size() - start_;
    if (len >= column) {
        end();
        len = 0;
    }
    if (len < want) {
        out_.append(want - len, ' ');
    }
    out_.append(field);
}

void ColumnLine::end()
{
    out_.append(crlf);
    start_ = out_.size();
}

ExportText namesexport(const ClassRec& c, bool supp, Integer layout)
{
    ExportText r;
    std::string& out = r.bytes;
    const int n = students(c);
    out.reserve(static_cast<std::size_t>(n) * (supp ? 200 : 40));
    for (int i = 1; i <= n; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        if (!delimitedlayout(layout)) {
            ColumnLine line(out);
            line.place(idcolumn, s.id);
            line.place(namecolumn, namefield(s, ", "));
            if (supp) {
                auto f = suppfields(s);
                for (std::size_t k = 0; k < f.size(); ++k) {
                    line.place(suppcolumns[k], *f[k]);
                }
            }
            line.end();
            continue;
        }
        DelimitedLine line(out, layout, r.clashes, i);
        line.field(s.id, "ID");
        // In the comma layout a blank, not ", ", parts the names, so that the name stays one field.
        putname(line, s, layout == layoutcomma ? " " : ", ");
        if (supp) {
            auto f = suppfields(s);
            for (std::size_t k = 0; k < f.size(); ++k) {
                line.field(*f[k], suppnames[k], true);
            }
        }
        line.end();
    }
    return r;
}

ExportText marksexport(const ClassRec& c, bool headers, Integer layout)
{
    ExportText r;
    std::string& out = r.bytes;
    const int n = students(c);
    const int nt = c.ntitles;
    out.reserve(static_cast<std::size_t>(n + 3) * (40 + 6 * static_cast<std::size_t>(nt > 0 ? nt : 0)));
    if (headers) {
        for (int k = 1; k <= 3; ++k) {
            auto value = [&](int i) -> std::string {
                static const GradeTitleRec none;
                const GradeTitleRec& t =
                    static_cast<std::size_t>(i) < c.titles.size() ? c.titles[static_cast<std::size_t>(i)] : none;
                return k == 1 ? t.code : k == 2 ? t.itemtype : std::to_string(t.maxscore);
            };
            if (!delimitedlayout(layout)) {
                ColumnLine line(out);
                for (int i = 1; i <= nt; ++i) {
                    line.place(markcolumn(i), value(i));
                }
                line.end();
                continue;
            }
            DelimitedLine line(out, layout, r.clashes, 0);
            // Empty fields under the ID and the name; the comma layout needs three, because a
            // student line's name takes two comma fields.
            switch (layout) {
            case layouttab: line.raw("\t"); break;
            case layoutcomma: line.raw(",,"); break;
            case layoutsingle: line.raw("'',''"); break;
            default: line.raw("\"\",\"\""); break;
            }
            for (int i = 1; i <= nt; ++i) {
                std::string v = value(i);
                static const char* const what[] = {"", "Code", "Type", "Maximum Score"};
                line.check(v, [&] { return std::string(what[k]) + " of title " + std::to_string(i); });
                switch (layout) {
                case layouttab: line.raw("\t" + v); break;
                case layoutcomma: line.raw("," + v); break;
                case layoutsingle: line.raw(",'" + v + "'"); break;
                default: line.raw(",\"" + v + "\""); break;
                }
            }
            line.end();
        }
    }
    for (int i = 1; i <= n; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        if (!delimitedlayout(layout)) {
            ColumnLine line(out);
            line.place(idcolumn, s.id);
            line.place(namecolumn, namefield(s, ", "));
            for (int t = 1; t <= nt; ++t) {
                line.place(markcolumn(t), entry(s.grades, t));
            }
            line.end();
            continue;
        }
        DelimitedLine line(out, layout, r.clashes, i);
        line.field(s.id, "ID");
        // The comma layout writes ", " inside the name on purpose: it takes two fields there.
        putname(line, s, ", ");
        for (int t = 1; t <= nt; ++t) {
            line.field(entry(s.grades, t), [&] {
                const std::size_t at = static_cast<std::size_t>(t);
                const std::string code = at < c.titles.size() ? std::string(trim(c.titles[at].code)) : std::string();
                return "Mark for " + (code.empty() ? "title " + std::to_string(t) : code);
            }, true);
        }
        line.end();
    }
    return r;
}

FileFailure writetextfile(const std::string& path, std::string_view bytes)
{
    // Beside the old file and renamed over it: a write that fails or is killed half-way leaves
    // the earlier export whole.
    return writefileatomic(path, bytes);
}

}  // namespace tw
