// The work grid of the roll book and the one-grade report: the matrix, the column orders and
// filters by date and type, the chosen types, and the ranking on one title.
#include <gtest/gtest.h>

#include "core/dates.h"
#include "platform/locale.h"
#include "reportengine/reporttest.h"
#include "reportui/workgrid.h"

using namespace tw;

namespace {

struct TitleSpec {
    const char *code, *type, *date;
};

// A class of the given students (last name, first name, ID, marks) and titles, in slot 1.
ClassRec& gradeclass(const std::vector<TitleSpec>& titles,
                     const std::vector<std::vector<std::string>>& students)
{
    reporttest::putclass(static_cast<int>(students.size()));
    ClassRec& c = classes[1];
    c.ntitles = static_cast<Integer>(titles.size());
    c.titles.assign(titles.size() + 1, GradeTitleRec{});
    for (std::size_t j = 0; j < titles.size(); ++j) {
        GradeTitleRec& t = c.titles[j + 1];
        t.title = std::string("Title ") + titles[j].code;
        t.code = titles[j].code;
        t.itemtype = titles[j].type;
        t.itemdate = titles[j].date;
    }
    for (std::size_t i = 0; i < students.size(); ++i) {
        StudentRec& s = c.students[i + 1];
        s.lastname = students[i][0];
        s.firstname = students[i][1];
        s.id = students[i][2];
        s.grades.assign(titles.size() + 1, Text());
        for (std::size_t j = 0; j < titles.size(); ++j) {
            s.grades[j + 1] = students[i][3 + j];
        }
    }
    return c;
}

std::vector<Text> row(const tw::WorkGrid& g, int r)
{
    std::vector<Text> out;
    for (int c = 0; c < g.cols; ++c) {
        out.push_back(g.cell(r, c));
    }
    return out;
}

Date dateof(const char* text)
{
    Date d = 0;
    EXPECT_TRUE(textdate(text, d)) << text;
    return d;
}

// Dates read in the month/day/year order.
class RollGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setshortdateformat(QStringLiteral("M/d/yyyy"));
    }
    void TearDown() override { resetuserlocale(); }
};

}  // namespace

TEST_F(RollGrid, MakerollBuildsTheMatrixOfTheClass)
{
    ClassRec& c = gradeclass({{"Q1", "Q ", "9/1/2026"}, {"H1", "HW", "9/2/2026"},
                              {"T1", "T ", "9/3/2026"}, {"L1", "L ", "9/4/2026"}},
                             {{"Smith  ", " Ann", "  42", " 95 ", "B", "", "NEW"},
                              {"Jones", "Bob", "7", "80", "C", "70", "ABS"},
                              {"Ng", "Li", "13", "60", "A", "90", "EXC"}});
    WorkGrid g = makeroll(c, 57, false);
    EXPECT_EQ(g.rows, 5);
    EXPECT_EQ(g.cols, 5);
    EXPECT_EQ(row(g, 0), (std::vector<Text>{"", "Q1", "H1", "T1", "L1"}));
    EXPECT_EQ(row(g, 1), (std::vector<Text>{"", "  ", "  ", "  ", "  "}));
    EXPECT_EQ(row(g, 2), (std::vector<Text>{"Smith, Ann", "95", "B", "", "NEW"}));
    EXPECT_EQ(row(g, 4), (std::vector<Text>{"Ng, Li", "60", "A", "90", "EXC"}));
    EXPECT_EQ(makeroll(c, 57, true).cell(0, 2), "Title H1");
    // The name cell by the name option; the ID loses only its leading blanks beside a name.
    const struct {
        Integer option;
        const char* cell;
    } names[] = {{73, "42"}, {57, "Smith, Ann"}, {68, "Smith, Ann &42"}, {82, "42 &Smith, Ann"},
                 {0, "42 &Smith, Ann"}};
    for (const auto& k : names) {
        EXPECT_EQ(makeroll(c, k.option, false).cell(2, 0), k.cell) << k.option;
    }
}

