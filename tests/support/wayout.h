// The ways out of a window that the teacher has besides its Exit: Cancel, Escape and the close
// box, each taken as the teacher takes it, so that a table of windows and ways shows whether
// each window asks the same whichever way is taken.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

#include "platform/msgbox.h"
#include "support/keyboard.h"

namespace twtest {

enum class Way { cancel, escape, closebox };

inline const char* wayname(Way way)
{
    switch (way) {
    case Way::cancel: return "Cancel";
    case Way::escape: return "Escape";
    case Way::closebox: return "the close box";
    }
    return "?";
}

// Takes the way out of a shown window: Cancel (`cancel` does what the teacher does to cancel,
// a click or a menu command), Escape pressed where the keyboard is (the window made active
// first), or the close box as the window system closes the window.
inline void leave(QWidget* window, Way way, const std::function<void()>& cancel)
{
    ASSERT_TRUE(window->isVisible()) << "no window to leave by " << wayname(way);
    switch (way) {
    case Way::cancel:
        ASSERT_TRUE(cancel) << "the window has no Cancel";
        cancel();
        break;
    case Way::escape:
        ASSERT_TRUE(activate(window)) << "the window never took the keyboard";
        ASSERT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr, window)
            << "the keyboard is not in the window: " << focusname();
        press(Qt::Key_Escape);
        break;
    case Way::closebox:
        ASSERT_TRUE(window->windowHandle()) << "the window has no window of the window system";
        window->windowHandle()->close();
        break;
    }
    QCoreApplication::processEvents();
}

// A button's click with the mouse, as a Cancel (none when there is no button).
inline std::function<void()> clickof(QAbstractButton* button)
{
    if (!button) {
        return {};
    }
    return [button] { QTest::mouseClick(button, Qt::LeftButton); };
}

// The same, Cancel being a button clicked with the mouse.
inline void leave(QWidget* window, Way way, QAbstractButton* cancel = nullptr)
{
    leave(window, way, clickof(cancel));
}

// The question of a way out answered No, then the same way taken again and answered Yes: the
// first time the window stays with what was typed (as `typed` reads it), the second it closes.
// `asked` is the box expected both times.
inline void nothenyes(QWidget* window, Way way, const std::function<void()>& cancel, tw::ScriptedMsgBox& boxes,
                      const tw::ShownBox& asked, const std::function<QString()>& typed)
{
    const std::size_t before = boxes.shown.size();
    const QString was = typed();
    boxes.answer(tw::mb::No);
    leave(window, way, cancel);
    ASSERT_EQ(boxes.shown.size(), before + 1) << "no question";
    EXPECT_EQ(boxes.shown.back().text, asked.text);
    EXPECT_EQ(boxes.shown.back().title, asked.title);
    EXPECT_EQ(boxes.shown.back().flags, asked.flags);
    EXPECT_TRUE(window->isVisible()) << "No did not keep the window";
    EXPECT_EQ(typed(), was) << "what was typed is gone";
    boxes.answer(tw::mb::Yes);
    const QPointer<QWidget> held(window);  // a window that deletes itself on closing may be gone
    leave(window, way, cancel);
    EXPECT_EQ(boxes.shown.size(), before + 2);
    EXPECT_FALSE(held && held->isVisible()) << "Yes did not close the window";
}

inline void nothenyes(QWidget* window, Way way, QAbstractButton* cancel, tw::ScriptedMsgBox& boxes,
                      const tw::ShownBox& asked, const std::function<QString()>& typed)
{
    nothenyes(window, way, clickof(cancel), boxes, asked, typed);
}

}  // namespace twtest
