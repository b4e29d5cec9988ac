// The lowest passing score in the teacher's decimal sign: Edit Grades by Title and Enter Grades
// show it, stored or proposed from the maximum, as the statistics do ("6,5" under bg_BG and
// de_DE), and the class keeps it with a full stop.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "mainwindow/windowtest.h"
#include "platform/listbox.h"
#include "records/frmemarks.h"
#include "records/frmmarks.h"
#include "records/install.h"
#include "support/keyboard.h"
#include "support/localeguard.h"

namespace {

using namespace tw;

// Fixture for both tests: each open of Enter Grades or Edit Grades by Title runs as a modal that a
// ScriptedModal drives, so each test's checks run inside the portal before it closes.
class PassSign : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        for (const char* n : {"frmMarks", "frmEmarks"}) {
            openers.insert(n);
        }
        nameid = 68;
    }
    // Finds a button by its object name and fails the test if none exists; the ASSERT returns from
    // this helper only, not from the test.
    static void click(QWidget* parent, const char* name)
    {
        auto* b = parent->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        b->click();
    }
    // Types a maximum score into its box as the teacher does: the box entered, its text replaced.
    static void typemax(QDialog& d, QLineEdit* mvalue, const char* keys)
    {
        ASSERT_TRUE(twtest::activate(&d));
        mvalue->setFocus(Qt::TabFocusReason);
        // Selecting first makes the typed keys replace the old maximum: without it, "10" typed
        // after "7" would give "710" rather than 10.
        mvalue->selectAll();
        twtest::typekeys(QString::fromLatin1(keys));
    }
};

// One locale's expected texts for the passing score box, written in that locale's decimal sign.
struct Sign {
    const char* name;
    QLocale locale;
    const char* stored;   // shown for a stored "6.5"
    const char* proposed; // for a maximum of 7
};

// Worked numbers: a maximum of 7 proposes 4.55 and a maximum of 10 proposes 6.5, so typing 10
// again brings back the stored score's text.
const Sign signs[] = {
    {"bg_BG", QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "6,5", "4,55"},
    {"de_DE", QLocale(QLocale::German, QLocale::Germany), "6,5", "4,55"},
    {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "6.5", "4.55"},
};

}  // namespace

TEST_F(PassSign, EditByTitleShowsThePassingScoreInTheTeachersSign)
{
    start();
    for (const Sign& s : signs) {
        SCOPED_TRACE(s.name);
        // The guard sets the locale for this iteration only; each iteration's class and portal are
        // opened under it.
        twtest::LocaleGuard keep(s.locale);
        ClassRec c = twtest::smallclass();
        c.titles[1].maxscore = 10;
        c.titles[1].lowpass = "6.5";
        c.titles[2].maxscore = 20;
        c.titles[2].lowpass = "13";
        // Each locale writes its own class file, so each iteration works in a new class window.
        Form1* w = openfile(writeclass(std::string(s.name) + ".TLK", c));
        ASSERT_TRUE(w);
        const int slot = w->slot();
        // Zero opens the title editor on its list with no title chosen, so the next line chooses
        // the first title.
        curindex = 0;
        ScriptedModal edit([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            f->List1->setCurrentRow(0);
            EXPECT_EQ(f->lowpass->text(), s.stored) << "as stored";
            typemax(d, f->mvalue, "7");
            EXPECT_EQ(f->lowpass->text(), s.proposed) << "proposed from the maximum";
            typemax(d, f->mvalue, "10");
            EXPECT_EQ(f->lowpass->text(), s.stored) << "proposed from the maximum";
            // Exit stores the edited title, so the class must still hold maximum 10 and "6.5"
            // afterwards.
            click(f, "Exitt");
            EXPECT_FALSE(f->isVisible());
        });
        w->command("mnuEMarksT");
        ASSERT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
        EXPECT_EQ(classes[slot].titles[1].maxscore, 10);
        EXPECT_EQ(classes[slot].titles[1].lowpass, "6.5") << "kept with a full stop";
        // Opened again, the score saved shows as it did.
        ScriptedModal again([&](QDialog& d) {
            auto* f = qobject_cast<frmEmarks*>(&d);
            ASSERT_TRUE(f);
            f->List1->setCurrentRow(0);
            EXPECT_EQ(f->lowpass->text(), s.stored);
            click(f, "cancel");
        });
        w->command("mnuEMarksT");
        // Clears the recorded boxes so notes from one locale are not counted in the next.
        boxes.shown.clear();
    }
}

TEST_F(PassSign, EnterGradesProposesThePassingScoreInTheTeachersSign)
{
    start();
    for (const Sign& s : signs) {
        SCOPED_TRACE(s.name);
        twtest::LocaleGuard keep(s.locale);
        Form1* w = openfile(writeclass(std::string(s.name) + ".TLK", twtest::smallclass()));
        ASSERT_TRUE(w);
        const int slot = w->slot();
        // The count before entry locates the new title at titles + 1 after Exit.
        const int titles = classes[slot].ntitles;
        ScriptedModal enter([&](QDialog& d) {
            auto* f = qobject_cast<frmMarks*>(&d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(twtest::activate(&d));
            // After activation the keyboard is in the title box; Tab moves it to the code box.
            twtest::typekeys(QStringLiteral("Quiz"));
            twtest::press(Qt::Key_Tab);
            twtest::typekeys(QStringLiteral("Q"));
            typemax(d, f->mvalue, "7");
            EXPECT_EQ(f->lowpass->text(), s.proposed);
            // Puts a mark in the last column for each of the three students, since Exit refuses a
            // title that lacks any mark.
            for (int r = 1; r <= 3; ++r) {
                f->Grid1->setFocus();
                f->Grid1->setSelection(r, f->Grid1->Cols() - 1, r, f->Grid1->Cols() - 1);
                QTest::keyClicks(f->Grid1, QStringLiteral("5"));
            }
            click(f, "exit");
            EXPECT_FALSE(f->isVisible());
        });
        w->command("mnuMarks");
        ASSERT_EQ(classes[slot].ntitles, titles + 1);
        const GradeTitleRec& t = classes[slot].titles[static_cast<std::size_t>(titles + 1)];
        EXPECT_EQ(t.maxscore, 7);
        // The class keeps "4.55" with a full stop even where the box showed "4,55".
        EXPECT_EQ(t.lowpass, "4.55") << "kept with a full stop";
        boxes.shown.clear();
    }
}
