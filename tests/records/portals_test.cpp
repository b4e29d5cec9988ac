// The grade-title portals opened from the class window's menus, driven as a teacher would:
// enter grades, delete, reorder and transfer titles, edit by title and by student, import.
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <functional>
#include <optional>

#include "core/classwatch.h"
#include "mainwindow/frmtxt.h"
#include "mainwindow/windowtest.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "platform/locale.h"
#include "platform/textcodec.h"
#include "records/frmdgrade.h"
#include "records/frmemarks.h"
#include "records/frmemarkss.h"
#include "core/textimport.h"
#include "records/frmmarks.h"
#include "records/gradetitles.h"
#include "records/install.h"
#include "support/classcommands.h"
#include "support/dateboxtest.h"
#include "support/storedform.h"
#include "support/germanlocale.h"
#include "support/keystrokes.h"
#include "support/xserver.h"
#include "support/localeguard.h"

namespace {

using namespace tw;
using twtest::WindowTest;

const char* const entrytext =
    "You must fill in the TITLE and CODE of the grading instrument, and a GRADE for each student.\r"
    "Use TAB to move from one entry to the next.\r"
    "Use ARROW KEYS to move between student names.";

class GradePortals : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        for (const char* n : {"frmMarks", "frmdGrade", "frmEmarks", "frmEMarksS"}) {
            openers.insert(n);
        }
        Clipboard::Clear();
        nameid = 68;
    }

    Form1* open(const ClassRec& c, const std::string& name = "G.TLK")
    {
        if (!frame) {
            start();
        }
        return openfile(writeclass(name, c));
    }

    // Types keys into a grid cell after moving there.
    static void typeinto(FlexGrid* g, int row, const QString& keys)
    {
        g->setFocus();
        g->setSelection(row, g->Cols() - 1, row, g->Cols() - 1);
        QTest::keyClicks(g, keys);
    }

    static void click(QWidget* parent, const char* name)
    {
        auto* b = parent->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        b->click();
    }

    template <class D>
    static D* as(QDialog& d)
    {
        auto* p = qobject_cast<D*>(&d);
        EXPECT_TRUE(p) << d.objectName().toStdString();
        return p;
    }

    // Runs `check` on the box `name` of Enter Grades, then of Edit Grades by Title on its first
    // title, and cancels each (the title editor's question answered Yes). The title editor's
    // `edited` after the check.
    int inbothtitleportals(Form1* w, const char* name, const std::function<void(QDialog&, QLineEdit*)>& check)
    {
        auto box = [name](QDialog& d) {
            auto* b = d.findChild<QLineEdit*>(QString::fromLatin1(name));
            EXPECT_TRUE(b) << name;
            return b;
        };
        ScriptedModal enter([&](QDialog& d) {
            check(d, box(d));
            click(&d, "cancel");
        });
        w->command("mnuMarks");
        EXPECT_EQ(enter.shown, std::vector<QString>{"frmMarks"});
        curindex = 0;
        int edited = -1;
        ScriptedModal edit([&](QDialog& d) {
            frmEmarks* f = as<frmEmarks>(d);
            f->List1->setCurrentRow(0);
            check(d, box(d));
            edited = f->edited;
            if (edited == 1) {
                boxes.answer(mb::Yes);
            }
            click(f, "cancel");
        });
        w->command("mnuEMarksT");
        EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
        return edited;
    }

    // Enters the title "Quiz", code "Q", with a mark for each of three students; `date` types its
    // date into the date box and leaves it for "May be dropped", untouched. The date stored.
    Text enterquiz(Form1* w, const std::function<void(frmMarks*)>& date)
    {
        const int slot = w->slot();
        ScriptedModal enter([&](QDialog& d) {
            frmMarks* f = as<frmMarks>(d);
            ASSERT_TRUE(twtest::activate(&d));
            QTest::keyClicks(f->Title, "Quiz");
            QTest::keyClicks(f->code, "Q");
            date(f);
            EXPECT_EQ(f->dropyn->text(), "N");
            for (int r = 1; r <= 3; ++r) {
                typeinto(f->Grid1, r, "8");
            }
            click(f, "exit");
        });
        w->command("mnuMarks");
        const ClassRec& c = classes[slot];
        EXPECT_GE(c.ntitles, 3);
        return c.titles[static_cast<std::size_t>(c.ntitles)].itemdate;
    }
};

// ---- Enter Grades ---------------------------------------------------------------------------

TEST_F(GradePortals, EnterGradesFromTheMenuStoresTheTitleWithEveryMark)
{
    Form1* w = open(twtest::smallclass());
    ASSERT_TRUE(w);
    const int slot = w->slot();
    classes[slot].weightmethod = 2;
    QString caption;
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        ASSERT_TRUE(f);
        caption = f->windowTitle();
        EXPECT_EQ(f->Grid1->Rows(), 4);
        EXPECT_EQ(f->Grid1->TextMatrix(0, 0), "NAME");
        EXPECT_EQ(f->Grid1->TextMatrix(0, 1), "ID");
        QTest::keyClicks(f->Title, "Chapter 4 Test");
        QTest::keyClicks(f->code, "T4");
        f->mvalue->selectAll();
        QTest::keyClicks(f->mvalue, "50");
        EXPECT_EQ(f->lowpass->text(), "32.5");
        f->ttypelist->setCurrentIndex(f->ttypelist->findText("T    -  Test"));
        typeinto(f->Grid1, 1, "85");
        typeinto(f->Grid1, 2, "a+");
        f->Grid1->setRow(3);
        QTest::keyClick(f->Grid1, Qt::Key_F8);
        click(f, "exit");
    });
    w->command("mnuMarks");
    EXPECT_EQ(caption, "Enter  Grades  Portal");
    const ClassRec& k = classes[slot];
    ASSERT_EQ(k.ntitles, 3);
    EXPECT_EQ(k.titles[3].title, "Chapter 4 Test");
    EXPECT_EQ(k.titles[3].code, "T4");
    EXPECT_EQ(k.titles[3].maxscore, 50);
    EXPECT_EQ(k.titles[3].lowpass, "32.5");
    EXPECT_EQ(k.titles[3].itemtype, "T ");
    EXPECT_EQ(k.titles[3].dropyn, "N");
    EXPECT_EQ(k.titles[3].countin, "");
    EXPECT_EQ(k.students[1].grades[3], "85");
    EXPECT_EQ(k.students[2].grades[3], "A+");
    EXPECT_EQ(k.students[3].grades[3], "CUT");
    EXPECT_EQ(k.itemweights[3], Currency());
    EXPECT_EQ(k.countflags[3], Currency(1));
    EXPECT_EQ(k.changed, -1);
    EXPECT_EQ(k.weightmethod, 2) << "points: a new title never touches the scheme";
    EXPECT_TRUE(boxes.shown.empty());
    // The class window shows the new column.
    EXPECT_EQ(w->Grid1->TextMatrix(1, 4), "T4");
}

TEST_F(GradePortals, EnterGradesRefusesIncompleteEntries)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        click(f, "another");  // nothing typed: the three-line message
        ASSERT_EQ(texts().size(), 1u);
        EXPECT_EQ(texts()[0], entrytext);
        EXPECT_EQ(boxes.shown[0].flags, mb::Critical);
        QTest::keyClicks(f->Title, "Quiz");
        QTest::keyClicks(f->code, "Q");
        for (int r = 1; r <= 3; ++r) {
            typeinto(f->Grid1, r, "9");
        }
        f->mvalue->setText("40000");
        click(f, "another");
        EXPECT_EQ(texts().back(), "The value for Maximum Score must not be more than 32767");
        f->mvalue->setText("0");
        click(f, "exit");
        EXPECT_EQ(texts().back(), "The value for Maximum Score must be greater than 0");
        EXPECT_TRUE(f->isVisible());
        boxes.answer(mb::No);
        click(f, "cancel");  // entered: asks, No keeps the portal
        EXPECT_TRUE(f->isVisible());
        boxes.answer(mb::Yes);
        click(f, "cancel");
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuMarks");
    EXPECT_EQ(classes[slot].ntitles, 2);
    EXPECT_EQ(texts().back(), "Data has been entered. Are you sure you want to CANCEL?");
}

TEST_F(GradePortals, ExitRightAfterOpeningStoresNothingAndAsksNothing)
{
    Form1* w = open(twtest::smallclass());
    ScriptedModal modal([&](QDialog& d) { click(&d, "exit"); });
    w->command("mnuMarks");
    EXPECT_EQ(classes[w->slot()].ntitles, 2);
    EXPECT_EQ(classes[w->slot()].changed, 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(GradePortals, AnotherStoresAndStartsOverWithTheNewTypeInUse)
{
    ClassRec c = twtest::smallclass();
    c.titles[1].itemtype = "Q ";
    c.titles[2].itemtype = "T ";
    Form1* w = open(c);
    const int slot = w->slot();
    classes[slot].weightmethod = 1;
    w->item("mnuprtgrade")->setEnabled(true);
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        auto enter = [&](const char* title, const char* type) {
            QTest::keyClicks(f->Title, title);
            QTest::keyClicks(f->code, "X");
            f->ttypelist->setCurrentIndex(f->ttypelist->findText(type));
            for (int r = 1; r <= 3; ++r) {
                typeinto(f->Grid1, r, "7");
            }
        };
        enter("Quiz again", "Q    -  Quiz");
        click(f, "another");
        EXPECT_EQ(classes[slot].weightmethod, 1) << "a type in use keeps a type scheme";
        EXPECT_EQ(f->Title->text(), "");
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "");
        enter("Homework", "HW  - Homework");
        click(f, "exit");
    });
    w->command("mnuMarks");
    EXPECT_EQ(classes[slot].ntitles, 4);
    EXPECT_EQ(classes[slot].weightmethod, 5) << "a type not in use breaks it";
    EXPECT_EQ(classes[slot].weightsnapshot, "");
    EXPECT_FALSE(w->item("mnuprtgrade")->isEnabled());
    EXPECT_FALSE(w->item("mnuoptions")->isEnabled());
}

// A custom one-letter type (S1 as K) already in use keeps a type scheme when Enter Grades adds
// another title of it, whether the class holds its titles as "K " or as "K"; the new title is
// kept as "K ".
TEST_F(GradePortals, AOneLetterCustomTypeAlreadyInUseKeepsTheScheme)
{
    for (const char* held : {"K ", "K"}) {
        SCOPED_TRACE(std::string("held as '") + held + "'");
        ClassRec c = twtest::smallclass();
        c.customcats[4] = "Keyboarding~K";
        c.titles[1].itemtype = held;
        c.titles[2].itemtype = "Q ";
        Form1* w = open(c);
        const int slot = w->slot();
        classes[slot].weightmethod = 1;
        w->item("mnuprtgrade")->setEnabled(true);
        w->item("mnuoptions")->setEnabled(true);
        ScriptedModal modal([&](QDialog& d) {
            frmMarks* f = as<frmMarks>(d);
            QTest::keyClicks(f->Title, "Typing 2");
            QTest::keyClicks(f->code, "T2");
            const int k = f->ttypelist->findText("K    -  Keyboarding");
            ASSERT_GE(k, 0);
            f->ttypelist->setCurrentIndex(k);
            for (int r = 1; r <= 3; ++r) {
                typeinto(f->Grid1, r, "7");
            }
            click(f, "exit");
        });
        w->command("mnuMarks");
        ASSERT_EQ(classes[slot].ntitles, 3);
        EXPECT_EQ(classes[slot].titles[3].itemtype, "K ");
        EXPECT_EQ(classes[slot].weightmethod, 1) << "a type in use keeps a type scheme";
        EXPECT_TRUE(w->item("mnuoptions")->isEnabled());
        EXPECT_TRUE(w->item("mnuprtgrade")->isEnabled());
        classes[slot].changed = 0;
        w->closewindow();
    }
}

