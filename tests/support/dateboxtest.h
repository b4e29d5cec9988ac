// Checks a window's date box as a teacher meets it: the keyboard comes in with Tab (or
// Shift+Tab), and Tab (or Shift+Tab) takes it on to the next (or previous) box, the date as it
// was; a date typed there, key by key, stays in the box.
#pragma once

#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/keyboard.h"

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

// A date as a teacher in each locale types it, and the text a window stores for it: the user's
// short form with its four-digit year, a two-digit year read as 1930 to 2029.
struct TypedDate {
    QLocale locale;
    const char* keys;
    const char* stored;
};
inline std::vector<TypedDate> typeddates()
{
    return {{QLocale(QLocale::English, QLocale::UnitedStates), "9/1/2026", "9/1/2026"},
            {QLocale(QLocale::German, QLocale::Germany), "01.02.2030", "01.02.2030"},
            {QLocale(QLocale::German, QLocale::Germany), "01.02.30", "01.02.1930"},
            {QLocale(QLocale::English, QLocale::UnitedKingdom), "1/2/27", "01/02/2027"}};
}

// Types `keys` one by one into the date box `box`, which has the keyboard and must keep it, and
// Tab takes the keyboard on to `next`.
inline void typeinbox(QDateEdit* box, const QString& keys, QWidget* next)
{
    ASSERT_EQ(QApplication::focusWidget(), box) << "the keyboard is in " << focusname();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        typekeys(keys.mid(i, 1));
        ASSERT_EQ(QApplication::focusWidget(), box)
            << "typing " << keys.left(i + 1).toStdString() << " moved the keyboard to " << focusname();
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "Tab went to " << focusname();
}

// Types a date as a teacher does: Tab from `from` brings the keyboard into the date box `box`,
// each key of `keys` goes to whichever widget has the focus (which must stay in `box`), and Tab
// takes the keyboard on to `next`.
inline void typedate(QWidget* from, QDateEdit* box, const QString& keys, QWidget* next)
{
    ASSERT_TRUE(from && box && next);
    QWidget* window = from->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto name = [](QWidget* w) { return w ? w->objectName().toStdString() : std::string("nothing"); };
    from->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), from) << name(from) << " takes no focus";
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box) << "Tab from " << name(from) << " went to "
                                                << name(QApplication::focusWidget());
    typeinbox(box, keys, next);
}

// A mouse click in the middle of the date box's section `i` (its i-th run of digits), which
// must land in that section.
inline void clicksection(QDateEdit* box, int i)
{
    auto* edit = box->findChild<QLineEdit*>();
    ASSERT_TRUE(edit);
    const QString text = edit->text();
    qsizetype start = -1, end = 0;
    for (int run = -1; run < i;) {
        start = end;
        while (start < text.size() && !text.at(start).isDigit()) {
            ++start;
        }
        ASSERT_LT(start, text.size()) << "no section " << i << " in " << text.toStdString();
        end = start;
        while (end < text.size() && text.at(end).isDigit()) {
            ++end;
        }
        ++run;
    }
    const QFontMetrics fm(edit->font());
    const int left = edit->contentsRect().left() + edit->textMargins().left() + 2;  // the edit's own margin
    const int x = left + fm.horizontalAdvance(text.left(start)) +
                  fm.horizontalAdvance(text.mid(start, end - start)) / 2;
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(box->currentSectionIndex(), i) << "the click at " << x << " missed section " << i;
}

}  // namespace twtest