TEST_F(RollGrid, ColumnsOrderedAndChosenByDate)
{
    ClassRec& c = gradeclass({{"A1", "Q ", "3/10/2026"}, {"A2", "Q ", "1/15/2026"},
                              {"A3", "Q ", "3/10/2026"}, {"A4", "Q ", "not a date"}},
                             {{"Smith", "Ann", "1", "1", "2", "3", "4"}});
    WorkGrid g = makeroll(c, 57, false);
    datesort(g, c);
    // Earliest first, equal dates in title order, a text that is no date last.
    EXPECT_EQ(row(g, 0), (std::vector<Text>{"", "A2", "A1", "A3", "A4"}));
    EXPECT_EQ(row(g, 1), (std::vector<Text>{"", "1/15/2026", "3/10/2026", "3/10/2026", "not a date"}));
    EXPECT_EQ(row(g, 2), (std::vector<Text>{"Smith, Ann", "2", "1", "3", "4"}));
    // A range whose ends are two titles' dates keeps both; one that holds no date keeps the names.
    WorkGrid picked = g;
    datepick(picked, ClassDates(c), dateof("1/15/2026"), dateof("3/10/2026"));
    EXPECT_EQ(row(picked, 0), (std::vector<Text>{"", "A2", "A1", "A3"}));
    picked = g;
    datepick(picked, ClassDates(c), dateof("1/16/2026"), dateof("3/9/2026"));
    EXPECT_EQ(picked.cols, 1);
    EXPECT_EQ(picked.cell(2, 0), "Smith, Ann");
}

TEST_F(RollGrid, ColumnsOrderedAndChosenByType)
{
    ClassRec& c = gradeclass({{"H1", "HW", "9/1/2026"}, {"Q1", "Q ", "9/2/2026"},
                              {"H2", "HW", "9/3/2026"}, {"Z1", "ZZ", "9/4/2026"},
                              {"N1", "  ", "9/5/2026"}},
                             {{"Smith", "Ann", "1", "a", "b", "c", "d", "e"}});
    WorkGrid g = makeroll(c, 57, false);
    typesort(g, c);
    // HW before Q in the type order, no type with the last code, an unknown type after all.
    EXPECT_EQ(row(g, 0), (std::vector<Text>{"", "H1", "H2", "Q1", "N1", "Z1"}));
    EXPECT_EQ(row(g, 1), (std::vector<Text>{"", "HW", "HW", "Q ", "  ", "ZZ"}));
    EXPECT_EQ(row(g, 2), (std::vector<Text>{"Smith, Ann", "a", "c", "b", "e", "d"}));
    WorkGrid picked = g;
    typepick(picked, {"HW  - Homework"});
    EXPECT_EQ(row(picked, 0), (std::vector<Text>{"", "H1", "H2"}));
    picked = g;
    typepick(picked, {"Q    -  Quiz", "       (None)      "});
    EXPECT_EQ(row(picked, 0), (std::vector<Text>{"", "Q1", "N1"}));
}

TEST_F(RollGrid, ChosenTypesMarkTheFullList)
{
    const std::vector<Text> full = {"A    -  Averaged Grade", "HW  - Homework", "Q    -  Quiz",
                                    "S1  -  Subject 1"};
    // The chooser's entries match from their third character on; the full list's order holds.
    EXPECT_EQ(choosetype1(full, {"Q    -  Quiz", "HW  - Homework"}),
              (std::vector<Text>{"HW  - Homework", "Q    -  Quiz"}));
    EXPECT_TRUE(choosetype1(full, {}).empty());
    EXPECT_TRUE(choosetype1(full, {"XX  - Nothing"}).empty());
}

