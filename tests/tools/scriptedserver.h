// A mail server of the tests' own on 127.0.0.1 that answers through a script, for servers that
// stall, drop the connection, split their replies, flood or stop reading.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace twtest {

// A server that answers each line from the client through a script; the greeting goes out on
// connecting (with none, the server never says a word). Everything received is kept.
class ScriptedServer {
public:
    using Step = std::function<void(QTcpSocket&, const QByteArray& line)>;
    explicit ScriptedServer(std::function<void(QTcpSocket&)> greet, Step step = {})
        : greet_(std::move(greet)), step_(std::move(step))
    {
        server_.listen(QHostAddress::LocalHost, 0);
        port = server_.serverPort();
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            ++connections;
            QObject::connect(s, &QTcpSocket::disconnected, [this] { ++closed; });
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                if (!reading) {
                    return;
                }
                buffer_ += s->readAll();
                qsizetype nl;
                while ((nl = buffer_.indexOf('\n')) >= 0) {
                    const QByteArray line = buffer_.left(nl + 1);
                    buffer_.remove(0, nl + 1);
                    received += line;
                    if (step_) step_(*s, line);
                }
            });
            if (greet_) greet_(*s);
        });
    }
    // Stops reading what the client sends: its bytes pile up in the connection.
    void stopreading(QTcpSocket& s)
    {
        reading = false;
        s.setReadBufferSize(1);
    }

    quint16 port = 0;
    int connections = 0;
    int closed = 0;  // connections the client closed
    QByteArray received;
    bool reading = true;

private:
    QTcpServer server_;
    std::function<void(QTcpSocket&)> greet_;
    Step step_;
    QByteArray buffer_;
};

}  // namespace twtest
