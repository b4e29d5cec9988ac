#include "reportengine/periodattend.h"

#include <algorithm>
#include <limits>

#include "core/numbers.h"
#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/textwriter.h"
#include "reportengine/totalabsent.h"

namespace tw {

namespace {

void at(PrintTarget& t, double x, const QString& text, bool newline = false)
{
    t.setCurrentX(x);
    t.Print(text, newline);
}

QString q(std::string_view s) { return fromclass(s); }

int periodsof(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.nperiods, static_cast<int>(c.periods.size()) - 1));
}

Integer argat(const std::vector<Integer>& a, int n)
{
    return n >= 0 && static_cast<std::size_t>(n) < a.size() ? a[static_cast<std::size_t>(n)] : 0;
}

// A period's title in capitals, trailing blanks removed.
Text uppertitle(const ClassRec& c, int period)
{
    return ucase(rtrim(c.periods[static_cast<std::size_t>(period)].title));
}

// "Last, First" with the names trimmed on both sides (report 9).
Text fullname(const StudentRec& s) { return Text(trim(s.lastname)) + ", " + Text(trim(s.firstname)); }
// "Last, First" with trailing blanks removed (report 16).
Text listname(const StudentRec& s) { return Text(rtrim(s.lastname)) + ", " + Text(rtrim(s.firstname)); }

// Closes the page being counted; a page whose first row would lie past its last (the first page
// of a later group, which starts at the first student again) starts at row 1.
void closepage(Pass& p, Integer& page, Integer row)
{
    p.pagefooter(page, row);
    PageEntry& e = p.counted->pages[static_cast<std::size_t>(p.pagecount())];
    if (e.first > e.last) {
        e.first = 1;
    }
}

}  // namespace

// ---- report 9 ---------------------------------------------------------------------------------

void periodattendpage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const Integer period = p.counting ? p.snap.periodindex : p.pagearg1(1);
    if (period < 1 || period > periodsof(c)) {
        return;
    }
    if (p.counting) {
        p.setpagearg1(1, period);
    }
    first = std::max<Integer>(first, 1);
    last = std::min<Integer>(last, c.nstudents);
    const QString title = q(uppertitle(c, period));
    const double c4 = roundeven(4 * p.snap.charwidth);
    const double c30 = roundeven(30 * p.snap.charwidth);
    const Integer mode = p.snap.nameid;
    // The columns: the name or the ID, the second of them (68, 82), the total and the lates. A name
    // is cut before the column after it, an ID prints whole.
    TableColumns k;
    const int one = mode == 57 || mode == 68 ? k.addcut(0) : k.add(0, 0, t.TextWidth("ID"), 0);
    const int two = mode == 68 ? k.add(c30, c30, t.TextWidth("ID"), 0)
                    : mode == 82 ? k.addcut(4 * c4) : -1;
    const int total = k.add(1.4 * c30, 1.5 * c30, t.TextWidth("TOTAL ABSENCE"), 0);
    const int late = k.add(1.85 * c30, 1.9 * c30, t.TextWidth("LATE"), 0);
    // The widest ID, total and lates of the whole class, measured once a run, not on every page.
    const std::vector<double> w = p.classwidths("period attendance", [&] {
        const ClassTextMeasure cm(t.font());
        std::vector<double> widest = {0, 0, 0};
        for (Integer i = 1; i <= c.nstudents; ++i) {
            const StudentRec& s = p.student(i);
            widest[0] = std::max(widest[0], cm.width(mode == 73 ? trim(s.id) : rtrim(s.id)));
            widest[1] = std::max(widest[1], cm.width(totalabsent(c, i, period)));
            widest[2] = std::max(widest[2], cm.width(rtrim(periodvalue(s.lates, period))));
        }
        return widest;
    });
    if (mode == 68 || mode == 73 || mode == 82) {
        k.widen(mode == 68 ? two : one, w[0]);
    }
    k.widen(total, w[1]);
    k.widen(late, w[2]);
    k.fit(t, p.snap.pagewidth);
    auto put = [&t](double x, const QString& text, bool newline = false) {
        t.Column(x);
        t.Print(text, newline);
    };
    // A name in its column, cut before the next.
    auto name = [&](int col, const QString& text) {
        t.Column(k.row(col));
        t.PrintCut(text, k.row(col + 1), false);
    };
    auto head = [&](Integer pg) {
        p.makeheader(title, pg);
        if (runstate == 2) {
            return;
        }
        switch (mode) {
        case 57: at(t, 0, "NAME"); break;
        case 68: at(t, 0, "NAME"); put(k.head(two), "ID"); break;
        case 73: at(t, 0, "ID"); break;
        default: at(t, 0, "ID"); put(k.head(two), "NAME"); break;
        }
        put(k.head(total), "TOTAL ABSENCE");
        put(k.head(late), "LATE", true);
        t.EndLine();
    };
    head(page);
    if (runstate == 2) {
        return;
    }
    p.pagehead = head;
    // The rule stops short of the header's date.
    const double ruleend = p.snap.geometry.sheetwidth - t.TextWidth(p.snap.date) - 720;
    Integer pagestart = first;
    for (Integer i = first; i <= last; ++i) {
        if (p.yield()) {
            p.pagehead = nullptr;
            return;
        }
        p.curindex = i;
        const StudentRec& s = p.student(i);
        const double th = t.TextHeight(QStringLiteral("A"));
        const double rowtop = t.CurrentY();
        const double y0 = roundeven(rowtop);
        t.setCurrentX(0);
        switch (mode) {
        case 57: name(one, q(fullname(s))); break;
        case 68: name(one, q(fullname(s))); put(k.row(two), q(s.id)); break;
        case 73: t.Print(q(trim(s.id)), false); break;
        default: t.Print(q(s.id), false); name(two, q(fullname(s))); break;
        }
        put(k.row(total), q(totalabsent(c, i, period)));
        put(k.row(late), q(periodvalue(s.lates, period)), true);
        const double y = t.CurrentY();
        t.Line(0, y, ruleend, y);
        t.EndLine();
        t.setCurrentY(y0 + 1.1 * th);
        // The row that ran below the bottom opens the next page: this page ends above it with
        // the empty line and the footer, and it is counted again on the next one, under the
        // headings, as that page draws it.
        if (p.counting && t.CurrentY() > p.snap.pagebottom && i > pagestart) {
            t.setCurrentY(rowtop);
            t.EndLine();
            p.pagefooter(page, i);
            p.newpage(page);
            if (runstate == 2) {
                p.pagehead = nullptr;
                return;
            }
            pagestart = i;
            --i;
        }
    }
    p.pagehead = nullptr;
    t.EndLine();
    p.curindex = static_cast<Integer>(last + 1);
    p.pagefooter(page, p.curindex);
}

