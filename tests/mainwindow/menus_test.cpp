// The class window's menus and toolbar: setmenus, the portal commands and what they hand over,
// the grid's double click, the display modes and the menu bar shown in the frame.
#include <QWindow>

#include "core/classfile.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

// Fixture for the menu tests: opens a single class file and reports which of a list of named
// commands are enabled, looking in both the menus and the toolbar.
class MenuTest : public WindowTest {
protected:
    // Starts the program, writes the class to M.TLK and opens it. Most callers check the returned
    // window with ASSERT_TRUE before they use it.
    Form1* open(const ClassRec& c)
    {
        start();
        return openfile(writeclass("M.TLK", c));
    }

    // Looks each name up as a menu item first and then as a toolbar button. A name found in
    // neither fails the test and is skipped. Enabled names come back in the order given, so a
    // result equal to the input means every one is enabled, and an empty result means none is.
    static std::vector<std::string> enabled(Form1* w, const std::vector<std::string>& names)
    {
        std::vector<std::string> out;
        for (const std::string& n : names) {
            QAction* a = w->item(QString::fromStdString(n));
            if (!a) {
                a = w->button(QString::fromStdString(n));
            }
            EXPECT_TRUE(a) << n;
            if (a && a->isEnabled()) {
                out.push_back(n);
            }
        }
        return out;
    }

    // The class windows the Window menu of `w` lists as it opens.
    static QStringList listedwindows(Form1* w) { return twtest::windowmenu(w->menus()); }
};

// Items that setmenus governs when the class has titles, days or periods.
const std::vector<std::string> titleitems = {
    "mnuTransfergrade", "mnuEMarks", "mnureorder", "mnuEMarksT", "mnuRollBook", "mnuDMarks",
    "mnuVScreen", "mnuView", "mnumulti", "mnuVPrinter", "mnuMGrades", "mnuequalW", "mnuStatistic",
    "mnuonegrade", "Cgrades", "View", "Average", "Graph"};
// Items that come up enabled in a class with students and that setmenus(false) turns off again, as
// the tests below check for mnuclose and Save.
const std::vector<std::string> rosteritems = {
    "mnuclose", "mnucloseall", "mnusave", "mnusaveas", "mnudisplay", "mnuDelete", "mmucomment",
    "mnuEdit", "mnuText", "mnuTransfer", "mnuEMarksS", "mnucat", "mnuroster", "mnuwordproc",
    "mnuSeating", "Save", "Student", "Roster", "Grades", "Attendance", "Print"};
// Items that stay enabled even in a class that has no titles, days or periods.
const std::vector<std::string> alwaysitems = {
    "mnuown", "mnuwizard", "mnuOpen", "mnuclassinfo", "mnuimportnames", "mnuFont",
    "mnuPrinterSetUp", "mnumargins", "mnuExit", "mnuAdd", "mnuMarks", "mnuAttend", "mnuattsumm",
    "mnuLetter", "mnupoints", "mnucascade", "mnhorizontal", "CommandsItem", "mnuAbout", "New",
    "Open", "Exit", "Help"};

// Opened with makeclass counts 3,0,0,0,0. Roster and always-on items are enabled. The title items,
// the attendance items, the options and grade-printing items, and the password change and delete
// items are all disabled.
TEST_F(MenuTest, StudentsButNoTitlesDaysOrPeriods)
{
    Form1* w = open(twtest::makeclass(3, 0, 0, 0, 0));
    ASSERT_TRUE(w);
    EXPECT_EQ(enabled(w, rosteritems), rosteritems);
    EXPECT_EQ(enabled(w, alwaysitems), alwaysitems);
    EXPECT_EQ(enabled(w, titleitems), std::vector<std::string>{});
    EXPECT_EQ(enabled(w, {"mnuEAttend", "mnuDAttend", "mnuedaily", "Eatt", "mnuattscreen", "mnuoptions",
                          "mnuprtgrade", "mnupasschange", "mnupassdelete"}),
              std::vector<std::string>{});
    // The attendance screen item is hidden here, not just greyed out; the full-class test checks
    // that it becomes visible.
    EXPECT_FALSE(w->item("mnuattscreen")->isVisible());
    // The file has no password, so Enter Password is available while Change and Delete are not.
    EXPECT_TRUE(w->item("mnupassenter")->isEnabled());
}

