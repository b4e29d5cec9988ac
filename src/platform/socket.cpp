#include "platform/socket.h"

#include <QNetworkInterface>
#include <QSslSocket>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#if __has_include(<linux/sockios.h>)
#include <linux/sockios.h>
#endif

namespace tw {

namespace {

// Bytes in the connection's send queue in the kernel, as `request` counts them; -1 when the
// descriptor does not say (a failed read is never an empty queue).
[[maybe_unused]] qint64 queuedbytes(int fd, unsigned long request)
{
    int n = 0;
    if (fd < 0 || ::ioctl(fd, request, &n) != 0) {
        return -1;
    }
    return std::max(n, 0);
}

// Bytes in the send queue that the server has not acknowledged; 0 where the system does not tell.
qint64 sendqueue(int fd)
{
#ifdef SIOCOUTQ
    return queuedbytes(fd, SIOCOUTQ);
#else
    (void)fd;
    return 0;
#endif
}

// Bytes in the send queue that the kernel has not sent at all yet. Where the system does not
// tell them apart, those not acknowledged.
qint64 neversent(int fd)
{
#ifdef SIOCOUTQNSD
    return queuedbytes(fd, SIOCOUTQNSD);
#else
    return sendqueue(fd);
#endif
}

// Closing `fd` (its last copy) resets the connection: the kernel drops what waits in its send
// queue instead of going on sending it after the close.
void resetonclose(int fd)
{
    const linger now{1, 0};
    if (fd >= 0) {
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    }
}

}  // namespace

QByteArray ReplyAssembler::next()
{
    while (true) {
        const qsizetype nl = buffer_.indexOf('\n', linestart_);
        if (nl < 0) {
            return buffer_.size() - linestart_ > maxline ? take(buffer_.size()) : QByteArray();
        }
        // "250-..." continues the reply; "250 ..." or a shorter line ends it.
        const bool more = nl - linestart_ >= 4 && buffer_[linestart_ + 3] == '-';
        linestart_ = nl + 1;
        ++lines_;
        if (!more || lines_ > maxlines || linestart_ > maxbytes) {
            return take(linestart_);
        }
    }
}

QByteArray ReplyAssembler::take(qsizetype n)
{
    QByteArray reply = buffer_.left(n);
    buffer_.remove(0, n);
    linestart_ = 0;
    lines_ = 0;
    return reply;
}

Socket::Socket(int timeoutms, QObject* parent)
    : QObject(parent), timer_(new QTimer(this)), tick_(new QTimer(this)), timeoutms_(timeoutms)
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &Socket::expired);
    // Often enough that a server which stops taking the message is given up at most a
    // twentieth of the time-out late.
    tick_->setInterval(std::max(10, timeoutms / 20));
    connect(tick_, &QTimer::timeout, this, &Socket::look);
}

Socket::~Socket()
{
    abort();
}

void Socket::wait()
{
    if (timeoutms_ > 0) {
        quiet_.start();
        timer_->start(timeoutms_);
        watch();
    }
}

void Socket::watch()
{
    if (timer_->isActive() && !tick_->isActive()) {
        tick_->start();
    }
}

qint64 Socket::pending() const
{
    if (!sock_) {
        return 0;
    }
    // What Qt holds (plain text, then the encrypted records), then what the kernel holds, read on
    // our own descriptor: Qt closes its own before it reports a connection's end, and a number
    // it closed may already name another file.
    const qint64 queued = sendqueue(descriptor());
    if (queued >= 0) {
        queued_ = queued;
    }
    return held() + queued_;
}

qint64 Socket::held() const
{
    return sock_ ? sock_->bytesToWrite() + sock_->encryptedBytesToWrite() : 0;
}

int Socket::descriptor() const
{
    if (fd_ >= 0) {
        return fd_;
    }
    // Without one of our own (no descriptor was left to copy it), Qt's, but never while Qt
    // reports the connection's end: it has closed its descriptor by then.
    return ending_ || !sock_ ? -1 : static_cast<int>(sock_->socketDescriptor());
}

void Socket::handedover(qint64 bytes)
{
    // Bytes Qt has moved into the kernel since the queue was last read: until the next reading
    // they count as waiting there.
    queued_ += bytes;
}

// Progress is what had been waiting at the last look shrinking. Only waiting bytes count, so a
// short answer that leaves at once, like the reply it answers, gives the step no more time.
void Socket::look()
{
    const qint64 now = open_ ? pending() : 0;
    if (seen_ > 0 && now < seen_) {
        quiet_.start();
    }
    seen_ = now;
    if (now == 0) {
        tick_->stop();
    }
}

void Socket::expired()
{
    look();
    const qint64 quiet = quiet_.elapsed();
    if (quiet < timeoutms_) {
        timer_->start(static_cast<int>(timeoutms_ - quiet));
        return;
    }
    failed(sockerr::timedout, pending() > 0 ? QStringLiteral("The server stopped taking what was sent.")
                                            : QStringLiteral("The server did not answer in time."));
}

