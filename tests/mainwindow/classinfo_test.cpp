// The class information portal: what it shows, what Exit stores, the Cancel question, and the
// term dates that are stored only when the teacher set them.
#include <QGroupBox>
#include <QLineEdit>
#include <functional>

#include "mainwindow/frmclassinfo.h"
#include "mainwindow/install.h"
#include "mainwindow/termdate.h"
#include "platform/locale.h"
#include "support/idle.h"
#include "support/dateboxtest.h"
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

class ClassInfoTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setshortdateformat("M/d/yyyy");
        fillclass();
    }
    void fillclass()
    {
        emptytable();
        curclass = 3;
        ClassRec& c = classes[3];
        c.inuse = 10;
        c.description = "  Algebra I   ";
        c.school = "Hill School";
        c.room = "B12 ";
        c.timeperiod = "2nd period";
        c.teacher = "Ms. Ray";
        c.termstart = "9/1/2026  ";
        c.termend = "";
        c.changed = 0;
    }
    void TearDown() override
    {
        resetuserlocale();
        emptytable();
        WindowTest::TearDown();
    }
};

TEST_F(ClassInfoTest, ShowsEveryStoredField)
{
    frmclassinfo p;
    p.show();
    EXPECT_EQ(p.windowTitle(), "Class Information Portal");
    EXPECT_EQ(p.findChild<QGroupBox*>()->title(), "Enter the Desired Information");
    // Trailing blanks go, leading blanks stay.
    EXPECT_EQ(p.description->text(), "  Algebra I");
    EXPECT_EQ(p.school->text(), "Hill School");
    EXPECT_EQ(p.room->text(), "B12");
    EXPECT_EQ(p.timed->text(), "2nd period");
    EXPECT_EQ(p.teacher->text(), "Ms. Ray");
    // A stored date shows in its picker; a missing one as the empty text box.
    EXPECT_TRUE(p.start->picker()->isVisible());
    EXPECT_FALSE(p.start->text()->isVisible());
    EXPECT_EQ(p.start->picker()->date(), QDate(2026, 9, 1));
    EXPECT_TRUE(p.end->text()->isVisible());
    EXPECT_FALSE(p.end->picker()->isVisible());
    EXPECT_EQ(p.end->text()->text(), "");
    p.room->clear();
    QTest::keyClicks(p.room, "1234567");
    EXPECT_EQ(p.room->text(), "123456");
    EXPECT_EQ(p.changedmark, 1);
    // The limits: typing past one keeps exactly the limit.
    const std::pair<QLineEdit*, int> limits[] = {{p.description, 30}, {p.school, 30}, {p.room, 6},
                                                 {p.timed, 15}, {p.teacher, 20},
                                                 {p.start->text(), 15}, {p.end->text(), 15}};
    for (const auto& [box, n] : limits) {
        box->clear();
        QTest::keyClicks(box, QString(n + 1, QLatin1Char('x')));
        EXPECT_EQ(box->text().size(), n) << box->objectName().toStdString();
    }
}

TEST_F(ClassInfoTest, ExitWithoutEditingStoresNothing)
{
    const ClassRec before = classes[3];
    frmclassinfo p;
    p.show();
    p.exit->click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(classes[3], before);  // leading blanks kept, changed flag as it was
}

