// The keyboard's Caps Lock and Num Lock, as the class window's status bar shows them, the keys
// that only hold others down, the keys that type, and how the keyboard came to a box.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <algorithm>
#include <functional>

namespace tw {

// Shift, Ctrl, Alt, Meta or AltGr pressed alone: no key typed (Shift comes before a capital).
inline bool modifierkey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// True when a key types text: printable characters, with no Ctrl, Alt or Meta held. Enter,
// Backspace, Delete, Escape, Tab and the keys that only move type nothing.
inline bool typedkey(const QKeyEvent& e)
{
    const QString t = e.text();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isPrint(); }) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The keyboard went to, or came back from, another window or a popup (a note, a menu): no move
// between the boxes of a window.
inline bool awayandback(Qt::FocusReason why)
{
    return why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason;
}

// The keys brought the keyboard to the box: Tab, Shift+Tab or a shortcut.
inline bool bykeys(Qt::FocusReason why)
{
    return why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::ShortcutFocusReason;
}

struct KeyLocks {
    bool known = false;  // false where the display does not tell (offscreen, Wayland)
    bool caps = false;
    bool num = false;
};

// The locks now: on X11 the keyboard's indicators, read from the server.
KeyLocks keylocks();

// Calls `changed` after each press or release of Caps Lock or Num Lock in the program and
// whenever one of its windows, or the program itself, becomes active; until `owner` goes.
void watchkeylocks(QObject* owner, std::function<void()> changed);

// While installed, keylocks() returns `locks`, which the test sets itself.
class ScriptedKeyLocks {
public:
    explicit ScriptedKeyLocks(KeyLocks start = {true, false, false});
    ~ScriptedKeyLocks();
    ScriptedKeyLocks(const ScriptedKeyLocks&) = delete;
    ScriptedKeyLocks& operator=(const ScriptedKeyLocks&) = delete;

    KeyLocks locks;

private:
    ScriptedKeyLocks* previous_;
};

}  // namespace tw
