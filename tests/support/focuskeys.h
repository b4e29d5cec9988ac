// Keys as a keyboard sends them: each one to whichever widget has the focus when it is pressed,
// so a key that moves the focus sends the next one elsewhere, as it does for the teacher; and
// what a key posted is done before the next key comes, as the event loop does between keys.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <string>

namespace twtest {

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

inline void presskey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* w = keytarget()) {
        QTest::keyClick(w, key, mods);
    }
    QCoreApplication::processEvents();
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
            QTest::qWaitFor([&] { return !pressed || !pressed->isDown(); }, 2000);
            break;
        }
    }
    QCoreApplication::processEvents();
}

// Types ASCII text, each character to the focus of its moment.
inline void typekeys(const QString& text)
{
    for (QChar c : text) {
        if (QWidget* w = keytarget()) {
            QTest::keyClick(w, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }
}

// Shows a window and waits until it is the active window, so that its focus is the keyboard's
// (a dialog over an active window counts as active to QTest before it is).
inline bool activate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

}  // namespace twtest
