#include "reportengine/missinggrades.h"

#include "core/text.h"
#include "core/types.h"
#include "platform/textcodec.h"
#include "reportengine/blocks.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }

// The page columns: the title at x1 = 4 column units, the code at x2 = 35, the type, the date and
// the grade after it. A title is cut before the code; the other columns keep their places unless
// one would pass the right margin.
struct Columns {
    enum { Title, Code, Type, Date, Grade };
    std::vector<double> x;
    explicit Columns(const Pass& p)
    {
        const double x1 = roundeven(4 * p.snap.charwidth), x2 = roundeven(35 * p.snap.charwidth);
        x = {x1, x2, 2 * x1 + x2, 3 * x1 + x2, 5 * x1 + x2};
        const PrintTarget& t = p.t;
        // The titles are the class's: measured once a run, not for every student.
        const std::vector<double> wide = p.classwidths("missing grades", [&p, &t] {
            const ClassRec& c = p.cls();
            std::vector<double> w = {0, t.TextWidth("CODE"), t.TextWidth("TYPE"),
                                     t.TextWidth(" DATE"), t.TextWidth("GRADE")};
            for (int j = 1; j <= titlesize(c); ++j) {
                const GradeTitleRec& g = c.titles[static_cast<std::size_t>(j)];
                w[Code] = std::max(w[Code], t.TextWidth(q(rtrim(g.code))));
                w[Type] = std::max(w[Type], t.TextWidth(q(rtrim(g.itemtype))));
                w[Date] = std::max(w[Date], t.TextWidth(q(rtrim(g.itemdate))));
            }
            // A missing mark is one of four words of three letters.
            for (const char* m : {"CUT", "ABS", "NEW", "NON"}) {
                w[Grade] = std::max(w[Grade], t.TextWidth(m));
            }
            return w;
        });
        fitcolumns(x, wide, p.snap.pagewidth, t.blankwidth());
    }
};

void printat(PrintTarget& t, double x, const QString& text, bool newline = false)
{
    t.Column(x);
    t.Print(text, newline);
}

void titleat(PrintTarget& t, const Columns& k, const QString& text)
{
    t.setCurrentX(k.x[Columns::Title]);
    t.PrintCut(text, k.x[Columns::Code], false);
}

void pageheading(Pass& p, const Columns& k)
{
    titleat(p.t, k, "TITLE");
    printat(p.t, k.x[Columns::Code], "CODE");
    printat(p.t, k.x[Columns::Type], "TYPE");
    printat(p.t, k.x[Columns::Date], " DATE");
    printat(p.t, k.x[Columns::Grade], "GRADE", true);
}

void pagerow(Pass& p, const Columns& k, int student, int title)
{
    const GradeTitleRec& g = p.cls().titles[static_cast<std::size_t>(title)];
    titleat(p.t, k, q(rtrim(g.title)));
    printat(p.t, k.x[Columns::Code], q(rtrim(g.code)));
    printat(p.t, k.x[Columns::Type], q(rtrim(g.itemtype)));
    printat(p.t, k.x[Columns::Date], q(rtrim(g.itemdate)));
    printat(p.t, k.x[Columns::Grade], q(markat(p.cls(), student, title)), true);
}

// The student's missing titles for a page routine, yielding before each title; false when the
// teacher cancelled.
bool pagelist(Pass& p, int student, std::vector<int>& list)
{
    const ClassRec& c = p.cls();
    for (int t = 1; t <= titlesize(c); ++t) {
        if (p.yield()) {
            return false;
        }
        if (ismissing(markat(c, student, t), MarkTrim::Right)) {
            list.push_back(t);
        }
    }
    return true;
}

