/*
 * Tests student sorting. roster builds a class whose students sit at indices 1 through nstudents
 * behind an empty entry 0, and gives each a mark derived from its ID. ids reads the order back and
 * checks that every mark still matches its student, so a sort that moved IDs without their whole
 * records fails. The tests cover the modes chosen through nameid, character-code key order, the
 * sorts' result of whether anything moved, and tiny rosters.
 */
#include "core/sorting.h"
#include "coretest.h"

using namespace tw;

namespace {

class Sorting : public twtest::CoreTest {
protected:
    // Students given as (last, first, id); each gets a mark naming it.
    void roster(std::initializer_list<std::tuple<const char*, const char*, const char*>> people)
    {
        ClassRec& c = cur();
        c.ntitles = 1;
        // Resetting to the lone entry 0 lets a test call roster again and start from an empty
        // class.
        c.students.assign(1, StudentRec{});
        for (auto [last, first, id] : people) {
            StudentRec s = newstudent(c);
            s.lastname = last;
            s.firstname = first;
            s.id = id;
            s.grades[1] = std::string("mark of ") + id;
            c.students.push_back(s);
        }
        // Entry 0 is no student, so it is left out of the count.
        c.nstudents = static_cast<Integer>(c.students.size() - 1);
    }
    std::vector<std::string> ids()
    {
        std::vector<std::string> v;
        for (int k = 1; k <= cur().nstudents; ++k) {
            v.push_back(cur().students[k].id);
            EXPECT_EQ(cur().students[k].grades[1], "mark of " + cur().students[k].id);
        }
        return v;
    }
};

TEST_F(Sorting, EachDisplayMode)
{
    struct Case {
        Integer mode;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {57, {"3", "1", "2", "10"}},   // by name
        {68, {"3", "1", "2", "10"}},
        {73, {"1", "10", "2", "3"}},   // by ID, as text
        {82, {"1", "10", "2", "3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        roster({{"Dean", "Bob", "1"}, {"Lee", "Ann", "2"}, {"Adams", "Zoe", "3"}, {"de Vries", "Ann", "10"}});
        // nameid is set before each sortstudents call, and a fresh roster is built each time, so
        // no case inherits an earlier order.
        nameid = k.mode;
        sortstudents();
        EXPECT_EQ(ids(), k.order);
    }
}

TEST_F(Sorting, KeysCompareByCharacterCode)
{
    struct Case {
        const char* name;
        bool byid;
        std::vector<std::tuple<const char*, const char*, const char*>> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {"numbers as text", true, {{"a", "", "10"}, {"b", "", "9"}, {"c", "", "100"}}, {"10", "100", "9"}},
        {"capitals first", true, {{"a", "", "a1"}, {"b", "", "A2"}}, {"A2", "a1"}},
        {"small first letter last", false, {{"de Vries", "Ann", "x"}, {"Dean", "Bob", "y"}}, {"y", "x"}},
        {"name and first name run together", false, {{"Le", "eva", "x"}, {"Lee", "Ann", "y"}}, {"y", "x"}},
        {"prefix first", false, {{"Leeds", "", "x"}, {"Lee", "", "y"}}, {"y", "x"}},
        {"blank before letters", false, {{"Van Dyke", "", "x"}, {"VanDyke", "", "y"}}, {"x", "y"}},
        {"above 127 after letters", false, {{"\xC9mile", "", "x"}, {"Zed", "", "y"}}, {"y", "x"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        cur().students.assign(1, StudentRec{});
        cur().ntitles = 1;
        cur().nstudents = 0;
        for (auto [last, first, id] : k.in) {
            StudentRec s = newstudent(cur());
            s.lastname = last;
            s.firstname = first;
            s.id = id;
            s.grades[1] = std::string("mark of ") + id;
            cur().students.push_back(s);
            ++cur().nstudents;
        }
        // The sort should report a move only when the input is out of order. For example, 10, 9,
        // 100 differs from 10, 100, 9, so moved is true.
        const bool moved = ids() != k.out;
        EXPECT_EQ(k.byid ? sortbyid() : sortbyname(), moved);
        EXPECT_EQ(ids(), k.out);
        // Sorted already: nobody moves, and the sort says so.
        EXPECT_FALSE(k.byid ? sortbyid() : sortbyname());
        EXPECT_EQ(ids(), k.out);
    }
}

TEST_F(Sorting, SmallRostersAndTheRestOfTheClassAreUntouched)
{
    roster({{"Zed", "", "1"}});
    // changed is cleared so the final check shows whether any sort here set it.
    cur().changed = 0;
    EXPECT_FALSE(sortstudents());
    EXPECT_EQ(ids(), std::vector<std::string>{"1"});
    roster({});
    sortstudents();
    EXPECT_TRUE(ids().empty());
    roster({{"Zed", "", "1"}, {"Amy", "", "2"}});
    cur().students[0].comment = "entry 0";
    sortstudents();
    EXPECT_EQ(ids(), (std::vector<std::string>{"2", "1"}));
    // Entry 0 keeps its comment, so the sort touches only entries 1 through nstudents.
    EXPECT_EQ(cur().students[0].comment, "entry 0");
    EXPECT_EQ(cur().changed, 0);
}

}  // namespace
