// One test of this program run again in a program run of its own: what only shows in a fresh
// run (the first window built after start), on another screen or on another display.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

namespace twtest {

// Runs the test `test` ("Suite.Name", a disabled one too: "Suite.DISABLED_Name") of this program
// alone, in a run of its own with `env` in place of this program's environment. Success when that
// test passed; else why not, with its output. Use as EXPECT_TRUE(twtest::passesinitsownrun("...")).
::testing::AssertionResult passesinitsownrun(const QString& test,
                                             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                                             int timeoutms = 60000);

// The environment of a run of its own in which the test program's main leaves the application's
// start to the test, which starts it as the program does (tw::startprogram), so that what the
// program's start sets up shows only when that start sets it up.
QProcessEnvironment programstartenv();
// True in such a run.
bool programstartrun();

}  // namespace twtest
