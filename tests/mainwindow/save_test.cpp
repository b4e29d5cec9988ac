// New classes, Save, Save As, the save question when a window closes, Close All, Exit and the
// frame's shut-down.
#include "core/classfile.h"
#include "platform/files.h"
#include "support/oldfixturewriter.h"
#include "support/smalldisk.h"
#include "support/tracedrun.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

const QString question = "Data has been changed. Save File?  ";

// Adds one student the way the add-student portal does.
void addstudent(const char* last)
{
    ClassRec& c = classes[curclass];
    StudentRec s = newstudent(c);
    s.lastname = last;
    s.firstname = "Kim";
    s.id = "7";
    c.students.resize(static_cast<std::size_t>(c.nstudents) + 1);
    c.students.push_back(s);
    ++c.nstudents;
    c.changed = -1;
}

class SaveTest : public WindowTest {
protected:
    // A changed class open in a window; returns its window.
    Form1* changedclass(const std::string& name)
    {
        Form1* w = openfile(writeclass(name, twtest::smallclass()));
        classes[curclass].students[1].grades[1] = "77";
        classes[curclass].changed = -1;
        return w;
    }
};

TEST_F(SaveTest, NewClassByProgramIsSavedAtOnceWithTheDefaultLetterValues)
{
    start();
    opener("frmAdd", [] { addstudent("Young"); });
    std::string path = data.file("New.TLK");
    dialogs.files.push_back(QString::fromStdString(data.path() + "/New"));  // extension added
    frame->mnuown_Click();
    ASSERT_TRUE(classwin[0]);
    Form1* w = classwin[0];
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].title, "Save As");
    EXPECT_EQ(dialogs.saves[0].filter, "Data Files (*.tlk)|*.TLK");
    EXPECT_EQ(dialogs.saves[0].defaultext, "TLK");
    EXPECT_TRUE(dialogs.saves[0].overwriteprompt);
    EXPECT_EQ(w->caption(), "New.TLK");
    EXPECT_EQ(classes[1].filepath, path);
    EXPECT_EQ(classes[1].changed, 0);
    EXPECT_EQ(recentfiles[0], path);
    EXPECT_TRUE(w->item("mnusave")->isEnabled());
    EXPECT_TRUE(w->item("mnuclose")->isEnabled());
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), " 1 Young, Kim");
    EXPECT_EQ(actioncode, 0);

    // Closed and opened again: the letter values written are the defaults.
    w->closewindow();
    ASSERT_EQ(inuse(), 0);
    ASSERT_TRUE(openfile(path));
    const Currency standard[] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(classes[1].lettervalues[k], standard[k]) << k;
    }
}

TEST_F(SaveTest, NewClassTakesTheLetterStringSetting)
{
    SaveSetting(appname, "startup", "LetterString", "343'98'94'90'88'85'80'78'75'70'68'65'60'50'");
    start();
    opener("frmAdd", [] { addstudent("Young"); });
    std::string path = data.file("Letters.TLK");
    dialogs.files.push_back(QString::fromStdString(path));
    frame->mnuown_Click();
    ASSERT_EQ(classes[1].filepath, path);
    EXPECT_EQ(classes[1].lettervalues[0], Currency(343));
    EXPECT_EQ(classes[1].lettervalues[1], Currency(98));
    EXPECT_EQ(classes[1].lettervalues[13], Currency(50));
    EXPECT_EQ(classes[1].roundvalues[0][0], 99.5f);
    SaveSetting(appname, "startup", "LetterString", "");
}

TEST_F(SaveTest, NewClassWithoutAStudentIsDropped)
{
    start();
    ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
    int asked = 0;
    opener("frmAdd", [&] { ++asked; });
    classwin[0]->item("mnuown")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(inuse(), 1);
    EXPECT_EQ(curclass, 1);
    EXPECT_EQ(freeslot, -1);
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_EQ(actioncode, 0);
    // With no add-student portal at all the same happens.
    setportalopener("frmAdd", {});
    frame->mnuown_Click();
    EXPECT_EQ(inuse(), 1);
}

// While a new class is made from another class's window (its add-student portal or the wizard
// open, or the Open dialog), that window keeps showing its own class, uncovered.
TEST_F(SaveTest, AClassWindowShowsItsOwnClassWhileANewClassIsMade)
{
    start();
    ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
    Form1* a = classwin[0];
    const QString first = a->Grid1->TextMatrix(2, 0);
    ASSERT_FALSE(first.trimmed().isEmpty());
    struct Case {
        const char* item;
        const char* portal;
    };
    for (const Case& k : {Case{"mnuown", "frmAdd"}, Case{"mnuwizard", "frmWizard"}}) {
        SCOPED_TRACE(k.item);
        bool seen = false;
        opener(k.portal, [&] {
            seen = true;
            EXPECT_FALSE(a->picture1->isVisible());
            EXPECT_TRUE(a->Grid1->isVisible());
            EXPECT_EQ(a->Grid1->TextMatrix(2, 0), first);
        });
        a->item(k.item)->trigger();
        EXPECT_TRUE(seen);
        EXPECT_EQ(inuse(), 1);  // nothing added: the new class is dropped
        EXPECT_FALSE(a->picture1->isVisible());
        EXPECT_EQ(a->Grid1->TextMatrix(2, 0), first);
    }
}

