// Enter on a push button presses that button, as Space does, and no other: in a plain dialog with
// a default button (Qt's own buttons, auto default or not), in a window that is no dialog, and in
// a message box. Enter in a text box still presses the dialog's default button. A held Enter
// presses once, wherever its repeats go.
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/msgbox.h"
#include "platform/portal.h"
#include "support/keyboard.h"

namespace {

// A window with a text box and three buttons, OK the dialog's default (when it is a dialog). Each
// click is noted by the button's name.
struct Window {
    explicit Window(bool dialog, bool autodefault)
    {
        window.reset(dialog ? new QDialog : new QWidget);
        auto* lay = new QVBoxLayout(window.get());
        box = new QLineEdit(window.get());
        box->setObjectName("box");
        lay->addWidget(box);
        for (const char* name : {"ok", "cancel", "other"}) {
            auto* b = new QPushButton(QString::fromLatin1(name), window.get());
            b->setObjectName(name);
            b->setAutoDefault(autodefault);
            lay->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, [this, name] { clicks += std::string(clicks.empty() ? "" : " ") + name; });
        }
        button("ok")->setDefault(true);
    }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    std::unique_ptr<QWidget> window;
    QLineEdit* box = nullptr;
    std::string clicks;
};

struct Press {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};
const Press enters[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier}};

TEST(EnterKey, EnterOnAButtonPressesThatButtonAlone)
{
    struct Case {
        const char* what;
        bool dialog, autodefault;
        const char* focus;  // the widget the keyboard is put on
        const char* clicks;
    } cases[] = {
        {"a dialog, its buttons not auto default: Cancel", true, false, "cancel", "cancel"},
        {"a dialog, its buttons not auto default: another button", true, false, "other", "other"},
        {"a dialog, its buttons auto default: Cancel", true, true, "cancel", "cancel"},
        {"a dialog: the default button itself", true, false, "ok", "ok"},
        {"a dialog: the text box presses the default", true, false, "box", "ok"},
        {"a window that is no dialog: Cancel", false, false, "cancel", "cancel"},
        {"a window that is no dialog: the text box presses nothing", false, false, "box", ""},
    };
    for (const Case& c : cases) {
        for (const Press& p : enters) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.what);
            Window w(c.dialog, c.autodefault);
            ASSERT_TRUE(twtest::activate(w.window.get()));
            QWidget* focus = w.window->findChild<QWidget*>(c.focus);
            focus->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), focus) << twtest::focusname();
            twtest::press(p.key, p.mods);
            EXPECT_EQ(w.clicks, c.clicks);
        }
    }
}

// The key held down: the window system repeats it as a release and a press of one moment, marked
// as a repeat or not (the toolkit misses the mark when it reads the release before the press has
// come); only the first press presses the button. Two presses of the key, each let go, press twice.
TEST(EnterKey, AHeldEnterPressesOnce)
{
    struct Key {
        bool press;
        quint64 at;
        bool repeat;
    };
    const struct Case {
        const char* what;
        std::vector<Key> keys;
        const char* clicks;
    } cases[] = {
        {"held, its repeats marked",
         {{true, 100, false}, {false, 600, true}, {true, 600, true}, {false, 640, true}, {true, 640, true}, {false, 700, false}},
         "other"},
        {"held, its repeats not marked",
         {{true, 100, false}, {false, 600, false}, {true, 600, false}, {false, 640, false}, {true, 640, false}, {false, 700, false}},
         "other"},
        {"pressed twice", {{true, 100, false}, {false, 180, false}, {true, 400, false}, {false, 480, false}}, "other other"},
    };
    for (const Case& c : cases) {
        for (const bool dialog : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (dialog ? ", a dialog" : ", a window that is no dialog"));
            Window w(dialog, true);
            ASSERT_TRUE(twtest::activate(w.window.get()));
            w.button("other")->setFocus(Qt::TabFocusReason);
            for (const Key& k : c.keys) {
                QKeyEvent e(k.press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                            QStringLiteral("\r"), k.repeat);
                e.setTimestamp(k.at);
                QApplication::sendEvent(QApplication::focusWidget(), &e);
            }
            EXPECT_EQ(w.clicks, c.clicks);
        }
    }
}

