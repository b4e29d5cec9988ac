// Enter on a push button presses that button, as Space does, and no other: in a plain dialog with
// a default button (Qt's own buttons, auto default or not), in a window that is no dialog, and in
// a message box. Enter in a text box still presses the dialog's default button. A held Enter
// does one thing, wherever its repeats go: a button pressed, a menu's item, a list's entry or a
// completion chosen; in a text it types a line break a repeat, in a grid it goes on as the grid
// takes it.
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/commondialog.h"
#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "support/keyboard.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "support/xserver.h"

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
// in the dialog, is a new press (a repeat always comes after a release): it works as any press,
// and the rule starts afresh from it: held in a text area it types a line break a repeat, held
// on a button it presses once.
TEST(EnterKey, APressAfterAReleaseThatNeverCameWorks)
{
    struct Case {
        const char* what;
        const char* focus;  // where the keyboard is in the dialog for the new press
        int repeats;        // of the new press, before it is let go
        const char* clicks; // the dialog's
        const char* typed;  // in its text area
    } cases[] = {
        {"a press in its box", "box", 0, "ok", ""},
        {"a press in its box, held", "box", 5, "ok", ""},
        {"a press on its Cancel, held", "cancel", 5, "cancel", ""},
        {"a press in its text area, held", "text", 3, "", "\n\n\n\n"},
    };
    for (const Case& c : cases) {
        for (const Press& p : enters) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.what);
            Window first(true, false);
            Opened second(first, {"other"}, "box");
            ASSERT_TRUE(twtest::activate(first.window.get()));
            first.button("other")->setFocus(Qt::TabFocusReason);
            twtest::keydown(p.key, p.mods);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == second.window.window.get(); }, 5000));
            // The release, as the window system gives it to the window it came from: dropped there.
            QTest::simulateEvent(first.window->windowHandle(), false, p.key, p.mods, QStringLiteral("\r"), false);
            second.window.window->findChild<QWidget*>(c.focus)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(twtest::focusname(), c.focus);
            twtest::keydown(p.key, p.mods);
            twtest::keyrepeats(p.key, c.repeats, p.mods);
            twtest::keyup(p.key, p.mods);
            EXPECT_EQ(first.clicks, "other");
            EXPECT_EQ(second.window.clicks, c.clicks);
            EXPECT_EQ(second.text->toPlainText().toStdString(), c.typed);
        }
    }
}

// A window where Enter chooses: the keyboard's text area, and the widget Enter chooses in. The
// choice is noted, then hands the keyboard on as a choice does: back to the text area (as a
// field chosen from a list goes into the letter), or into the box of a dialog it opens.
struct Chooser {
    explicit Chooser(bool opens) : opens(opens)
    {
        auto* lay = new QVBoxLayout(&window);
        text = new QPlainTextEdit(&window);
        text->setObjectName("text");
        lay->addWidget(text);
    }
    void choose()
    {
        ++chosen;
        if (opens) {
            dialog.window->setWindowModality(Qt::ApplicationModal);
            dialog.window->show();
            dialog.window->activateWindow();
            dialog.box->setFocus(Qt::TabFocusReason);
        } else {
            // Once the pop-up that chose has shut, as a window gives it back.
            QTimer::singleShot(0, text, [this] {
                window.activateWindow();
                text->setFocus(Qt::OtherFocusReason);
            });
        }
    }
    bool opens;
    QWidget window;
    QPlainTextEdit* text = nullptr;
    Window dialog{true, false};
    int chosen = 0;
};

struct Chooses {
    const char* what;
    // Builds the widget in the window (shown and active) and puts the keyboard on the choice.
    std::function<void(Chooser&)> reach;
};

