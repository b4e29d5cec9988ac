// A piece of code run in a child process that is stopped at every system call and killed at
// the one a test chooses: a real kill at each step of a save, not a simulated one.
#pragma once

#include <functional>
#include <string>

namespace twtest {

struct TracedRun {
    std::string error;    // "" unless the tracing itself failed (the test asserts on it)
    int stops = 0;        // the stops at a system call's entry or exit the child reached
    bool killed = false;  // killed at the stop asked for
    int exitcode = -1;    // of a child that ended by itself: body's result
};

// Runs `body` in a forked child traced from its first system call on. The child stops at the
// entry and at the exit of each system call; at stop `killat` (counted from 0) it is killed
// with SIGKILL; with killat -1 it runs to the end and exits with body's result.
TracedRun runtraced(const std::function<int()>& body, int killat = -1);

}  // namespace twtest