void Socket::connectto(const QString& host, quint16 port)
{
    abort();
    left_ = 0;
    ending_ = false;
    host_ = host;
    replies_.clear();
    sock_ = std::make_unique<QSslSocket>();
    QSslSocket* s = sock_.get();
    connect(s, &QSslSocket::readyRead, this, &Socket::readready);
    connect(s, &QSslSocket::connected, this, [this, s] {
        if (sock_.get() == s && fd_ < 0 && s->socketDescriptor() >= 0) {
            fd_ = ::fcntl(static_cast<int>(s->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        }
    });
    connect(s, &QSslSocket::bytesWritten, this, [this, s](qint64 n) {
        if (sock_.get() == s) handedover(n);
    });
    connect(s, &QSslSocket::encryptedBytesWritten, this, [this, s](qint64 n) {
        if (sock_.get() == s) handedover(n);
    });
    connect(s, &QSslSocket::encrypted, this, [this] {
        if (onencrypted) onencrypted();
    });
    connect(s, &QSslSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        if (sock_.get() != s || !open_) {
            return;
        }
        ending_ = true;
        int number = sockerr::other;
        switch (e) {
        case QAbstractSocket::HostNotFoundError: number = sockerr::hostnotfound; break;
        case QAbstractSocket::ConnectionRefusedError: number = sockerr::refused; break;
        case QAbstractSocket::SocketTimeoutError: number = sockerr::timedout; break;
        case QAbstractSocket::RemoteHostClosedError: number = sockerr::reset; break;
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError: number = sockerr::tlsfailed; break;
        default: break;
        }
        failed(number, s->errorString());
    });
    connect(s, &QSslSocket::sslErrors, this, [this, s](const QList<QSslError>& errors) {
        // Certificates are checked: a bad one is a failure, never ignored.
        if (sock_.get() == s && open_ && !errors.isEmpty()) {
            failed(sockerr::tlsfailed, errors.first().errorString());
        }
    });
    open_ = true;
    wait();
    s->connectToHost(host, port);
}

void Socket::send(const QByteArray& data)
{
    if (!open_ || !sock_) {
        return;
    }
    sock_->write(data);
    if (!timer_->isActive()) {
        wait();  // the first send after a pause
    }
    watch();
}

void Socket::close()
{
    end(false);
}

void Socket::abort()
{
    end(true);
}

void Socket::end(bool reset)
{
    open_ = false;
    timer_->stop();
    tick_->stop();
    seen_ = 0;
    if (sock_) {
        left_ = pending();
        // However the connection ends (the server ends it, or we give it up), what had left for
        // the server unacknowledged may have arrived: an acknowledgement may be lost or still on
        // its way, or overtaken by a reset. Only what never left surely did not; the kernel still
        // tells it after a reset, and on our own descriptor after Qt has closed its own.
        const qint64 queued = neversent(descriptor());
        if (queued >= 0) {
            left_ = held() + queued;
        }
        // Set on either descriptor, it holds for the connection: the last close resets it.
        if (reset) {
            resetonclose(descriptor());
        }
        QSslSocket* s = sock_.release();
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    queued_ = 0;
}

void Socket::starttls()
{
    if (!open_ || !sock_) {
        return;
    }
    sock_->startClientEncryption();
}

bool Socket::encrypted() const
{
    return sock_ && sock_->isEncrypted();
}

void Socket::step()
{
    if (open_) {
        wait();
    }
}

void Socket::pause()
{
    timer_->stop();
    tick_->stop();
}

qint64 Socket::unsent() const
{
    return sock_ ? pending() : left_;
}

void Socket::readready()
{
    if (!open_ || !sock_) {
        return;
    }
    // In pieces: a flooding server is cut off after one reply's worth, not after all that the
    // socket gathered meanwhile.
    constexpr qint64 piece = 16 * 1024;
    while (open_ && sock_->bytesAvailable() > 0) {
        replies_.add(sock_->read(piece));
        while (open_) {
            const QByteArray reply = replies_.next();
            if (reply.isEmpty()) {
                break;
            }
            if (onreply) onreply(reply);
        }
    }
}

void Socket::failed(int number, const QString& description)
{
    if (!open_) {
        return;
    }
    abort();
    if (onerror) onerror(number, description);
}

namespace {
std::function<bool()>& dialer()
{
    static std::function<bool()> d;
    return d;
}
}  // namespace

bool autodial()
{
    if (dialer()) {
        return dialer()();
    }
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if ((f & QNetworkInterface::IsUp) && (f & QNetworkInterface::IsRunning) &&
            !(f & QNetworkInterface::IsLoopBack)) {
            return true;
        }
    }
    return false;
}

void autodialhangup() {}

void setautodial(std::function<bool()> dial)
{
    dialer() = std::move(dial);
}

}  // namespace tw
