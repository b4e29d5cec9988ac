#include "reportengine/fullgrades.h"

#include <optional>

#include "core/text.h"
#include "platform/textcodec.h"
#include "reportengine/averageblocks.h"
#include "reportengine/blocks.h"
#include "reportengine/categorytable.h"
#include "reportengine/pagehead.h"
#include "reportengine/rungrading.h"
#include "reportengine/totalabsent.h"

namespace tw {

namespace {

QString q(std::string_view s) { return fromclass(s); }

const Text& at(const std::vector<Text>& v, int i)
{
    static const Text none;
    return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : none;
}

Text mark(const ClassRec& c, int student, int title)
{
    return Text(rtrim(at(c.students[static_cast<std::size_t>(student)].grades, title)));
}

Text period(const ClassRec& c, int student, int k)
{
    const StudentRec& s = c.students[static_cast<std::size_t>(student)];
    return totalabsent(c, student, k) + "/" + Text(trim(at(s.lates, k)));
}

// The weight column of report 11 for title j: "Y"/"N" for the points methods, the item weight
// for method 0, nothing for method 1.
std::string weightcell(const ClassRec& c, int j)
{
    const auto k = static_cast<std::size_t>(j);
    if (c.weightmethod > 1) {
        return k < c.countflags.size() && c.countflags[k] == 2 ? "N" : "Y";
    }
    if (c.weightmethod == 0) {
        return printednumber(k < c.itemweights.size() ? c.itemweights[k] : Currency());
    }
    return {};
}

const char* weighthead(const ClassRec& c)
{
    return c.weightmethod > 1 ? "PT." : c.weightmethod == 0 ? "WT." : "";
}

TypeTotals classtotals(RunGrading& g)
{
    TypeTotals t;
    g.catpossible(t.counts, t.earned, t.possible);
    return t;
}

}  // namespace

// ---- the page ----------------------------------------------------------------------------------

void gradetable(Pass& p)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const int student = p.curindex;
    const bool measuring = p.counting && student == 1;
    const double blank = t.blankwidth();
    // Four columns a code and a mark, or as wide as the font needs for them and a blank.
    const double w = std::max(4 * p.snap.charwidth, markroom(t) + blank);
    printstudentname(p, p.snap.pagewidth, false);
    int start = 1, k = 0;
    const int stop = c.ntitles;
    for (;;) {
        t.EndLine();
        int last = stop;
        if (!measuring) {
            ++k;
            start = p.pagearg1(k);
            last = p.pagearg2(k);
            if (start < 1) {
                t.EndLine();  // no such pair was measured
                return;
            }
        }
        int col = 0;
        int j = start;
        for (; j <= last; ++j) {
            if (p.yield()) {
                return;
            }
            ++col;
            if (measuring) {
                // A column goes on the line while it ends inside the right margin (its texts are
                // a blank narrower than the column); the first always does.
                if (col == 1 || col * w - blank <= p.snap.pagewidth) {
                    t.setCurrentX((col - 1) * w);
                    continue;
                }
                break;
            }
            if (p.counting) {
                break;  // the codes line stays empty while counting
            }
            t.Column((col - 1) * w);
            t.Print(q(rtrim(c.titles[static_cast<std::size_t>(j)].code)), false);
        }
        if (measuring) {
            ++k;
            p.setpagearg1(k, static_cast<Integer>(start));
            p.setpagearg2(k, static_cast<Integer>(j - 1));
        }
        t.EndLine();
        col = 0;
        for (int i = p.pagearg1(k); i <= p.pagearg2(k); ++i) {
            ++col;
            t.Column((col - 1) * w);
            t.Print(q(mark(c, student, i)), false);
        }
        start = p.pagearg2(k) + 1;
        p.blockheight += 2;
        if (start > c.ntitles) {
            t.EndLine();
            return;
        }
    }
}

void printterms(Pass& p)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const double v = roundeven(7 * p.snap.charwidth);
    const int n = c.nperiods;
    int start = 1;
    for (;;) {
        int col = 0;
        int j = start;
        for (; j <= n; ++j) {
            if (p.yield()) {
                return;
            }
            ++col;
            // A column goes on the line while its texts (a blank narrower) end inside the margin.
            if (col > 1 && col * v - t.blankwidth() > p.snap.pagewidth) {
                break;
            }
            t.Column((col - 1) * v);
            t.Print(q(rtrim(c.periods[static_cast<std::size_t>(j)].code)), false);
        }
        t.EndLine();
        col = 0;
        for (int i = start; i < j; ++i) {
            ++col;
            t.Column((col - 1) * v);
            t.Print(q(period(c, p.curindex, i)), false);
        }
        start = j;
        p.blockheight += 2;
        t.EndLine();
        if (j > n) {
            return;
        }
    }
}

