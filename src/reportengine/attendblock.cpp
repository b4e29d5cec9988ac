#include "reportengine/attendblock.h"

#include <algorithm>

#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/totalabsent.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }


bool detailed(const ClassRec& c, int first, int last)
{
    for (int k = std::max(first, 1); k <= last && k < static_cast<int>(c.periods.size()); ++k) {
        if (c.periods[static_cast<std::size_t>(k)].kind == 2) {
            return true;
        }
    }
    return false;
}

// The block's heading: with the detailed columns, "TOTAL" above "ABS" and an empty line; then
// a rule across the page and an empty line.
void heading(Pass& p, float w, bool full)
{
    PrintTarget& t = p.t;
    // Each heading at its column, or a blank after the one before it where the font is too
    // large for the column ("LATE" and "CUT" from 11 points on).
    double end = 0;
    auto at = [&t, &end](double x, const QString& text) {
        t.setCurrentX(x > 0 ? std::max(x, end + t.TextWidth(QStringLiteral(" "))) : x);
        t.Print(text, false);
        end = t.CurrentX();
    };
    if (full) {
        at(2.1 * w, QStringLiteral("TOTAL"));
        t.EndLine();
    }
    at(0, QStringLiteral("TITLE"));
    at(w, QStringLiteral("CODE"));
    at(1.15 * w, QStringLiteral("ABSENCE"));
    at(1.39 * w, QStringLiteral("LATE"));
    if (full) {
        at(1.52 * w, QStringLiteral("CUT"));
        at(1.66 * w, QStringLiteral("EXC"));
        at(1.8 * w, QStringLiteral("SPA"));
        at(1.95 * w, QStringLiteral("NOTE"));
        at(2.1 * w, QStringLiteral("ABS"));
        t.EndLine();
    }
    t.EndLine();
    t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
    t.EndLine();
}

// The block; `breaks` false draws it whole (report 24, whose block always fits its page).
void block(Pass& p, Integer rowbase1, Integer lastrow, Integer& page, Integer rowbase2, bool breaks)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const int n = c.nperiods;
    // The column unit follows the printer's width of "N".
    const double cw = p.snap.charwidth;
    const float w = static_cast<float>(cw < 100 ? 36 * cw : cw <= 156 ? 32 * cw : 28 * cw);
    int first = 1;
    int last = n;
    // Without periods the block is its heading and rules, wherever the caller draws it.
    if (!p.counting && n > 0) {
        const PageEntry& e = p.entry(page);
        first = e.first;
        last = e.last;
        const int before = rowbase1 + rowbase2;
        if (first > 1) {
            first -= before;
        }
        if (first > n) {
            return;
        }
        first = std::max(first, 1);
        // The page's last row as a period. A page that ends before the block holds none of it.
        if (lastrow > n || lastrow > before) {
            last = lastrow - before;
        } else if (lastrow >= 1) {
            last = 0;
        }
        if (last < 1) {
            // The counting began the block at this page's foot and moved its first period to
            // the next page: the heading stays here, alone.
            if (p.continues(page + 1)) {
                heading(p, w, detailed(c, 1, n));
            }
            return;
        }
        last = std::min(last, n);
    }
    auto at = [&t](double x, const QString& text) {
        t.setCurrentX(x);
        t.Print(text, false);
    };
    // The heading, as the counting drew it for the whole block, stands only on the page where
    // the block begins; the closing rule only on the page where it ends.
    const bool begins = p.counting || !p.continues(page);
    const bool ends = p.counting || last >= n;
    if (begins) {
        heading(p, w, detailed(c, 1, n));
    }
    const StudentRec& s = p.student(p.curindex);
    const double th = t.TextHeight("A");
    for (int k = first; k <= last; ++k) {
        if (p.counting && breaks &&
            t.CurrentY() + p.blockheight * th > p.snap.pagebottom - 5 * th) {
            p.pagefooter(page, static_cast<Integer>(rowbase1 + rowbase2 + k));
            p.newpage(page);
        }
        const AttPeriodRec& period = c.periods[static_cast<std::size_t>(k)];
        at(0, q(trim(period.title)));
        at(w, q(trim(period.code)));
        at(1.15 * w, q(trim(periodvalue(s.absences, k))));
        at(1.39 * w, q(trim(periodvalue(s.lates, k))));
        if (period.kind == 2) {
            const auto counts = periodpieces(trim(periodvalue(s.periodcounts, k)));
            at(1.52 * w, q(trim(counts[0])));
            at(1.66 * w, q(trim(counts[1])));
            at(1.81 * w, q(trim(counts[2])));
            at(1.96 * w, q(trim(counts[3])));
            at(2.11 * w, q(totalabsent(c, p.curindex, k)));
        }
        t.EndLine();
    }
    if (ends) {
        t.Line(3, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
        t.EndLine();
    }
}

}  // namespace

