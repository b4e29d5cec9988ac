// The four grading methods, one table of cases each, worked out by hand from the rules.
#include <gtest/gtest.h>

#include <optional>

#include "core/globals.h"
#include "core/marks.h"
#include "grading/averages.h"
#include "gradingtest.h"
#include "support/germanlocale.h"

using namespace tw;
using namespace gradingtest;

namespace {

// Expected figures for one grade type: how many marks counted, and the earned and possible sums as
// decimal text for cur.
struct TypeSums {
    int type;
    int count;
    const char* earned;
    const char* possible;
};

// One hand-worked case: titles, one student's marks, the scheme, and the expected average at four
// places, plus optional per-type sums, drop flags, point totals and custom types.
struct AvgCase {
    const char* name;
    std::vector<TitleDef> titles;
    std::vector<std::string> marks;  // one student
    SchemeDef scheme;
    const char* average;
    std::vector<TypeSums> sums = {};
    // When set, every type 1 to 26 is checked: listed types must have drop flag 2 and all others
    // 1, so an empty list means nothing is left dropped.
    std::optional<std::vector<int>> flagged = {};  // types with drop flag 2 afterwards
    // Compared only when set, and possibletotal must then be set as well, because both go through
    // cur.
    const char* earnedtotal = nullptr;              // points methods
    const char* possibletotal = nullptr;
    // Pairs of custom-category entry and its text, written into the class before it is used.
    std::vector<std::pair<int, std::string>> custom = {};  // customcats entries
};

// Lets gtest print the case's name instead of a byte dump when a parameterised test fails.
std::ostream& operator<<(std::ostream& os, const AvgCase& c) { return os << c.name; }

// Runs the method's own routine (the totals come only from the points routines) and checks
// that studentavg gives the same.
void runcase(const AvgCase& k)
{
    ClassRec c = buildclass(k.titles, {k.marks}, k.scheme);
    for (const auto& [entry, text] : k.custom) {
        c.customcats[static_cast<std::size_t>(entry)] = text;
    }
    // The routines read and write classes[1], not c, which is why the drop flags are later checked
    // there.
    useclass(c);
    TypeCounts counts;
    TypeAmounts earned;
    TypeAmounts possible;
    Currency et;
    Currency pt;
    // Only methods 0 to 3 have a direct routine, and et and pt are filled only by the two points
    // routines.
    switch (k.scheme.method) {
    case 0: avgweights(counts, earned, possible); break;
    case 1: avgpercents(counts, earned, possible); break;
    case 2: avgpoints(et, pt, counts, earned, possible); break;
    case 3: avgpointtypes(et, pt, counts, earned, possible); break;
    }
    EXPECT_EQ(fourplaces(curavg), k.average);
    for (const TypeSums& s : k.sums) {
        EXPECT_EQ(counts[s.type], s.count) << "type " << s.type;
        EXPECT_EQ(fourplaces(earned[s.type]), fourplaces(cur(s.earned))) << "type " << s.type;
        EXPECT_EQ(fourplaces(possible[s.type]), fourplaces(cur(s.possible))) << "type " << s.type;
    }
    if (k.flagged) {
        // Types run from 1 to 26, so index 0 is never checked.
        for (int t = 1; t <= 26; ++t) {
            bool two = std::find(k.flagged->begin(), k.flagged->end(), t) != k.flagged->end();
            EXPECT_EQ(fourplaces(classes[1].dropflags[t]), two ? "2.0000" : "1.0000")
                << "drop flag of type " << t;
        }
    }
    if (k.earnedtotal) {
        EXPECT_EQ(fourplaces(et), fourplaces(cur(k.earnedtotal)));
        EXPECT_EQ(fourplaces(pt), fourplaces(cur(k.possibletotal)));
    }

    Currency direct = curavg;
    // The class is loaded again because the direct routine may have changed classes[1], for
    // example its drop flags; studentavg must start from the same state to give a fair comparison.
    useclass(c);
    studentavg(counts, earned, possible);
    EXPECT_EQ(fourplaces(curavg), fourplaces(direct)) << "studentavg";
}

// A weighted title whose maximum defaults to 100; D makes it droppable, P builds a points title
// with weight "0", and PD builds a droppable counted points title.
TitleDef W(const char* type, const char* weight, int max = 100, bool drop = false)
{
    return {type, max, weight, drop, true};
}
TitleDef D(const char* type, const char* weight, int max = 100) { return W(type, weight, max, true); }
TitleDef P(const char* type, int max, bool counted = true) { return {type, max, "0", false, counted}; }
TitleDef PD(const char* type, int max = 100) { return {type, max, "0", true, true}; }

SchemeDef m0() { return scheme(0); }
SchemeDef m0drop(std::vector<int> types, bool dropabs = false)
{
    SchemeDef s = scheme(0);
    s.droptype = true;
    s.dropabs = dropabs;
    s.droptypes = std::move(types);
    return s;
}
// preset fills droptypes alongside the single drop, so a case can name extra credit (type 13)
// among the droppable types and still see it left alone.
SchemeDef m0single(bool dropabs = false, std::vector<int> preset = {})
{
    SchemeDef s = scheme(0);
    s.dropsingle = true;
    s.dropabs = dropabs;
    s.droptypes = std::move(preset);
    return s;
}
SchemeDef withweights(int method, std::vector<std::pair<int, const char*>> w)
{
    SchemeDef s = scheme(method);
    s.typeweights = std::move(w);
    return s;
}

// ---- method 0: weights per grade title -------------------------------------------------------

class Method0 : public testing::TestWithParam<AvgCase> {};
TEST_P(Method0, Average) { runcase(GetParam()); }

// In the cases, T is type 12, Q 10, X 13, A 1, FE 5 and CA 2. In "drop by type", one A 60 is
// dropped and the rest give (60*20 + 90*20 + 80*40) / 80 = 77.5. With a tie, the first A (30 of
// 50, also 60%) is dropped, giving (60*30 + 90*50) / 80 = 78.75. Extra credit adds 100% * 5 / 100
// = 5 to the 90 of the others.
INSTANTIATE_TEST_SUITE_P(Cases, Method0, testing::Values(
    AvgCase{"every mark NEW gives 0", {W("T ", "50"), W("Q ", "50")}, {"NEW", "NEW"}, m0(),
            "0.0000", {{12, 0, "0", "0"}}},
    AvgCase{"ABS is left out with its weight", {W("T ", "50"), W("Q ", "50")}, {"80", "ABS"}, m0(),
            "80.0000", {{12, 1, "80", "100"}, {10, 0, "0", "0"}}},
    AvgCase{"EXC is left out with its weight", {W("T ", "50"), W("Q ", "50")}, {"80", "EXC"}, m0(),
            "80.0000"},
    AvgCase{"NEW is left out with its weight", {W("T ", "50"), W("Q ", "50")}, {"80", "NEW"}, m0(),
            "80.0000"},
    AvgCase{"CUT counts as 0", {W("T ", "50"), W("Q ", "50")}, {"80", "CUT"}, m0(), "40.0000",
            {{10, 1, "0", "100"}}},
    AvgCase{"NON counts as 0", {W("T ", "50"), W("Q ", "50")}, {"80", "NON"}, m0(), "40.0000"},
    AvgCase{"percentage brought to four places", {W("T ", "100", 3)}, {"2"}, m0(), "66.6667"},
    AvgCase{"marks trimmed before they are read", {W("T ", "50"), W("Q ", "50")}, {" A ", " ABS "},
            m0(), "95.0000"},
    AvgCase{"extra credit added on top", {W("T ", "50"), W("Q ", "50"), W("X ", "5")},
            {"90", "90", "100"}, m0(), "95.0000", {{13, 1, "100", "100"}}},
    AvgCase{"missing extra credit adds nothing, takes no weight",
            {W("T ", "50"), W("Q ", "50"), W("X ", "5")}, {"90", "90", "NEW"}, m0(), "90.0000",
            {{13, 0, "0", "0"}}},
    AvgCase{"drop by type: first of two 60s",
            {D("A ", "20"), D("A ", "20"), D("A ", "20"), W("FE", "40")}, {"60", "60", "90", "80"},
            m0drop({1}), "77.5000", {{1, 2, "150", "200"}, {5, 1, "80", "100"}}},
    AvgCase{"drop flag off: nothing dropped",
            {D("A ", "20"), D("A ", "20"), D("A ", "20"), W("FE", "40")}, {"60", "60", "90", "80"},
            m0drop({}), "74.0000", {{1, 3, "210", "300"}}},
    AvgCase{"tie in a type: the first lowest title is dropped",
            {D("A ", "20", 50), D("A ", "30"), W("FE", "50")}, {"30", "60", "90"}, m0drop({1}),
            "78.7500", {{1, 1, "60", "100"}}},
    AvgCase{"only droppable titles are dropped",
            {W("A ", "20"), D("A ", "20"), D("A ", "20"), W("FE", "40")}, {"60", "70", "90", "85"},
            m0drop({1}), "80.0000", {{1, 2, "150", "200"}}},
    AvgCase{"CUT is never the dropped grade",
            {D("A ", "20"), D("A ", "20"), D("A ", "20"), W("FE", "40")},
            {"CUT", "70", "95", "100"}, m0drop({1}), "73.7500", {{1, 2, "95", "200"}}},
    AvgCase{"dropabs: a missing droppable mark stops the drop in its type",
            {D("A ", "20"), D("A ", "20"), D("A ", "20"), W("FE", "40")},
            {"ABS", "60", "90", "80"}, m0drop({1}, true), "77.5000", {{1, 2, "150", "200"}}},
    AvgCase{"without dropabs a missing mark is passed over",
            {D("A ", "20"), D("A ", "20"), D("A ", "20"), W("FE", "40")},
            {"ABS", "60", "90", "80"}, m0drop({1}), "83.3333", {{1, 1, "90", "100"}}},
    AvgCase{"single lowest over all types",
            {D("T ", "25"), D("T ", "25"), D("Q ", "25"), D("Q ", "25")}, {"70", "90", "80", "60"},
            m0single(), "80.0000", {{10, 1, "80", "100"}, {12, 2, "160", "200"}},
            std::vector<int>{10}},
    AvgCase{"single lowest: a tie goes to the lower type number",
            {D("CA", "25"), D("FE", "25"), W("T ", "50")}, {"70", "70", "90"}, m0single(),
            "83.3333", {{2, 0, "0", "0"}, {5, 1, "70", "100"}}, std::vector<int>{2}},
    AvgCase{"single lowest: a missing droppable mark (dropabs) stops every drop",
            {D("T ", "25"), D("T ", "25"), D("Q ", "50")}, {"70", "90", "ABS"}, m0single(true),
            "80.0000", {{12, 2, "160", "200"}}, std::vector<int>{}},
    AvgCase{"extra credit is never dropped by type",
            {W("T ", "100"), D("X ", "10", 10)}, {"80", "0"}, m0drop({13}), "80.0000",
            {{13, 1, "0", "10"}}},
    AvgCase{"extra credit is never the single lowest",
            {D("T ", "50"), D("T ", "50"), D("X ", "10", 10)}, {"80", "90", "0"},
            m0single(false, {13}), "90.0000", {{12, 1, "90", "100"}}, std::vector<int>{12}},
    AvgCase{"a missing extra-credit mark does not stop the single drop",
            {D("T ", "50"), D("T ", "50"), D("X ", "10", 10)}, {"80", "90", "NEW"},
            m0single(true, {13}), "90.0000", {}, std::vector<int>{12}},
    AvgCase{"no grade titles", {}, {}, m0(), "0.0000"}));

// ---- method 1: weights per grade type ---------------------------------------------------------

SchemeDef m1(std::vector<std::pair<int, const char*>> w) { return withweights(1, std::move(w)); }
// Method 1 with drops by type turned on for the listed types; dropabs lets a missing droppable
// mark block the drop.
SchemeDef m1drop(std::vector<std::pair<int, const char*>> w, std::vector<int> types,
                  bool dropabs = false)
{
    SchemeDef s = m1(std::move(w));
    s.droptype = true;
    s.dropabs = dropabs;
    s.droptypes = std::move(types);
    return s;
}
// Method 1 with the single lowest drop; unlike m0single, no droppable types are preset.
SchemeDef m1single(std::vector<std::pair<int, const char*>> w, bool dropabs = false)
{
    SchemeDef s = m1(std::move(w));
    s.dropsingle = true;
    s.dropabs = dropabs;
    return s;
}
// Method 1 with the weight of a type that has no graded title kept instead of shared out among the
// other types.
SchemeDef m1noredist(std::vector<std::pair<int, const char*>> w)
{
    SchemeDef s = m1(std::move(w));
    s.noredist = true;
    return s;
}

class Method1 : public testing::TestWithParam<AvgCase> {};
TEST_P(Method1, Average) { runcase(GetParam()); }

// In method 1, an empty type's earned sum is expected as -1, not 0. Shared weight: with HW empty,
// T 80 and Q 90 split the whole 100 equally, giving 85. With noredist, 80*0.4 + 90*0.4 = 68. Extra
// credit: Q is empty, so T alone gives 80, and then 5 of 10 at weight 10 adds 5, giving 85.
INSTANTIATE_TEST_SUITE_P(Cases, Method1, testing::Values(
    AvgCase{"every mark NEW gives 0", {P("T ", 100), P("Q ", 100)}, {"NEW", "NEW"},
            m1({{12, "50"}, {10, "50"}}), "0.0000",
            {{12, 0, "-1", "0"}, {10, 0, "-1", "0"}, {1, 0, "-1", "0"}, {26, 0, "-1", "0"}}},
    AvgCase{"a type without a graded title shares its weight out",
            {P("T ", 100), P("Q ", 100), P("HW", 100)}, {"80", "90", "NEW"},
            m1({{12, "40"}, {10, "40"}, {6, "20"}}), "85.0000", {{6, 0, "-1", "0"}}},
    AvgCase{"noredist keeps the weight of a type without a graded title",
            {P("T ", 100), P("Q ", 100), P("HW", 100)}, {"80", "90", "NEW"},
            m1noredist({{12, "40"}, {10, "40"}, {6, "20"}}), "68.0000"},
    AvgCase{"a weight with a fraction is taken off rounded (67, not 66.667)",
            {P("T ", 100), P("Q ", 100), P("HW", 100)}, {"80", "90", "NEW"},
            m1({{12, "33.333"}, {10, "33.334"}, {6, "33.333"}}), "84.5776"},
    AvgCase{"extra credit type added after the scaling",
            {P("T ", 100), P("Q ", 100), P("X ", 10)}, {"80", "NEW", "5"},
            m1({{12, "50"}, {10, "50"}, {13, "10"}}), "85.0000", {{13, 1, "5", "10"}}},
    AvgCase{"CUT and NON count as zero in their type",
            {P("T ", 100), P("T ", 100), P("T ", 100)}, {"80", "CUT", "NON"}, m1({{12, "100"}}),
            "26.6667", {{12, 3, "80", "300"}}},
    AvgCase{"ABS, EXC and NEW are left out of their type",
            {P("T ", 100), P("T ", 100), P("T ", 100), P("T ", 100)}, {"80", "ABS", "EXC", "NEW"},
            m1({{12, "100"}}), "80.0000", {{12, 1, "80", "100"}}},
    AvgCase{"drop by type", {PD("T "), PD("T "), PD("T ")}, {"60", "80", "100"},
            m1drop({{12, "100"}}, {12}), "90.0000", {{12, 2, "180", "200"}}},
    AvgCase{"tie in a type: the first lowest title is dropped",
            {PD("T ", 50), PD("T "), PD("T ")}, {"30", "60", "90"}, m1drop({{12, "100"}}, {12}),
            "75.0000", {{12, 2, "150", "200"}}},
    AvgCase{"dropabs: a missing droppable mark stops the drop in its type",
            {PD("T "), PD("T "), PD("T ")}, {"ABS", "60", "100"},
            m1drop({{12, "100"}}, {12}, true), "80.0000", {{12, 2, "160", "200"}}},
    AvgCase{"without dropabs a missing mark is passed over", {PD("T "), PD("T "), PD("T ")},
            {"ABS", "60", "100"}, m1drop({{12, "100"}}, {12}), "100.0000",
            {{12, 1, "100", "100"}}},
    AvgCase{"a drop that empties a type shares its weight out", {PD("T "), P("Q ", 100)},
            {"60", "80"}, m1drop({{12, "50"}, {10, "50"}}, {12}), "80.0000",
            {{12, 0, "-1", "0"}}},
    AvgCase{"CUT is never the dropped grade", {PD("T "), PD("T "), PD("T ")}, {"CUT", "70", "95"},
            m1drop({{12, "100"}}, {12}), "47.5000", {{12, 2, "95", "200"}}},
    AvgCase{"single lowest over all types", {PD("T "), PD("T "), PD("Q "), PD("Q ")},
            {"70", "90", "60", "100"}, m1single({{12, "50"}, {10, "50"}}), "90.0000",
            {{10, 1, "100", "100"}}, std::vector<int>{10}},
    AvgCase{"single lowest: a tie goes to the lower type number",
            {PD("CA"), PD("CA"), PD("FE"), PD("FE")}, {"70", "100", "70", "100"},
            m1single({{2, "50"}, {5, "50"}}), "92.5000", {{2, 1, "100", "100"}},
            std::vector<int>{2}},
    AvgCase{"single lowest: a missing droppable mark (dropabs) stops every drop",
            {PD("T "), PD("T "), PD("Q "), PD("Q ")}, {"70", "90", "ABS", "100"},
            m1single({{12, "50"}, {10, "50"}}, true), "90.0000", {{12, 2, "160", "200"}},
            std::vector<int>{}},
    AvgCase{"a title of the class's own type", {P("T ", 100), P("LS", 10)}, {"80", "10"},
            m1({{12, "50"}, {14, "50"}}), "90.0000", {{14, 1, "10", "10"}}, {}, nullptr, nullptr,
            {{1, "Lab Safety~LS"}}},
    AvgCase{"a title of no known type is in no type", {P("T ", 100), P("ZZ", 100)}, {"80", "0"},
            m1({{12, "100"}}), "80.0000", {{12, 1, "80", "100"}}},
    AvgCase{"blank type is type 26", {P("T ", 100), P("  ", 100)}, {"80", "60"},
            m1({{12, "50"}, {26, "50"}}), "70.0000", {{26, 1, "60", "100"}}},
    AvgCase{"no grade titles", {}, {}, m1({{12, "100"}}), "0.0000"}));

// ---- method 2: points -----------------------------------------------------------------------------

class Method2 : public testing::TestWithParam<AvgCase> {};
// Methods 2 and 3 also report earned and possible point totals, which these cases check.
TEST_P(Method2, Average) { runcase(GetParam()); }

// "sums by type" works as (40 + 15) / (50 + 20) = 78.5714. In the trailing-blank case, "B+ " reads
// as a letter worth 88, while " NEW" keeps its leading blank and counts as 0 of 100, giving 88 /
// 200 = 44.
INSTANTIATE_TEST_SUITE_P(Cases, Method2, testing::Values(
    AvgCase{"EXC takes its points out of the possible total", {P("T ", 100), P("Q ", 100)},
            {"90", "EXC"}, scheme(2), "90.0000", {{12, 1, "90", "100"}, {10, 0, "0", "0"}}, {}, "90",
            "100"},
    AvgCase{"extra credit adds points, not possible points",
            {P("T ", 100), P("Q ", 100), P("X ", 10)}, {"90", "EXC", "10"}, scheme(2), "100.0000",
            {{13, 1, "10", "10"}}, {}, "100", "100"},
    AvgCase{"missing extra credit takes nothing from the possible total",
            {P("T ", 100), P("X ", 10)}, {"80", "NEW"}, scheme(2), "80.0000", {}, {}, "80", "100"},
    AvgCase{"a title not counted is ignored even when graded",
            {P("T ", 100), P("Q ", 100, false)}, {"90", "10"}, scheme(2), "90.0000",
            {{10, 0, "0", "0"}}, {}, "90", "100"},
    AvgCase{"every mark NEW: possible total 0", {P("T ", 100), P("Q ", 50)}, {"NEW", "ABS"}, scheme(2),
            "0.0000", {}, {}, "0", "0"},
    AvgCase{"CUT and NON count as zero", {P("T ", 100), P("Q ", 100), P("Q ", 100)},
            {"90", "CUT", "NON"}, scheme(2), "30.0000", {{10, 2, "0", "200"}}, {}, "90", "300"},
    AvgCase{"sums by type", {P("T ", 50), P("T ", 50), P("Q ", 20)}, {"40", "ABS", "15"}, scheme(2),
            "78.5714", {{12, 1, "40", "50"}, {10, 1, "15", "20"}}, {}, "55", "70"},
    AvgCase{"only trailing blanks are removed from a mark", {P("T ", 100), P("Q ", 100)},
            {"B+ ", " NEW"}, scheme(2), "44.0000", {{10, 1, "0", "100"}}, {}, "88", "200"},
    AvgCase{"no grade titles", {}, {}, scheme(2), "0.0000", {}, {}, "0", "0"}));

// ---- method 3: points with weights per type -----------------------------------------------------

SchemeDef m3(std::vector<std::pair<int, const char*>> w) { return withweights(3, std::move(w)); }

// Method 3 works each type's percentage and then weights it.
class Method3 : public testing::TestWithParam<AvgCase> {};
TEST_P(Method3, Average) { runcase(GetParam()); }

// For example, A at 45/50 is 90%, times 60, which is 54; CA at 40/50 is 80%, times 40, which is
// 32; together they give 86, matching the earned total of 86 out of 100 possible. When only A is
// graded, its 90% stands alone.
INSTANTIATE_TEST_SUITE_P(Cases, Method3, testing::Values(
    AvgCase{"weights 60/40 over 45 of 50 and 40 of 50", {P("A ", 50), P("CA", 50)}, {"45", "40"},
            m3({{1, "60"}, {2, "40"}}), "86.0000", {{1, 1, "45", "50"}, {2, 1, "40", "50"}}, {},
            "86", "100"},
    AvgCase{"extra credit points added unweighted", {P("A ", 50), P("CA", 50), P("X ", 5)},
            {"45", "40", "5"}, m3({{1, "60"}, {2, "40"}}), "91.0000", {{13, 1, "5", "5"}}, {},
            "91", "100"},
    AvgCase{"a type without weight is left out", {P("A ", 50), P("CA", 50), P("L ", 10)},
            {"45", "40", "0"}, m3({{1, "60"}, {2, "40"}}), "86.0000", {{7, 0, "0", "0"}}, {},
            "86", "100"},
    AvgCase{"a type without a graded title", {P("A ", 50), P("CA", 50)}, {"45", "NEW"},
            m3({{1, "60"}, {2, "40"}}), "90.0000", {{2, 0, "0", "0"}}, {}, "45", "50"},
    AvgCase{"a title not counted is ignored", {P("A ", 50), P("CA", 50), P("CA", 50, false)},
            {"45", "40", "0"}, m3({{1, "60"}, {2, "40"}}), "86.0000", {{2, 1, "40", "50"}}, {},
            "86", "100"},
    AvgCase{"CUT counts as zero", {P("A ", 50), P("CA", 50), P("CA", 50)}, {"45", "40", "CUT"},
            m3({{1, "60"}, {2, "40"}}), "61.4286", {{2, 2, "40", "100"}}, {}, "92.1429", "150"},
    AvgCase{"the earned total is brought to four places first",
            {P("T ", 30), P("T ", 20), P("Q ", 50)}, {"10", "NEW", "20"},
            m3({{12, "60"}, {10, "40"}}), "36.8421", {}, {}, "29.4737", "80"},
    AvgCase{"every mark NEW", {P("A ", 50), P("CA", 50), P("X ", 5)}, {"NEW", "EXC", "ABS"},
            m3({{1, "60"}, {2, "40"}}), "0.0000", {}, {}, "0", "0"},
    AvgCase{"no grade titles", {}, {}, m3({{1, "60"}, {2, "40"}}), "0.0000", {}, {}, "0", "0"}));

// ---- across methods --------------------------------------------------------------------------------

TEST(StudentAvg, ChoosesTheRoutineByMethod)
{
    // Item weights 20/80, type weights 60/40: each method gives its own answer.
    SchemeDef s = withweights(0, {{12, "60"}, {10, "40"}});
    // One student: T at 40 of 50 (80%) with weight 20, and Q at 70 of 100 with weight 80. Method 0
    // gives 16 + 56 = 72, method 1 gives 48 + 28 = 76, method 2 gives 110 / 150 = 73.3333, and
    // method 5 is expected to give the method 0 answer.
    ClassRec c = buildclass({W("T ", "20", 50), W("Q ", "80")}, {{"40", "70"}}, s);
    const std::pair<int, const char*> expected[] = {
        {0, "72.0000"}, {1, "76.0000"}, {2, "73.3333"}, {3, "74.2857"}, {5, "72.0000"}};
    for (const auto& [method, average] : expected) {
        // Only the method changes between rounds, and useclass reloads the class each time, so
        // earlier rounds leave nothing behind.
        c.weightmethod = static_cast<Integer>(method);
        useclass(c);
        TypeCounts counts;
        TypeAmounts earned;
        TypeAmounts possible;
        studentavg(counts, earned, possible);
        EXPECT_EQ(fourplaces(curavg), average) << "method " << method;
    }
}

TEST(StudentAvg, LetterMarksCountAtTheClassValues)
{
    // "C" is worth 77 in this class; every method must use it, not the default 75.
    const std::pair<int, SchemeDef> schemes[] = {
        {0, m0()}, {1, m1({{12, "100"}})}, {2, scheme(2)}, {3, m3({{12, "100"}})}};
    for (const auto& [method, scheme] : schemes) {
        ClassRec c = buildclass({W("T ", "100")}, {{"C"}}, scheme);
        // Entry 8 of the letter values is the one a "C" mark reads, both in the average and in the
        // type's earned sum.
        c.lettervalues[8] = 77;
        useclass(c);
        TypeCounts counts;
        TypeAmounts earned;
        TypeAmounts possible;
        studentavg(counts, earned, possible);
        EXPECT_EQ(fourplaces(curavg), "77.0000") << "method " << method;
        EXPECT_EQ(fourplaces(earned[12]), "77.0000") << "method " << method;
    }
}

TEST(StudentAvg, PointsRoutinesMayWriteTheEarnedTotalIntoCuravg)
{
    // curavg is passed in as the earned-total output. With 100 possible points the earned total
    // (85 or 86) equals the average, so the checked value is the same whichever the routine writes
    // last.
    for (int method : {2, 3}) {
        ClassRec c = buildclass({P("A ", 50), P("CA", 50)}, {{"45", "40"}},
                                withweights(method, {{1, "60"}, {2, "40"}}));
        useclass(c);
        TypeCounts counts;
        TypeAmounts earned;
        TypeAmounts possible;
        Currency pt;
        if (method == 2) {
            avgpoints(curavg, pt, counts, earned, possible);
        } else {
            avgpointtypes(curavg, pt, counts, earned, possible);
        }
        EXPECT_EQ(fourplaces(curavg), method == 2 ? "85.0000" : "86.0000") << "method " << method;
    }
}

TEST(DropLowest, TheLowestTypeKeepsFlagTwo)
{
    // low holds one lowest value per type; a negative value stands for a missing mark.
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> lowest;  // others stay 1000
        int chosen;                                       // 0: none
    };
    const Case cases[] = {
        {"a tie goes to the lower type", {{2, "70"}, {5, "70"}}, 2},
        {"the lowest wins whatever its type number", {{3, "80"}, {20, "12.5"}}, 20},
        {"a missing mark as the lowest stops every drop", {{2, "70"}, {9, "-50"}}, 0},
        {"no candidate anywhere", {}, 0},
    };
    for (const Case& k : cases) {
        useclass(buildclass({}, {}, m0()));
        // Every flag starts at 2 so the test can see which types droplowest resets to 1 and which
        // one keeps its 2.
        classes[1].dropflags.fill(2);
        TypeAmounts low;
        low.fill(1000);
        for (const auto& [t, v] : k.lowest) {
            low[t] = cur(v);
        }
        droplowest(low);
        for (int t = 1; t <= 26; ++t) {
            EXPECT_EQ(fourplaces(classes[1].dropflags[t]), t == k.chosen ? "2.0000" : "1.0000")
                << k.name << ", type " << t;
        }
    }
}