// One student's block of the class report (the student p.curindex); false on a cancel.
bool missingone(Pass& p, Integer& page, bool& split)
{
    PrintTarget& t = p.t;
    const int s = p.curindex;
    std::vector<int> list;
    if (!pagelist(p, s, list)) {
        return false;
    }
    const int n = static_cast<int>(list.size());
    if (n == 0) {
        return true;
    }
    const Columns k(p);
    const double h = t.TextHeight("A");
    printstudentname(p, p.snap.pagewidth, true);
    if (p.counting && t.CurrentY() > p.snap.pagebottom - (n + 2) * h) {
        // The block moves whole to the next page, which starts with its name as drawn.
        p.pagefooter(page, static_cast<Integer>(s));
        p.newpage(page);
        printstudentname(p, p.snap.pagewidth, true);
        if ((n + 15) * h > p.snap.pagebottom) {
            split = true;
            p.setpagearg2(page, 3);
        }
    }
    int from = 1, to = n;
    const PageEntry& here = p.entry(page);
    if (!p.counting && p.pagearg2(page) == 3 && p.pagearg1(page) > 0 && here.first == s) {
        // A page of a split list. A page where the list was cut records no student of its own
        // (its range is empty) and its cut in pagearg1; the page where it ends holds the student.
        const auto cutpage = [&](int pg) {
            const PageEntry& e = p.entry(pg);
            return pg >= 1 && p.pagearg2(pg) == 3 && e.first == s && e.last < e.first;
        };
        if (cutpage(page - 1)) {
            from = p.pagearg1(page - 1) + 1;
        }
        if (cutpage(page)) {
            to = std::min<int>(p.pagearg1(page), n);
        }
    }
    pageheading(p, k);
    for (int r = from; r <= to; ++r) {
        if (p.yield()) {
            return false;
        }
        if (p.counting && split && t.CurrentY() > p.snap.pagebottom - 2 * h) {
            p.pagefooter(page, static_cast<Integer>(s));
            p.newpage(page);
            p.setpagearg1(page - 1, static_cast<Integer>(r));
            p.setpagearg2(page, 3);
            p.setpagearg1(page, 5);
            // Each page of the list repeats the name line and the heading.
            printstudentname(p, p.snap.pagewidth, true);
            pageheading(p, k);
        }
        pagerow(p, k, s, list[static_cast<std::size_t>(r - 1)]);
    }
    t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
    t.EndLine();
    return true;
}

Text missingfor(const RunSnapshot& snap, int student)
{
    return "Missing Grades For " + studentname(snap.cls->students[static_cast<std::size_t>(student)],
                                               snap.nameid);
}

}  // namespace

bool ismissing(std::string_view mark, MarkTrim trimmed)
{
    std::string_view m = trimmed == MarkTrim::Both ? trim(mark) : rtrim(mark);
    return m == "CUT" || m == "ABS" || m == "NEW" || m == "NON";
}

std::vector<int> missingtitles(const ClassRec& c, int s, MarkTrim trimmed)
{
    std::vector<int> out;
    if (s < 1 || s > rostersize(c)) {
        return out;
    }
    for (int t = 1; t <= titlesize(c); ++t) {
        if (ismissing(markat(c, s, t), trimmed)) {
            out.push_back(t);
        }
    }
    return out;
}

// ---- report 2 ----------------------------------------------------------------------------------

void classmissingpage(Pass& p, Integer first, Integer last, Integer& page)
{
    auto head = [&](Integer pg) { p.makeheader(classmissingtitle, pg); };
    head(page);
    p.pagehead = head;
    if (runstate == 2) {
        return;
    }
    Integer from = first, to = last;
    if (!p.counting && to < from && p.pagearg2(page) == 3) {
        from = to = p.entry(page).first;  // a page holding only part of one student's list
    }
    for (Integer i = from; i <= to; ++i) {
        p.curindex = i;
        if (p.yield()) {
            return;
        }
        if (i < 1 || i > rostersize(p.cls())) {
            continue;
        }
        bool split = false;
        if (!missingone(p, page, split)) {
            return;
        }
    }
    p.pagefooter(page, static_cast<Integer>(last + 1));
}

// ---- report 14 ---------------------------------------------------------------------------------

