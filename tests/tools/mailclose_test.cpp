// The E-mail Portal left by Exit, Escape or its close box while a server holds the connection
// without answering: each way ends the connection, removes the message file handed to the
// portal and keeps the server, port and sender typed for the next message.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/settings.h"
#include "mainwindow/portals.h"
#include "platform/msgbox.h"
#include "support/keyboard.h"
#include "support/tempdir.h"
#include "support/wayout.h"
#include "tools/frmsendmail.h"
#include "tools/install.h"

namespace {

using namespace tw;
using namespace twtest;

// A server that takes connections and never says a word, and tells when the client went.
struct SilentServer {
    QTcpServer server;
    QPointer<QTcpSocket> client;
    bool gone = false;
    SilentServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            client = server.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::disconnected, [this] { gone = true; });
        });
    }
};

TEST(MailWayOut, EveryWayOutEndsTheConnectionAndRemovesTheMessage)
{
    installtoolsportals();
    for (Way way : {Way::cancel, Way::escape, Way::closebox}) {
        SCOPED_TRACE(way == Way::cancel ? "Exit" : wayname(way));
        TempDir dir;
        const std::string temp = dir.file("tempfile");
        spit(temp, "Dear parent,\r\nRegards\r\n");
        ClassRec c;
        StudentRec s;
        s.lastname = "Cole";
        s.firstname = "Cy";
        s.id = "C3";
        s.email = "cy@home.example";
        c.students = {StudentRec{}, s};
        c.nstudents = 1;
        classes[1] = c;
        curclass = 1;
        curindex = 1;
        nameid = 57;
        reportcode = 16;
        SilentServer server;
        mailfrom = "teacher@school.example";
        mailserver = "127.0.0.1";
        mailport = std::to_string(server.server.serverPort());
        filename = temp;
        ScriptedMsgBox boxes;

        openportal("frmSendMail");
        QPointer<frmSendMail> f = openfrmsendmail();
        ASSERT_TRUE(f);
        f->findChild<QLineEdit*>("txtSender")->setText("new@school.example");
        QTest::mouseClick(f->findChild<QPushButton*>("cmdSend"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.client != nullptr; }, 10000)) << "never connected";
        ASSERT_TRUE(QFile::exists(QString::fromStdString(temp)));

        leave(f, way, f->findChild<QPushButton*>("cmdClose"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f) << "the portal stayed";
        EXPECT_EQ(openfrmsendmail(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.gone; }, 10000)) << "the connection stayed open";
        EXPECT_FALSE(QFile::exists(QString::fromStdString(temp)));
        EXPECT_EQ(mailfrom, "new@school.example");
        EXPECT_EQ(mailport, std::to_string(server.server.serverPort()));
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
        filename.clear();
    }
}

}  // namespace