TEST_F(GradePortals, FillOnlyFillsEmptyCells)
{
    Form1* w = open(twtest::smallclass());
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        typeinto(f->Grid1, 1, "NEW");
        click(f, "fill");
        EXPECT_TRUE(f->fillframe->isVisible());
        EXPECT_FALSE(f->Frame1->isEnabled());
        f->Option5->click();
        f->Text1->setText("abc");
        click(f, "Command5");
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "NEW");
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "abc");
        EXPECT_EQ(f->Grid1->TextMatrix(3, 2), "abc");
        EXPECT_TRUE(f->Frame1->isEnabled());
        click(f, "fill");
        click(f, "Command6");  // cancel changes nothing
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "abc");
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    w->command("mnuMarks");
}

// "Fill with a Value" gives the keyboard to its value box, which shows "0" selected, whether it
// is chosen with the arrow keys or the mouse: the value typed at once is the one that fills the
// empty cells, confirmed with OK or with Enter (of either keyboard) in the box, as OK does. Cancel
// fills nothing. Either way the keyboard is back in the marks, where the next key types.
TEST_F(GradePortals, FillWithAValueFillsWithTheValueTyped)
{
    const struct Case {
        bool arrows;
        const char* confirm;
        std::function<void()> ok;
        bool fills;
    } cases[] = {
        {true, "OK", [] { twtest::pressaccess(Qt::Key_O); }, true},
        {false, "OK", [] { twtest::pressaccess(Qt::Key_O); }, true},
        {true, "Enter", [] { twtest::press(Qt::Key_Return); }, true},
        {false, "the keypad's Enter", [] { twtest::press(Qt::Key_Enter, Qt::KeypadModifier); }, true},
        {true, "Cancel", [] { twtest::pressaccess(Qt::Key_C); }, false},
        {true, "Escape", [] { twtest::press(Qt::Key_Escape); }, false},
    };
    Form1* w = open(twtest::smallclass());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.arrows ? "chosen with the arrow keys, " : "chosen with the mouse, ") + c.confirm);
        ScriptedModal modal([&](QDialog& d) {
            frmMarks* f = as<frmMarks>(d);
            ASSERT_TRUE(twtest::activate(&d));
            typeinto(f->Grid1, 1, "NEW");
            twtest::pressaccess(Qt::Key_L);  // Fill
            ASSERT_TRUE(f->fillframe->isVisible());
            ASSERT_EQ(QApplication::focusWidget(), f->Option1) << twtest::focusname();
            if (c.arrows) {
                for (int k = 0; k < 4; ++k) {
                    twtest::press(Qt::Key_Down);
                }
            } else {
                QTest::mouseClick(f->Option5, Qt::LeftButton, {}, QPoint(8, f->Option5->height() / 2));  // its circle
                QCoreApplication::processEvents();
            }
            EXPECT_TRUE(f->Option5->isChecked());
            ASSERT_EQ(QApplication::focusWidget(), f->Text1) << twtest::focusname();
            EXPECT_EQ(f->Text1->text(), "0");
            EXPECT_EQ(f->Text1->selectedText(), "0");
            twtest::typekeys(QStringLiteral("85"));
            c.ok();
            EXPECT_FALSE(f->fillframe->isVisible());
            EXPECT_TRUE(f->Frame1->isEnabled());
            EXPECT_TRUE(f->Grid1->isEnabled());
            EXPECT_TRUE(f->isVisible());
            const char* filled = c.fills ? "85" : "";
            for (const auto& [row, mark] : {std::pair{1, "NEW"}, {2, filled}, {3, filled}}) {
                EXPECT_EQ(f->Grid1->TextMatrix(row, 2), mark) << row;
            }
            ASSERT_EQ(QApplication::focusWidget(), f->Grid1) << twtest::focusname();
            EXPECT_EQ(f->Title->selectedText(), "");
            twtest::typekeys(QStringLiteral("9"));
            EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "9");
            EXPECT_TRUE(boxes.shown.empty());
            boxes.answer(mb::Yes);
            click(f, "cancel");
        });
        w->command("mnuMarks");
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmMarks"});
        boxes.shown.clear();
    }
}

TEST_F(GradePortals, AClassWithoutStudents)
{
    Form1* w = open(twtest::makeclass(0, 1, 0, 0, 0));
    const int slot = w->slot();
    ScriptedModal modal([&](QDialog& d) {
        if (frmMarks* f = qobject_cast<frmMarks*>(&d)) {
            EXPECT_EQ(f->Grid1->Rows(), 1);
            f->Grid1->setFocus();
            QTest::keyClicks(f->Grid1, "85");
            QTest::keyClick(f->Grid1, Qt::Key_F6);
            click(f, "Command1");
            click(f, "fill");
            click(f, "Command5");
            QTest::keyClicks(f->Title, "Empty");
            QTest::keyClicks(f->code, "E");
            click(f, "exit");
        } else if (frmEmarks* e = qobject_cast<frmEmarks*>(&d)) {
            e->List1->setCurrentRow(0);
            QTest::keyClick(e->Grid1, Qt::Key_F7);
            click(e, "Exitt");
        } else if (frmEMarksS* s = qobject_cast<frmEMarksS*>(&d)) {
            EXPECT_EQ(s->lstName->count(), 0);
            click(s, "Exitt");
        }
        EXPECT_FALSE(d.isVisible());
    });
    w->command("mnuMarks");
    EXPECT_EQ(classes[slot].ntitles, 2);
    EXPECT_EQ(classes[slot].titles[2].title, "Empty");
    w->command("mnuEMarksT");
    w->command("mnuEMarksS");
    EXPECT_EQ(modal.shown.size(), 3u);
}

// ---- clipboard ---------------------------------------------------------------------------------

// The transfer portal holds its titles by what they are: a title deleted by its class window while
// it is open takes its own entry away at once, the choice stays on its title, and the portal
// closes with its class.
TEST_F(GradePortals, TheTransferPortalFollowsItsTitlesAndClosesWithItsClass)
{
    ClassRec a = twtest::smallclass();
    a.titles[1].title = "Quiz 1";
    a.titles[2].title = "Lab 2";
    Form1* wa = open(a, "A.TLK");
    const int sa = wa->slot();
    wa->command("mnuTransfergrade");
    QPointer<frmdGrade> t = frame->findChild<frmdGrade*>();
    ASSERT_TRUE(t);
    t->List1->setCurrentRow(1);  // Lab 2
    twtest::deletegrade(wa, boxes, "Quiz 1");  // by the class window, the portal behind
    ASSERT_EQ(t->List1->count(), 1);
    EXPECT_EQ(t->List1->currentRow(), 0);
    boxes.answer(mb::OK);
    t->transfer->click();
    EXPECT_TRUE(Clipboard::GetText().startsWith("8z\rLab 2\r")) << Clipboard::GetText().toStdString();

    wa->command("mnuTransfergrade");
    t = frame->findChild<frmdGrade*>();
    ASSERT_TRUE(t);
    closeclasswindows(sa);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(t) << "the portal stayed after its class closed";
}


TEST_F(GradePortals, ATitleWithMarksTravelsToAnotherClassByTrimmedId)
{
    ClassRec a = twtest::smallclass();
    a.titles[2].title = "Lab 2";
    a.students[1].id = "300   ";
    a.students[1].grades[2] = "ABS";
    Form1* wa = open(a, "A.TLK");
    const int sa = wa->slot();
    ClassRec b = twtest::smallclass();
    b.students[1].id = "100";  // Baker has Cole's ID here; Cole none in A
    b.students[3].id = "  300";
    Form1* wb = open(b, "B.TLK");
    const int sb = wb->slot();
    ASSERT_NE(sa, sb);

    // Transfer from A, modeless; B becomes current before the button is pressed.
    curclass = static_cast<Integer>(sa);
    wa->command("mnuTransfergrade");
    frmdGrade* t = frame->findChild<frmdGrade*>();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->windowTitle(), "Transfer Grade Between Classes Portal");
    EXPECT_FALSE(t->isModal());
    curclass = static_cast<Integer>(sb);
    t->List1->setCurrentRow(1);
    boxes.answer(mb::OK);
    t->transfer->click();
    EXPECT_EQ(boxes.shown.back().text,
              "Transfer Lab 2 to the clipboard? (The Grade will still remain in the current class.)");
    const QString block = Clipboard::GetText();
    EXPECT_TRUE(block.startsWith("8z\rLab 2\r")) << block.toStdString();
    EXPECT_TRUE(block.contains("\r300   ,ABS\r"));
    EXPECT_EQ(classes[sa].changed, 0);

    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        EXPECT_TRUE(f->pastegrade->isEnabled());
        click(f, "pastegrade");
        EXPECT_EQ(f->Title->text(), "Lab 2");
        EXPECT_EQ(f->mvalue->text(), QString::fromStdString(" " + std::to_string(a.titles[2].maxscore)));
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "B+");   // Baker: ID 100 was Cole's
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "B+");   // Adams: 200
        EXPECT_EQ(f->Grid1->TextMatrix(3, 2), "ABS");  // Cole: "  300" matches "300   "
        click(f, "exit");
    });
    wb->command("mnuMarks");
    ASSERT_EQ(classes[sb].ntitles, 3);
    EXPECT_EQ(classes[sb].titles[3].title, "Lab 2");
    EXPECT_EQ(classes[sb].students[3].grades[3], "ABS");
    EXPECT_EQ(classes[sa].ntitles, 2);
}

TEST_F(GradePortals, CopyAndPasteTheHeader)
{
    Form1* w = open(twtest::smallclass());
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        QTest::keyClicks(f->Title, "Weekly Quiz");
        QTest::keyClicks(f->code, "WQ");
        f->ttypelist->setCurrentIndex(f->ttypelist->findText("Q    -  Quiz"));
        click(f, "copy");
        EXPECT_TRUE(f->paste->isEnabled());
        EXPECT_FALSE(f->pastegrade->isEnabled());
        EXPECT_TRUE(Clipboard::GetText().startsWith("7z\rWeekly Quiz\rWQ\r100\r65\r"));
        EXPECT_TRUE(Clipboard::GetText().endsWith("\rN\rQ    -  Quiz"));
        f->Title->setText("Other");
        typeinto(f->Grid1, 1, "77");
        boxes.answer(mb::Yes);
        click(f, "paste");
        EXPECT_EQ(f->Title->text(), "Weekly Quiz");
        EXPECT_EQ(f->ttypelist->currentText(), "Q    -  Quiz");
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "") << "pasting a header empties the marks";
        // A block of another kind is refused.
        Clipboard::SetText("3z\rsomething");
        click(f, "paste");
        EXPECT_TRUE(texts().back().startsWith("There are no appropriate fields"));
        // A damaged block resets the header.
        Clipboard::SetText("7z\rT\rC\r");
        boxes.answer(mb::Yes);
        click(f, "paste");
        EXPECT_EQ(texts().back(), "Can not read from Clipboard.");
        EXPECT_EQ(f->Title->text(), "");
        EXPECT_EQ(f->mvalue->text(), "100");
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    w->command("mnuMarks");
}