TEST_F(SaveTest, WizardItemUsesTheProgramsWayUntilTheWizardExists)
{
    start();
    opener("frmAdd", [] { addstudent("Wiz"); });
    dialogs.files.push_back(std::nullopt);
    frame->mnuwizard_Click();  // Save As cancelled
    ASSERT_TRUE(classwin[0]);
    EXPECT_EQ(classes[1].nstudents, 1);
    EXPECT_EQ(classwin[0]->caption(), "NewClass  1");
    bool wizard = false;
    opener("frmWizard", [&] { wizard = true; });
    classwin[0]->button("New")->trigger();
    EXPECT_TRUE(wizard);
}

TEST_F(SaveTest, CaptionsOfANeverSavedClass)
{
    start();
    opener("frmAdd", [] { addstudent("Nash"); });
    dialogs.files.push_back(std::nullopt);  // the new class's Save As
    frame->mnuown_Click();
    Form1* w = classwin[0];
    ASSERT_TRUE(w);
    EXPECT_EQ(w->caption(), "NewClass  1");
    EXPECT_EQ(classes[1].changed, -1);
    dialogs.files.push_back(std::nullopt);
    w->item("mnusaveas")->trigger();  // cancelled
    EXPECT_EQ(w->caption(), "NewClass 1");
    EXPECT_EQ(w->saveasfailed, 1);
    // Save As of a class never saved keeps a backup of a file it replaces.
    std::string old = writeclass("Old.TLK", twtest::smallclass());
    dialogs.files.push_back(QString::fromStdString(old));
    w->item("mnusaveas")->trigger();
    EXPECT_EQ(w->caption(), "Old.TLK");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(data.file("Old.old"))));
    EXPECT_EQ(classes[1].formattag, "tk8");
}

TEST_F(SaveTest, SaveAsRefusesANameWithoutTheClassExtension)
{
    start();
    Form1* w = changedclass("A.TLK");
    dialogs.files.push_back(QString::fromStdString(data.file("A.txt")));
    dialogs.files.push_back(QString::fromStdString(data.file("B.tlk")));
    w->item("mnusaveas")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The file extension must be .TLK");
    EXPECT_EQ(boxes.shown[0].flags, mb::Critical);
    ASSERT_EQ(dialogs.saves.size(), 2u);
    EXPECT_EQ(dialogs.saves[0].filename.toStdString(), data.file("A.TLK"));
    EXPECT_EQ(classes[1].filepath, data.file("B.tlk"));
    EXPECT_EQ(w->caption(), "B.tlk");
    EXPECT_EQ(classes[1].changed, 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(data.file("A.txt"))));
    EXPECT_EQ(recentfiles[0], data.file("B.tlk"));
    EXPECT_EQ(recentfiles[1], data.file("A.TLK"));
    ClassRec back;
    std::string bytes = twtest::slurp(data.file("B.tlk"));
    decodeclass(bytes, back);
    EXPECT_EQ(back.students.size(), 4u);
}

TEST_F(SaveTest, SaveWritesTheFileAndClearsTheChange)
{
    start();
    Form1* w = changedclass("A.TLK");
    w->item("mnusave")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_EQ(classes[1].changed, 0);
    ClassRec back;
    decodeclass(twtest::slurp(data.file("A.TLK")), back);
    bool found = false;
    for (const StudentRec& s : back.students) {
        found = found || (s.grades.size() > 1 && s.grades[1] == "77");
    }
    EXPECT_TRUE(found);
}

TEST_F(SaveTest, FailedSaveKeepsTheClassChanged)
{
    start();
    Form1* w = changedclass("A.TLK");
    classes[1].filepath = data.path() + "/nofolder/A.TLK";
    w->button("Save")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("File Error: ")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(classes[1].changed, -1);
    EXPECT_NE(fileerror, 0);
    // The next Open is not swallowed by the error of the save.
    dialogs.files.push_back(std::nullopt);
    w->item("mnuOpen")->trigger();
    EXPECT_EQ(dialogs.opens.size(), 2u);
}

TEST_F(SaveTest, SaveOfANeverSavedEmptyClassReportsTheWritersError)
{
    start();
    opener("frmAdd", [] { addstudent("Tmp"); });
    dialogs.files.push_back(std::nullopt);  // the new class's Save As
    frame->mnuown_Click();
    Form1* w = classwin[0];
    ASSERT_TRUE(w);
    classes[1].students.resize(1);
    classes[1].nstudents = 0;
    boxes.shown.clear();
    w->item("mnusave")->trigger();
    EXPECT_EQ(dialogs.saves.size(), 1u);  // only the one of the new class
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("File Error: "));
    EXPECT_EQ(classes[1].changed, -1);
}

