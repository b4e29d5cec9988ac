/*
 * Counts one grade title's marks into either nine percent ranges or five letter ranges, then turns
 * the counts into a text block and a chart model. chooseranges picks the range set from how many
 * students hold letter marks, unless the print mode forces one. countnum places each mark's whole
 * percent with numrange. countletter tallies thirteen letter slots and folds them into A to F. In
 * the counts, entry 1 is the top range, but the chart lists the lowest range first, so distchart
 * reads the counts backwards.
 */
#include "analysis/distribution.h"

#include <cctype>

#include "analysis/stats.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/types.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

// An index past the student's stored grades reads as an empty mark instead of reaching outside the
// vector.
std::string_view markof(const ClassRec& cls, int s, int index)
{
    const auto& g = cls.students[static_cast<std::size_t>(s)].grades;
    return static_cast<std::size_t>(index) < g.size() ? std::string_view(g[static_cast<std::size_t>(index)])
                                                       : std::string_view();
}

// Students sit at entries 1..n with entry 0 unused, so the count is capped at size - 1 even when
// nstudents says more.
int studentcount(const ClassRec& cls)
{
    return std::min<int>(cls.nstudents, static_cast<int>(cls.students.size()) - 1);
}

// A whole mark that reads as a number (blanks around it allowed): sign, digits with at most
// one decimal point (a full stop or a comma, as every reader of marks takes it), an optional
// exponent.
bool readnumber(std::string_view text, double& value)
{
    std::string t = marktext(trim(text));
    if (t.empty()) {
        return false;
    }
    std::size_t i = 0;
    if (t[i] == '+' || t[i] == '-') {
        ++i;
    }
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(t[i]))) {
            digits = true;
        } else if (t[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return false;
    }
    // An exponent needs at least one digit after its optional sign, so "3e" and "3e+" are
    // rejected.
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        if (j >= t.size() || !std::isdigit(static_cast<unsigned char>(t[j]))) {
            return false;
        }
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) {
            ++j;
        }
        i = j;
    }
    // Any text left after the number rejects the whole mark, e.g. "12a" or "1.2.3".
    if (i != t.size()) {
        return false;
    }
    value = leadingnumber(t);
    return true;
}

}  // namespace

int chooseranges(const ClassRec& cls, int index, int printmode)
{
    int lettered = 0;
    const int n = studentcount(cls);
    for (int s = 1; s <= n; ++s) {
        if (letterindex(markof(cls, s, index)) != 0) {
            ++lettered;
        }
    }
    // Compares against nstudents, not the capped count. With 30 students and 9 letter marks, 10 >
    // 9 gives 9 ranges; with 10 letter marks, 10 > 10 fails and gives 5. Any printmode other than
    // 0 or 1 keeps this choice.
    int nranges = static_cast<double>(cls.nstudents) / 3.0 > lettered ? 9 : 5;
    if (printmode == 1) {
        nranges = 9;
    } else if (printmode == 0) {
        nranges = 5;
    }
    return nranges;
}

int numrange(std::int64_t p)
{
    // Thresholds 95, 90 … 65 for ranges 1 to 7: p = 72 first meets t = 70 at k = 6. Then 55 to 64
    // gives 8, 0 to 54 gives 9, and a negative percent gives 0.
    for (int k = 1, t = 95; k <= 7; ++k, t -= 5) {
        if (p >= t) {
            return k;
        }
    }
    if (p >= 55) {
        return 8;
    }
    return p >= 0 ? 9 : 0;
}

RangeCounts countnum(const ClassRec& cls, int index)
{
    RangeCounts d{};
    if (index < 1 || index >= static_cast<int>(cls.titles.size())) {
        return d;
    }
    const Integer maxscore = cls.titles[static_cast<std::size_t>(index)].maxscore;
    const int n = studentcount(cls);
    for (int s = 1; s <= n; ++s) {
        std::string_view mark = markof(cls, s, index);
        if (isspecialmark(mark)) {
            continue;
        }
        std::int64_t p = 0;
        if (!markpercent(mark, maxscore, p)) {
            return d;  // no maximum score: the counts made so far
        }
        if (int r = numrange(p); r != 0) {
            ++d[static_cast<std::size_t>(r)];
        }
    }
    return d;
}

