// The new-class wizard: its pages and buttons, the required first student, the cancel
// question, and the class it builds through the class window's new-class command.
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <functional>

#include "core/classscope.h"
#include "mainwindow/frmwizard.h"
#include "mainwindow/install.h"
#include "mainwindow/termdate.h"
#include "platform/locale.h"
#include "support/idle.h"
#include "support/dateboxtest.h"
#include "support/typeletters.h"
#include "windowtest.h"

namespace {

using namespace tw;
using twtest::WindowTest;

// The teacher goes into a box (as Tab or a click would).
void enter(QWidget* w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
}

class WizardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setshortdateformat("M/d/yyyy");
        emptytable();
        curclass = 2;
        classes[2].inuse = 10;
        clearclass();
    }
    void TearDown() override
    {
        resetuserlocale();
        emptytable();
        WindowTest::TearDown();
    }

    static void type(QLineEdit* e, const QString& text) { QTest::keyClicks(e, text); }

    // Goes on with Next until the page is reached.
    static void nextto(frmWizard& w, int page)
    {
        while (w.page() < page) {
            int before = w.page();
            w.cmdNext->click();
            ASSERT_NE(w.page(), before) << "Next stopped on page " << before;
        }
    }

    static void required(frmWizard& w, const QString& last = "Baker", const QString& first = "Ann",
                         const QString& id = "300")
    {
        nextto(w, 4);
        type(w.Lname, last);
        type(w.fname, first);
        type(w.id, id);
    }
};

