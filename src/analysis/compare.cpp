/*
 * Builds the compare-classes statistics from classes held in the open slots. For each chosen class
 * and title, comparestats makes one panel of captions plus a totals panel, and countdist counts
 * the present marks in nine percentage ranges. maketable turns those counts into column texts and
 * lists of the compared files and titles, and comparechart turns them into chart sets, so
 * countdist's result must be made before either. Each class is read inside an OnClass scope so its
 * letter marks take its own values, and students, titles and ranges are all counted from 1.
 */
#include "analysis/compare.h"

#include <cmath>

#include "analysis/distribution.h"
#include "analysis/stats.h"
#include "core/classscope.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/types.h"
#include "platform/pathtext.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

bool issep(char c) { return c == '\\' || c == '/'; }

// No bounds check on the slot: callers pass only slots that index `classes`.
const ClassRec& classof(const Compared& c) { return classes[static_cast<std::size_t>(c.slot)]; }

// A student whose grades vector is shorter than the title position reads as an empty mark rather
// than going out of range.
std::string_view markof(const ClassRec& cls, int s, int t)
{
    const auto& g = cls.students[static_cast<std::size_t>(s)].grades;
    return static_cast<std::size_t>(t) < g.size() ? std::string_view(g[static_cast<std::size_t>(t)]) : std::string_view();
}

// Entry 0 of `students` is unused, so a roster vector of size n+1 bounds the count even when
// `nstudents` claims more.
int studentcount(const ClassRec& cls)
{
    return std::min<int>(cls.nstudents, static_cast<int>(cls.students.size()) - 1);
}

const GradeTitleRec* titleof(const Compared& c)
{
    const ClassRec& cls = classof(c);
    if (c.title < 1 || c.title >= static_cast<int>(cls.titles.size())) {
        return nullptr;
    }
    return &cls.titles[static_cast<std::size_t>(c.title)];
}

// The pass threshold as a whole number (halves to even): the leading number of the passing
// text, 0 when the text is empty (every present student passes), 65 % of the maximum when it
// holds words without a number.
std::int64_t passthreshold(const GradeTitleRec& t)
{
    return trim(t.lowpass).empty() ? 0 : passscore(t).toWhole();
}

// Rounds half to even at two decimals. Currency's raw unit is 1/10000, so 82.456 becomes 8245.6,
// rounds to 8246, and is stored as raw 824600, that is 82.46.
Currency hundredths(double v) { return Currency::fromRaw(static_cast<std::int64_t>(roundeven(v * 100.0)) * 100); }

}  // namespace

std::string listentry(const std::string& path)
{
    std::string p(trim(path));
    if (p.size() <= 20) {
        return p;
    }
    std::size_t last = std::string::npos;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (issep(p[i])) {
            last = i;
        }
    }
    std::size_t first = std::string::npos;
    for (std::size_t i = 4; i < p.size(); ++i) {  // position 5 onwards (1-based)
        if (issep(p[i])) {
            first = i;
            break;
        }
    }
    // Both positions are 1-based with 0 for not found. So with separators only before position 5,
    // qq is 0, the head is empty and the result starts with " ... ".
    const long pp = last == std::string::npos ? 0 : static_cast<long>(last) + 1;   // 1-based
    const long qq = first == std::string::npos ? 0 : static_cast<long>(first) + 1;
    if (pp > qq) {
        return p.substr(0, static_cast<std::size_t>(qq)) + " ... " + p.substr(static_cast<std::size_t>(pp - 1));
    }
    return p;
}

QString classfilename(const std::string& path)
{
    return filenametext(path);
}

