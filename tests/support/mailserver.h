// A real mail server for the tests on 127.0.0.1 (Python's aiosmtpd, which the set-up installs), in
// a process of its own. It listens on a port the system gives its socket and says which, so no
// other program can take the port between a choice and the binding. It keeps every message it
// takes, in order; it stops when the test's object goes.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace twtest {

class MailServer {
public:
    // `password`: the server offers AUTH LOGIN (not PLAIN, and without encryption) and takes any
    // user with this password; empty: it offers no login.
    explicit MailServer(const std::string& password = std::string());
    ~MailServer();
    MailServer(const MailServer&) = delete;
    MailServer& operator=(const MailServer&) = delete;

    // Whether it listens, and else why not. Use as ASSERT_TRUE(server.up()).
    const ::testing::AssertionResult& up() const { return up_; }
    quint16 port() const { return port_; }
    // The port as the settings hold it.
    std::string portname() const { return std::to_string(port_); }

    struct Message {
        std::string from;     // the envelope's sender
        QStringList to;       // its recipients
        std::string login;    // the user that logged in ("" none)
        QByteArray content;   // the message as it came, its final dot taken off
        std::string file;     // where `content` is, for a reader of mail files
    };
    // Every message taken so far, in order.
    std::vector<Message> messages() const;
    // Waits until it has taken `count` messages in all; false when it has not within `timeoutms`.
    bool received(std::size_t count, int timeoutms = 15000) const;

private:
    TempDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    ::testing::AssertionResult up_;
};

}  // namespace twtest
