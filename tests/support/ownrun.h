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

}  // namespace twtest