std::vector<Chooses> choosers()
{
    return {
        {"a button",
         [](Chooser& c) {
             auto* b = new QPushButton("Choose", &c.window);
             c.window.layout()->addWidget(b);
             b->show();
             QObject::connect(b, &QPushButton::clicked, [&c] { c.choose(); });
             b->setFocus(Qt::TabFocusReason);
         }},
        {"a menu's item",
         [](Chooser& c) {
             auto* menu = new QMenu(&c.window);
             menu->addAction("First");
             QAction* second = menu->addAction("Second");
             QObject::connect(second, &QAction::triggered, [&c] { c.choose(); });
             c.text->setFocus(Qt::TabFocusReason);
             menu->popup(c.window.mapToGlobal(QPoint(10, 10)));
             menu->setActiveAction(second);
         }},
        {"a menu bar's menu, opened by its letter",
         [](Chooser& c) {
             auto* bar = new QMenuBar(&c.window);
             c.window.layout()->setMenuBar(bar);
             bar->show();
             QMenu* file = bar->addMenu("&File");
             QAction* save = file->addAction("&Save");
             QObject::connect(save, &QAction::triggered, [&c] { c.choose(); });
             c.text->setFocus(Qt::TabFocusReason);
             twtest::press(Qt::Key_F, Qt::AltModifier);
             ASSERT_EQ(QApplication::activePopupWidget(), file) << "Alt+F opened no menu";
             file->setActiveAction(save);
         }},
        {"a box's list",
         [](Chooser& c) {
             auto* box = new QComboBox(&c.window);
             box->addItems({"<Last Name>", "<First Name>", "<Date>"});
             c.window.layout()->addWidget(box);
             box->show();
             QObject::connect(box, &QComboBox::activated, [&c] { c.choose(); });
             box->setFocus(Qt::TabFocusReason);
             twtest::press(Qt::Key_Down, Qt::AltModifier);
             ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+Down opened no list";
             twtest::heldkey(true, Qt::Key_Down, Qt::NoModifier, false);
             twtest::heldkey(false, Qt::Key_Down, Qt::NoModifier, false);
         }},
        {"a completion",
         [](Chooser& c) {
             auto* line = new QLineEdit(&c.window);
             c.window.layout()->addWidget(line);
             line->show();
             auto* completer = new QCompleter(QStringList{"apple", "apricot"}, line);
             line->setCompleter(completer);
             QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), [&c] { c.choose(); });
             line->setFocus(Qt::TabFocusReason);
             twtest::typekeys("ap");
             ASSERT_TRUE(QApplication::activePopupWidget()) << "typing showed no completions";
             twtest::heldkey(true, Qt::Key_Down, Qt::NoModifier, false);
             twtest::heldkey(false, Qt::Key_Down, Qt::NoModifier, false);
         }},
        {"a list's entry",
         [](Chooser& c) {
             auto* list = new QListWidget(&c.window);
             list->addItems({"Period 1", "Period 2", "Period 3"});
             c.window.layout()->addWidget(list);
             list->show();
             QObject::connect(list, &QListWidget::itemActivated, [&c] { c.choose(); });
             list->setFocus(Qt::TabFocusReason);
             list->setCurrentRow(1);
         }},
    };
}

// Enter held where it chooses: the first press chooses once, and the key's repeats choose nothing
// more and do nothing where the choice sent the keyboard (no line breaks in the text area, no
// press of the opened dialog's default button), until the key is let go. A new press then works
// there as always.
TEST(EnterKey, TheRepeatsOfAnEnterThatChoseDoNothing)
{
    for (const Chooses& way : choosers()) {
        for (const bool opens : {false, true}) {
            for (const Press& p : enters) {
                SCOPED_TRACE(std::string(way.what) + (opens ? ", opening a dialog, " : ", back to the text, ") + p.what);
                Chooser c(opens);
                ASSERT_TRUE(twtest::activate(&c.window));
                ASSERT_NO_FATAL_FAILURE(way.reach(c));
                ASSERT_EQ(c.chosen, 0);
                twtest::keydown(p.key, p.mods);
                ASSERT_EQ(c.chosen, 1) << "the press chose nothing";
                QWidget* keyboard = opens ? static_cast<QWidget*>(c.dialog.box) : c.text;
                ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == keyboard; }, 5000))
                    << "the keyboard went to " << twtest::focusname();
                twtest::keyrepeats(p.key, 20, p.mods);
                twtest::keyup(p.key, p.mods);
                EXPECT_EQ(c.chosen, 1);
                EXPECT_EQ(c.text->toPlainText().toStdString(), "");
                EXPECT_EQ(c.dialog.clicks, "");
                EXPECT_EQ(c.dialog.window->isVisible(), opens);
                EXPECT_FALSE(QApplication::activePopupWidget());
                twtest::press(p.key, p.mods);
                EXPECT_EQ(c.text->toPlainText().toStdString(), opens ? "" : "\n") << "a new press is a press";
                EXPECT_EQ(c.dialog.clicks, opens ? "ok" : "");
            }
        }
    }
}

