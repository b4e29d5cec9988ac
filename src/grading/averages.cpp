/*
 * Computes the current student's average (the student at curindex in workclass()) and writes it to
 * curavg, filling per-type counts, earned and possible amounts on the way. studentavg picks one of
 * four methods by the class's weightmethod; each reads marks through Marks and finds a title's
 * types through TypeTable. The two percentage methods track a lowest candidate per type in
 * dropflags (2 = candidate), and droplowest narrows them to a single type when dropsingle is set.
 * avgpoints relies on the shared totalpoints, which it fills through totalpossible when it is
 * still 0.
 */
#include "grading/averages.h"

#include <algorithm>
#include <cstdint>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/text.h"
#include "grading/categories.h"

namespace tw {

namespace {

// Above any percentage a candidate can have: a type whose low still equals this had no candidate,
// and nothing is dropped for it.
const Currency lowstart = 1000;  // no lowest grade found yet
// Below every real percentage, so droplowest picks it as the minimum and then marks no type. In
// avgweights it also fails the low >= 0 test, so no drop is applied.
const Currency missinglow = -50; // the lowest grade is a missing mark: nothing is dropped

using namespace std::string_view_literals;

// Missing marks take no part in a type's count, earned or possible.
bool ismissing(std::string_view m) { return m == "NEW"sv || m == "ABS"sv || m == "EXC"sv; }
// These marks count as a grade of 0 rather than as missing.
bool iszero(std::string_view m) { return m == "CUT"sv || m == "NON"sv; }

// A quotient in double precision brought back to four places (the rule of every division).
Currency quotient(Currency num, double den) { return Currency::fromDouble(num.toDouble() / den); }

// x * 100 needs no rounding.
Currency hundredfold(Currency x)
{
    // On overflow the result saturates with the sign of x instead of wrapping.
    std::int64_t r = 0;
    if (__builtin_mul_overflow(x.raw(), std::int64_t{100}, &r)) {
        return Currency::fromRaw(x.raw() < 0 ? INT64_MIN : INT64_MAX);  // a damaged mark
    }
    return Currency::fromRaw(r);
}

// Example: 45 out of 50 gives 4500 / 50 = 90.
Currency percent(Currency value, Integer maxscore)
{
    // A maximum score of 0 never comes from the grade-title portals; it must not divide by 0.
    return maxscore == 0 ? Currency() : quotient(hundredfold(value), maxscore);
}

// The codes of the current class, trimmed and packed into a number so that a title's type is
// found without building texts.
class TypeTable {
public:
    // catcodes fills codes 1..ntypes; types sharing a code share one slot, their bits ORed into
    // its mask. A code of more than two characters is skipped, so no title's type matches it.
    TypeTable()
    {
        std::array<Text, ntypes + 1> codes;
        catcodes(codes);
        for (int t = 1; t <= ntypes; ++t) {
            std::string_view c = trim(codes[t]);
            extra_[t] = c == "X";
            if (pack(c) == none) {
                continue;  // a code no title type can equal
            }
            Slot& s = slots_[slot(pack(c))];
            s.key = pack(c);
            s.mask |= 1u << t;
        }
    }
    // Bit t is set for every type t whose trimmed code equals the title's trimmed type.
    std::uint32_t mask(std::string_view itemtype) const
    {
        // An unknown or too-long type gives mask 0, so its title counts in no type.
        std::uint32_t k = pack(trim(itemtype));
        return k == none ? 0 : slots_[slot(k)].mask;
    }
    bool extra(int t) const { return extra_[t]; }

private:
    // pack never returns this, since its largest value is 2 << 16 plus two bytes.
    static constexpr std::uint32_t none = 0xFFFFFFFFu;  // longer than any code: no type
    struct Slot {
        std::uint32_t key = none;
        std::uint32_t mask = 0;
    };
    // Open addressing over 64 slots for at most 26 codes: the probe ends at an empty slot.
    std::uint32_t slot(std::uint32_t k) const
    {
        // Multiplicative hashing: the top 6 bits of the 32-bit product give a start slot from 0 to
        // 63, then linear probing.
        std::uint32_t i = (k * 2654435761u) >> 26;
        while (slots_[i].key != none && slots_[i].key != k) {
            i = (i + 1) & 63;
        }
        return i;
    }
    // Length in bits 16-17, first byte in bits 8-15, second in bits 0-7; "HW" gives 0x24857. The
    // length keeps "" and "A" apart from codes with a zero byte.
    static std::uint32_t pack(std::string_view s)
    {
        if (s.size() > 2) {
            return none;
        }
        std::uint32_t k = static_cast<std::uint32_t>(s.size()) << 16;
        for (std::size_t i = 0; i < s.size(); ++i) {
            k |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[i])) << (8 * (1 - i));
        }
        return k;
    }
    std::array<Slot, 64> slots_{};
    std::array<bool, ntypes + 1> extra_{};
};