TEST_F(MenuTest, FullClassEnablesEverything)
{
    ClassRec c = twtest::makeclass(5, 4, 10, 2, 1);
    c.weightsnapshot = "2,0,1,0,1,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2";
    Form1* w = open(c);
    ASSERT_TRUE(w);
    // The expected list is the title items, then the roster items, then five attendance items. All
    // of them must be enabled, in this same order.
    std::vector<std::string> all = titleitems;
    all.insert(all.end(), rosteritems.begin(), rosteritems.end());
    for (const char* n : {"mnuEAttend", "mnuDAttend", "mnuedaily", "Eatt", "mnuattscreen"}) {
        all.push_back(n);
    }
    EXPECT_EQ(enabled(w, all), all);
    // Unlike the roster-only class, this class makes the attendance screen item visible.
    EXPECT_TRUE(w->item("mnuattscreen")->isVisible());
    // A saved grading scheme enables the two items setmenus leaves alone.
    EXPECT_TRUE(w->item("mnuoptions")->isEnabled());
    EXPECT_TRUE(w->item("mnuprtgrade")->isEnabled());
}

// Opens a class with no periods, gives it a period in memory, and calls setmenus directly instead
// of reopening the file.
TEST_F(MenuTest, FirstSummaryPeriodEnablesItsCommands)
{
    Form1* w = open(twtest::makeclass(3, 0, 0, 0, 0));
    // The first opened class sits at classes[1], and the tests below index it that way throughout.
    ClassRec& c = classes[1];
    c.nperiods = 1;
    c.periods.resize(2);
    // setmenus(true) recomputes the items from the class's counts as they are now.
    setmenus(true);
    EXPECT_EQ(enabled(w, {"mnuEAttend", "mnuDAttend", "mnuVScreen", "mnuVPrinter", "mnuView"}),
              (std::vector<std::string>{"mnuEAttend", "mnuDAttend", "mnuVScreen", "mnuVPrinter",
                                        "mnuView"}));
    // True never disables: the class losing its period keeps the items.
    c.nperiods = 0;
    // Run again with nperiods back at 0. The items enabled by the first call must stay enabled.
    setmenus(true);
    EXPECT_TRUE(w->item("mnuEAttend")->isEnabled());
}

// When a protected file opens, the password portal is asked once. Enter Password is then disabled
// and Change and Delete are enabled.
TEST_F(MenuTest, PasswordItemsFollowThePassword)
{
    ClassRec c = twtest::smallclass();
    c.password = "xyz";
    int gate = 0;
    // This hook counts how often it is called and sets opcode 15. With that value the open
    // completes, which the ASSERT_TRUE on the window then shows.
    hooks.passwordportal = [&] {
        ++gate;
        opcode = 15;
    };
    Form1* w = open(c);
    // Cleared right after the open so that no later code in the test reaches the hook.
    hooks.passwordportal = nullptr;
    ASSERT_TRUE(w);
    EXPECT_EQ(gate, 1);
    EXPECT_FALSE(w->item("mnupassenter")->isEnabled());
    EXPECT_TRUE(w->item("mnupasschange")->isEnabled());
    EXPECT_TRUE(w->item("mnupassdelete")->isEnabled());
    // Closing (setmenus false) turns them round.
    setmenus(false);
    // setmenus(false) reverses the password items and also disables Close, the Save button and
    // View.
    EXPECT_TRUE(w->item("mnupassenter")->isEnabled());
    EXPECT_FALSE(w->item("mnupasschange")->isEnabled());
    EXPECT_FALSE(w->item("mnuclose")->isEnabled());
    EXPECT_FALSE(w->button("Save")->isEnabled());
    EXPECT_FALSE(w->item("mnuView")->isEnabled());
}

