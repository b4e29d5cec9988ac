// The mail connection's two endings, seen by a server of the test's own on 127.0.0.1: closed in
// order, everything sent arrives; given up, the connection is reset and what still waited to be
// sent never arrives. A server that resets the connection leaves counted what it had not taken.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <netinet/in.h>
#include <string>
#include <utility>
#include <vector>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/socket.h"

using namespace tw;

namespace {

// A listening socket with a small receive buffer (the connection it accepts has the same), read
// only when the test says so, with plain system calls: while it is not read, what the client
// sends waits in the client's send queue.
class RawServer {
public:
    RawServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listener_, 1) == 0 &&
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
            port = ntohs(a.sin_port);
        }
    }
    ~RawServer()
    {
        if (conn_ >= 0) ::close(conn_);
        if (listener_ >= 0) ::close(listener_);
    }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    // Reads the client's connection until the client ends it: what arrived, and "eof" (closed in
    // order), "reset", or what else stopped the reading.
    std::pair<QByteArray, std::string> readtoend()
    {
        conn_ = ::accept(listener_, nullptr, nullptr);  // the client connected long before
        if (conn_ < 0) {
            return {{}, "not connected"};
        }
        timeval wait{10, 0};
        ::setsockopt(conn_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        QByteArray got;
        char piece[65536];
        while (true) {
            const ssize_t n = ::recv(conn_, piece, sizeof piece, 0);
            if (n > 0) {
                got.append(piece, n);
            } else if (n == 0) {
                return {got, "eof"};
            } else if (errno == ECONNRESET) {
                return {got, "reset"};
            } else if (errno != EINTR) {
                return {got, "stopped reading: errno " + std::to_string(errno)};
            }
        }
    }

    // Accepts the client's connection and reads `n` bytes of it, while the client's event loop
    // runs (the client hands what it sends to the kernel from there); false when they never came.
    bool take(qsizetype n)
    {
        return QTest::qWaitFor(
            [&] {
                if (conn_ < 0) {
                    conn_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK);
                }
                char piece[65536];
                while (conn_ >= 0 && taken < n) {
                    const ssize_t got = ::recv(conn_, piece, std::min<qsizetype>(sizeof piece, n - taken), 0);
                    if (got <= 0) {
                        break;
                    }
                    taken += got;
                }
                return taken >= n;
            },
            10000);
    }
    // Ends the connection with a reset and no answer (SO_LINGER 0), whatever it still holds unread.
    void reset()
    {
        const linger now{1, 0};
        ::setsockopt(conn_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        ::close(conn_);
        conn_ = -1;
    }

    quint16 port = 0;
    qsizetype taken = 0;  // read by take()

private:
    int listener_ = -1;
    int conn_ = -1;
};

}  // namespace

TEST(Socket, GivenUpTheConnectionIsResetAndWhatWaitedNeverArrives)
{
    struct Case {
        const char* name;
        qsizetype bytes;  // sent, ending in "QUIT\r\n"
        bool giveup;      // abort(), else close()
        bool whole;       // all of it arrives
        std::string end;
    } cases[] = {
        // The server's side has taken it all: closed in order, the server reads it to its end.
        {"a line the server has, closed in order", 6, false, true, "eof"},
        // Given up, what the server's side already took can still be read, then the reset.
        {"a line the server has, given up", 6, true, true, "reset"},
        // 2 MB that the server has not read: nearly all of it waits on the client's side, and
        // none of that ever arrives.
        {"2 MB the server never read, given up", 2 * 1024 * 1024, true, false, "reset"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RawServer server;
        ASSERT_NE(server.port, 0) << "the server could not listen";
        Socket sock(10000);
        int errors = 0;
        sock.onerror = [&](int, const QString&) { ++errors; };
        const QByteArray data = QByteArray(k.bytes - 6, 'M') + "QUIT\r\n";
        sock.connectto("127.0.0.1", server.port);
        sock.send(data);
        if (k.whole) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return sock.unsent() == 0; }, 5000)) << "the server's side never took it";
        } else {
            QTest::qWait(300);
            ASSERT_GT(sock.unsent(), k.bytes / 2) << "the message did not wait on the client's side";
        }
        if (k.giveup) {
            sock.abort();
        } else {
            sock.close();
        }
        const auto [got, end] = server.readtoend();
        EXPECT_EQ(end, k.end);
        if (k.whole) {
            EXPECT_EQ(got.toStdString(), data.toStdString());
        } else {
            EXPECT_LT(got.size(), k.bytes / 2);
            EXPECT_FALSE(got.endsWith("QUIT\r\n"));
        }
        EXPECT_EQ(errors, 0);
    }
}

TEST(Socket, AServerThatResetsLeavesUnsentOnlyWhatItHadNotTaken)
{
    // The server reads part or all of what was sent, its end included, and resets the connection
    // without a word. What counts as unsent is what it had not taken when the reset came: none
    // when it had read everything, most of it when it stopped a quarter of the way.
    struct Case {
        const char* name;
        qsizetype bytes;  // sent, ending in "\r\n.\r\n"
        qsizetype read;   // by the server before it resets
    } cases[] = {
        {"64 KB read whole, then reset", 64 * 1024, 64 * 1024},
        {"a line read whole, then reset", 5, 5},
        {"2 MB reset after 512 KB read", 2 * 1024 * 1024, 512 * 1024},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RawServer server;
        ASSERT_NE(server.port, 0) << "the server could not listen";
        Socket sock(10000);
        std::vector<int> errors;
        sock.onerror = [&](int number, const QString&) { errors.push_back(number); };
        sock.connectto("127.0.0.1", server.port);
        sock.send(QByteArray(k.bytes - 5, 'M') + "\r\n.\r\n");
        ASSERT_TRUE(server.take(k.read)) << "the server read only " << server.taken << " bytes";
        server.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 5000)) << "the reset was never reported";
        EXPECT_EQ(errors.size(), 1u);
        if (k.read == k.bytes) {
            EXPECT_EQ(errors[0], sockerr::reset);
            EXPECT_EQ(sock.unsent(), 0);
        } else {
            // Of what the server never read, all but its small receive buffer was never taken.
            EXPECT_GT(sock.unsent(), (k.bytes - k.read) / 2);
            EXPECT_LE(sock.unsent(), k.bytes - k.read);
        }
    }
}
