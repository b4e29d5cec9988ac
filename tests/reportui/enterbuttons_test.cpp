// Enter on a push button presses that button alone, in every window the class window's menus open
// and in the windows their buttons open in turn: each window is opened as the program opens it,
// the keyboard put on each of its buttons in turn, Enter pressed to the focused widget, and the
// clicks of all the window's buttons watched. Whatever the click opens is closed (modal portals by
// the scripted responder, notes by the scripted boxes, modeless windows after).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/programstart.h"
#include "mainwindow/windowtest.h"
#include "platform/printersetup.h"
#include "support/keyboard.h"

namespace {

using namespace tw;

// How a window is reached: the class window's menu command, then the buttons (or a window's own
// menu commands) pressed in each window that opened, by object name.
using Path = std::vector<std::string>;

std::string pathname(const Path& p)
{
    std::string s;
    for (const std::string& step : p) {
        s += (s.empty() ? "" : " > ") + step;
    }
    return s;
}

// The steps of a path, the windows' names left out.
std::size_t depth(const Path& p)
{
    return std::count_if(p.begin(), p.end(), [](const std::string& step) { return step.rfind('@', 0) != 0; });
}

// A window of the program's own (not Qt's dialogs).
bool ourwindow(const QWidget* w)
{
    return w && std::string(w->metaObject()->className()).rfind("tw::", 0) == 0;
}

std::set<QWidget*> shownwindows()
{
    std::set<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            out.insert(w);
        }
    }
    return out;
}

// The buttons of a window the keyboard can be put on.
std::vector<QAbstractButton*> keyboardbuttons(QWidget* window)
{
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if ((qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) && b->window() == window &&
            b->isVisible() && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) {
            out.push_back(b);
        }
    }
    return out;
}