// Stops at the first chosen entry whose title is missing, returning the panels made so far with
// `totalsfilled` still false. The lowest and highest totals are kept as whole numbers across all
// classes, while each panel keeps its exact Currency values.
CompareStats comparestats(const std::vector<Compared>& chosen)
{
    CompareStats out;
    std::int64_t tpassed = 0, tpresent = 0, tabsent = 0, tsum = 0, tsumsq = 0;
    std::int64_t tlow = 10000, thigh = -10000;
    for (const Compared& c : chosen) {
        const ClassRec& cls = classof(c);
        const GradeTitleRec* t = titleof(c);
        if (!t) {
            return out;
        }
        OnClass sel(c.slot);  // its marks valued with its own letter values
        const std::int64_t threshold = passthreshold(*t);
        std::int64_t absent = 0, passed = 0, pct = 0;
        Currency sum, sumsq, dev, avg, low(10000), high(-10000);
        const int n = studentcount(cls);
        std::vector<Currency> values;
        for (int s = 1; s <= n; ++s) {
            std::string_view mark = markof(cls, s, c.title);
            if (isspecialmark(mark)) {
                ++absent;
                continue;
            }
            Currency v = gradevalue(mark);
            values.push_back(v);
            high = std::max(high, v);
            low = std::min(low, v);
            // The totals' extremes are compared against whole numbers scaled to Currency's raw
            // unit of 1/10000.
            if (v > Currency::fromRaw(thigh * 10000)) {
                thigh = v.toWhole();
            }
            if (v < Currency::fromRaw(tlow * 10000)) {
                tlow = v.toWhole();
            }
            sum += v;
            if (v >= Currency::fromRaw(threshold * 10000)) {
                ++passed;
            }
        }
        // Present is counted from `nstudents` minus the special marks, not from the students
        // actually read.
        const std::int64_t present = cls.nstudents - absent;
        if (present > 0) {
            avg = hundredths(sum.toDouble() / static_cast<double>(present));
        }
        // Deviations are taken around the average already rounded to hundredths, and the standard
        // deviation divides by the number present, not that number minus one.
        for (Currency v : values) {
            Currency d = v - avg;
            sumsq += d * d;
        }
        tpassed += passed;
        tpresent += present;
        // The running sum and sum of squares are rounded half to even to whole numbers after each
        // class is added.
        tsum = static_cast<std::int64_t>(roundeven(static_cast<double>(tsum) + sum.toDouble()));
        tabsent += absent;
        tsumsq = static_cast<std::int64_t>(roundeven(static_cast<double>(tsumsq) + sumsq.toDouble()));
        if (present > 0) {
            pct = static_cast<std::int64_t>(roundeven(static_cast<double>(passed * 100) / static_cast<double>(present)));
            dev = Currency::fromDouble(std::sqrt(sumsq.toDouble() / static_cast<double>(present)));
        }
        PanelCaptions p;
        p.std = "Deviation " + statnum(hundredths(dev.toDouble()));
        p.average = "Average " + statnum(avg);
        p.passed = "# Passed " + statnum(passed);
        p.passedper = "% Passed " + statnum(pct) + " %";
        p.failed = "# Failed " + statnum(present - passed);
        p.failedpre = "% Failed " + statnum(100 - pct) + " %";
        p.lowest = "Lowest " + statnum(low);
        p.highest = "Hightest " + statnum(high);
        p.present = "# Present " + statnum(present);
        p.absent = "# Absent " + statnum(absent);
        p.cls = classfilename(cls.filepath);
        out.panels.push_back(p);
    }
    // With nobody present in any class, the totals stay unfilled.
    if (tpresent <= 0) {
        return out;
    }
    const double tp = static_cast<double>(tpresent);
    const std::int64_t pct = static_cast<std::int64_t>(roundeven(static_cast<double>(tpassed * 100) / tp));
    // The pooled deviation uses each class's squares around its own average, so it measures spread
    // within classes, not around the grand average.
    Currency dev = Currency::fromDouble(std::sqrt(static_cast<double>(tsumsq) / tp));
    Currency avg = hundredths(static_cast<double>(tsum) / tp);
    PanelCaptions& p = out.totals;
    p.std = "Deviation " + statnum(hundredths(dev.toDouble()));
    p.average = "Average " + statnum(avg);
    p.passed = "# Passed " + statnum(tpassed);
    p.passedper = "% Passed " + statnum(pct) + " %";
    p.failed = "# Failed " + statnum(tpresent - tpassed);
    p.failedpre = "% Failed " + statnum(100 - pct) + " %";
    p.lowest = "Lowest " + statnum(tlow);
    p.highest = "Hightest " + statnum(thigh);
    p.present = "# Present " + statnum(tpresent);
    p.absent = "# Absent " + statnum(tabsent);
    p.cls = "     Totals";
    out.totalsfilled = true;
    return out;
}

