// What only a real X display shows (the keyboard's locks, the selection the middle button pastes):
// one test of the program run again in a program of its own, on a virtual X server of its own.
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace twtest {

// A tool (xdotool, setxkbmap) run to its end on the test's X server: whether it did, else why not.
::testing::AssertionResult ranonserver(const QString& tool, const QStringList& args);

// A virtual X server of the test's own on a free display, stopped when this goes.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Whether the server is up, and else why not.
    const ::testing::AssertionResult& up() const { return up_; }
    // Its display, as DISPLAY names it (":N").
    const QString& display() const { return display_; }

private:
    struct Process;
    Process* server_;
    ::testing::AssertionResult up_;
    QString display_;
};

// Runs the disabled test `test` ("Suite.DISABLED_Name") of this program on the xcb platform of an
// Xvfb it starts on a free display, and stops the server. Success when that test passed; else
// why not, with its output. Use as EXPECT_TRUE(twtest::passesonxserver("...")).
::testing::AssertionResult passesonxserver(const QString& test, int timeoutms = 60000);

}  // namespace twtest
