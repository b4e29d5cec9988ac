// Checks a window's date box as a teacher meets it: the keyboard comes in with Tab (or
// Shift+Tab), and Tab (or Shift+Tab) takes it on to the next (or previous) box, the date as it
// was; a date typed there, key by key, stays in the box. Every way into a date box is one table
// (dateways), which the box's own test and the windows' tests go through.
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/datebox.h"
#include "support/keyboard.h"

namespace twtest {

inline void expecttableaves(tw::DateBox* box, QWidget* next, QWidget* previous = nullptr)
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
            {QLocale(QLocale::English, QLocale::UnitedKingdom), "1/2/27", "01/02/2027"},
            // Every one- or two-digit year, a zero typed first too, and the years whose second
            // digit a year 11xx to 16xx would refuse.
            {QLocale(QLocale::English, QLocale::UnitedKingdom), "3/3/00", "03/03/2000"},
            {QLocale(QLocale::English, QLocale::UnitedKingdom), "5/9/00", "05/09/2000"},
            {QLocale(QLocale::English, QLocale::UnitedKingdom), "31/1/0", "31/01/2000"},
            {QLocale(QLocale::English, QLocale::UnitedStates), "2/4/05", "2/4/2005"},
            {QLocale(QLocale::English, QLocale::UnitedStates), "2/4/11", "2/4/2011"},
            {QLocale(QLocale::English, QLocale::UnitedStates), "2/4/16", "2/4/2016"},
            {QLocale(QLocale::English, QLocale::UnitedStates), "10/7/13", "10/7/2013"},
            {QLocale(QLocale::German, QLocale::Germany), "3.3.09", "03.03.2009"}};
}

