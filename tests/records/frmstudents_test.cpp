// The student picker: both callers, the numbers it hands back, and lists rebuilt at every
// showing for the class and caller of that showing.
#include <QLabel>
#include <algorithm>
#include <functional>
#include <memory>

#include "core/sorting.h"
#include "mainwindow/portals.h"
#include "platform/listbox.h"
#include "platform/portal.h"
#include "studentportaltest.h"
#include "records/frmstudents.h"
#include "records/install.h"
#include "support/wayout.h"

namespace {

using namespace tw;
using namespace studenttest;

class StudentPicker : public StudentPortalTest {
protected:
    void TearDown() override
    {
        unloadstudentpicker();
        setportalopener("frmstudents", {});
        reportcode = 0;
        StudentPortalTest::TearDown();
    }

    // The picker looked at: the word processor's, or the combined report's one being driven.
    static frmstudents*& shownpicker()
    {
        static frmstudents* p = nullptr;
        return p;
    }
    static frmstudents& picker() { return shownpicker() ? *shownpicker() : *studentpicker(); }
    static ListBox* list(const char* name)
    {
        return picker().findChild<ListBox*>(QString::fromLatin1(name));
    }
    static std::vector<std::string> texts(const char* name)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list(name)->ListCount(); ++i) {
            out.push_back(list(name)->List(i).toStdString());
        }
        return out;
    }
    static void choose(std::initializer_list<int> rows)
    {
        list("orglist")->clearSelection();
        for (int r : rows) {
            list("orglist")->item(r)->setSelected(true);
        }
        button(picker(), "enter")->click();
    }
    // The combined report's choice among `entries`, its picker driven by `drive`.
    static std::vector<Integer> pick(std::vector<PickEntry> entries, const std::function<void(QDialog&)>& drive)
    {
        ScriptedModal modal([&](QDialog& d) {
            shownpicker() = dynamic_cast<frmstudents*>(&d);
            ASSERT_TRUE(shownpicker()) << "not the student picker: " << d.objectName().toStdString();
            drive(d);
        });
        std::vector<Integer> answer = pickentries(std::move(entries), nullptr);
        shownpicker() = nullptr;
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmstudents"});
        return answer;
    }
};

TEST_F(StudentPicker, RosterModeHandsBackClassPositionsInClassOrder)
{
    installrecordsportals();
    reportcode = 16;
    openportal("frmstudents");
    ASSERT_TRUE(studentpicker(false));
    EXPECT_TRUE(picker().isVisible());  // modeless for the word processor
    EXPECT_EQ(picker().windowTitle(), "Student Portal");
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Adams, Bob\t200", "Baker, Ann\t300", "Cole, Cy\t100"}));
    EXPECT_EQ(list("orglist")->TabStops(), (std::vector<int>{88}));
    EXPECT_TRUE(picker().findChild<QLabel*>("Label3")->isVisibleTo(&picker()));
    choose({2, 0});  // Cole (3) and Adams (2)
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Baker, Ann\t300"}));
    EXPECT_EQ(texts("printlist"), (std::vector<std::string>{"Adams, Bob\t200", "Cole, Cy\t100"}));
    button(picker(), "finished")->click();
    EXPECT_FALSE(picker().isVisible());
    EXPECT_EQ(picker().chosen(), (std::vector<int>{2, 3}));
}

TEST_F(StudentPicker, NumbersFollowClassOrderNotTheTexts)
{
    // A class kept in ID order, shown by name.
    cls().students[1].id = "100";
    cls().students[3].id = "300";
    nameid = 57;
    reportcode = 16;
    showstudentpicker();
    choose({0, 1, 2});
    button(picker(), "finished")->click();
    EXPECT_EQ(texts("printlist"), (std::vector<std::string>{"Adams, Bob", "Baker, Ann", "Cole, Cy"}));
    EXPECT_EQ(picker().chosen(), (std::vector<int>{1, 2, 3}));
}

TEST_F(StudentPicker, SameTextsStillStandForTheirOwnStudents)
{
    cls().students[3].lastname = "Baker";
    cls().students[3].firstname = "Ann";
    nameid = 57;
    reportcode = 16;
    showstudentpicker();
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Adams, Bob", "Baker, Ann", "Baker, Ann"}));
    choose({2});
    button(picker(), "remove")->click();  // nothing selected there: nothing moves
    choose({1});
    button(picker(), "finished")->click();
    std::vector<int> got = picker().chosen();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{1, 3}));
}