TEST_F(WizardTest, PagesButtonsAndFocus)
{
    frmWizard w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Start a New Class Wizard");
    struct Step {
        int page;
        const char* frame;
        bool back;
        bool skipshown;
        const char* skip;
        const char* next;
        const char* focus;  // objectName of the focused control, "" for none of the boxes
        bool picture;
    };
    const Step steps[] = {
        {1, "Welcome", false, false, "&Skip", "&Next >", "cmdNext", true},
        {2, "Class Information (Optional)", true, false, "&Skip", "&Next >", "description", false},
        {3, "Class Information (Optional)", true, false, "&Skip", "&Next >", "school", false},
        {4, "Student Information (Required)", true, false, "&Skip", "&Next >", "Lname", false},
        {5, "Optional Information", true, true, "&Skip", "&Next >", "cmdNext", false},
        {6, "Supplementary Information (Optional)", true, false, "&Skip", "&Next >", "phone", false},
        {7, "Student's Address (Optional)", true, false, "&Skip", "&Next >", "address", false},
        {8, "Finished", true, true, "C&ontinue", "&Finish", "cmdNext", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        while (w.page() < s.page) {
            if (w.page() == 4) {
                type(w.Lname, "Baker");
                type(w.fname, "Ann");
                type(w.id, "300");
            }
            w.cmdNext->click();
        }
        ASSERT_EQ(w.page(), s.page);
        auto* frame = qobject_cast<QGroupBox*>(w.framecontrol(s.page));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(frame->title(), s.frame);
        EXPECT_EQ(w.cmdBack->isEnabled(), s.back);
        EXPECT_EQ(w.button_skip->isVisible(), s.skipshown);
        EXPECT_EQ(w.button_skip->text(), s.skip);
        EXPECT_EQ(w.cmdNext->text(), s.next);
        EXPECT_EQ(w.Picture2->isVisible(), s.picture);
        QWidget* f = QApplication::focusWidget();
        if (f && w.isActiveWindow()) {
            EXPECT_EQ(f->objectName(), s.focus);
        }
        for (int other = 1; other <= 8; ++other) {
            if (other != s.page) {
                EXPECT_FALSE(w.framecontrol(other)->isVisible()) << other;
            }
        }
    }
    // Back from the last page returns to the address; Back stops at the welcome page.
    w.cmdBack->click();
    EXPECT_EQ(w.page(), 7);
    for (int i = 0; i < 10; ++i) {
        w.cmdBack_Click();
    }
    EXPECT_EQ(w.page(), 1);
    EXPECT_FALSE(w.cmdBack->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(WizardTest, NextOnTheStudentPageWaitsForNamesAndId)
{
    struct Case {
        const char* last;
        const char* first;
        const char* id;
        bool next;
    };
    const Case cases[] = {
        {"", "", "", false},         {"Baker", "", "", false},     {"Baker", "Ann", "", false},
        {"", "Ann", "300", false},   {"   ", "Ann", "300", false}, {"Baker", "  ", "300", false},
        {"Baker", "Ann", " ", false}, {"Baker", "Ann", "300", true}, {"-", "-", "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.last) + "|" + c.first + "|" + c.id);
        frmWizard w;
        w.show();
        nextto(w, 4);
        type(w.Lname, c.last);
        type(w.fname, c.first);
        type(w.id, c.id);
        EXPECT_EQ(w.cmdNext->isEnabled(), c.next);
        w.cmdNext->click();
        EXPECT_EQ(w.page(), c.next ? 5 : 4);
    }
    // Emptying a box again disables Next again.
    frmWizard w;
    w.show();
    required(w);
    EXPECT_TRUE(w.cmdNext->isEnabled());
    w.id->clear();
    EXPECT_FALSE(w.cmdNext->isEnabled());
}

TEST_F(WizardTest, NamesTogetherHoldThirtyCharacters)
{
    // Either empty box alone takes 29 characters of a paste.
    for (QLineEdit* frmWizard::*name : {&frmWizard::Lname, &frmWizard::fname}) {
        frmWizard w;
        w.show();
        nextto(w, 4);
        twtest::pasteinto(w.*name, QString(40, 'n'));
        EXPECT_EQ((w.*name)->text(), QString(29, 'n'));
    }
    frmWizard w;
    w.show();
    nextto(w, 4);
    type(w.fname, QString(20, 'f'));
    type(w.Lname, QString(15, 'l'));
    EXPECT_EQ(w.Lname->text(), QString(10, 'l'));
    // Going back to the first name: no room left either.
    type(w.fname, "xyz");
    EXPECT_EQ(w.fname->text(), QString(20, 'f'));
    // Blanks around a name do not count against the other.
    frmWizard w2;
    w2.show();
    nextto(w2, 4);
    type(w2.fname, "  Ann  ");
    type(w2.Lname, QString(40, 'l'));
    EXPECT_EQ(w2.Lname->text(), QString(27, 'l'));
    // A name that takes all thirty leaves the other box no room at all.
    frmWizard w3;
    w3.show();
    nextto(w3, 4);
    type(w3.Lname, QString(30, 'l'));
    EXPECT_EQ(w3.Lname->text().size(), 30);
    type(w3.fname, "abc");
    EXPECT_EQ(w3.fname->text(), "");
}

TEST_F(WizardTest, SkipLeavesOutTheOptionalPages)
{
    frmWizard w;
    w.show();
    required(w);
    nextto(w, 6);
    type(w.phone, "555-1234");  // typed before going back: still stored
    w.cmdBack->click();
    w.cmdBack->click();
    ASSERT_EQ(w.page(), 4);
    w.cmdNext->click();
    ASSERT_EQ(w.page(), 5);
    w.button_skip->click();
    EXPECT_EQ(w.page(), 8);
    w.cmdNext->click();  // Finish
    EXPECT_FALSE(w.isVisible());
    const StudentRec& s = classes[2].students[1];
    EXPECT_EQ(s.phone, "555-1234");
    EXPECT_EQ(s.address, "");
    EXPECT_EQ(s.email, "");
}

TEST_F(WizardTest, CancelAsksOnlyWhenTheStudentWasBegun)
{
    // Class information alone closes without a question and stores nothing.
    {
        frmWizard w;
        w.show();
        nextto(w, 2);
        type(w.description, "Math 201");
        w.cmdCancel->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(classes[2].description, "");
        EXPECT_EQ(classes[2].nstudents, 0);
    }
    // A blank typed into a required box is an entry: No keeps the wizard on its page.
    const QString question = "Data has been entered. Do you want to cancel?";
    frmWizard w;
    w.show();
    nextto(w, 4);
    type(w.id, " ");
    boxes.answer(mb::No);
    w.cmdCancel->click();
    ASSERT_EQ(texts(), std::vector<QString>{question});
    EXPECT_EQ(boxes.shown[0].flags, mb::YesNo);
    EXPECT_EQ(boxes.shown[0].title, "Note to the Teacher");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.page(), 4);
    // Esc asks the same; Yes closes without storing.
    boxes.answer(mb::Yes);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(classes[2].nstudents, 0);
    EXPECT_EQ(classes[2].changed, 0);
}

TEST_F(WizardTest, FinishStoresTheClassAndItsFirstStudent)
{
    classes[1].description = "other class";  // another slot is left alone
    frmWizard w;
    w.show();
    nextto(w, 2);
    type(w.description, " Math 201 ");
    w.cmdNext->click();
    type(w.school, "Hill School");
    type(w.teacher, "Ms. Ray");
    type(w.timed, "2nd");
    type(w.room, "B12");
    // The start date is picked; the end date is looked at but never picked.
    enter(w.start->text());
    EXPECT_FALSE(w.start->text()->isVisible());
    EXPECT_TRUE(w.start->picker()->isVisible());
    w.start->picker()->setDate(QDate(2026, 9, 1));
    enter(w.end->text());
    EXPECT_TRUE(w.end->picker()->isVisible());
    w.cmdNext->click();
    type(w.Lname, " Baker  ");
    type(w.fname, "Ann ");
    type(w.id, " 300 ");
    w.cmdNext->click();
    w.cmdNext->click();
    type(w.phone, " 555-1234 ");
    type(w.birth, "1/2/2010");
    type(w.ptname, " Jo Baker");
    type(w.Text2, "555-9876");
    type(w.email, "jo@example.org ");
    w.cmdNext->click();
    type(w.address, "1 Main St");
    type(w.city, "Springfield");
    type(w.state, "ILX");  // two characters at most
    type(w.zipcode, "62701");
    w.cmdNext->click();
    ASSERT_EQ(w.page(), 8);
    curclass = 1;  // the wizard stores into the class it was opened for
    w.cmdNext->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);

    const ClassRec& c = classes[2];
    EXPECT_EQ(classes[1].description, "other class");
    EXPECT_EQ(c.nstudents, 1);
    ASSERT_EQ(c.students.size(), 2u);
    EXPECT_EQ(c.changed, -1);
    EXPECT_EQ(c.formattag, "tk8");
    EXPECT_EQ(curindex, 1);
    EXPECT_EQ(c.description, " Math 201 ");
    EXPECT_EQ(c.school, "Hill School");
    EXPECT_EQ(c.teacher, "Ms. Ray");
    EXPECT_EQ(c.timeperiod, "2nd");
    EXPECT_EQ(c.room, "B12");
    EXPECT_EQ(c.termstart, "9/1/2026");
    EXPECT_EQ(c.termend, "");
    const StudentRec& s = c.students[1];
    // Names and ID lose trailing blanks (as the add-student portal stores them), the rest both.
    EXPECT_EQ(s.lastname, " Baker");
    EXPECT_EQ(s.firstname, "Ann");
    EXPECT_EQ(s.id, " 300");
    EXPECT_EQ(s.phone, "555-1234");
    EXPECT_EQ(s.birthdate, "1/2/2010");
    EXPECT_EQ(s.parent, "Jo Baker");
    EXPECT_EQ(s.workphone, "555-9876");
    EXPECT_EQ(s.email, "jo@example.org");
    EXPECT_EQ(s.address, "1 Main St");
    EXPECT_EQ(s.city, "Springfield");
    EXPECT_EQ(s.state, "IL");
    EXPECT_EQ(s.zip, "62701");
    EXPECT_EQ(s.comment, "");
    EXPECT_EQ(c.maxlastlen, 5);
    EXPECT_EQ(c.maxfirstlen, 3);
}

TEST_F(WizardTest, TabWalksThroughTheTermDatesToTheNextBoxes)
{
    // The class information typed with Tab between the boxes, the dates passed over with Tab.
    frmWizard w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    nextto(w, 3);
    ASSERT_EQ(QApplication::focusWidget(), w.school);
    auto typeon = [](const char* text) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    typeon("Hill School");
    typeon("Ms. Ray");
    EXPECT_EQ(QApplication::focusWidget(), w.start->picker());
    typeon("");
    EXPECT_EQ(QApplication::focusWidget(), w.end->picker());
    typeon("");
    EXPECT_EQ(QApplication::focusWidget(), w.timed);
    typeon("P3");
    typeon("B12");
    EXPECT_EQ(w.school->text(), "Hill School");
    EXPECT_EQ(w.teacher->text(), "Ms. Ray");
    EXPECT_EQ(w.timed->text(), "P3");
    EXPECT_EQ(w.room->text(), "B12");
    EXPECT_EQ(w.start->value(), "");  // looked at, never picked
    EXPECT_EQ(w.end->value(), "");
    EXPECT_EQ(w.end->picker()->date(), QDate::currentDate());
    // Shift+Tab goes back through them the same way.
    w.timed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.timed, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.end->picker());
    QTest::keyClick(w.end->picker(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.start->picker());
}

// Whether an empty text box draws a text cursor at any moment of a blink (a blinking cursor is
// shown half the time): where the box puts its cursor, it is drawn in the colour of its empty
// middle when there is none.
bool showscursor(QLineEdit* box)
{
    const QRect at = box->inputMethodQuery(Qt::ImCursorRectangle).toRect() & box->rect().adjusted(2, 2, -2, -2);
    const int flash = std::max(QApplication::cursorFlashTime(), 200);
    QElapsedTimer clock;
    clock.start();
    do {
        const QImage shown = box->grab().toImage();
        const QRgb empty = shown.pixel(box->width() / 2, box->height() / 2);
        for (int y = at.top(); y <= at.bottom(); ++y) {
            for (int x = at.left(); x <= at.right(); ++x) {
                if (shown.pixel(x, y) != empty) {
                    return true;
                }
            }
        }
        QTest::qWait(40);
    } while (clock.elapsed() < flash * 6 / 5);
    return false;
}

// Term Start's date box has the keyboard, by Tab or by Shift+Tab back from Term End (or Term
// End's has it, by Tab on): the other date's empty text box shows no text cursor.
TEST_F(WizardTest, TheTermDateWithoutTheKeyboardShowsNoTextCursor)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // from the teacher's name
        bool instart;  // Term Start's date box has the keyboard, else Term End's
    };
    const Case cases[] = {
        {"Tab into Term Start", {{Qt::Key_Tab, Qt::NoModifier}}, true},
        {"Tab into Term Start again, both dates passed over",
         {{Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Tab, Qt::NoModifier}},
         true},
        {"Shift+Tab back from Term End",
         {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}},
         true},
        {"Tab on into Term End", {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        frmWizard w;
        ASSERT_TRUE(twtest::activate(&w));
        nextto(w, 3);
        w.teacher->setFocus(Qt::TabFocusReason);
        for (const auto& [key, mods] : k.keys) {
            twtest::press(key, mods);
        }
        TermDate* has = k.instart ? w.start : w.end;
        TermDate* other = k.instart ? w.end : w.start;
        ASSERT_EQ(QApplication::focusWidget(), has->picker()) << "the keyboard is in " << twtest::focusname();
        ASSERT_TRUE(other->text()->isVisible());
        EXPECT_EQ(other->text()->text(), "");
        EXPECT_FALSE(other->text()->hasFocus());
        EXPECT_FALSE(showscursor(other->text())) << "the empty box without the keyboard shows a text cursor";
    }
}

// A term date typed key by key in the user's own form stays in its box (the month alone no
// longer takes, the rest landing in the next box) and is stored with its four-digit year, a
// two-digit year read as 1930 to 2029; the end date passed over with Tab stays empty. A date
// walked back with undo (or forward with redo) and a whole date typed after is that whole date.
TEST_F(WizardTest, ATermDateTypedKeyByKeyIsStored)
{
    for (const twtest::KeyedDate& k : twtest::keyeddates()) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + testing::PrintToString(k.keys));
        setshortdateformat("");
        setuserlocale(k.locale);
        clearclass();
        frmWizard w;
        w.show();
        nextto(w, 3);
        twtest::typesequence(w.teacher, w.start->picker(), k.keys, w.end->picker());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w.timed);
        EXPECT_TRUE(w.end->text()->isVisible());  // passed over: its empty box again
        EXPECT_EQ(w.timed->text(), "");
        required(w);
        nextto(w, 8);
        w.cmdNext->click();
        EXPECT_EQ(classes[2].termstart, k.stored);
        EXPECT_EQ(classes[2].termend, "");
    }
}