// A header from the clipboard (from another program, or copied before the box refused a decimal
// sign) holds what the boxes would refuse: "May be dropped" shows Y only for a Y, anything else
// as N; a maximum score with a fraction is refused at storing with the whole-number note, nothing
// stored, and the box takes the keyboard with its text selected to be typed over.
TEST_F(GradePortals, APastedHeaderKeepsAWholeMaximumAndAYOrN)
{
    struct Case {
        const char* maximum;
        const char* drop;
        const char* shown;  // the drop box
        Integer stored;     // 0: refused until the maximum is typed again as 80
    } cases[] = {
        {"80", " Y ", "Y", 80},
        {"80", "maybe", "N", 80},
        {"7.5", "y", "N", 0},
        {"1,00", "", "N", 0},
    };
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.maximum) + " / " + c.drop);
        const int titles = classes[slot].ntitles;
        Clipboard::SetText(QStringLiteral("7z\rQuiz\rQ\r%1\r52\r%2\r%3\r")
                               .arg(QLatin1String(c.maximum), fromclass(datetext(QDate(2026, 12, 15))),
                                    QLatin1String(c.drop)));
        ScriptedModal enter([&](QDialog& d) {
            frmMarks* f = as<frmMarks>(d);
            ASSERT_TRUE(twtest::activate(&d));
            ASSERT_TRUE(f->paste->isEnabled());
            click(f, "paste");
            EXPECT_EQ(f->dropyn->text(), c.shown);
            for (int r = 1; r <= 3; ++r) {
                typeinto(f->Grid1, r, "7");
            }
            click(f, "exit");
            if (c.stored == 0) {
                ASSERT_TRUE(f->isVisible());
                EXPECT_EQ(texts(), std::vector<QString>{"Maximum Score must be a whole number"});
                EXPECT_EQ(boxes.shown.back().title, "Note to the teacher.");
                QCoreApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), f->mvalue) << twtest::focusname();
                EXPECT_EQ(f->mvalue->selectedText(), c.maximum);
                twtest::typekeys(QStringLiteral("80"));
                click(f, "exit");
            }
            EXPECT_FALSE(f->isVisible());
        });
        w->command("mnuMarks");
        ASSERT_EQ(classes[slot].ntitles, titles + 1);
        const GradeTitleRec& t = classes[slot].titles[static_cast<std::size_t>(titles + 1)];
        EXPECT_EQ(t.maxscore, 80);
        EXPECT_EQ(t.dropyn, c.shown);
        boxes.shown.clear();
    }
}

// The title editor shows a stored drop flag as the averages read it: Y for a Y with blanks
// around it, N for anything else; looking at it is no edit.
TEST_F(GradePortals, TheTitleEditorShowsAStoredDropFlagAsYOrN)
{
    ClassRec c = twtest::smallclass();
    c.titles[1].dropyn = " Y ";
    c.titles[2].dropyn = "y";
    Form1* w = open(c);
    curindex = 0;
    ScriptedModal edit([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(0);
        EXPECT_EQ(f->dropyn->text(), "Y");
        f->List1->setCurrentRow(1);
        EXPECT_EQ(f->dropyn->text(), "N");
        EXPECT_EQ(f->edited, 0);
        click(f, "cancel");
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuEMarksT");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(classes[w->slot()].titles[2].dropyn, "y");
}

TEST_F(GradePortals, TransferBelongsToTheClassItWasOpenedFor)
{
    Form1* wa = open(twtest::smallclass(), "A.TLK");
    wa->command("mnuTransfergrade");
    frmdGrade* t = frame->findChild<frmdGrade*>();
    ASSERT_TRUE(t);
    QPointer<frmdGrade> guard(t);
    wa->closewindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!guard || !guard->isVisible()) << "the portal closes with its class";
}

// ---- delete and reorder ------------------------------------------------------------------------

TEST_F(GradePortals, DeleteFromTheMenu)
{
    ClassRec c = twtest::smallclass();
    c.titles[1].title = "Quiz 1   ";
    c.titles[1].itemtype = "Q ";
    c.titles[2].itemtype = "Q ";
    Form1* w = open(c);
    const int slot = w->slot();
    classes[slot].weightmethod = 1;
    ScriptedModal modal([&](QDialog& d) {
        frmdGrade* f = as<frmdGrade>(d);
        EXPECT_EQ(f->windowTitle(), "Delete Grades Portal");
        EXPECT_EQ(f->List1->item(0)->text(), "Quiz 1   \tQ1");
        click(f, "delete");
        EXPECT_EQ(texts().back(), "You must select a grade to delete or press Exit.");
        f->List1->setCurrentRow(0);
        boxes.answer(mb::Cancel);
        click(f, "delete");  // the question is answered Cancel: nothing happens
        EXPECT_EQ(texts().back(), "Delete Quiz 1?");
        EXPECT_EQ(boxes.shown.back().flags, mb::OKCancel | mb::Question | mb::DefaultButton2)
            << "Enter alone deletes nothing";
        EXPECT_EQ(classes[slot].ntitles, 2);
        f->List1->setCurrentRow(0);
        boxes.answer(mb::OK);
        click(f, "delete");
        EXPECT_EQ(f->List1->count(), 1);
        QTest::keyClick(f, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuDMarks");
    EXPECT_EQ(classes[slot].ntitles, 1);
    EXPECT_EQ(classes[slot].titles[1].code, "T1");
    EXPECT_EQ(classes[slot].students[2].grades[1], "B+");
    EXPECT_EQ(classes[slot].changed, -1);
    EXPECT_EQ(classes[slot].weightmethod, 1) << "another quiz remains";
}

TEST_F(GradePortals, ReorderMovesTheChosenTitleAgainAndAgain)
{
    ClassRec c = twtest::makeclass(3, 4, 0, 0, 0);
    Form1* w = open(c);
    const int slot = w->slot();
    classes[slot].countflags[1] = 2;
    ScriptedModal modal([&](QDialog& d) {
        frmdGrade* f = as<frmdGrade>(d);
        EXPECT_EQ(f->windowTitle(), "Edit Order of Grade Title Portal");
        EXPECT_TRUE(f->up->isVisible());
        EXPECT_FALSE(f->deletebt->isVisible());
        f->List1->setCurrentRow(0);
        click(f, "up");  // the first title: nothing
        EXPECT_EQ(classes[slot].changed, 0);
        for (int i = 0; i < 3; ++i) {
            click(f, "down");
        }
        EXPECT_EQ(f->List1->currentRow(), 3);
        click(f, "down");  // the last title: nothing more
        click(f, "exitbt");
    });
    w->command("mnureorder");
    const ClassRec& k = classes[slot];
    EXPECT_EQ(k.titles[4].title, c.titles[1].title);
    EXPECT_EQ(k.titles[1].title, c.titles[2].title);
    EXPECT_EQ(k.countflags[4], Currency(2)) << "the flag moves with its title";
    EXPECT_EQ(k.students[2].grades[4], c.students[2].grades[1]);
    EXPECT_EQ(k.changed, -1);
}

// ---- edit by title -----------------------------------------------------------------------------

TEST_F(GradePortals, EditByTitleFromAGridDoubleClickSavesOnExit)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    curindex = 2;
    ScriptedModal modal([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        EXPECT_EQ(f->windowTitle(), "Edit Grades by Title Portal");
        EXPECT_EQ(f->List1->currentRow(), 1);
        EXPECT_EQ(f->code->text(), "T1");
        EXPECT_EQ(f->Grid1->TextMatrix(1, 0), " 1 Adams, Bob");  // opened in name order
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "B+");
        typeinto(f->Grid1, 2, "c");
        EXPECT_EQ(f->edited, 1);
        QTest::keyClick(f->dropyn, Qt::Key_Space);
        EXPECT_EQ(f->dropyn->text(), "Y");
        click(f, "Exitt");
        EXPECT_FALSE(f->isVisible());
    });
    openportal("frmEmarks");
    EXPECT_EQ(classes[slot].students[2].grades[2], "C");
    EXPECT_EQ(classes[slot].titles[2].dropyn, "Y");
    EXPECT_EQ(classes[slot].changed, -1);
}

TEST_F(GradePortals, EditByTitleChecksAndKeepsTheSchemeUntilSaved)
{
    ClassRec c = twtest::smallclass();
    c.titles[1].itemtype = "Q ";
    c.titles[2].itemtype = "ZZ";  // a type no caption carries
    Form1* w = open(c);
    const int slot = w->slot();
    classes[slot].weightmethod = 1;
    classes[slot].weightsnapshot = "kept";
    ScriptedModal modal([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        EXPECT_FALSE(f->Grid1->isEnabled());
        f->List1->setCurrentRow(0);
        // The only quiz becomes a test: the scheme would break, but Cancel leaves it.
        f->ttypelist->setCurrentIndex(f->ttypelist->findText("T    -  Test"));
        emit f->ttypelist->activated(f->ttypelist->currentIndex());
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    curindex = 0;
    w->command("mnuEMarksT");
    EXPECT_EQ(classes[slot].weightmethod, 1);
    EXPECT_EQ(classes[slot].titles[1].itemtype, "Q ");

    ScriptedModal save([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(1);  // the unknown type: no caption chosen
        EXPECT_EQ(f->ttypelist->currentIndex(), -1);
        typeinto(f->Grid1, 1, " ");  // a blank mark
        click(f, "Exitt");
        EXPECT_EQ(texts().back(), entrytext);
        EXPECT_TRUE(f->isVisible());
        QTest::keyClick(f->Grid1, Qt::Key_Backspace);  // still the same cell: extends, so clear
        QTest::keyClicks(f->Grid1, "9");
        f->mvalue->setText("99999");
        click(f, "Exitt");
        EXPECT_EQ(texts().back(), "The value for Maximum Score must not be more than 32767");
        f->mvalue->setText("20");
        click(f, "Exitt");
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(classes[slot].titles[2].itemtype, "ZZ") << "its own code is kept";
    EXPECT_EQ(classes[slot].titles[2].itemdate, c.titles[2].itemdate) << "a date left alone";
    EXPECT_EQ(classes[slot].titles[2].maxscore, 20);
    EXPECT_EQ(classes[slot].students[1].grades[2], "9");
    EXPECT_EQ(classes[slot].weightmethod, 1);

    ScriptedModal change([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(0);
        f->ttypelist->setCurrentIndex(f->ttypelist->findText("T    -  Test"));
        emit f->ttypelist->activated(f->ttypelist->currentIndex());
        click(f, "Exitt");
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(classes[slot].titles[1].itemtype, "T ");
    EXPECT_EQ(classes[slot].weightmethod, 5) << "saved: the quiz type is no longer used";
    EXPECT_EQ(classes[slot].weightsnapshot, "");
}

TEST_F(GradePortals, DoubleClickOnAMarkEditsThatStudentsMark)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    frame->resize(1000, 700);
    w->subwindow()->resize(900, 600);
    QApplication::processEvents();
    // The class window lists Adams, Baker, Cole from row 2; Baker's T1 mark is row 3, column 3.
    ASSERT_EQ(w->Grid1->TextMatrix(3, 0), " 2 Baker, Ann");
    ScriptedModal modal([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(f->code->text(), "T1");
        EXPECT_EQ(f->Grid1->Row(), 2);
        EXPECT_EQ(f->Grid1->TextMatrix(2, 0), " 2 Baker, Ann");
        EXPECT_EQ(QApplication::focusWidget(), f->Grid1);
        QTest::keyClicks(QApplication::focusWidget(), "c");  // replaces the mark
        click(f, "Exitt");
    });
    auto [target, pos] = w->Grid1->cellpoint(3, 3);
    ASSERT_TRUE(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(target, Qt::LeftButton, {}, pos);
    ASSERT_EQ(modal.shown, std::vector<QString>{"frmEmarks"});
    EXPECT_EQ(classes[slot].students[2].grades[2], "C");
    EXPECT_EQ(classes[slot].students[1].grades[2], "B+");
    EXPECT_EQ(w->Grid1->TextMatrix(3, 3), "C");

    // From the menu the editor opens with no title chosen, on its list.
    ScriptedModal menu([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        EXPECT_EQ(f->List1->currentRow(), -1);
        EXPECT_FALSE(f->Grid1->isEnabled());
    });
    curindex = 0;
    w->command("mnuEMarksT");
    EXPECT_EQ(menu.shown, std::vector<QString>{"frmEmarks"});
}

TEST_F(GradePortals, AfterAnotherTheKeyboardIsInTheTitle)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(QApplication::focusWidget(), f->Title);
        for (const char* title : {"Quiz 1", "Quiz 2"}) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(title));
            QTest::keyClicks(f->code, "Q");
            for (int r = 1; r <= 3; ++r) {
                typeinto(f->Grid1, r, "8");  // the keyboard is in the grid when Another is pressed
            }
            f->another->click();  // as Alt+A does: the keyboard stays where it was
            EXPECT_EQ(QApplication::focusWidget(), f->Title) << title;
            EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "");
        }
        click(f, "exit");
    });
    w->command("mnuMarks");
    const ClassRec& k = classes[slot];
    ASSERT_EQ(k.ntitles, 4);
    EXPECT_EQ(k.titles[3].title, "Quiz 1");
    EXPECT_EQ(k.titles[4].title, "Quiz 2");
    EXPECT_EQ(k.students[1].grades[4], "8");
}

TEST_F(GradePortals, TitleDatesAreWrittenInTheShortDateForm)
{
    // The form the saved averages get too: the user's short date, whose two-digit year here is
    // written with four digits so that 2030 and later read back in their century.
    twtest::LocaleGuard keep(QStringLiteral("M/d/yy"));
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    ScriptedModal enter([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        EXPECT_EQ(f->testdate->date(), QDate::currentDate());
        QTest::keyClicks(f->Title, "Quiz");
        QTest::keyClicks(f->code, "Q");
        f->testdate->setDate(QDate(2026, 12, 14));
        for (int r = 1; r <= 3; ++r) {
            typeinto(f->Grid1, r, "8");
        }
        click(f, "exit");
    });
    w->command("mnuMarks");
    ASSERT_EQ(classes[slot].ntitles, 3);
    EXPECT_EQ(classes[slot].titles[3].itemdate, "12/14/2026");

    ScriptedModal edit([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(2);
        EXPECT_EQ(f->testdate->date(), QDate(2026, 12, 14));  // read back in its century
        f->testdate->setDate(QDate(2031, 1, 5));
        click(f, "Exitt");
    });
    curindex = 0;
    w->command("mnuEMarksT");
    EXPECT_EQ(classes[slot].titles[3].itemdate, "1/5/2031");
    ScriptedModal again([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(2);
        EXPECT_EQ(f->testdate->date(), QDate(2031, 1, 5));
        click(f, "Exitt");
    });
    curindex = 0;
    w->command("mnuEMarksT");
    EXPECT_EQ(classes[slot].titles[3].itemdate, "1/5/2031");
}

TEST_F(GradePortals, TabLeavesTheDateBoxes)
{
    Form1* w = open(twtest::smallclass());
    ScriptedModal enter([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        twtest::expecttableaves(f->testdate, f->dropyn, f->code);
    });
    w->command("mnuMarks");
    ScriptedModal edit([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(0);
        twtest::expecttableaves(f->testdate, f->mvalue, f->code);
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
}

// A date typed key by key in the user's own form stays in the date box (it no longer lands in
// "May be dropped (Y/N)", which flips on each key) and is the new title's date; so is a whole date
// typed after undo or redo walked a date typed before.
TEST_F(GradePortals, ADateTypedKeyByKeyStaysInTheDateBox)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    for (const twtest::KeyedDate& k : twtest::keyeddates()) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + testing::PrintToString(k.keys));
        twtest::LocaleGuard keep(k.locale);
        EXPECT_EQ(enterquiz(w, [&](frmMarks* f) { twtest::typesequence(f->code, f->testdate, k.keys, f->dropyn); }),
                  k.stored);
        const ClassRec& c = classes[slot];
        EXPECT_EQ(c.titles[c.ntitles].dropyn, "N");
    }
}

// A whole date typed into the title's date is stored as that date however the keyboard came in:
// Shift+Tab back from "May be dropped", or a click on the date's first part, over a date whose day
// the month typed has and the month shown has not.
TEST_F(GradePortals, ADateTypedAfterShiftTabOrAClickIsTheTitlesDate)
{
    Form1* w = open(twtest::smallclass());
    struct Case {
        QLocale locale;
        QDate was;
        const char* keys;
        const char* stored;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QDate(2027, 4, 30), "9/1/2026", "9/1/2026"},
        {QLocale(QLocale::English, QLocale::UnitedStates), QDate(2027, 4, 30), "02/29/2028", "2/29/2028"},
        {QLocale(QLocale::German, QLocale::Germany), QDate(2035, 12, 15), "1.2.30", "01.02.1930"},
        {QLocale(QLocale::German, QLocale::Germany), QDate(2035, 12, 15), "01.02.30", "01.02.1930"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QDate(2027, 4, 30), "31/12/2026", "31/12/2026"},
    };
    for (const bool byclick : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(byclick ? "a click on the first part, " : "Shift+Tab, ") +
                         k.locale.name().toStdString() + " " + k.keys);
            twtest::LocaleGuard keep(k.locale);
            EXPECT_EQ(enterquiz(w, [&](frmMarks* f) {
                          f->testdate->setDate(k.was);
                          if (byclick) {
                              f->code->setFocus();
                              twtest::clicksection(f->testdate, 0);
                          } else {
                              f->dropyn->setFocus();
                              twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                          }
                          twtest::typeinbox(f->testdate, QString::fromLatin1(k.keys), f->dropyn);
                      }),
                      // As the class stores it: month first once it holds 2/29/2028.
                      QDate::fromString(QString::fromLatin1(k.stored), shortdateformat())
                          .toString(twtest::storedform(classes[w->slot()], shortdateformat()))
                          .toStdString());
        }
    }
}