void missingpage(Pass& p, Integer student, Integer, Integer& page)
{
    PrintTarget& t = p.t;
    p.curindex = student;
    p.studentstart = -1;
    if (student < 1 || student > rostersize(p.cls())) {
        return;
    }
    const QString name = q(studentname(p));
    const QString title = QStringLiteral("Missing Grades For ");
    p.makeheader(title, name, 1);
    if (runstate == 2) {
        return;
    }
    std::vector<int> list;
    if (!pagelist(p, student, list)) {
        return;
    }
    const int n = static_cast<int>(list.size());
    const Columns k(p);
    const double h = t.TextHeight("A");
    int from = 1, to = n;
    if (!p.counting) {
        from = std::max<int>(p.entry(page).first, 1);
        to = std::min<int>(p.entry(page).last, n);
    }
    if (n == 0) {
        // On the student's first page; a later one (the closing lines going on) starts with the
        // header alone, as counted.
        if (p.counting || page == 1 || p.entry(page - 1).student != student) {
            t.Print(name + " is not missing any Grades");
        }
        p.pagehead = [&](Integer) { p.makeheader(title, name, 1); };
    } else {
        pageheading(p, k);
        // A later page of the student starts as its replay does: header and heading.
        p.pagehead = [&](Integer) {
            p.makeheader(title, name, 1);
            pageheading(p, k);
        };
        for (int r = from; r <= to; ++r) {
            if (p.yield()) {
                return;
            }
            if (p.counting && t.CurrentY() > p.snap.pagebottom - 2 * h) {
                p.pagefooter(page, static_cast<Integer>(r));
                p.newpage(page);
            }
            pagerow(p, k, student, list[static_cast<std::size_t>(r - 1)]);
        }
    }
    // The closing part, a row per line after the list's rows: together on a page of its own
    // when it does not fit in what is left of this one, line by line over the next pages when
    // it is taller than a page (a long overall comment).
    const Integer closing = static_cast<Integer>(n + 1);
    ClosingLines lines(p);
    if (p.snap.options.overallcomment) {
        lines.empty();
        lines.comments(p.snap.options.overall, CommentSource::Student);
    }
    lines.empty();
    if (p.snap.options.parentsig) {
        const double x2 = roundeven(35 * p.snap.charwidth);
        lines.together(5, [&p, x2] { parentsigblock(p, static_cast<std::int32_t>(roundeven(x2 / 2))); });
    }
    if (p.counting && t.CurrentY() + lines.lines() * h > p.snap.pagebottom) {
        p.pagefooter(page, closing);
        p.newpage(page);
    }
    lines.lay(page, closing);
    p.pagefooter(page, lines.end(closing));
}

// ---- text writers ------------------------------------------------------------------------------

bool listmissing(TextWriter& w, const RunSnapshot& snap, int student)
{
    const ClassRec& c = *snap.cls;
    const std::vector<int> list = missingtitles(c, student);
    if (list.empty()) {
        return false;
    }
    if (snap.missing) {
        w.line(studentname(c.students[static_cast<std::size_t>(student)], snap.nameid));
    }
    w.print("TITLE");
    w.tab(50); w.print("CODE");
    w.tab(55); w.print("TYPE");
    w.tab(60); w.print("DATE");
    w.tab(71); w.line("GRADE");
    for (int title : list) {
        const GradeTitleRec& g = c.titles[static_cast<std::size_t>(title)];
        w.print(rtrim(g.title));
        w.tab(50); w.print(rtrim(g.code));
        w.tab(55); w.print(rtrim(g.itemtype));
        w.tab(60); w.print(rtrim(g.itemdate));
        w.tab(71); w.line(markat(c, student, title));
    }
    return true;
}

bool classmissingfile(const ReportRun& run, const std::string& path)
{
    TextWriter w;
    w.setwidth(80);
    w.tab(20);
    w.line(classmissingtitle);
    for (int i = 1; i <= rostersize(*run.snap.cls); ++i) {
        if (listmissing(w, run.snap, i)) {
            w.tab(20);
            w.line(std::string(77, '_'));
            w.line("   ");
        }
    }
    return savereportfile(path, w.bytes());
}

bool missingfile(const ReportRun& run, const std::string& path, Integer page)
{
    const RunSnapshot& snap = run.snap;
    const ClassRec& c = *snap.cls;
    TextWriter w;
    w.setwidth(80);
    bool first = true;
    for (Integer s : writtenstudents(run, page)) {
        if (s < 1 || s > rostersize(c)) {
            continue;
        }
        if (!first) {
            w.tab(20);
            w.line(std::string(80, '='));
        }
        first = false;
        if (snap.options.school) {
            w.line(trim(c.school));
        }
        if (snap.options.teacher) {
            w.line(trim(c.teacher));
        }
        w.tab(20);
        w.line(missingfor(snap, s));
        if (!listmissing(w, snap, s)) {
            w.line(studentname(c.students[static_cast<std::size_t>(s)], snap.nameid) +
                   "  is not missing any Grades");
        }
        w.endline();
        w.endline();
    }
    if (snap.options.overallcomment) {
        w.line("COMMENTS: " + snap.options.overall);
    }
    if (opcode == 15 && snap.options.parentsig) {
        parentsigfile(w);
    }
    return savereportfile(path, w.bytes());
}

void addmissingreports(std::map<Integer, ReportDef>& table)
{
    table[2] = ReportDef{.page = classmissingpage,
                         .replay = Replay::Rows,
                         .write = [](const ReportRun& run, const std::string& path, Integer) {
                             return classmissingfile(run, path);
                         }};
    table[14] = ReportDef{.page = missingpage, .replay = Replay::Student, .write = missingfile};
}

}  // namespace tw
