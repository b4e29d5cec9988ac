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

#include "platform/msgbox.h"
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

// The key held down: the window system repeats the press; only the first presses the button.
TEST(EnterKey, AHeldEnterPressesOnce)
{
    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "a dialog" : "a window that is no dialog");
        Window w(dialog, true);
        ASSERT_TRUE(twtest::activate(w.window.get()));
        w.button("other")->setFocus(Qt::TabFocusReason);
        for (const bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            if (repeat) {
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
                QApplication::sendEvent(QApplication::focusWidget(), &release);
            }
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
        EXPECT_EQ(w.clicks, "other");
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
