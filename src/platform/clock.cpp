/*
 * currentdatetime returns the innermost ScriptedClock's now, or else the system time, and each
 * clock restores the one it replaced when destroyed.
 */
#include "platform/clock.h"

namespace tw {

namespace {
ScriptedClock* scripted = nullptr;
}  // namespace

QDateTime currentdatetime()
{
    return scripted ? scripted->now : QDateTime::currentDateTime();
}

ScriptedClock::ScriptedClock(const QDateTime& start) : now(start), previous_(scripted)
{
    scripted = this;
}

ScriptedClock::~ScriptedClock()
{
    scripted = previous_;
}

}  // namespace tw
