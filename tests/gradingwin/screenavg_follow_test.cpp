// The Grades Portal left open behind its class window while the class changes there: it shows the
// class as it is now before it comes back to the front, so the click that brings it forward
// shows (and rounds into his record) the student the teacher pointed at; a student gone takes
// his marks and his attendance with him.
#include <functional>

#include "gradingwin/frmscrnavg.h"
#include "gradingwin/openers.h"
#include "gradingwintest.h"
#include "platform/listbox.h"
#include "records/install.h"
#include "support/classcommands.h"
#include "support/keyboard.h"

namespace {

using namespace tw;
using namespace twtest;

struct Person {
    const char *last, *first, *id, *mark, *absent, *late;
};
// In name order; by ID the order is Eberhardt, Petrov, Zhou, Castellanos, Abbott.
const Person people[] = {{"Abbott", "Al", "500", "61", "1", "5"},
                         {"Castellanos", "Cruz", "400", "72", "2", "6"},
                         {"Eberhardt", "Eva", "100", "83", "3", "7"},
                         {"Petrov", "Pia", "200", "94", "4", "8"},
                         {"Zhou", "Zoe", "300", "55", "9", "0"}};

class ScreenAverageFollows : public GradingWinTest {
protected:
    Form1* win = nullptr;
    int slot = 0;
    frmscrnavg* portal = nullptr;

    void SetUp() override
    {
        GradingWinTest::SetUp();
        installrecordsportals();
        for (const char* n : {"frmAdd", "frmEdit", "frmdelete"}) {
            openers.insert(n);
        }
    }

    // One test weighted 100, two summary periods: each student's marks and counts his own.
    static ClassRec five()
    {
        std::vector<std::vector<std::string>> marks;
        for (const Person& p : people) {
            marks.push_back({p.mark});
        }
        ClassRec c = gradedclass({{"T ", 100, "100"}}, marks, snap(0));
        c.weightmethod = 0;
        c.titles[1].title = "Plate Tectonics Test";
        c.nperiods = 2;
        c.periods.resize(3);
        for (int q = 1; q <= 2; ++q) {
            c.periods[static_cast<std::size_t>(q)].code = "Q" + std::to_string(q);
            c.periods[static_cast<std::size_t>(q)].title = "Quarter " + std::to_string(q);
            c.periods[static_cast<std::size_t>(q)].seq = static_cast<Integer>(q);
        }
        for (int i = 1; i <= 5; ++i) {
            const Person& p = people[i - 1];
            StudentRec& s = c.students[static_cast<std::size_t>(i)];
            s.lastname = p.last;
            s.firstname = p.first;
            s.id = p.id;
            s.absences.assign(3, std::string(p.absent));
            s.lates.assign(3, std::string(p.late));
            s.periodcounts.assign(3, "");
        }
        return c;
    }

    void begin()
    {
        win = open(five(), "Five.TLK");
        ASSERT_TRUE(win);
        slot = win->slot();
        openscrnavg();
        portal = find<frmscrnavg>("frmscrnavg");
        ASSERT_TRUE(portal);
    }

    void end()
    {
        boxes.answer(mb::No);  // the closing's question on saving the averages
        if (portal) {
            portal->close();
        }
        closeotherwindows();
        frame.reset();
        boxes.answers.clear();
        boxes.shown.clear();
    }

    // The list line that shows `last` now, -1 none.
    int lineof(const char* last) const { return entryof(portal->lstName, QString::fromLatin1(last)); }

    // The student's record in the class as it is now.
    const StudentRec& record(const char* last) const
    {
        const ClassRec& c = classes[static_cast<std::size_t>(slot)];
        for (int i = 1; i <= c.nstudents; ++i) {
            if (c.students[static_cast<std::size_t>(i)].lastname == last) {
                return c.students[static_cast<std::size_t>(i)];
            }
        }
        ADD_FAILURE() << last << " is not in the class";
        return c.students[0];
    }

    // The teacher in the class window: it comes to the front and runs a command of its menus.
    void inclasswindow(const std::function<void()>& change)
    {
        ASSERT_TRUE(activate(frame.get()));
        change();
        QApplication::processEvents();
    }