// Each password command opens frmpassword with its own opcode. A portal that sets a password,
// marks the class changed and returns opcode 50 causes the file to be saved straight away.
TEST_F(MenuTest, PasswordCommandsSaveWhenThePortalSetAPassword)
{
    Form1* w = open(twtest::smallclass());
    // Records the opcode each time frmpassword opens: 17 for enter, 19 for change and 21 for
    // delete.
    std::vector<Integer> seen;
    bool accept = true;
    // When accept is true, the portal behaves as if the teacher typed a password. When it is
    // false, the portal returns without changing anything.
    opener("frmpassword", [&] {
        seen.push_back(opcode);
        if (accept) {
            classes[curclass].password = "secret";
            classes[curclass].changed = -1;
            opcode = 50;
        }
    });
    w->item("mnupassenter")->trigger();
    EXPECT_EQ(seen, std::vector<Integer>{17});
    // A changed flag of 0 after the command shows the class was saved without a separate Save.
    EXPECT_EQ(classes[1].changed, 0);  // saved at once
    ClassRec back;
    // Reads the file back from disk to prove the password was actually written, not just held in
    // memory.
    decodeclass(twtest::slurp(data.file("M.TLK")), back);
    EXPECT_EQ(back.password, "secret");

    // Refused from here on, so Change only opens the portal and nothing is saved.
    accept = false;
    w->mnupasschange_Click();
    EXPECT_EQ(seen.back(), 19);

    // Delete: refused without a password, asked with one.
    classes[1].password = "  ";
    // A password of only spaces counts as none. Delete shows a note and does not open the portal.
    w->mnupassdelete_Click();
    EXPECT_EQ(texts(), std::vector<QString>{"The file isn't password-protected."});
    EXPECT_EQ(boxes.shown[0].title, "Note to the teacher.");
    classes[1].password = "secret";
    // Queues a Yes answer for the confirmation box that Delete shows when a password is set.
    boxes.answer(mb::Yes);
    accept = true;
    w->mnupassdelete_Click();
    EXPECT_EQ(boxes.shown.back().text, "Are you sure you want to delete the password?");
    EXPECT_EQ(boxes.shown.back().flags, mb::YesNo);
    // The confirmation was answered Yes, so the portal opened with opcode 21 and the menus now
    // look as they do for an unprotected file.
    EXPECT_EQ(seen.back(), 21);
    EXPECT_TRUE(w->item("mnupassenter")->isEnabled());
    EXPECT_FALSE(w->item("mnupasschange")->isEnabled());
    EXPECT_FALSE(w->item("mnupassdelete")->isEnabled());
}

// One command case: the menu item to trigger, the portal it must open, and optionally a global the
// command sets first and the value that global must hold.
struct PortalCase {
    // Name of the menu item to trigger.
    const char* item;
    // Name of the portal the command must open last.
    const char* portal;
    Integer* global;  // the hand-over global it sets, if any
    // Value the global must hold when the command's first portal opens. It is ignored when global
    // is null.
    Integer value;
    bool redraws;     // the grid is rebuilt after the portal
};

