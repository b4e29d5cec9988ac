#include "reportengine/progressreport.h"

#include <cmath>

#include "core/globals.h"
#include "core/marks.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/locale.h"
#include "platform/pathtext.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }

const StudentRec& studentof(const ClassRec& c, int j)
{
    static const StudentRec none;
    if (j < 1 || j > c.nstudents || static_cast<std::size_t>(j) >= c.students.size()) {
        return none;
    }
    return c.students[static_cast<std::size_t>(j)];
}

const ClassRec& classof(const RunSnapshot& s, int slot)
{
    static const ClassRec none;
    if (slot < 0 || slot > maxopen || !s.byslot[static_cast<std::size_t>(slot)]) {
        return none;
    }
    return *s.byslot[static_cast<std::size_t>(slot)];
}

// The chosen titles (or periods) of a slot: count in element 0, then the positions.
std::vector<Integer> chosenof(const std::array<std::vector<Integer>, 11>& lists, int slot)
{
    if (slot < 0 || slot > 10 || lists[static_cast<std::size_t>(slot)].empty()) {
        return {};
    }
    const std::vector<Integer>& l = lists[static_cast<std::size_t>(slot)];
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(l[0], 0)),
                                                l.size() - 1);
    return std::vector<Integer>(l.begin() + 1, l.begin() + 1 + static_cast<std::ptrdiff_t>(n));
}

template <class T>
const T& itemof(const std::vector<T>& v, int k)
{
    static const T none{};
    return k >= 0 && static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : none;
}

const Text& entryof(const RunSnapshot& s, int i)
{
    return itemof(s.reportlist, i);
}

}  // namespace

void splitentry(Integer& first, Integer& second, Text& entry)
{
    auto take = [&entry]() -> Integer {
        const std::size_t p = entry.find("//");
        if (p == Text::npos) {
            entry.clear();
            return 0;
        }
        const double v = roundeven(leadingnumber(std::string_view(entry).substr(0, p)));
        entry.erase(0, p + 2);
        return static_cast<Integer>(std::clamp(v, -32768.0, 32767.0));
    };
    first = take();
    second = take();
}

int countgroups(const Text& entry)
{
    int n = 0;
    // Each separator is counted once, so a slash at the start of an ID is not a second one.
    for (std::size_t p = entry.find("//"); p != Text::npos; p = entry.find("//", p + 2)) {
        ++n;
    }
    return static_cast<int>(roundeven(n / 2.0));
}

Currency overallaverage(const ReportRun& run, int count, Text entry)
{
    const RunSnapshot& s = run.snap;
    std::int64_t sum = 0;  // ten-thousandths
    std::int64_t counted = 0;
    for (int k = 0; k < count; ++k) {
        Integer j = 0, slot = 0;
        splitentry(j, slot, entry);
        const ClassRec& c = classof(s, slot);
        const StudentRec& st = studentof(c, j);
        for (Integer t : chosenof(s.chosenitems, slot)) {
            const std::string_view mark = rtrim(itemof(st.grades, t));
            if (mark == "NEW" || mark == "ABS" || mark == "EXC") {
                continue;
            }
            ++counted;
            sum += gradevalue(mark, c.lettervalues).raw();
        }
    }
    if (counted == 0) {
        return Currency();
    }
    // Four places, halves to the even number.
    std::int64_t qt = sum / counted, rm = sum % counted;
    if (rm != 0) {
        const std::int64_t twice = 2 * (rm < 0 ? -rm : rm);
        const int sign = sum < 0 ? -1 : 1;
        if (twice > counted || (twice == counted && (qt % 2 != 0))) {
            qt += sign;
        }
    }
    return Currency::fromRaw(qt);
}

Text progressname(const StudentRec& s, Integer nameid)
{
    const Text name = Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname));
    switch (nameid) {
    case 57: return name;
    case 73: return s.id;
    default: return name + " " + s.id;
    }
}

Text progressclassname(const ClassRec& c)
{
    const std::string_view d = rtrim(c.description);
    if (!d.empty()) {
        return Text(d);
    }
    return ucase(toclass(filenametext(c.filepath)));  // capitals as windows-1252 has them
}

// ---- the page routine --------------------------------------------------------------------------