// "May be dropped (Y/N)" takes no typing: each key that types a character turns it once, also a
// capital, which a keyboard sends as Shift and then the letter. The keys that only move, a
// modifier alone (the Alt of a button's letter) and Shift+Tab back out of it leave it as it was.
TEST_F(GradePortals, TheDropBoxTurnsOncePerTypedCharacter)
{
    Form1* w = open(twtest::smallclass());
    auto turn = [](QDialog& d, QLineEdit* drop, QWidget* before) {
        ASSERT_TRUE(twtest::activate(&d));
        const QString was = drop->text();
        const QString other = was == "N" ? QStringLiteral("Y") : QStringLiteral("N");
        before->setFocus(Qt::TabFocusReason);
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), drop) << twtest::focusname();
        twtest::type(QStringLiteral("Y"));
        EXPECT_EQ(drop->text(), other);
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Left, Qt::Key_Home, Qt::Key_End}) {
            twtest::press(k);
            EXPECT_EQ(drop->text(), other) << QKeySequence(k).toString().toStdString();
        }
        twtest::type(QStringLiteral("y"));
        EXPECT_EQ(drop->text(), was);
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before) << twtest::focusname();
        EXPECT_EQ(drop->text(), was);
    };
    ScriptedModal enter([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        turn(d, f->dropyn, f->testdate);
        click(f, "cancel");
    });
    w->command("mnuMarks");
    curindex = 0;
    ScriptedModal edit([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(0);
        turn(d, f->dropyn, f->ttypelist);
        boxes.answer(mb::Yes);  // the title was turned twice: an edit all the same
        click(f, "cancel");
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(enter.shown, std::vector<QString>{"frmMarks"});
    EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
}

// Enter, Backspace and the other keys that type no character never turn "May be dropped (Y/N)"
// in either grade portal: the box keeps its letter and the keyboard, and the window stays. Each
// typed character turns it once, "N" into "Y" and anything else into "N". A Y typed and Enter
// pressed to go on is stored as Y; in the title editor only the keys that turned it ask on
// Escape.
TEST_F(GradePortals, KeysThatTypeNoCharacterNeverTurnTheDropBox)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    auto notyping = [](QDialog& d, QLineEdit* drop) {
        ASSERT_TRUE(twtest::activate(&d));
        drop->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(drop->text(), "N");
        for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
            twtest::press(k);
            EXPECT_EQ(drop->text(), "N") << k.name;
            EXPECT_EQ(QApplication::focusWidget(), drop) << k.name << " took the keyboard to " << twtest::focusname();
            EXPECT_TRUE(d.isVisible()) << k.name;
        }
        const std::pair<const char*, const char*> turns[] = {{"y", "Y"}, {"Y", "N"}, {"n", "Y"}, {"x", "N"}};
        for (const auto& [typed, after] : turns) {
            twtest::type(QString::fromLatin1(typed));
            EXPECT_EQ(drop->text(), after) << typed;
        }
    };
    ScriptedModal enter([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        notyping(d, f->dropyn);
        f->Title->setFocus(Qt::TabFocusReason);
        twtest::typekeys(QStringLiteral("Quiz 2"));
        twtest::press(Qt::Key_Tab);
        twtest::typekeys(QStringLiteral("Q2"));
        f->dropyn->setFocus(Qt::TabFocusReason);
        twtest::type(QStringLiteral("Y"));
        twtest::press(Qt::Key_Return);
        EXPECT_EQ(f->dropyn->text(), "Y");
        for (int r = 1; r <= 3; ++r) {
            typeinto(f->Grid1, r, "7");
        }
        twtest::pressaccess(Qt::Key_X);  // Exit stores the title
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuMarks");
    ASSERT_EQ(classes[slot].ntitles, 3);
    EXPECT_EQ(classes[slot].titles[3].dropyn, "Y");
    EXPECT_TRUE(boxes.shown.empty());

    const ClassRec before = classes[slot];
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned" : "keys that type nothing only");
        curindex = 0;
        ScriptedModal edit([&](QDialog& d) {
            frmEmarks* f = as<frmEmarks>(d);
            f->List1->setCurrentRow(0);
            if (turned) {
                notyping(d, f->dropyn);
                twtest::type(QStringLiteral("y"));
                twtest::press(Qt::Key_Enter, Qt::KeypadModifier);
                EXPECT_EQ(f->dropyn->text(), "Y");
                boxes.answer(mb::Yes);
            } else {
                ASSERT_TRUE(twtest::activate(&d));
                f->dropyn->setFocus(Qt::TabFocusReason);
                for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
                    twtest::press(k);
                }
                EXPECT_EQ(f->edited, 0);
            }
            twtest::press(Qt::Key_Escape);
            EXPECT_FALSE(f->isVisible());
        });
        w->command("mnuEMarksT");
        EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
        EXPECT_EQ(boxes.shown.size(), turned ? 1u : 0u);
        EXPECT_EQ(classes[slot], before);
        boxes.shown.clear();
    }
}

