// Groups a test may give its files.
#pragma once

#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace twtest {

// A group other than the test's own that it may give a file: any as root, else one of the
// user's further groups; -1 when the user has none.
inline long long givablegroup()
{
    if (::geteuid() == 0) {
        return 4242;
    }
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0 && ::getgroups(n, groups.data()) == n) {
        for (gid_t g : groups) {
            if (g != ::getegid()) {
                return g;
            }
        }
    }
    return -1;
}

}  // namespace twtest