class EnterButtons : public twtest::WindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The walk presses every button, so the questions and file dialogs its clicks bring are
        // not the test's: each is answered its way out (Cancel, else No; a dialog cancelled).
        testhook = setunanswered([](const QString&) {});
        for (QWidget* t : QApplication::topLevelWidgets()) {
            preexisting.insert(t);
        }
        installportals();
        printer().setoutputfile(QString::fromStdString(data.file("printed.pdf")));
        start();
        ClassRec c = twtest::makeclass(5, 4, 10, 2, 1);
        c.weightsnapshot = "2,0,1,0,1,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2";
        w = openfile(writeclass("E.TLK", c));
        ASSERT_TRUE(w);
        slot = w->slot();
        original = classes[slot];
        // A dialog shown for real (its own event loop, not the scripted one) would wait for ever:
        // it is named and closed.
        watchdog.setInterval(200);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QDialog*>(m); d && !scripted.count(d)) {
                realdialogs.push_back(d->metaObject()->className() + std::string(" ") +
                                      d->windowTitle().toStdString());
                d->reject();
            }
            if (QWidget* p = QApplication::activePopupWidget()) {
                p->close();
            }
        });
        watchdog.start();
    }

    void TearDown() override
    {
        watchdog.stop();
        EXPECT_TRUE(realdialogs.empty()) << "shown for real: " << realdialogs.front();
        WindowTest::TearDown();
        setunanswered(testhook);
        // The windows a refused close left hidden go too, so the next test starts as this one did.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QPointer<QWidget>> left;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (!preexisting.count(t)) {
                left.emplace_back(t);
            }
        }
        for (const QPointer<QWidget>& t : left) {
            delete t.data();
        }
    }

    // Takes the steps of `path` from the class window and calls `at` with the window the last
    // step opened (nothing when it opened none). Every window opened on the way is closed after.
    void reach(const Path& path, const std::function<void(QWidget*)>& at)
    {
        classes[slot] = original;
        curclass = slot;
        scripted.clear();
        arrived = false;
        taken = 0;
        step(w, path, 0, at);
        closenew({});
    }

    void step(QWidget* in, const Path& path, std::size_t i, const std::function<void(QWidget*)>& at)
    {
        if (i == path.size()) {
            arrived = true;
            at(in);
            return;
        }
        // "@name" after a step names the window to go on in, where the step opens more than one.
        const bool named = i + 1 < path.size() && path[i + 1].rfind('@', 0) == 0;
        const std::string want = named ? path[i + 1].substr(1) : std::string();
        const std::size_t next = named ? i + 2 : i + 1;
        const std::set<QWidget*> before = shownwindows();
        // The step may close and delete the window it was taken in (the preview's Exit).
        const QPointer<QWidget> alive(in);
        bool went = false;
        ScriptedModal modal([&](QDialog& d) {
            scripted.insert(&d);
            if (!went && !arrived && (want.empty() || d.objectName().toStdString() == want)) {
                went = true;
                step(&d, path, next, at);
            }
        });
        if (!press(in, path[i])) {
            ADD_FAILURE() << pathname(path) << ": no " << path[i];
            return;
        }
        taken = std::max(taken, next);
        // What the step left for the event loop (a window activated once more) is done first.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (!arrived) {
            // A window shown without a loop of its own: the one with the keyboard, else the
            // first by name. After a modal window that took further steps, the steps go on
            // where it left them (a prompt's Continue that opens the preview).
            std::vector<QWidget*> fresh;
            for (QWidget* n : shownwindows()) {
                if (!before.count(n) && ourwindow(n) && (want.empty() || n->objectName().toStdString() == want)) {
                    fresh.push_back(n);
                }
            }
            std::sort(fresh.begin(), fresh.end(), [](QWidget* a, QWidget* b) {
                return std::pair(a != QApplication::activeWindow(), a->objectName()) <
                       std::pair(b != QApplication::activeWindow(), b->objectName());
            });
            if (!fresh.empty()) {
                const std::size_t from = went ? taken : next;
                went = true;
                step(fresh.front(), path, from, at);
            }
        }
        // A step that opened nothing goes on in the same window (a wizard's next page).
        if (!arrived && !went && in != w && alive && alive->isVisible()) {
            step(in, path, next, at);
        }
        closenew(before);
    }

    // A menu command of the class window, or a button or a menu command of a window.
    bool press(QWidget* in, const std::string& name)
    {
        const QString n = QString::fromStdString(name);
        if (in == w) {
            QAction* a = w->item(n);
            if (!a || !a->isEnabled()) {
                return false;
            }
            a->trigger();
            return true;
        }
        if (auto* b = in->findChild<QAbstractButton*>(n)) {
            b->click();
            return true;
        }
        if (auto* a = in->findChild<QAction*>(n)) {
            a->trigger();
            return true;
        }
        return false;
    }

    // Closes the windows shown since `before`, asked or not.
    static void closenew(const std::set<QWidget*>& before)
    {
        for (QWidget* n : shownwindows()) {
            if (!before.count(n) && n->objectName() != "MDIForm1" && !qobject_cast<MDIForm1*>(n)) {
                QPointer<QWidget> keep(n);
                n->close();
                if (keep && keep->isVisible()) {
                    keep->hide();
                }
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Walks the window `path` opens: Enter on each of its buttons, each time in a window opened
    // afresh. The windows a click opened, not walked yet, are queued with their path.
    void walk(const Path& path, std::deque<Path>& queue, std::set<std::string>& walked)
    {
        std::vector<std::string> names;
        std::vector<std::string> commands;
        std::string window;
        reach(path, [&](QWidget* win) {
            if (!win) {
                return;
            }
            window = win->objectName().toStdString();
            for (QAbstractButton* b : keyboardbuttons(win)) {
                names.push_back(b->objectName().toStdString());
            }
            for (QAction* a : win->findChildren<QAction*>()) {
                if (!a->objectName().isEmpty() && a->isEnabled() && !a->menu() && !a->isSeparator()) {
                    commands.push_back(a->objectName().toStdString());
                }
            }
        });
        if (window.empty()) {
            ADD_FAILURE() << pathname(path) << " opened no window";
            return;
        }
        ++windows;
        walked.insert(window);
        std::cout << "  " << pathname(path) << ": " << window << ", " << names.size() << " buttons\n";
        // The window's own menu commands, for the windows they open.
        for (const std::string& command : commands) {
            Path further = path;
            further.push_back(command);
            std::string reached;
            reach(further, [&](QWidget* win) { reached = win->objectName().toStdString(); });
            if (depth(further) <= 4 && !reached.empty() && walked.insert(reached).second) {
                further.push_back("@" + reached);
                queue.push_back(further);
            }
        }
        for (const std::string& name : names) {
            SCOPED_TRACE(pathname(path) + " (" + window + "), Enter on " + name);
            std::vector<std::string> clicked;
            std::set<std::string> opened;
            reach(path, [&](QWidget* win) {
                ASSERT_TRUE(win);
                // After other windows of a long run came and went the platform at times leaves a
                // window shown again inactive; the test then activates it, as a click would.
                if (!twtest::activate(win)) {
                    QApplication::setActiveWindow(win);
                }
                ASSERT_EQ(QApplication::activeWindow(), win) << "the window never took the keyboard";
                QAbstractButton* target = nullptr;
                // The window may outlive this opening (hidden, and shown again by the next).
                QObject watch;
                for (QAbstractButton* b : keyboardbuttons(win)) {
                    if (b->objectName().toStdString() == name) {
                        target = b;
                    }
                    const std::string bn = b->objectName().toStdString();
                    QObject::connect(b, &QAbstractButton::clicked, &watch, [&clicked, bn] { clicked.push_back(bn); });
                }
                ASSERT_TRUE(target) << "the button is gone on a second opening";
                target->setFocus(Qt::TabFocusReason);
                ASSERT_EQ(QApplication::focusWidget(), target) << twtest::focusname();
                const std::set<QWidget*> before = shownwindows();
                ScriptedModal modal([&](QDialog& d) {
                    scripted.insert(&d);
                    if (ourwindow(&d)) {
                        opened.insert(d.objectName().toStdString());
                    }
                });
                twtest::press(Qt::Key_Return);
                for (QWidget* n : shownwindows()) {
                    if (!before.count(n) && ourwindow(n)) {
                        opened.insert(n->objectName().toStdString());
                    }
                }
                closenew(before);
            });
            ++presses;
            EXPECT_EQ(clicked, std::vector<std::string>{name});
            for (const std::string& o : opened) {
                if (depth(path) < 4 && walked.insert(o).second) {
                    Path further = path;
                    further.push_back(name);
                    further.push_back("@" + o);
                    queue.push_back(further);
                }
            }
        }
    }

    Form1* w = nullptr;
    int slot = 0;
    ClassRec original;
    ScriptedPrinterSetup printersetup;
    QTimer watchdog;
    std::function<void(const QString&)> testhook;  // the test program's own, put back after
    std::set<QDialog*> scripted;
    std::set<QWidget*> preexisting;  // the windows there before the test
    bool arrived = false;    // the path's last window reached
    std::size_t taken = 0;   // the steps of the path taken so far
    std::vector<std::string> realdialogs;
    int windows = 0;
    int presses = 0;
};

TEST_P(EnterButtons, EnterOnEachButtonPressesThatButtonAlone)
{
    std::set<std::string> walked = {"Form1", "MDIForm1"};
    std::deque<Path> queue = {{GetParam()}};
    // Windows a click opens only after the window it came from has gone: the wizard's second
    // page, where "< Back" takes the keyboard, and the preview after the title prompt.
    const std::map<std::string, Path> after = {{"mnuwizard", {"mnuwizard", "cmdNext"}},
                                               {"mnuView", {"mnuView", "preview", "continue"}}};
    if (auto it = after.find(GetParam()); it != after.end()) {
        queue.push_back(it->second);
    }
    while (!queue.empty()) {
        const Path path = queue.front();
        queue.pop_front();
        walk(path, queue, walked);
    }
    EXPECT_GT(windows, 0) << "the command opened no window";
    std::cout << GetParam() << ": " << windows << " windows, " << presses << " buttons\n";
}

// Every menu command of the class window that opens a window.
INSTANTIATE_TEST_SUITE_P(
    Menus, EnterButtons,
    ::testing::Values("mnuwizard", "mnuown", "mnupassenter", "mnuclassinfo", "mnuNametext", "mnuBio", "mnutestingInst",
                      "mnutestingInstwithout", "mnuimportnames", "mnugradesid", "mnugradesname", "mnumargins",
                      "mnuAdd", "mmucomment",
                      "mnuDelete", "mnuEdit", "mnuMarks", "mnuAttend", "mnuattsumm", "mnuTransfergrade",
                      "mnuEMarksT", "mnuEMarksS", "mnucat", "mnuLetter", "mnureorder", "mnuedaily", "mnuEAttend",
                      "mnuDMarks", "mnuDAttend", "mnuonegrade", "mnuVScreen", "mnuRollBook", "mnuattscreen",
                      "mnuMGrades", "mnuindweights", "mnupercent", "mnupoints", "mnuPointsType", "mnuoptions",
                      "mnuView", "mnuVPrinter", "mnuroster", "mnuprtgrade", "mnumulti", "mnuStatistic",
                      "mnuwordproc", "mnuSeating", "mnuAbout"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
