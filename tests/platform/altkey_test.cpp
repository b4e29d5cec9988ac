// Alt with a key that types a character types nothing, in a text box, a grid's cell, a date box
// and a letter: whether an enabled button, a label or a menu takes it (it presses that) or nothing
// does (a greyed button's access key, a letter no one names). AltGr's characters still type, as
// the X server sends them (a modifier of their own, not Alt), and so do plain keys. Ctrl+Alt is
// left to the box: the X server sends it with a control character, which no box types, and a
// system that sends AltGr as Ctrl+Alt has its character typed.
#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/datebox.h"
#include "platform/flexgrid.h"
#include "platform/locale.h"
#include "platform/msgbox.h"
#include "platform/richtext.h"
#include "support/idle.h"
#include "support/keyboard.h"
#include "support/tools.h"
#include "support/xserver.h"

namespace {

using tw::DateBox;
using tw::FlexGrid;
using tw::RichTextBox;

// A window with one box of each kind the keyboard types into, a button and a greyed button with
// access keys, a label whose access key leads to another box, and a menu bar with a File menu
// holding Save. What each button, menu and item does is noted in `pressed`.
struct Window {
    Window()
    {
        auto* bar = new QMenuBar(&window);
        QMenu* file = bar->addMenu(QStringLiteral("&File"));
        QAction* save = file->addAction(QStringLiteral("&Save"));
        QObject::connect(file, &QMenu::aboutToShow, [this] { note("File"); });
        QObject::connect(save, &QAction::triggered, [this] { note("Save"); });
        auto* lay = new QVBoxLayout(&window);
        lay->setMenuBar(bar);
        box = new QLineEdit(QStringLiteral("Marks"), &window);
        box->setObjectName("box");
        grid = new FlexGrid(&window);
        grid->setObjectName("grid");
        grid->setRows(2);
        grid->setCols(2);
        grid->grid().setFixedRows(1);
        grid->grid().setFixedCols(1);
        grid->setTextMatrix(1, 1, QStringLiteral("85"));
        grid->setEditable(true);
        date = new DateBox(QDate(2026, 9, 15), &window);
        date->setObjectName("date");
        letter = new RichTextBox(&window);
        letter->setObjectName("letter");
        letter->setText(QStringLiteral("Dear parent"));
        other = new QLineEdit(&window);
        other->setObjectName("other");
        auto* label = new QLabel(QStringLiteral("&Label"), &window);
        label->setBuddy(other);
        auto* go = new QPushButton(QStringLiteral("&Go"), &window);
        QObject::connect(go, &QPushButton::clicked, [this] { note("Go"); });
        auto* send = new QPushButton(QStringLiteral("&Send"), &window);
        QObject::connect(send, &QPushButton::clicked, [this] { note("Send"); });
        send->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{box, grid, date, letter, label, other, go, send}) {
            lay->addWidget(w);
        }
    }
    void note(const char* what) { pressed += std::string(pressed.empty() ? "" : " ") + what; }

    QDialog window;
    QLineEdit* box = nullptr;
    FlexGrid* grid = nullptr;
    DateBox* date = nullptr;
    RichTextBox* letter = nullptr;
    QLineEdit* other = nullptr;
    std::string pressed;
};

// A box the keyboard is put in, its cursor at the end of its text, and its text.
struct Box {
    const char* what;
    std::function<QWidget*(Window&)> widget;
    std::function<QString(Window&)> text;
    bool replaces;  // the first key typed replaces the text (a newly reached cell)
};
const Box boxes[] = {
    {"a text box", [](Window& w) { w.box->end(false); return w.box; }, [](Window& w) { return w.box->text(); }, false},
    {"a mark cell", [](Window& w) { return w.grid; }, [](Window& w) { return w.grid->TextMatrix(1, 1); }, true},
    {"a date box", [](Window& w) { w.date->end(false); return w.date; }, [](Window& w) { return w.date->text(); }, false},
    {"the letter",
     [](Window& w) {
         w.letter->moveCursor(QTextCursor::End);
         return w.letter;
     },
     [](Window& w) { return w.letter->Text(); }, false},
};

// A button pressed by its access key shows itself down for a moment and is clicked after.
void settle(Window& w)
{
    for (QAbstractButton* b : w.window.findChildren<QAbstractButton*>()) {
        if (b->isDown()) {
            EXPECT_TRUE(QTest::qWaitFor([b] { return !b->isDown(); }, 2000)) << b->text().toStdString();
        }
    }
    QCoreApplication::processEvents();
}

const Qt::Key alt = Qt::Key_Alt, altgr = Qt::Key_AltGr, shift = Qt::Key_Shift, ctrl = Qt::Key_Control;
const Qt::Key euro = static_cast<Qt::Key>(0x20ac);  // the key the X server names by the € it types