struct CloseCase {
    const char* name;
    int answer;              // to the save question
    std::optional<std::string> saveto;  // the Save dialog's answer (a never-saved class)
    bool badpath;            // the class's file lies in a folder that does not exist
    bool closed;
    bool written;
};

void PrintTo(const CloseCase& k, std::ostream* os) { *os << k.name; }

class CloseQuestion : public SaveTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, AnswersDecideWhetherTheWindowCloses)
{
    const CloseCase& k = GetParam();
    start();
    Form1* w = nullptr;
    std::string target;
    if (k.saveto) {
        opener("frmAdd", [] { addstudent("Fresh"); });
        dialogs.files.push_back(std::nullopt);
        frame->mnuown_Click();  // Save As cancelled: a changed class never saved
        w = classwin[0];
        target = data.file(*k.saveto);
        dialogs.files.push_back(QString::fromStdString(target));
        if (k.saveto->empty()) {
            dialogs.files.back() = std::nullopt;
        } else if (*k.saveto == "Dir.TLK") {
            QDir().mkpath(QString::fromStdString(target));  // a folder cannot take the class
        }
    } else {
        w = changedclass("A.TLK");
        target = data.file("A.TLK");
        if (k.badpath) {
            classes[1].filepath = data.path() + "/nofolder/A.TLK";
            target = classes[1].filepath;
        }
    }
    ASSERT_TRUE(w);
    boxes.shown.clear();
    boxes.answer(k.answer);
    QString caption = w->caption();
    const std::string before = twtest::slurp(data.file("A.TLK"));
    w->item("mnuclose")->trigger();
    ASSERT_FALSE(boxes.shown.empty()) << k.name;
    EXPECT_EQ(boxes.shown[0].text, question + caption) << k.name;
    EXPECT_EQ(boxes.shown[0].flags, mb::YesNoCancel | mb::Question);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(inuse() == 0, k.closed) << k.name;
    EXPECT_EQ(bool(classwin[0]), !k.closed) << k.name;
    EXPECT_EQ(fileerror, 0) << k.name;
    if (k.closed) {
        EXPECT_EQ(classes[1].nstudents, 0) << k.name;  // the slot was emptied
        EXPECT_EQ(frame->shownmenus(), frame->ownmenus());
    } else {
        EXPECT_EQ(opcode, -20) << k.name;
        EXPECT_EQ(w->saveanswer, mb::Cancel) << k.name;
        EXPECT_EQ(classes[1].changed, -1) << k.name;
    }
    if (k.written) {
        ClassRec back;
        decodeclass(twtest::slurp(target), back);
        EXPECT_GE(back.nstudents, 1) << k.name;
    } else if (!k.saveto) {
        EXPECT_EQ(twtest::slurp(data.file("A.TLK")), before) << k.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestion,
    ::testing::Values(CloseCase{"Yes", mb::Yes, std::nullopt, false, true, true},
                      CloseCase{"No", mb::No, std::nullopt, false, true, false},
                      CloseCase{"Cancel", mb::Cancel, std::nullopt, false, false, false},
                      CloseCase{"YesFailedWrite", mb::Yes, std::nullopt, true, false, false},
                      CloseCase{"YesNewSaved", mb::Yes, std::string("Fresh.TLK"), false, true, true},
                      CloseCase{"YesNewCancelled", mb::Yes, std::string(""), false, false, false},
                      CloseCase{"YesNewOntoAFolder", mb::Yes, std::string("Dir.TLK"), false, false,
                                false}),
    [](const ::testing::TestParamInfo<CloseCase>& i) { return std::string(i.param.name); });

TEST_F(SaveTest, UnchangedClassClosesWithoutAQuestion)
{
    start();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    w->closewindow();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(inuse(), 0);
    EXPECT_EQ(w->saveanswer, 0);
}

TEST_F(SaveTest, CloseAllAsksInSlotOrderAndACancelKeepsOnlyThatWindow)
{
    start();
    changedclass("A.TLK");
    changedclass("B.TLK");
    changedclass("C.TLK");
    boxes.answer(mb::No);
    boxes.answer(mb::Cancel);
    boxes.answer(mb::No);
    classwin[0]->item("mnucloseall")->trigger();
    EXPECT_EQ(texts(), (std::vector<QString>{question + "A.TLK", question + "B.TLK", question + "C.TLK"}));
    EXPECT_FALSE(classwin[0]);
    ASSERT_TRUE(classwin[1]);
    EXPECT_FALSE(classwin[2]);
    EXPECT_EQ(inuse(), 1);
    EXPECT_EQ(curclass, 2);
    EXPECT_EQ(frame->shownmenus(), classwin[1]->menus());
}

TEST_F(SaveTest, ExitCancelledKeepsTheProgramRunning)
{
    start();
    Form1* a = changedclass("A.TLK");
    boxes.answer(mb::Cancel);
    a->item("mnuExit")->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(classwin[0]);
    EXPECT_FALSE(HasSetting(appname, "FileUsed", "File0"));
}

TEST_F(SaveTest, ExitClosesItsWindowThenAsksEveryOtherChangedClass)
{
    start();
    changedclass("A.TLK");
    Form1* b = changedclass("B.TLK");
    changedclass("C.TLK");
    frame->mdiarea()->setActiveSubWindow(b->subwindow());
    boxes.answer(mb::No);   // B, the window of the command
    boxes.answer(mb::No);   // A
    boxes.answer(mb::No);   // C
    b->item("mnuExit")->trigger();
    EXPECT_EQ(texts(), (std::vector<QString>{question + "B.TLK", question + "A.TLK", question + "C.TLK"}));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(inuse(), 0);
    // The settings were written at the end.
    EXPECT_EQ(GetSetting(appname, "FileUsed", "File0").toStdString(), data.file("C.TLK"));
}

TEST_F(SaveTest, ShutDownStopsAtTheClassThatCancels)
{
    start();
    changedclass("A.TLK");
    changedclass("B.TLK");
    changedclass("C.TLK");
    printer().setOrientation(orientlandscape);
    boxes.answer(mb::Yes);
    boxes.answer(mb::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(texts(), (std::vector<QString>{question + "A.TLK", question + "B.TLK"}));
    EXPECT_TRUE(frame->isVisible());
    // A closing called off closes nothing: A, written, stays open with nothing left to save.
    EXPECT_TRUE(classwin[0]);
    EXPECT_EQ(classes[1].changed, 0);
    EXPECT_TRUE(classwin[1]);
    EXPECT_TRUE(classwin[2]);
    EXPECT_EQ(classes[3].changed, -1);
    EXPECT_FALSE(HasSetting(appname, "FileUsed", "File0"));
    EXPECT_EQ(printer().Orientation(), orientportrait);  // put back before the windows close
    // The class answered Yes was written.
    ClassRec back;
    decodeclass(twtest::slurp(data.file("A.TLK")), back);
    EXPECT_EQ(back.students[1].grades[1], "77");

    boxes.shown.clear();
    boxes.answer(mb::No);
    boxes.answer(mb::No);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(texts(), (std::vector<QString>{question + "B.TLK", question + "C.TLK"}));
    EXPECT_EQ(inuse(), 0);
    EXPECT_EQ(GetSetting(appname, "startup", "VERSION"), "8");
    EXPECT_EQ(GetSetting(appname, "FileUsed", "File0").toStdString(), data.file("C.TLK"));
}

TEST_F(SaveTest, TransferCarriesOnlyWhoTheStudentsAre)
{
    start();
    ClassRec c = twtest::makeclass(4, 3, 5, 2, 1);
    c.students[2].comment = "needs glasses";
    Form1* w = openfile(writeclass("Full.TLK", c));
    ASSERT_TRUE(w);
    const ClassRec old = classes[1];
    boxes.answer(mb::OK);
    w->item("mnuTransfer")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This option TRANSFERS Name, Id, Comments and Supplementary "
                                   "Information to a new file. Continue?");
    EXPECT_EQ(boxes.shown[0].flags, mb::OKCancel | mb::Exclamation);
    ASSERT_TRUE(classwin[1]);
    EXPECT_EQ(curclass, 2);
    const ClassRec& n = classes[2];
    EXPECT_EQ(classwin[1]->caption(), "NewClass  2");
    EXPECT_EQ(n.changed, -1);
    EXPECT_TRUE(n.filepath.empty());
    EXPECT_EQ(n.nstudents, 4);
    EXPECT_EQ(n.ntitles, 0);
    EXPECT_EQ(n.ndays, 0);
    EXPECT_EQ(n.nperiods, 0);
    EXPECT_EQ(n.ncharts, 0);
    EXPECT_EQ(n.maxlastlen, old.maxlastlen);
    EXPECT_EQ(n.lettervalues[1], Currency(99));
    for (int i = 1; i <= 4; ++i) {
        const StudentRec& s = n.students[i];
        const StudentRec& o = old.students[i];
        EXPECT_EQ(s.lastname, o.lastname);
        EXPECT_EQ(s.id, o.id);
        EXPECT_EQ(s.address, o.address);
        EXPECT_EQ(s.email, o.email);
        EXPECT_EQ(s.comment, o.comment);
        EXPECT_EQ(s.grades.size(), 1u);        // no marks
        EXPECT_EQ(s.grades[0], "");            // not even the last average
        EXPECT_TRUE(s.dailycodes.empty());     // no attendance
        EXPECT_TRUE(s.absences.empty());
        EXPECT_EQ(s.seatrow, (std::vector<Integer>{0, 0}));  // no seats, as a new student
    }
    EXPECT_TRUE(classwin[1]->item("mnusave")->isEnabled());
    // Saved, the new file holds the roster and nothing of the old marks.
    dialogs.files.push_back(QString::fromStdString(data.file("Copy.TLK")));
    classwin[1]->item("mnusave")->trigger();
    ClassRec back;
    decodeclass(twtest::slurp(data.file("Copy.TLK")), back);
    EXPECT_EQ(back.nstudents, 4);
    EXPECT_EQ(back.students[2].comment, old.students[2].comment);
    EXPECT_EQ(back.students[2].grades.size(), 1u);
}

TEST_F(SaveTest, TransferCancelledOrOfAnEmptyRoster)
{
    start();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    boxes.answer(mb::Cancel);
    w->item("mnuTransfer")->trigger();
    EXPECT_EQ(inuse(), 1);
    EXPECT_EQ(curclass, 1);
    classes[1].students.resize(1);
    classes[1].nstudents = 0;
    boxes.answer(mb::OK);
    w->item("mnuTransfer")->trigger();
    ASSERT_TRUE(classwin[1]);
    EXPECT_EQ(classes[2].nstudents, 0);
    EXPECT_EQ(classes[2].changed, -1);
    EXPECT_TRUE(classes[2].filepath.empty());
}

// An older-layout class saved on a full disk: "File Error: Disk full", and its file stays
// under its own name as it was, no backup made and no notice of one; the class still keeps a
// backup at its next save. With room again, that save renames the older file to its backup
// (NAME.old, or NAME.ol6 after the notice when NAME.old is taken) and writes the class.
TEST_F(SaveTest, ConvertingAnOlderClassOnAFullDiskKeepsItsFileUnderItsName)
{
    twtest::SmallDisk disk;
    ASSERT_EQ(disk.error(), "");
    const std::string bytes = twtest::writeold(twtest::makeoldclass(7, 3, 2, 2, 1, 0));
    struct Case {
        std::string name;
        bool oldtaken;
    };
    const Case cases[] = {{"FREE", false}, {"TAKEN", true}};
    start();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string path = disk.file(k.name + ".TLK");
        twtest::spit(path, bytes);
        if (k.oldtaken) {
            twtest::spit(disk.file(k.name + ".old"), "taken");
        }
        Form1* w = openfile(path);
        ASSERT_TRUE(w);
        ASSERT_EQ(classes[curclass].formattag, "tk7");
        const QStringList before = disk.files();
        disk.fill();
        boxes.shown.clear();
        w->item("mnusave")->trigger();
        EXPECT_EQ(texts(), std::vector<QString>{"File Error: Disk full"});
        EXPECT_EQ(twtest::slurp(path), bytes);
        EXPECT_EQ(disk.files(), before);
        EXPECT_EQ(classes[curclass].formattag, "tk7");
        EXPECT_EQ(classes[curclass].changed, -1);
        EXPECT_EQ(classes[curclass].filepath, path);
        EXPECT_EQ(w->caption(), QString::fromStdString(k.name + ".TLK"));

        disk.free();
        boxes.shown.clear();
        w->item("mnusave")->trigger();
        const std::string backup = disk.file(k.name + (k.oldtaken ? ".ol6" : ".old"));
        if (k.oldtaken) {
            EXPECT_EQ(texts(), std::vector<QString>{QString::fromStdString(
                                   "A file with the name " + disk.file(k.name + ".old") +
                                   " exists. The backup of the pre-converted file will therefore be saved as " +
                                   backup)});
            EXPECT_EQ(twtest::slurp(disk.file(k.name + ".old")), "taken");
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        EXPECT_EQ(twtest::slurp(backup), bytes);
        EXPECT_EQ(twtest::slurp(path).substr(0, 3), "tk8");
        EXPECT_EQ(classes[curclass].formattag, "tk8");
        EXPECT_EQ(classes[curclass].changed, 0);
    }
}

// An older-layout class saved from its window, the save killed at every system call it makes
// (at the entry and at the exit of each), its backup made as a second link of the old file, or
// as a copy where the file is another owner's (the save runs as nobody then): after every kill
// the class's name holds the whole old file or the whole converted one, and once it holds the
// converted one, its backup holds the old one. The next start opens what is there and saves it:
// the name holds the converted class, NAME.old the old file, with no notice of another backup
// name and nothing else left.
TEST_F(SaveTest, ConvertingAnOlderClassKilledAtAnyPointKeepsAWholeFileUnderItsName)
{
    const std::string old = twtest::writeold(twtest::makeoldclass(7, 6, 4, 3, 1, 1));
    start();
    // A save that shows any box but the conversion's notice tells the parent so.
    const auto errors = [this] {
        int n = 0;
        for (const QString& t : texts()) {
            n += t.startsWith("This file is being CONVERTED") ? 0 : 1;
        }
        return n;
    };
    struct Way {
        const char* what;
        bool theirs;  // the class file is root's and the teacher is nobody
    };
    for (const Way way : {Way{"a second link", false}, Way{"a copy", true}}) {
        SCOPED_TRACE(way.what);
        if (way.theirs) {
            ASSERT_EQ(::geteuid(), 0u) << "a class file of another owner takes root to make";
            ASSERT_EQ(twtest::slurp("/proc/sys/fs/protected_hardlinks"), "1\n")
                << "the system must refuse a link to another owner's file (fs.protected_hardlinks = 1)";
        }
        twtest::SmallDisk disk;
        ASSERT_EQ(disk.error(), "");
        ASSERT_EQ(::chmod(disk.path().c_str(), 0777), 0);
        const std::string path = disk.file("KILLED.TLK");
        const std::string backup = disk.file("KILLED.old");
        const auto reset = [&] {
            for (const QString& n : disk.files()) {
                ::unlink(disk.file(n.toStdString()).c_str());
            }
            twtest::spit(path, old);
            if (way.theirs) {
                EXPECT_EQ(::chown(path.c_str(), 0, 65534), 0);
                EXPECT_EQ(::chmod(path.c_str(), 0640), 0);
            }
        };
        const auto asteacher = [&way] { return !way.theirs || (::setgid(65534) == 0 && ::setuid(65534) == 0); };
        reset();
        Form1* w = openfile(path);
        ASSERT_TRUE(w);
        ASSERT_EQ(classes[curclass].formattag, "tk7");
        const auto save = [&] {
            if (!asteacher()) {
                return 100;
            }
            boxes.shown.clear();
            w->item("mnusave")->trigger();
            return errors();
        };
        const FileId oldfile = fileid(path);
        const twtest::TracedRun whole = twtest::runtraced(save);
        ASSERT_EQ(whole.error, "");
        ASSERT_EQ(whole.exitcode, 0);
        const std::string converted = twtest::slurp(path);
        ASSERT_EQ(converted.substr(0, 3), "tk8");
        ASSERT_EQ(twtest::slurp(backup), old);
        ASSERT_EQ(fileid(backup) == oldfile, !way.theirs) << "not backed up the way asked";
        ASSERT_GT(whole.stops, 20);

        const auto which = [&](const std::string& name) -> std::string {
            if (!fileexists(name)) {
                return "no file";
            }
            const std::string bytes = twtest::slurp(name);
            return bytes == old ? "the old file" : bytes == converted ? "the converted file" : "other bytes";
        };
        // The next start of the program, untraced: the class's file opened and saved.
        const auto nextstart = [&] {
            if (!asteacher()) {
                return 100;
            }
            w->item("mnuclose")->trigger();
            boxes.shown.clear();
            Form1* again = openfile(path);
            if (!again) {
                return 101;
            }
            again->item("mnusave")->trigger();
            return errors();
        };
        int keptold = 0, madenew = 0;
        for (int k = 0; k < whole.stops; ++k) {
            SCOPED_TRACE("killed at stop " + std::to_string(k) + " of " + std::to_string(whole.stops));
            reset();
            const twtest::TracedRun run = twtest::runtraced(save, k);
            ASSERT_EQ(run.error, "");
            ASSERT_TRUE(run.killed);
            const std::string now = which(path);
            ASSERT_TRUE(now == "the old file" || now == "the converted file") << "the class's name holds " << now;
            if (now == "the old file") {
                ++keptold;
            } else {
                EXPECT_EQ(which(backup), "the old file");
                ++madenew;
            }
            for (const QString& n : disk.files()) {
                const std::string name = disk.file(n.toStdString());
                EXPECT_TRUE(name == path || name == backup || name == tempnamefor(path) ||
                            name == tempnamefor(backup))
                    << name;
            }
            const twtest::TracedRun next = twtest::runtraced(nextstart);
            ASSERT_EQ(next.error, "");
            EXPECT_EQ(next.exitcode, 0) << "a box other than the conversion's notice";
            EXPECT_EQ(twtest::slurp(path).substr(0, 3), "tk8");
            EXPECT_EQ(readback(path).nstudents, 6);
            EXPECT_EQ(which(backup), "the old file");
            EXPECT_EQ(disk.files().join(" ").toStdString(), "KILLED.TLK KILLED.old");
        }
        EXPECT_GT(keptold, 0);
        EXPECT_GT(madenew, 0);
        w->item("mnuclose")->trigger();
    }
}

// The new file's rename over the class's name refused (its file taken away at that moment):
// "File Error: File not found" and the class still older-layout. The backup this save made of
// the old file (a second name of it) goes while the class's name still holds that file; when the
// name was taken away too, the backup is the old file's only name and stays.
TEST_F(SaveTest, AConvertedClassWhoseRenameFailsKeepsItsFileAndABackupOnlyWhereNeeded)
{
    twtest::TempDir folder;
    const std::string old = twtest::writeold(twtest::makeoldclass(7, 3, 2, 0, 0, 0));
    const std::string path = folder.file("REFUSED.TLK");
    const std::string backup = folder.file("REFUSED.old");
    start();
    struct Case {
        const char* what;
        bool nameremoved;  // the class's file removed by another program at that moment too
    };
    for (const Case k : {Case{"the name keeps the old file", false}, Case{"the name removed meanwhile", true}}) {
        SCOPED_TRACE(k.what);
        twtest::spit(path, old);
        Form1* w = openfile(path);
        ASSERT_TRUE(w);
        const auto renaming = [&](const twtest::SyscallStop& s) {
            if (s.entry && (s.syscall == SYS_rename || s.syscall == SYS_renameat || s.syscall == SYS_renameat2) &&
                fileexists(tempnamefor(path))) {
                ::unlink(tempnamefor(path).c_str());
                if (k.nameremoved) {
                    ::unlink(path.c_str());
                }
            }
            return false;
        };
        const twtest::TracedRun run = twtest::runtraced(
            [&] {
                boxes.shown.clear();
                w->item("mnusave")->trigger();
                return texts() == std::vector<QString>{"File Error: File not found"} &&
                               classes[curclass].formattag == "tk7" && classes[curclass].changed == -1
                           ? 0
                           : 1;
            },
            renaming);
        ASSERT_EQ(run.error, "");
        EXPECT_EQ(run.exitcode, 0) << "not the one box \"File Error: File not found\", or the class no longer older-layout";
        const QStringList names = QDir(QString::fromStdString(folder.path()))
                                      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        if (k.nameremoved) {
            EXPECT_EQ(twtest::slurp(backup), old);
            EXPECT_EQ(names.join(" ").toStdString(), "REFUSED.old");
            ::unlink(backup.c_str());
        } else {
            EXPECT_EQ(twtest::slurp(path), old);
            EXPECT_EQ(names.join(" ").toStdString(), "REFUSED.TLK");
        }
        w->item("mnuclose")->trigger();
    }
}

// A read-only older-layout class in a folder the teacher may write is converted: its file is
// kept whole as the backup, and the converted file keeps its mode, so it is read-only too and
// the next save of it is refused as any read-only class file is.
TEST_F(SaveTest, AReadOnlyOlderClassIsConvertedAndStaysReadOnly)
{
    const std::string old = twtest::writeold(twtest::makeoldclass(5, 3, 2, 0, 0, 0));
    const std::string path = data.file("LOCKED.TLK");
    twtest::spit(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    start();
    Form1* w = openfile(path);
    ASSERT_TRUE(w);
    ASSERT_EQ(classes[curclass].formattag, "tk5");
    boxes.shown.clear();
    w->item("mnusave")->trigger();
    EXPECT_TRUE(boxes.shown.empty()) << texts().front().toStdString();
    EXPECT_EQ(classes[curclass].formattag, "tk8");
    EXPECT_EQ(classes[curclass].changed, 0);
    EXPECT_EQ(twtest::slurp(data.file("LOCKED.old")), old);
    EXPECT_EQ(readback(path).nstudents, 3);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ASSERT_EQ(::stat(data.file("LOCKED.old").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    const std::string saved = twtest::slurp(path);
    classes[curclass].students[1].grades[1] = "88";
    classes[curclass].changed = -1;
    w->item("mnusave")->trigger();
    EXPECT_EQ(texts(), std::vector<QString>{"File Error: Permission denied. Disk may be write protected"});
    EXPECT_EQ(twtest::slurp(path), saved);
    EXPECT_EQ(classes[curclass].changed, -1);
}

// Where the old file cannot get a second name (here a file of another owner, which the system
// does not let the teacher link), its backup is a whole copy, with the old file's mode. When the
// disk holds the new file but not that copy, the save stops with "File Error: Disk full": the
// class's name keeps the old file, nothing else is left, and the class still keeps a backup at
// its next save. The saves run as an ordinary user (nobody) in a child process.
TEST_F(SaveTest, AnOlderClassThatCannotBeLinkedIsBackedUpByACopy)
{
    ASSERT_EQ(::geteuid(), 0u) << "a class file of another owner takes root to make";
    ASSERT_EQ(twtest::slurp("/proc/sys/fs/protected_hardlinks"), "1\n")
        << "the system must refuse a link to another owner's file (fs.protected_hardlinks = 1)";
    const std::string old = twtest::writeold(twtest::makeoldclass(7, 240, 12, 20, 2, 1));
    const std::size_t page = 4096;
    const auto pages = [page](std::size_t n) { return (n + page - 1) / page * page; };
    std::size_t converted = 0;  // the new file's size, once the first save wrote it
    start();
    struct Case {
        const char* what;
        bool room;
    };
    for (const Case& k : {Case{"room for the new file and the copy", true},
                          Case{"room for the new file only", false}}) {
        SCOPED_TRACE(k.what);
        // Without room, the old file and the new one fit and half the copy does.
        twtest::SmallDisk disk(k.room ? 4 * pages(old.size())
                                      : pages(old.size()) + pages(converted) + pages(old.size() / 2));
        ASSERT_EQ(disk.error(), "");
        ASSERT_EQ(::chmod(disk.path().c_str(), 0777), 0);
        const std::string path = disk.file("THEIRS.TLK");
        twtest::spit(path, old);
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        ASSERT_EQ(::chown(path.c_str(), 0, 65534), 0);
        Form1* w = openfile(path);
        ASSERT_TRUE(w);
        ASSERT_EQ(classes[curclass].formattag, "tk7");
        const twtest::TracedRun run = twtest::runtraced([&] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                return 100;
            }
            boxes.shown.clear();
            w->item("mnusave")->trigger();
            if (boxes.shown.empty()) {
                return 0;
            }
            return texts() == std::vector<QString>{"File Error: Disk full"} ? 1 : 2;
        });
        ASSERT_EQ(run.error, "");
        struct stat st;
        if (k.room) {
            EXPECT_EQ(run.exitcode, 0);
            converted = twtest::slurp(disk.file("THEIRS.TLK")).size();
            EXPECT_EQ(twtest::slurp(disk.file("THEIRS.TLK")).substr(0, 3), "tk8");
            EXPECT_EQ(twtest::slurp(disk.file("THEIRS.old")), old);
            ASSERT_EQ(::stat(disk.file("THEIRS.old").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(st.st_uid, 65534u) << "a copy, not the old file itself";
            EXPECT_EQ(disk.files().join(" ").toStdString(), "THEIRS.TLK THEIRS.old");
        } else {
            EXPECT_EQ(run.exitcode, 1) << "not the one box \"File Error: Disk full\"";
            EXPECT_EQ(twtest::slurp(path), old);
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_uid, 0u) << "the old file itself";
            EXPECT_EQ(disk.files().join(" ").toStdString(), "THEIRS.TLK");
        }
        w->item("mnuclose")->trigger();
    }
}

// Save As onto a full disk: "File Error: Disk full", and the class keeps its name and path, its
// window's caption, the recent list and the question when it closes; nothing is left on the
// disk. With room again the same Save As gives the class its new name.
class FailedSaveAs : public SaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSaveAs, TheClassKeepsItsNameUntilTheNewFileIsWritten)
{
    const bool saved = GetParam();  // a class with a file, or one never saved
    twtest::SmallDisk disk;
    ASSERT_EQ(disk.error(), "");
    start();
    Form1* w = nullptr;
    std::string path;
    if (saved) {
        w = changedclass("A.TLK");
        path = data.file("A.TLK");
    } else {
        opener("frmAdd", [] { addstudent("Fresh"); });
        dialogs.files.push_back(std::nullopt);
        frame->mnuown_Click();  // its Save As cancelled
        w = classwin[0];
    }
    ASSERT_TRUE(w);
    const QString caption = saved ? QStringLiteral("A.TLK") : QStringLiteral("NewClass 1");
    const std::string recent = recentfiles[0];
    const Text tag = classes[1].formattag;
    const std::string target = disk.file("B.TLK");
    disk.fill();
    boxes.shown.clear();
    dialogs.files.push_back(QString::fromStdString(target));
    w->item("mnusaveas")->trigger();
    EXPECT_EQ(texts(), std::vector<QString>{"File Error: Disk full"});
    EXPECT_EQ(classes[1].filepath, path);
    EXPECT_EQ(w->caption(), caption);
    EXPECT_EQ(recentfiles[0], recent);
    EXPECT_EQ(classes[1].changed, -1);
    EXPECT_EQ(classes[1].formattag, saved ? tag : Text("tk7")) << "a file it replaces still gets a backup";
    EXPECT_EQ(w->saveasfailed, 1);
    EXPECT_EQ(disk.files(), QStringList{});
    // Closing asks about the class by its old caption; Cancel keeps it.
    boxes.shown.clear();
    boxes.answer(mb::Cancel);
    w->item("mnuclose")->trigger();
    EXPECT_EQ(texts(), std::vector<QString>{question + caption});
    ASSERT_TRUE(classwin[0]);

    disk.free();
    boxes.shown.clear();
    dialogs.files.push_back(QString::fromStdString(target));
    w->item("mnusaveas")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(classes[1].filepath, target);
    EXPECT_EQ(w->caption(), "B.TLK");
    EXPECT_EQ(recentfiles[0], target);
    EXPECT_EQ(classes[1].changed, 0);
    EXPECT_EQ(readback(target).nstudents, classes[1].nstudents);
    if (saved) {
        EXPECT_EQ(readback(path).students[1].grades[1], twtest::smallclass().students[1].grades[1])
            << "the old file is as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, FailedSaveAs, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "WithAFile" : "NeverSaved");
                         });

}  // namespace
