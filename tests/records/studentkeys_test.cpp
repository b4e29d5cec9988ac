// Students held by identity: the key of each student and where each key stands in a roster
// changed since (renamed, re-numbered, re-sorted, others added or deleted).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// Builds a class of one student per person, in the given order. Students are indexed from 1, so
// person i goes to slot i+1. Only name and ID are overwritten, so every other field keeps what
// makeclass gave it.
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

TEST(StudentKeys, TwinsAreTwoStudents)
{
    // Students 1, 2 and 4 share last name, first name and ID, so a key cannot come from those
    // fields alone. Each of the four keys must differ from every earlier one, and findstudent must
    // lead each key back to its own slot.
    const ClassRec c = rosterof({{"Smith", "Al", "1"}, {"Smith", "Al", "1"}, {"Jones", "Bo", "2"}, {"Smith", "Al", "1"}});
    const std::vector<StudentKey> keys = studentkeys(c);
    ASSERT_EQ(keys.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[static_cast<std::size_t>(i - 1)], studentkey(c, i));
        EXPECT_EQ(findstudent(c, keys[static_cast<std::size_t>(i - 1)]), i);
        for (int j = 1; j < i; ++j) {
            EXPECT_NE(studentkey(c, j), studentkey(c, i));
        }
    }
    // findstudents answers for the whole key list at once and keeps the order of the keys.
    EXPECT_EQ(findstudents(c, keys), (std::vector<int>{1, 2, 3, 4}));
}

TEST(StudentKeys, FoundWhereTheChangedRosterPutsThem)
{
    struct Case {
        const char* what;
        std::function<void(ClassRec&)> change;
        std::vector<int> found;  // where Baker, Cole and Eberhardt stand now (0: gone)
    };
    // Each case starts from the same roster of Baker, Cole and Eberhardt, takes the three keys,
    // then changes the roster. Only after the change is each old key looked up.
    const Case cases[] = {
        {"unchanged", [](ClassRec&) {}, {1, 2, 3}},
        {"one added before them",
         [](ClassRec& c) {
             StudentRec a;
             a.lastname = "Aaron";
             // Inserting at begin()+1 puts Aaron in slot 1 and pushes each original student down
             // one slot, so 1,2,3 becomes 2,3,4. The count is raised in step with the vector.
             c.students.insert(c.students.begin() + 1, a);
             ++c.nstudents;
         },
         {2, 3, 4}},
        {"sorted by ID", [](ClassRec& c) { std::swap(c.students[1], c.students[2]); }, {2, 1, 3}},
        {"Cole deleted", [](ClassRec& c) { removestudent(c, 2); }, {1, 0, 2}},
        {"Cole's ID changed", [](ClassRec& c) { c.students[2].id = "101"; }, {1, 2, 3}},
        {"Cole renamed", [](ClassRec& c) { c.students[2].lastname = "Cole-Kent"; }, {1, 2, 3}},
        {"Cole's record replaced by one of the same name and ID",
         [](ClassRec& c) {
             // The copy keeps Cole's name and ID, but renew gives its row a new identity. Cole's
             // old key then finds nothing (0), so a key follows the row, not the name or the ID.
             StudentRec other = c.students[2];
             other.row.renew();
             c.students[2] = other;
         },
         {1, 0, 3}},
        {"nobody left", [](ClassRec& c) { c.nstudents = 0; c.students.resize(1); }, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh roster for every case, so no change carries over into the next case.
        ClassRec c = rosterof({{"Baker", "Ann", "300"}, {"Cole", "Cy", "100"}, {"Eberhardt", "Eva", "400"}});
        const std::vector<StudentKey> keys = studentkeys(c);
        k.change(c);
        EXPECT_EQ(findstudents(c, keys), k.found);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(findstudent(c, keys[i]), k.found[i]) << i;
        }
    }
}

}  // namespace