// A click inside an empty term date is a way in: the date shown is selected whole, so the date
// typed is the date stored (de_DE: 010926 is 1 September 2026, not today's date with the digits
// after it). Letters typed there and Next (clicked, by its Alt+N or by Enter) bring the note,
// keep the wizard on its page and the keyboard in the date, and store nothing.
TEST_F(WizardTest, ATermDateClickedIntoTakesTheDateTyped)
{
    const std::pair<const char*, std::function<void(frmWizard&)>> nexts[] = {
        {"a click on Next",
         [](frmWizard& w) { QTest::mouseClick(w.cmdNext, Qt::LeftButton, {}, w.cmdNext->rect().center()); }},
        {"Next's Alt+N", [](frmWizard&) { twtest::press(Qt::Key_N, Qt::AltModifier); }},
        {"Enter", [](frmWizard&) { twtest::press(Qt::Key_Return); }},
    };
    for (const auto& [name, next] : nexts) {
        for (const char* keys : {"010926", "abc"}) {
            SCOPED_TRACE(std::string(name) + ", " + keys);
            setshortdateformat("");
            setuserlocale(QLocale(QLocale::German, QLocale::Germany));
            clearclass();
            boxes.shown.clear();
            frmWizard w;
            ASSERT_TRUE(twtest::activate(&w));
            nextto(w, 3);
            QLineEdit* text = w.start->text();
            ASSERT_TRUE(text->isVisible());
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() / 3, text->height() / 2));
            QCoreApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), w.start->picker()) << twtest::focusname();
            EXPECT_EQ(w.start->picker()->selectedText(), w.start->picker()->text());
            twtest::typekeys(QString::fromLatin1(keys));
            next(w);
            ASSERT_TRUE(twtest::rununtilidle());  // an access key clicks its button once its pressed look has shown
            const bool date = std::string(keys) == "010926";
            if (date) {
                EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
                EXPECT_EQ(w.start->value(), "01.09.2026");
                EXPECT_EQ(w.page(), 4);
            } else {
                ASSERT_EQ(texts(), std::vector<QString>{"There is no such date."});
                EXPECT_EQ(w.page(), 3);
                EXPECT_EQ(QApplication::focusWidget(), w.start->picker()) << twtest::focusname();
                EXPECT_TRUE(w.start->picker()->isVisible());
                EXPECT_EQ(w.start->value(), "");
            }
            required(w);
            nextto(w, 8);
            w.cmdNext->click();
            EXPECT_EQ(classes[2].termstart, date ? "01.09.2026" : "");
        }
    }
}