TEST_F(RollGrid, RankingOnOneTitle)
{
    struct Case {
        GradeOrder order;
        std::vector<std::string> marks;   // title 2's marks of students 1, 2, 3 (roster order)
        std::vector<Text> ranked;          // column 1 of rows 2 on
        const char* spare;                 // row 1 of column 1
    };
    const Case cases[] = {
        {GradeOrder::HighLow, {"75", "90", "82"}, {"90", "82", "75"}, "1000"},
        {GradeOrder::LowHigh, {"75", "90", "82"}, {"75", "82", "90"}, "  "},
        {GradeOrder::None, {"75", "90", "82"}, {"75", "90", "82"}, "  "},
        // Marks that are no numbers after every number, in both orders.
        {GradeOrder::HighLow, {"NEW", "90", "8.5"}, {"90", "8.5", "NEW"}, "1000"},
        {GradeOrder::LowHigh, {"NEW", "90", "8.5"}, {"8.5", "90", "NEW"}, "  "},
        // Letters rank as text ignoring case: A before A+ before B from high to low.
        {GradeOrder::HighLow, {"B", "A+", "a"}, {"a", "A+", "B"}, "A+"},
        {GradeOrder::LowHigh, {"B", "A", "C"}, {"C", "B", "A"}, "  "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.marks[0] + " " + k.marks[1] + " " + k.marks[2]);
        ClassRec& c = gradeclass({{"T1", "Q ", "9/1/2026"}, {"T2", "Q ", "9/2/2026"},
                                  {"T3", "Q ", "9/3/2026"}},
                                 {{"Able", "Al", "1", "x1", k.marks[0], "z1"},
                                  {"Baker", "Bo", "2", "x2", k.marks[1], "z2"},
                                  {"Cole", "Cy", "3", "x3", k.marks[2], "z3"}});
        WorkGrid g;
        GradeSortMethod(g, c, 2, k.order, 57);
        EXPECT_EQ(row(g, 0), (std::vector<Text>{"", "T2", "T1", "T3"}));
        EXPECT_EQ(g.cell(1, 0), "");
        EXPECT_EQ(g.cell(1, 1), k.spare);
        std::vector<Text> got;
        for (int r = 2; r < g.rows; ++r) {
            got.push_back(g.cell(r, 1));
            // Each row moved whole: its other titles follow it.
            const Text name = g.cell(r, 0);
            const int s = name == "Able, Al" ? 1 : name == "Baker, Bo" ? 2 : 3;
            EXPECT_EQ(g.cell(r, 2), "x" + std::to_string(s));
            EXPECT_EQ(g.cell(r, 3), "z" + std::to_string(s));
        }
        EXPECT_EQ(got, k.ranked);
    }
}

TEST_F(RollGrid, TheRunsChoiceDecidesTheGrid)
{
    ClassRec& c = gradeclass({{"H1", "HW", "9/9/2026"}, {"Q1", "Q ", "9/1/2026"},
                              {"H2", "HW", "9/5/2026"}},
                             {{"Smith", "Ann", "1", "1", "2", "3"}});
    RunChoice choice;
    choice.rollnameid = 68;
    choice.rollorder = RollOrder::TypeSelect;
    choice.ttypelist = {"Q    -  Quiz"};
    EXPECT_EQ(row(workgrid(c, choice, 3), 0), (std::vector<Text>{"", "Q1"}));
    choice.rollorder = RollOrder::DateSelect;
    choice.datestart = dateof("9/1/2026");
    choice.dateend = dateof("9/5/2026");
    EXPECT_EQ(row(workgrid(c, choice, 4), 0), (std::vector<Text>{"", "Q1", "H2"}));
    choice.rollbookTitle = true;
    EXPECT_EQ(row(workgrid(c, choice, 4), 0), (std::vector<Text>{"", "Title Q1", "Title H2"}));
    choice.titleindex = 3;
    EXPECT_EQ(row(workgrid(c, choice, 10), 2), (std::vector<Text>{"Smith, Ann &1", "3", "1", "2"}));
    EXPECT_EQ(workgrid(c, choice, 19).rows, 0);
}
