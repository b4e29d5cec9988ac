// Checks a window's date box as a teacher meets it: the keyboard comes in with Tab (or
// Shift+Tab), and Tab (or Shift+Tab) takes it on to the next (or previous) box, the date as it was.
#pragma once

#include <QApplication>
#include <QDateEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace twtest {

inline void expecttableaves(QDateEdit* box, QWidget* next, QWidget* previous = nullptr)
{
    ASSERT_TRUE(box);
    QWidget* window = box->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QDate date = box->date();
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), box)
        << box->objectName().toStdString() << " enabled " << box->isEnabled() << " visible "
        << box->isVisible() << " focus on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next)
        << "Tab went to " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    if (previous) {
        box->setFocus(Qt::BacktabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), previous)
            << "Shift+Tab went to " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
    }
    EXPECT_EQ(box->date(), date);
}

}  // namespace twtest
