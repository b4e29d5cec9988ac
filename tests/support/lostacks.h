// A network that loses the server's acknowledgements: what the client sends arrives, but the
// client never learns so. A filter on the client's own socket drops every segment that carries
// no data (the bare acknowledgements); the server's replies, and the acknowledgements they
// carry, still come through.
#pragma once

#include <QtGlobal>
#include <arpa/inet.h>
#include <cstdlib>
#include <dirent.h>
#include <linux/filter.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace twtest {

// The descriptor of this process's connection to 127.0.0.1:`port`; -1 when there is none.
inline int connectionto(quint16 port)
{
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) {
        return -1;
    }
    int found = -1;
    while (dirent* e = ::readdir(d)) {
        char* end = nullptr;
        const long fd = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || fd == ::dirfd(d)) {
            continue;
        }
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &len) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port &&
            peer.sin_addr.s_addr == htonl(INADDR_LOOPBACK)) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(d);
    return found;
}

// From now on the connection of `fd` gets no bare acknowledgement. The filter sees each segment
// from its TCP header on: it keeps the segment when its length is more than the header's.
inline bool loseacks(int fd)
{
    static sock_filter code[] = {
        BPF_STMT(BPF_LD | BPF_B | BPF_ABS, 12),    // data offset, in its high four bits
        BPF_STMT(BPF_ALU | BPF_RSH | BPF_K, 2),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, 0x3c),  // the header's bytes
        BPF_STMT(BPF_MISC | BPF_TAX, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_LEN, 0),
        BPF_STMT(BPF_ALU | BPF_SUB | BPF_X, 0),     // the data's bytes
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, 0),               // none: dropped
        BPF_STMT(BPF_RET | BPF_K, 0xffffffffu),
    };
    sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
    return fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &prog, sizeof prog) == 0;
}

}  // namespace twtest