// Triggers each command and checks three things: which portal it opens, the value its hand-over
// global holds at that moment, and whether the grid is rebuilt afterwards.
TEST_F(MenuTest, CommandsSetTheirGlobalsAndOpenTheirPortal)
{
    ClassRec c = twtest::makeclass(3, 2, 2, 1, 0);
    Form1* w = open(c);
    ASSERT_TRUE(w);
    const PortalCase cases[] = {
        {"mnuAdd", "frmAdd", nullptr, 0, true},
        {"mnuDelete", "frmdelete", nullptr, 0, true},
        {"mnuEdit", "frmEdit", &opcode, 25, true},
        {"mmucomment", "frmEdit", &curindex, 0, true},
        {"mnuMarks", "frmMarks", nullptr, 0, true},
        {"mnuAttend", "frmAtt", &opcode, 15, false},
        {"mnuattsumm", "frmAtsum", nullptr, 0, false},
        {"mnuTransfergrade", "frmdGrade", &opcode, 157, false},
        {"mnuEMarksT", "frmEmarks", &curindex, 0, true},
        {"mnuEMarksS", "frmEMarksS", nullptr, 0, true},
        {"mnucat", "frmcategories", nullptr, 0, false},
        {"mnuLetter", "frmletter", nullptr, 0, false},
        {"mnureorder", "frmdGrade", &opcode, 269, true},
        {"mnuedaily", "frmAtt", &opcode, 25, false},
        {"mnuEAttend", "frmEatt", nullptr, 0, false},
        {"mnuDMarks", "frmdGrade", &opcode, 121, true},
        {"mnuDAttend", "frmDatt", nullptr, 0, false},
        {"mnuonegrade", "frmsingles", nullptr, 0, false},
        {"mnuVScreen", "frminfo", nullptr, 0, false},
        {"mnuRollBook", "FRMROLLBOOK", nullptr, 0, false},
        {"mnuattscreen", "frmAtt", &opcode, 112, false},
        {"mnuMGrades", "frmMgrade", nullptr, 0, false},
        {"mnuindweights", "frmweights", &curmethod, 0, false},
        {"mnupercent", "frmpercents", &curmethod, 1, false},
        {"mnupoints", "frmpoints", &curmethod, 2, false},
        {"mnuPointsType", "frmpoints", &curmethod, 3, false},
        {"mnuView", "frmprintall", &printmode, 1, false},
        {"mnuVPrinter", "frmprintall", &printmode, 2, false},
        {"mnuroster", "frmprintall", &printmode, 3, false},
        {"mnumulti", "frmmulti", nullptr, 0, false},
        {"mnuStatistic", "frmstatistic", &printmode, 2, false},
        {"mnuwordproc", "frmwrdproc", nullptr, 0, false},
        {"mnuSeating", "frmseating", nullptr, 0, false},
        {"mnuclassinfo", "frmclassinfo", nullptr, 0, false},
        {"mnumargins", "frmmargins", nullptr, 0, false},
        {"mnuFont", "printerfont", nullptr, 0, false},
        {"mnuPrinterSetUp", "printersetup", nullptr, 0, false},
        {"mnuimportnames", "frmtxt", &opcode, 501, false},
        {"mnugradesid", "frmtxt", &opcode, 511, false},
        {"mnugradesname", "frmtxt", &opcode, 521, false},
        {"mnuNametext", "frmtxt", &opcode, 451, false},
        {"mnuBio", "frmtxt", &opcode, 441, false},
        {"mnutestingInst", "frmtxt", &opcode, 541, false},
        {"mnutestingInstwithout", "frmtxt", &opcode, 561, false}};
    // Enable everything, so the items inside submenus can be triggered.
    setmenus(true);
    // setmenus does not manage these two items, so they are enabled by hand to make them
    // triggerable.
    w->item("mnuoptions")->setEnabled(true);
    w->item("mnuprtgrade")->setEnabled(true);
    for (const PortalCase& k : cases) {
        std::string opened;
        // A sentinel value that no case expects, so a portal that never reads the global shows up
        // as a mismatch.
        Integer seen = -999;
        // Every portal named in any case gets an opener. A command that opens the wrong portal is
        // then caught by name instead of opening a real dialog.
        for (const char* p : {"frmAdd", "frmdelete", "frmEdit", "frmMarks", "frmAtt", "frmAtsum",
                              "frmdGrade", "frmEmarks", "frmEMarksS", "frmcategories", "frmletter",
                              "frmEatt", "frmDatt", "frmsingles", "frminfo", "FRMROLLBOOK",
                              "frmMgrade", "frmweights", "frmpercents", "frmpoints", "frmprintall",
                              "frmmulti", "frmstatistic", "frmwrdproc", "frmseating",
                              "frmclassinfo", "frmmargins", "printerfont", "printersetup",
                              "frmtxt"}) {
            // p is captured by value because the inner loop variable no longer exists when the
            // command runs later. opened and seen are captured by reference so the outer loop can
            // read them afterwards.
            opener(p, [&, p, k] {
                // The value the first portal of the command was opened with (the roster
                // import shows the text file portal a second time, for its question).
                if (k.global && opened.empty()) {
                    seen = *k.global;
                }
                // Overwritten on each call, so this holds the last portal the command opened.
                opened = p;
                // A portal that changes marks: the grid must show it afterwards.
                classes[curclass].students[1].grades[1] = "55";
            });
        }
        // Resets the mark to 11 before every case. The grid then shows 55 only if the command
        // rebuilt it after its portal ran.
        classes[1].students[1].grades[1] = "11";
        w->showform3();
        // Each global starts at a value the case does not expect. For example, mmucomment must
        // turn curindex from 7 into 0, and mnuindweights must turn curmethod from 9 into 0.
        curindex = 7;
        opcode = 0;
        printmode = 0;
        curmethod = 9;
        dialogs.files = {std::nullopt};  // a file dialog that follows the portal is cancelled
        w->item(k.item)->trigger();
        // Cleared so a file dialog the command did not use cannot carry over into the next case.
        dialogs.files.clear();
        EXPECT_EQ(opened, k.portal) << k.item;
        if (k.global) {
            EXPECT_EQ(seen, k.value) << k.item;
        }
        // Cell (2,2) must read 55 exactly when the case says the grid is redrawn, and must not
        // read 55 otherwise.
        EXPECT_EQ(w->Grid1->TextMatrix(2, 2) == "55", k.redraws) << k.item;
    }
    // Print Computed Averages and the grading settings share one portal with different codes.
    std::vector<Integer> codes;
    // Print Computed Averages opens frmoptions with opcode 69, and the grading settings open it
    // with opcode 82.
    opener("frmoptions", [&] { codes.push_back(opcode); });
    w->item("mnuprtgrade")->trigger();
    w->item("mnuoptions")->trigger();
    EXPECT_EQ(codes, (std::vector<Integer>{69, 82}));
}

// With twenty summary periods, the command shows a note with an OK button only and never opens
// frmAtsum.
TEST_F(MenuTest, SummaryAttendanceStopsAtTwentyPeriods)
{
    Form1* w = open(twtest::makeclass(2, 0, 0, 20, 0));
    int opened = 0;
    opener("frmAtsum", [&] { ++opened; });
    w->item("mnuattsumm")->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(texts(), std::vector<QString>{"You have entered the maximum number of summary attendance "
                                            "periods allowed for this class."});
    EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
}