// A second window that a button of the first opens, modal over it, the keyboard put in its box
// or its text area; its OK is its default. The first window's `opener` buttons open it (its
// default OK too, pressed by Enter in its box).
struct Opened {
    Opened(Window& first, std::initializer_list<const char*> openers, const char* focus) : window(true, false)
    {
        text = new QPlainTextEdit(window.window.get());
        text->setObjectName("text");
        window.window->layout()->addWidget(text);
        for (const char* name : openers) {
            QObject::connect(first.button(name), &QPushButton::clicked, [this, focus] {
                window.window->setWindowModality(Qt::ApplicationModal);
                window.window->show();
                window.window->activateWindow();
                window.window->findChild<QWidget*>(focus)->setFocus(Qt::TabFocusReason);
            });
        }
    }
    Window window;
    QPlainTextEdit* text = nullptr;
};

// Enter held down: pressed, repeated as the window system repeats it (a release and a press,
// each marked as a repeat), let go. Once the press has pressed a button, the repeats press nothing
// and type nothing, wherever the keyboard has gone: the window the button opened, its box (whose
// Enter presses its default button) or its text area. A new press after the key was let go
// works as always.
TEST(EnterKey, TheRepeatsOfAnEnterThatPressedAButtonPressNothing)
{
    struct Case {
        const char* what;
        const char* focus;    // where the keyboard is in the first window
        const char* opened;   // where the second window puts it (nullptr: the button opens nothing)
        bool again;           // pressed once more after the key was let go
        const char* first;    // the first window's clicks
        const char* second;   // the second window's clicks
        const char* typed;    // the text in the second window's text area
    } cases[] = {
        {"a button that keeps the keyboard", "other", nullptr, false, "other", "", ""},
        {"a button that keeps the keyboard, pressed again", "other", nullptr, true, "other other", "", ""},
        {"a button that opens a dialog, the keyboard in its box", "other", "box", false, "other", "", ""},
        {"a button that opens a dialog, the keyboard in its box, pressed again", "other", "box", true, "other", "ok", ""},
        {"a button that opens a dialog, the keyboard on its Cancel", "other", "cancel", false, "other", "", ""},
        {"a button that opens a dialog, the keyboard in its text area", "other", "text", false, "other", "", ""},
        {"a button that opens a dialog, the keyboard in its text area, pressed again", "other", "text", true, "other", "", "\n"},
        {"a box whose default button opens a dialog", "box", "box", false, "ok", "", ""},
        {"a box whose default button opens a dialog, pressed again", "box", "box", true, "ok", "ok", ""},
    };
    for (const Case& c : cases) {
        for (const Press& p : enters) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.what);
            Window first(true, false);
            std::unique_ptr<Opened> second;
            if (c.opened) {
                second = std::make_unique<Opened>(first, std::initializer_list<const char*>{"other", "ok"}, c.opened);
            }
            ASSERT_TRUE(twtest::activate(first.window.get()));
            QWidget* focus = first.window->findChild<QWidget*>(c.focus);
            focus->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), focus) << twtest::focusname();
            twtest::keydown(p.key, p.mods);
            if (second) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == second->window.window.get(); }, 5000));
                ASSERT_EQ(twtest::focusname(), c.opened);
            }
            twtest::keyrepeats(p.key, 25, p.mods);
            twtest::keyup(p.key, p.mods);
            if (c.again) {
                twtest::press(p.key, p.mods);
            }
            EXPECT_EQ(first.clicks, c.first);
            if (second) {
                EXPECT_EQ(second->window.clicks, c.second);
                EXPECT_EQ(second->window.box->text(), "");
                EXPECT_EQ(second->text->toPlainText().toStdString(), c.typed);
            }
        }
    }
}

// Held where it presses no button (a text area), the key's repeats are the window's: each types
// a line break. Held on a button it reached by a repeat, it presses nothing there.
TEST(EnterKey, AHeldEnterThatPressedNoButtonRepeatsAsTheWindowTakesIt)
{
    for (const Press& p : enters) {
        SCOPED_TRACE(p.what);
        Window w(false, false);
        auto* text = new QPlainTextEdit(w.window.get());
        w.window->layout()->addWidget(text);
        ASSERT_TRUE(twtest::activate(w.window.get()));
        text->setFocus(Qt::TabFocusReason);
        twtest::keydown(p.key, p.mods);
        twtest::keyrepeats(p.key, 3, p.mods);
        w.button("other")->setFocus(Qt::TabFocusReason);
        twtest::keyrepeats(p.key, 3, p.mods);
        twtest::keyup(p.key, p.mods);
        EXPECT_EQ(text->toPlainText().toStdString(), "\n\n\n\n");
        EXPECT_EQ(w.clicks, "");
    }
}

