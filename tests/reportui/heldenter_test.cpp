// A held Enter on a button that opens the title prompt: the press opens the prompt, and the key's
// repeats, which the window system sends to the prompt's box that now has the keyboard, press
// nothing there (not its Continue, the box's default) and type nothing, until the key is let go.
// Tried on the real path: the windows opened as the program opens them (the Points Portal from
// Compute Avg. > Use Current Weights/Rounding Settings > Change Weights, the Printer Portal from
// Print Full Class), the keyboard put on the button, the key held down to the focused widget.
// A new press after the key was let go continues as always.
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "app/programstart.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/gradingwintest.h"
#include "reportengine/printmsg.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "support/keyboard.h"
#include "support/realboxes.h"

namespace {

using namespace tw;

class HeldEnter : public twtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (QWidget* t : QApplication::topLevelWidgets()) {
            before.insert(t);
        }
        installportals();
        start();
        // Points counted for the Points Portal, and marks for the Printer Portal's reports.
        ClassRec c = twtest::gradedclass({{"T ", 100}, {"Q ", 50}, {"X ", 10}}, {{"90", "40", "5"}, {"70", "45", "0"}},
                                         pointsnapshot(2));
        w = openfile(writeclass("HELD.TLK", c));
        ASSERT_TRUE(w);
    }

    void TearDown() override
    {
        // Every window the test opened goes, so the next starts as this one did.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QPointer<QWidget>> left;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (!before.count(t) && t != frame.get()) {
                left.emplace_back(t);
            }
        }
        for (const QPointer<QWidget>& t : left) {
            if (t) {
                t->hide();
            }
        }
        WindowTest::TearDown();
        for (const QPointer<QWidget>& t : left) {
            delete t.data();
        }
    }

    // The Points Portal as the teacher reaches it: Compute Avg. > Use Current Weights/Rounding
    // Settings, Tab to Change Weights, Enter.
    frmpoints* pointsportal()
    {
        ScriptedModal summary([](QDialog& d) {
            auto* o = dynamic_cast<frmoptions*>(&d);
            ASSERT_TRUE(o) << d.objectName().toStdString();
            ASSERT_TRUE(twtest::activate(o));
            for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != o->Change1; ++tabs) {
                twtest::press(Qt::Key_Tab);
            }
            ASSERT_EQ(QApplication::focusWidget(), o->Change1) << twtest::focusname();
            twtest::press(Qt::Key_Return);
        });
        w->item("mnuoptions")->trigger();
        return dynamic_cast<frmpoints*>(findportal("frmpoints"));
    }

    // The Printer Portal as Print Full Class opens it, its full-class report chosen.
    frmprintall* printerportal()
    {
        w->item("mnuView")->trigger();
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<frmprintall*>(t); p && p->isVisible()) {
                p->allgrades->click();
                return p;
            }
        }
        return nullptr;
    }

    static frmprintpre* preview()
    {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<frmprintpre*>(t); p && p->isVisible()) {
                return p;
            }
        }
        return nullptr;
    }

    Form1* w = nullptr;
    std::set<QWidget*> before;
};