TEST_F(ClassInfoTest, EachEditedFieldIsStoredTrimmed)
{
    struct Case {
        const char* box;
        const char* typed;
        Text ClassHeaderRec::*field;
        const char* stored;
    };
    const Case cases[] = {
        {"description", "  Geometry ", &ClassHeaderRec::description, "Geometry"},
        {"school", " Oak High", &ClassHeaderRec::school, "Oak High"},
        {"room", " 7A ", &ClassHeaderRec::room, "7A"},
        {"timed", "3rd ", &ClassHeaderRec::timeperiod, "3rd"},
        {"teacher", " Mr. Lee", &ClassHeaderRec::teacher, "Mr. Lee"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        fillclass();
        frmclassinfo p;
        p.show();
        auto* box = p.findChild<QLineEdit*>(k.box);
        ASSERT_TRUE(box);
        box->clear();
        QTest::keyClicks(box, k.typed);
        p.exit->click();
        const ClassRec& c = classes[3];
        EXPECT_EQ(c.*k.field, k.stored);
        EXPECT_EQ(c.changed, -1);
        // After a change every field is stored without blanks around it.
        if (std::string(k.box) != "description") {
            EXPECT_EQ(c.description, "Algebra I");
        }
        EXPECT_EQ(c.termstart, "9/1/2026");
        EXPECT_EQ(c.termend, "");  // never set: not today's date
    }
}

TEST_F(ClassInfoTest, TermDatesAreStoredOnlyWhenSet)
{
    classes[3].termstart = "";
    // Going into a date box turns it into its picker; that alone is no change and stores no date.
    {
        frmclassinfo p;
        p.show();
        enter(p.start->text());
        EXPECT_FALSE(p.start->text()->isVisible());
        EXPECT_TRUE(p.start->picker()->isVisible());
        EXPECT_EQ(p.changedmark, 0);
        p.exit->click();
        EXPECT_EQ(classes[3].termstart, "");
        EXPECT_EQ(classes[3].termend, "");
        EXPECT_EQ(classes[3].changed, 0);
    }
    // A picked date is stored as its short-date text; moving about in a picker picks nothing.
    classes[3].changed = 0;
    frmclassinfo p;
    p.show();
    enter(p.start->text());
    p.start->picker()->setDate(QDate(2026, 1, 12));
    EXPECT_EQ(p.changedmark, 1);
    enter(p.end->text());
    QTest::keyClick(p.end->picker(), Qt::Key_Right);  // moves between its fields only
    p.exit->click();
    EXPECT_EQ(classes[3].termstart, "1/12/2026");
    EXPECT_EQ(classes[3].termend, "");
}

TEST_F(ClassInfoTest, StoredTextThatIsNoDateStaysInItsBox)
{
    classes[3].termstart = "Fall term";
    frmclassinfo p;
    p.show();
    EXPECT_TRUE(p.start->text()->isVisible());
    EXPECT_EQ(p.start->text()->text(), "Fall term");
    QTest::keyClicks(p.teacher, "!");
    p.exit->click();
    EXPECT_EQ(classes[3].termstart, "Fall term");
    EXPECT_EQ(classes[3].teacher, "Ms. Ray!");
}

TEST_F(ClassInfoTest, CancelQuestion)
{
    const ClassRec before = classes[3];
    // Untouched: closes without a question.
    {
        frmclassinfo p;
        p.show();
        p.cancel->click();
        EXPECT_FALSE(p.isVisible());
        EXPECT_TRUE(boxes.shown.empty());
    }
    frmclassinfo p;
    p.show();
    QTest::keyClicks(p.school, "X");
    boxes.answer(mb::No);
    p.cancel->click();
    ASSERT_EQ(texts(), std::vector<QString>{"Data has been entered. Are you sure you want to CANCEL?"});
    EXPECT_EQ(boxes.shown[0].flags, mb::YesNo | mb::Question);
    EXPECT_EQ(boxes.shown[0].title, "CANCEL");
    EXPECT_TRUE(p.isVisible());
    boxes.answer(mb::Yes);
    QTest::keyClick(&p, Qt::Key_Escape);  // Esc is Cancel
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(classes[3], before);
}

TEST_F(ClassInfoTest, OpensFromTheClassWindowMenu)
{
    installmainwindowportals();
    for (const char* n : {"frmWizard", "frmclassinfo", "printerfont", "printersetup"}) {
        openers.insert(n);
    }
    emptytable();
    start();
    Form1* w = openfile(writeclass("Info.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    QString caption;
    ScriptedModal modal([&](QDialog& d) {
        caption = d.windowTitle();
        auto* p = qobject_cast<frmclassinfo*>(&d);
        ASSERT_TRUE(p);
        p->room->clear();
        QTest::keyClicks(p->room, "R9");
        p->exit->click();
    });
    w->item("mnuclassinfo")->trigger();
    EXPECT_EQ(modal.shown, std::vector<QString>{"frmclassinfo"});
    EXPECT_EQ(caption, "Class Information Portal");
    EXPECT_EQ(classes[w->slot()].room, "R9");
    EXPECT_EQ(classes[w->slot()].changed, -1);
}

}  // namespace

namespace {

using namespace tw;

// Tabbing into a term date turns only that one into its picker, which keeps the focus.
TEST_F(ClassInfoTest, TabbingIntoAStartDateLeavesTheEndDateAlone)
{
    classes[3].termstart = "";
    frmclassinfo p;
    p.show();
    QApplication::setActiveWindow(&p);
    p.teacher->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), p.teacher) << "no window focus on this platform";
    QTest::keyClick(p.teacher, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(p.start->picker()->isVisible());
    EXPECT_FALSE(p.start->text()->isVisible());
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f == p.start->picker() || p.start->picker()->isAncestorOf(f))
        << (f ? f->objectName().toStdString() : "none");
    EXPECT_TRUE(p.end->text()->isVisible());
    EXPECT_FALSE(p.end->picker()->isVisible());
}

}  // namespace