// Calls each with every set bit's index, lowest first; ctz finds the bit and mask & (mask - 1)
// clears it. A callback returning false stops the visit.
template <class Each>
void eachtype(std::uint32_t mask, Each&& each)
{
    while (mask != 0) {
        int t = __builtin_ctz(mask);
        mask &= mask - 1;
        if (!each(t)) {
            return;
        }
    }
}

// The marks of student curindex; a student or mark that does not exist reads as not graded.
class Marks {
public:
    // grades_ stays null unless curindex lies within 1..nstudents and within the stored students,
    // so every index then reads nomark.
    Marks()
    {
        const ClassRec& c = workclass();
        const int stored = static_cast<int>(c.students.size()) - 1;
        if (curindex >= 1 && curindex <= c.nstudents && curindex <= stored) {
            grades_ = &c.students[static_cast<std::size_t>(curindex)].grades;
        }
    }
    // An index past the student's grades also reads nomark, which ismissing does not treat as
    // missing only if nomark differs from its three codes.
    std::string_view operator[](int i) const
    {
        if (grades_ == nullptr || i >= static_cast<int>(grades_->size())) {
            return nomark;
        }
        return (*grades_)[static_cast<std::size_t>(i)];
    }

private:
    const std::vector<Text>* grades_ = nullptr;
};

// ntitles clamped to the titles actually stored after slot 0, and never below 0.
int titlecount(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.ntitles, static_cast<int>(c.titles.size()) - 1));
}

// Missing entries read as 0, so a title without a count flag or weight is not counted.
Currency entry(const std::vector<Currency>& v, int i)
{
    return i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : Currency();
}

bool droppable(const GradeTitleRec& t) { return trim(t.dropyn) == "Y"; }

void clear(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    counts.fill(0);
    earned.fill(Currency());
    possible.fill(Currency());
}

// With "drop single lowest" every type but extra credit starts as a drop candidate.
void singlecandidates(ClassRec& c)
{
    // droplowest later resets every flag to 1 and sets 2 on the one type chosen.
    if (c.dropsingle) {
        for (int t = 1; t <= ntypes; ++t) {
            if (t != extratype) {
                c.dropflags[t] = 2;
            }
        }
    }
}

}  // namespace

// Method 2 is points, 3 points weighted by type, 1 percentages by type; any other value weights
// each title. The totals of the point methods are not kept here.
void studentavg(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    Currency earnedtotal;
    Currency possibletotal;
    switch (workclass().weightmethod) {
    case 2:
        avgpoints(earnedtotal, possibletotal, counts, earned, possible);
        break;
    case 3:
        avgpointtypes(earnedtotal, possibletotal, counts, earned, possible);
        break;
    case 1:
        avgpercents(counts, earned, possible);
        break;
    default:
        avgweights(counts, earned, possible);
        break;
    }
}