bool periodattendfile(const ReportRun& run, const std::string& path)
{
    const ClassRec& c = *run.snap.cls;
    const int period = argat(run.arg1, 1);
    if (period < 1 || period > periodsof(c)) {
        return false;
    }
    const Integer mode = run.snap.nameid;
    TextWriter w;
    w.tab(20);
    w.line(uppertitle(c, period));
    switch (mode) {
    case 57: w.print("NAME"); break;
    case 73: w.print("ID"); break;
    case 68: w.print("NAME"); w.tab(35); w.print("ID"); break;
    default: w.print("ID"); w.tab(18); w.print("NAME"); break;
    }
    w.tab(47);
    w.print("TOTAL ABSENCE");
    w.tab(62);
    w.line("LATE");
    w.endline();
    for (int i = 1; i <= c.nstudents; ++i) {
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        switch (mode) {
        case 57: w.print(fullname(s)); break;
        case 73: w.print(s.id); break;
        case 68: w.print(fullname(s)); w.tab(35); w.print(s.id); break;
        default: w.print(s.id); w.tab(18); w.print(fullname(s)); break;
        }
        w.tab(48);
        w.print(totalabsent(c, i, period));
        w.tab(63);
        w.line(periodvalue(s.lates, period));
        w.line(std::string(69, '_'));
    }
    return savereportfile(path, w.bytes());
}

// ---- report 16 --------------------------------------------------------------------------------

