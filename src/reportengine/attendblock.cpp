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

// The block's columns: title, code, absences, lates, then (periods counted from the days) cuts,
// excused, special, with a note and the total, each heading's place and its rows' place. A title
// is cut before the code; the others move on past a wider heading (LATE and CUT from 11 points
// on) and, where the last would pass the right margin, left to end at it.
struct BlockColumns {
    enum { Title, Code, Absence, Late, Cut, Exc, Spa, Note, Total, Count };
    TableColumns k;
    BlockColumns(const Pass& p, float w, bool full)
    {
        const PrintTarget& t = p.t;
        const ClassRec& c = p.cls();
        auto wide = [&t](const char* text) { return t.TextWidth(QString::fromLatin1(text)); };
        k.addcut(0);
        k.add(w, w, wide("CODE"), 0);
        k.add(1.15 * w, 1.15 * w, wide("ABSENCE"), 0);
        k.add(1.39 * w, 1.39 * w, wide("LATE"), 0);
        if (full) {
            k.add(1.52 * w, 1.52 * w, wide("CUT"), 0);
            k.add(1.66 * w, 1.66 * w, wide("EXC"), 0);
            k.add(1.8 * w, 1.81 * w, wide("SPA"), 0);
            k.add(1.95 * w, 1.96 * w, wide("NOTE"), 0);
            k.add(2.1 * w, 2.11 * w, std::max(wide("TOTAL"), wide("ABS")), 0);
        }
        for (int j = 1; j <= c.nperiods && j < static_cast<int>(c.periods.size()); ++j) {
            const AttPeriodRec& period = c.periods[static_cast<std::size_t>(j)];
            k.widen(Code, t.TextWidth(q(trim(period.code))));
            // The block is the student's own table.
            const StudentRec& s = p.student(p.curindex);
            k.widen(Absence, t.TextWidth(q(trim(periodvalue(s.absences, j)))));
            k.widen(Late, t.TextWidth(q(trim(periodvalue(s.lates, j)))));
            if (full && period.kind == 2) {
                const auto counts = periodpieces(trim(periodvalue(s.periodcounts, j)));
                for (int n = 0; n < 4; ++n) {
                    k.widen(Cut + n, t.TextWidth(q(trim(counts[static_cast<std::size_t>(n)]))));
                }
                k.widen(Total, t.TextWidth(q(totalabsent(c, p.curindex, j))));
            }
        }
        k.fit(t, p.snap.pagewidth);
    }
};

// The block's heading: with the detailed columns, "TOTAL" above "ABS" and an empty line; then
// a rule across the page and an empty line.
void heading(Pass& p, const BlockColumns& b, bool full)
{
    PrintTarget& t = p.t;
    const TableColumns& k = b.k;
    auto at = [&t](double x, const QString& text) {
        t.Column(x);
        t.Print(text, false);
    };
    if (full) {
        at(k.head(BlockColumns::Total), QStringLiteral("TOTAL"));
        t.EndLine();
    }
    t.setCurrentX(0);
    t.PrintCut(QStringLiteral("TITLE"), k.head(BlockColumns::Code), false);
    at(k.head(BlockColumns::Code), QStringLiteral("CODE"));
    at(k.head(BlockColumns::Absence), QStringLiteral("ABSENCE"));
    at(k.head(BlockColumns::Late), QStringLiteral("LATE"));
    if (full) {
        at(k.head(BlockColumns::Cut), QStringLiteral("CUT"));
        at(k.head(BlockColumns::Exc), QStringLiteral("EXC"));
        at(k.head(BlockColumns::Spa), QStringLiteral("SPA"));
        at(k.head(BlockColumns::Note), QStringLiteral("NOTE"));
        at(k.head(BlockColumns::Total), QStringLiteral("ABS"));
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
    const bool full = detailed(c, 1, n);
    const BlockColumns columns(p, w, full);
    const TableColumns& k = columns.k;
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
                heading(p, columns, full);
            }
            return;
        }
        last = std::min(last, n);
    }
    auto at = [&t](double x, const QString& text) {
        t.Column(x);
        t.Print(text, false);
    };
    // The heading, as the counting drew it for the whole block, stands only on the page where
    // the block begins; the closing rule only on the page where it ends.
    const bool begins = p.counting || !p.continues(page);
    const bool ends = p.counting || last >= n;
    if (begins) {
        heading(p, columns, full);
    }
    const StudentRec& s = p.student(p.curindex);
    const double th = t.TextHeight("A");
    for (int j = first; j <= last; ++j) {
        if (p.counting && breaks &&
            t.CurrentY() + p.blockheight * th > p.snap.pagebottom - 5 * th) {
            p.pagefooter(page, static_cast<Integer>(rowbase1 + rowbase2 + j));
            p.newpage(page);
        }
        const AttPeriodRec& period = c.periods[static_cast<std::size_t>(j)];
        t.setCurrentX(0);
        t.PrintCut(q(trim(period.title)), k.row(BlockColumns::Code), false);
        at(k.row(BlockColumns::Code), q(trim(period.code)));
        at(k.row(BlockColumns::Absence), q(trim(periodvalue(s.absences, j))));
        at(k.row(BlockColumns::Late), q(trim(periodvalue(s.lates, j))));
        if (full && period.kind == 2) {
            const auto counts = periodpieces(trim(periodvalue(s.periodcounts, j)));
            for (int n = 0; n < 4; ++n) {
                at(k.row(BlockColumns::Cut + n), q(trim(counts[static_cast<std::size_t>(n)])));
            }
            at(k.row(BlockColumns::Total), q(totalabsent(c, p.curindex, j)));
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
    p.makeheader(q(attendsumtitle), q(studentname(p)), 1);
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