// "May be dropped (Y/N)" holds Y or N however text comes at it: its menu (paste, delete, undo)
// does not open, a text dropped on it is refused, and a character an input method composes (a
// dead key and its letter) turns it once as a typed key does, its preview none.
TEST_F(GradePortals, TheDropBoxTakesNoTextButItsYOrN)
{
    Form1* w = open(twtest::smallclass());
    auto check = [](QDialog& d, QLineEdit* drop) {
        ASSERT_TRUE(twtest::activate(&d));
        drop->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(drop->text(), "N");
        QPointer<QWidget> menu;
        QTimer::singleShot(0, drop, [&menu] {
            menu = QApplication::activePopupWidget();
            if (menu) {
                menu->close();
            }
        });
        QGuiApplication::clipboard()->setText(QStringLiteral("maybe"));
        QContextMenuEvent rightclick(QContextMenuEvent::Mouse, drop->rect().center(),
                                     drop->mapToGlobal(drop->rect().center()));
        QCoreApplication::sendEvent(drop, &rightclick);
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu) << "a menu opened on the box";
        EXPECT_EQ(drop->text(), "N");

        QMimeData mime;
        mime.setText(QStringLiteral("maybe"));
        QDragEnterEvent enter(drop->rect().center(), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(drop, &enter);
        EXPECT_FALSE(enter.isAccepted()) << "the box takes a dragged text";
        QDropEvent dropped(QPointF(drop->rect().center()), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(drop, &dropped);
        EXPECT_EQ(drop->text(), "N");

        ASSERT_EQ(QApplication::focusWidget(), drop) << twtest::focusname();
        QInputMethodEvent preview(QStringLiteral("\u00B4"), {});
        QCoreApplication::sendEvent(drop, &preview);
        EXPECT_EQ(drop->text(), "N");
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("\u00E9"));
        QCoreApplication::sendEvent(drop, &composed);
        EXPECT_EQ(drop->text(), "Y");
        EXPECT_EQ(QApplication::focusWidget(), drop) << twtest::focusname();
    };
    EXPECT_EQ(inbothtitleportals(w, "dropyn", check), 1);
}

// Run only by the next test, in a program of its own on a virtual X server.
class GradePortalsX11 : public GradePortals {};

// The middle button pastes the X selection where it is pressed. "May be dropped (Y/N)" takes
// none of it and stays as it was; the maximum score takes no decimal sign from it (the note, the
// text and its cursor as they were) but takes digits, and the title takes any text, as a box
// does. Real middle clicks on the boxes of both grade portals, the selection the server's own.
TEST_F(GradePortalsX11, DISABLED_TheMiddleButtonPastesNoTextIntoTheDropBoxNorAFraction)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard->supportsSelection());
    auto middle = [clipboard](QLineEdit* box, const QString& selected) {
        clipboard->setText(selected, QClipboard::Selection);
        ASSERT_EQ(clipboard->text(QClipboard::Selection), selected);
        QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
        QCoreApplication::processEvents();
    };
    Form1* w = open(twtest::smallclass());
    auto check = [&](QDialog& d, QLineEdit* drop) {
        ASSERT_TRUE(twtest::activate(&d));
        auto* mvalue = d.findChild<QLineEdit*>(QStringLiteral("mvalue"));
        auto* title = d.findChild<QLineEdit*>(QStringLiteral("Title"));
        ASSERT_TRUE(mvalue && title);
        const QString was = drop->text();
        for (const char* selected : {"maybe", "Y", "N"}) {
            middle(drop, QString::fromLatin1(selected));
            EXPECT_EQ(drop->text(), was) << selected;
        }
        EXPECT_TRUE(boxes.shown.empty());

        mvalue->setText(QStringLiteral("100"));
        mvalue->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();  // the box selects its text on entry
        mvalue->setCursorPosition(1);
        for (const char* selected : {"7.5", "1,00"}) {
            middle(mvalue, QString::fromLatin1(selected));
            EXPECT_EQ(mvalue->text(), "100") << selected;
            EXPECT_EQ(mvalue->cursorPosition(), 1) << selected;
        }
        EXPECT_EQ(texts(), std::vector<QString>(2, "Maximum Score must be a whole number"));
        middle(mvalue, QStringLiteral("5"));
        EXPECT_EQ(mvalue->text().size(), 4) << mvalue->text().toStdString();
        EXPECT_EQ(mvalue->text().count(QLatin1Char('5')), 1) << mvalue->text().toStdString();
        boxes.shown.clear();

        middle(title, QStringLiteral("maybe"));
        EXPECT_TRUE(title->text().contains(QLatin1String("maybe"))) << title->text().toStdString();
    };
    EXPECT_EQ(inbothtitleportals(w, "dropyn", check), 1);
}

TEST(GradePortalsX11Server, TheMiddleButtonPastesNoTextIntoTheDropBoxNorAFraction)
{
    EXPECT_TRUE(twtest::passesonxserver(
        QStringLiteral("GradePortalsX11.DISABLED_TheMiddleButtonPastesNoTextIntoTheDropBoxNorAFraction")));
}

