#include "core/textexport.h"

#include "core/text.h"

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

const Text& entry(const std::vector<Text>& v, int i)
{
    static const Text none;
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : none;
}

// Writes the fields of one line in a delimited layout and notes any field that holds the
// character the layout separates or encloses fields with.
class DelimitedLine {
public:
    DelimitedLine(std::string& out, Integer layout, bool& clash)
        : out_(out), layout_(layout), clash_(clash)
    {
    }

    // A field in the layout's own form: separated (Tab, comma) or enclosed (quotes). The
    // single-quote student lines put the quoted fields one after another (`joined`).
    void field(std::string_view f, bool joined = false, bool checked = true)
    {
        if (checked) {
            check(f);
        }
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

    // Text checked but written as it is (a name's parts, a separator of our own).
    void raw(std::string_view f) { out_.append(f); }
    void check(std::string_view f)
    {
        if (f.find(clashchar()) != std::string_view::npos) {
            clash_ = true;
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
    char clashchar() const
    {
        switch (layout_) {
        case layouttab: return '\t';
        case layoutcomma: return ',';
        case layoutsingle: return '\'';
        default: return '"';
        }
    }

    std::string& out_;
    Integer layout_;
    bool& clash_;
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

void clashname(DelimitedLine& line, const StudentRec& s)
{
    line.check(s.lastname);
    line.check(s.firstname);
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
        DelimitedLine line(out, layout, r.clash);
        line.field(s.id);
        // In the comma layout a blank, not ", ", parts the names, so that the name stays one field.
        clashname(line, s);
        line.field(namefield(s, layout == layoutcomma ? " " : ", "), true, false);
        if (supp) {
            for (const Text* f : suppfields(s)) {
                line.field(*f, true);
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
            DelimitedLine line(out, layout, r.clash);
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
                line.check(v);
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
        DelimitedLine line(out, layout, r.clash);
        line.field(s.id);
        // The comma layout writes ", " inside the name on purpose: it takes two fields there.
        clashname(line, s);
        line.field(namefield(s, ", "), true, false);
        for (int t = 1; t <= nt; ++t) {
            line.field(entry(s.grades, t), true);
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
