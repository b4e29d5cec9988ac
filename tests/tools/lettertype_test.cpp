// The word processor's Save As in the real Save dialog, reached from its File menu by keys: the
// type chosen under "Files of type" names the file, and the letter is written as that type.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <gtest/gtest.h>
#include <string>

#include "core/globals.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/richtext.h"
#include "records/frmstudents.h"
#include "support/filedialog.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"
#include "support/realboxes.h"
#include "support/tempdir.h"
#include "tools/frmwrdproc.h"

using namespace tw;

// Each case picks a type under "Files of type" and types a bare name. The saved name takes the
// type's extension: "notes" with type 2 becomes notes.txt, and "trip" with type 1 becomes
// trip.RTF.
TEST(LetterFiles, SaveAsWritesTheTypeChosenInTheDialog)
{
    struct Case {
        int type;  // 1 Rich Text Format, 2 Text File
        const char* typed;
        const char* file;
        bool rtf;
    };
    const Case cases[] = {
        {2, "notes", "notes.txt", false},
        {1, "trip", "trip.RTF", true},
    };
    curclass = 1;
    classes[1] = twtest::makeclass(2, 1, 0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        twtest::TempDir tmp;
        // Points the data folder at a fresh temporary folder for each case, so the listing at the
        // end sees only what this save wrote.
        dirfile = tmp.path();
        ScriptedMsgBox boxes;
        twtest::RealBoxes real;
        ScriptedDialogs dialogs;
        int shown = 0;
        // Runs whenever the Save dialog appears; the count lets the test prove exactly one dialog
        // came.
        dialogs.drive = [&](QFileDialog& d) {
            ++shown;
            twtest::choosefile(d, c.type, c.typed, twtest::Confirm::Enter);
        };
        {
            frmwrdproc w;
            ASSERT_TRUE(twtest::activate(&w));
            // The letter box must hold focus, or the typed keys would not land in the letter.
            w.RichTextBox1->setFocus(Qt::MouseFocusReason);
            twtest::typekeys("Dear parents");
            twtest::press(Qt::Key_F, Qt::AltModifier);
            ASSERT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "Alt+F opened no menu";
            twtest::press(Qt::Key_A);  // Save As (Form Letter)
            EXPECT_EQ(shown, 1);
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
            EXPECT_TRUE(real.texts.empty()) << real.texts.front();
            // After saving, the title carries the full path of the file just written.
            EXPECT_EQ(w.windowTitle().toStdString(), "Tallwick Word Processor " + tmp.file(c.file));
            w.hide();
        }
        // The folder holds exactly the one expected name, so no leftover or second file was
        // written.
        EXPECT_EQ(QDir(QString::fromStdString(tmp.path())).entryList(QDir::Files).join(", ").toStdString(), c.file);
        const std::string saved = twtest::slurp(tmp.file(c.file));
        EXPECT_NE(saved.find("Dear parents"), std::string::npos);
        // rfind with position 0 only matches at the start, so this checks whether the file begins
        // with an RTF header: the RTF case must, and the text case must not.
        EXPECT_EQ(saved.rfind("{\\rtf", 0) == 0, c.rtf) << saved;
    }
    unloadstudentpicker();
    classes[1] = ClassRec{};
}