TEST(AltKey, AltWithALetterTypesNothingAndPressesWhatItNames)
{
    const struct Case {
        const char* what;
        std::vector<Qt::Key> held;
        std::vector<twtest::Struck> keys;
        const char16_t* typed;    // what the keys type into the box
        const char* pressed;      // the buttons, menus and items pressed
        bool toother = false;     // the keyboard goes to the label's box
        const char16_t* gridtyped = nullptr;  // what the cell takes, where it differs
    } cases[] = {
        {"Alt+K, which nothing names", {alt}, {{Qt::Key_K, "k"}}, u"", ""},
        {"Alt+S, the access key of a greyed button", {alt}, {{Qt::Key_S, "s"}}, u"", ""},
        {"Alt+Shift+K, a capital", {alt, shift}, {{Qt::Key_K, "K"}}, u"", ""},
        {"Alt+1, a digit", {alt}, {{Qt::Key_1, "1"}}, u"", ""},
        {"Alt+Space", {alt}, {{Qt::Key_Space, " "}}, u"", ""},
        {"Alt+G, a button's access key", {alt}, {{Qt::Key_G, "g"}}, u"", "Go"},
        {"Alt+L, a label's access key", {alt}, {{Qt::Key_L, "l"}}, u"", "", true},
        {"Alt+F, the menu bar's access key", {alt}, {{Qt::Key_F, "f"}}, u"", "File"},
        {"Alt+F then S, Alt held: an item of the open menu", {alt}, {{Qt::Key_F, "f"}, {Qt::Key_S, "s"}}, u"", "File Save"},
        {"AltGr+Q on a German keyboard", {altgr}, {{Qt::Key_At, "@"}}, u"@", ""},
        {"AltGr+E on a German keyboard", {altgr}, {{euro, QStringLiteral(u"€")}}, u"€", ""},
        {"AltGr+7 on a German keyboard", {altgr}, {{Qt::Key_BraceLeft, "{"}}, u"{", ""},
        {"AltGr+4 on a Lithuanian keyboard, a digit", {altgr}, {{Qt::Key_4, "4"}}, u"4", ""},
        {"Ctrl+Alt+S as the X server sends it", {ctrl, alt}, {{Qt::Key_S, QString(QChar(0x13))}}, u"", ""},
        // The grid types no key with Ctrl, as before.
        {"Ctrl+Alt+Q as a system sends AltGr", {ctrl, alt}, {{Qt::Key_Q, "@"}}, u"@", "", false, u""},
        {"S alone", {}, {{Qt::Key_S, "s"}}, u"s", ""},
        {"Shift+S", {shift}, {{Qt::Key_S, "S"}}, u"S", ""},
    };
    tw::setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(b.what) + ", " + c.what);
            tw::ScriptedMsgBox notes;
            Window w;
            ASSERT_TRUE(twtest::activate(&w.window));
            QWidget* focus = b.widget(w);
            focus->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), focus) << twtest::focusname();
            b.widget(w);  // the cursor at the end, after the way in selected the text
            const QString before = b.text(w);
            twtest::chord(c.held, c.keys);
            settle(w);
            // Out of the menu and the menu bar as the teacher leaves them, with Escape.
            for (int i = 0; i < 2 && (QApplication::activePopupWidget() ||
                                      qobject_cast<QMenuBar*>(QApplication::focusWidget()));
                 ++i) {
                twtest::press(Qt::Key_Escape);
            }
            const QString typed = QString::fromUtf16(b.replaces && c.gridtyped ? c.gridtyped : c.typed);
            const QString after = typed.isEmpty() ? before : b.replaces ? typed : before + typed;
            EXPECT_EQ(b.text(w), after);
            EXPECT_EQ(w.pressed, c.pressed);
            EXPECT_EQ(w.other->text(), "");
            EXPECT_EQ(twtest::focusname(), c.toother ? "other" : focus->objectName().toStdString());
            for (const tw::ShownBox& n : notes.shown) {
                ADD_FAILURE() << "a note: " << n.text.toStdString();
            }
        }
    }
}

// A key that types no character is the box's own, Alt held or not: Alt+Down opens the date box's
// calendar.
TEST(AltKey, KeysThatTypeNoCharacterAreLeftToTheBox)
{
    tw::setuserlocale(QLocale(QLocale::English, QLocale::UnitedStates));
    Window w;
    ASSERT_TRUE(twtest::activate(&w.window));
    w.date->setFocus(Qt::TabFocusReason);
    twtest::chord({alt}, {{Qt::Key_Down, QString()}});
    QCalendarWidget* calendar = w.date->calendarWidget();
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(calendar->isVisible()) << "Alt+Down did not open the calendar";
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    EXPECT_EQ(w.date->date(), QDate(2026, 9, 15));
}

// Keys sent through the X server, then a plain `x`, which types where the keyboard is once every
// key before it has come: the test waits for the text that ends in it, so a key that types nothing
// has surely come too, and an accent left waiting, or the keyboard gone to the menu bar, shows.
testing::AssertionResult send(QStringList keys)
{
    keys << "key" << "x";
    return twtest::ranonserver("xdotool", keys);
}