// The lowest passing score follows the maximum score only when the maximum's text changes: a
// score the teacher typed stays when the keyboard only passes through the maximum's box (Shift+Tab
// into it, the keys that only move), in both grade portals.
TEST_F(GradePortals, ThePassingScoreFollowsOnlyAChangedMaximum)
{
    Form1* w = open(twtest::smallclass());
    auto pass = [](QDialog& d, QLineEdit* mvalue, QLineEdit* lowpass, QWidget* after) {
        ASSERT_TRUE(twtest::activate(&d));
        lowpass->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();  // the box selects its text on entry
        twtest::typekeys(QStringLiteral("70"));
        ASSERT_EQ(lowpass->text(), "70");
        after->setFocus(Qt::TabFocusReason);
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), mvalue) << twtest::focusname();
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift, Qt::Key_Control}) {
            twtest::press(k);
            EXPECT_EQ(lowpass->text(), "70") << QKeySequence(k).toString().toStdString();
        }
        for (int k = 0; k < 3; ++k) {
            twtest::press(Qt::Key_Backspace);
        }
        twtest::typekeys(QStringLiteral("150"));
        EXPECT_EQ(mvalue->text(), "150");
        EXPECT_EQ(lowpass->text(), "97.5");
    };
    ScriptedModal enter([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        pass(d, f->mvalue, f->lowpass, f->Grid1);
        click(f, "cancel");  // no title typed: nothing entered to ask about
    });
    w->command("mnuMarks");
    curindex = 0;
    ScriptedModal edit([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(0);
        pass(d, f->mvalue, f->lowpass, f->lowpass);
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// The ways a text comes at a box besides plain typing, each to the box as the teacher sends it.
namespace ways {

void composed(QLineEdit* box, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(box, &e);
    QCoreApplication::processEvents();
}

// Ctrl+V (or Shift+Insert) with `text` on the clipboard.
void pastekeys(const QString& text, Qt::Key key = Qt::Key_V, Qt::KeyboardModifiers mods = Qt::ControlModifier)
{
    QGuiApplication::clipboard()->setText(text);
    twtest::press(key, mods);
}

// The box's own menu, opened from the keyboard, and its Paste chosen.
void menupaste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    const QPoint at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent open(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QCoreApplication::sendEvent(box, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "no menu opened on " << box->objectName().toStdString();
    QAction* paste = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste")) {
            paste = a;
        }
    }
    ASSERT_TRUE(paste && paste->isEnabled());
    menu->close();  // as a menu does before its item acts
    paste->trigger();
    QCoreApplication::processEvents();
}

// A text dragged over the box from elsewhere and let go at its middle, to be moved there. True
// when the box took it.
bool dropped(QLineEdit* box, const QString& text)
{
    QMimeData mime;
    mime.setText(text);
    const QPoint at = box->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
    drop.setDropAction(Qt::MoveAction);
    QCoreApplication::sendEvent(box, &drop);
    QCoreApplication::processEvents();
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

// The keyboard taken away by another window (a note, a menu, another program) and given back.
void awayandback(QWidget* window)
{
    QWidget other;
    ASSERT_TRUE(twtest::activate(&other));
    other.close();
    ASSERT_TRUE(twtest::activate(window));
    QCoreApplication::processEvents();
}

}  // namespace ways

// The maximum score takes no decimal sign, however it comes at the box: the period or the comma
// of the main keyboard or the keypad, composed, pasted by Ctrl+V, Shift+Insert or the box's menu,
// or dropped. Each is refused with the note and changes nothing else: the box keeps its text and
// its cursor, also when the keyboard comes back to it from the note; the passing score stays; the
// digit typed next goes where the cursor stood; and undo walks back as in a plain box, first that
// digit, then the number typed before it. In en_US and de_DE, in both grade portals.
TEST_F(GradePortals, ADecimalSignInTheMaximumScoreIsRefusedHoweverItComes)
{
    struct Way {
        const char* name;
        std::function<void(QLineEdit*)> put;
    };
    const Way all[] = {
        {"the main keyboard's period", [](QLineEdit*) { twtest::press(Qt::Key_Period); }},
        {"the keypad's period", [](QLineEdit*) { twtest::press(Qt::Key_Period, Qt::KeypadModifier); }},
        {"the main keyboard's comma", [](QLineEdit*) { twtest::press(Qt::Key_Comma); }},
        {"the keypad's comma", [](QLineEdit*) { twtest::press(Qt::Key_Comma, Qt::KeypadModifier); }},
        {"a composed period", [](QLineEdit* box) { ways::composed(box, QStringLiteral(".")); }},
        {"Ctrl+V of 7.5", [](QLineEdit*) { ways::pastekeys(QStringLiteral("7.5")); }},
        {"Shift+Insert of 1,00",
         [](QLineEdit*) { ways::pastekeys(QStringLiteral("1,00"), Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the menu's Paste of 7,5", [](QLineEdit* box) { ways::menupaste(box, QStringLiteral("7,5")); }},
        {"a dropped 7.5", [](QLineEdit* box) { EXPECT_FALSE(ways::dropped(box, QStringLiteral("7.5"))); }},
    };
    Form1* w = open(twtest::smallclass());
    auto check = [&](QDialog& d, QLineEdit* mvalue) {
        ASSERT_TRUE(twtest::activate(&d));
        auto* lowpass = d.findChild<QLineEdit*>(QStringLiteral("lowpass"));
        ASSERT_TRUE(lowpass);
        for (const Way& way : all) {
            SCOPED_TRACE(way.name);
            mvalue->setText(QStringLiteral("100"));
            lowpass->setFocus(Qt::TabFocusReason);
            mvalue->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();  // the box selects its text on entry
            twtest::typekeys(QStringLiteral("250"));
            ASSERT_EQ(mvalue->text(), "250");
            mvalue->setCursorPosition(1);
            const std::size_t before = boxes.shown.size();
            way.put(mvalue);
            EXPECT_EQ(mvalue->text(), "250");
            // In the teacher's decimal sign, as the statistics show it.
            EXPECT_EQ(lowpass->text(), "162" + userlocale().decimalPoint() + "5");
            ASSERT_EQ(boxes.shown.size(), before + 1);
            EXPECT_EQ(boxes.shown.back().text, "Maximum Score must be a whole number");
            EXPECT_EQ(boxes.shown.back().title, "Note to the teacher.");
            EXPECT_EQ(boxes.shown.back().flags, mb::OKOnly);
            ways::awayandback(&d);
            ASSERT_EQ(QApplication::focusWidget(), mvalue) << twtest::focusname();
            EXPECT_EQ(mvalue->cursorPosition(), 1);
            EXPECT_EQ(mvalue->selectedText(), "");
            twtest::typekeys(QStringLiteral("5"));
            EXPECT_EQ(mvalue->text(), "2550");
            twtest::press(QKeySequence::Undo);
            EXPECT_EQ(mvalue->text(), "250");
            twtest::press(QKeySequence::Undo);
            EXPECT_EQ(mvalue->text(), "100");
            EXPECT_EQ(boxes.shown.size(), before + 1);
        }
        // The box takes what holds no decimal sign, as any box does.
        mvalue->selectAll();
        ways::pastekeys(QStringLiteral("75"));
        EXPECT_EQ(mvalue->text(), "75");
        EXPECT_TRUE(ways::dropped(mvalue, QStringLiteral("0")));
        EXPECT_EQ(mvalue->text(), "750");
    };
    twtest::inbothlocales([&] { EXPECT_EQ(inbothtitleportals(w, "mvalue", check), 1); });
}

// The maximum score typed with a decimal sign, on either keyboard, in the locale whose sign it
// is: after the note the digits typed on join the ones before, so that what is stored is the
// number the box shows, with its proposed passing score, never a rounded fraction.
TEST_F(GradePortals, TheMaximumScoreTypedWithADecimalSignKeepsEveryDigit)
{
    struct Case {
        bool german;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        Integer stored;
        const char* lowpass;
    } cases[] = {
        {false, {{Qt::Key_7, {}}, {Qt::Key_Period, Qt::KeypadModifier}, {Qt::Key_5, {}}}, 75, "48.75"},
        {false, {{Qt::Key_1, {}}, {Qt::Key_Period, {}}, {Qt::Key_0, {}}, {Qt::Key_0, {}}}, 100, "65"},
        {true, {{Qt::Key_1, {}}, {Qt::Key_Comma, {}}, {Qt::Key_0, {}}, {Qt::Key_0, {}}}, 100, "65"},
        {true, {{Qt::Key_7, {}}, {Qt::Key_Comma, Qt::KeypadModifier}, {Qt::Key_5, {}}}, 75, "48.75"},
    };
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    for (const Case& c : cases) {
        std::optional<twtest::GermanLocale> german;
        if (c.german) {
            german.emplace();
        }
        SCOPED_TRACE(std::to_string(c.stored) + (c.german ? " de_DE" : " en_US"));
        const int titles = classes[slot].ntitles;
        ScriptedModal enter([&](QDialog& d) {
            frmMarks* f = as<frmMarks>(d);
            ASSERT_TRUE(twtest::activate(&d));
            twtest::typekeys(QStringLiteral("Quiz"));
            twtest::press(Qt::Key_Tab);
            twtest::typekeys(QStringLiteral("Q"));
            f->mvalue->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            for (const auto& [key, mods] : c.keys) {
                const std::size_t notes = boxes.shown.size();
                twtest::press(key, mods);
                if (boxes.shown.size() > notes) {
                    ways::awayandback(&d);  // the note goes, and the keyboard comes back
                }
            }
            EXPECT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(f->mvalue->text(), QString::number(c.stored));
            for (int r = 1; r <= 3; ++r) {
                typeinto(f->Grid1, r, "7");
            }
            twtest::pressaccess(Qt::Key_X);  // Exit stores the title
            EXPECT_FALSE(f->isVisible());
        });
        w->command("mnuMarks");
        ASSERT_EQ(classes[slot].ntitles, titles + 1);
        const GradeTitleRec& t = classes[slot].titles[static_cast<std::size_t>(titles + 1)];
        EXPECT_EQ(t.maxscore, c.stored);
        EXPECT_EQ(t.lowpass, c.lowpass);
        boxes.shown.clear();
    }
}

// Going through the title editor changes nothing: Tab and Shift+Tab through the title, its code,
// its date, its scores, its type, its drop box and the grid, the keys that only move the cursor
// and a modifier pressed alone in them. Back in the list nothing is saved, and Cancel closes
// without a question.
TEST_F(GradePortals, PassingThroughTheTitleEditorIsNoChange)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    const ClassRec before = classes[slot];
    curindex = 0;
    ScriptedModal pass([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        ASSERT_TRUE(twtest::activate(&d));
        f->List1->setFocus(Qt::TabFocusReason);
        f->List1->setCurrentRow(1);
        auto look = [] {
            for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_Shift, Qt::Key_Control,
                              Qt::Key_Alt}) {
                twtest::press(k);
            }
        };
        const std::vector<QWidget*> path = {f->Title,   f->code,      f->testdate, f->mvalue,
                                            f->lowpass, f->ttypelist, f->dropyn,   f->Grid1};
        // The date and the type list take the arrows as a change of their value.
        auto looks = [&](QWidget* box) { return box != f->testdate && box != f->ttypelist; };
        for (QWidget* box : path) {
            twtest::press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), box) << twtest::focusname();
            if (looks(box)) {
                look();
            }
        }
        for (auto back = path.rbegin() + 1; back != path.rend(); ++back) {
            twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), *back) << twtest::focusname();
            if (looks(*back)) {
                look();
            }
        }
        EXPECT_EQ(f->edited, 0);
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f->List1) << twtest::focusname();
        click(f, "cancel");
        EXPECT_FALSE(f->isVisible());
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(pass.shown, std::vector<QString>{"frmEmarks"});
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(classes[slot], before);
}

// In the grids of both edit portals only a cell whose text changed is an edit: a letter the class
// file lacks (refused beside the grid, a capital with its Shift), the keys that only move, Tab out
// and Shift+Tab back, Enter, Backspace and Delete in an empty cell, a modifier alone and the
// chords that type nothing leave the class as it was, and Escape or Cancel closes without a
// question. A mark typed there is an edit, and they ask.
TEST_F(GradePortals, OnlyAChangedCellIsAnEditInTheEditGrids)
{
    ClassRec c = twtest::smallclass();
    c.students[1].grades[1] = "";  // Baker's first mark
    Form1* w = open(c);
    const int slot = w->slot();
    const ClassRec before = classes[slot];
    int baker = 1;  // where the class keeps him once opened: his row by title, his entry by name
    while (baker < before.nstudents && before.students[baker].lastname != "Baker") {
        ++baker;
    }
    ASSERT_EQ(before.students[baker].grades[1], "");
    for (const bool change : {false, true}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(change ? "a mark typed" : "keys that change no cell") +
                         (escape ? ", Escape" : ", Cancel"));
            auto keys = [&](QDialog& d, FlexGrid* g, int row, int col) {
                ASSERT_TRUE(twtest::activate(&d));
                g->setFocus(Qt::TabFocusReason);
                g->setSelection(row, col, row, col);
                twtest::type(QStringLiteral(u"Ωλ"));
                EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"λ\" cannot be kept in a class file."));
                for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp,
                                  Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Right}) {
                    twtest::press(k);
                }
                twtest::press(Qt::Key_Tab);
                EXPECT_NE(QApplication::focusWidget(), g) << "Tab leaves the grid";
                twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
                ASSERT_EQ(QApplication::focusWidget(), g) << twtest::focusname();
                g->setSelection(row, col, row, col);
                for (const twtest::Keystroke& k : twtest::keysthattypenothing()) {
                    twtest::press(k);
                    EXPECT_TRUE(d.isVisible()) << k.name;
                }
                EXPECT_EQ(g->TextMatrix(row, col), "");
                if (change) {
                    twtest::type(QStringLiteral("A"));
                    EXPECT_EQ(g->TextMatrix(row, col), "A");
                    boxes.answer(mb::Yes);
                }
                const std::size_t asked = boxes.shown.size();
                if (escape) {
                    twtest::press(Qt::Key_Escape);
                } else {
                    click(&d, "cancel");
                }
                EXPECT_FALSE(d.isVisible());
                EXPECT_EQ(boxes.shown.size(), asked + (change ? 1 : 0));
            };
            curindex = 0;
            ScriptedModal bytitle([&](QDialog& d) {
                frmEmarks* f = as<frmEmarks>(d);
                f->List1->setCurrentRow(0);
                keys(d, f->Grid1, baker, 2);
                EXPECT_EQ(f->edited, change ? 1 : 0);
            });
            w->command("mnuEMarksT");
            ScriptedModal bystudent([&](QDialog& d) {
                frmEMarksS* f = as<frmEMarksS>(d);
                f->lstName->setCurrentRow(baker - 1);
                keys(d, f->grdgrade, 1, 1);
                EXPECT_EQ(f->edited, change ? 1 : 0);
            });
            w->command("mnuEMarksS");
            EXPECT_EQ(bytitle.shown, std::vector<QString>{"frmEmarks"});
            EXPECT_EQ(bystudent.shown, std::vector<QString>{"frmEMarksS"});
            EXPECT_EQ(boxes.shown.size(), change ? 2u : 0u);
            EXPECT_EQ(classes[slot], before);
            boxes.shown.clear();
        }
    }
}