TEST_F(WizardTest, ContinueHandsTheStoredClassToTheAddStudentPortal)
{
    int calls = 0;
    opener("frmAdd", [&] {
        ++calls;
        // The first student is stored before the portal opens, in the class being made, which
        // is handed to it; the current class stays the one in front.
        EXPECT_EQ(workslot(), 2);
        EXPECT_EQ(curclass, 1);
        EXPECT_EQ(classes[2].nstudents, 1);
        EXPECT_EQ(classes[2].students[1].lastname, "Baker");
        EXPECT_TRUE(QApplication::activeModalWidget() == nullptr ||
                    QApplication::activeModalWidget()->objectName() == "frmWizard");
    });
    frmWizard w;
    w.show();
    required(w);
    nextto(w, 5);
    w.button_skip->click();
    ASSERT_EQ(w.page(), 8);
    curclass = 1;
    w.button_skip->click();  // Continue
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(w.isVisible());
}

// Through the class window's command: the wizard builds the class, which is then saved.
TEST_F(WizardTest, NewClassByWizardFromTheFrame)
{
    installmainwindowportals();
    openers.insert("frmWizard");
    openers.insert("frmclassinfo");
    openers.insert("printerfont");
    openers.insert("printersetup");
    emptytable();
    start();
    const std::string path = data.file("Wiz.TLK");
    dialogs.files.push_back(QString::fromStdString(path));
    ScriptedModal modal([&](QDialog& d) {
        auto* w = qobject_cast<frmWizard*>(&d);
        ASSERT_TRUE(w);
        required(*w, "Cole", "Cy", "100");
        nextto(*w, 8);
        w->cmdNext->click();
    });
    frame->mnuwizard_Click();
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmWizard"});
    EXPECT_EQ(inuse(), 1);
    const ClassRec& c = classes[curclass];
    EXPECT_EQ(c.nstudents, 1);
    EXPECT_EQ(c.students[1].lastname, "Cole");
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
    Form1* win = classwin[curclass - 1];
    ASSERT_TRUE(win);
    EXPECT_EQ(win->caption(), "Wiz.TLK");

    // From the class window's toolbar, cancelled: no class is added.
    ScriptedModal cancel([&](QDialog& d) {
        auto* w = qobject_cast<frmWizard*>(&d);
        ASSERT_TRUE(w);
        w->cmdCancel->click();
    });
    win->button("New")->trigger();
    EXPECT_EQ(cancel.shown, std::vector<QString>{"frmWizard"});
    EXPECT_EQ(inuse(), 1);
}