// Run only by the next test, in a program of its own on a virtual X server: real keys, sent
// through the X server by xdotool, on the German keyboard layout that setxkbmap gives it. Alt+S
// and Ctrl+Alt+Q type nothing, AltGr's characters type, Alt+G presses Go, and S alone types.
TEST(AltKeyX11, DISABLED_RealKeysOnAGermanKeyboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Window w;
    ASSERT_TRUE(twtest::activate(&w.window));
    w.box->setFocus(Qt::TabFocusReason);
    w.box->end(false);
    ASSERT_TRUE(twtest::ranonserver("setxkbmap", {"de"}));
    const struct Step {
        QStringList keys;  // xdotool's words
        const char16_t* typed;
        const char* pressed;
    } steps[] = {
        {{"key", "alt+s"}, u"", ""},
        {{"keydown", "ISO_Level3_Shift", "key", "q", "keyup", "ISO_Level3_Shift"}, u"@", ""},
        {{"keydown", "ISO_Level3_Shift", "key", "e", "keyup", "ISO_Level3_Shift"}, u"€", ""},
        {{"key", "ctrl+alt+q"}, u"", ""},
        {{"key", "alt+g"}, u"", "Go"},
        {{"key", "s"}, u"s", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys.join(' ').toStdString());
        const QString text = w.box->text() + QString::fromUtf16(s.typed) + "x";
        w.pressed.clear();
        ASSERT_TRUE(send(s.keys));
        // The button pressed by its access key is clicked once its pressed look has shown.
        EXPECT_TRUE(twtest::waitequal([&] { return w.box->text() + " pressed: " + QString::fromStdString(w.pressed); },
                                      text + " pressed: " + s.pressed));
        settle(w);
        EXPECT_EQ(w.pressed, s.pressed);
        EXPECT_EQ(twtest::focusname(), "box");
    }
}

TEST(AltKeyX11Server, RealKeysOnAGermanKeyboard)
{
    EXPECT_TRUE(twtest::passesonxserver(QStringLiteral("AltKeyX11.DISABLED_RealKeysOnAGermanKeyboard")));
}

// Run only by the next test, as the one above: the accent keys of a German keyboard wait for the
// next letter (´ then e types é), and with Alt they are a key like any other: Alt+´ types nothing,
// leaves no accent waiting and keeps the keyboard where it is, and an accent waiting is dropped
// by an Alt key after it. AltGr's accents still wait for their letter. (xdotool sends some accents
// on a spare key that it gives the accent for the moment, as X11 allows.)
TEST(AltKeyX11, DISABLED_AltWithAnAccentKeyLeavesNoAccent)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const struct Step {
        const char* what;
        QStringList keys;  // xdotool's words
        const char16_t* typed;
    } steps[] = {
        {"´ then e, as the layout composes them", {"key", "dead_acute", "key", "e"}, u"é"},
        {"^ then e", {"key", "dead_circumflex", "key", "e"}, u"ê"},
        {"Alt+´ then e", {"key", "alt+dead_acute", "key", "e"}, u"e"},
        {"Alt+´ then ´ and e", {"key", "alt+dead_acute", "key", "dead_acute", "key", "e"}, u"é"},
        {"Alt+^ then ^ and e", {"key", "alt+dead_circumflex", "key", "dead_circumflex", "key", "e"}, u"ê"},
        {"Alt+Shift+´ (a grave) then a", {"key", "alt+dead_grave", "key", "a"}, u"a"},
        {"´ then Alt+E and e", {"key", "dead_acute", "key", "alt+e", "key", "e"}, u"e"},
        {"AltGr+´ (a cedilla) then c",
         {"keydown", "ISO_Level3_Shift", "key", "dead_acute", "keyup", "ISO_Level3_Shift", "key", "c"}, u"ç"},
    };
    Window w;
    ASSERT_TRUE(twtest::activate(&w.window));
    ASSERT_TRUE(twtest::ranonserver("setxkbmap", {"de"}));
    for (const Box& b : {boxes[0], boxes[3]}) {
        QWidget* focus = b.widget(w);
        focus->setFocus(Qt::TabFocusReason);
        b.widget(w);  // the cursor at the end, after the way in selected the text
        for (const Step& s : steps) {
            SCOPED_TRACE(std::string(b.what) + ", " + s.what);
            const QString text = b.text(w) + QString::fromUtf16(s.typed) + "x";
            ASSERT_TRUE(send(s.keys));
            EXPECT_TRUE(twtest::waitequal([&] { return b.text(w); }, text));
            settle(w);
            EXPECT_EQ(w.pressed, "");
            // Alt tapped alone would put the keyboard in the menu bar.
            EXPECT_EQ(QApplication::focusWidget(), focus)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
        }
    }
}

TEST(AltKeyX11Server, AltWithAnAccentKeyLeavesNoAccent)
{
    EXPECT_TRUE(twtest::passesonxserver(QStringLiteral("AltKeyX11.DISABLED_AltWithAnAccentKeyLeavesNoAccent")));
}

}  // namespace
