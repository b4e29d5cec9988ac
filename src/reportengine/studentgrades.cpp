#include "reportengine/studentgrades.h"

#include <algorithm>
#include <functional>

#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/attendblock.h"
#include "reportengine/averageblocks.h"
#include "reportengine/blocks.h"
#include "reportengine/categorytable.h"
#include "reportengine/rungrading.h"
#include "reportengine/textwriter.h"
#include "reportengine/typeorder.h"

namespace tw {

namespace {

using namespace studentpart;

QString q(std::string_view s) { return fromclass(s); }

const Text& markof(const StudentRec& s, int title)
{
    static const Text none;
    return title >= 0 && title < static_cast<int>(s.grades.size())
               ? s.grades[static_cast<std::size_t>(title)] : none;
}

// The weight column of report 12 for title i, and its heading.
std::string weightcell(const ClassRec& c, int i)
{
    const auto k = static_cast<std::size_t>(i);
    if (c.weightmethod >= 2) {
        return k < c.countflags.size() && c.countflags[k] == 2 ? "N" : "Y";
    }
    if (c.weightmethod == 0) {
        return printednumber(k < c.itemweights.size() ? c.itemweights[k] : Currency());
    }
    return {};
}

const char* weighthead(const ClassRec& c)
{
    return c.weightmethod >= 2 ? "PT." : c.weightmethod == 0 ? "WT." : "";
}

bool shown(const std::vector<Text>& chosen, const Text& itemtype)
{
    return std::any_of(chosen.begin(), chosen.end(),
                       [&itemtype](const Text& t) { return sametype(t, itemtype); });
}

// The comment's room in lines as the summary's period block reserves it: its length and 50 more
// over the characters of a line.
std::int32_t commentestimate(const Pass& p, const StudentRec& s)
{
    const double perline = p.t.ScaleWidth() / p.snap.charwidth;
    const double len = static_cast<double>(rtrim(s.comment).size());
    return static_cast<std::int32_t>(1 + roundeven((len + 50) / perline));
}

// The student's per-type sums: with the average for 12 and 18, the counted marks otherwise.
TypeTotals totalsof(RunGrading& g, int student, bool average, StudentAverage& a)
{
    TypeTotals t;
    if (average) {
        a = g.average(student);
        t.counts = a.counts;
        t.earned = a.earnedbytype;
        t.possible = a.possiblebytype;
    } else {
        g.catearned(student, t.counts, t.earned, t.possible);
    }
    return t;
}

bool validstudent(const ClassRec& c, int i)
{
    return i >= 1 && i <= c.nstudents && i < static_cast<int>(c.students.size());
}

// The part a replayed page ends with; the counting goes through them all.
Integer endpart(const Pass& p, Integer page)
{
    return p.counting ? Integer(Closing) : p.entry(page).step;
}

// Begins a student's pages: the student's first page starts the page map's rows at 1. False
// when the student is not in the class.
bool beginstudent(Pass& p, Integer student)
{
    p.studentstart = -1;
    p.curindex = student;
    p.blockheight = 1;
    return validstudent(p.cls(), student);
}

// What starts each of a student's pages: the full first-page header, its title followed by the
// student's display text, and an empty line.
std::function<void(Integer)> studenthead(Pass& p, const char* title)
{
    const QString words = q(title);
    const QString who = q(studentname(p));
    return [&p, words, who](Integer) {
        p.makeheader(words, who, 1);
        p.t.EndLine();
    };
}

// The closing blocks of a student's pages: the comment, the overall comment, the average lines
// (given an average) and the signature at `position`, with the empty lines each report has
// between them (the summary one after the comment, ticked or not; 12 and 13 one after each).
void closingblocks(Pass& p, ClosingLines& lines, const StudentAverage* a, std::int32_t position,
                   bool summary)
{
    const PrintOptions& o = p.snap.options;
    if (o.comment1) {
        lines.comments(Text(), CommentSource::Student);
    }
    if (o.comment1 || summary) {
        lines.empty();
    }
    if (o.overallcomment) {
        lines.comments(o.overall, CommentSource::Overall);
    }
    if (!summary) {
        lines.empty();
    }
    if (a) {
        lines.together(2, [&p, a] { avgtoprint(p, *a); });
    }
    if (o.parentsig) {
        lines.together(5, [&p, position] { parentsigblock(p, position); });
    }
}

// Lays the closing blocks out and ends the student's page with them: together on a new page
// when they do not fit in what is left of this one, line by line over the next pages when taller
// than a page.
void closewith(Pass& p, ClosingLines& lines, Integer& page, Integer closing, Integer end)
{
    p.step = BeforeClosing;
    if (p.counting && p.t.CurrentY() + lines.lines() * p.t.TextHeight("A") > p.snap.pagebottom) {
        p.pagefooter(page, closing);
        p.newpage(page);
    }
    if (end == BeforeClosing) {
        p.pagefooter(page, 0);
        return;
    }
    p.step = Closing;
    lines.lay(page, closing);
    p.pagefooter(page, lines.end(closing));
}

}  // namespace

// ---- the pages ---------------------------------------------------------------------------------

void allgradespage(Pass& p, Integer student, Integer, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const PrintOptions& o = p.snap.options;
    if (!beginstudent(p, student)) {
        return;
    }
    const bool average = p.snap.reportcode == 12;
    const std::vector<Integer> order = titleorder(c, o.sort1);
    const auto head = studenthead(p, average ? allgradesavgtitle : allgradestitle);
    head(page);
    const std::vector<Text> chosen = o.sort3 ? selectedtypes(p.snap.List2) : std::vector<Text>{};
    double w = roundeven(33 * p.snap.charwidth);
    if (t.FontSize() < 9) {
        w = roundeven(37 * p.snap.charwidth);
    }
    const int titles = c.ntitles;
    const Integer end = endpart(p, page);
    int first = 1, last = titles, pl = 0;
    if (!p.counting) {
        const PageEntry& e = p.entry(page);
        first = e.first;
        pl = e.last;
        last = pl >= titles ? titles : pl;
    }
    const double th = t.TextHeight("A");
    const double bottom = p.snap.pagebottom;
    auto put = [&t](double x, std::string_view text) {
        t.Column(x);
        t.Print(q(text), false);
    };
    // The columns: title, code, type, date, grade, maximum score, weight (report 12), each
    // heading's place and its rows' place (a little apart for the grade and the weight). A title
    // is cut before the code; the others keep their places unless one would pass the margin.
    enum { Title, Code, Type, Date, Grade, Max, Weight };
    const bool weighted = average && c.weightmethod != 1;
    auto wide = [&t](std::string_view text) { return t.TextWidth(q(text)); };
    TableColumns k;
    k.addcut(0);
    k.add(0.96 * w, 0.96 * w, wide("CODE"), 0);
    k.add(1.1 * w, 1.1 * w, wide("TP."), 0);
    k.add(1.2 * w, 1.2 * w, wide(" DATE"), 0);
    k.add(1.44 * w, 1.45 * w, wide("GRADE"), 0);
    k.add(1.61 * w, 1.61 * w, std::max(wide("MAX."), wide("SCORE")), 0);
    if (average) {
        k.add(1.79 * w, 1.78 * w, weighted ? wide(weighthead(c)) : 0, 0);
    }
    for (int j = 1; j <= titles; ++j) {
        const GradeTitleRec& g = c.titles[static_cast<std::size_t>(j)];
        k.widen(Code, wide(rtrim(g.code)));
        k.widen(Type, wide(rtrim(g.itemtype)));
        k.widen(Date, wide(rtrim(g.itemdate)));
        k.widen(Grade, wide(markof(p.student(student), j)));
        k.widen(Max, wide(digits(g.maxscore)));
        if (average) {
            k.widen(Weight, wide(weightcell(c, j)));
        }
    }
    k.fit(t, p.snap.pagewidth);
    auto title = [&](std::string_view text) {
        t.setCurrentX(0);
        t.PrintCut(q(text), k.head(Code), false);
    };
    p.step = Rows;
    if (first <= titles) {
        auto heading = [&] {
            title("TITLE");
            put(k.head(Code), "CODE");
            put(k.head(Type), "TP.");
            put(k.head(Date), " DATE");
            put(k.head(Grade), "GRADE");
            put(k.head(Max), "MAX.");
            if (weighted) {
                put(k.head(Weight), weighthead(c));
            }
            t.EndLine();
            put(k.head(Max), "SCORE");
            t.EndLine();
            t.EndLine();
        };
        heading();
        p.pagehead = [&](Integer pg) {
            head(pg);
            heading();
        };
        const StudentRec& s = p.student(student);
        for (int j = first; j <= last; ++j) {
            if (p.yield()) {
                return;
            }
            if (p.counting && t.CurrentY() + p.blockheight * th > bottom - th) {
                p.pagefooter(page, static_cast<Integer>(j));
                p.newpage(page);
            }
            const int i = order[static_cast<std::size_t>(j)];
            const GradeTitleRec& g = c.titles[static_cast<std::size_t>(i)];
            if (o.sort3 && !shown(chosen, g.itemtype)) {
                continue;  // hidden rows keep their numbers
            }
            title(rtrim(g.title));
            put(k.row(Code), rtrim(g.code));
            put(k.row(Type), rtrim(g.itemtype));
            put(k.row(Date), rtrim(g.itemdate));
            put(k.row(Grade), markof(s, i));
            put(k.row(Max), digits(g.maxscore));
            if (average) {
                put(k.row(Weight), weightcell(c, i));
            }
            t.EndLine();
        }
    }
    if (end == Rows) {
        p.pagefooter(page, 0);  // the page ends among the grade rows
        return;
    }
    t.EndLine();
    // A page that starts after the grade rows: the header and the two empty lines.
    p.pagehead = [&](Integer pg) {
        head(pg);
        t.EndLine();
    };
    p.step = AfterRows;
    if (p.counting && t.CurrentY() + th > bottom - 4 * th) {
        p.pagefooter(page, static_cast<Integer>(titles + 1));
        p.newpage(page);
    }
    if (end == AfterRows) {
        p.pagefooter(page, 0);
        return;
    }
    RunGrading grading(c, p.snap.slot);
    StudentAverage a;
    const TypeTotals totals = totalsof(grading, student, average, a);
    p.step = Table;
    const Integer catrows = categorytable(p, page, grading, totals);
    if (end == Table) {
        p.pagefooter(page, 0);
        return;
    }
    t.EndLine();
    p.pagehead = [&](Integer pg) {
        head(pg);
        t.EndLine();
        t.EndLine();
    };
    int n = 0;
    if (o.attendance1) {
        n = c.nperiods;
        p.step = Periods;
        // Without periods the block (its heading alone) stands after the table, where it was
        // counted.
        if (p.counting || n > 0 || p.entry(page).first <= titles + catrows ||
            p.entry(page).first == 1) {
            attendblock(p, catrows, static_cast<Integer>(pl), page, static_cast<Integer>(titles));
        }
        if (end == Periods) {
            p.pagefooter(page, 0);
            return;
        }
    }
    const Integer closing = static_cast<Integer>(titles + catrows + n + 1);
    ClosingLines lines(p);
    closingblocks(p, lines, average ? &a : nullptr, static_cast<std::int32_t>(roundeven(w / 2)), false);
    closewith(p, lines, page, closing, end);
}

void gradesummarypage(Pass& p, Integer student, Integer, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const PrintOptions& o = p.snap.options;
    if (!beginstudent(p, student)) {
        return;
    }
    const bool average = p.snap.reportcode == 18;
    const auto head = studenthead(p, average ? summaryavgtitle : summarytitle);
    head(page);
    if (o.comment1) {
        p.blockheight = commentestimate(p, p.student(student));
    }
    p.pagehead = head;
    const int titles = c.ntitles;
    const Integer end = endpart(p, page);
    RunGrading grading(c, p.snap.slot);
    StudentAverage a;
    const TypeTotals totals = totalsof(grading, student, average, a);
    p.step = Table;
    const Integer catrows = categorytable(p, page, grading, totals);
    if (end == Table) {
        p.pagefooter(page, 0);  // the page ends among the table's rows
        return;
    }
    t.EndLine();
    p.pagehead = [&](Integer pg) {
        head(pg);
        t.EndLine();
    };
    // The last part: a page the counting closed in it holds the closing blocks.
    const bool last = end == Closing;
    if (o.attendance1) {
        const double th = t.TextHeight("A");
        p.step = BeforePeriods;
        if (p.counting && t.CurrentY() + p.blockheight * th > p.snap.pagebottom) {
            p.pagefooter(page, static_cast<Integer>(titles + catrows + 1));
            p.newpage(page);
        }
        if (end == BeforePeriods) {
            p.pagefooter(page, 0);
            return;
        }
        p.step = Periods;
        if (c.nperiods > 0 || last) {
            attendblock(p, catrows, p.entry(page).last, page, static_cast<Integer>(titles));
        }
        if (end == Periods) {
            p.pagefooter(page, 0);
            return;
        }
    }
    // The closing blocks, after the student's last period.
    const int periods = o.attendance1 ? c.nperiods : 0;
    const Integer closing = static_cast<Integer>(titles + catrows + periods + 1);
    ClosingLines lines(p);
    const double w = roundeven(35 * p.snap.charwidth);
    closingblocks(p, lines, average ? &a : nullptr, static_cast<std::int32_t>(roundeven(w / 2)), true);
    closewith(p, lines, page, closing, end);
}

// ---- the text files ----------------------------------------------------------------------------

namespace {

// The codes of the types chosen in List2: the class's code of each chosen entry.
std::vector<Text> chosencodes(const RunSnapshot& s, const RunGrading& g)
{
    std::vector<Text> codes;
    for (const Text& entry : s.List2) {
        for (int t = 1; t <= 26; ++t) {
            if (g.captions()[static_cast<std::size_t>(t)] == entry) {
                codes.push_back(g.codes()[static_cast<std::size_t>(t)]);
                break;
            }
        }
    }
    return codes;
}

void schoolandteacher(TextWriter& w, const RunSnapshot& s)
{
    if (s.options.school) {
        w.line(Text(trim(s.cls->school)));
    }
    if (s.options.teacher) {
        w.line(Text(trim(s.cls->teacher)));
    }
}

void commentlines(TextWriter& w, const RunSnapshot& s, const StudentRec& st)
{
    if (s.options.comment1) {
        w.line("Comments: " + Text(rtrim(st.comment)));
    }
    w.endline();
    if (s.options.overallcomment) {
        w.line("Comments: " + Text(rtrim(s.options.overall)));
    }
    w.endline();
}

void periodsfile(TextWriter& w, const RunSnapshot& s, int student)
{
    if (s.options.attendance1) {
        attendblockfile(w, *s.cls, student);
        w.tab(20);
        w.line(std::string(80, '_'));
        w.endline();
        w.endline();
    }
}

}  // namespace

bool allgradesfile(const ReportRun& run, const std::string& path, Integer page)
{
    const RunSnapshot& s = run.snap;
    const ClassRec& c = *s.cls;
    const PrintOptions& o = s.options;
    const bool average = s.reportcode == 12;
    RunGrading grading(c, s.slot);
    const std::vector<Text> chosen = o.sort3 ? chosencodes(s, grading) : std::vector<Text>{};
    TextWriter w;
    w.setwidth(80);
    bool firststudent = true;
    for (Integer i : writtenstudents(run, page)) {
        if (!validstudent(c, i)) {
            continue;
        }
        const StudentRec& st = c.students[static_cast<std::size_t>(i)];
        if (!firststudent) {
            w.tab(20);
            w.line(std::string(80, '='));
        }
        firststudent = false;
        const std::vector<Integer> order = titleorder(c, o.sort1);
        schoolandteacher(w, s);
        w.tab(15);
        w.line((average ? allgradesavgtitle : allgradestitle) + studentname(st, s.nameid));
        w.at(1, "TITLE");
        w.at(45, "CODE");
        w.at(50, "TP.");
        w.at(53, " DATE");
        w.at(64, "GRADE");
        w.at(70, "MAX.");
        // Without a weight heading the line still runs to position 75.
        w.tab(76);
        w.line(average ? weighthead(c) : "");
        w.tab(70);
        w.line("SCORE");
        for (int j = 1; j <= c.ntitles; ++j) {
            const int t = order[static_cast<std::size_t>(j)];
            const GradeTitleRec& g = c.titles[static_cast<std::size_t>(t)];
            if (o.sort3 && !shown(chosen, g.itemtype)) {
                continue;
            }
            w.at(1, rtrim(g.title));
            w.at(45, rtrim(g.code));
            w.at(50, rtrim(g.itemtype));
            w.at(53, rtrim(g.itemdate));
            w.at(64, markof(st, t));
            w.at(70, digits(g.maxscore));
            if (average && c.weightmethod == 0) {
                w.at(75, weightcell(c, t));
            } else if (average && c.weightmethod >= 2) {
                w.at(77, weightcell(c, t));
            }
            w.endline();
        }
        w.tab(20);
        w.line(std::string(80, '_'));
        w.line("   ");
        w.line("    ");
        StudentAverage a;
        categorytablefile(w, s.reportcode, c, grading, totalsof(grading, i, average, a));
        periodsfile(w, s, i);
        commentlines(w, s, st);
        if (average) {
            avgtofile(w, a);
        }
        if (o.parentsig) {
            parentsigfile(w);
        }
    }
    return savereportfile(path, w.bytes());
}

bool gradesummaryfile(const ReportRun& run, const std::string& path, Integer page)
{
    const RunSnapshot& s = run.snap;
    const ClassRec& c = *s.cls;
    const bool average = s.reportcode == 18;
    RunGrading grading(c, s.slot);
    TextWriter w;
    w.setwidth(80);
    bool firststudent = true;
    for (Integer i : writtenstudents(run, page)) {
        if (!validstudent(c, i)) {
            continue;
        }
        const StudentRec& st = c.students[static_cast<std::size_t>(i)];
        // Here the separator follows the school and teacher lines.
        schoolandteacher(w, s);
        if (!firststudent) {
            w.tab(20);
            w.line(std::string(80, '='));
        }
        firststudent = false;
        w.tab(15);
        w.line((average ? summaryavgtitle : summarytitle) + studentname(st, s.nameid));
        StudentAverage a;
        categorytablefile(w, s.reportcode, c, grading, totalsof(grading, i, average, a));
        periodsfile(w, s, i);
        commentlines(w, s, st);
        if (average) {
            avgtofile(w, a);
        }
        if (s.options.parentsig) {
            parentsigfile(w);
        }
    }
    return savereportfile(path, w.bytes());
}

void addstudentgradesreports(std::map<Integer, ReportDef>& table)
{
    for (Integer code : {12, 13}) {
        table[code] = ReportDef{.page = allgradespage, .replay = Replay::Student, .write = allgradesfile};
    }
    for (Integer code : {17, 18}) {
        table[code] =
            ReportDef{.page = gradesummarypage, .replay = Replay::Student, .write = gradesummaryfile};
    }
}

}  // namespace tw
