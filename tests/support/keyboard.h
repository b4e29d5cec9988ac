// The keyboard as the teacher has it: each key goes to whichever widget holds the focus when it
// is pressed, so that a key lost to a note, or a focus gone astray, shows in the boxes' texts.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

namespace twtest {

// Shows the window and makes it the active one, so that it has a focus widget.
inline bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

inline QWidget* focused()
{
    QWidget* f = QApplication::focusWidget();
    if (!f) {
        ADD_FAILURE() << "no widget holds the focus";
    }
    return f;
}

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* f = focused()) {
        QTest::keyClick(f, key, mods);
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

// Types each character as a keyboard layout that has it sends it: one key with the character as
// its text (QTest's own typing knows only ASCII), to the widget that has the focus at that key.
inline void type(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString one = text.mid(i, n);
        const QChar c = one.at(0);
        const Qt::Key key = c.unicode() < 0x80 && c.isLetterOrNumber() ? static_cast<Qt::Key>(c.toUpper().unicode())
                            : c == QLatin1Char(' ')                     ? Qt::Key_Space
                                                                        : Qt::Key_unknown;
        if (QWidget* f = focused()) {
            QTest::sendKeyEvent(QTest::Click, f, key, one, Qt::NoModifier);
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