// Each title adds weight times percentage / 100, and the sum is rescaled by the weight in force.
// Two titles weighted 50 with 90% and 70%: sum 45 + 35 = 80, weight 100, average 80. With the
// second missing: 4500 / 50 = 90.
void avgweights(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    ClassRec& c = workclass();
    clear(counts, earned, possible);
    singlecandidates(c);
    const TypeTable types;
    const Marks marks;

    Currency sum;           // weighted percentages of the regular titles
    Currency extra;         // weighted percentages of the extra-credit titles
    Currency weight = 100;  // the weight in force
    TypeAmounts low;
    low.fill(lowstart);
    TypeAmounts lowvalue{};
    TypeAmounts lowweight{};
    TypeCounts lowmax{};

    const int n = titlecount(c);
    for (int i = 1; i <= n; ++i) {
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(i)];
        std::string_view m = trim(marks[i]);
        Currency w = entry(c.itemweights, i);
        bool isextra = trim(title.itemtype) == "X";
        bool missing = ismissing(m);
        bool candidate = false;
        Currency v;
        Currency p;
        if (!isextra && missing) {
            // A missing regular title leaves the weight in force; with dropabs it still becomes a
            // candidate so that it can block the drop.
            weight -= w;
            candidate = c.dropabs != 0;
        } else if (iszero(m)) {
            // Counts as 0 with its full weight; a 0 earned this way is never dropped.
        } else {
            if (!missing) {
                v = gradevalue(m, c.lettervalues);
            }
            p = percent(v, title.maxscore);
            Currency part = quotient(w * p, 100);
            if (isextra) {
                extra += part;
            } else {
                sum += part;
            }
            // Extra credit is added on top: taking it out of the regular sum and weight as a
            // "lowest grade" would distort the average, so it is never a drop candidate.
            candidate = !isextra;
        }
        bool drops = droppable(title);
        eachtype(types.mask(title.itemtype), [&](int t) {
            if (!missing) {
                ++counts[t];
                earned[t] += v;
                possible[t] += title.maxscore;
            }
            if (drops && c.dropflags[t] == 2 && candidate) {
                if (c.dropabs && missing) {
                    // The missing mark becomes the type's low; returning false stops the visit of
                    // the title's remaining types.
                    low[t] = missinglow;
                    return false;  // looked at for no further type
                }
                // The lowest percentage is kept with its value, maximum and weight, so that the
                // title can be taken back out below.
                if (p < low[t]) {
                    low[t] = p;
                    lowvalue[t] = v;
                    lowmax[t] = title.maxscore;
                    lowweight[t] = w;
                }
            }
            return true;
        });
    }

    if (c.dropsingle) {
        droplowest(low);
    }
    for (int t = 1; t <= ntypes; ++t) {
        // Applied only to a real low (from 0 up to lowstart); it removes the title's weighted part
        // and its weight.
        if (c.dropflags[t] == 2 && low[t] >= Currency() && low[t] < lowstart) {
            --counts[t];
            earned[t] -= lowvalue[t];
            possible[t] -= lowmax[t];
            sum -= quotient(lowweight[t] * low[t], 100);
            weight -= lowweight[t];
        }
    }
    // A weight below 1 gives 0 rather than a division by zero or near zero; extra credit is added
    // on top, undivided.
    curavg = weight >= 1 ? extra + quotient(hundredfold(sum), weight.toDouble()) : Currency();
}