// A mark cell the keyboard left and came back to starts afresh: the first key typed replaces the
// mark, after Tab on and Shift+Tab back, or a click on another box and one back on the cell.
// Another window (a note, another program) and back is no leaving: the keys go on with the mark.
// In Enter Grades and in both grade editors.
TEST_F(GradePortals, AMarkCellComeBackToStartsAfreshButNotFromAnotherWindow)
{
    struct Away {
        const char* what;
        std::function<void(QDialog&, FlexGrid*, QWidget* other)> away;
        const char* cell;
    };
    const Away aways[] = {
        {"Tab on and Shift+Tab back",
         [](QDialog&, FlexGrid* g, QWidget*) {
             twtest::press(Qt::Key_Tab);
             ASSERT_NE(QApplication::focusWidget(), g) << "Tab stayed in the grid";
             twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "6"},
        {"a click on another box and one back on the cell",
         [](QDialog&, FlexGrid* g, QWidget* other) {
             QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, 4));
             ASSERT_EQ(QApplication::focusWidget(), other) << twtest::focusname();
             auto [cell, at] = g->cellpoint(g->Row(), g->Col());
             QTest::mouseClick(cell, Qt::LeftButton, {}, at);
         },
         "6"},
        {"another window and back", [](QDialog& d, FlexGrid*, QWidget*) { ways::awayandback(&d); }, "56"},
    };
    Form1* w = open(twtest::smallclass());
    for (const Away& k : aways) {
        SCOPED_TRACE(k.what);
        // The mark typed, the way away and back, the next key, in the grid `g` at (row, col).
        auto typein = [&](QDialog& d, FlexGrid* g, int row, int col, QWidget* other) {
            ASSERT_TRUE(twtest::activate(&d));
            g->setFocus(Qt::TabFocusReason);
            g->setSelection(row, col, row, col);
            twtest::typekeys(QStringLiteral("5"));
            EXPECT_EQ(g->TextMatrix(row, col), "5");
            k.away(d, g, other);
            ASSERT_EQ(QApplication::focusWidget(), g) << twtest::focusname();
            ASSERT_EQ(g->Row(), row);
            ASSERT_EQ(g->Col(), col);
            twtest::typekeys(QStringLiteral("6"));
            EXPECT_EQ(g->TextMatrix(row, col).toStdString(), k.cell);
            boxes.answer(mb::Yes);
            click(&d, "cancel");
        };
        ScriptedModal enter([&](QDialog& d) {
            frmMarks* f = as<frmMarks>(d);
            typein(d, f->Grid1, 2, 2, f->Title);
        });
        w->command("mnuMarks");
        curindex = 0;
        ScriptedModal bytitle([&](QDialog& d) {
            frmEmarks* f = as<frmEmarks>(d);
            f->List1->setCurrentRow(0);
            typein(d, f->Grid1, 2, 2, f->Title);
        });
        w->command("mnuEMarksT");
        ScriptedModal bystudent([&](QDialog& d) {
            frmEMarksS* f = as<frmEMarksS>(d);
            f->lstName->setCurrentRow(1);
            typein(d, f->grdgrade, 2, 1, f->lstName);
        });
        w->command("mnuEMarksS");
        EXPECT_EQ(enter.shown, std::vector<QString>{"frmMarks"});
        EXPECT_EQ(bytitle.shown, std::vector<QString>{"frmEmarks"});
        EXPECT_EQ(bystudent.shown, std::vector<QString>{"frmEMarksS"});
        EXPECT_EQ(texts(), std::vector<QString>(3, QStringLiteral("Data has been entered. Are you sure you want to CANCEL?")));
        boxes.shown.clear();
    }
}

// Marks put with F6 to F9, the special-mark buttons or Fill are entered as typed ones are:
// Escape from the grid asks before it drops them, No keeps the window with its marks, Yes closes
// it with nothing stored. In the title editor the keys and buttons ask the same. A Fill that
// changes no cell (its value left empty) enters nothing: Escape closes without a question.
TEST_F(GradePortals, SpecialMarksAndFillAreEntriesEscapeAsksAbout)
{
    using Put = std::function<void(QDialog&)>;
    auto key = [](Qt::Key k) -> Put { return [k](QDialog&) { twtest::press(k); }; };
    auto button = [](const char* name) -> Put {
        return [name](QDialog& d) {
            auto* b = d.findChild<QPushButton*>(QString::fromLatin1(name));
            ASSERT_TRUE(b) << name;
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
    };
    // Fill, an option chosen with the arrow keys and OK; "Fill with a Value" (the fifth) with its
    // box emptied and Enter.
    auto fill = [](int downs) -> Put {
        return [downs](QDialog& d) {
            twtest::pressaccess(Qt::Key_L);
            for (int k = 0; k < downs; ++k) {
                twtest::press(Qt::Key_Down);
            }
            if (downs == 4) {
                twtest::press(Qt::Key_Backspace);
                twtest::press(Qt::Key_Return);
            } else {
                twtest::pressaccess(Qt::Key_O);
            }
            ASSERT_FALSE(d.findChild<QGroupBox*>(QStringLiteral("fillframe"))->isVisible());
        };
    };
    const struct Way {
        const char* name;
        Put put;
        const char* mark;  // the first student's cell after it; none: nothing entered
        bool titleeditor;  // tried in the title editor too
    } all[] = {
        {"F6", key(Qt::Key_F6), "ABS", true},
        {"F9", key(Qt::Key_F9), "EXC", true},
        {"the NON button", button("Command2"), "NON", true},
        {"the CUT button", button("Command3"), "CUT", true},
        {"Fill with CUT", fill(1), "CUT", false},
        {"Fill with a value left empty", fill(4), nullptr, false},
    };
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    const ClassRec before = classes[slot];
    for (const Way& way : all) {
        SCOPED_TRACE(way.name);
        auto escape = [&](QDialog& d, FlexGrid* g) {
            ASSERT_TRUE(twtest::activate(&d));
            g->setFocus(Qt::TabFocusReason);
            way.put(d);
            ASSERT_EQ(QApplication::focusWidget(), g) << twtest::focusname();
            EXPECT_EQ(g->TextMatrix(1, 2), way.mark ? way.mark : "");
            if (way.mark) {
                boxes.answer(mb::No);
                twtest::press(Qt::Key_Escape);
                ASSERT_EQ(texts(), std::vector<QString>{"Data has been entered. Are you sure you want to CANCEL?"});
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(g->TextMatrix(1, 2), way.mark);
                boxes.answer(mb::Yes);
            }
            twtest::press(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(boxes.shown.size(), way.mark ? 2u : 0u);
            boxes.shown.clear();
        };
        ScriptedModal enter([&](QDialog& d) { escape(d, as<frmMarks>(d)->Grid1); });
        w->command("mnuMarks");
        EXPECT_EQ(enter.shown, std::vector<QString>{"frmMarks"});
        if (way.titleeditor) {
            curindex = 0;
            ScriptedModal edit([&](QDialog& d) {
                frmEmarks* f = as<frmEmarks>(d);
                f->List1->setCurrentRow(0);
                escape(d, f->Grid1);
            });
            w->command("mnuEMarksT");
            EXPECT_EQ(edit.shown, std::vector<QString>{"frmEmarks"});
        }
        EXPECT_EQ(classes[slot], before);
    }
}

// The title editor shows each title's own date as the reports read it. A text no reader can
// read shows as itself, never as the date of the title shown before; passing through its box
// keeps it, and a date typed there replaces it.
TEST_F(GradePortals, TitleEditorShowsEachTitlesOwnDate)
{
    twtest::LocaleGuard keep(QLocale(QLocale::German, QLocale::Germany));
    ClassRec c = twtest::makeclass(3, 4, 0, 0, 0);
    const char* dates[] = {"", "15.12.35", "03/04/29", "Fall", ""};
    for (int t = 1; t <= 4; ++t) {
        c.titles[static_cast<std::size_t>(t)].itemdate = dates[t];
    }
    Form1* w = open(c);
    const int slot = w->slot();
    curindex = 0;
    ScriptedModal look([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        d.show();
        auto shows = [&](int row, QDate date, const char* text) {
            SCOPED_TRACE(row);
            f->List1->setCurrentRow(row);
            EXPECT_EQ(f->testdate->isVisible(), date.isValid());
            EXPECT_EQ(f->tempdate->isVisible(), !date.isValid());
            if (date.isValid()) {
                EXPECT_EQ(f->testdate->date(), date);
            } else {
                EXPECT_EQ(f->tempdate->text(), text);
                EXPECT_TRUE(f->tempdate->isEnabled());
            }
        };
        shows(0, QDate(1935, 12, 15), "");
        shows(1, QDate(2029, 4, 3), "");
        shows(2, QDate(), "Fall");
        shows(3, QDate(), "");
        shows(0, QDate(1935, 12, 15), "");
        shows(2, QDate(), "Fall");
        // Passed through, from the code and back: today's date in the picker is not taken, and
        // the box shows the text again, not selected as though the keyboard were still in it.
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        f->code->setFocus(Qt::TabFocusReason);
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->testdate);
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->mvalue);
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), f->testdate);
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), f->code);
        EXPECT_TRUE(f->tempdate->isVisible());
        EXPECT_EQ(f->tempdate->text(), "Fall");
        EXPECT_FALSE(f->tempdate->hasSelectedText());
        EXPECT_EQ(f->edited, 0);
        typeinto(f->Grid1, 1, "7");
        click(f, "Exitt");
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(look.shown, std::vector<QString>{"frmEmarks"});
    EXPECT_EQ(classes[slot].titles[3].itemdate, "Fall");
    EXPECT_EQ(classes[slot].students[1].grades[3], "7");

    // Typed: into a date's picker, and into the picker that takes the text's place.
    curindex = 0;
    ScriptedModal type([&](QDialog& d) {
        frmEmarks* f = as<frmEmarks>(d);
        f->List1->setCurrentRow(1);
        twtest::typedate(f->code, f->testdate, "01.02.30", f->mvalue);
        f->List1->setFocus();  // back to the list: the title is saved
        f->List1->setCurrentRow(2);
        twtest::typedate(f->code, f->testdate, "1.2.2030", f->mvalue);
        click(f, "Exitt");
    });
    w->command("mnuEMarksT");
    EXPECT_EQ(classes[slot].titles[2].itemdate, "01.02.1930");
    EXPECT_EQ(classes[slot].titles[3].itemdate, "01.02.2030");
    EXPECT_EQ(classes[slot].titles[1].itemdate, "15.12.35");
    EXPECT_EQ(classes[slot].titles[4].itemdate, "");
}

// ---- edit by student ---------------------------------------------------------------------------

TEST_F(GradePortals, EditByStudentSavesWhenGoingBackToTheList)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    ScriptedModal modal([&](QDialog& d) {
        frmEMarksS* f = as<frmEMarksS>(d);
        EXPECT_EQ(f->windowTitle(), "Edit Grades by Student Name Portal");
        EXPECT_EQ(f->lstName->item(0)->text(), "Adams, Bob\t200");
        EXPECT_EQ(f->grdgrade->TextMatrix(0, 0), "  TITLES");
        click(f, "Command1");  // no student chosen: nothing
        EXPECT_EQ(f->edited, 0);
        f->lstName->setCurrentRow(1);
        EXPECT_EQ(f->grdgrade->TextMatrix(2, 1), "B+");
        f->grdgrade->setRow(1);
        click(f, "Command1");
        EXPECT_EQ(f->grdgrade->TextMatrix(1, 1), "ABS");
        typeinto(f->grdgrade, 2, QString(QChar(8)));  // emptied
        f->checkstudent();
        EXPECT_EQ(texts().back(),
                  "You must fill in a GRADE for each testing instruement.\rUse TAB to move from one "
                  "column to the next.\rUse ARROW KEYS to move between grade titles.");
        typeinto(f->grdgrade, 2, "d");
        f->checkstudent();
        EXPECT_EQ(classes[slot].students[2].grades[1], "ABS");
        EXPECT_EQ(classes[slot].students[2].grades[2], "D");
        click(f, "Exitt");
    });
    w->command("mnuEMarksS");
    EXPECT_EQ(classes[slot].changed, -1);
}

