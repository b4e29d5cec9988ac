// Typing any character, as a keyboard layout that has it sends it: one key press and release
// per character with the character as the key's text (QTest's own typing knows only ASCII),
// Shift pressed before a capital and released after it;
// and pasting, as the teacher does with Ctrl+V.
#pragma once

#include <QByteArrayView>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace twtest {

// The modifier a keyboard holds down for a character: Shift for a capital letter and for the
// signs on the upper half of a US keyboard's keys. Shift goes down as a key of its own first, as
// a keyboard sends it.
inline Qt::KeyboardModifiers shiftfor(QChar c)
{
    return c.isUpper() || (c.unicode() < 0x80 && QByteArrayView("~!@#$%^&*()_+{}|:\"<>?").contains(c.toLatin1()))
               ? Qt::ShiftModifier
               : Qt::NoModifier;
}

// One character (both halves of one beyond the basic plane) as one key.
inline void typeletter(QWidget* w, const QString& one)
{
    const QChar c = one.at(0);
    const Qt::Key key = c.unicode() < 0x80 && c.isLetterOrNumber() ? static_cast<Qt::Key>(c.toUpper().unicode())
                        : c == QLatin1Char(' ')                     ? Qt::Key_Space
                                                                    : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, w, key, one, shiftfor(c));
}

inline void typeletters(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        typeletter(w, text.mid(i, n));
        i += n - 1;
    }
}

inline void pasteinto(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

}  // namespace twtest