TEST_F(StudentPicker, IdOnlyModeChoosesExactlyOne)
{
    cls().students[1].id = "1";
    cls().students[2].id = "2";
    cls().students[3].id = "12";
    nameid = 73;
    reportcode = 16;
    showstudentpicker();
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{" 1", " 12", " 2"}));
    choose({1});
    button(picker(), "finished")->click();
    EXPECT_EQ(picker().chosen(), (std::vector<int>{3}));
}

TEST_F(StudentPicker, MovedBackAndForthAnEntryKeepsItsNumber)
{
    reportcode = 16;
    showstudentpicker();
    choose({1});  // Baker, 1
    list("printlist")->item(0)->setSelected(true);
    button(picker(), "remove")->click();
    EXPECT_EQ(list("orglist")->ListCount(), 3);
    button(picker(), "allstudents")->click();
    EXPECT_EQ(list("orglist")->ListCount(), 0);
    button(picker(), "clear")->click();
    EXPECT_EQ(list("printlist")->ListCount(), 0);
    choose({1});
    EXPECT_EQ(list("printlist")->ItemData(0), 1);
    EXPECT_EQ(list("printlist")->List(0), "Baker, Ann\t300");
}

TEST_F(StudentPicker, CombinedReportModeAnswersInPagearg1)
{
    const std::vector<Integer> answer = pick({{"Cruz, Di", 7}, {"Ames, Jo", 12}, {"Brown, Al", 3}}, [&](QDialog& d) {
        EXPECT_NE(&d, studentpicker(false));  // not the word processor's
        EXPECT_FALSE(d.findChild<QLabel*>("Label3")->isVisibleTo(&d));
        EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Ames, Jo", "Brown, Al", "Cruz, Di"}));
        choose({2, 0});
        list("printlist")->item(1)->setSelected(true);
        button(picker(), "remove")->click();
        choose({0});
        button(picker(), "finished")->click();
    });
    // Ames and Cruz chosen, Cruz sent back, then Brown chosen: the list's order, Ames then Brown.
    EXPECT_EQ(answer, (std::vector<Integer>{2, 12, 3}));
}

TEST_F(StudentPicker, CombinedReportEmptyChoiceAndCloseBox)
{
    EXPECT_EQ(pick({{"Ames, Jo", 12}}, [&](QDialog&) { button(picker(), "finished")->click(); }),
              (std::vector<Integer>{0}));
    EXPECT_EQ(pick({{"Ames, Jo", 12}},
                   [&](QDialog& d) {
                       choose({0});
                       d.close();
                   }),
              (std::vector<Integer>{0}));
}

// Escape leaves the picker as its close box does, for either caller: no student is chosen,
// however many were moved to the chosen list; Finished keeps the choice.
TEST_F(StudentPicker, EscapeAndTheCloseBoxChooseNobody)
{
    installrecordsportals();
    for (twtest::Way way : {twtest::Way::escape, twtest::Way::closebox}) {
        SCOPED_TRACE(twtest::wayname(way));
        reportcode = 16;  // the word processor's picker, modeless
        openportal("frmstudents");
        ASSERT_TRUE(picker().isVisible());
        choose({2, 0});
        list("printlist")->setFocus();
        twtest::leave(&picker(), way);
        EXPECT_FALSE(picker().isVisible());
        EXPECT_TRUE(picker().chosen().empty());

        bool drove = false;  // the combined report's picker, modal
        const std::vector<Integer> answer = pick({{"Ames, Jo", 12}}, [&](QDialog& d) {
            drove = true;
            choose({0});
            twtest::leave(&d, way);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(drove);
        EXPECT_EQ(answer, (std::vector<Integer>{0}));
    }
}

TEST_F(StudentPicker, ListsAreRebuiltForEveryShowing)
{
    reportcode = 16;
    showstudentpicker();
    choose({0});
    button(picker(), "finished")->click();
    EXPECT_EQ(picker().chosen(), (std::vector<int>{2}));

    // Another class becomes current: the next showing lists its students only.
    classes[2] = twtest::makeclass(2, 0, 0, 0, 0);
    classes[2].inuse = 10;
    curclass = 2;
    showstudentpicker();
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Student00001, Pat\t" + classes[2].students[1].id,
                                                           "Student00002, Pat\t" + classes[2].students[2].id}));
    EXPECT_EQ(list("printlist")->ListCount(), 0);

    // And the other caller gets its own entries, not the roster.
    EXPECT_EQ(pick({{"Ames, Jo", 12}},
                   [&](QDialog&) {
                       EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Ames, Jo"}));
                       button(picker(), "allstudents")->click();
                       button(picker(), "finished")->click();
                   }),
              (std::vector<Integer>{1, 12}));
}

