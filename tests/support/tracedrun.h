// A piece of code run in a child process that is stopped at every system call and killed at
// the one a test chooses: a real kill at each step of a save, not a simulated one.
#pragma once

#include <functional>
#include <string>

namespace twtest {

struct TracedRun {
    std::string error;    // "" unless the tracing itself failed (the test asserts on it)
    int stops = 0;        // the stops at a system call's entry or exit the child reached, memory calls
                          // (mmap, brk, ...) not counted
    bool killed = false;  // killed at the stop asked for
    int exitcode = -1;    // of a child that ended by itself: body's result
};

// One stop of a traced child: at the entry to or the exit from a system call.
struct SyscallStop {
    int index = 0;        // counted from 0
    bool entry = false;
    long syscall = -1;    // its number (SYS_rename, ...)
};

// Runs `body` in a forked child traced from its first system call on. The child stops at the
// entry and at the exit of each system call but those that map memory; `atstop` is called at
// each stop and the child is killed with SIGKILL there when it returns true; a child never killed
// exits with body's result.
TracedRun runtraced(const std::function<int()>& body, const std::function<bool(const SyscallStop&)>& atstop);
// The same, killed at stop `killat` (-1: never).
TracedRun runtraced(const std::function<int()>& body, int killat = -1);

}  // namespace twtest