// Per type, weight times earned / possible; types without a graded title give their weight up.
// Type A weight 60 at 45/50 gives 54; type B weight 40 ungraded makes the total 60, so the average
// is 5400 / 60 = 90. With noredist the total is 100 again, giving 54.
void avgpercents(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    ClassRec& c = workclass();
    clear(counts, earned, possible);
    singlecandidates(c);
    const TypeTable types;
    const Marks marks;

    TypeAmounts low;
    low.fill(lowstart);
    TypeAmounts lowvalue;
    lowvalue.fill(missinglow);
    TypeCounts lowmax{};

    const int n = titlecount(c);
    for (int i = 1; i <= n; ++i) {
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(i)];
        std::string_view m = trim(marks[i]);
        bool drops = droppable(title);
        bool missing = ismissing(m);
        Currency v = missing ? Currency() : gradevalue(m, c.lettervalues);
        Currency p = missing ? Currency() : percent(v, title.maxscore);
        eachtype(types.mask(title.itemtype), [&](int t) {
            if (missing) {
                // With dropabs a missing mark sets lowvalue to missinglow, which fails the test at
                // the removal, so that type drops nothing.
                if (drops && !types.extra(t) && c.dropflags[t] == 2 && c.dropabs) {
                    low[t] = missinglow;
                    lowvalue[t] = missinglow;
                }
                return true;
            }
            earned[t] += v;
            ++counts[t];
            possible[t] += title.maxscore;
            // CUT and NON marks never become the low.
            if (drops && c.dropflags[t] == 2 && !iszero(m) && p < low[t]) {
                low[t] = p;
                lowvalue[t] = v;
                lowmax[t] = title.maxscore;
            }
            return true;
        });
    }
    // A type without a graded title is marked by earned -1; the count tells it apart from a
    // type whose marks happen to add up to -1.
    for (int t = 1; t <= ntypes; ++t) {
        if (counts[t] == 0) {
            earned[t] = -1;
        }
    }

    if (c.dropsingle) {
        droplowest(low);
    }
    for (int t = 1; t <= ntypes; ++t) {
        if (counts[t] > 0 && c.dropflags[t] == 2 && lowvalue[t] > missinglow) {
            earned[t] -= lowvalue[t];
            --counts[t];
            possible[t] -= lowmax[t];
            if (counts[t] == 0) {
                earned[t] = -1;
            }
        }
    }

    int total = 100;  // weight in force, a whole number
    Currency avg;
    Currency extra;
    for (int t = 1; t <= ntypes; ++t) {
        if (counts[t] > 0 && possible[t] != Currency()) {
            Currency s = Currency::fromDouble(c.typeweights[t].toDouble() *
                                          (earned[t].toDouble() / possible[t].toDouble()));
            if (types.extra(t)) {
                extra = s;
            } else {
                avg += s;
            }
        }
        if (!types.extra(t) && counts[t] == 0) {
            // Rounded to a whole number after taking away the type's weight.
            total = static_cast<int>((Currency(total) - c.typeweights[t]).toWhole());
        }
    }
    // With no regular type contributing, avg stays 0 and is not rescaled.
    if (avg != Currency() && total != 0) {
        if (c.noredist) {
            total = 100;
        }
        avg = quotient(hundredfold(avg), total);
    }
    curavg = avg + extra;
}

// Resets every flag to 1, then picks the type with the smallest low, the first on ties. Lows 80,
// 65 and 1000 choose type 2; if any type holds missinglow, no type is chosen.
void droplowest(const TypeAmounts& lowest)
{
    ClassRec& c = workclass();
    Currency m = lowstart;
    int chosen = 0;
    for (int t = 1; t <= ntypes; ++t) {
        c.dropflags[t] = 1;
        if (lowest[t] < m) {
            m = lowest[t];
            chosen = t;
        }
    }
    if (m > missinglow && chosen != 0) {
        c.dropflags[chosen] = 2;
    }
}

// Sums earned points over titles whose count flag is 1. The possible total starts from
// totalpoints, already without extra credit, and loses the maximum of each missing regular title;
// extra-credit points still add to earned.
void avgpoints(Currency& earnedtotal, Currency& possibletotal, TypeCounts& counts,
               TypeAmounts& earned, TypeAmounts& possible)
{
    const ClassRec& c = workclass();
    clear(counts, earned, possible);
    long long total = totalpoints;
    if (total == 0) {
        totalpossible();
        total = totalpoints;
    }
    const TypeTable types;
    const Marks marks;
    // Whole points scaled into Currency's raw units.
    Currency pt = Currency::fromRaw(total * 10000);
    Currency et;

    const int n = titlecount(c);
    for (int i = 1; i <= n; ++i) {
        if (entry(c.countflags, i) != 1) {
            continue;
        }
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(i)];
        std::string_view m = rtrim(marks[i]);
        bool missing = ismissing(m);
        if (missing && rtrim(title.itemtype) != "X") {
            pt -= title.maxscore;
        }
        Currency v = missing ? Currency() : gradevalue(m, c.lettervalues);
        et += v;
        if (!missing) {
            eachtype(types.mask(title.itemtype), [&](int t) {
                ++counts[t];
                possible[t] += title.maxscore;
                earned[t] += v;
                return true;
            });
        }
    }
    // Both totals are final before curavg is written: curavg may be the earned total itself.
    earnedtotal = et;
    possibletotal = pt;
    // A possible total of 0 gives an average of 0.
    curavg = pt == Currency() ? Currency() : quotient(hundredfold(et), pt.toDouble());
}