    // The portal brought forward by a click on the line that shows `last`: the window comes to
    // the front first, then the press lands where the teacher pointed.
    void clickline(const char* last)
    {
        const int line = lineof(last);
        ASSERT_GE(line, 0) << last << " is not listed";
        const QPoint at = portal->lstName->visualItemRect(portal->lstName->item(line)).center();
        ASSERT_TRUE(activate(portal));
        QTest::mouseClick(portal->lstName->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
};

// Each change made behind the portal while Zhou is shown: the list follows at once, Zhou stays
// shown, and a click on the line showing Castellanos shows his average and rounds it into his
// record, no one else's.
TEST_F(ScreenAverageFollows, AClickBehindAChangeShowsTheStudentShown)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<const char*> order;  // the list's last names after the change
    };
    const Case cases[] = {
        {"roster sorted by ID, shown with names", [this] { win->command("mnuidfirst"); },
         {"Eberhardt", "Petrov", "Zhou", "Castellanos", "Abbott"}},
        {"sorted by ID, shown without names", [this] { win->command("mnuid"); },
         {"Eberhardt", "Petrov", "Zhou", "Castellanos", "Abbott"}},
        {"Abbott deleted", [this] { deletestudent(win, boxes, "Abbott"); },
         {"Castellanos", "Eberhardt", "Petrov", "Zhou"}},
        {"Aaron added", [this] { addstudent(win, "Aaron", "Ada", "600"); },
         {"Aaron", "Abbott", "Castellanos", "Eberhardt", "Petrov", "Zhou"}},
        {"Abbott renamed Vance", [this] { renamestudent(win, "Abbott", "Vance"); },
         {"Castellanos", "Eberhardt", "Petrov", "Vance", "Zhou"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        ASSERT_TRUE(portal);
        // The portal opened in the mode "with ID": its lines keep that form whatever mode follows.
        clickline("Zhou");
        ASSERT_EQ(portal->Lname->text(), "Zhou");
        inclasswindow([&] { c.change(); });

        // Behind, before any click: the class as it is now, Zhou still the one shown.
        std::vector<QString> listed;
        for (int i = 0; i < portal->lstName->count(); ++i) {
            listed.push_back(portal->lstName->item(i)->text().section(QLatin1Char(','), 0, 0));
        }
        std::vector<QString> expected(c.order.begin(), c.order.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(portal->Lname->text(), "Zhou");
        ASSERT_GE(lineof("Zhou"), 0);
        EXPECT_EQ(portal->lstName->currentRow(), lineof("Zhou"));
        EXPECT_TRUE(portal->lstName->item(lineof("Castellanos"))->text().contains("\t400"));

        clickline("Castellanos");
        EXPECT_EQ(portal->Lname->text(), "Castellanos");
        EXPECT_EQ(portal->id->text(), "400");
        EXPECT_EQ(portal->average->text(), "72");
        EXPECT_EQ(portal->grdgrade->TextMatrix(1, 1), "72");
        EXPECT_EQ(portal->grdatt->TextMatrix(1, 1).trimmed(), "2");
        EXPECT_EQ(portal->grdatt->TextMatrix(1, 2).trimmed(), "6");
        EXPECT_EQ(portal->suggrade->text().trimmed().left(2), "70");
        EXPECT_EQ(record("Castellanos").grades[0], "70");  // 72 rounded to its row's value
        EXPECT_EQ(record("Petrov").grades[0], "-");
        EXPECT_EQ(record("Eberhardt").grades[0], "-");
        end();
    }
}

// The student shown deleted behind the portal: the list and the marks follow, and nothing of him
// stays, the attendance grid as empty as before any choice (its codes only); Next then starts
// from the first student.
TEST_F(ScreenAverageFollows, TheStudentShownDeletedLeavesNothingOfHim)
{
    begin();
    ASSERT_TRUE(portal);
    clickline("Castellanos");
    ASSERT_EQ(portal->grdatt->TextMatrix(1, 1).trimmed(), "2");
    ASSERT_EQ(portal->grdatt->TextMatrix(2, 2).trimmed(), "6");
    inclasswindow([&] { deletestudent(win, boxes, "Castellanos"); });

    EXPECT_EQ(lineof("Castellanos"), -1);
    EXPECT_EQ(portal->lstName->count(), 4);
    EXPECT_EQ(portal->lstName->currentRow(), -1);
    EXPECT_TRUE(portal->lstName->selectedItems().isEmpty());
    for (QLabel* l : {portal->Lname, portal->fname, portal->id, portal->average, portal->suggrade}) {
        EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
    }
    EXPECT_EQ(portal->avg->text(), "Exact Average");
    ASSERT_EQ(portal->grdgrade->Rows(), 2);
    EXPECT_TRUE(portal->grdgrade->TextMatrix(1, 0).startsWith("Plate Tectonics Test"));
    EXPECT_EQ(portal->grdgrade->TextMatrix(1, 1), "");
    ASSERT_EQ(portal->grdatt->Rows(), 3);
    for (int q = 1; q <= 2; ++q) {
        EXPECT_EQ(portal->grdatt->TextMatrix(q, 0), QStringLiteral("Q%1").arg(q));
        EXPECT_EQ(portal->grdatt->TextMatrix(q, 1), "") << "absences of period " << q;
        EXPECT_EQ(portal->grdatt->TextMatrix(q, 2), "") << "lates of period " << q;
    }

    ASSERT_TRUE(activate(portal));
    click(portal->nextt);
    EXPECT_EQ(portal->Lname->text(), "Abbott");
    EXPECT_EQ(portal->grdatt->TextMatrix(1, 1).trimmed(), "1");
    end();
}

}  // namespace
