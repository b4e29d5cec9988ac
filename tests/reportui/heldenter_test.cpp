// A held Enter on a button that opens the title prompt: the press opens the prompt, and the key's
// repeats, which the window system sends to the prompt's box that now has the keyboard, press
// nothing there (not its Continue, the box's default) and type nothing, until the key is let go.
// Tried on the real path: the windows opened as the program opens them (the Points Portal from
// Compute Avg. > Use Current Weights/Rounding Settings > Change Weights, the Printer Portal from
// Print Full Class), the keyboard put on the button, the key held down to the focused widget.
// A new press after the key was let go continues as always.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "app/programstart.h"
#include "gradingwin/frmoptions.h"
#include "gradingwin/frmpoints.h"
#include "gradingwin/gradingwintest.h"
#include "reportengine/printmsg.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "support/keyboard.h"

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

}  // namespace