// The key let go in the moment a button's dialog came: the release went to the first window,
// which the dialog shut off from the keyboard, and never reached the program. The next press,
// in the dialog, is a new press (a repeat always comes after a release): it presses the
// dialog's default button, no key lost.
TEST(EnterKey, APressAfterAReleaseThatNeverCameWorks)
{
    for (const Press& p : enters) {
        SCOPED_TRACE(p.what);
        Window first(true, false);
        Opened second(first, {"other"}, "box");
        ASSERT_TRUE(twtest::activate(first.window.get()));
        first.button("other")->setFocus(Qt::TabFocusReason);
        twtest::keydown(p.key, p.mods);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == second.window.window.get(); }, 5000));
        // The release, as the window system gives it to the window it came from: dropped there.
        QTest::simulateEvent(first.window->windowHandle(), false, p.key, p.mods, QStringLiteral("\r"), false);
        twtest::press(p.key, p.mods);
        EXPECT_EQ(first.clicks, "other");
        EXPECT_EQ(second.window.clicks, "ok");
    }
}

// A tool button that takes the keyboard is pressed by Enter as a push button is.
TEST(EnterKey, EnterOnAToolButtonPressesIt)
{
    Window w(true, false);
    auto* tool = new QToolButton(w.window.get());
    tool->setObjectName("tool");
    tool->setFocusPolicy(Qt::StrongFocus);
    w.window->layout()->addWidget(tool);
    QObject::connect(tool, &QToolButton::clicked, [&w] { w.clicks += "tool"; });
    ASSERT_TRUE(twtest::activate(w.window.get()));
    tool->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tool) << twtest::focusname();
    twtest::press(Qt::Key_Return);
    EXPECT_EQ(w.clicks, "tool");
}

// A question whose default is No, the keyboard on Yes: Enter answers Yes.
TEST(EnterKey, EnterInAMessageBoxAnswersWithTheButtonThatHasTheKeyboard)
{
    for (const Press& p : enters) {
        SCOPED_TRACE(p.what);
        std::unique_ptr<QMessageBox> box =
            tw::msgboxwindow("Delete the grade?", tw::mb::YesNo | tw::mb::DefaultButton2, "Delete Portal");
        ASSERT_TRUE(twtest::activate(box.get()));
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        yes->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), yes) << twtest::focusname();
        twtest::press(p.key, p.mods);
        EXPECT_EQ(box->clickedButton(), yes);
        EXPECT_FALSE(box->isVisible());
    }
}

}  // namespace

namespace portalrule {

// A portal with a text box and two buttons, neither named the default; `nodefault` says whether
// the portal takes Enter in a box as pressing no button.
class Portal : public tw::PortalDialog {
public:
    explicit Portal(bool nodefault)
    {
        if (nodefault) {
            enterpressesnodefault();
        }
        auto* lay = new QVBoxLayout(this);
        box = new QLineEdit(this);
        lay->addWidget(box);
        for (const char* name : {"first", "second"}) {
            auto* b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(name);
            lay->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, [this, name] { clicks += name; });
        }
    }
    QLineEdit* box = nullptr;
    std::string clicks;
};

// Qt makes a dialog's first button its default as it shows: Enter in a box presses it, unless the
// portal says Enter in a box presses none. Enter on a button presses that one either way.
TEST(EnterKey, APortalWhoseEnterInABoxPressesNoButtonHasNoDefault)
{
    struct Case {
        bool nodefault;
        const char* focus;
        const char* clicks;
    } cases[] = {
        {false, "box", "first"},
        {true, "box", ""},
        {true, "second", "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nodefault ? "no default, " : "Qt's default, ") + c.focus);
        Portal w(c.nodefault);
        w.box->setObjectName("box");
        ASSERT_TRUE(twtest::activate(&w));
        QWidget* focus = w.findChild<QWidget*>(c.focus);
        focus->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focus) << twtest::focusname();
        twtest::press(Qt::Key_Return);
        EXPECT_EQ(w.clicks, c.clicks);
    }
}

}  // namespace portalrule