// catpossible counts every title of a type whatever its mark, even when all marks are NEW; X goes
// to type 13, and ZZ goes to no type at all.
TEST(CategorySums, PossibleCountsEveryTitleOfEachType)
{
    ClassRec c = buildclass({P("T ", 100), P("T ", 50), P("X ", 10), P("ZZ", 20), P("Q ", 20)},
                            {{"NEW", "NEW", "NEW", "NEW", "NEW"}}, scheme(2));
    useclass(c);
    TypeCounts counts;
    TypeAmounts earned;
    TypeAmounts possible;
    // counts and earned are filled with 9 first, to show that catpossible resets them instead of
    // adding to them.
    counts.fill(9);
    earned.fill(9);
    catpossible(counts, earned, possible);
    EXPECT_EQ(counts[12], 2);
    EXPECT_EQ(fourplaces(possible[12]), "150.0000");
    EXPECT_EQ(counts[13], 1);
    EXPECT_EQ(fourplaces(possible[13]), "10.0000");
    EXPECT_EQ(counts[10], 1);
    for (int t = 0; t <= 26; ++t) {
        EXPECT_EQ(fourplaces(earned[t]), "0.0000");
        if (t != 10 && t != 12 && t != 13) {
            EXPECT_EQ(counts[t], 0) << "type " << t;
        }
    }
}