// Held in a grid, the key's repeats are the grid's: where Enter moves on (to the next row), each
// repeat moves on again; in a dialog, where the press went on to the default button, that button
// is pressed once and the repeats move nowhere. Let go, the rule is as before the hold: held in a
// text area the key types a line break a repeat, held on a button it presses once.
TEST(EnterKey, AHeldEnterInAGridRepeatsAsTheGridTakesIt)
{
    struct Case {
        const char* what;
        bool dialog;
        int row;             // the grid's row after the hold, from row 1
        const char* clicks;  // the window's, the hold and the presses after it
    } cases[] = {
        {"a window that is no dialog", false, 6, "other"},
        {"a dialog", true, 2, "ok other"},
    };
    for (const Case& c : cases) {
        for (const Press& p : enters) {
            SCOPED_TRACE(std::string(c.what) + ", " + p.what);
            Window w(c.dialog, false);
            auto* grid = new tw::FlexGrid(w.window.get());
            grid->setRows(10);
            grid->setCols(2);
            grid->grid().setFixedRows(1);
            grid->grid().setFixedCols(0);
            w.window->layout()->addWidget(grid);
            QObject::connect(grid, &QAbstractItemView::activated, [grid] { grid->setRow(grid->Row() + 1); });
            auto* text = new QPlainTextEdit(w.window.get());
            w.window->layout()->addWidget(text);
            ASSERT_TRUE(twtest::activate(w.window.get()));
            grid->setFocus(Qt::TabFocusReason);
            grid->setRow(1);
            grid->setCol(0);
            twtest::keydown(p.key, p.mods);
            twtest::keyrepeats(p.key, 4, p.mods);
            twtest::keyup(p.key, p.mods);
            EXPECT_EQ(grid->Row(), c.row);
            text->setFocus(Qt::TabFocusReason);
            twtest::keydown(p.key, p.mods);
            twtest::keyrepeats(p.key, 2, p.mods);
            twtest::keyup(p.key, p.mods);
            EXPECT_EQ(text->toPlainText().toStdString(), "\n\n\n");
            w.button("other")->setFocus(Qt::TabFocusReason);
            twtest::keydown(p.key, p.mods);
            twtest::keyrepeats(p.key, 3, p.mods);
            twtest::keyup(p.key, p.mods);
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

namespace realkeys {

// Counts Enter's presses that reach a file dialog's widgets, and sees Enter let go.
class DialogPresses : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            letgo = letgo || (k->key() == Qt::Key_Return && !k->isAutoRepeat());
        }
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            auto* w = qobject_cast<QWidget*>(o);
            if (k->key() == Qt::Key_Return && w && qobject_cast<QFileDialog*>(w->window()) && o == QApplication::focusWidget()) {
                ++presses;
            }
        }
        return false;
    }
    int presses = 0;
    bool letgo = false;  // the key let go has reached the program: every repeat is in
};

// Run only by the next test, in a program of its own on a virtual X server: Enter held down with
// real keys (xdotool) on a menu item that opens the Save dialog, as the teacher sees it, over a
// file that exists. The key's repeats reach the dialog's name box and do nothing there: the
// dialog stays open, its name as it was, and no question to replace the file comes.
TEST(EnterKeyX11, DISABLED_AHeldEnterOnAMenuItemLeavesItsSaveDialogOpen)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(twtest::installed("xdotool"));
    twtest::TempDir folder;
    twtest::spit(folder.file("Sample8.TLK"), "class");
    // Nobody scripts the dialog here: it is the real one.
    const auto hook = tw::setunanswered({});
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    lay->setMenuBar(bar);
    lay->addWidget(new QPlainTextEdit(&window));
    QMenu* file = bar->addMenu("&File");
    QAction* saveas = file->addAction("Save &As...");
    std::optional<QString> chosen = QStringLiteral("not asked");
    QObject::connect(saveas, &QAction::triggered, [&] {
        tw::FileDialogRequest req;
        req.title = "Save As";
        req.filter = "Data Files (*.tlk)|*.TLK";
        req.defaultext = "TLK";
        req.initdir = QString::fromStdString(folder.path());
        req.filename = QString::fromStdString(folder.file("Sample8.TLK"));
        req.overwriteprompt = true;
        chosen = tw::ShowSave(req);
    });
    window.resize(400, 300);
    ASSERT_TRUE(twtest::activate(&window));
    bar->setActiveAction(file->menuAction());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(saveas);
    QCoreApplication::processEvents();

    DialogPresses seen;
    qApp->installEventFilter(&seen);
    QProcess keys;
    keys.start("sh", {"-c", "xdotool keydown Return && sleep 2 && xdotool keyup Return"});
    ASSERT_TRUE(keys.waitForStarted(5000));
    // While the dialog runs: the window manager's part (it takes the keyboard), the key let go
    // (its release in the program, every repeat before it), and then the dialog as the repeats
    // left it, which is then cancelled.
    bool opened = false, openafter = false;
    QString name, namebefore;
    std::vector<std::string> boxes;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(m->text().toStdString());
            m->reject();
            return;
        }
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (d && !opened) {
            opened = true;
            namebefore = d->findChild<QLineEdit*>("fileNameEdit")->text();
            d->activateWindow();
        }
        if ((keys.state() == QProcess::NotRunning && seen.letgo) || clock.elapsed() > 20000) {
            if (d) {
                openafter = d->isVisible();
                name = d->findChild<QLineEdit*>("fileNameEdit")->text();
                d->reject();
            }
            look.stop();
        }
    });
    look.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !look.isActive(); }, 30000));
    keys.waitForFinished(5000);
    qApp->removeEventFilter(&seen);
    tw::setunanswered(hook);
    EXPECT_TRUE(seen.letgo) << "the key let go never reached the program";
    EXPECT_TRUE(opened) << "the press opened no Save dialog";
    EXPECT_GT(seen.presses, 3) << "the key's repeats never reached the dialog";
    EXPECT_TRUE(openafter) << "the repeats shut the dialog";
    EXPECT_EQ(name, namebefore);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(chosen, std::nullopt);
}

TEST(EnterKeyX11Server, AHeldEnterOnAMenuItemLeavesItsSaveDialogOpen)
{
    EXPECT_TRUE(twtest::passesonxserver(QStringLiteral("EnterKeyX11.DISABLED_AHeldEnterOnAMenuItemLeavesItsSaveDialogOpen")));
}

}  // namespace realkeys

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