void progressreportpage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const RunSnapshot& s = p.snap;
    const CombinedOptions& o = s.combined;
    const double u = roundeven(s.charwidth * (t.FontSize() < 9 ? 37 : 33));
    const double xtitle = 0.3 * u, xmark = 1.4 * u, xlate = 1.8 * u;
    // The groups' tables share their columns: a title cut before the marks, the marks or absences,
    // the lateness; where the last would pass the margin they move left. A mark or a count is
    // narrower than its heading.
    TableColumns cols;
    cols.addcut(xtitle);
    const int mark = cols.add(xmark, xmark, std::max(t.TextWidth("GRADE"), t.TextWidth("ABSENCES")), 0);
    const int late = cols.add(xlate, xlate, o.attandance ? t.TextWidth("LATENESS") : 0, 0);
    cols.fit(t, s.pagewidth);
    auto h = [&t] { return t.TextHeight("A"); };
    auto at = [&t](double x, std::string_view text, bool newline = false) {
        t.Column(x);
        t.Print(q(text), newline);
    };
    // "COMMENTS: " and the text; an empty text prints the heading alone, never another comment.
    auto comments = [&p](Text text) {
        if (text.empty()) {
            p.t.Print("COMMENTS: ");
        } else {
            printcomments(p, text);
        }
    };
    // The lines that end a page after the blank line under its groups: the closing options'
    // blank lines (drawn on every page) and two more.
    const int taillines = (o.comment ? 1 : 0) + (o.avgerage ? 1 : 0) + 2;
    // Counting: ends the page before group `row` as its replay will end it, and starts the next.
    auto closepage = [&](int row) {
        for (int k = 0; k < taillines; ++k) {
            t.EndLine();
        }
        p.pagefooter(page, static_cast<Integer>(row));
        p.newpage(page);
    };
    const Integer upto = p.counting ? last : first;
    for (Integer i = first; i <= upto; ++i) {
        p.curindex = i;
        p.studentstart = -1;
        const Text& entry = entryof(s, i);
        const int g = countgroups(entry);
        int from = 1, to = g;
        if (!p.counting) {
            from = p.entry(page).first;
            to = p.entry(page).last;
        }
        Text rest = entry;
        Integer j = 0, slot = 0;
        splitentry(j, slot, rest);
        const QString who = q(progressname(studentof(classof(s, slot), j), s.nameid));
        // Every page of the report, continuation pages too, starts with the full header.
        auto head = [&p, who](Integer) {
            p.makeheader(QStringLiteral(" Report for "), who, 1);
            p.t.EndLine();
        };
        head(page);
        p.pagehead = head;
        if (runstate == 2) {
            return;
        }
        rest = entry;
        for (int k = 1; k < from; ++k) {
            splitentry(j, slot, rest);
        }
        int onpage = 0;  // groups laid out on the page so far
        for (int k = from; k <= to; ++k) {
            splitentry(j, slot, rest);
            const ClassRec& c = classof(s, slot);
            const StudentRec& st = studentof(c, j);
            const std::vector<Integer> items = chosenof(s.chosenitems, slot);
            const std::vector<Integer> periods = chosenof(s.chosenperiods, slot);
            if (p.counting) {
                double n = (o.teachname || o.classname) ? 1 : 0;
                if (o.grades) {
                    n += static_cast<double>(items.size()) + 3;
                }
                if (o.attandance) {
                    n += static_cast<double>(periods.size()) + 3;
                }
                if (o.teachcomment) {
                    const double perline = t.ScaleWidth() / s.charwidth;
                    const double len = static_cast<double>(rtrim(st.comment).size());
                    n = n + 1 + roundeven((len + 50) / perline);
                }
                // A group that does not fit starts a new page, unless it already starts one:
                // a group taller than a page runs past the bottom rather than leave it empty.
                // The room counted includes the lines that close a page, so that a page's replay
                // ends no lower than it was counted.
                if (onpage > 0 && t.CurrentY() + (n + 1 + taillines) * h() > s.pagebottom - h()) {
                    t.EndLine();  // the blank line after the groups
                    closepage(k);
                    onpage = 0;
                }
            }
            ++onpage;
            if (o.teachname) {
                t.Print(q("TEACHER: " + Text(rtrim(c.teacher))), !o.classname);
            }
            if (o.classname) {
                // The class name ends at the right margin at the latest.
                t.PrintCut(q("            Class:  " + progressclassname(c)), s.pagewidth + t.blankwidth(), true);
            }
            auto title = [&](std::string_view text) {
                t.setCurrentX(xtitle);
                t.PrintCut(q(text), cols.row(mark), false);
            };
            if (o.grades) {
                title("TITLE");
                at(cols.row(mark), "GRADE", true);
                for (Integer tt : items) {
                    if (p.yield()) {
                        return;
                    }
                    title(rtrim(itemof(c.titles, tt).title));
                    at(cols.row(mark), rtrim(itemof(st.grades, tt)), true);
                }
                t.EndLine();
            }
            if (o.attandance) {
                title("ATTENDANCE");
                at(cols.row(mark), "ABSENCES");
                at(cols.row(late), "LATENESS", true);
                for (Integer pq : periods) {
                    if (p.yield()) {
                        return;
                    }
                    title(rtrim(itemof(c.periods, pq).title));
                    at(cols.row(mark), rtrim(itemof(st.absences, pq)));
                    at(cols.row(late), rtrim(itemof(st.lates, pq)), true);
                }
                t.EndLine();
            }
            if (o.teachcomment) {
                comments(Text(rtrim(st.comment)));
            }
            const unsigned colour = t.ForeColor();
            t.setForeColor(0);
            t.Line(3, t.CurrentY(), s.pagewidth, t.CurrentY());
            t.setForeColor(colour);
            t.EndLine();
        }
        t.EndLine();
        const bool closing = o.comment || o.avgerage || o.parent;
        // The closing section goes to a page of its own (without one, nothing needs the room).
        if (p.counting && closing && t.CurrentY() + 10 * h() > s.pagebottom - h()) {
            closepage(g + 1);
            t.EndLine();  // as the replay of that page: no group, then the blank line after them
        }
        if (p.counting && closing) {
            p.setpagearg1(page, 5);
        }
        const bool here = p.pagearg1(page) == 5;
        if (o.comment) {
            if (here) {
                comments(Text(trim(o.allcomments)));
            }
            t.EndLine();
        }
        if (o.avgerage) {
            // Drawn while counting too, so that the page holds what its replay draws.
            if (here) {
                t.Print(q("Overall Unweighted Average of Above Grades :  " +
                          twodecimalslocal(overallaverage(p.run, g, entry))));
            }
            t.EndLine();
        }
        if (o.parent && here) {
            parentsigblock(p, static_cast<std::int32_t>(roundeven(u / 2)));
        }
        t.EndLine();
        t.EndLine();
        p.pagefooter(page, static_cast<Integer>(to + 1));
    }
    if (p.counting) {
        studentsout = p.pagearg1(0);
    }
}

