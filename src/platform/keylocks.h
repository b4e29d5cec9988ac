// The keyboard's Caps Lock and Num Lock, as the class window's status bar shows them.
#pragma once

#include <QObject>
#include <functional>

namespace tw {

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
