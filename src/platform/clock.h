// The time of day, replaceable by tests.
#pragma once

#include <QDateTime>

namespace tw {

// The local date and time now (or what an installed ScriptedClock says).
QDateTime currentdatetime();

// While installed, currentdatetime() returns `now`, which the test moves on itself.
class ScriptedClock {
public:
    explicit ScriptedClock(const QDateTime& start);
    ~ScriptedClock();
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    QDateTime now;

private:
    ScriptedClock* previous_;
};

}  // namespace tw
