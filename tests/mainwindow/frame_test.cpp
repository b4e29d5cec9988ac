// The frame: the first start's offer of the wizard, Help, and handing commands to a class window.
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

const QString offer = "Since this is the first time you are using Tallwick, we suggest you begin by "
                      "allowing our Wizard to assist you in creating your first new class.";

TEST_F(WindowTest, FirstStartOffersTheWizardOnce)
{
    settle(false);  // nothing in the settings store
    twtest::spit(prog.file("Sample8.TLK"), twtest::writetk8(twtest::smallclass()));
    int wizard = 0;
    opener("frmWizard", [&] { ++wizard; });
    boxes.answer(mb::Yes);
    start();
    frame->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(texts(), std::vector<QString>{offer});
    EXPECT_EQ(boxes.shown[0].flags, mb::YesNo);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(wizard, 1);
    EXPECT_EQ(firststart, 1);
    // The settings' first start: the data folder made, the sample copied, the folder remembered.
    const std::string appdata = data.path() + "/appdata";
    EXPECT_EQ(dirfile, appdata);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(appdata + "/Sample8.TLK")));
    EXPECT_EQ(GetSetting(appname, "startup", "DIRFILE").toStdString(), appdata);
    // Asked at most once per run.
    frame->MDIForm_Activate();
    EXPECT_EQ(boxes.shown.size(), 1u);
    // After the first exit the next start is not a first start.
    frame->close();
    boxes.shown.clear();
    frame.reset();
    start();
    frame->activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(firststart, 10);
}

TEST_F(WindowTest, FirstStartOfferDeclined)
{
    settle(false);
    int wizard = 0, added = 0;
    opener("frmWizard", [&] { ++wizard; });
    opener("frmAdd", [&] { ++added; });
    boxes.answer(mb::No);
    start();
    frame->MDIForm_Activate();
    EXPECT_EQ(texts(), std::vector<QString>{offer});
    EXPECT_EQ(wizard + added, 0);
    EXPECT_EQ(inuse(), 0);
}

TEST_F(WindowTest, HelpContentsOpensTheHelpFileOfTheProgramFolder)
{
    start();
    frame->item("CommandsItem")->trigger();
    EXPECT_EQ(texts(), std::vector<QString>{"Tallwick has no help file, so there is no help to show."});
    twtest::spit(prog.file("tallwkrq.chm"), "help");
    boxes.shown.clear();
    frame->item("CommandsItem")->trigger();
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(help.opened.size(), 1u);
    EXPECT_EQ(help.opened[0].file.toStdString(), prog.file("tallwkrq.chm"));
    EXPECT_EQ(help.opened[0].context, 0);
}

TEST_F(WindowTest, FrameCommandsAreHandedToAClassWindow)
{
    start();
    // New by program (its Save As cancelled).
    dialogs.files.push_back(std::nullopt);
    addonestudent();
    frame->item("mnuown")->trigger();
    ASSERT_TRUE(classwin[0]);
    EXPECT_EQ(classwin[0]->caption(), "NewClass  1");
    EXPECT_EQ(classes[1].nstudents, 1);
    // Open: the dialog of the class window (cancelled).
    dialogs.files.push_back(std::nullopt);
    frame->item("mnuOpen")->trigger();
    EXPECT_EQ(dialogs.opens.size(), 1u);
    // The text import: the text file portal with the roster import's code.
    Integer seen = 0;
    opener("frmtxt", [&] {
        if (seen == 0) {
            seen = opcode;  // the first opening; a question about the open class may follow
        }
    });
    frame->item("mnuLoadText")->trigger();
    EXPECT_EQ(seen, 501);
    // Exit closes the frame (the new class asks first).
    boxes.answer(mb::No);
    frame->item("mnuExit")->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(inuse(), 0);
}

TEST_F(WindowTest, MinimizingTheFrameMinimizesTheWindowsInTheNormalState)
{
    start();
    Form1* a = openfile(writeclass("A.TLK", twtest::smallclass()));
    Form1* b = openfile(writeclass("B.TLK", twtest::smallclass()));
    a->subwindow()->showMaximized();
    b->subwindow()->showNormal();
    QDialog portal;
    portal.show();
    frame->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(b->subwindow()->isMinimized());
    EXPECT_TRUE(portal.isMinimized());
    EXPECT_FALSE(a->subwindow()->isMinimized());  // only those in the normal state
}

}  // namespace

// The frame alone makes a class current: at its start the first slot, whatever was current before.
TEST_F(WindowTest, TheFrameStartsOnTheFirstSlot)
{
    tw::curclass = 4;
    start();
    EXPECT_EQ(tw::curclass, 1);
    EXPECT_EQ(tw::workslot(), 1);
}