TEST(CategorySums, EarnedLeavesOutOnlyTheMissingMarks)
{
    ClassRec c = buildclass({P("T ", 100), P("T ", 50), P("X ", 10), P("Q ", 20), P("Q ", 20),
                             P("HW", 10)},
                            {{"80", "EXC", "NEW ", "B+ ", "CUT", " NEW"}}, scheme(2));
    useclass(c);
    TypeCounts counts;
    TypeAmounts earned;
    TypeAmounts possible;
    catearned(counts, earned, possible);
    // The EXC title of type T is left out of both the count and the possible sum, so only the
    // 100-point title remains.
    EXPECT_EQ(counts[12], 1);
    EXPECT_EQ(fourplaces(earned[12]), "80.0000");
    EXPECT_EQ(fourplaces(possible[12]), "100.0000");
    EXPECT_EQ(counts[13], 0);  // "NEW " is missing once its trailing blank is gone
    EXPECT_EQ(counts[10], 2);  // a letter with a trailing blank, and CUT at 0
    EXPECT_EQ(fourplaces(earned[10]), "88.0000");
    EXPECT_EQ(fourplaces(possible[10]), "40.0000");
    EXPECT_EQ(counts[6], 1);   // " NEW" with a leading blank is a mark worth 0
    EXPECT_EQ(fourplaces(earned[6]), "0.0000");
}

