/*
 * Forks a child that runs the body under ptrace, resuming it from one system call stop to the next
 * and asking the caller's predicate at each counted stop whether to kill it there. Stops inside
 * memory calls are skipped so that the numbering is the same from run to run. The result carries
 * the stop count, whether the kill landed, the exit code, or why tracing failed.
 */
#include "support/tracedrun.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace twtest {

namespace {

bool memorycall(long nr)
{
    return nr == SYS_mmap || nr == SYS_munmap || nr == SYS_mprotect || nr == SYS_madvise || nr == SYS_brk ||
           nr == SYS_mremap;
}

}  // namespace

TracedRun runtraced(const std::function<int()>& body, int killat)
{
    // Entries and exits count separately, so killat 4 kills at the fifth counted stop; -1 never
    // matches, since indexes start at 0.
    return runtraced(body, [killat](const SyscallStop& s) { return s.index == killat; });
}

TracedRun runtraced(const std::function<int()>& body, const std::function<bool(const SyscallStop&)>& atstop)
{
    TracedRun run;
    auto failure = [&run](const std::string& what) {
        run.error = what + ": " + std::strerror(errno);
        return run;
    };
    const pid_t pid = ::fork();
    if (pid < 0) {
        return failure("fork");
    }
    if (pid == 0) {
        rlimit core{0, 0};
        ::setrlimit(RLIMIT_CORE, &core);
        // A child that cannot be traced exits with 125 at once, which the parent reports as not
        // stopped.
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(125);
        }
        ::raise(SIGSTOP);  // the parent starts counting here
        ::_exit(body());
    }
    int status = 0;
    // The first stop must be the child's own SIGSTOP; anything else means tracing never began, so
    // the child is killed and reaped.
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        run.error = "the child did not stop to be traced (status " + std::to_string(status) + ")";
        return run;
    }
    // TRACESYSGOOD marks system call stops as SIGTRAP|0x80, setting them apart from real signals;
    // EXITKILL kills the child if this process dies.
    if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return failure("ptrace(PTRACE_SETOPTIONS)");
    }
    int signal = 0;  // a signal the child was stopped for is passed on
    bool inmemorycall = false;  // between the entry and the exit of a memory call
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return failure("ptrace(PTRACE_SYSCALL)");
        }
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid) {
            return failure("waitpid");
        }
        if (WIFEXITED(status)) {
            run.exitcode = WEXITSTATUS(status);
            return run;
        }
        if (WIFSIGNALED(status)) {
            run.error = "the child died of signal " + std::to_string(WTERMSIG(status));
            return run;
        }
        // Any other stop is a signal meant for the child; it is passed back on the next resume
        // instead of being swallowed.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        SyscallStop stop;
        __ptrace_syscall_info info{};
        // Without syscall info the stop still counts, with entry false and syscall -1.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) > 0) {
            stop.entry = info.op == PTRACE_SYSCALL_INFO_ENTRY;
            if (stop.entry) {
                stop.syscall = static_cast<long>(info.entry.nr);
                inmemorycall = memorycall(stop.syscall);
            }
        }
        // Memory the allocator maps or returns touches no file, and how often it does so varies
        // from run to run (the sanitizers' allocator), which would move every stop after it.
        if (inmemorycall) {
            // The exit of the memory call ends the skipping, so its entry and exit both go
            // uncounted.
            if (!stop.entry) {
                inmemorycall = false;
            }
            continue;
        }
        stop.index = run.stops++;
        if (atstop(stop)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // The kill counts only when waitpid reports SIGKILL as the cause; a child that ended
            // some other way is reported as an error.
            run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            if (!run.killed) {
                run.error = "the child was not killed (status " + std::to_string(status) + ")";
            }
            return run;
        }
    }
}

}  // namespace twtest
