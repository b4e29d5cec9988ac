// Keys as a keyboard sends them, each with the text it carries (Enter "\r", Backspace "\b", a
// Ctrl chord its control character), for the tests of what a key that types no character does.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/keyboard.h"

namespace twtest {

struct Keystroke {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QString text;
};

// Keys that type no character and keep the keyboard where it is: Enter on the main keyboard and
// the keypad, Backspace, Delete, the keys that only move, a function key, Shift alone, and the
// chords of undo, redo and paste.
inline std::vector<Keystroke> keysthattypenothing()
{
    return {
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f")},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString()},
        {"Right", Qt::Key_Right, Qt::NoModifier, QString()},
        {"Home", Qt::Key_Home, Qt::NoModifier, QString()},
        {"End", Qt::Key_End, Qt::NoModifier, QString()},
        {"F2", Qt::Key_F2, Qt::NoModifier, QString()},
        {"Shift", Qt::Key_Shift, Qt::NoModifier, QString()},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a")},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19")},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
    };
}

// One keystroke to where the keyboard is, released where it is then.
inline void press(const Keystroke& k)
{
    if (QWidget* w = keytarget()) {
        QTest::sendKeyEvent(QTest::Press, w, k.key, k.text, k.mods);
    } else {
        ADD_FAILURE() << "no window takes the keyboard for " << k.name;
    }
    if (QWidget* w = keytarget()) {
        QTest::sendKeyEvent(QTest::Release, w, k.key, k.text, k.mods);
    }
    QCoreApplication::processEvents();
}

}  // namespace twtest