namespace {

using namespace tw;

// The keyboard walks in from the teacher's name as a teacher's does: Tab, the date's keys, Tab.
class ClassInfoKeys : public ClassInfoTest {
protected:
    void SetUp() override
    {
        ClassInfoTest::SetUp();
        setshortdateformat("");
    }
    static void activate(QWidget& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

// A term date typed key by key in the user's own form stays in its box and is stored with its
// four-digit year, a two-digit year read as 1930 to 2029; the end date passed over keeps its box.
// A date walked back with undo (or forward with redo) and a whole date typed after is that date.
TEST_F(ClassInfoKeys, ATermDateTypedKeyByKeyIsStored)
{
    for (const twtest::KeyedDate& k : twtest::keyeddates()) {
        SCOPED_TRACE(k.locale.name().toStdString() + " " + testing::PrintToString(k.keys));
        setuserlocale(k.locale);
        fillclass();
        classes[3].termstart = "";
        frmclassinfo p;
        activate(p);
        twtest::typesequence(p.teacher, p.start->picker(), k.keys, p.end->picker());
        EXPECT_EQ(p.start->value(), k.stored);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p.exit);
        EXPECT_TRUE(p.end->text()->isVisible());  // passed over: its empty box again
        EXPECT_EQ(p.end->text()->text(), "");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(classes[3].termstart, k.stored);
        EXPECT_EQ(classes[3].termend, "");
        EXPECT_EQ(classes[3].changed, -1);
    }
}

// A term date typed in a form with a space after its separators, a full stop or "г." after the
// year, or direction marks, is the date in the box when Class Information opens again (not a text
// that is no date).
TEST_F(ClassInfoKeys, ATermDateInAnyShortFormIsThatDateWhenOpenedAgain)
{
    struct Case {
        QLocale locale;
        const char* keys;
    };
    const Case cases[] = {
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "5.1.2027"},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2027.01.05"},
        {QLocale(QLocale::Korean, QLocale::SouthKorea), "2027.1.5"},
        {QLocale(QLocale::Slovak, QLocale::Slovakia), "5.1.2027"},
        {QLocale(QLocale::Croatian, QLocale::Croatia), "05.01.2027"},
        {QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia), "5.1.2027"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "5/1/2027"},
    };
    for (const Case& k : cases) {
        setuserlocale(k.locale);
        SCOPED_TRACE(k.locale.name().toStdString() + " " + shortdateformat().toStdString());
        fillclass();
        classes[3].termstart = "";
        {
            frmclassinfo p;
            activate(p);
            twtest::typedate(p.teacher, p.start->picker(), QString::fromLatin1(k.keys), p.end->picker());
            p.exit->click();
        }
        ASSERT_NE(classes[3].termstart, "");
        frmclassinfo again;
        again.show();
        EXPECT_TRUE(again.start->picker()->isVisible()) << classes[3].termstart << " shown as text";
        EXPECT_EQ(again.start->picker()->date(), QDate(2027, 1, 5)) << classes[3].termstart;
    }
}