bool legendpage(const Pass& p, Integer n) { return p.entry(n).step >= legendpart::Legend; }

void gradecolumns(Pass& p, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    // The rows before the legend's first title.
    const int n = legendbase(p.snap.reportcode, c), titles = c.ntitles;
    const bool weights = p.snap.reportcode == 11;
    const double x = roundeven(35 * p.snap.charwidth);
    const double th = t.TextHeight("A");
    const double bottom = p.snap.pagebottom;
    auto put = [&t](double at, std::string_view text) {
        t.Column(at);
        t.Print(q(text), false);
    };
    // The columns: title, code, type, date, weight (report 11), maximum score. A title is cut
    // before the code; the others keep their places unless one would pass the right margin.
    auto wide = [&t](std::string_view text) { return t.TextWidth(q(text)); };
    TableColumns k;
    k.addcut(0);
    const int code = k.add(x, x, wide("CODE"), 0);
    const int type = k.add(1.2 * x, 1.2 * x, wide("TYPE"), 0);
    const int date = k.add(1.4 * x, 1.4 * x, wide(" DATE"), 0);
    const int weight = weights ? k.add(1.6 * x, 1.6 * x, wide(weighthead(c)), 0) : -1;
    const int score = k.add(1.75 * x, 1.75 * x, std::max(wide("MAX."), wide("SCORE")), 0);
    // The titles are the class's: measured once a run, not on every page of the legend.
    const std::vector<double> w = p.classwidths("legend", [&] {
        std::vector<double> widest(5, 0.0);
        for (int j = 1; j <= titles; ++j) {
            const GradeTitleRec& g = c.titles[static_cast<std::size_t>(j)];
            widest[0] = std::max(widest[0], wide(rtrim(g.code)));
            widest[1] = std::max(widest[1], wide(rtrim(g.itemtype)));
            widest[2] = std::max(widest[2], wide(rtrim(g.itemdate)));
            if (weights) {
                widest[3] = std::max(widest[3], wide(weightcell(c, j)));
            }
            widest[4] = std::max(widest[4], wide(digits(g.maxscore)));
        }
        return widest;
    });
    k.widen(code, w[0]);
    k.widen(type, w[1]);
    k.widen(date, w[2]);
    if (weights) {
        k.widen(weight, w[3]);
    }
    k.widen(score, w[4]);
    k.fit(t, p.snap.pagewidth);
    auto title = [&](std::string_view text) {
        t.setCurrentX(0);
        t.PrintCut(q(text), k.head(code), false);
    };
    // The legend begins on a new page unless its heading (four lines) and its first row (whose
    // own test asks for four more) fit here: no page ends with the heading alone, nor reaches
    // into the bottom margin.
    if (p.counting && t.CurrentY() + 8 * th >= bottom) {
        p.pagefooter(page, p.curindex);
        p.newpage(page);
    }
    p.step = legendpart::Legend;
    // Drawing: the titles the page's entry covers, under the heading wherever the counting drew
    // the heading (on the page where the legend begins and on each page its rows go on to); the
    // table where it was counted.
    int start = 1, stop = titles;
    bool head = true, table = true;
    if (!p.counting) {
        const PageEntry& e = p.entry(page);
        start = std::max(e.first - n, 1);
        stop = std::min(e.last - n, titles);
        head = e.step >= legendpart::Legend && (page == 1 || p.entry(page - 1).step <= legendpart::Legend);
        table = e.step == legendpart::Table;
    }
    if (head) {
        auto heading = [&] {
            title("TITLE");
            put(k.row(code), "CODE");
            put(k.row(type), "TYPE");
            put(k.row(date), " DATE");
            if (weights) {
                put(k.row(weight), weighthead(c));
            }
            put(k.row(score), "MAX.");
            t.EndLine();
            put(k.row(score), "SCORE");
            t.EndLine();
            t.EndLine();
            t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
            t.EndLine();
        };
        heading();
        const HeadAddition repeat(p, heading);
        for (int j = start; j <= stop; ++j) {
            if (p.counting && t.CurrentY() >= bottom - 4 * th) {
                p.curindex = static_cast<Integer>(n + j);
                p.pagefooter(page, p.curindex);
                p.newpage(page);
            }
            const GradeTitleRec& g = c.titles[static_cast<std::size_t>(j)];
            title(rtrim(g.title));
            put(k.row(code), rtrim(g.code));
            put(k.row(type), rtrim(g.itemtype));
            put(k.row(date), rtrim(g.itemdate));
            if (weights) {
                put(k.row(weight), weightcell(c, j));
            }
            put(k.row(score), digits(g.maxscore));
            t.EndLine();
        }
    }
    p.step = legendpart::LegendEnd;
    if (p.counting && t.CurrentY() + 3 * th >= bottom) {
        p.curindex = static_cast<Integer>(n + titles + 1);
        p.pagefooter(page, p.curindex);
        p.newpage(page);
    }
    p.step = legendpart::Table;
    if (table) {
        auto rule = [&] { t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY()); };
        rule();
        RunGrading g(c, p.snap.slot);
        const TypeTotals totals = classtotals(g);
        Integer catrows = 0;
        {
            // A continuation page of the table starts below the rule, as a replay draws it.
            const HeadAddition below(p, rule);
            catrows = categorytable(p, page, g, totals);
        }
        // A line under the table's last row, on the page where it ends (the run's last); a page
        // closed earlier has none, so its footer stands where it was counted.
        if (p.counting || page == p.pagecount()) {
            t.EndLine();
        }
        if (p.counting) {
            p.curindex = static_cast<Integer>(n + titles + 1 + catrows);
            p.pagefooter(page, p.curindex);
        }
    }
}

