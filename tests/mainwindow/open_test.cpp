// Opening classes: the command line, the Open dialog, the recent list, the slot limit and a
// file that is already open.
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

// Expected when a sixth class would be opened; the limit of 5 is part of the text.
const QString limitmsg = "You may only have 5 class(es) open at a time.";
// The leading and trailing blanks are part of the expected text and are compared exactly.
const QString openmsg = " The file is already open ";

// A command-line file fills slot 1, becomes current and heads the recent list without any dialog;
// a later recent-menu click opens its own entry.
TEST_F(WindowTest, CommandLineOpensTheClassOnceAsARecentFile)
{
    std::string a = writeclass("Algebra.TLK", twtest::smallclass());
    start(QString::fromStdString(a));
    ASSERT_TRUE(classwin[0]);
    Form1* w = classwin[0];
    EXPECT_EQ(w->caption(), "Algebra.TLK");  // the name without the folder, its case kept
    // The tag is the slot number written as text.
    EXPECT_EQ(w->tag(), "1");
    EXPECT_EQ(curclass, 1);
    // An open slot reads 10 here; later tests expect 0 for a slot that was freed.
    EXPECT_EQ(classes[1].inuse, 10);
    EXPECT_EQ(classes[1].filepath, a);
    EXPECT_TRUE(frame->cmdfile.isEmpty());
    EXPECT_EQ(recentfiles[0], a);
    // After a command-line open, dirfile ends in a separator, unlike after the Open dialog in a
    // later test.
    EXPECT_EQ(dirfile, data.path() + "/");
    EXPECT_EQ(frame->shownmenus(), w->menus());
    // The first student's row: the student number, then "last, first".
    EXPECT_EQ(w->Grid1->TextMatrix(2, 0), " 1 Adams, Bob");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(dialogs.opens.empty());
    // A later click on a recent item opens that item, not the command line again.
    std::string b = writeclass("B.TLK", twtest::smallclass());
    // Puts B directly at recent index 1; clicking that index opens B into the next free slot, 2.
    recentfiles[1] = b;
    frame->mnuFileList_Click(1);
    EXPECT_EQ(classes[2].filepath, b);
}

TEST_F(WindowTest, RelativeCommandLineIsTheFileInTheStartingFolder)
{
    std::string a = writeclass("Rel.TLK", twtest::smallclass());
    // The relative name "Rel.TLK" is resolved against the current folder, which is set here to the
    // data folder.
    QDir::setCurrent(QString::fromStdString(data.path()));
    start("Rel.TLK");
    ASSERT_TRUE(classwin[0]);
    EXPECT_EQ(classes[1].filepath, a);
}

TEST_F(WindowTest, MissingCommandLineFileIsReportedAndTheOpenDialogFollows)
{
    std::string gone = data.file("Gone.TLK");
    // Saves the missing path as the first recent file, so the test can also check that it is
    // dropped from the list.
    SaveSetting(appname, "FileUsed", "File0", QString::fromStdString(gone));
    // std::nullopt scripts the Open dialog that follows as cancelled.
    dialogs.files.push_back(std::nullopt);
    start(QString::fromStdString(gone));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Tallwick cannot open the file " + QString::fromStdString(gone));
    EXPECT_EQ(boxes.shown[0].flags, mb::Information);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(dialogs.opens.size(), 1u);  // cancelled by the script
    EXPECT_EQ(inuse(), 0);
    EXPECT_EQ(recentfiles[0], "");
    // With its entry cleared, the first recent menu item is hidden.
    EXPECT_FALSE(frame->mnuFileList[0]->isVisible());
    EXPECT_TRUE(frame->cmdfile.isEmpty());
}

TEST_F(WindowTest, OpenDialogAsksForAClassFileInTheDataFolder)
{
    start();
    std::string a = writeclass("A.TLK", twtest::smallclass());
    twtest::TempDir other;
    std::string b = other.file("Biology.tlk");
    // writetk8 gives the bytes of a valid class file, here placed outside the data folder.
    twtest::spit(b, twtest::writetk8(twtest::smallclass()));
    Form1* w = openfile(a);
    ASSERT_TRUE(w);
    ASSERT_EQ(dialogs.opens.size(), 1u);
    const FileDialogRequest& r = dialogs.opens[0];
    // The filter uses the "label|pattern" form with an upper-case pattern; the lower-case
    // Biology.tlk below still opens.
    EXPECT_EQ(r.filter, "Data Files (*.tlk)|*.TLK");
    EXPECT_EQ(r.defaultext, "TLK");
    EXPECT_EQ(r.initdir.toStdString(), data.path());
    EXPECT_TRUE(r.mustexist);
    EXPECT_TRUE(r.filename.isEmpty());
    // The data folder follows the file opened; a lower-case extension is a class file too.
    Form1* w2 = openfile(b);
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->caption(), "Biology.tlk");
    EXPECT_EQ(dirfile, other.path());
    // The second dialog still starts in the old data folder; dirfile moves to other.path() only
    // after Biology.tlk has opened.
    EXPECT_EQ(dialogs.opens[1].initdir.toStdString(), data.path());
    EXPECT_EQ(recentfiles[0], b);
    EXPECT_EQ(recentfiles[1], a);
    EXPECT_EQ(actioncode, 0);
}

