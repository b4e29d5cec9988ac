// The class the engines work on, who a student or title is while the class is open, and the
// windows that close with their class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/classscope.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "core/records.h"
#include "core/sorting.h"

namespace tw {
namespace {

class ClassScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        emptytable();
        for (int s = 1; s <= 3; ++s) {
            classes[s].inuse = 10;
        }
    }
    void TearDown() override { emptytable(); }
};

TEST_F(ClassScopeTest, HandedClassNestsAndLeavesTheCurrentClassAlone)
{
    curclass = 2;
    EXPECT_EQ(workslot(), 2);
    {
        OnClass a(3);
        EXPECT_EQ(workslot(), 3);
        EXPECT_EQ(&workclass(), &classes[3]);
        {
            OnClass b(1);
            EXPECT_EQ(workslot(), 1);
        }
        EXPECT_EQ(workslot(), 3);
        EXPECT_EQ(curclass, 2);
    }
    EXPECT_EQ(workslot(), 2);
    // A slot out of range hands nothing in: the current class stays the one worked on.
    OnClass none(0);
    EXPECT_EQ(workslot(), 2);
}

TEST_F(ClassScopeTest, ClearingTheHandedClassClearsThatSlotOnly)
{
    curclass = 1;
    classes[1].school = "one";
    classes[2].school = "two";
    {
        OnClass on(2);
        clearclass();
    }
    EXPECT_EQ(classes[1].school, "one");
    EXPECT_EQ(classes[2].school, "");
    EXPECT_EQ(classes[2].inuse, 10);
}

StudentRec student(const std::string& last, const std::string& first, const std::string& id)
{
    StudentRec s;
    s.lastname = last;
    s.firstname = first;
    s.id = id;
    return s;
}

TEST_F(ClassScopeTest, AStudentIsFoundByIdentityThroughRenameSortAndDelete)
{
    ClassRec& c = classes[1];
    c.students = {StudentRec{}, student("Zed", "Amy", "3"), student("Abernathy", "Tobias", "1"),
                  student("Moss", "Lena", "2")};
    c.nstudents = 3;
    const RowKey tobias = studentrow(c, 2);
    const RowKey lena = studentrow(c, 3);
    EXPECT_NE(tobias, lena);
    c.students[2].firstname = "Tobi";  // renamed: still the same student
    OnClass on(1);
    nameid = 57;
    sortstudents();
    EXPECT_EQ(c.students[static_cast<std::size_t>(findstudent(c, tobias))].firstname, "Tobi");
    EXPECT_EQ(findstudent(c, tobias), 1);
    // Deleted: gone, and no one else answers to the key.
    c.students.erase(c.students.begin() + findstudent(c, lena));
    c.nstudents = 2;
    EXPECT_EQ(findstudent(c, lena), 0);
    EXPECT_EQ(findstudent(c, tobias), 1);
}

TEST_F(ClassScopeTest, KeysAreNoPartOfARecordsValue)
{
    StudentRec a = student("A", "B", "1");
    StudentRec b = student("A", "B", "1");
    EXPECT_NE(a.row.key(), b.row.key());
    EXPECT_EQ(a, b);  // same data: equal, so "changed" and round trips do not see keys
    StudentRec copy = a;
    EXPECT_EQ(copy.row.key(), a.row.key());
    copy.row.renew();
    EXPECT_NE(copy.row.key(), a.row.key());
}

TEST_F(ClassScopeTest, ATitleIsFoundByIdentityAfterAnEarlierTitleIsDeleted)
{
    ClassRec& c = classes[1];
    c.titles.resize(4);
    c.ntitles = 3;
    c.titles[1].title = "RMQ";
    c.titles[2].title = "WL";
    c.titles[3].title = "PTT";
    const RowKey wl = titlerow(c, 2);
    const RowKey ptt = titlerow(c, 3);
    c.titles.erase(c.titles.begin() + 2);
    c.ntitles = 2;
    EXPECT_EQ(findtitle(c, wl), 0);
    EXPECT_EQ(findtitle(c, ptt), 2);
}

struct Watcher : ClassWatcher {
    Watcher(int slot, std::vector<std::string>& log, std::string name, bool keep)
        : ClassWatcher(slot), log_(log), name_(std::move(name)), keep_(keep)
    {
    }
    bool mayclose() override
    {
        log_.push_back(name_ + "?");
        return !keep_;
    }
    void closenow() override { log_.push_back(name_ + " closed"); }
    void classchanged() override
    {
        log_.push_back(name_ + " follows");
        if (onchange) {
            onchange();
        }
    }
    std::function<void()> onchange;
    std::vector<std::string>& log_;
    std::string name_;
    bool keep_;
};