// Another class opened, or a new class made or given up (the wizard cancelled), while windows of
// the class open stay open: the values those windows were handed as they opened (the grading method
// an editor sets up, the title or student chosen, the report and its tab) are as they were.
TEST_F(WizardTest, ANewClassMadeOpenedOrCancelledHandsNothingToTheWindowsOpenBeside)
{
    installmainwindowportals();
    openers.insert("frmWizard");
    openers.insert("frmclassinfo");
    openers.insert("printerfont");
    openers.insert("printersetup");
    struct Case {
        const char* what;
        std::function<void()> run;
        int classesafter;
    };
    const std::string other = writeclass("Other.TLK", [] {
        ClassRec c = twtest::smallclass();
        c.weightmethod = 2;  // read back as the points method
        c.weightsnapshot = " 2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
        return c;
    }());
    const Case cases[] = {
        {"File > New > Use the Wizard, Cancel",
         [&] {
             ScriptedModal modal([&](QDialog& d) {
                 auto* w = qobject_cast<frmWizard*>(&d);
                 ASSERT_TRUE(w);
                 nextto(*w, 3);
                 w->cmdCancel->click();
             });
             frontmenu("mnuwizard");
             EXPECT_EQ(modal.shown, std::vector<QString>{"frmWizard"});
         },
         1},
        {"File > New > Use the Wizard, Finish",
         [&] {
             dialogs.files.push_back(QString::fromStdString(data.file("Wiz.TLK")));
             ScriptedModal modal([&](QDialog& d) {
                 auto* w = qobject_cast<frmWizard*>(&d);
                 ASSERT_TRUE(w);
                 required(*w, "Cole", "Cy", "100");
                 nextto(*w, 8);
                 w->cmdNext->click();
             });
             frontmenu("mnuwizard");
         },
         2},
        {"File > Open of another class",
         [&] {
             dialogs.files.push_back(QString::fromStdString(other));
             frontmenu("mnuOpen");
         },
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        emptytable();
        start();
        ASSERT_TRUE(openfile(writeclass("A.TLK", twtest::smallclass())));
        ASSERT_EQ(inuse(), 1);
        // As the windows open on A left them.
        curmethod = 0;
        curindex = 2;
        printmode = 4;
        reportcode = 13;
        opcode = 7;
        const Integer mode = nameid;
        k.run();
        QApplication::processEvents();
        EXPECT_EQ(inuse(), k.classesafter);
        EXPECT_EQ(curmethod, 0);
        EXPECT_EQ(curindex, 2);
        EXPECT_EQ(printmode, 4);
        EXPECT_EQ(reportcode, 13);
        EXPECT_EQ(opcode, 7);
        EXPECT_EQ(nameid, mode);
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WizardTest, FirstStartOfferOpensTheWizard)
{
    installmainwindowportals();
    openers.insert("frmWizard");
    openers.insert("frmclassinfo");
    openers.insert("printerfont");
    openers.insert("printersetup");
    emptytable();
    settle(false);
    boxes.answer(mb::Yes);
    ScriptedModal modal([](QDialog& d) { d.reject(); });
    start();
    frame->MDIForm_Activate();
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmWizard"});
    EXPECT_EQ(inuse(), 0);
}

}  // namespace