void attendsummarypage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const Integer mode = p.snap.nameid;
    const int np = periodsof(c);
    int fp = 1, lp = np;
    if (p.counting) {
        last = c.nstudents;
    } else {
        fp = p.pagearg1(page);
        lp = std::min<int>(p.pagearg2(page), np);
    }
    first = std::max<Integer>(first, 1);
    last = std::min<Integer>(last, c.nstudents);
    if (runstate == 2) {
        return;
    }
    const double cw = p.snap.charwidth;
    const bool small = t.FontSize() < 9.1;
    double g = small ? 23 * cw : 20 * cw + 2.1;
    const double u = roundeven(3 * cw);
    // A group's columns (a detailed period's six, a hand-entered one's two) each at its place, or
    // a blank past the widest text before it where a wide font needs it; a group is then at least
    // as wide as its columns and a blank.
    // The widest of each column over the whole class in a font: a detailed period's six, then a
    // hand-entered one's two.
    auto widestin = [&](const FontSpec& f) {
        auto width = [&f](const char* text) { return measuretextwidth(QString::fromLatin1(text), f); };
        std::vector<double> w = {width("Abs"), width("Late"), width("Cut"), width("Exc."), width("Spa."), width("Note")};
        w.push_back(w[0]);
        w.push_back(w[1]);
        double* hand = w.data() + 6;
        const ClassTextMeasure cm(f);
        for (int k = 1; k <= np; ++k) {
            for (Integer i = 1; i <= c.nstudents; ++i) {
                const StudentRec& s = p.student(i);
                const double a = cm.width(trim(periodvalue(s.absences, k)));
                const double l = cm.width(trim(periodvalue(s.lates, k)));
                if (c.periods[static_cast<std::size_t>(k)].kind == 2) {
                    w[0] = std::max(w[0], a);
                    w[1] = std::max(w[1], l);
                    const auto pieces = periodpieces(trim(periodvalue(s.periodcounts, k)));
                    for (std::size_t j = 0; j < 4; ++j) {
                        w[j + 2] = std::max(w[j + 2], cm.width(pieces[j]));
                    }
                } else {
                    hand[0] = std::max(hand[0], a);
                    hand[1] = std::max(hand[1], l);
                }
            }
        }
        return w;
    };
    // A group's columns (a detailed period's six, a hand-entered one's two) each at its place, or
    // a blank past the widest text before it where a wide font needs it; a group is then at least
    // as wide as its columns and a blank.
    struct Group {
        std::vector<double> detail, hand;
        double width;
    };
    const double least = g;  // a group's width at the least
    auto groupin = [&](const std::vector<double>& widest, double blank) {
        Group gr{{0, 1.1 * u, 2.1 * u, 3.1 * u, 4.1 * u, 5.1 * u}, {0, 2.5 * u}, least};
        const std::vector<double> dw(widest.begin(), widest.begin() + 6);
        const std::vector<double> hw(widest.begin() + 6, widest.end());
        const double nowhere = std::numeric_limits<double>::max();
        fitcolumns(gr.detail, dw, nowhere, blank);
        fitcolumns(gr.hand, hw, nowhere, blank);
        gr.width = std::max({least, gr.detail.back() + dw.back() + blank, gr.hand.back() + hw.back() + blank});
        return gr;
    };
    // Measured once a run for each font a page is drawn in, not on every page.
    const Group group = groupin(p.classwidths("attendance summary", [&] { return widestin(t.font()); }),
                                t.TextWidth(QStringLiteral(" ")));
    const std::vector<double>& detail = group.detail;
    const std::vector<double>& hand = group.hand;
    g = group.width;
    double x0 = roundeven(mode == 73 ? 14.3 * cw : mode == 57 ? 23 * cw : (small ? 36 : 32) * cw);
    // An ID prints whole: the column after the IDs starts a blank past the widest of them (the
    // periods in 68 and 73, the name in 82); a name is cut before the column after it.
    double second = mode == 68 ? 23 * cw : 13 * cw;
    if (mode == 68) {
        x0 = roundeven(afterids(p, second, x0));
    } else if (mode == 73) {
        x0 = roundeven(afterids(p, 0, x0));
    } else if (mode == 82) {
        second = afterids(p, 0, second);
    }
    // A period's columns that would pass the right margin move left to end at it, the names
    // before them cut (never an ID, nor a name to less than eight characters). The move is
    // measured in the run's own font, so every page, whatever its font, moves them alike.
    const double by = p.classwidths("attendance summary move", [&] {
        const Group at = groupin(widestin(p.snap.font), measuretextwidth(QStringLiteral(" "), p.snap.font));
        const double over = x0 + at.width - p.snap.pagewidth, name = roundeven(8 * cw);
        double b = 0;
        if (over > 0) {
            switch (mode) {
            case 57: b = std::min(over, x0 - name); break;
            case 68: b = std::min(over, second - name); break;
            case 82: b = std::min(over, x0 - (second + name)); break;
            default: break;  // the IDs stand right before the periods
            }
        }
        return std::vector<double>{std::max(b, 0.0)};
    })[0];
    x0 -= by;
    if (mode == 68) {
        second -= by;
    }
    auto cutat = [&t](double x, const QString& text, double before) {
        t.Column(x);
        t.PrintCut(text, before, false);
    };
    auto put = [&t](double x, const QString& text) {
        t.Column(x);
        t.Print(text, false);
    };
    auto x = [&](int k, int from) { return x0 + (k - from) * g; };
    // The headings of a page showing periods gf..gl whose first student is `row`: the full
    // header, the names' heading with the titles, the column headings.
    auto heads = [&](int gf, int gl, Integer row) {
        p.makeheader(QStringLiteral("ATTENDANCE SUMMARY"), 1);
        if (runstate == 2) {
            return;
        }
        switch (mode) {
        case 57: at(t, 0, "NAME"); break;
        case 68: at(t, 0, "NAME"); put(second, "ID"); break;
        case 73: at(t, 0, "  ID"); break;
        default: at(t, 0, "ID"); put(second, "NAME"); break;
        }
        // A period's title is cut before the next period's columns.
        for (int k = gf; k <= gl; ++k) {
            cutat(x(k, gf), q(rtrim(c.periods[static_cast<std::size_t>(k)].title)), x(k + 1, gf));
        }
        t.EndLine();
        for (int k = gf; k <= gl; ++k) {
            const double xi = x(k, gf);
            at(t, xi, "Abs");
            if (c.periods[static_cast<std::size_t>(k)].kind == 2) {
                at(t, xi + detail[1], "Late");
                at(t, xi + detail[2], "Cut");
                at(t, xi + detail[3], "Exc.");
                at(t, xi + detail[4], "Spa.");
                at(t, xi + detail[5], "Note");
            } else {
                at(t, xi + hand[1], "Late");
            }
        }
        t.setCurrentX(x0);
        t.EndLine();
        if (row > 10) {
            t.EndLine();
        }
    };
    // While counting, the periods from `from` on that fit beside the names: at least one, so that
    // a page too narrow for a group still shows one period per page.
    auto groupfrom = [&](int from) {
        int n = 0;
        while (from + n <= lp && x0 + (n + 1) * g <= p.snap.pagewidth) {
            ++n;
        }
        return from + std::max(n, from <= lp ? 1 : 0) - 1;
    };
    int gf = fp;
    for (;;) {
        if (first - 1 > c.nstudents || p.yield()) {
            return;
        }
        const int gl = p.counting ? groupfrom(gf) : lp;
        if (p.counting) {
            p.setpagearg1(page, static_cast<Integer>(gf));
            p.setpagearg2(page, static_cast<Integer>(gl));
        }
        heads(gf, gl, first);
        if (runstate == 2) {
            return;
        }
        p.pagehead = [&heads, &p, gf, gl](Integer) { heads(gf, gl, p.curindex); };
        Integer pagestart = first;
        for (Integer i = first; i <= last; ++i) {
            p.curindex = i;
            const StudentRec& s = p.student(i);
            const double th = t.TextHeight(QStringLiteral("A"));
            const double rowtop = t.CurrentY();
            const double y0 = roundeven(rowtop);
            switch (mode) {
            case 57: cutat(0, q(listname(s)), x0); break;
            case 68: cutat(0, q(listname(s)), second); put(second, q(rtrim(s.id))); break;
            case 73: at(t, 0, q(rtrim(s.id))); break;
            default: at(t, 0, q(rtrim(s.id))); cutat(second, q(listname(s)), x0); break;
            }
            t.Column(x0);
            if (!p.counting) {
                for (int k = gf; k <= gl; ++k) {
                    const double xi = x(k, gf);
                    at(t, xi, q(trim(periodvalue(s.absences, k))));
                    if (c.periods[static_cast<std::size_t>(k)].kind == 2) {
                        at(t, xi + detail[1], q(trim(periodvalue(s.lates, k))));
                        const auto pieces = periodpieces(trim(periodvalue(s.periodcounts, k)));
                        for (std::size_t j = 0; j < 4; ++j) {
                            at(t, xi + detail[j + 2], q(pieces[j]));
                        }
                    } else {
                        at(t, xi + hand[1], q(trim(periodvalue(s.lates, k))));
                    }
                }
            }
            const double y = t.CurrentY();
            if (i > 1) {
                t.Line(2, y, p.snap.pagewidth, y);
            }
            t.setCurrentY(y + 0.25 * th);
            // When the next row would not leave room for the footer, this student opens the next
            // page (with the same periods), counted again there under its headings.
            const double cy = t.CurrentY();
            if (p.counting && i > pagestart && cy + (cy - y0 + 2 * th) > p.snap.pagebottom) {
                t.setCurrentY(rowtop);  // the page ends above this student
                t.EndLine();
                t.EndLine();
                closepage(p, page, i);
                p.setpagearg1(page, static_cast<Integer>(gf));
                p.setpagearg2(page, static_cast<Integer>(gl));
                p.newpage(page);
                if (runstate == 2) {
                    p.pagehead = nullptr;
                    return;
                }
                pagestart = i;
                --i;
                continue;
            }
            t.EndLine();
        }
        p.pagehead = nullptr;
        p.curindex = static_cast<Integer>(last + 1);
        gf = gl + 1;
        if (!p.counting || gf > lp) {
            break;
        }
        // The next group of periods runs over every student again, on a new page.
        t.EndLine();
        t.EndLine();
        closepage(p, page, p.curindex);
        p.newpage(page);
        first = 1;
    }
    t.EndLine();
    t.EndLine();
    if (p.counting) {
        closepage(p, page, p.curindex);
    } else {
        p.pagefooter(page, p.curindex);
    }
}