TEST_F(WindowTest, OpenDialogStartsInTheProgramFolderWhenTheDataFolderIsGone)
{
    start();
    // Points dirfile at a folder that does not exist; the dialog falls back to prog.path(), and
    // dirfile follows it.
    dirfile = data.path() + "/gone";
    dialogs.files.push_back(std::nullopt);
    frame->mnuOpen_Click();
    ASSERT_EQ(dialogs.opens.size(), 1u);
    EXPECT_EQ(dialogs.opens[0].initdir.toStdString(), prog.path());
    EXPECT_EQ(dirfile, prog.path());
    EXPECT_EQ(inuse(), 0);
}

TEST_F(WindowTest, AFileAlreadyOpenIsRefusedAndTheDialogComesBack)
{
    start();
    std::string a = writeclass("A.TLK", twtest::smallclass());
    ASSERT_TRUE(openfile(a));
    // The same file under another name: a "." folder and a link.
    std::string link = data.file("Link.TLK");
    ASSERT_TRUE(QFile::link(QString::fromStdString(a), QString::fromStdString(link)));
    // Three spellings of A.TLK: through ".", through a symbolic link, and with trailing blanks.
    // Each one must be recognised as the file already open.
    const std::string same[] = {data.path() + "/./A.TLK", link, a + "  "};
    for (const std::string& path : same) {
        boxes.shown.clear();
        dialogs.opens.clear();
        dialogs.files.push_back(QString::fromStdString(path));
        // After the refusal the dialog comes back once; this second entry cancels it, so
        // dialogs.opens reaches 2.
        dialogs.files.push_back(std::nullopt);  // the dialog back: cancelled
        classwin[0]->mnuOpen_Click();
        ASSERT_EQ(boxes.shown.size(), 1u) << path;
        EXPECT_EQ(boxes.shown[0].text, openmsg);
        EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly);
        EXPECT_EQ(dialogs.opens.size(), 2u);
        EXPECT_EQ(inuse(), 1);
        EXPECT_EQ(curclass, 1);
    }
}

TEST_F(WindowTest, RecentFileAlreadyOpenLeadsToTheOpenDialog)
{
    std::string a = writeclass("A.TLK", twtest::smallclass());
    start(QString::fromStdString(a));
    // Recent entry 0 is the command-line file, which is already open; the dialog that follows is
    // cancelled.
    dialogs.files.push_back(std::nullopt);
    classwin[0]->mnuFileList_Click(0);
    EXPECT_EQ(texts(), std::vector<QString>{openmsg});
    EXPECT_EQ(dialogs.opens.size(), 1u);
    EXPECT_EQ(inuse(), 1);
}

TEST_F(WindowTest, TheSixthClassIsRefusedByEveryCommand)
{
    start();
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(openfile(writeclass("C" + std::to_string(i) + ".TLK", twtest::smallclass())));
    }
    std::string sixth = writeclass("C6.TLK", twtest::smallclass());
    // Recent index 4 points at a sixth file, so the recent-file commands have something to try.
    recentfiles[4] = sixth;
    Form1* w = classwin[2];
    // Makes class 3 current, so each command can be checked to leave it current.
    frame->mdiarea()->setActiveSubWindow(w->subwindow());
    ASSERT_EQ(curclass, 3);
    int added = 0;
    // Counts every opening of frmAdd; no command below may reach it, so the count must stay 0.
    opener("frmAdd", [&] { ++added; });
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"File > Open", [&] { w->item("mnuOpen")->trigger(); }},
        {"File > New > Program", [&] { w->item("mnuown")->trigger(); }},
        {"File > New > Wizard", [&] { w->item("mnuwizard")->trigger(); }},
        {"toolbar New", [&] { w->button("New")->trigger(); }},
        {"toolbar Open", [&] { w->button("Open")->trigger(); }},
        {"recent file", [&] { w->mnuFileList[4]->trigger(); }},
        {"Transfer", [&] { w->item("mnuTransfer")->trigger(); }},
        {"frame Open", [&] { frame->mnuOpen_Click(); }},
        {"frame recent", [&] { frame->mnuFileList_Click(4); }}};
    for (const auto& [name, run] : commands) {
        boxes.shown.clear();
        dialogs.opens.clear();
        // This file would be taken if a dialog ran; the assertion that no dialog opened shows it
        // is never used, and it is cleared after each command.
        dialogs.files.push_back(QString::fromStdString(sixth));
        run();
        ASSERT_EQ(boxes.shown.size(), 1u) << name;
        EXPECT_EQ(boxes.shown[0].text, limitmsg) << name;
        // A Critical box, unlike the OKOnly box shown for a file that is already open.
        EXPECT_EQ(boxes.shown[0].flags, mb::OKOnly | mb::Critical) << name;
        EXPECT_TRUE(dialogs.opens.empty()) << name;
        EXPECT_EQ(curclass, 3) << name;
        EXPECT_EQ(inuse(), 5) << name;
        dialogs.files.clear();
    }
    EXPECT_EQ(added, 0);
}