// Shown again, however it is shown, the picker lists the roster as it is now; the students
// chosen so far stay chosen, found by who they are wherever the roster put them (one renamed
// too), and one no longer there (here deleted) is named in a note.
TEST_F(StudentPicker, ShownAgainListsAfreshAndKeepsTheChosenByRecord)
{
    reportcode = 16;
    showstudentpicker();
    choose({0, 1});  // Adams (student 2) and Baker (student 1)
    cls().students[2].lastname = "Aaron";
    showstudentpicker();
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Cole, Cy\t100"}));
    EXPECT_EQ(texts("printlist"), (std::vector<std::string>{"Aaron, Bob\t200", "Baker, Ann\t300"}));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(picker().chosen(), (std::vector<int>{1, 2}));
    picker().hide();
    removestudent(cls(), 2);  // Aaron
    showstudentpicker();
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Cole, Cy\t100"}));
    EXPECT_EQ(texts("printlist"), (std::vector<std::string>{"Baker, Ann\t300"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("1 student you chose is no longer in the class (deleted, or the "
                                                  "class closed) and is left out:\n\n"
                                                  "Aaron, Bob 200"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Note to the Teacher"));
    EXPECT_EQ(picker().chosen(), std::vector<int>{1});
    picker().hide();
    // A student added before Baker: the roster re-sorts and Baker moves down.
    StudentRec abel = cls().students[2];
    abel.row.renew();  // another student, not a copy of Cole
    abel.lastname = "Abel";
    abel.id = "400";
    appendstudent(cls(), abel);
    sortstudents();
    ASSERT_EQ(cls().students[2].lastname, "Baker");
    picker().show();
    EXPECT_EQ(texts("orglist"), (std::vector<std::string>{"Abel, Cy\t400", "Cole, Cy\t100"}));
    EXPECT_EQ(texts("printlist"), (std::vector<std::string>{"Baker, Ann\t300"}));
    EXPECT_EQ(picker().chosen(), std::vector<int>{2});
}

// The word processor reads the choice as the class stands when it acts: a student deleted
// since is named, not replaced by the one that took the place; a class closed since holds none
// of them; and the combined report's choice, in a picker of its own, leaves it as it was.
TEST_F(StudentPicker, TheRosterChoiceIsReadAsTheClassStandsNow)
{
    reportcode = 16;
    showstudentpicker();
    choose({0, 2});  // Adams (2) and Cole (3)
    button(picker(), "finished")->click();
    RosterChoice c = picker().rosterchoice();
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(c.students, (std::vector<int>{2, 3}));
    EXPECT_TRUE(c.gone.empty());

    removestudent(cls(), 2);  // Adams: Cole moves up to 2
    c = picker().rosterchoice();
    EXPECT_EQ(c.students, (std::vector<int>{2}));
    EXPECT_EQ(c.gone, (std::vector<QString>{"Adams, Bob 200"}));

    cls().inuse = 0;  // the class closed
    c = picker().rosterchoice();
    EXPECT_TRUE(c.students.empty());
    EXPECT_EQ(c.gone, (std::vector<QString>{"Adams, Bob 200", "Cole, Cy 100"}));
    cls().inuse = 10;

    EXPECT_EQ(pick({{"Ames, Jo", 2}},
                   [&](QDialog&) {
                       button(picker(), "allstudents")->click();
                       button(picker(), "finished")->click();
                   }),
              (std::vector<Integer>{1, 2}));
    c = studentpicker()->rosterchoice();
    EXPECT_EQ(c.slot, 1);
    EXPECT_EQ(c.students, (std::vector<int>{2}));
    EXPECT_EQ(c.gone, (std::vector<QString>{"Adams, Bob 200"}));
}

}  // namespace
