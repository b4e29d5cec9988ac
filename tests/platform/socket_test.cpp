// The mail connection's two endings, seen by a server of the test's own on 127.0.0.1: closed in
// order, everything sent arrives; given up, the connection is reset and what still waited to be
// sent never arrives. A server that resets the connection leaves counted what it had not taken.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <netinet/in.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/socket.h"
#include "support/idle.h"
#include "support/lostacks.h"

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
        if (reader_.joinable()) reader_.join();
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

    // On a thread of its own, as fast as the client sends: accepts the client's connection,
    // answers its first `commands` lines with "250 ok" (a conversation, as a mail server has,
    // after which the server's side no longer acknowledges each piece at once), then reads `n`
    // bytes and resets the connection (SO_LINGER 0) without a word, whatever it still holds unread.
    void takethenreset(int commands, qsizetype n)
    {
        reader_ = std::thread([this, commands, n] {
            conn_ = ::accept(listener_, nullptr, nullptr);
            timeval wait{10, 0};
            ::setsockopt(conn_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char piece[65536];
            for (int i = 0; i < commands; ++i) {
                // The client sends each line only once the last is answered: one read, one line.
                if (::recv(conn_, piece, sizeof piece, 0) <= 0 || ::send(conn_, "250 ok\r\n", 8, MSG_NOSIGNAL) != 8) {
                    break;
                }
                ++answered;
            }
            while (taken < n) {
                const ssize_t got = ::recv(conn_, piece, std::min<qsizetype>(sizeof piece, n - taken), 0);
                if (got <= 0) {
                    break;
                }
                taken += got;
            }
            const linger now{1, 0};
            ::setsockopt(conn_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
            ::close(conn_);
            conn_ = -1;
        });
    }

    quint16 port = 0;
    std::atomic<int> answered = 0;     // lines answered by takethenreset()
    std::atomic<qsizetype> taken = 0;  // then read by it

private:
    int listener_ = -1;
    int conn_ = -1;
    std::thread reader_;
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
            ASSERT_TRUE(twtest::rununtilidle());  // as much as the connection takes has left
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
    // After a few lines answered, the server reads part or all of what is sent, its end
    // included, and resets the connection without a word. What counts as unsent is what it had
    // not taken when the reset came: none when it had read everything, even the last piece whose
    // acknowledgement the reset overtook; most of it when it stopped a quarter of the way.
    constexpr int commands = 3;
    struct Case {
        const char* name;
        qsizetype bytes;  // sent, ending in "\r\n.\r\n"
        qsizetype read;   // by the server before it resets
    } cases[] = {
        {"a line read whole, then reset", 5, 5},
        {"a short message read whole, then reset", 700, 700},
        {"64 KB read whole, then reset", 64 * 1024, 64 * 1024},
        {"1 MB read whole, then reset", 1024 * 1024, 1024 * 1024},
        {"2 MB reset after 512 KB read", 2 * 1024 * 1024, 512 * 1024},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RawServer server;
        ASSERT_NE(server.port, 0) << "the server could not listen";
        server.takethenreset(commands, k.read);
        Socket sock(10000);
        std::vector<int> errors;
        int replies = 0;
        sock.onerror = [&](int number, const QString&) { errors.push_back(number); };
        sock.onreply = [&](const QByteArray&) {
            ++replies;
            sock.send(replies < commands ? QByteArray("NOOP\r\n") : QByteArray(k.bytes - 5, 'M') + "\r\n.\r\n");
        };
        sock.connectto("127.0.0.1", server.port);
        sock.send("NOOP\r\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.empty(); }, 10000))
            << "the reset was never reported; the server answered " << server.answered << " lines and read "
            << server.taken << " bytes";
        EXPECT_EQ(replies, commands);
        EXPECT_EQ(server.taken, k.read);
        EXPECT_EQ(errors.size(), 1u);
        if (k.read == k.bytes) {
            EXPECT_EQ(errors[0], sockerr::reset);
            EXPECT_EQ(sock.unsent(), 0);
        } else {
            // Of what the server never read, all but what its small receive buffer held never
            // even left for it.
            EXPECT_GT(sock.unsent(), (k.bytes - k.read) / 2);
            EXPECT_LE(sock.unsent(), k.bytes - k.read);
        }
    }
}

TEST(Socket, GivenUpWhatHadLeftIsNotCountedAsUnsent)
{
    // Given up, what had left for the server may have arrived even when no acknowledgement came
    // back (lost on the way, here by a filter on the client's socket): after the reset only what
    // never left counts as unsent. A server that does not read keeps most of 2 MB from ever
    // leaving, and that stays counted.
    struct Case {
        const char* name;
        qsizetype bytes;  // sent, ending in "\r\n.\r\n"
        bool lost;        // the server's acknowledgements are lost
    } cases[] = {
        {"a short message out, its acknowledgements lost", 700, true},
        {"2 MB the server never read", 2 * 1024 * 1024, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RawServer server;
        ASSERT_NE(server.port, 0) << "the server could not listen";
        Socket sock(10000);
        int errors = 0;
        sock.onerror = [&](int, const QString&) { ++errors; };
        sock.connectto("127.0.0.1", server.port);
        ASSERT_TRUE(QTest::qWaitFor([&] { return twtest::connectionto(server.port) >= 0; }, 5000)) << "never connected";
        if (k.lost) {
            ASSERT_TRUE(twtest::loseacks(twtest::connectionto(server.port))) << "no filter on the connection";
        }
        const QByteArray data = QByteArray(k.bytes - 5, 'M') + "\r\n.\r\n";
        sock.send(data);
        ASSERT_TRUE(twtest::rununtilidle());
        if (k.lost) {
            ASSERT_EQ(sock.unsent(), k.bytes) << "the acknowledgements were not lost";
        }
        sock.abort();
        const auto [got, end] = server.readtoend();
        EXPECT_EQ(end, "reset");
        if (k.lost) {
            EXPECT_EQ(sock.unsent(), 0);
            EXPECT_EQ(got.toStdString(), data.toStdString());  // it had arrived
        } else {
            EXPECT_GT(sock.unsent(), k.bytes / 2);
            EXPECT_EQ(got.size() + sock.unsent(), k.bytes) << "what left and what did not make more or less than all";
        }
        EXPECT_EQ(errors, 0);
    }
}