// ---- the text writer ---------------------------------------------------------------------------

bool progressreportfile(const ReportRun& run, const std::string& path, Integer page)
{
    const RunSnapshot& s = run.snap;
    const CombinedOptions& o = s.combined;
    TextWriter w;
    std::vector<Integer> written;
    int from = 1, to = run.pagecount();
    if (opcode == 15) {
        from = to = page;
    }
    for (int pg = std::max(from, 1); pg <= std::min(to, run.pagecount()); ++pg) {
        const Integer i = run.pages[static_cast<std::size_t>(pg)].student;
        if (!written.empty() && written.back() == i) {
            continue;
        }
        if (!written.empty()) {
            w.tab(5);
            w.line(std::string(80, '='));
        }
        written.push_back(i);
        const Text& entry = entryof(s, i);
        const int g = countgroups(entry);
        Text rest = entry;
        Integer j = 0, slot = 0;
        splitentry(j, slot, rest);
        w.tab(15);
        w.line(" Report for " + progressname(studentof(classof(s, slot), j), s.nameid));
        w.endline();
        rest = entry;
        for (int k = 1; k <= g; ++k) {
            splitentry(j, slot, rest);
            const ClassRec& c = classof(s, slot);
            const StudentRec& st = studentof(c, j);
            if (o.teachname) {
                w.print("TEACHER: " + Text(rtrim(c.teacher)));
            }
            if (o.classname) {
                w.print("            Class:  " + progressclassname(c));
            }
            w.endline();
            if (o.grades) {
                w.tab(8); w.print("TITLE");
                w.tab(53); w.line("GRADE");
                for (Integer t : chosenof(s.chosenitems, slot)) {
                    w.tab(8); w.print(rtrim(itemof(c.titles, t).title));
                    w.tab(53); w.line(rtrim(itemof(st.grades, t)));
                }
                w.endline();
            }
            if (o.attandance) {
                w.tab(8); w.print("TITLE");
                w.tab(53); w.print("ABSENCES");
                w.tab(63); w.line("LATENESS");
                for (Integer pq : chosenof(s.chosenperiods, slot)) {
                    w.tab(8); w.print(rtrim(itemof(c.periods, pq).title));
                    w.tab(53); w.print(rtrim(itemof(st.absences, pq)));
                    w.tab(63); w.line(rtrim(itemof(st.lates, pq)));
                }
                w.endline();
            }
            if (o.teachcomment) {
                w.line("Comments: " + Text(rtrim(st.comment)));
            }
            w.tab(5);
            w.line(std::string(80, '_'));
            w.endline();
        }
        w.endline();
        if (o.comment) {
            w.line("Comments: " + Text(trim(o.allcomments)));
        }
        w.endline();
        if (o.avgerage) {
            w.line("Overall Average :  " + twodecimalslocal(overallaverage(run, g, entry)));
        }
        w.endline();
        if (o.parent) {
            parentsigfile(w);
        }
    }
    return savereportfile(path, w.bytes());
}

void addprogressreports(std::map<Integer, ReportDef>& table)
{
    // One entry of `reportlist` per student; a replay gets the page's entry.
    table[30] = ReportDef{.page = progressreportpage, .replay = Replay::Student,
                          .write = progressreportfile};
}

}  // namespace tw
