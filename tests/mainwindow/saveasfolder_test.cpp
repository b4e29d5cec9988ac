// A class's Save As in the real Save dialog, reached from the class window's File menu by keys:
// a name that names a folder of the folder the dialog shows (term2, gone into from the data
// folder, the program's current folder) opens that folder, so the class is never written under
// the folder's name but where the teacher names it inside.
#include <QApplication>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <string>
#include <vector>

#include "mainwindow/windowtest.h"
#include "support/filedialog.h"
#include "support/keyboard.h"
#include "support/realboxes.h"

using namespace tw;
using twtest::WindowTest;

TEST_F(WindowTest, SaveAsWithAFoldersNameOpensThatFolder)
{
    const twtest::Confirm ways[] = {twtest::Confirm::Enter, twtest::Confirm::Button};
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data.file("term2/work"))));
    start();
    int n = 0;
    for (twtest::Confirm how : ways) {
        ++n;
        SCOPED_TRACE(n);
        const std::string name = "moved" + std::to_string(n);
        Form1* w = openfile(writeclass("A" + std::to_string(n) + ".TLK", twtest::smallclass()));
        ASSERT_TRUE(w);
        dirfile = data.path();
        twtest::RealBoxes real;
        QString shows;
        bool open = false;
        dialogs.drive = [&](QFileDialog& d) {
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, "term2", twtest::Confirm::Enter));
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, "work", how));
            open = d.isVisible();
            shows = d.directory().absolutePath();
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, QString::fromStdString(name), twtest::Confirm::Enter));
        };
        ASSERT_TRUE(twtest::activate(frame.get()));
        twtest::press(Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "Alt+F opened no menu";
        twtest::press(Qt::Key_A);  // Save As...
        dialogs.drive = nullptr;
        EXPECT_TRUE(open) << "the folder's name was taken as the class's file";
        EXPECT_EQ(shows.toStdString(), data.file("term2/work"));
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(data.file("term2/work.TLK"))));
        const std::string target = data.file("term2/work/" + name + ".TLK");
        EXPECT_EQ(classes[curclass].filepath, target);
        EXPECT_EQ(readback(target).nstudents, 3);
        w->closewindow();
    }
}

// The class's Save As as the teacher met it: a folder's name and the Save button open the folder
// with the name box keeping the keyboard, so the name typed next, and Enter, save the class
// there; a name typed with "../" is read against the folder the dialog shows, opens the folder
// it names there, and the class keeps a clean path.
TEST_F(WindowTest, SaveAsAfterAFolderOpensSavesTheNameTypedNext)
{
    struct Case {
        const char* what;
        std::vector<const char*> folders;  // confirmed in turn with the Save button, then Enter
        const char* saved;                 // in the data folder
    };
    const Case cases[] = {
        {"a folder, the Save button", {"fold"}, "fold/D2.TLK"},
        {"a folder of a class's name, then the folder beside it", {"arch", "../zed"}, "zed/D2.TLK"},
    };
    for (const char* f : {"fold", "arch.TLK", "zed"}) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(data.file(f))));
    }
    start();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form1* w = openfile(writeclass("B" + std::to_string(++n) + ".TLK", twtest::smallclass()));
        ASSERT_TRUE(w);
        dirfile = data.path();
        twtest::RealBoxes real;
        dialogs.drive = [&](QFileDialog& d) {
            bool first = true;
            for (const char* folder : c.folders) {
                ASSERT_NO_FATAL_FAILURE(twtest::confirmname(
                    d, folder, first ? twtest::Confirm::Button : twtest::Confirm::Enter));
                first = false;
            }
            twtest::typekeys("D2");
            twtest::press(Qt::Key_Return);
        };
        ASSERT_TRUE(twtest::activate(frame.get()));
        twtest::press(Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "Alt+F opened no menu";
        twtest::press(Qt::Key_A);  // Save As...
        dialogs.drive = nullptr;
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        const std::string target = data.file(c.saved);
        EXPECT_EQ(classes[curclass].filepath, target);
        EXPECT_EQ(dirfile, QFileInfo(QString::fromStdString(target)).path().toStdString());
        EXPECT_EQ(readback(target).nstudents, 3);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(data.file("zed.TLK"))));
        w->closewindow();
        QFile::remove(QString::fromStdString(target));
    }
}