// Keys as a teacher presses them: each entry a named key (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z,
// Backspace) or characters typed, each to where the keyboard is.
inline void presskeys(const std::vector<std::string>& keys)
{
    for (const std::string& k : keys) {
        if (k == "Ctrl+Z") {
            press(Qt::Key_Z, Qt::ControlModifier);
        } else if (k == "Ctrl+Y") {
            press(Qt::Key_Y, Qt::ControlModifier);
        } else if (k == "Ctrl+Shift+Z") {
            press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (k == "Backspace") {
            press(Qt::Key_Backspace);
        } else {
            typekeys(QString::fromStdString(k));
        }
    }
}

// Keys typed into a date box, with undo and redo among them, and the text a window stores.
struct KeyedDate {
    QLocale locale;
    std::vector<std::string> keys;
    const char* stored;
};
// A date typed, walked back or forward by undo and redo, and a whole date typed after: the date
// stored is that whole date, in the user's form.
inline std::vector<KeyedDate> undonedates()
{
    return {{QLocale(QLocale::German, QLocale::Germany), {"4.5.2028", "Ctrl+Z", "2.3.2027"}, "02.03.2027"},
            {QLocale(QLocale::English, QLocale::UnitedKingdom), {"4/5/2028", "Ctrl+Z", "2/3/2027"}, "02/03/2027"},
            {QLocale(QLocale::English, QLocale::UnitedStates), {"4/5/2028", "Ctrl+Z", "5/6/2031"}, "5/6/2031"},
            {QLocale(QLocale::English, QLocale::UnitedStates),
             {"4/5/2028", "Ctrl+Z", "Ctrl+Z", "Ctrl+Shift+Z", "5/6/2031"},
             "5/6/2031"},
            {QLocale(QLocale::English, QLocale::UnitedStates), {"4/5/2028", "Ctrl+Z", "Ctrl+Z", "Ctrl+Y", "3/5/2026"}, "3/5/2026"}};
}

// The dates typed key by key and those walked back by undo, as keys.
inline std::vector<KeyedDate> keyeddates()
{
    std::vector<KeyedDate> all;
    for (const TypedDate& k : typeddates()) {
        all.push_back({k.locale, {k.keys}, k.stored});
    }
    for (const KeyedDate& k : undonedates()) {
        all.push_back(k);
    }
    return all;
}

// Types `keys` one by one into the date box `box`, which has the keyboard and must keep it, and
// Tab takes the keyboard on to `next`.
inline void typeinbox(tw::DateBox* box, const QString& keys, QWidget* next)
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
inline void typedate(QWidget* from, tw::DateBox* box, const QString& keys, QWidget* next)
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

// As typedate, with keys that may be undo and redo (presskeys).
inline void typesequence(QWidget* from, tw::DateBox* box, const std::vector<std::string>& keys, QWidget* next)
{
    ASSERT_TRUE(from && box && next);
    ASSERT_TRUE(activate(from->window()));
    from->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box) << "Tab went to " << focusname();
    for (const std::string& k : keys) {
        presskeys({k});
        ASSERT_EQ(QApplication::focusWidget(), box) << k << " moved the keyboard to " << focusname();
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "Tab went to " << focusname();
}

// A mouse click in the middle of the date box's section `i` (its i-th run of digits), which
// must land in that section.
inline void clicksection(tw::DateBox* box, int i)
{
    QLineEdit* edit = box;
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
    // The part clicked is picked whole: the digits typed next replace it.
    ASSERT_EQ(edit->selectionStart(), start) << "the click at " << x << " missed section " << i;
    ASSERT_EQ(edit->selectedText().toStdString(), text.mid(start, end - start).toStdString())
        << "the click at " << x << " picked no whole section " << i;
}

// The date box's own menu, opened by the right button on its text, as the teacher opens it:
// `inmenu` acts while it is open (chooses an item, or closes it with Escape). The box holds the
// keyboard before and after.
inline void boxmenu(tw::DateBox* box, const std::function<void(QMenu&)>& inmenu)
{
    ASSERT_EQ(QApplication::focusWidget(), box) << "the keyboard is in " << focusname();
    QLineEdit* edit = box;
    bool opened = false;
    // The box's menu waits in a loop of its own until it closes.
    QTimer::singleShot(0, box, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        opened = true;
        inmenu(*menu);
        if (QApplication::activePopupWidget() == menu) {
            ADD_FAILURE() << "the menu was left open";
            menu->close();
        }
    });
    const QPoint at(edit->width() - 4, edit->height() / 2);
    QContextMenuEvent rightclick(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QCoreApplication::sendEvent(edit, &rightclick);
    QCoreApplication::processEvents();
    ASSERT_TRUE(opened) << "the right button opened no menu";
    if (!QApplication::focusWidget()) {
        // The keyboard goes back to the window, as the window system gives it back when a menu
        // closes (a virtual screen of none keeps it).
        ASSERT_TRUE(activate(box->window()));
    }
    ASSERT_EQ(QApplication::focusWidget(), box) << "the menu gave the keyboard to " << focusname();
}

// The item of a menu whose caption (before its shortcut) is `caption`, or none.
inline QAction* menuitem(const QMenu& menu, const QString& caption)
{
    QAction* item = nullptr;
    for (QAction* a : menu.actions()) {
        item = a->text().section(QLatin1Char('\t'), 0, 0) == caption ? a : item;
    }
    return item;
}

// Chooses the item of an open menu whose caption is `caption`, with the mouse; it must be there
// and enabled.
inline void chooseitem(QMenu& menu, const QString& caption)
{
    QAction* item = menuitem(menu, caption);
    ASSERT_TRUE(item) << "no item " << caption.toStdString();
    ASSERT_TRUE(item->isEnabled()) << caption.toStdString() << " is not enabled";
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
}

// The box's menu opened and closed again with Escape.
inline void menuandback(tw::DateBox* box)
{
    boxmenu(box, [](QMenu& m) { QTest::keyClick(&m, Qt::Key_Escape); });
}

// A date box where its window holds it, for the ways into it.
struct DatePlace {
    QWidget* before = nullptr;  // the box Tab comes from
    tw::DateBox* box = nullptr;
    QWidget* after = nullptr;  // the box Tab goes on to, and Shift+Tab comes back from
    Qt::Key shortcut = Qt::Key_unknown;  // the letter of the label's Alt shortcut, if it has one
    QWidget* elsewhere = nullptr;  // another window the teacher goes to and comes back from
};

// The keys of a date in its parts as typed: each part's digits with the separator after them.
inline QStringList dateparts(const QString& keys)
{
    QStringList parts(QString{});
    for (QChar c : keys) {
        if (c.isDigit() && !parts.last().isEmpty() && !parts.last().back().isDigit()) {
            parts.append(QString());
        }
        parts.last().append(c);
    }
    return parts;
}

// A way into a date box, and the part that what is typed next goes to: a way that puts the
// keyboard in the first part takes a whole date. The parts before `part` are as the box showed
// them, or as the way itself typed them (`typesbefore`).
struct DateWay {
    std::string name;
    std::function<void(const DatePlace&, const QStringList& parts)> enter;
    int part = 0;
    bool typesbefore = false;
};

// Every way into the box at `place` (the label's shortcut where it has one). A click picks the
// part clicked; Home, or the whole text selected, starts the first part again; the window left
// and come back to, or the box's menu opened and closed, keeps the box as it was; a date typed
// and walked back with undo (by its keys or the box's menu, also once the keyboard has left the
// box and come back) leaves the box as it came in.
inline std::vector<DateWay> dateways(const DatePlace& place)
{
    auto tab = [](const DatePlace& p) {
        p.before->setFocus();
        press(Qt::Key_Tab);
    };
    auto click = [](int part) {
        return [part](const DatePlace& p) {
            p.before->setFocus();
            clicksection(p.box, part);
        };
    };
    auto awayandback = [](const DatePlace& p) {
        ASSERT_TRUE(activate(p.elsewhere));
        ASSERT_TRUE(activate(p.box->window()));
        ASSERT_EQ(QApplication::focusWidget(), p.box) << "back in " << focusname();
    };
    using Parts = const QStringList&;
    // The date typed part by part, then walked back by `undo` (once per part and once more, which
    // finds nothing left) to the date the box showed; `between` comes between the two.
    auto typedandundone = [=](const DatePlace& p, Parts parts, const std::function<void()>& between,
                              const std::function<void()>& undo) {
        tab(p);
        QLineEdit* edit = p.box;
        const QString shown = edit->text();
        for (const QString& part : parts) {
            typekeys(part);
        }
        ASSERT_NE(edit->text(), shown);
        between();
        for (qsizetype i = 0; i <= parts.size(); ++i) {
            undo();
        }
        ASSERT_EQ(edit->text().toStdString(), shown.toStdString());
    };
    auto undokeys = [] { press(QKeySequence::Undo); };
    std::vector<DateWay> ways = {
        {"Tab", [=](const DatePlace& p, Parts) { tab(p); }},
        {"Shift+Tab",
         [](const DatePlace& p, Parts) {
             p.after->setFocus();
             press(Qt::Key_Backtab, Qt::ShiftModifier);
         }},
        {"setFocus",
         [](const DatePlace& p, Parts) {
             p.before->setFocus();
             p.box->setFocus();
         }},
        {"a click on the first part", [=](const DatePlace& p, Parts) { click(0)(p); }},
        {"a click on the second part", [=](const DatePlace& p, Parts) { click(1)(p); }, 1},
        {"a click on the third part", [=](const DatePlace& p, Parts) { click(2)(p); }, 2},
        {"Tab, then Home",
         [=](const DatePlace& p, Parts) {
             tab(p);
             press(Qt::Key_Home);
         }},
        {"a click on the third part, then Home",
         [=](const DatePlace& p, Parts) {
             click(2)(p);
             press(Qt::Key_Home);
         }},
        {"Tab, then Ctrl+A",
         [=](const DatePlace& p, Parts) {
             tab(p);
             press(QKeySequence::SelectAll);
         }},
        {"Tab, another window and back",
         [=](const DatePlace& p, Parts) {
             tab(p);
             awayandback(p);
         }},
        {"a click on the third part, another window and back",
         [=](const DatePlace& p, Parts) {
             click(2)(p);
             awayandback(p);
         },
         2},
        {"Tab, two parts typed, another window and back",
         [=](const DatePlace& p, Parts parts) {
             tab(p);
             typekeys(parts.value(0) + parts.value(1));
             awayandback(p);
         },
         2, true},
        {"Tab, the date typed and undone",
         [=](const DatePlace& p, Parts parts) { typedandundone(p, parts, [] {}, undokeys); }},
        {"Tab, the date typed, Tab and Shift+Tab back, and undone",
         [=](const DatePlace& p, Parts parts) {
             typedandundone(
                 p, parts,
                 [&p] {
                     press(Qt::Key_Tab);
                     press(Qt::Key_Backtab, Qt::ShiftModifier);
                     ASSERT_EQ(QApplication::focusWidget(), p.box) << "back in " << focusname();
                 },
                 undokeys);
         }},
        {"Tab, the date typed and undone from the box's menu",
         [=](const DatePlace& p, Parts parts) {
             typedandundone(p, parts, [] {}, [&p] {
                 boxmenu(p.box, [](QMenu& m) {
                     const QAction* undo = menuitem(m, QLineEdit::tr("&Undo"));
                     ASSERT_TRUE(undo) << "the menu has no Undo";
                     if (undo->isEnabled()) {
                         chooseitem(m, QLineEdit::tr("&Undo"));
                     } else {
                         QTest::keyClick(&m, Qt::Key_Escape);  // nothing left to undo
                     }
                 });
             });
         }},
        {"a click on the third part, the box's menu opened and closed",
         [=](const DatePlace& p, Parts) {
             click(2)(p);
             menuandback(p.box);
         },
         2},
        {"Tab, two parts typed, the box's menu opened and closed",
         [=](const DatePlace& p, Parts parts) {
             tab(p);
             typekeys(parts.value(0) + parts.value(1));
             menuandback(p.box);
         },
         2, true},
    };
    if (place.shortcut != Qt::Key_unknown) {
        ways.push_back({"the label's Alt shortcut", [](const DatePlace& p, Parts) {
                            p.before->setFocus();
                            press(p.shortcut, Qt::AltModifier);
                        }});
    }
    return ways;
}

// The keys typed after the way in: the parts from the way's part on.
inline QString keysafter(const DateWay& way, const QStringList& parts)
{
    return parts.mid(way.part).join(QString());
}

// The date a box showing `was` holds once `want` was typed by way of `way`: the parts before the
// way's part as shown, the others as typed. A day the month typed lacks is the month's last, as
// the box reads it.
inline QDate datetyped(const tw::DateBox* box, const DateWay& way, const QDate& was, const QDate& want)
{
    int year = want.year(), month = want.month(), day = want.day();
    const QString order = tw::dateform(box->displayFormat()).order;
    for (int i = 0; i < way.part && !way.typesbefore; ++i) {
        switch (order.at(i).toLatin1()) {
        case 'y': year = was.year(); break;
        case 'M': month = was.month(); break;
        case 'd': day = was.day(); break;
        default: ADD_FAILURE() << "a part that is no number";
        }
    }
    return QDate(year, month, qMin(day, QDate(year, month, 1).daysInMonth()));
}

}  // namespace twtest