TEST_F(HeldEnter, TheTitlePromptTakesNoRepeatOfTheEnterThatOpenedIt)
{
    struct Case {
        const char* what;
        std::function<QAbstractButton*()> open;  // opens the window, gives its button
        bool previews;                                     // Continue opens the preview (else Print to File)
    };
    const Case cases[] = {
        {"the Points Portal's Print",
         [this]() -> QAbstractButton* {
             frmpoints* p = pointsportal();
             return p ? p->print : nullptr;
         },
         false},
        {"the Printer Portal's Preview",
         [this]() -> QAbstractButton* {
             frmprintall* p = printerportal();
             return p ? p->preview : nullptr;
         },
         true},
        {"the Printer Portal's Print",
         [this]() -> QAbstractButton* {
             frmprintall* p = printerportal();
             return p ? p->prints : nullptr;
         },
         false},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Case& c : cases) {
        for (const auto& [key, mods] : enters) {
            SCOPED_TRACE(std::string(c.what) + (key == Qt::Key_Return ? ", Enter" : ", the keypad's Enter"));
            QAbstractButton* button = c.open();
            ASSERT_TRUE(button);
            QWidget* window = button->window();
            ASSERT_TRUE(twtest::activate(window));
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), button) << twtest::focusname();
            dialogs.saves.clear();
            dialogs.files = {std::nullopt};  // Print to File, if it came: cancelled
            int prompts = 0;
            int continued = 0;
            bool held = false;
            ScriptedModal prompt([&](QDialog& d) {
                auto* m = qobject_cast<printmsg*>(&d);
                ASSERT_TRUE(m) << "not the title prompt: " << d.objectName().toStdString();
                ++prompts;
                QObject::connect(m->continue_, &QPushButton::clicked, [&] { ++continued; });
                // As its own loop would: the prompt takes the keyboard, in its box.
                ASSERT_TRUE(twtest::activate(m));
                ASSERT_EQ(QApplication::focusWidget(), m->Text1) << twtest::focusname();
                const QString title = m->Text1->text();
                // The key still down: its repeats come here, to the box.
                twtest::keyrepeats(key, 25, mods);
                EXPECT_TRUE(m->isVisible()) << "the repeats closed the prompt";
                EXPECT_EQ(continued, 0) << "the repeats pressed Continue";
                EXPECT_TRUE(dialogs.saves.empty()) << "Print to File came";
                EXPECT_EQ(QApplication::focusWidget(), m->Text1) << twtest::focusname();
                EXPECT_EQ(m->Text1->text(), title);
                twtest::keyup(key, mods);
                held = true;
                // Let go and pressed again: Continue.
                if (m->isVisible()) {
                    twtest::press(key, mods);
                }
                EXPECT_EQ(continued, 1) << "a new press is a press";
                EXPECT_FALSE(m->isVisible());
            });
            twtest::keydown(key, mods);
            EXPECT_TRUE(held) << "the press opened no title prompt";
            EXPECT_EQ(prompts, 1);
            EXPECT_EQ(continued, 1);
            if (c.previews) {
                frmprintpre* pre = preview();
                EXPECT_TRUE(pre) << "the new press opened no preview";
                if (pre) {
                    pre->close();
                }
                EXPECT_TRUE(dialogs.saves.empty());
            } else {
                EXPECT_EQ(dialogs.saves.size(), 1u) << "the new press printed to no file";
                if (!dialogs.saves.empty()) {
                    EXPECT_EQ(dialogs.saves.front().title, "Print to File");
                }
            }
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// Highlights a menu item as the teacher reaches it: its menu opened from the menu bar, each
// submenu on the way opened as it is highlighted. The open menu is the item's.
void highlight(QAction* item)
{
    auto containing = [](QAction* a) -> QMenu* {
        for (QObject* o : a->associatedObjects()) {
            if (auto* m = qobject_cast<QMenu*>(o)) {
                return m;
            }
        }
        return nullptr;
    };
    std::vector<QMenu*> menus;
    for (QMenu* m = containing(item); m; m = containing(m->menuAction())) {
        menus.insert(menus.begin(), m);
    }
    ASSERT_FALSE(menus.empty());
    QMenuBar* bar = nullptr;
    for (QObject* o : menus.front()->menuAction()->associatedObjects()) {
        bar = bar ? bar : qobject_cast<QMenuBar*>(o);
    }
    ASSERT_TRUE(bar && bar->isVisible());
    bar->setActiveAction(menus.front()->menuAction());
    for (std::size_t i = 1; i < menus.size(); ++i) {
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(open, menus[i - 1]);
        open->setActiveAction(menus[i]->menuAction());
        // The submenu opens by itself once highlighted, else by the Right arrow.
        if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menus[i]; }, 1000)) {
            twtest::press(Qt::Key_Right);
        }
    }
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_EQ(open, menus.back()) << (open ? open->title().toStdString() : "no menu") << " is open, not "
                                  << menus.back()->title().toStdString();
    menus.back()->setActiveAction(item);
}

// Enter held on a menu item that opens a window: the press chooses the item, and its repeats,
// which go to the window that opened, do nothing there until the key is let go: the window stays
// open as it came (its box as it was, its default button not pressed, no note), the Save dialog
// (shown as the teacher sees it) too, with no question to replace the file.
TEST_F(HeldEnter, AHeldEnterOnAMenuItemOpensItsWindowAndNoMore)
{
    // A box that comes for real (Qt's own "already exists" question) is noted and shut.
    twtest::RealBoxes real;
    struct Case {
        const char* what;
        const char* item;
        const char* opens;  // the window's object name ("" the Save dialog)
    } cases[] = {
        {"File > Save As...", "mnusaveas", ""},
        {"Compute Avg. > Use Current Weights/Rounding Settings", "mnuoptions", "frmoptions"},
        {"File > Password a File > Enter Password", "mnupassenter", "frmpassword"},
        {"File > Class Information", "mnuclassinfo", "frmclassinfo"},
        {"File > Printer Margins", "mnumargins", "frmmargins"},
        {"File > Printer Font", "mnuFont", "FontChooser"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(twtest::activate(frame.get()));
        boxes.shown.clear();
        real.texts.clear();
        std::vector<std::string> opened;
        auto held = [&](QWidget& window) {
            opened.push_back(window.objectName().toStdString());
            ASSERT_TRUE(twtest::activate(&window));
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            const QString was = box ? box->text() : QString();
            twtest::keyrepeats(Qt::Key_Return, 25);
            EXPECT_TRUE(window.isVisible()) << "the repeats shut the window";
            if (box) {
                EXPECT_EQ(box->text(), was);
            }
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
            EXPECT_TRUE(real.texts.empty()) << real.texts.front();
            twtest::keyup(Qt::Key_Return);
        };
        dialogs.drive = [&](QFileDialog& d) {
            d.setObjectName(QString());
            held(d);
        };
        ScriptedModal modal([&](QDialog& d) { held(d); });
        QAction* item = w->item(c.item);
        ASSERT_TRUE(item && item->isEnabled());
        ASSERT_NO_FATAL_FAILURE(highlight(item));
        twtest::keydown(Qt::Key_Return);
        dialogs.drive = nullptr;
        EXPECT_EQ(opened, std::vector<std::string>{c.opens});
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