TEST_F(MenuTest, ToolbarButtonsByKey)
{
    ClassRec c = twtest::makeclass(3, 2, 2, 0, 0);
    Form1* w = open(c);
    ASSERT_TRUE(w);
    std::string opened;
    for (const char* p : {"frmAdd", "frmEdit", "frmMarks", "frmEmarks", "frmAtt", "frminfo",
                          "frmprintall", "frmweights", "frmpercents", "frmpoints", "frmstatistic"}) {
        // Each button records the name of the portal it opened.
        opener(p, [&opened, p] { opened = p; });
    }
    // Position, key, tooltip and what it opens.
    struct Button {
        // The position the action stores in its data.
        int position;
        const char* key;
        // The tooltip, which must match exactly, including its doubled and trailing spaces.
        const char* tip;
        const char* portal;
    } buttons[] = {{5, "Student", "Add a New Student", "frmAdd"},
                   {6, "Roster", "Edit Student Information", "frmEdit"},
                   {7, "Grades", "Enter Grades", "frmMarks"},
                   {8, "Cgrades", "Edit Grades", "frmEmarks"},
                   {9, "Attendance", "Enter  Attendance", "frmAtt"},
                   {10, "Eatt", "Edit  Attendance", "frmAtt"},
                   {11, "View", "View Student Records", "frminfo"},
                   {12, "Print", "Print Records", "frmprintall"},
                   {14, "Graph", "Statistics ", "frmstatistic"}};
    // For each button, checks its stored position, its tooltip, that Toolbar2 has a child widget
    // named by the key, and the portal it opens.
    for (const Button& b : buttons) {
        QAction* a = w->button(b.key);
        ASSERT_TRUE(a) << b.key;
        EXPECT_EQ(a->data().toInt(), b.position);
        EXPECT_EQ(a->toolTip(), b.tip);
        EXPECT_TRUE(w->Toolbar2->findChild<QWidget*>(b.key)) << b.key;
        opened.clear();
        a->trigger();
        EXPECT_EQ(opened, b.portal) << b.key;
    }
    // The buttons run in table order, and Graph is last, so printmode shows the value Graph left.
    // Print then sets it to 1.
    EXPECT_EQ(printmode, 2);  // Graph sets it last
    w->button("Print")->trigger();
    EXPECT_EQ(printmode, 1);
    // Average opens the editor of the class's grading method.
    const std::pair<Integer, const char*> methods[] = {
        {0, "frmweights"}, {1, "frmpercents"}, {2, "frmpoints"}, {3, "frmpoints"}, {5, "frmweights"}};
    // Average chooses the editor from weightmethod: 0 and 5 open frmweights, 1 opens frmpercents,
    // and 2 and 3 open frmpoints. For method 5, curmethod is set to 0 rather than 5.
    for (const auto& [method, editor] : methods) {
        classes[1].weightmethod = method;
        opened.clear();
        // Starts at -1 so that a button which never sets curmethod fails the check.
        curmethod = -1;
        w->button("Average")->trigger();
        EXPECT_EQ(opened, editor) << method;
        EXPECT_EQ(curmethod, method == 5 ? 0 : method);
    }
    // Help shows the no-help message and nothing else.
    w->button("Help")->trigger();
    EXPECT_EQ(texts(), std::vector<QString>{QString::fromLatin1(msgnohelp)});
}

TEST_F(MenuTest, DisplayModeCommandsSortCheckAndRedraw)
{
    Form1* w = open(twtest::smallclass());
    ASSERT_TRUE(w);
    // A newly opened class starts in name-first display mode.
    EXPECT_TRUE(w->item("mnunamefirst")->isChecked());
    struct Mode {
        const char* item;
        Integer nameid;
        QString first;
    } modes[] = {{"mnuidfirst", 82, " 100"}, {"mnuid", 73, " 100"}, {"mnuname", 57, " 1 Adams, Bob"},
                 {"mnunamefirst", 68, " 1 Adams, Bob"}};
    // Each mode command sets its own nameid code, checks only its own item, and redraws the grid.
    // ID modes start row 2 with " 100", and name modes start it with " 1 Adams, Bob".
    for (const Mode& m : modes) {
        w->item(m.item)->trigger();
        EXPECT_EQ(nameid, m.nameid);
        for (const char* other : {"mnuidfirst", "mnuid", "mnuname", "mnunamefirst"}) {
            EXPECT_EQ(w->item(other)->isChecked(), std::string(other) == m.item) << m.item << other;
        }
        EXPECT_EQ(w->Grid1->TextMatrix(2, 0), m.first) << m.item;
    }
    // Row 2 holds student 1 (ID 100, Cole) and row 4 holds Baker, so the ID display does not put
    // the rows in name order.
    w->item("mnuidfirst")->trigger();
    EXPECT_EQ(classes[1].students[1].id, "100");
    EXPECT_EQ(w->Grid1->TextMatrix(2, 1), "Cole, Cy");
    EXPECT_EQ(w->Grid1->TextMatrix(4, 1), "Baker, Ann");
}

