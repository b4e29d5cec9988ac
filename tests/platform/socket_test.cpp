// The mail connection's two endings, seen by a server of the test's own on 127.0.0.1: closed in
// order, everything sent arrives; given up, the connection is reset and what still waited to be
// sent never arrives.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>
#include <cerrno>
#include <netinet/in.h>
#include <string>
#include <utility>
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

    quint16 port = 0;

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