RangeCounts countletter(const ClassRec& cls, int index)
{
    RangeCounts d{};
    // Letter slots 1..13 from letterindex, slot 13 the lowest; slot 0 stays unused.
    std::array<std::int64_t, 14> c{};
    if (index < 1 || index >= static_cast<int>(cls.titles.size())) {
        return d;
    }
    const Integer maxscore = cls.titles[static_cast<std::size_t>(index)].maxscore;
    const int n = studentcount(cls);
    for (int s = 1; s <= n; ++s) {
        std::string_view mark = rtrim(markof(cls, s, index));
        if (isspecialmark(mark)) {
            continue;
        }
        // A mark that begins with a blank skips the letter test and is tried as a number.
        int k = (mark.empty() || mark.front() == ' ') ? 0 : letterindex(mark);
        if (k != 0) {
            ++c[static_cast<std::size_t>(k)];
            continue;
        }
        double m = 0;
        if (!readnumber(mark, m) || maxscore == 0) {
            continue;  // an empty or odd mark is in no range
        }
        // Rounds half to even: 17 of 40 is 42.5 and becomes 42.
        const double p = roundeven(m * 100.0 / maxscore);
        int j = 1;
        // Takes the first of letter values 1..12 that is not above p. This matches the highest
        // letter reached only when the values fall in order.
        while (j <= 12 && cls.lettervalues[static_cast<std::size_t>(j)].toDouble() > p) {
            ++j;
        }
        ++c[static_cast<std::size_t>(j)];  // 13 (F) when below all twelve
    }
    // Each group of three letter slots makes one range A to D; only slot 13 fills F.
    d[1] = c[1] + c[2] + c[3];
    d[2] = c[4] + c[5] + c[6];
    d[3] = c[7] + c[8] + c[9];
    d[4] = c[10] + c[11] + c[12];
    d[5] = c[13];
    return d;
}

std::vector<std::string> fillgp(int nranges)
{
    if (nranges == 5) {
        return {"", "A- - A+ ", "B- - B+ ", "C- - C+ ", "D- - D+ ", "   F    "};
    }
    return {"",         "95 - 100", "90 - 94 ", "85 - 89 ", "80 - 84 ",
            "75 - 79 ", "70 - 74 ", "65 - 69 ", "55 - 64 ", "0  - 54 "};
}

std::vector<std::string> chartlabels(int nranges)
{
    if (nranges == 5) {
        // Lowest range first, the order distchart puts the points in.
        return {"       F", "       D", "       C", "       B", "       A"};
    }
    return {"0-54", "55-64", "65-69", "70-74", "75-79", "80-84", "85-89", "90-94", "95-100"};
}

std::vector<std::string> pielegends(int nranges)
{
    if (nranges == 5) {
        return {"F", "D", "C", "B", "A"};
    }
    return chartlabels(9);
}

std::string charttitle(const std::string& title) { return ucase(trim(title)); }

std::string showdist(const std::string& title, int nranges, const RangeCounts& counts)
{
    const std::string cr = "\r";
    // Lines are separated by a lone carriage return, and the block also starts with one.
    std::string out = cr + ucase(rtrim(title)) + cr + cr + "DISTRIBUTION OF GRADES" + cr + cr;
    std::vector<std::string> names = fillgp(nranges);
    for (int i = 1; i <= nranges; ++i) {
        std::string count = numtext(static_cast<long long>(counts[static_cast<std::size_t>(i)]));
        // Counts 0 to 9 get a leading blank, so one- and two-digit counts line up.
        if (counts[static_cast<std::size_t>(i)] >= 0 && counts[static_cast<std::size_t>(i)] < 10) {
            count = " " + count;
        }
        out += names[static_cast<std::size_t>(i)] + "   " + count + cr;
    }
    return out;
}

ChartModel distchart(ChartKind kind, const std::string& title, int nranges,
                     const RangeCounts& counts)
{
    ChartModel m;
    m.kind = kind;
    m.title = fromclass(charttitle(title));
    m.rangetitle = "    Range";
    m.valuetitle = "No.";
    ChartSet set;
    // With 5 ranges the values go F, D, C, B, A, matching chartlabels(5) point for point.
    for (int i = nranges; i >= 1; --i) {
        set.values.push_back(static_cast<double>(counts[static_cast<std::size_t>(i)]));
    }
    m.sets.push_back(set);
    for (const std::string& l : chartlabels(nranges)) {
        m.labels.push_back(fromclass(l));
    }
    for (const std::string& l : pielegends(nranges)) {
        m.legends.push_back(fromclass(l));
    }
    return m;
}

}  // namespace tw