// Gives one row of nine range counts per chosen class, plus the sum of each range over all the
// rows. Marks of special kinds are skipped, and so is any mark whose percentage falls in range 0.
CompareDist countdist(const std::vector<Compared>& chosen)
{
    CompareDist d;
    d.rangecount.assign(chosen.size(), CompareRow{});
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const Compared& c = chosen[i];
        const ClassRec& cls = classof(c);
        const GradeTitleRec* t = titleof(c);
        // A missing title or a zero maximum score ends the counting here. The rows of this class
        // and of every later class stay all zero, but they are still summed into the totals.
        if (!t || t->maxscore == 0) {
            break;  // the counts made so far stand
        }
        OnClass sel(c.slot);  // its marks valued with its own letter values
        for (int s = 1; s <= studentcount(cls); ++s) {
            std::string_view mark = markof(cls, s, c.title);
            if (isspecialmark(mark)) {
                continue;
            }
            std::int64_t p = 0;
            markpercent(mark, t->maxscore, p);
            if (int r = numrange(p); r != 0) {
                ++d.rangecount[i][static_cast<std::size_t>(r)];
            }
        }
    }
    for (const CompareRow& row : d.rangecount) {
        for (int r = 1; r <= 9; ++r) {
            d.rangetotal[static_cast<std::size_t>(r)] += row[static_cast<std::size_t>(r)];
        }
    }
    return d;
}

// Index 0 is empty so that range numbers 1 to 9 index the names directly; range 9 is "95-100".
std::vector<std::string> fillranges()
{
    return {"", "00-54", "55-64", "65-69", "70-74", "75-79", "80-84", "85-89", "90-94", "95-100"};
}

// Each class column is its 1-based number, a blank line, then the counts for ranges 1 to 9. A
// "Total" column of the range sums follows the class columns. The row labels list the range names
// from 9 down to 1.
CompareTable maketable(const std::vector<Compared>& chosen, const CompareDist& dist)
{
    const std::string eol = compareeol;
    const std::vector<std::string> names = fillranges();
    CompareTable t;
    t.tablelabel = " Range" + eol + eol;
    for (int r = 9; r >= 1; --r) {
        t.tablelabel += names[static_cast<std::size_t>(r)] + eol;
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        std::string col = statnum(static_cast<long long>(i + 1)) + eol + eol;
        for (int r = 1; r <= 9; ++r) {
            std::int64_t n = i < dist.rangecount.size() ? dist.rangecount[i][static_cast<std::size_t>(r)] : 0;
            col += statnum(n) + eol;
        }
        t.grades.push_back(col);
    }
    std::string total = "Total" + eol + eol;
    for (int r = 1; r <= 9; ++r) {
        total += statnum(dist.rangetotal[static_cast<std::size_t>(r)]) + eol;
    }
    t.grades.push_back(total);
    // The same line end in the list of file names, which is Unicode text.
    const QString fileseol = QString::fromLatin1(compareeol);
    t.openclasses = QStringLiteral("List of Compared Classes") + fileseol;
    t.openclass = "List of Compared Titles" + eol;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const ClassRec& cls = classof(chosen[i]);
        const GradeTitleRec* title = titleof(chosen[i]);
        const std::string num = statnum(static_cast<long long>(i + 1));
        const QString file = classfilename(cls.filepath);
        t.openclasses += QStringLiteral("  ") + QString::fromLatin1(num) + QStringLiteral(".   ") + file + fileseol;
        if (title) {
            t.openclass += "  " + num + ".   " + std::string(trim(title->code)) + ":  " +
                           std::string(trim(title->title)) + eol;
        }
        if (i > 0) {
            t.classnames += QStringLiteral("/ ");
            t.titlecodes += " & ";
        }
        // Drops the last four characters, the extension such as ".TLK", and a name of four
        // characters or fewer adds nothing. Names are joined with "/ " and title codes with " & ".
        t.classnames += file.size() > 4 ? file.left(file.size() - 4) : QString();
        t.titlecodes += title ? title->code : std::string();
    }
    return t;
}

// Makes one data set per row of the distribution, named by its 1-based class number, with the
// values taken from range 9 down to range 1. The axis labels run from range 1 up to 9, and the
// five fixed colours are handed to the chart.
ChartModel comparechart(ChartKind kind, const CompareTable& table, const CompareDist& dist)
{
    ChartModel m;
    m.kind = kind;
    m.title = QStringLiteral("Comparisons for ") + table.classnames;
    m.rangetitle = "Range for " + fromclass(table.titlecodes);
    m.valuetitle = "No.";
    const std::vector<std::string> names = fillranges();
    for (int r = 1; r <= 9; ++r) {
        m.labels.push_back(fromclass(names[static_cast<std::size_t>(r)]));
    }
    for (std::size_t i = 0; i < dist.rangecount.size(); ++i) {
        ChartSet set;
        set.name = QString::number(i + 1);
        for (int r = 9; r >= 1; --r) {
            set.values.push_back(static_cast<double>(dist.rangecount[i][static_cast<std::size_t>(r)]));
        }
        m.sets.push_back(set);
    }
    m.colors = {Qt::blue, Qt::green, Qt::cyan, Qt::red, Qt::magenta};
    return m;
}

}  // namespace tw