void attendblock(Pass& p, Integer rowbase1, Integer lastrow, Integer& page, Integer rowbase2)
{
    block(p, rowbase1, lastrow, page, rowbase2, true);
}

void attendblockfile(TextWriter& w, const ClassRec& c, int student)
{
    const int n = c.nperiods;
    const bool full = detailed(c, 1, n);
    w.tab(1);
    w.print("TITLE");
    w.tab(45);
    w.print("CODE");
    w.tab(50);
    w.print("ABSENCE");
    w.tab(58);
    w.print("LATE");
    if (full) {
        w.tab(63);
        w.print("CUT");
        w.tab(68);
        w.print("EXC");
        w.tab(73);
        w.print("SPA");
        w.tab(77);
        w.print("NOTE");
    }
    w.endline();
    const bool known = student >= 1 && student < static_cast<int>(c.students.size());
    static const StudentRec nobody;
    const StudentRec& s = known ? c.students[static_cast<std::size_t>(student)] : nobody;
    for (int k = 1; k <= n && k < static_cast<int>(c.periods.size()); ++k) {
        const AttPeriodRec& period = c.periods[static_cast<std::size_t>(k)];
        w.tab(1);
        w.print(rtrim(period.title));
        w.tab(45);
        w.print(period.code);
        w.tab(50);
        w.print(periodvalue(s.absences, k));
        w.tab(58);
        w.print(periodvalue(s.lates, k));
        if (period.kind == 2) {
            const auto counts = periodpieces(rtrim(periodvalue(s.periodcounts, k)));
            const int cols[] = {63, 68, 73, 78};
            for (int i = 0; i < 4; ++i) {
                w.tab(cols[i]);
                w.print(trim(counts[static_cast<std::size_t>(i)]));
            }
        }
        w.endline();
    }
}

void attendsumonepage(Pass& p, Integer student, Integer, Integer& page)
{
    p.curindex = student;
    p.studentstart = -1;
    const ClassRec& c = p.cls();
    if (student < 1 || student > c.nstudents) {
        return;
    }
    // Every page carries the full first-page header.
    p.makeheader(q(attendsumtitle + studentname(p)), 1);
    if (p.yield()) {
        return;
    }
    p.t.EndLine();
    p.t.EndLine();
    // The block's range is that of the run's first page: every period, on every page.
    Integer first = 1;
    block(p, 0, 0, first, c.nperiods, false);
    if (p.snap.options.parentsig) {
        parentsigblock(p, 2);
    }
    p.pagefooter(page, static_cast<Integer>(c.nperiods + 1));
}

bool attendsumonefile(const ReportRun& run, const std::string& path, Integer page)
{
    const ClassRec& c = *run.snap.cls;
    TextWriter w;
    w.setwidth(80);
    for (Integer i : writtenstudents(run, page)) {
        if (i < 1 || i > c.nstudents) {
            continue;
        }
        w.tab(15);
        w.line(attendsumtitle + studentname(c.students[static_cast<std::size_t>(i)], run.snap.nameid));
        attendblockfile(w, c, i);
        if (run.snap.options.parentsig) {
            parentsigfile(w);
        }
        w.tab(20);
        w.line(std::string(80, '='));
    }
    return savereportfile(path, w.bytes());
}

void addattendblockreports(std::map<Integer, ReportDef>& table)
{
    table[24] = ReportDef{.page = attendsumonepage, .replay = Replay::Student, .write = attendsumonefile};
}

}  // namespace tw