// Switches from a class with students to one without and back. An empty class must not take the
// check marks of the mode in force.
TEST_F(MenuTest, ActivationOfAnEmptyClassKeepsTheCheckMarks)
{
    start();
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("B.TLK", twtest::makeclass(0, 3, 0, 0, 0)));
    ASSERT_TRUE(a && b);
    // nameid is set directly, without a menu command, so the activations alone decide what is
    // shown.
    nameid = 82;
    frame->mdiarea()->setActiveSubWindow(b->subwindow());
    frame->mdiarea()->setActiveSubWindow(a->subwindow());
    frame->mdiarea()->setActiveSubWindow(b->subwindow());
    // curclass follows the active window, and the second class opened is index 2.
    EXPECT_EQ(curclass, 2);
    EXPECT_FALSE(b->item("mnuidfirst")->isChecked());
    // Being reactivated under nameid 82, class a shows its grid in ID-first form.
    EXPECT_EQ(a->Grid1->TextMatrix(2, 0), " 100");
}

// In a class with no students, none of the display-mode items sets a check mark except mnuidfirst,
// whose mark then stays. nameid still changes with every click.
TEST_F(MenuTest, DisplayModeCommandsOnAClassWithoutStudentsLeaveTheCheckMarks)
{
    Form1* w = open(twtest::makeclass(0, 2, 0, 0, 0));
    ASSERT_TRUE(w);
    setmenus(true);
    // Only " Display With &Name" sets its own check mark; a click checks nothing else.
    struct Step {
        const char* item;
        Integer nameid;
        std::vector<std::string> checked;
    } steps[] = {{"mnunamefirst", 68, {}},
                 {"mnuname", 57, {}},
                 {"mnuid", 73, {}},
                 {"mnuidfirst", 82, {"mnuidfirst"}},
                 {"mnuidfirst", 82, {"mnuidfirst"}},
                 {"mnuname", 57, {"mnuidfirst"}}};
    // After each click, collects the checked items in a fixed order and compares them with the
    // step's list.
    for (const Step& s : steps) {
        w->item(s.item)->trigger();
        EXPECT_EQ(nameid, s.nameid) << s.item;
        std::vector<std::string> checked;
        for (const char* m : {"mnunamefirst", "mnuname", "mnuidfirst", "mnuid"}) {
            if (w->item(m)->isChecked()) {
                checked.push_back(m);
            }
        }
        EXPECT_EQ(checked, s.checked) << s.item;
    }
}

