// Properties every grading method must keep, checked over many generated classes (drops off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/globals.h"
#include "grading/averages.h"
#include "gradingtest.h"

using namespace tw;
using namespace gradingtest;

namespace {

// A linear congruential generator on 64 bits: next returns the top 31 bits of the new state, and
// below(n) reduces that modulo n, so n must be positive. A fixed seed gives the same classes on
// every run.
struct Rng {
    std::uint64_t s;
    unsigned next()
    {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>(s >> 33);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }
    template <class T, std::size_t N>
    const T& pick(const T (&a)[N]) { return a[below(static_cast<int>(N))]; }
};

const int nstudents = 3;

// Out of 20 draws, 2 give a letter grade, 4 a special mark and 14 a number from 0 to max. With
// fractions, a third of the numbers get .5 or .25 added, which can take the mark past max.
std::string mark(Rng& rng, int max, bool fractions)
{
    static const char* letters[] = {"A", "B+", "C", "F"};
    static const char* specials[] = {"NEW", "ABS", "EXC", "CUT", "NON"};
    int r = rng.below(20);
    if (r < 2) {
        return rng.pick(letters);
    }
    if (r < 6) {
        return rng.pick(specials);
    }
    std::string m = std::to_string(rng.below(max + 1));
    if (fractions && rng.below(3) == 0) {
        m += rng.below(2) ? ".5" : ".25";
    }
    return m;
}

// Method 0: the regular titles share 100 equally (2 or 5 of them) and score whole percentages,
// so that removing one and sharing its weight out again is exact; extra credit on top.
ClassRec weightsclass(Rng& rng)
{
    static const int maxima[] = {1, 2, 4, 5, 10, 20, 25, 50, 100};
    static const char* types[] = {"A ", "CA", "Q ", "T ", "HW"};
    static const char* extraweights[] = {"1", "2.5", "5", "10"};
    // Two regular titles get 50 each and five get 20 each. From 0 to 2 extra-credit titles, each
    // with a maximum of 1 to 20, go in at random places.
    int regular = rng.below(2) ? 2 : 5;
    int extras = rng.below(3);
    std::vector<TitleDef> titles;
    for (int i = 0; i < regular; ++i) {
        titles.push_back({rng.pick(types), rng.pick(maxima), regular == 2 ? "50" : "20"});
    }
    for (int i = 0; i < extras; ++i) {
        TitleDef x{"X ", 1 + rng.below(20), rng.pick(extraweights)};
        titles.insert(titles.begin() + rng.below(static_cast<int>(titles.size()) + 1), x);
    }
    std::vector<std::vector<std::string>> marks(nstudents);
    for (auto& m : marks) {
        for (const TitleDef& t : titles) {
            m.push_back(mark(rng, t.maxscore, false));
        }
    }
    return buildclass(titles, marks, scheme(0));
}

// Methods 1 to 3: random titles; the weights of the regular types in use add up to 100, as the
// type-weights portal leaves them, and extra credit has a weight of its own.
ClassRec typesclass(Rng& rng, int method)
{
    static const char* types[] = {"A ", "CA", "Q ", "T ", "HW", "X "};
    static const int typenumbers[] = {1, 2, 10, 12, 6, 13};  // by position in types
    static const char* extraweights[] = {"0", "5", "10"};
    int n = 1 + rng.below(10);
    std::vector<TitleDef> titles;
    std::vector<int> used;
    for (int i = 0; i < n; ++i) {
        // Index 5 is extra credit; used collects each regular type number once, in order of first
        // use.
        int k = rng.below(6);
        // About one title in seven is not counted.
        titles.push_back({types[k], 1 + rng.below(100), "0", false, rng.below(7) != 0});
        if (k != 5 && std::find(used.begin(), used.end(), typenumbers[k]) == used.end()) {
            used.push_back(typenumbers[k]);
        }
    }
    std::vector<int> shares;
    int sum = 0;
    for (std::size_t u = 0; u < used.size(); ++u) {
        // About a quarter of the types get a share of 0, and the rest get 1 to 9.
        shares.push_back(rng.below(4) == 0 ? 0 : 1 + rng.below(9));
        sum += shares.back();
    }
    SchemeDef s = scheme(method);
    // The scheme keeps only c_str pointers, so room is reserved first; the push_backs then never
    // reallocate, and earlier pointers stay valid.
    static std::vector<std::string> texts;  // keeps the weight texts alive until the class is built
    texts.clear();
    texts.reserve(used.size() + 1);
    Currency left = 100;
    for (std::size_t u = 0; u < used.size(); ++u) {
        // Every type but the last gets its share of 100 cut to three decimals, and the last gets
        // what is left, so the weights add to exactly 100. Shares of 1 and 2 give 33.333 and
        // 66.667. When all shares are 0, std::max avoids a division by zero and the last type
        // takes the whole 100.
        Currency w = u + 1 == used.size()
                         ? left
                         : Currency::fromDouble(
                               std::floor(100000.0 * shares[u] / std::max(sum, 1)) / 1000);
        if (sum == 0 && u + 1 < used.size()) {
            w = 0;
        }
        left -= w;
        texts.push_back(shorttext(w));
        s.typeweights.push_back({used[u], texts.back().c_str()});
    }
    // Extra credit, type 13, gets a weight of its own outside the 100.
    s.typeweights.push_back({13, rng.pick(extraweights)});
    std::vector<std::vector<std::string>> marks(nstudents);
    for (auto& m : marks) {
        for (const TitleDef& t : titles) {
            m.push_back(mark(rng, t.maxscore, true));
        }
    }
    return buildclass(titles, marks, s);
}

ClassRec randomclass(Rng& rng, int method)
{
    return method == 0 ? weightsclass(rng) : typesclass(rng, method);
}

// Copies straight into slot 1 without useclass, so the letter tables from SetUp stay in place.
// studentavg leaves the result in curavg, and the per-type tables are discarded.
Currency averageof(const ClassRec& c, int student)
{
    classes[1] = c;
    curclass = 1;
    curindex = static_cast<Integer>(student);
    TypeCounts counts;
    TypeAmounts earned;
    TypeAmounts possible;
    studentavg(counts, earned, possible);
    return curavg;
}

// Letter grades and special marks begin with a letter, so only marks starting with a digit count
// as numeric.
bool numeric(const std::string& m) { return !m.empty() && m[0] >= '0' && m[0] <= '9'; }

// Removes title i from every parallel list and from each student's marks.
ClassRec without(const ClassRec& c, int i)
{
    ClassRec r = c;
    r.titles.erase(r.titles.begin() + i);
    r.itemweights.erase(r.itemweights.begin() + i);
    r.countflags.erase(r.countflags.begin() + i);
    for (int k = 1; k <= r.nstudents; ++k) {
        r.students[k].grades.erase(r.students[k].grades.begin() + i);
    }
    --r.ntitles;
    if (r.weightmethod == 0 && c.titles[i].itemtype != "X ") {
        // The teacher shares the weight out again: the regular titles add up to 100.
        int regular = 0;
        for (int j = 1; j <= r.ntitles; ++j) {
            regular += r.titles[j].itemtype != "X ";
        }
        for (int j = 1; j <= r.ntitles; ++j) {
            if (r.titles[j].itemtype != "X ") {
                // Two regular titles leave one at 100 and five leave four at 25, so the shared
                // weights are exact. The other methods keep their type weights unchanged.
                r.itemweights[j] = Currency::fromDouble(100.0 / regular);
            }
        }
    }
    return r;
}

class Properties : public testing::TestWithParam<int> {
protected:
    // Each test starts with an empty class made current, which also fills the letter tables that
    // averageof does not rebuild.
    void SetUp() override { useclass(buildclass({}, {}, scheme(0))); }
};

TEST_P(Properties, RaisingOneNumericMarkNeverLowersTheAverage)
{
    const int method = GetParam();
    // The seed depends on the method, so each instance sees its own classes.
    Rng rng{0x5EED0000u + static_cast<unsigned>(method)};
    const char* raises[] = {"0.25", "1", "5", "40"};
    int checked = 0;
    for (int trial = 0; trial < 400; ++trial) {
        ClassRec c = randomclass(rng, method);
        for (int k = 1; k <= nstudents; ++k) {
            for (int i = 1; i <= c.ntitles; ++i) {
                const std::string& m = c.students[k].grades[i];
                if (!numeric(m)) {
                    continue;
                }
                Currency before = averageof(c, k);
                ClassRec raised = c;
                // Raises the mark by 0.25 to 40, with no cap at the title's maximum.
                raised.students[k].grades[i] = shorttext(cur(m.c_str()) + cur(rng.pick(raises)));
                Currency after = averageof(raised, k);
                EXPECT_GE(after, before) << "method " << method << ", trial " << trial
                                         << ", student " << k << ", title " << i << ": " << m
                                         << " -> " << raised.students[k].grades[i] << " gives "
                                         << fourplaces(before) << " -> " << fourplaces(after);
                ++checked;
            }
        }
    }
    // Guards against a generator that yields too few numeric marks to raise.
    EXPECT_GT(checked, 1000);  // the generator must really produce numeric marks to raise
}

TEST_P(Properties, ExcusedMarkEqualsRemovingTheTitle)
{
    const int method = GetParam();
    Rng rng{0xE7C00000u + static_cast<unsigned>(method)};
    for (int trial = 0; trial < 400; ++trial) {
        ClassRec c = randomclass(rng, method);
        for (int i = 1; i <= c.ntitles; ++i) {
            for (int k = 1; k <= nstudents; ++k) {
                ClassRec excused = c;
                // An EXC mark must give the same four-place average as the class without that
                // title, for every title and every student.
                excused.students[k].grades[i] = "EXC";
                Currency withexc = averageof(excused, k);
                Currency removed = averageof(without(c, i), k);
                EXPECT_EQ(fourplaces(withexc), fourplaces(removed))
                    << "method " << method << ", trial " << trial << ", student " << k
                    << ", title " << i << " of type \"" << c.titles[i].itemtype << "\"";
            }
        }
    }
}

// Creates one instance per method 0 to 3, named Method0 to Method3.
INSTANTIATE_TEST_SUITE_P(Methods, Properties, testing::Values(0, 1, 2, 3),
                         [](const testing::TestParamInfo<int>& p) {
                             return "Method" + std::to_string(p.param);
                         });

}  // namespace
