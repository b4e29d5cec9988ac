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

}  // namespace twtest