TEST_F(MenuTest, GridDoubleClickOpensThePortalOfTheCell)
{
    Form1* w = open(twtest::smallclass());
    ASSERT_TRUE(w);
    // Sizes the frame and the class window, then lets layout run, so that the cells cellpoint
    // returns are on screen and can be clicked.
    frame->resize(1000, 700);
    w->subwindow()->resize(900, 600);
    QApplication::processEvents();
    std::vector<std::string> log;
    for (const char* p : {"frmAdd", "frmMarks", "frmEdit"}) {
        opener(p, [&log, p] { log.push_back(std::string(p) + " " + std::to_string(curindex) + " " +
                                            std::to_string(opcode)); });
    }
    // The grade editor is also told the student whose mark was clicked.
    openers.insert("frmEmarks");
    // The grade editor's opener also receives the student index. The log then shows which student
    // the clicked mark belongs to, for example row 3, column 3 gives column index 2 and student 2.
    setportalopenerat("frmEmarks", [&log](int student) {
        log.push_back("frmEmarks " + std::to_string(curindex) + " " + std::to_string(opcode) +
                      " at " + std::to_string(student));
    });
    struct Click {
        int row, col;
        // Empty means no portal may open. Examples are the code row's name cells, row 6 past the
        // last student, and cell (4,4).
        std::string opened;  // empty: nothing
    } clicks[] = {{0, 0, "frmAdd"},              {0, 1, "frmAdd"},
                  {0, 5, "frmMarks"},            {1, 2, "frmEmarks 1 0 at 0"},
                  {3, 3, "frmEmarks 2 0 at 2"},  {4, 2, "frmEmarks 1 0 at 3"},
                  {2, 3, "frmEmarks 2 0 at 1"},  {5, 2, "frmEmarks 1 0 at 0"},
                  {4, 4, ""},                    {2, 0, "frmEdit 1 25"},
                  {4, 1, "frmEdit 3 25"},        {6, 0, ""},
                  {1, 0, ""},                    {1, 1, ""}};
    for (const Click& c : clicks) {
        log.clear();
        curindex = 0;
        opcode = 0;
        // cellpoint gives the widget to send events to and the point of the cell inside it.
        auto [target, pos] = w->Grid1->cellpoint(c.row, c.col);
        ASSERT_TRUE(target);
        // A single click comes first so the cell is current, and the double click then acts on it.
        QTest::mouseClick(target, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
        std::string got = log.empty() ? "" : log.back();
        // For Add and Marks, only the portal name is compared; the curindex and opcode in their
        // log lines are not checked.
        if (c.opened == "frmAdd" || c.opened == "frmMarks") {
            got = got.substr(0, c.opened.size());
        }
        EXPECT_EQ(got, c.opened) << c.row << "," << c.col;
    }
    // Tooltips follow the mouse; the code row's name cells leave the last one.
    auto [t0, p0] = w->Grid1->cellpoint(2, 0);
    QTest::mouseMove(t0, p0);
    // Hovering a student's name shows the edit hint, and moving onto the code row's name cell
    // leaves that hint in place.
    EXPECT_EQ(w->Grid1->ToolTipText(), "Double Click on a Name to Edit a Name, ID or Supplementary Info");
    auto [t1, p1] = w->Grid1->cellpoint(1, 0);
    QTest::mouseMove(t1, p1);
    EXPECT_EQ(w->Grid1->ToolTipText(), "Double Click on a Name to Edit a Name, ID or Supplementary Info");
    auto [t2, p2] = w->Grid1->cellpoint(0, 3);
    QTest::mouseMove(t2, p2);
    EXPECT_EQ(w->Grid1->ToolTipText(), "Double Click to Enter a New Grade");
}

// With no class open, the frame shows its own menus. With class windows open, it shows the active
// window's menu bar and falls back as windows close. Only one menu bar is ever inside the frame's
// menu widget.
TEST_F(MenuTest, FrameShowsTheActiveClassWindowsMenuBar)
{
    start();
    EXPECT_EQ(frame->shownmenus(), frame->ownmenus());
    EXPECT_TRUE(frame->item("mnuOpen"));
    // The frame's own Open and Exit have the same shortcuts as the class window's menus.
    EXPECT_EQ(frame->item("mnuOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(frame->item("mnuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("B.TLK", twtest::smallclass()));
    EXPECT_EQ(frame->shownmenus(), b->menus());
    EXPECT_EQ(frame->menuWidget()->findChildren<QMenuBar*>().size(), 1);
    b->closewindow();
    EXPECT_EQ(frame->shownmenus(), a->menus());
    a->closewindow();
    EXPECT_EQ(frame->shownmenus(), frame->ownmenus());
    EXPECT_EQ(frame->menuWidget()->findChildren<QMenuBar*>().size(), 1);
}

// Captions must match exactly, including their doubled and trailing spaces, and each action must
// also be a child of the window under its own name.
TEST_F(MenuTest, ClassWindowMenuCaptionsAndShortcuts)
{
    Form1* w = open(twtest::smallclass());
    const std::pair<const char*, const char*> captions[] = {
        {"mnuOpen", "&Open..."},
        {"mnuclose", "&Close "},
        {"mnupassenter", "Ente&r  Password"},
        {"mnuTransfer", "&Transfer File ( Name/ID/Supp Info) to New Class"},
        {"mnuLoadText", "&Load Text  File (Import)"},
        {"mnugradesid", "Import Testing Instruments  by  ID"},
        {"mnuidfirst", " Display With &Name"},
        {"mnuid", "Display &Without  Name"},
        {"mnuLetter", "Edit &Numerical Values for  Letter Grades"},
        {"mnuedaily", "Ed&it/Delete  Daily Attendance"},
        {"mnuindweights", "Assign Weights to &Individual Items "},
        {"mnuStatistic", "&Statistics"},
        {"mnhorizontal", "&Horizontal Tile"},
        {"mnuAbout", "&About..."}};
    for (const auto& [name, caption] : captions) {
        ASSERT_TRUE(w->item(name)) << name;
        EXPECT_EQ(w->item(name)->text(), caption) << name;
        EXPECT_EQ(w->findChild<QAction*>(name), w->item(name)) << name;
    }
    EXPECT_EQ(w->item("mnusave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(w->item("mnusaveas")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    EXPECT_EQ(w->item("mnuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_TRUE(w->findChild<FlexGrid*>("Grid1"));
    // The first recent-file entry exists as an action even though the test opened only one file.
    EXPECT_TRUE(w->findChild<QAction*>("mnuFileList0"));
}

TEST_F(MenuTest, AboutBoxShowsTheVersionAndContinues)
{
    start();
    QString caption, version;
    // Runs when the About dialog is shown modally. It reads the caption and version label, then
    // presses Continue so that mnuAbout_Click returns.
    ScriptedModal modal([&](QDialog& d) {
        caption = d.windowTitle();
        if (auto* l = d.findChild<QLabel*>("lblVersion")) {
            version = l->text();
        }
        auto* b = d.findChild<QPushButton*>("continue");
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), "C&ontinue");
        b->click();
    });
    frame->mnuAbout_Click();
    // Exactly one modal dialog, frmAbout, was shown.
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmAbout"});
    EXPECT_EQ(caption, "About Tallwick");
    EXPECT_EQ(version, "Version 8.2.1");
}

TEST_F(MenuTest, WindowMenuArrangesAndListsTheClassWindows)
{
    start();
    frame->resize(1000, 800);
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("B.TLK", twtest::smallclass()));
    QApplication::processEvents();
    // Horizontal tile gives each class window the full width of the MDI viewport and stacks the
    // windows without overlap.
    b->item("mnhorizontal")->trigger();
    QRect ra = a->subwindow()->geometry(), rb = b->subwindow()->geometry();
    EXPECT_EQ(ra.width(), frame->mdiarea()->viewport()->width());
    EXPECT_EQ(rb.width(), ra.width());
    EXPECT_NE(ra.top(), rb.top());
    EXPECT_FALSE(ra.intersects(rb));
    // The Window menu numbers the class windows in the order they were opened.
    EXPECT_EQ(listedwindows(b), (QStringList{"&1 A.TLK", "&2 B.TLK"}));
}

// A class window's caption and its Window menu entry show the file's name as it was named, even
// with the signs Qt's title bar and menus would otherwise take as marks.
TEST_F(MenuTest, CaptionsShowFileNamesAsNamed)
{
    start();
    Form1* a = openfile(writeclass("Math [*].TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("\u00c9conomie & <Co>.TLK", twtest::smallclass()));
    ASSERT_TRUE(a && b);
    // A window with the system's own title bar shows the caption as the system resolves it, so the
    // test sees the [*] literally rather than as Qt's modified-mark placeholder.
    QWidget shown;  // a title bar of the system's, which resolves Qt's marks as the frame's does
    shown.setWindowTitle(a->windowTitle());
    shown.show();
    EXPECT_EQ(shown.windowHandle()->title(), "Math [*].TLK");
    EXPECT_EQ(b->windowTitle(), QString::fromUtf8("\u00c9conomie & <Co>.TLK"));
    // In the menu, & is doubled so it shows literally instead of marking a shortcut key. Brackets
    // and angle signs stay as named.
    EXPECT_EQ(listedwindows(b), (QStringList{"&1 Math [*].TLK", QString::fromUtf8("&2 \u00c9conomie && <Co>.TLK")}));
}

// Keyboard shortcuts reach whichever menu bar the frame shows: first the frame's own, then the
// class window's. Each shortcut fires just once.
TEST_F(MenuTest, ShortcutsReachTheMenuBarInView)
{
    start();
    frame->activateWindow();
    QApplication::processEvents();
    // Queues a cancelled file dialog for the Open shortcut to consume.
    dialogs.files.push_back(std::nullopt);
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.opens.size(), 1u);  // the frame's Open
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    // Marks the class changed, so a changed flag of 0 afterwards proves that Ctrl+S saved it.
    classes[1].changed = -1;
    frame->activateWindow();
    QApplication::processEvents();
    // The key goes to the frame itself and must still reach Save in the class window's menus.
    QTest::keyClick(frame.get(), Qt::Key_S, Qt::ControlModifier);  // only the class window has Save
    EXPECT_EQ(classes[1].changed, 0);
    dialogs.files.push_back(std::nullopt);
    QTest::keyClick(frame.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.opens.size(), 3u);  // one more, not two and not none
}

}  // namespace
