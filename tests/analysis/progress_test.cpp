// One student's progress points, the chart title and the grade types offered.
#include <gtest/gtest.h>

#include "analysis/progress.h"
#include "analysistest.h"

using namespace tw;
using analysistest::putclass;
using analysistest::TitleSpec;

namespace {

// Builds a TitleSpec with one mark, for one student, under the given code, type and maximum.
TitleSpec title(const char* code, const char* type, int maxscore, std::string mark)
{
    TitleSpec t;
    t.code = code;
    t.type = type;
    t.maxscore = maxscore;
    t.marks = {std::move(mark)};
    return t;
}

}  // namespace

TEST(Progress, PointsOfEveryTitle)
{
    // The expected points are marks scaled to 100. 40 of 50 gives 80 and 45.5 gives 91. 47.25
    // gives 94.5, shown as 94, and 47.75 gives 95.5, shown as 96, so halves go to the even number.
    // The letter B, worth 85, gives 170. ABS, ABS with a trailing blank, and NEW all give 0.
    ClassRec& c = putclass({title("T1", "HW", 50, "40"), title("T2", "HW", 50, "ABS"),
                            title("T3", "HW", 50, "45.5"), title("T4", "Q ", 50, "B"),
                            title("T5", "Q ", 50, "47.25"), title("T6", "Q ", 50, "47.75"),
                            title("T7", "Q ", 100, "ABS "), title("T8", "Q ", 100, "NEW")});
    ProgressPoints p = graphallpoints(c, 1);
    EXPECT_EQ(p.labels, (std::vector<std::string>{"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8"}));
    EXPECT_EQ(p.values, (std::vector<double>{80, 0, 91, 170, 94, 96, 0, 0}));
}

TEST(Progress, StudentText)
{
    StudentRec s;
    s.firstname = " Jo ";
    s.lastname = "Smith  ";
    s.id = "77";
    const std::pair<int, const char*> cases[] = {
        {57, "JO SMITH"}, {68, "JO SMITH 77"}, {73, "77"}, {82, "77 JO SMITH"}};
    for (const auto& [mode, text] : cases) {
        EXPECT_EQ(studenttext(s, mode), text) << mode;
    }
}

TEST(Progress, ChosenTypesGroupThePoints)
{
    ClassRec& c = putclass({title("H1", "HW", 100, "10"), title("Q1", "Q ", 100, "50"),
                            title("H2", "HW", 100, "20"), title("H3", "HW", 100, "30"),
                            title("N1", "       (None)      ", 100, "99")});
    // Choosing only the type with a single title yields no points, and so does choosing no type.
    EXPECT_FALSE(graphsomepoints(c, 1, {"Q "}).has_value());
    EXPECT_FALSE(graphsomepoints(c, 1, {}).has_value());
    auto p = graphsomepoints(c, 1, {"HW", "Q "});
    ASSERT_TRUE(p.has_value());
    // Points are grouped by chosen type, each group in title order: H1, H2 and H3, then Q1. N1, of
    // type (None), is left out.
    EXPECT_EQ(p->labels, (std::vector<std::string>{"H1", "H2", "H3", "Q1"}));
    EXPECT_EQ(p->values, (std::vector<double>{10, 20, 30, 50}));

    // Only the types in use are offered, in type order; a title of no known type never is.
    std::vector<TypeEntry> types = typesinuse(c);
    ASSERT_EQ(types.size(), 2u);
    // The caption begins with the same two characters as its type code.
    EXPECT_EQ(types[0].code.substr(0, 2), types[0].caption.substr(0, 2));
    std::vector<std::string> codes{types[0].code, types[1].code};
    EXPECT_TRUE(std::find(codes.begin(), codes.end(), "HW") != codes.end());
    EXPECT_TRUE(std::find(codes.begin(), codes.end(), "Q ") != codes.end());
    // All titles are charted, the one of no known type too.
    EXPECT_EQ(graphallpoints(c, 1).values.size(), 5u);
}