TEST_F(ClassScopeTest, WindowsOfAClassAskInTurnAndTheFirstNoStopsTheClosing)
{
    std::vector<std::string> log;
    Watcher a(2, log, "a", false), other(3, log, "other", true), b(2, log, "b", true),
        c(2, log, "c", false), free(0, log, "free", false);
    EXPECT_FALSE(maycloseclass(2));
    EXPECT_EQ(log, (std::vector<std::string>{"a?", "b?"}));
    log.clear();
    closeclasswindows(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a closed", "b closed", "c closed"}));
    log.clear();
    EXPECT_TRUE(mayclosefree());
    closefreewindows();
    EXPECT_EQ(log, (std::vector<std::string>{"free?", "free closed"}));
}

// A change of one class reaches each of its windows once, in the order they opened; not the
// windows of another class, of no class, or of a class that has since left the slot.
TEST_F(ClassScopeTest, AChangeOfAClassReachesEachOfItsWindowsOnce)
{
    std::vector<std::string> log;
    Watcher a(2, log, "a", false), other(3, log, "other", false), b(2, log, "b", false),
        free(0, log, "free", false);
    announceclasschange(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a follows", "b follows"}));
    log.clear();
    announceclasschange(4);  // no class in the slot
    announceclasschange(0);
    EXPECT_TRUE(log.empty());
    classes[3] = ClassRec{};  // closed, and another class opened in its slot
    classes[3].inuse = 10;
    announceclasschange(3);
    EXPECT_TRUE(log.empty());
}

// A window whose following closes another window, or announces again (it brings the class
// window forward, whose activation announces), is followed by no stale or second call.
TEST_F(ClassScopeTest, AFollowingThatClosesAWindowOrAnnouncesAgainIsSafe)
{
    std::vector<std::string> log;
    auto a = std::make_unique<Watcher>(2, log, "a", false);
    auto b = std::make_unique<Watcher>(2, log, "b", false);
    auto c = std::make_unique<Watcher>(2, log, "c", false);
    a->onchange = [&] {
        b.reset();
        announceclasschange(2);
    };
    announceclasschange(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a follows", "c follows"}));
    log.clear();
    a->onchange = nullptr;
    announceclasschange(2);  // the guard is let go after a call
    EXPECT_EQ(log, (std::vector<std::string>{"a follows", "c follows"}));

    // A following that changes another class (a window storing into its own class while a
    // command of another class ends) reaches that class's windows at once.
    log.clear();
    Watcher other(3, log, "other", false);
    a->onchange = [&] { announceclasschange(3); };
    announceclasschange(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a follows", "other follows", "c follows"}));
}

TEST_F(ClassScopeTest, AWatcherKnowsWhenItsSlotHoldsAnotherClass)
{
    std::vector<std::string> log;
    Watcher w(2, log, "w", false);
    EXPECT_TRUE(w.watching());
    classes[2] = ClassRec{};  // closed, and another class opened in the slot
    classes[2].inuse = 10;
    EXPECT_FALSE(w.watching());
    Watcher none(4, log, "none", false);  // a free slot: a window of no class
    EXPECT_EQ(none.watchedslot(), 0);
}

}  // namespace
}  // namespace tw

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/classfile.h"

namespace tw {
namespace {

// Every student and title of a class read from a file is one of its own: a window holding one
// never finds another in its place.
TEST(ReadIdentity, EveryStudentAndTitleReadHasAKeyOfItsOwn)
{
    namespace fs = std::filesystem;
    int checked = 0;
    for (const char* folder : {"classes", "averages"}) {
        for (const auto& e : fs::directory_iterator(fs::path(TW_FIXTURES) / folder)) {
            if (e.path().extension() != ".TLK") {
                continue;
            }
            SCOPED_TRACE(e.path().string());
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            ClassRec c;
            decodeclass(bytes.str(), c);
            std::set<RowKey> students, titles;
            for (int s = 1; s <= rostersize(c); ++s) {
                EXPECT_TRUE(students.insert(studentrow(c, s)).second) << "student " << s;
            }
            for (int t = 1; t <= titlesize(c); ++t) {
                EXPECT_TRUE(titles.insert(titlerow(c, t)).second) << "title " << t;
            }
            checked += c.nstudents > 1 ? 1 : 0;
        }
    }
    EXPECT_GT(checked, 2);  // classes of several students were read
}

}  // namespace
}  // namespace tw