bool attendsummaryfile(const ReportRun& run, const std::string& path)
{
    const ClassRec& c = *run.snap.cls;
    const Integer mode = run.snap.nameid;
    const int np = periodsof(c);
    TextWriter w;
    w.setwidth(100);
    w.tab(40);
    w.line("ATTENDANCE SUMMARY");
    int s = 1;
    do {
        switch (mode) {
        case 73: w.print("  ID"); break;
        case 57: w.print("NAME"); break;
        case 68: w.print("NAME and ID"); break;
        default: w.print("ID and NAME"); break;
        }
        int gl = s - 1;
        for (int col = 32; col < 94 && gl + 1 <= np; col += 35) {
            ++gl;
            w.tab(col);
            w.print(rtrim(c.periods[static_cast<std::size_t>(gl)].title));
        }
        w.endline();
        // Every period's block of columns is 35 wide, one entered by hand too.
        for (int k = s, b = 32; k <= gl; ++k, b += 35) {
            w.tab(b);
            w.print("Abs");
            w.tab(b + 7);
            w.print("Late");
            if (c.periods[static_cast<std::size_t>(k)].kind == 2) {
                w.tab(b + 12); w.print("Cut");
                w.tab(b + 17); w.print("Exc");
                w.tab(b + 22); w.print("Spa");
                w.tab(b + 27); w.print("Note");
            }
        }
        w.endline();
        for (int i = 1; i <= c.nstudents; ++i) {
            const StudentRec& st = c.students[static_cast<std::size_t>(i)];
            switch (mode) {
            case 73: w.print(rtrim(st.id)); break;
            case 57: w.print(listname(st)); break;
            case 68: w.print(listname(st) + " " + Text(rtrim(st.id))); break;
            default: w.print(Text(rtrim(st.id)) + " " + listname(st)); break;
            }
            for (int k = s, b = 32; k <= gl; ++k, b += 35) {
                w.tab(b);
                w.print(rtrim(periodvalue(st.absences, k)));
                w.tab(b + 7);
                w.print(rtrim(periodvalue(st.lates, k)));
                if (c.periods[static_cast<std::size_t>(k)].kind == 2) {
                    const auto pieces = periodpieces(rtrim(periodvalue(st.periodcounts, k)));
                    for (int j = 0; j < 4; ++j) {
                        w.tab(b + 12 + 5 * j);
                        w.print(pieces[static_cast<std::size_t>(j)]);
                    }
                }
            }
            w.endline();
            w.line(std::string(95, '_'));
        }
        w.line(std::string(83, '='));
        s = gl + 1;
    } while (s <= np);
    w.endline();
    return savereportfile(path, w.bytes());
}

void addperiodattendreports(std::map<Integer, ReportDef>& table)
{
    table[9] = ReportDef{.page = periodattendpage, .replay = Replay::Rows,
                         .write = [](const ReportRun& run, const std::string& path, Integer) {
                             return periodattendfile(run, path);
                         }};
    table[16] = ReportDef{.page = attendsummarypage, .replay = Replay::Rows,
                          .write = [](const ReportRun& run, const std::string& path, Integer) {
                              return attendsummaryfile(run, path);
                          }};
}

}  // namespace tw
