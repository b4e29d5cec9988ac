#include "platform/socket.h"

#include <QNetworkInterface>
#include <QSslSocket>
#include <QTimer>

namespace tw {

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
    : QObject(parent), timer_(new QTimer(this)), timeoutms_(timeoutms)
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        failed(sockerr::timedout, QStringLiteral("The server did not answer in time."));
    });
}

Socket::~Socket()
{
    close();
}

void Socket::wait()
{
    if (timeoutms_ > 0) {
        timer_->start(timeoutms_);
    }
}

void Socket::connectto(const QString& host, quint16 port)
{
    close();
    host_ = host;
    replies_.clear();
    sock_ = std::make_unique<QSslSocket>();
    QSslSocket* s = sock_.get();
    connect(s, &QSslSocket::readyRead, this, &Socket::readready);
    connect(s, &QSslSocket::encrypted, this, [this] {
        if (onencrypted) onencrypted();
    });
    connect(s, &QSslSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError e) {
        if (sock_.get() != s || !open_) {
            return;
        }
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
}

void Socket::close()
{
    open_ = false;
    timer_->stop();
    if (sock_) {
        QSslSocket* s = sock_.release();
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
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
}

qint64 Socket::unsent() const
{
    return sock_ ? sock_->bytesToWrite() : 0;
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
    close();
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
