// The mail client's connection: a TCP (optionally TLS-upgraded) socket that hands over one
// complete server reply at a time and gives up on a server that stops answering.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSslSocket;
class QTimer;

namespace tw {

// Error numbers reported with the connection's failures (the familiar socket numbers).
namespace sockerr {
inline constexpr int hostnotfound = 11001;
inline constexpr int nodata = 11004;
inline constexpr int refused = 10061;
inline constexpr int timedout = 10060;    // also the server that stops answering
inline constexpr int reset = 10054;       // the server closed the connection
inline constexpr int other = 10053;
inline constexpr int tlsfailed = 10071;   // the encrypted connection could not be set up
}  // namespace sockerr

// What the mail conversation talks through. A reply is one whole server answer: the lines of a
// multi-line reply joined, up to the line whose fourth character is a blank, each ending CR LF.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void connectto(const QString& host, quint16 port) = 0;
    virtual void send(const QByteArray& data) = 0;
    // Ends a conversation the server has answered to its end: what was sent still goes.
    virtual void close() = 0;
    // Gives the connection up: it is reset, so nothing of what had not yet left for the server
    // ever reaches it, and a message told "not sent" cannot arrive later.
    virtual void abort() = 0;
    // Starts the TLS handshake on the open connection; onencrypted or onerror follows.
    virtual void starttls() = 0;
    virtual bool encrypted() const = 0;
    // The conversation has moved to its next step: the time the server has starts anew. Replies
    // within a step never give it more; only the server taking what waited to be sent does.
    virtual void step() = 0;
    // The conversation waits on the teacher, not on the server: no time-out until the next send.
    virtual void pause() = 0;
    // Bytes sent that the server has not yet taken; once the connection has ended, however it
    // ended (closed, reset, by the server or by us), those that had not even left for it then.
    virtual qint64 unsent() const = 0;

    std::function<void(const QByteArray& reply)> onreply;
    std::function<void(int number, const QString& description)> onerror;
    std::function<void()> onencrypted;
};

// Splits a byte stream into whole replies; what is left waits for the next read.
// A line that grows past `maxline` bytes without ending, and a multi-line reply that grows past
// `maxlines` lines or `maxbytes` bytes without its last line, are handed over as they stand, so
// the conversation refuses them as too long instead of the buffer growing until the time-out.
class ReplyAssembler {
public:
    static constexpr qsizetype maxline = 64 * 1024 + 1;
    static constexpr qsizetype maxlines = 512;
    static constexpr qsizetype maxbytes = 256 * 1024;

    void add(const QByteArray& data) { buffer_ += data; }
    // The next whole reply, or an empty array when none is complete yet.
    QByteArray next();
    bool partial() const { return !buffer_.isEmpty(); }
    // The bytes waiting to be handed over.
    qsizetype held() const { return buffer_.size(); }
    void clear()
    {
        buffer_.clear();
        linestart_ = 0;
        lines_ = 0;
    }

private:
    QByteArray take(qsizetype n);

    QByteArray buffer_;
    // Where the line not yet ended starts: the lines before it continue a multi-line reply and
    // are not scanned again.
    qsizetype linestart_ = 0;
    qsizetype lines_ = 0;  // the lines before it
};

// The real connection. Each step of the conversation (connecting and the greeting, then from
// each step() on, however many replies, sends and TLS handshakes it holds) ends with
// sockerr::timedout once the time-out has passed since it began or since the server last took
// some of what had been waiting to be sent, whichever is later: a slow server that keeps
// reading a large message is waited for, one that stops is not.
class Socket : public QObject, public Transport {
    Q_OBJECT
public:
    explicit Socket(int timeoutms, QObject* parent = nullptr);
    ~Socket() override;

    void connectto(const QString& host, quint16 port) override;
    void send(const QByteArray& data) override;
    void close() override;
    void abort() override;
    void starttls() override;
    bool encrypted() const override;
    void step() override;
    void pause() override;
    qint64 unsent() const override;

private:
    void readready();
    void failed(int number, const QString& description);
    void wait();
    void watch();
    void look();
    void expired();
    qint64 pending() const;
    qint64 held() const;  // what Qt has not yet handed to the kernel
    int descriptor() const;
    void handedover(qint64 bytes);
    void end(bool reset);

    std::unique_ptr<QSslSocket> sock_;
    QTimer* timer_;  // the step's time-out
    QTimer* tick_;   // looks at what waits to be sent, while anything does
    QElapsedTimer quiet_;  // since the step began or the server last took something
    qint64 seen_ = 0;      // what waited at the last look
    qint64 left_ = 0;      // what never left for the server on the last connection
    // A copy of the connection's descriptor, kept open until we close the connection: the kernel
    // still tells on it, after Qt has closed its own and after a reset, what the server never
    // acknowledged. -1 before connecting.
    int fd_ = -1;
    // The kernel's send queue as last read, raised by what Qt has handed to the kernel since:
    // what stands for it when it cannot be read.
    mutable qint64 queued_ = 0;
    bool ending_ = false;  // Qt is reporting the connection's end: its descriptor is closed
    int timeoutms_;
    QString host_;
    ReplyAssembler replies_;
    bool open_ = false;
};

// Dial-up on a machine without an automatic dialler: "dialling" reports whether the machine has
// a network connection other than its loop-back; hanging up does nothing. Tests may replace both.
bool autodial();
void autodialhangup();
void setautodial(std::function<bool()> dial);  // empty = the real check

}  // namespace tw
