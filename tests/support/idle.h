// Before a test says that something did not happen, it runs everything that could still make it
// happen: every posted event, and every timer of the program's objects that is due soon (a
// button pressed by its access key is clicked by one, a late list by another). A fixed wait says
// nothing on a machine slower than the one it was tuned on.
#pragma once

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace twtest {

// Runs posted events (deferred deletes too) and every timer of the program due within `soonms`
// (its objects' timers and QTimer::singleShot's, a test's own servers' among them), until a round
// finds nothing left to run. A timer that is still there after its time came is taken to repeat
// (a cursor's blink, a socket's look) and not waited for again. A test that must look before a
// timer of its own fires passes a `soonms` short of it. Fails, naming what kept it busy, when that
// takes longer than `timeoutms`.
// Use as ASSERT_TRUE(twtest::rununtilidle()).
::testing::AssertionResult rununtilidle(int soonms = 2000, int timeoutms = 20000);

// Waits, running events, until `value()` equals `expected`; fails with the last value seen when it
// does not within `timeoutms`. For what arrives from outside the program (a key sent through an X
// server, a message through a socket): the test waits for what it checks, not for a count of events.
::testing::AssertionResult waitequal(const std::function<QString()>& value, const QString& expected,
                                     int timeoutms = 10000);

}  // namespace twtest