// Only types with a positive weight, and the extra type, count. Weight 2 at 40/50 and weight 1 at
// 30/50: we 110, wp 150, pt 100, so et = 100 * 110 / 150 = 73.3333, also the average.
void avgpointtypes(Currency& earnedtotal, Currency& possibletotal, TypeCounts& counts,
                   TypeAmounts& earned, TypeAmounts& possible)
{
    const ClassRec& c = workclass();
    clear(counts, earned, possible);
    const TypeTable types;
    const Marks marks;
    Currency pt;

    const int n = titlecount(c);
    for (int i = 1; i <= n; ++i) {
        if (entry(c.countflags, i) != 1) {
            continue;
        }
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(i)];
        std::string_view m = trim(marks[i]);
        if (ismissing(m)) {
            continue;
        }
        Currency v = gradevalue(m, c.lettervalues);
        eachtype(types.mask(title.itemtype), [&](int t) {
            if (c.typeweights[t] > Currency() || t == extratype) {
                ++counts[t];
                if (!types.extra(t)) {
                    pt += title.maxscore;
                }
                possible[t] += title.maxscore;
                earned[t] += v;
            }
            return true;
        });
    }

    Currency we;
    Currency wp;
    for (int t = 1; t <= ntypes; ++t) {
        if (!types.extra(t) && c.typeweights[t] > Currency()) {
            we += c.typeweights[t] * earned[t];
            wp += c.typeweights[t] * possible[t];
        }
    }
    Currency et;
    Currency avg;
    if (we != Currency() && wp != Currency()) {
        // Extra-credit points join the earned total after the weighting.
        et = quotient(we * pt, wp.toDouble()) + earned[extratype];
        if (pt != Currency()) {
            avg = Currency::fromDouble(et.toDouble() / pt.toDouble() * 100);
        }
    }
    earnedtotal = et;
    possibletotal = pt;
    curavg = avg;
}

// Counts every title's maximum under its types regardless of marks or count flags; earned stays 0.
void catpossible(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    const ClassRec& c = workclass();
    clear(counts, earned, possible);
    const TypeTable types;
    const int n = titlecount(c);
    for (int i = 1; i <= n; ++i) {
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(i)];
        eachtype(types.mask(title.itemtype), [&](int t) {
            ++counts[t];
            possible[t] += title.maxscore;
            return true;
        });
    }
}

// Like catpossible but only for titles with a mark that is not missing; the untrimmed mark goes to
// gradevalue.
void catearned(TypeCounts& counts, TypeAmounts& earned, TypeAmounts& possible)
{
    const ClassRec& c = workclass();
    clear(counts, earned, possible);
    const TypeTable types;
    const Marks marks;
    const int n = titlecount(c);
    for (int i = 1; i <= n; ++i) {
        std::string_view m = marks[i];
        if (ismissing(rtrim(m))) {
            continue;
        }
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(i)];
        Currency v = gradevalue(m, c.lettervalues);
        eachtype(types.mask(title.itemtype), [&](int t) {
            ++counts[t];
            earned[t] += v;
            possible[t] += title.maxscore;
            return true;
        });
    }
}

// Adds the maxima of counted, non-extra titles to the value already in totalpoints.
void totalpossible()
{
    const ClassRec& c = workclass();
    long long sum = totalpoints;
    const int n = titlecount(c);
    for (int j = 1; j <= n; ++j) {
        const GradeTitleRec& title = c.titles[static_cast<std::size_t>(j)];
        if (entry(c.countflags, j) == 1 && trim(title.itemtype) != "X") {
            sum += title.maxscore;
        }
    }
    totalpoints = sum;
}

}  // namespace tw