void fullgradespage(Pass& p, Integer first, Integer last, Integer& page)
{
    PrintTarget& t = p.t;
    const ClassRec& c = p.cls();
    const PrintOptions& o = p.snap.options;
    const bool average = p.snap.reportcode == 11;
    const QString title = QString::fromLatin1(average ? fullaveragetitle : fullgradestitle);
    p.makeheader(title, page);
    p.pagehead = [&p, title](Integer pg) { p.makeheader(title, pg); };
    const Integer n = c.nstudents;
    const Integer lastrow = std::min(last, n);
    std::optional<RunGrading> grading;
    p.curindex = first;
    if (first <= n) {
        p.blockheight = 2;
        for (Integer i = first; i <= lastrow; ++i) {
            p.curindex = i;
            if (p.yield()) {
                return;
            }
            if (p.counting) {
                p.checkspace(page);
            }
            p.blockheight = average ? 4 : 1;
            gradetable(p);
            if (o.attendance1) {
                printterms(p);
            }
            if (o.comment1) {
                Text own;
                printcomments(p, own);
            }
            t.EndLine();
            if (average) {
                if (!grading) {
                    grading.emplace(c, p.snap.slot);
                }
                TypeTotals unused;
                avgfull(p, *grading, i, unused);
            }
            t.Line(0, t.CurrentY(), p.snap.pagewidth, t.CurrentY());
            t.EndLine();
        }
        p.curindex = static_cast<Integer>(lastrow + 1);
    }
    if (runstate == 2) {
        return;
    }
    const bool legend = average || o.printcode;
    if (legend && p.counting) {
        gradecolumns(p, page);  // closes the last page itself
        return;
    }
    // The pages the counting closed in the legend or its table; the last always holds the end
    // of them (their headings alone when the class has no titles).
    if (legend && legendpage(p, page)) {
        gradecolumns(p, page);
    }
    p.pagefooter(page, p.curindex);
}

// ---- the text files ----------------------------------------------------------------------------

void gradegridfile(TextWriter& w, const ClassRec& c, int student, Integer nameid)
{
    w.line(studentname(c.students[static_cast<std::size_t>(student)], nameid));
    int start = 1;
    for (;;) {
        int col = 0;
        int j = start;
        for (; j <= c.ntitles && col < 75; ++j, col += 5) {
            w.at(col, rtrim(c.titles[static_cast<std::size_t>(j)].code));
        }
        col = 0;
        for (int i = start; i < j; ++i, col += 5) {
            w.at(col, mark(c, student, i));
        }
        start = j;
        if (j > c.ntitles) {
            return;  // the marks line stays open
        }
        w.endline();
    }
}

void periodrowfile(TextWriter& w, const ClassRec& c, int student)
{
    int start = 1;
    for (;;) {
        int col = 0;
        int j = start;
        for (; j <= c.nperiods && col < 74; ++j, col += 6) {
            w.at(col, rtrim(c.periods[static_cast<std::size_t>(j)].code));
        }
        w.endline();
        col = 0;
        for (int i = start; i < j; ++i, col += 6) {
            w.at(col, period(c, student, i));
        }
        start = j;
        if (j > c.nperiods) {
            w.endline();
            return;
        }
    }
}