// However the keyboard comes into a term date, a whole date typed there is stored: Shift+Tab back
// from the next box, the label's Alt+letter, or a click on the date's first part (the stored
// start) or on the empty box (the end).
TEST_F(ClassInfoKeys, ATermDateTypedAfterShiftTabAShortcutOrAClickIsStored)
{
    using Route = std::function<void(frmclassinfo&, TermDate*)>;
    const std::pair<const char*, Route> routes[] = {
        {"Shift+Tab",
         [](frmclassinfo& p, TermDate* t) {
             (t == p.start ? static_cast<QWidget*>(p.end->text()) : p.exit)->setFocus();
             twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"Alt+letter",
         [](frmclassinfo& p, TermDate* t) {
             p.teacher->setFocus();
             twtest::press(t == p.start ? Qt::Key_A : Qt::Key_E, Qt::AltModifier);
         }},
        {"a click",
         [](frmclassinfo& p, TermDate* t) {
             p.teacher->setFocus();
             if (t->picker()->isVisible()) {
                 twtest::clicksection(t->picker(), 0);
             } else {
                 QTest::mouseClick(t->text(), Qt::LeftButton);
             }
         }},
    };
    const twtest::TypedDate dates[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "12/25/2026", "12/25/2026"},
        {QLocale(QLocale::German, QLocale::Germany), "1.2.30", "01.02.1930"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "31/12/2026", "31/12/2026"},
    };
    for (const auto& [route, enter] : routes) {
        for (const twtest::TypedDate& k : dates) {
            for (const bool startdate : {true, false}) {
                SCOPED_TRACE(std::string(route) + (startdate ? " into the start, " : " into the end, ") +
                             k.locale.name().toStdString() + " " + k.keys);
                setuserlocale(k.locale);
                fillclass();
                classes[3].termstart = "4/30/2027";
                classes[3].termend = "";
                frmclassinfo p;
                activate(p);
                TermDate* t = startdate ? p.start : p.end;
                enter(p, t);
                QWidget* next = startdate ? static_cast<QWidget*>(p.end->picker()) : p.exit;
                twtest::typeinbox(t->picker(), QString::fromLatin1(k.keys), next);
                EXPECT_EQ(t->value(), k.stored);
                p.exit->click();
                EXPECT_EQ(startdate ? classes[3].termstart : classes[3].termend, k.stored);
            }
        }
    }
}

// Once a click on the empty term end has brought the keyboard in, a click on the date's year picks
// the year: what is typed then is the year.
TEST_F(ClassInfoKeys, AClickOnTheYearOnceInTheTermDatePicksIt)
{
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    fillclass();
    frmclassinfo p;
    activate(p);
    p.teacher->setFocus();
    QTest::mouseClick(p.end->text(), Qt::LeftButton);
    QCoreApplication::processEvents();  // as between a person's two clicks
    ASSERT_EQ(QApplication::focusWidget(), p.end->picker()) << twtest::focusname();
    twtest::clicksection(p.end->picker(), 2);
    twtest::typeinbox(p.end->picker(), "2031", p.exit);
    EXPECT_EQ(p.end->picker()->date().year(), 2031);
    EXPECT_TRUE(p.end->value().endsWith("/2031")) << p.end->value().toStdString();
}

// A stored term date no reader can read keeps its text while the teacher only passes through its
// box: the box shows it again, Escape closes without a question, and Exit after another change
// stores it as it was.
TEST_F(ClassInfoKeys, AStoredTextThatIsNoDateIsKeptWhenPassedThrough)
{
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Exit");
        fillclass();
        classes[3].termstart = "Fall term";
        classes[3].termend = "23/01/2026";
        const ClassRec before = classes[3];
        frmclassinfo p;
        activate(p);
        p.teacher->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), p.start->picker());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p.end->picker());
        EXPECT_TRUE(p.start->text()->isVisible());
        EXPECT_FALSE(p.start->picker()->isVisible());
        EXPECT_EQ(p.start->text()->text(), "Fall term");
        EXPECT_FALSE(p.start->text()->hasSelectedText()) << "the keyboard is no longer there";
        EXPECT_EQ(p.changedmark, 0);
        if (escape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
            EXPECT_FALSE(p.isVisible());
            EXPECT_EQ(classes[3], before);
        } else {
            p.room->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(QApplication::focusWidget(), "7");
            p.exit->click();
            EXPECT_EQ(classes[3].termstart, "Fall term");
            EXPECT_EQ(classes[3].termend, "23/01/2026");
            EXPECT_EQ(classes[3].room, "7");  // Tab selected the room's text
        }
    }
}

