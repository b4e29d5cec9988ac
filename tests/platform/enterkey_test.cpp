// Enter on a push button presses that button, as Space does, and no other: in a plain dialog with
// a default button (Qt's own buttons, auto default or not), in a window that is no dialog, and in
// a message box. Enter in a text box still presses the dialog's default button. A held Enter
// presses once.
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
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