// Edit Grades by Student Name from its menu, by keys alone: Tab from the student chosen in the
// list into the grid lands on the first title, so the first key typed replaces the first title's
// mark, for the first student chosen and for one chosen after going back to the list.
TEST_F(GradePortals, EditByStudentTabIntoTheGridLandsOnTheFirstTitle)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    std::vector<int> students;
    ScriptedModal modal([&](QDialog& d) {
        frmEMarksS* f = as<frmEMarksS>(d);
        ASSERT_TRUE(twtest::activate(&d));
        ASSERT_EQ(twtest::focusname(), "lstName");
        for (const char* mark : {"7", "8"}) {
            SCOPED_TRACE(mark);
            twtest::press(Qt::Key_Down);
            students.push_back(f->lstName->currentRow() + 1);
            twtest::press(Qt::Key_Tab);
            ASSERT_EQ(twtest::focusname(), "grdgrade");
            EXPECT_EQ(f->grdgrade->Row(), 1);
            twtest::typekeys(QString::fromLatin1(mark));
            twtest::press(Qt::Key_Down);
            twtest::typekeys("c");
            twtest::press(Qt::Key_Backtab);  // back to the list, which stores the student
            ASSERT_EQ(twtest::focusname(), "lstName");
        }
        twtest::pressaccess(Qt::Key_X);
        EXPECT_FALSE(d.isVisible());
    });
    w->command("mnuEMarksS");
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmEMarksS"});
    EXPECT_EQ(texts(), std::vector<QString>{});
    ASSERT_EQ(students.size(), 2u);
    EXPECT_NE(students[0], students[1]);
    const char* marks[] = {"7", "8"};
    for (std::size_t k = 0; k < students.size(); ++k) {
        ASSERT_GE(students[k], 1);
        EXPECT_EQ(classes[slot].students[static_cast<std::size_t>(students[k])].grades[1], marks[k]);
        EXPECT_EQ(classes[slot].students[static_cast<std::size_t>(students[k])].grades[2], "C");
    }
}

// ---- import ------------------------------------------------------------------------------------

TEST_F(GradePortals, ImportFillsTheMarksAndAnotherAsksForANewFile)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    const std::string first = data.file("first.txt");
    const std::string second = data.file("second.txt");
    twtest::spit(first, "300\t91\r\n100\tb+\r\n\r\n");
    twtest::spit(second, "200\t77\r\n");
    opcode = 511;
    actioncode = 64;
    textfile = first;
    dialogs.files.push_back(QString::fromStdString(second));
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        // Rows in name order: Adams 200, Baker 300, Cole 100.
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "NEW");
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "91");
        EXPECT_EQ(f->Grid1->TextMatrix(3, 2), "b+");
        EXPECT_EQ(classes[slot].changed, 0) << "nothing is stored yet";
        QTest::keyClicks(f->Title, "Scanned");
        QTest::keyClicks(f->code, "S");
        click(f, "another");
        EXPECT_EQ(dialogs.opens.size(), 2u) << "the class's own open, then the next file";
        EXPECT_EQ(f->Grid1->TextMatrix(1, 2), "77");
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "NEW");
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    openportal("frmMarks");
    EXPECT_EQ(classes[slot].ntitles, 3);
    EXPECT_EQ(classes[slot].students[2].grades[3], "91");
    EXPECT_EQ(classes[slot].students[1].grades[3], "NEW");
    opcode = 0;
}

// The class's own export of every mark, written from its File menu and read back through Import
// Testing Instruments by ID: no line of it is one ID and one mark, so the teacher is told which
// line, the grid keeps "NEW" everywhere and the class never gets the rest of a line as a mark.
TEST_F(GradePortals, ImportingTheClasssOwnExportIsRefusedAtItsLine)
{
    ClassRec c = twtest::smallclass();
    c.students[1].lastname = "Berg";
    c.students[1].firstname = "\xC5sa";
    Form1* w = open(c);
    const int slot = w->slot();
    opener("frmtxt", [] { showfrmtxt(); });
    const std::string path = data.file("every mark.txt");
    std::vector<QString> grid;
    ScriptedModal modal([&](QDialog& d) {
        if (d.objectName() == "frmtxt") {
            WindowTest::click(d, "delimited");
            WindowTest::click(d, "Tabs");
            WindowTest::click(d, "continue");
            return;
        }
        frmMarks* f = as<frmMarks>(d);
        for (int r = 1; r < f->Grid1->Rows(); ++r) grid.push_back(f->Grid1->TextMatrix(r, 2));
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    dialogs.files.push_back(QString::fromStdString(path));
    w->command("mnutestingInst");
    ASSERT_EQ(twtest::slurp(path).substr(0, 9), "\t\tQ1\tT1\r\n");
    ASSERT_TRUE(boxes.shown.empty());

    dialogs.files.push_back(QString::fromStdString(path));
    w->command("mnugradesid");
    EXPECT_EQ(modal.shown, (std::vector<QString>{"frmtxt", "frmtxt", "frmMarks"}));
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text,
              "File Error: Line 1 does not hold one student's ID or name and one mark that could be typed "
              "into the grade grid (a mark has at most 5 characters, without a Tab or other control "
              "character). Nothing was imported.");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(grid, (std::vector<QString>{"NEW", "NEW", "NEW"}));
    EXPECT_EQ(classes[slot].ntitles, 2);
    EXPECT_EQ(classes[slot].changed, 0);
    EXPECT_EQ(opcode, 0);

    // Without its header lines the first student's line is refused just the same.
    boxes.shown.clear();
    grid.clear();
    dialogs.files.push_back(QString::fromStdString(path));
    w->command("mnutestingInstwithout");
    ASSERT_EQ(twtest::slurp(path).substr(0, 14), "200\tAdams, Bob");
    dialogs.files.push_back(QString::fromStdString(path));
    w->command("mnugradesid");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown[0].text.startsWith("File Error: Line 1 does not hold")) << boxes.shown[0].text.toStdString();
    EXPECT_EQ(grid, (std::vector<QString>{"NEW", "NEW", "NEW"}));
    EXPECT_EQ(classes[slot].ntitles, 2);
}

// A spreadsheet's UTF-8 file of marks by name finds the students whose names hold accents; a
// letter the class cannot keep is named in the note, with its line, and nothing is entered.
TEST_F(GradePortals, Utf8MarksFindAccentedNamesAndRefuseLettersTheClassLacks)
{
    ClassRec c = twtest::smallclass();
    c.students[1].lastname = "M\xFCller";  // ID 300
    c.students[1].firstname = "J\xF6rg";
    open(c);
    const std::string file = data.file("marks.txt");
    opcode = 521;
    actioncode = 64;
    textfile = file;
    std::vector<QString> grid;
    ScriptedModal modal([&](QDialog& d) {
        frmMarks* f = as<frmMarks>(d);
        grid.clear();
        for (int r = 1; r < f->Grid1->Rows(); ++r) grid.push_back(f->Grid1->TextMatrix(r, 2));
        boxes.answer(mb::Yes);
        click(f, "cancel");
    });
    // Rows in name order: Adams 200, Cole 100, Müller 300.
    twtest::spit(file, "\xEF\xBB\xBF" "M\xC3\xBCller J\xC3\xB6rg\t91\r\nCole Cy\t\xC2\xBD\r\n");
    openportal("frmMarks");
    EXPECT_EQ(grid, (std::vector<QString>{"NEW", QString::fromUtf8("½"), "91"}));
    for (const QString& t : texts()) EXPECT_FALSE(t.startsWith("File Error")) << t.toStdString();

    boxes.shown.clear();
    twtest::spit(file, "M\xC3\xBCller J\xC3\xB6rg\t91\r\nCole Cy\t\xE2\x85\x93\r\n");
    openportal("frmMarks");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("File Error: Line 2 holds the character \"⅓\", which cannot be "
                                                     "kept in a class file. A class file holds the letters and signs "
                                                     "of the Western European languages only. Nothing was imported."));
    EXPECT_EQ(grid, (std::vector<QString>{"NEW", "NEW", "NEW"}));
    EXPECT_EQ(fileerror, errforeignletter);
    opcode = 0;
    fileerror = 0;
}

// A refused import, from the menu through the text file portal and the Open dialog, says why in
// its note (the line at fault, or the file), enters no mark and leaves the class unchanged.
TEST_F(GradePortals, AFailedImportShowsTheErrorAndLeavesTheClassUnchanged)
{
    Form1* w = open(twtest::smallclass());
    const int slot = w->slot();
    opener("frmtxt", [] { showfrmtxt(); });
    struct Case {
        const char* name;
        const char* menu;
        const char* layout;  // the text file portal's option
        std::string file;
        const char* text;    // nullptr: no such file
        int error;
        std::string message;
    } cases[] = {
        {"a missing file", "mnugradesname", "commas", data.file("missing.txt"), nullptr, 53,
         "File Error: The file " + data.file("missing.txt") + " cannot be read: File not found. "
         "Nothing was imported."},
        {"a Tab-layout line without its Tab", "mnugradesid", "Tabs", data.file("tabs.txt"), "200\t95\r\n100 88\r\n",
         5, "File Error: Line 2 has no Tab between the student's ID and the mark. Nothing was imported."},
        {"a comma record without its mark", "mnugradesid", "commas", data.file("commas.txt"), "200,95\r\n100\r\n",
         62, "File Error: Line 2 holds a student's ID, but the mark after it is missing: the file ends there. "
             "Nothing was imported."},
        {"a name, its comma and no mark", "mnugradesname", "commas", data.file("names.txt"),
         "Cole,Cy,88\r\nBaker,Ann,\r\n", 5,
         "File Error: Line 2 holds a student's name, but the mark after it is missing. Nothing was imported."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.text) {
            twtest::spit(k.file, k.text);
        }
        boxes.shown.clear();
        std::vector<QString> grid;
        int error = 0;  // while the portal is open: the window's activation clears it afterwards
        ScriptedModal modal([&](QDialog& d) {
            if (d.objectName() == "frmtxt") {
                WindowTest::click(d, "delimited");
                WindowTest::click(d, k.layout);
                WindowTest::click(d, "continue");
                return;
            }
            frmMarks* f = as<frmMarks>(d);
            for (int r = 1; r < f->Grid1->Rows(); ++r) grid.push_back(f->Grid1->TextMatrix(r, 2));
            error = fileerror;
            boxes.answer(mb::Yes);
            click(f, "cancel");
        });
        dialogs.files.push_back(QString::fromStdString(k.file));
        w->command(k.menu);
        EXPECT_EQ(modal.shown, (std::vector<QString>{"frmtxt", "frmMarks"}));
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].text, QString::fromStdString(k.message));
        EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(error, k.error);
        EXPECT_EQ(grid, (std::vector<QString>{"NEW", "NEW", "NEW"}));
        EXPECT_EQ(classes[slot].changed, 0);
        EXPECT_EQ(classes[slot].ntitles, 2);
        EXPECT_EQ(opcode, 0);
    }
}

}  // namespace