TEST_F(WindowTest, CancelledOpenLeavesTheCurrentSlotAndFreesTheReservedOne)
{
    start();
    ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
    ASSERT_TRUE(openfile(writeclass("B.TLK", twtest::smallclass())));
    ASSERT_TRUE(openfile(writeclass("C.TLK", twtest::smallclass())));
    // Closing the second class frees slot 2, so the cancelled Open has a free slot to take and
    // give back.
    classwin[1]->closewindow();
    frame->mdiarea()->setActiveSubWindow(classwin[2]->subwindow());
    ASSERT_EQ(curclass, 3);
    dialogs.files.push_back(std::nullopt);
    classwin[2]->mnuOpen_Click();
    EXPECT_EQ(curclass, 3);
    // Slot 2 is free again and A and C stay open, so inuse() is 2.
    EXPECT_EQ(classes[2].inuse, 0);
    EXPECT_EQ(inuse(), 2);
}

TEST_F(WindowTest, AnUnreadableFileFreesTheSlotAndKeepsTheCurrentClass)
{
    start();
    ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
    std::string bad = data.file("Bad.TLK");
    // Writes text that is not a class file.
    twtest::spit(bad, "tk9 not a class");
    dialogs.files.push_back(QString::fromStdString(bad));
    classwin[0]->mnuOpen_Click();
    EXPECT_EQ(texts(), std::vector<QString>{"This file is NOT in a recognized Tallwick format"});
    EXPECT_EQ(curclass, 1);
    EXPECT_EQ(classes[2].inuse, 0);
    // No second window is made when reading fails.
    EXPECT_FALSE(classwin[1]);
    // The unreadable file does not enter the recent list; A stays first.
    EXPECT_EQ(recentfiles[0], data.file("A.TLK"));
}

TEST_F(WindowTest, DeletedRecentFileLeavesEveryRecentMenu)
{
    std::string a = writeclass("A.TLK", twtest::smallclass());
    std::string b = writeclass("B.TLK", twtest::smallclass());
    start(QString::fromStdString(a));
    recentfiles = {a, b, "", "", "", ""};
    // Called after recentfiles is assigned; the next line checks that the second recent item is
    // then visible.
    shortpath();
    ASSERT_TRUE(classwin[0]->mnuFileList[1]->isVisible());
    ASSERT_TRUE(QFile::remove(QString::fromStdString(b)));
    dialogs.files.push_back(std::nullopt);
    classwin[0]->mnuFileList_Click(1);
    EXPECT_EQ(texts(), std::vector<QString>{"Tallwick cannot open the file " + QString::fromStdString(b)});
    EXPECT_EQ(dialogs.opens.size(), 1u);
    EXPECT_EQ(inuse(), 1);
    EXPECT_EQ(curclass, 1);
    EXPECT_EQ(recentfiles[0], a);
    EXPECT_EQ(recentfiles[1], "");
    // Both the frame's copy and the class window's copy of the recent menu hide the deleted entry.
    for (QAction* item : {frame->mnuFileList[1], classwin[0]->mnuFileList[1]}) {
        EXPECT_FALSE(item->isVisible());
    }
    for (QAction* item : {frame->mnuFileList[0], classwin[0]->mnuFileList[0]}) {
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->text(), recentcaption(0));
    }
}

TEST_F(WindowTest, OpenedWindowBecomesTheActiveClassWindow)
{
    start();
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("B.TLK", twtest::smallclass()));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(frame->mdiarea()->activeSubWindow(), b->subwindow());
    EXPECT_EQ(frame->shownmenus(), b->menus());
    // Activating A's sub-window alone makes class 1 current and shows A's menus.
    frame->mdiarea()->setActiveSubWindow(a->subwindow());
    EXPECT_EQ(curclass, 1);
    EXPECT_EQ(frame->shownmenus(), a->menus());
}

TEST_F(WindowTest, AClassWindowTakesThePrintersPaperAndOrientation)
{
    start();
    // Printer settings made before the open must appear in printorient and printpaper once a class
    // window opens.
    printer().setOrientation(orientlandscape);
    printer().setPaperSize(papera4);
    ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
    EXPECT_EQ(printorient, orientlandscape);
    EXPECT_EQ(printpaper, papera4);
}

}  // namespace
