// Students held by record: the key of each student (name, ID and the place among students of
// the same name and ID) and where each key stands in a roster changed since.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/records.h"
#include "records/students.h"
#include "support/fixturewriter.h"

namespace {

using namespace tw;

struct Person {
    const char *last, *first, *id;
};

ClassRec rosterof(const std::vector<Person>& people)
{
    ClassRec c = twtest::makeclass(static_cast<int>(people.size()), 0, 0, 0, 0);
    for (std::size_t i = 0; i < people.size(); ++i) {
        StudentRec& s = c.students[i + 1];
        s.lastname = people[i].last;
        s.firstname = people[i].first;
        s.id = people[i].id;
    }
    return c;
}

TEST(StudentKeys, TwinsAreToldApartByTheirPlace)
{
    const ClassRec c = rosterof({{"Smith", "Al", "1"}, {"Smith", "Al", "1"}, {"Jones", "Bo", "2"}, {"Smith", "Al", "1"}});
    const std::vector<StudentKey> keys = studentkeys(c);
    ASSERT_EQ(keys.size(), 4u);
    const int ordinals[] = {0, 1, 0, 2};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[static_cast<std::size_t>(i - 1)].ordinal, ordinals[i - 1]);
        EXPECT_EQ(keys[static_cast<std::size_t>(i - 1)], studentkey(c, i));
        EXPECT_EQ(findstudent(c, keys[static_cast<std::size_t>(i - 1)]), i);
    }
    EXPECT_EQ(findstudents(c, keys), (std::vector<int>{1, 2, 3, 4}));
}

TEST(StudentKeys, FoundWhereTheChangedRosterPutsThem)
{
    const ClassRec before = rosterof({{"Baker", "Ann", "300"}, {"Cole", "Cy", "100"}, {"Eberhardt", "Eva", "400"}});
    const std::vector<StudentKey> keys = studentkeys(before);
    struct Case {
        const char* what;
        std::vector<Person> after;
        std::vector<int> found;  // where Baker, Cole and Eberhardt stand now (0: gone)
    };
    const Case cases[] = {
        {"unchanged", {{"Baker", "Ann", "300"}, {"Cole", "Cy", "100"}, {"Eberhardt", "Eva", "400"}}, {1, 2, 3}},
        {"one added before them",
         {{"Aaron", "Al", "050"}, {"Baker", "Ann", "300"}, {"Cole", "Cy", "100"}, {"Eberhardt", "Eva", "400"}},
         {2, 3, 4}},
        {"sorted by ID", {{"Cole", "Cy", "100"}, {"Baker", "Ann", "300"}, {"Eberhardt", "Eva", "400"}}, {2, 1, 3}},
        {"Cole deleted", {{"Baker", "Ann", "300"}, {"Eberhardt", "Eva", "400"}}, {1, 0, 2}},
        {"Cole's ID changed", {{"Baker", "Ann", "300"}, {"Cole", "Cy", "101"}, {"Eberhardt", "Eva", "400"}}, {1, 0, 3}},
        {"Cole's name in other letter case", {{"Baker", "Ann", "300"}, {"COLE", "Cy", "100"}, {"Eberhardt", "Eva", "400"}},
         {1, 0, 3}},
        {"nobody left", {}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const ClassRec after = rosterof(k.after);
        EXPECT_EQ(findstudents(after, keys), k.found);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(findstudent(after, keys[i]), k.found[i]) << i;
        }
    }
}

}  // namespace