namespace {

// The text legend's columns: the code's heading and values (one position apart in the legend
// with weights), type, date, the weight column (0: none), the maximum score.
struct LegendColumns {
    int codehead, code, type, date, weight, max;
};

void legendfile(TextWriter& w, const ClassRec& c, const LegendColumns& k)
{
    w.at(1, "TITLE");
    w.at(k.codehead, "CODE");
    w.at(k.type, "TYPE");
    w.at(k.date, " DATE");
    if (k.weight > 0) {
        w.at(k.weight, weighthead(c));
    }
    w.at(k.max, "MAX.");
    w.endline();
    w.at(k.max, "SCORE");
    w.endline();
    w.endline();
    for (int j = 1; j <= c.ntitles; ++j) {
        const GradeTitleRec& g = c.titles[static_cast<std::size_t>(j)];
        w.at(1, rtrim(g.title));
        w.at(k.code, rtrim(g.code));
        w.at(k.type, rtrim(g.itemtype));
        w.at(k.date, rtrim(g.itemdate));
        if (k.weight > 0) {
            w.at(k.weight, weightcell(c, j));
        }
        w.at(k.max, digits(g.maxscore));
        w.endline();
    }
}

void classtablefile(TextWriter& w, const RunSnapshot& s)
{
    RunGrading g(*s.cls, s.slot);
    categorytablefile(w, s.reportcode, *s.cls, g, classtotals(g));
}

}  // namespace

void codelegendfile(TextWriter& w, const RunSnapshot& s)
{
    legendfile(w, *s.cls, LegendColumns{53, 53, 59, 63, 0, 75});
    w.endline();
    classtablefile(w, s);
}

void codelegendwtfile(TextWriter& w, const RunSnapshot& s)
{
    legendfile(w, *s.cls, LegendColumns{44, 45, 49, 54, 66, 74});
    classtablefile(w, s);
}

namespace {

// One student's block of either text file, up to its average lines.
void studentfile(TextWriter& w, const RunSnapshot& s, int i, bool attendance, bool comments)
{
    const ClassRec& c = *s.cls;
    gradegridfile(w, c, i, s.nameid);
    w.endline();
    if (attendance) {
        periodrowfile(w, c, i);
    }
    if (comments) {
        w.line("Comments: " + Text(rtrim(c.students[static_cast<std::size_t>(i)].comment)));
    }
}

}  // namespace

bool fullgradesfile(const ReportRun& run, const std::string& path)
{
    const RunSnapshot& s = run.snap;
    TextWriter w;
    w.setwidth(80);
    w.tab(20);
    w.line(fullgradestitle);
    for (int i = 1; i <= s.cls->nstudents; ++i) {
        studentfile(w, s, i, s.options.attendance, s.options.comments);
        w.tab(20);
        w.line(std::string(77, '_'));
        w.line("   ");
    }
    if (s.options.printcode) {
        codelegendfile(w, s);
    }
    return savereportfile(path, w.bytes());
}

bool fullaveragefile(const ReportRun& run, const std::string& path)
{
    const RunSnapshot& s = run.snap;
    TextWriter w;
    w.setwidth(80);
    w.tab(20);
    w.line(fullaveragetitle);
    RunGrading g(*s.cls, s.slot);
    for (int i = 1; i <= s.cls->nstudents; ++i) {
        studentfile(w, s, i, s.options.attendance1, s.options.comment1);
        TypeTotals unused;
        averagelinesfile(w, g, i, unused);
        w.tab(20);
        w.line(std::string(77, '_'));
        w.endline();
    }
    w.endline();
    codelegendwtfile(w, s);
    return savereportfile(path, w.bytes());
}

void addfullgradesreports(std::map<Integer, ReportDef>& table)
{
    table[1] = ReportDef{.page = fullgradespage,
                         .replay = Replay::Rows,
                         .write = [](const ReportRun& run, const std::string& path, Integer) {
                             return fullgradesfile(run, path);
                         }};
    table[11] = ReportDef{.page = fullgradespage,
                          .replay = Replay::Rows,
                          .write = [](const ReportRun& run, const std::string& path, Integer) {
                              return fullaveragefile(run, path);
                          }};
}

}  // namespace tw
