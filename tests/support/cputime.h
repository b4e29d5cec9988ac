// Processor time of the calling thread: what a piece of work costs, which other work on a busy
// machine does not stretch as it stretches the wall clock.
#pragma once

#include <ctime>

namespace twtest {

inline long long threadcpums()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// A bound on time (processor or wall clock), for the build it runs in: the sanitizers' checks
// make every piece of work several times slower.
inline long long limitms(long long ms)
{
#if defined(__SANITIZE_ADDRESS__)
    return ms * 4;
#else
    return ms;
#endif
}

}  // namespace twtest
