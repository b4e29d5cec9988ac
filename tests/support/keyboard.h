// The keyboard as the teacher has it: each key goes to whichever widget holds the focus when it
// is pressed (an open menu first), so that a key lost to a note, or a focus gone astray, shows in
// the boxes' texts; and what a key posted is done before the next key comes, as the event loop
// does between keys.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/typeletters.h"

namespace twtest {

// Shows a window and waits until it is the active window, so that its focus is the keyboard's
// (a dialog over an active window counts as active to QTest before it is).
inline bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

// Where a key goes: an open menu, else the widget with the focus, else the active window.
inline QWidget* keytarget()
{
    if (QWidget* p = QApplication::activePopupWidget()) {
        return p;
    }
    if (QWidget* w = QApplication::focusWidget()) {
        return w;
    }
    return QApplication::activeWindow();
}

// The object name of the widget with the focus ("nothing" when none has it), for messages.
inline std::string focusname()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName().toStdString() : std::string("nothing");
}

// One key: pressed to where the keyboard is, released to where it is then (a Tab has moved it).
inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* w = keytarget()) {
        QTest::keyPress(w, key, mods);
    } else {
        ADD_FAILURE() << "no window takes the keyboard";
    }
    if (QWidget* w = keytarget()) {
        QTest::keyRelease(w, key, mods);
    }
    QCoreApplication::processEvents();
}

// Where the window system hands a key: an open pop-up's focus (a box's list), else as keytarget.
inline QWidget* windowkeytarget()
{
    if (QWidget* p = QApplication::activePopupWidget(); p && p->focusWidget()) {
        return p->focusWidget();
    }
    return keytarget();
}

// A key held down, in three steps as the window system sends it: pressed (keydown), repeated
// while it is down, each repeat a release and a press marked as the key's repeats (keyrepeats),
// and let go (keyup). Each event goes to where the keyboard is at its moment, so a window that the
// first press opened takes the repeats. Enter carries "\r", as a keyboard sends it.
inline void heldkey(bool press, Qt::Key key, Qt::KeyboardModifiers mods, bool repeat)
{
    const char ascii = key == Qt::Key_Return || key == Qt::Key_Enter ? '\r' : QTest::keyToAscii(key);
    const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    if (QWidget* w = windowkeytarget()) {
        QTest::simulateEvent(w, press, key, mods, text, repeat);
    } else if (press && !repeat) {
        ADD_FAILURE() << "no window takes the keyboard";
    }
    QCoreApplication::processEvents();
}

inline void keydown(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    heldkey(true, key, mods, false);
}

inline void keyrepeats(Qt::Key key, int repeats, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    for (int i = 0; i < repeats; ++i) {
        heldkey(false, key, mods, true);
        heldkey(true, key, mods, true);
    }
}

inline void keyup(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    heldkey(false, key, mods, false);
}

// A key struck with modifier keys held, as the X server sends it: each modifier key pressed in
// turn (AltGr as Key_AltGr with the group switch modifier, not Alt), each key of `keys` pressed
// and released with its text, then the modifiers let go; every event carries the modifiers held
// at its moment and goes to where the keyboard is then (an open menu first), and a press comes
// first as a shortcut, as the toolkit's own keys do.
struct Struck {
    Qt::Key key;
    QString text;
};
inline Qt::KeyboardModifiers modifierof(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_AltGr: return Qt::GroupSwitchModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
    }
}
inline void chord(const std::vector<Qt::Key>& held, const std::vector<Struck>& keys)
{
    const auto send = [](bool press, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
        if (QWidget* w = keytarget()) {
            QTest::simulateEvent(w, press, key, mods, text, false);
        } else if (press) {
            ADD_FAILURE() << "no window takes the keyboard";
        }
        QCoreApplication::processEvents();
    };
    Qt::KeyboardModifiers mods;
    for (Qt::Key m : held) {
        mods |= modifierof(m);
        send(true, m, mods, QString());
    }
    for (const Struck& k : keys) {
        send(true, k.key, mods, k.text);
        send(false, k.key, mods, k.text);
    }
    for (auto m = held.rbegin(); m != held.rend(); ++m) {
        send(false, *m, mods, QString());
        mods &= ~modifierof(*m);
    }
}

// The keys of a standard action as this platform binds them (Undo, Redo, Paste, ...).
inline void press(QKeySequence::StandardKey action)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(action);
    ASSERT_FALSE(keys.isEmpty());
    const QKeyCombination k = keys.first()[0];
    press(k.key(), k.keyboardModifiers());
}

// An Alt+letter access key: a button shows itself pressed for a moment and is clicked after, as
// the teacher sees it; this waits for that click.
inline void pressaccess(Qt::Key letter)
{
    QWidget* w = keytarget();
    if (!w) {
        return;
    }
    QWidget* window = w->window();
    QTest::keyClick(w, letter, Qt::AltModifier);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->isDown()) {
            QPointer<QAbstractButton> pressed(b);
            (void)QTest::qWaitFor([&] { return !pressed || !pressed->isDown(); }, 2000);
            break;
        }
    }
    QCoreApplication::processEvents();
}

// Types ASCII text with the keys QTest gives each character ("/" is Key_Slash), Shift held for
// a capital, each to the focus of its moment.
inline void typekeys(const QString& text)
{
    for (QChar c : text) {
        if (QWidget* w = keytarget()) {
            QTest::keyPress(w, c.toLatin1(), shiftfor(c));
        } else {
            ADD_FAILURE() << "no window takes the keyboard";
        }
        if (QWidget* w = keytarget()) {
            QTest::keyRelease(w, c.toLatin1(), shiftfor(c));
        }
        QCoreApplication::processEvents();
    }
}

// Types any text, as a keyboard layout that has each character sends it, each character to the
// focus of its moment.
inline void type(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (QWidget* w = keytarget()) {
            typeletter(w, text.mid(i, n));
        }
        i += n - 1;
    }
}

inline void paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    press(QKeySequence::Paste);
}

// The words a refused key shows beside its box, while they are up.
inline QString hint()
{
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace twtest
