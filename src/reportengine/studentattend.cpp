#include "reportengine/studentattend.h"

#include <algorithm>

#include "core/dates.h"
#include "core/daycodes.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/types.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"
#include "reportengine/textwriter.h"

namespace tw {

namespace {

// The six lists in the order printed, by the code's place in codeletters.
struct Category {
    int kind;           // 0..5: "A", "C", "E", "S", "N", "L"
    const char* label;  // each ends with a blank
};
constexpr Category categories[6] = {{0, "Absences "}, {1, "Cuts "},
                                    {2, "Excused "},  {3, "Special Absences "},
                                    {4, "Absences with a Note "}, {5, "Lates "}};

int daysof(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.ndays, static_cast<int>(c.days.size()) - 1));
}

bool matches(const StudentRec& s, int day, int kind) { return codekind(daycode(s, day)) == kind; }

std::string datetext(const ClassRec& c, int day)
{
    return std::string(trim(shortdatetext(c.days[static_cast<std::size_t>(day)].daydate)));
}

// Where a page of a student's listing starts: the list (1..6, 7 for the closing lines) and the
// place in it (0 its label, d its dates from day d on, -1 its count line).
struct Place {
    int list = 1, day = 0;
    bool operator==(const Place&) const = default;
};

}  // namespace

void studentattendpage(Pass& p, Integer student, Integer, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    if (student < 1 || student > c.nstudents) {
        return;
    }
    p.curindex = student;
    p.studentstart = -1;
    const StudentRec& s = p.student(student);
    const QString title = QStringLiteral("Attendance for ");
    const QString who = fromclass(studentname(p));
    p.makeheader(title, who, 1);
    if (runstate == 2) {
        return;
    }
    p.pagehead = [&p, title, who](Integer) { p.makeheader(title, who, 1); };
    const int ndays = daysof(c);
    const double d9 = roundeven(9 * p.snap.charwidth);
    // A column of dates is at least the widest date and a blank wide (a wide font's dates are
    // wider than nine of its columns). The dates are the class's, so they are written and
    // measured once a run, not for every student and page.
    if (!p.run.datewidth) {
        double widest = 0;
        for (int d = 1; d <= ndays; ++d) {
            widest = std::max(widest, t.TextWidth(fromclass(datetext(c, d))));
        }
        p.run.datewidth = widest;
    }
    const double dw = std::max(d9, *p.run.datewidth + t.TextWidth(QStringLiteral(" ")));
    const double th = t.TextHeight(QStringLiteral("A"));
    // A replayed page starts where the counting run opened it and stops where the next page of
    // the same student starts.
    Place from, stop{0, 0};
    if (!p.counting) {
        if (p.pagearg1(page) > 0) {
            from = Place{p.pagearg1(page), p.pagearg2(page)};
        }
        const PageEntry& next = p.entry(page + 1);
        if (page < p.pagecount() && next.student == student && p.pagearg1(page + 1) > 0) {
            stop = Place{p.pagearg1(page + 1), p.pagearg2(page + 1)};
        }
    }
    bool drawn = false;  // something of the listing stands on this page
    // Before a line of `lines` lines at `at`: true when the page ends here (a replay reached the
    // next page's start); while counting, a line that no longer fits goes to a new page.
    auto pageends = [&](Place at, double lines) {
        if (!p.counting) {
            return at == stop;
        }
        if (drawn && t.CurrentY() + lines * th > p.snap.pagebottom) {
            p.pagefooter(page, p.curindex);
            p.newpage(page);
            p.setpagearg1(page, static_cast<Integer>(at.list));
            p.setpagearg2(page, static_cast<Integer>(at.day));
            drawn = false;
        }
        return false;
    };
    auto finish = [&] {
        p.pagehead = nullptr;
        p.pagefooter(page, p.curindex);
    };
    if (from == Place{}) {
        t.EndLine();
    }
    for (int k = from.list; k <= 6; ++k) {
        const Category& cat = categories[k - 1];
        const QString label = QString::fromLatin1(cat.label);
        int day = k == from.list ? from.day : 0;
        int total = 0;
        if (day == 0) {
            if (p.yield()) {
                p.pagehead = nullptr;
                return;
            }
            if (pageends(Place{k, 0}, 1)) {
                return finish();
            }
            t.Print(label);
            drawn = true;
            day = 1;
        } else {
            // Dates listed on the pages before count too.
            const int upto = day > 0 ? day - 1 : ndays;
            for (int d = 1; d <= upto; ++d) {
                total += matches(s, d, cat.kind) ? 1 : 0;
            }
        }
        if (day > 0) {
            int n = 0;
            for (int d = day; d <= ndays; ++d) {
                if (runstate == 2) {
                    p.pagehead = nullptr;
                    return;
                }
                if (!matches(s, d, cat.kind)) {
                    continue;
                }
                if (n == 0 && pageends(Place{k, d}, 1)) {
                    return finish();
                }
                ++n;
                ++total;
                t.setCurrentX((n - 1) * dw);
                t.Print(fromclass(datetext(c, d)), false);
                drawn = true;
                if (dw >= p.snap.pagewidth - t.CurrentX()) {
                    t.EndLine();
                    n = 0;
                }
            }
            if (total > 0) {
                t.EndLine();  // ends the line of dates
            }
        }
        if (pageends(Place{k, -1}, 1)) {
            return finish();
        }
        if (total == 0) {
            t.Print(QStringLiteral("No ") + label);
        } else {
            t.Print(QStringLiteral("Number of ") + label + QStringLiteral("is ") +
                    QString::fromStdString(numtext(static_cast<long long>(total))));
        }
        drawn = true;
        t.EndLine();
        t.EndLine();
    }
    const bool sig = p.snap.options.parentsig;
    if (pageends(Place{7, 0}, sig ? 6 : 1)) {
        return finish();
    }
    t.EndLine();
    if (sig) {
        parentsigblock(p, static_cast<std::int32_t>(d9));
    }
    finish();
}

bool studentattendfile(const ReportRun& run, const std::string& path, Integer page)
{
    const ClassRec& c = *run.snap.cls;
    const int ndays = daysof(c);
    TextWriter w;
    w.setwidth(80);
    for (Integer i : writtenstudents(run, page)) {
        if (i < 1 || i > c.nstudents) {
            continue;
        }
        const StudentRec& s = c.students[static_cast<std::size_t>(i)];
        w.line("Attendance for " + studentname(s, run.snap.nameid));
        w.endline();
        for (const Category& cat : categories) {
            w.line(cat.label);
            int col = 0, total = 0;
            for (int d = 1; d <= ndays; ++d) {
                if (!matches(s, d, cat.kind)) {
                    continue;
                }
                if (col >= 69) {
                    w.endline();
                    col = 0;
                }
                w.tab(col);
                w.print(datetext(c, d));
                col += 12;
                ++total;
            }
            if (total == 0) {
                w.line(std::string("No ") + cat.label);
            } else {
                w.endline();
                w.line(std::string("Number of ") + cat.label + "is " + numtext(static_cast<long long>(total)));
            }
            w.endline();
            w.endline();
        }
        if (run.snap.options.parentsig) {
            parentsigfile(w);
        }
    }
    return savereportfile(path, w.bytes());
}

void addstudentattendreports(std::map<Integer, ReportDef>& table)
{
    table[15] = ReportDef{.page = studentattendpage, .replay = Replay::Student, .write = studentattendfile};
}

}  // namespace tw