// The one reader of marks, which the averages, the reports and the statistics share: a letter is
// the class's value of it, anything else its leading number with a full stop or a comma as the
// decimal point, in the C locale as under de_DE (where the C library's own reading takes a comma).
TEST(GradeValue, OneReaderOfMarksInEveryLocale)
{
    ClassRec c = buildclass({}, {}, m0());
    c.lettervalues[8] = 77;
    useclass(c);
    struct Case {
        const char* mark;
        const char* value;
    };
    // Blanks inside a number are skipped ("9 5" reads as 95), D works as an exponent like E, "&H"
    // reads hexadecimal, and results round to four places (87.555555 becomes 87.5556). A letter
    // counts only when it starts the mark, so " C", lower case and "A+x" all read 0.
    const Case cases[] = {
        {"85", "85.0000"},       {"85 ", "85.0000"},        {" 85", "85.0000"},       {"9 5", "95.0000"},
        {"0", "0.0000"},         {"007", "7.0000"},         {"89.5", "89.5000"},      {"20.007", "20.0070"},
        {"87.5555", "87.5555"},  {"87.555555", "87.5556"},  {"0.00005", "0.0000"},    {".5", "0.5000"},
        {"5.", "5.0000"},        {".", "0.0000"},           {"", "0.0000"},           {"  ", "0.0000"},
        {"-5", "-5.0000"},       {"+5", "5.0000"},          {"1E2", "100.0000"},      {"1D1", "10.0000"},
        {"&H10", "16.0000"},     {"85abc", "85.0000"},      {"A", "95.0000"},         {"A+", "99.0000"},
        {"C", "77.0000"},        {"C ", "77.0000"},         {" C", "0.0000"},         {"a", "0.0000"},
        {"A+x", "0.0000"},       {"NEW", "0.0000"},         {"123456789", "123456789.0000"},
        {"1234567890", "1234567890.0000"},                  {"99999.9999", "99999.9999"},
        {"12.34567", "12.3457"}, {"1492.5", "1492.5000"},   {"1492,5", "1492.5000"},
    };
    // The same cases run under the C locale and then under de_DE, so a comma decimal point or a
    // locale-dependent parse would show up as a failure.
    twtest::inbothlocales([&] {
        for (const Case& k : cases) {
            EXPECT_EQ(fourplaces(gradevalue(k.mark)), k.value) << "mark \"" << k.mark << "\"";
        }
    });
}

}  // namespace