// Going through the portal changes nothing: Tab through every box to Exit and Shift+Tab back,
// the keys that only move the cursor and a modifier pressed alone (Shift, Ctrl, the Alt of a
// label's letter) in each text box. Escape then closes without a question. A stored text that is
// no date shows in its box again as it was, not selected as though the keyboard were there.
TEST_F(ClassInfoKeys, PassingThroughIsNoChange)
{
    fillclass();
    classes[3].termend = "Fall term";
    const ClassRec before = classes[3];
    frmclassinfo p;
    activate(p);
    auto look = [] {
        for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_Shift, Qt::Key_Control,
                          Qt::Key_Alt}) {
            twtest::press(k);
        }
    };
    const std::vector<QWidget*> path = {p.description, p.school,           p.room,         p.timed,
                                        p.teacher,     p.start->picker(), p.end->picker(), p.exit};
    p.description->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) {
            twtest::press(Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), path[i]) << twtest::focusname();
        if (qobject_cast<QLineEdit*>(path[i])) {
            look();
        }
    }
    for (auto back = path.rbegin() + 1; back != path.rend(); ++back) {
        twtest::press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), *back) << twtest::focusname();
        if (qobject_cast<QLineEdit*>(*back)) {
            look();
        }
    }
    EXPECT_EQ(p.changedmark, 0);
    EXPECT_TRUE(p.end->text()->isVisible());
    EXPECT_EQ(p.end->text()->text(), "Fall term");
    EXPECT_FALSE(p.end->text()->hasSelectedText());
    twtest::press(Qt::Key_Escape);
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(classes[3], before);
}

// Cancel, Escape and the close box read no term date and bring no date note, only the window's
// question (a date typed is data entered); kept by it, the window has the typing back in its box
// with the keyboard. A text refused there and put back is no change: the way out then asks
// nothing and stores nothing.
TEST_F(ClassInfoKeys, TheWayOutReadsNoTermDateAndARefusedTextIsNoChange)
{
    const std::pair<const char*, std::function<void(frmclassinfo&)>> ways[] = {
        {"Escape", [](frmclassinfo&) { twtest::press(Qt::Key_Escape); }},
        {"a click on Cancel",
         [](frmclassinfo& p) { QTest::mouseClick(p.cancel, Qt::LeftButton, {}, p.cancel->rect().center()); }},
        {"the close box", [](frmclassinfo& p) { p.close(); }},
    };
    setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto& [name, out] : ways) {
        SCOPED_TRACE(name);
        fillclass();
        const ClassRec before = classes[3];
        frmclassinfo p;
        activate(p);
        p.teacher->setFocus(Qt::TabFocusReason);
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), p.start->picker()) << twtest::focusname();
        twtest::typekeys("13/13/2027");
        boxes.answer(mb::No);
        out(p);
        ASSERT_TRUE(twtest::rununtilidle());
        ASSERT_EQ(texts(), std::vector<QString>{"Data has been entered. Are you sure you want to CANCEL?"});
        ASSERT_TRUE(p.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), p.start->picker()) << twtest::focusname();
        EXPECT_EQ(p.start->picker()->text(), "13/13/2027");
        // Read on Tab: refused, the stored date back.
        twtest::press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(texts(), (std::vector<QString>{"Data has been entered. Are you sure you want to CANCEL?",
                                                 "There is no such date."}));
        EXPECT_EQ(QApplication::focusWidget(), p.start->picker()) << twtest::focusname();
        EXPECT_EQ(p.start->picker()->text(), "9/1/2026");
        out(p);
        ASSERT_TRUE(twtest::rununtilidle());
        EXPECT_EQ(boxes.shown.size(), 2u) << boxes.shown.back().text.toStdString();
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(classes[3], before);
        boxes.shown.clear();
    }
}

}  // namespace
