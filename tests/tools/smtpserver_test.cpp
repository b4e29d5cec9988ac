// The conversation over the real socket: against a local aiosmtpd server, and against small
// scripted servers that stall, drop the connection or split their replies.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>

#include "platform/msgbox.h"
#include "platform/socket.h"
#include "python.h"
#include "scriptedserver.h"
#include "mailwords.h"
#include "slowserver.h"
#include "support/mailserver.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "tools/encoders.h"
#include "tools/smtp.h"

using namespace tw;
using twtest::MailServer;
using twtest::ScriptedServer;
using twtest::SlowServer;

namespace {

// The usual answers of a well-behaved server, by the command they answer.
QByteArray answerto(const QByteArray& line)
{
    if (line.startsWith("HELO") || line.startsWith("EHLO")) return "250 hello\r\n";
    if (line.startsWith("MAIL") || line.startsWith("RCPT")) return "250 ok\r\n";
    if (line.startsWith("DATA")) return "354 go ahead\r\n";
    if (line == ".\r\n") return "250 queued\r\n";
    if (line.startsWith("QUIT")) return "221 bye\r\n";
    return {};
}

QJsonObject readback(const twtest::TempDir& dir, const QByteArray& content)
{
    twtest::spit(dir.file("received.eml"), content.toStdString());
    return twtest::readmail(dir.file("received.eml"));
}

// The one message the server has taken, as it came.
QByteArray received(const MailServer& server)
{
    const std::vector<MailServer::Message> got = server.messages();
    EXPECT_EQ(got.size(), 1u) << "the messages the server took";
    return got.empty() ? QByteArray() : got.back().content;
}

// "True\n" when the message holds marks.bin of `dir`, uuencoded, whole; else what Python said.
std::string attachmentarrived(const twtest::TempDir& dir, const QByteArray& content)
{
    twtest::spit(dir.file("content"), content.toStdString());
    return twtest::attachmentin(dir.file("content"), dir.file("marks.bin"));
}

struct Client {
    Socket sock;
    SmtpConversation conv;
    ScriptedMsgBox boxes;
    QString status = "untouched";

    explicit Client(int timeoutms) : sock(timeoutms), conv(sock, 1)
    {
        conv.onstatus = [this](const QString& s) { status = s; };
    }
    MailMessage message(const QString& body = "Hello") const
    {
        MailMessage m;
        m.sender = "teacher@school.example";
        m.recipient = "parent@home.example";
        m.subject = "Term report";
        m.body = body;
        return m;
    }
    bool finished(int ms = 15000)
    {
        return QTest::qWaitFor([this] { return !conv.active(); }, ms);
    }
};

}  // namespace

TEST(SmtpServer, MessageArrivesAtALocalServer)
{
    twtest::TempDir dir;
    MailServer server("s3cret");
    ASSERT_TRUE(server.up());

    std::string attached;
    for (int i = 0; i < 3000; ++i) attached.push_back(static_cast<char>((i * 7 + i / 13) & 255));
    twtest::spit(dir.file("marks.bin"), attached);

    Client c(10000);
    c.boxes.answer(mb::Yes);  // no encryption offered: send the login anyway
    MailMessage m = c.message("Dear parent,\n.\n.leading dot\nLast line");
    m.auth = true;
    m.username = [] { return QStringLiteral("mrs.teacher"); };
    m.password = [] { return QStringLiteral("s3cret"); };
    m.attachment = uuencode(dir.file("marks.bin")) + "\r\n";
    c.conv.start("127.0.0.1", server.port(), m);
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(c.status, "E-mail sent");
    ASSERT_EQ(c.boxes.shown.size(), 2u);
    EXPECT_EQ(c.boxes.shown[0].text, msgplainlogin);
    EXPECT_EQ(c.boxes.shown[1].text, msgsent);

    const std::vector<MailServer::Message> got = server.messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].from, "teacher@school.example");
    EXPECT_EQ(got[0].to, QStringList{"parent@home.example"});
    EXPECT_EQ(got[0].login, "mrs.teacher");
    const QByteArray content = got[0].content;
    EXPECT_TRUE(content.startsWith("From: <teacher@school.example>\r\nTo: <parent@home.example>\r\n"
                                   "Subject:Term report\r\nDate:"));
    EXPECT_TRUE(content.contains("\r\n\r\nDear parent,\r\n.\r\n.leading dot\r\nLast line\r\n\r\nbegin 664 marks.bin\r\n"))
        << content.toStdString();
    // The attachment decodes back to the same bytes.
    EXPECT_EQ(attachmentarrived(dir, content), "True\n");
}

// A well-behaved server that reads the whole of a large message before it answers: the client,
// which refuses a reply that comes while bytes it sent have not left, still hands it over, with
// the login and without, and the attachment arrives whole.
TEST(SmtpServer, ALargeAttachmentArrivesWithAndWithoutTheLogin)
{
    twtest::TempDir dir;
    std::string attached;
    attached.reserve(8u << 20);
    for (std::size_t i = 0; attached.size() < (8u << 20); ++i) {
        attached.push_back(static_cast<char>((i * 131 + i / 7) & 255));
    }
    twtest::spit(dir.file("marks.bin"), attached);
    const std::string attachment = uuencode(dir.file("marks.bin")) + "\r\n";
    for (bool login : {false, true}) {
        SCOPED_TRACE(login ? "with the login" : "without a login");
        MailServer server("s3cret");
        ASSERT_TRUE(server.up());
        Client c(20000);
        MailMessage m = c.message("The marks are attached.");
        if (login) {
            c.boxes.answer(mb::Yes);  // no encryption offered: send the login anyway
            m.auth = true;
            m.username = [] { return QStringLiteral("mrs.teacher"); };
            m.password = [] { return QStringLiteral("s3cret"); };
        }
        m.attachment = attachment;
        c.conv.start("127.0.0.1", server.port(), m);
        ASSERT_TRUE(c.finished(60000));
        EXPECT_EQ(c.status, "E-mail sent");
        ASSERT_FALSE(c.boxes.shown.empty());
        EXPECT_EQ(c.boxes.shown.back().text, msgsent);
        EXPECT_EQ(c.boxes.shown.size(), login ? 2u : 1u);
        const std::vector<MailServer::Message> got = server.messages();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].login, login ? "mrs.teacher" : "");
        EXPECT_EQ(attachmentarrived(dir, got[0].content), "True\n");
    }
}

TEST(SmtpServer, WrongPasswordIsRefused)
{
    MailServer server("s3cret");
    ASSERT_TRUE(server.up());
    Client c(10000);
    c.boxes.answer(mb::Yes);
    MailMessage m = c.message();
    m.auth = true;
    m.username = [] { return QStringLiteral("mrs.teacher"); };
    m.password = [] { return QStringLiteral("wrong"); };
    c.conv.start("127.0.0.1", server.port(), m);
    ASSERT_TRUE(c.finished());
    ASSERT_EQ(c.boxes.shown.size(), 2u);
    EXPECT_TRUE(c.boxes.shown[1].text.startsWith("SMTP Error: 535")) << c.boxes.shown[1].text.toStdString();
    EXPECT_EQ(c.boxes.shown[1].title, "SMTP Error");
    EXPECT_TRUE(server.messages().empty()) << "a message was taken";
}

TEST(SmtpServer, SilentServerTimesOutAndCanSendAgain)
{
    ScriptedServer silent(nullptr);
    Client c(300);
    c.conv.start("127.0.0.1", silent.port, c.message());
    ASSERT_TRUE(c.finished(5000));
    EXPECT_EQ(c.status, "E-mail Not Sent");
    ASSERT_EQ(c.boxes.shown.size(), 1u);
    EXPECT_TRUE(c.boxes.shown[0].text.startsWith("The mail server did not answer within"));
    // A second Send connects afresh.
    c.conv.start("127.0.0.1", silent.port, c.message());
    ASSERT_TRUE(c.finished(5000));
    EXPECT_EQ(silent.connections, 2);
    EXPECT_EQ(c.boxes.shown.size(), 2u);
}

TEST(SmtpServer, ServerStallingMidwayTimesOut)
{
    // Greets, then never answers HELO.
    ScriptedServer stall([](QTcpSocket& s) { s.write("220 hi\r\n"); });
    Client c(300);
    c.conv.start("127.0.0.1", stall.port, c.message());
    ASSERT_TRUE(c.finished(5000));
    EXPECT_EQ(c.conv.state(), 1);
    EXPECT_EQ(c.status, "E-mail Not Sent");
    EXPECT_EQ(stall.received, "HELO teacher\r\n");
}

TEST(SmtpServer, DroppedConnectionIsReported)
{
    struct Case {
        QByteArray dropat;  // the line after which the server closes
        int state;
        QString status, box;  // the box's beginning
    } cases[] = {
        {"RCPT", 3, "E-mail Not Sent", "Winsock Error number 10054"},
        // Right after the final dot nobody knows whether the message went.
        {".\r\n", 5, "", twtest::maybesentwords},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.dropat.toStdString());
        const QByteArray dropat = k.dropat;
        ScriptedServer drop([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                            [dropat](QTcpSocket& s, const QByteArray& line) {
                                if (line.startsWith(dropat)) {
                                    s.disconnectFromHost();
                                    return;
                                }
                                s.write(answerto(line));
                            });
        Client c(5000);
        c.conv.start("127.0.0.1", drop.port, c.message());
        ASSERT_TRUE(c.finished());
        EXPECT_EQ(c.conv.state(), k.state);
        EXPECT_EQ(c.status, k.status);
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_TRUE(c.boxes.shown[0].text.startsWith(k.box)) << c.boxes.shown[0].text.toStdString();
        EXPECT_EQ(drop.received.contains("DATA"), k.state == 5);
    }
}

TEST(SmtpServer, RepliesSplitAcrossReadsAndMultiLine)
{
    // Every reply is written in pieces, and the EHLO answer spans several lines.
    auto dribble = [](QTcpSocket& s, const QByteArray& reply) {
        for (qsizetype i = 0; i < reply.size(); i += 3) {
            if (i > 0) QTest::qWait(5);  // never after the last piece: the client answers only then
            s.write(reply.mid(i, 3));
            s.flush();
        }
    };
    ScriptedServer split([dribble](QTcpSocket& s) { dribble(s, "220-welcome\r\n220 ready\r\n"); },
                         [dribble](QTcpSocket& s, const QByteArray& line) {
                             QByteArray r = answerto(line);
                             if (line.startsWith("HELO")) r = "250-hello\r\n250-SIZE 1000\r\n250 HELP\r\n";
                             if (!r.isEmpty()) dribble(s, r);
                         });
    Client c(5000);
    c.conv.start("127.0.0.1", split.port, c.message("one\r\n.\r\ntwo"));
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(c.status, "E-mail sent");
    EXPECT_TRUE(split.received.startsWith("HELO teacher\r\nMAIL FROM:teacher@school.example\r\n"
                                          "RCPT TO:parent@home.example\r\nDATA\r\n"));
    EXPECT_TRUE(split.received.contains("\r\none\r\n..\r\ntwo\r\n\r\n\r\n.\r\nQUIT\r\n"));
    EXPECT_EQ(split.received.count("MAIL FROM"), 1);
}

TEST(SmtpServer, StartTlsOfferedUpgradesBeforeTheLogin)
{
    // The server offers STARTTLS and agrees, then speaks no TLS: the handshake fails, nothing of
    // the login has gone out in clear, and the teacher is told.
    ScriptedServer tls([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                       [](QTcpSocket& s, const QByteArray& line) {
                           if (line.startsWith("EHLO")) s.write("250-hi\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n");
                           else if (line.startsWith("STARTTLS")) {
                               s.write("220 go ahead\r\n");
                               QTimer::singleShot(200, &s, [&s] { s.write("garbage that is not a TLS record\r\n"); });
                           }
                       });
    Client c(3000);
    MailMessage m = c.message();
    m.auth = true;
    m.username = [] { return QStringLiteral("mrs.teacher"); };
    m.password = [] { return QStringLiteral("s3cret"); };
    c.conv.start("127.0.0.1", tls.port, m);
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(tls.received.left(24), "EHLO teacher\r\nSTARTTLS\r\n");
    EXPECT_FALSE(tls.received.contains("AUTH"));
    EXPECT_EQ(c.status, "E-mail Not Sent");
    ASSERT_EQ(c.boxes.shown.size(), 1u);  // no warning about a plain login: an error instead
    EXPECT_TRUE(c.boxes.shown[0].text.startsWith("Winsock Error number")) << c.boxes.shown[0].text.toStdString();
}

TEST(SmtpServer, RefusedPort)
{
    {
        quint16 port;
        {
            QTcpServer s;
            s.listen(QHostAddress::LocalHost, 0);
            port = s.serverPort();
        }
        Client c(5000);
        c.conv.start("127.0.0.1", port, c.message());
        ASSERT_TRUE(c.finished());
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_TRUE(c.boxes.shown[0].text.startsWith("Winsock Error number 10061"));
    }
}

TEST(SmtpServer, AccentedSubjectAndTextArriveAsTyped)
{
    twtest::TempDir dir;
    struct Case {
        QString subject, body;
    } cases[] = {
        {QString::fromUtf8("Résumé"), QString::fromUtf8("Dear Mr Núñez,\nyour son's Résumé is attached.\n€ 5 for the trip")},
        {QString::fromUtf8("Zeugnis für Jürgen Müller-Lüdenscheidt, Klasse 7b — zweites Halbjahr 2026/27"),
         QString::fromUtf8("Grüße")},
        {"Plain report", "Only ASCII here"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.subject.toStdString());
        MailServer server;
        ASSERT_TRUE(server.up());
        Client c(10000);
        MailMessage m = c.message(k.body);
        m.subject = k.subject;
        c.conv.start("127.0.0.1", server.port(), m);
        ASSERT_TRUE(c.finished());
        ASSERT_EQ(c.status, "E-mail sent");
        const QByteArray content = received(server);
        // The usual header lines come first, then the ones that say what the text is.
        EXPECT_TRUE(content.startsWith("From: <teacher@school.example>\r\nTo: <parent@home.example>\r\nSubject:"));
        EXPECT_TRUE(content.contains("\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\n"
                                     "Content-Transfer-Encoding: 8bit\r\n\r\n"));
        const QJsonObject mail = readback(dir, content);
        EXPECT_EQ(mail["subject"].toString(), k.subject);
        EXPECT_EQ(mail["charset"].toString(), "windows-1252");
        EXPECT_EQ(mail["defects"].toInt(), 0);
        EXPECT_EQ(mail["text"].toString().replace("\r\n", "\n"), k.body + "\n\n\n");
    }
}

TEST(SmtpServer, LongParagraphIsTakenAndReadsBackWhole)
{
    twtest::TempDir dir;
    MailServer server;
    ASSERT_TRUE(server.up());
    // A letter paragraph of 1,596 characters on one line, and a run of 1,200 without a blank.
    QString paragraph;
    for (int i = 0; paragraph.size() < 1596; ++i) paragraph += QString::fromUtf8("Núñez%1 wrote well. ").arg(i);
    paragraph.truncate(1596);
    const QString body = "Dear parent,\n" + paragraph + "\n" + QString(1200, 'x') + "\nRegards";
    Client c(10000);
    c.conv.start("127.0.0.1", server.port(), c.message(body));
    ASSERT_TRUE(c.finished());
    EXPECT_EQ(c.status, "E-mail sent");
    ASSERT_EQ(c.boxes.shown.size(), 1u);
    EXPECT_EQ(c.boxes.shown[0].text, msgsent);
    const QString text = readback(dir, received(server))["text"].toString();
    const QStringList lines = text.split("\r\n");
    for (const QString& line : lines) EXPECT_LE(line.size(), 998);
    ASSERT_EQ(lines.size(), 1 + 2 + 2 + 1 + 3);  // greeting, 2 pieces, 2 pieces, "Regards", the ends
    // Broken after a blank: the pieces joined are the paragraph as typed, every word whole.
    EXPECT_EQ(lines[1] + lines[2], paragraph);
    EXPECT_TRUE(lines[1].endsWith(' '));
    EXPECT_EQ(lines[3].size(), 998);
    EXPECT_EQ(lines[3] + lines[4], QString(1200, 'x'));
}

TEST(SmtpServer, ServersThatAnswerOutOfStep)
{
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray&)> answer;  // overrides the usual answer when not empty
        QByteArray greeting;
        QString status;
        QString box;        // the box's text, or its beginning when it ends with "*"
        bool messagesent;   // the message text reached the server
    } cases[] = {
        {"QUIT answered with 250", [](const QByteArray& l) { return l.startsWith("QUIT") ? QByteArray("250 ok\r\n") : QByteArray(); },
         "220 hi\r\n", "E-mail sent", msgsent, true},
        {"DATA answered with 250", [](const QByteArray& l) { return l.startsWith("DATA") ? QByteArray("250 ok\r\n") : QByteArray(); },
         "220 hi\r\n", "E-mail Not Sent", "SMTP Error: 250 ok\r\n", false},
        {"greeting with 250", nullptr, "250 hi\r\n", "E-mail Not Sent", "SMTP Error: 250 hi\r\n", false},
        {"RCPT answered with 354", [](const QByteArray& l) { return l.startsWith("RCPT") ? QByteArray("354 go\r\n") : QByteArray(); },
         "220 hi\r\n", "E-mail Not Sent", "SMTP Error: 354 go\r\n", false},
        {"a greeting line of 200 KB", nullptr, "220 " + QByteArray(200 * 1024, 'z') + "\r\n", "E-mail Not Sent",
         "SMTP Error: 220 " + QString(shownreplychars - 4, 'z') + "...", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QByteArray greeting = k.greeting;
        const auto answer = k.answer;
        ScriptedServer server([greeting](QTcpSocket& s) { s.write(greeting); },
                              [answer](QTcpSocket& s, const QByteArray& line) {
                                  const QByteArray a = answer ? answer(line) : QByteArray();
                                  s.write(a.isEmpty() ? answerto(line) : a);
                              });
        Client c(5000);
        c.conv.start("127.0.0.1", server.port, c.message("The text"));
        ASSERT_TRUE(c.finished());
        EXPECT_EQ(c.status, k.status);
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].text, k.box);
        EXPECT_EQ(server.received.contains("The text"), k.messagesent);
    }
}

namespace {

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
long long procstatus(const QByteArray& key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key + ':')) return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Keeps the server's outgoing buffer topped up with the block, as fast as the client takes it.
void floodwith(QTcpSocket& s, const QByteArray& block)
{
    auto more = [block, &s] {
        while (s.state() == QAbstractSocket::ConnectedState && s.bytesToWrite() < 256 * 1024) {
            s.write(block);
        }
    };
    QObject::connect(&s, &QTcpSocket::bytesWritten, &s, more);
    more();
}

// How much the process's memory grew from here on, in kB: its peak where the system lets the
// peak be reset, else what it holds afterwards.
class MemoryGrowth {
public:
    MemoryGrowth()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        peakreset_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1 && clear.flush();
        clear.close();
        before_ = procstatus("VmRSS");
    }
    bool measured() const { return before_ > 0; }
    long long kb() const { return procstatus(peakreset_ ? "VmHWM" : "VmRSS") - before_; }

private:
    bool peakreset_ = false;
    long long before_ = -1;
};

}  // namespace

TEST(SmtpServer, EndlessMultiLineReplyIsCutOffAtOnce)
{
    // The server answers HELO with continuation lines as fast as the client takes them and never
    // sends a last line. The client refuses the reply after one reply's worth, long before its
    // time-out, and its memory stays where it was.
    struct Case {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"short lines", "250-PIPELINING\r\n"},
        {"wide lines", "250-" + QByteArray(4000, 'w') + "\r\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QByteArray block;
        while (block.size() < 64 * 1024) block += k.line;
        ScriptedServer flood([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                             [&](QTcpSocket& s, const QByteArray& line) {
                                 if (line.startsWith("HELO")) floodwith(s, block);
                             });
        Client c(20000);
        const MemoryGrowth memory;
        ASSERT_TRUE(memory.measured());
        QElapsedTimer clock;
        clock.start();
        c.conv.start("127.0.0.1", flood.port, c.message());
        ASSERT_TRUE(c.finished(20000));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(c.conv.state(), 1);
        EXPECT_EQ(c.status, "E-mail Not Sent");
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].title, "SMTP Error");
        EXPECT_TRUE(c.boxes.shown[0].text.startsWith("SMTP Error: " + QString::fromLatin1(k.line.left(40))));
        EXPECT_TRUE(c.boxes.shown[0].text.endsWith("..."));
        EXPECT_EQ(flood.received, "HELO teacher\r\n");
        EXPECT_LT(memory.kb(), 32 * 1024);
    }
}

// A server that reads the whole message, its end included, and answers it with no reply (junk,
// a flood of "250-" lines, mixed codes) holds the message: the client is told it may or may not
// have been delivered and resets the connection, as after a close there; never "SMTP Error" and
// "not sent". A well-formed 250 or 554 is the server's word, and junk before the message is a
// plain SMTP error.
TEST(SmtpServer, NoReplyToTheMessagesEndMayHaveBeenDelivered)
{
    QByteArray flood;
    for (int i = 0; i < 600; ++i) flood += "250-PIPELINING\r\n";
    flood += "250 end\r\n";
    QByteArray endless;
    while (endless.size() < 64 * 1024) endless += "250-PIPELINING\r\n";
    const QByteArray junk("\0\xffhello there\r\n", 15);
    struct Case {
        const char* name;
        QByteArray atend;     // the answer to the message's end
        bool endlessly;       // the answer, again and again, as fast as the client takes it
        bool close;           // the server then closes the connection
        QByteArray atmail;    // the answer to MAIL FROM, when not the usual one
        QString status, box;
        bool message;         // the server holds the whole message
    } cases[] = {
        {"junk", junk, false, false, {}, "", twtest::noreplywords, true},
        {"junk without a line end, then a close", QByteArray("\0\xffhello there", 13), false, true, {}, "",
         twtest::maybesentwords, true},
        {"70 KB of junk without a line end", QByteArray(70 * 1024, '\xff'), false, false, {}, "",
         twtest::noreplywords, true},
        {"601 lines of 250-", flood, false, false, {}, "", twtest::noreplywords, true},
        {"250- lines without end", endless, true, false, {}, "", twtest::noreplywords, true},
        {"mixed codes", "250-ok\r\n554 no\r\n", false, false, {}, "", twtest::noreplywords, true},
        // Controls.
        {"250 ok", "250 ok\r\n", false, false, {}, "E-mail sent", msgsent, true},
        {"554 no", "554 no\r\n", false, false, {}, "E-mail Not Sent", "SMTP Error: 554 no\r\n", true},
        {"junk to MAIL FROM", {}, false, false, junk, "E-mail Not Sent", "SMTP Error: " + QString::fromLatin1(junk),
         false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        bool inmessage = false;
        ScriptedServer server([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                              [&](QTcpSocket& s, const QByteArray& line) {
                                  if (inmessage) {
                                      if (line == ".\r\n") {
                                          inmessage = false;
                                          if (k.endlessly) floodwith(s, k.atend);
                                          else s.write(k.atend);
                                          if (k.close) s.disconnectFromHost();
                                      }
                                      return;
                                  }
                                  if (line.startsWith("MAIL") && !k.atmail.isEmpty()) {
                                      s.write(k.atmail);
                                      return;
                                  }
                                  inmessage = line.startsWith("DATA");
                                  s.write(answerto(line));
                              });
        Client c(20000);
        QElapsedTimer clock;
        clock.start();
        c.conv.start("127.0.0.1", server.port, c.message("The text"));
        ASSERT_TRUE(c.finished(20000));
        EXPECT_LT(clock.elapsed(), 5000);  // at once, not at the time-out
        EXPECT_EQ(c.status, k.status);
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].text.toStdString(), k.box.toStdString());
        EXPECT_EQ(server.received.contains("The text\r\n\r\n\r\n.\r\n"), k.message);
        EXPECT_EQ(server.received.contains("QUIT"), k.status == "E-mail sent");
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.closed == 1; }, 5000)) << "the connection stayed open";
    }
}

namespace {

// A login the client is asked to make, with the plain-login question answered Yes.
MailMessage loginmessage(Client& c)
{
    c.boxes.answer(mb::Yes);
    MailMessage m = c.message();
    m.auth = true;
    m.username = [] { return QStringLiteral("mrs.teacher"); };
    m.password = [] { return QStringLiteral("s3cret"); };
    return m;
}

const QByteArray userchallenge = "334 VXNlcm5hbWU6\r\n";  // "Username:"

}  // namespace

TEST(SmtpServer, LoginTakesTwoChallengesAndNoMore)
{
    // After AUTH LOGIN the server asks for the user name and goes on asking: once for every line
    // it gets, or, once it has read the second answer, in an endless stream. Either way the
    // client answers two challenges, each after the server has read the answer before, and
    // refuses the third at once, long before its time-out, its memory staying where it was.
    struct Case {
        const char* name;
        bool flood;  // the third challenge opens an endless stream of them
    } cases[] = {
        {"a challenge for every line", false},
        {"a stream of challenges after the second answer", true},
    };
    const QByteArray login = "EHLO teacher\r\nAUTH LOGIN\r\n";
    const QByteArray answer = QByteArray::fromStdString(EncodeBase64String("mrs.teacher"));
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QByteArray block;
        while (block.size() < 64 * 1024) block += userchallenge;
        int answers = 0;  // the answers to a challenge the server has read
        ScriptedServer server([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                              [&](QTcpSocket& s, const QByteArray& line) {
                                  if (line.startsWith("EHLO")) {
                                      s.write("250 AUTH LOGIN\r\n");
                                      return;
                                  }
                                  if (!line.startsWith("AUTH")) ++answers;
                                  if (k.flood && answers == 2) {
                                      floodwith(s, block);
                                  } else {
                                      s.write(userchallenge);
                                  }
                              });
        Client c(20000);
        const MemoryGrowth memory;
        ASSERT_TRUE(memory.measured());
        QElapsedTimer clock;
        clock.start();
        c.conv.start("127.0.0.1", server.port, loginmessage(c));
        ASSERT_TRUE(c.finished(20000));
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_EQ(c.conv.state(), 1);
        EXPECT_EQ(c.status, "E-mail Not Sent");
        // The plain-login question, then the third challenge shown as the refusal it is.
        ASSERT_EQ(c.boxes.shown.size(), 2u);
        EXPECT_EQ(c.boxes.shown[0].text, msgplainlogin);
        EXPECT_EQ(c.boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(c.boxes.shown[1].text, "SMTP Error: " + QString::fromLatin1(userchallenge));
        EXPECT_EQ(c.boxes.shown[1].title, "SMTP Error");
        // Two challenges answered, and nothing after them.
        EXPECT_EQ(answers, 2);
        EXPECT_EQ(server.received, login + answer + answer);
        EXPECT_LT(memory.kb(), 32 * 1024);
    }
}

TEST(SmtpServer, NoReplyStretchesAStepPastItsTimeOut)
{
    // Replies that keep coming, each well within the time-out, never give a step more time: it
    // ends when the time-out has passed since it began.
    constexpr int timeout = 1000, pause = 600;
    struct Case {
        const char* name;
        bool auth;
        QByteArray sent;  // what reached the server by the time-out
    } cases[] = {
        // A challenge for every line, each after a pause: the second comes after the time-out.
        {"slow challenges", true,
         "EHLO teacher\r\nAUTH LOGIN\r\n" + QByteArray::fromStdString(EncodeBase64String("mrs.teacher"))},
        // The answer to HELO, one continuation line after another.
        {"a reply line by line", false, "HELO teacher\r\n"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ScriptedServer server([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                              [&](QTcpSocket& s, const QByteArray& line) {
                                  if (line.startsWith("EHLO")) {
                                      s.write("250 AUTH LOGIN\r\n");
                                      return;
                                  }
                                  auto* timer = new QTimer(&s);
                                  QObject::connect(timer, &QTimer::timeout, &s, [&s, timer, line] {
                                      s.write(line.startsWith("HELO") ? QByteArray("250-more\r\n") : userchallenge);
                                      if (!line.startsWith("HELO")) timer->stop();
                                  });
                                  timer->start(pause);
                              });
        Client c(timeout);
        QElapsedTimer clock;
        clock.start();
        c.conv.start("127.0.0.1", server.port, k.auth ? loginmessage(c) : c.message());
        ASSERT_TRUE(c.finished(10000));
        EXPECT_GE(clock.elapsed(), timeout - timeout / 20);  // a coarse timer may fire 5% early
        EXPECT_LT(clock.elapsed(), timeout + pause + 900);
        EXPECT_EQ(c.conv.state(), 1);
        EXPECT_EQ(c.status, "E-mail Not Sent");
        ASSERT_FALSE(c.boxes.shown.empty());
        EXPECT_TRUE(c.boxes.shown.back().text.startsWith("The mail server did not answer within"))
            << c.boxes.shown.back().text.toStdString();
        EXPECT_EQ(server.received, k.sent);
    }
}

TEST(SmtpServer, AServerThatAnswersWithoutReadingIsRefused)
{
    // Replies that come while what the client sent before them has not left for the server
    // cannot answer it. The client refuses them at once, writes nothing more, never calls a
    // message sent that did not leave, and says what happened instead of showing a success code
    // as an error.
    struct Case {
        const char* name;
        int state;
        std::string box;
    } cases[] = {
        // Every reply of a conversation, written at once on connecting.
        {"all replies at once", 1, msganswerunread},
        // The message's acceptance and QUIT's answer, while most of a 32 MB message is unread.
        {"a message accepted unread", 5, msganswerbeforemessage},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const bool atonce = k.state == 1;
        QElapsedTimer answered;  // since the server wrote the replies the client must refuse
        ScriptedServer* self = nullptr;
        ScriptedServer server(
            [atonce, &answered](QTcpSocket& s) {
                s.write(atonce ? "220 hi\r\n250 a\r\n250 b\r\n250 c\r\n354 d\r\n250 e\r\n221 f\r\n" : "220 hi\r\n");
                answered.start();
            },
            [&self, &answered](QTcpSocket& s, const QByteArray& line) {
                if (!line.startsWith("DATA")) {
                    s.write(answerto(line));
                    return;
                }
                s.write("354 go ahead\r\n");
                self->stopreading(s);
                QTimer::singleShot(300, &s, [&s, &answered] {
                    s.write("250 queued\r\n221 bye\r\n");
                    answered.start();
                });
            });
        self = &server;
        Client c(20000);
        MailMessage m = c.message();
        if (!atonce) {
            std::string big;
            big.reserve(33 * 1024 * 1024);
            while (big.size() < 32u * 1024 * 1024) big += "M" + std::string(60, 'A') + "\r\n";
            m.attachment = std::move(big);
        }
        c.conv.start("127.0.0.1", server.port, m);
        ASSERT_TRUE(c.finished(20000));
        EXPECT_LT(answered.elapsed(), 2000);
        EXPECT_EQ(c.conv.state(), k.state);
        EXPECT_EQ(c.status, "E-mail Not Sent");
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].text.toStdString(), k.box);
        EXPECT_EQ(c.boxes.shown[0].title, "Note to the Teacher");
        EXPECT_FALSE(server.received.contains("MAIL FROM") && atonce);
        EXPECT_FALSE(server.received.contains("QUIT"));
    }
}

namespace {

// An attachment of `bytes` bytes, written to marks.bin of `dir`, uuencoded.
std::string attachmentof(const twtest::TempDir& dir, std::size_t bytes)
{
    std::string attached;
    attached.reserve(bytes);
    for (std::size_t i = 0; attached.size() < bytes; ++i) attached.push_back(static_cast<char>((i * 131 + i / 7) & 255));
    twtest::spit(dir.file("marks.bin"), attached);
    return uuencode(dir.file("marks.bin")) + "\r\n";
}

}  // namespace

TEST(SmtpServer, ASlowServerIsWaitedForWhileItTakesTheMessage)
{
    // A 1.1 MB message (an attachment of 800 KB) to a server that reads 256 KB a second, with a
    // time-out of one second: the sending takes several time-outs, and most of it the message
    // spends in the kernel's send queue, where the program hands over nothing more. While the
    // server takes it, the client waits; once the server stops, it is given up one time-out
    // after it last took something.
    ASSERT_TRUE(twtest::installed("python3"));
    constexpr int timeout = 1000;
    constexpr int rate = 256 * 1024;
    struct Case {
        const char* name;
        int stopafter;
    } cases[] = {
        {"reads it all", 0},
        {"stops reading midway", 600 * 1024},
    };
    twtest::TempDir dir;
    const std::string attachment = attachmentof(dir, 800 * 1024);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ::unlink(dir.file("got.eml").c_str());
        SlowServer server(dir.file("got.eml"), rate, k.stopafter);
        ASSERT_NE(server.port, 0) << "the slow server did not start";
        Client c(timeout);
        qint64 ended = -1;
        c.conv.onstatus = [&](const QString& s) {
            c.status = s;
            if (!s.isEmpty() && s != "Sending e-mail") ended = server.clock.elapsed();
        };
        MailMessage m = c.message("The marks are attached.");
        m.attachment = attachment;
        const qint64 started = server.clock.elapsed();
        c.conv.start("127.0.0.1", server.port, m);
        ASSERT_TRUE(c.finished(25000));
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        if (k.stopafter == 0) {
            EXPECT_EQ(c.status, "E-mail sent");
            EXPECT_EQ(c.boxes.shown[0].text, msgsent);
            EXPECT_GT(ended - started, 3 * timeout) << "sent in " << ended - started << " ms";  // several time-outs
            EXPECT_EQ(attachmentarrived(dir, QByteArray::fromStdString(twtest::slurp(dir.file("got.eml")))), "True\n");
        } else {
            EXPECT_EQ(c.conv.state(), 5);
            EXPECT_EQ(c.status, "E-mail Not Sent");
            EXPECT_EQ(c.boxes.shown[0].text,
                      "The mail server stopped taking the message: it took nothing more of it for 1 second. The "
                      "connection has been closed, so the message was not sent. You can send it again.");
            ASSERT_TRUE(server.heard("stopped"));
            const qint64 stopped = server.said["stopped"];
            EXPECT_GT(stopped - started, 2 * timeout);  // given up long after the step began
            EXPECT_GE(ended - stopped, timeout - timeout / 20) << "given up " << ended - stopped << " ms after";
            EXPECT_LT(ended - stopped, timeout + timeout / 2) << "given up " << ended - stopped << " ms after";
            EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("got.eml"))));
        }
    }
}

TEST(SmtpServer, AnAnswerWhileTheMessageWaitsInTheSendQueueIsRefused)
{
    // The program has handed the whole message (200 KB) over, but most of it still waits in the
    // kernel's send queue when the server, which reads nothing of it, answers: "250 queued" is no
    // acceptance, since the server cannot have the message, so it is not reported sent; a
    // refusal is shown with the server's reason.
    ASSERT_TRUE(twtest::installed("python3"));
    struct Case {
        const char* early;
        std::string box;
        QString title;
    } cases[] = {
        {"250 queued", msganswerbeforemessage, "Note to the Teacher"},
        {"552 5.3.4 Message size exceeds fixed limit", "SMTP Error: 552 5.3.4 Message size exceeds fixed limit\r\n",
         "SMTP Error"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.early);
        twtest::TempDir dir;
        SlowServer server(dir.file("got.eml"), 256 * 1024, 0, k.early);
        ASSERT_NE(server.port, 0) << "the slow server did not start";
        Client c(20000);
        MailMessage m = c.message("The marks are attached.");
        m.attachment = attachmentof(dir, 150 * 1024);
        c.conv.start("127.0.0.1", server.port, m);
        ASSERT_TRUE(c.finished(20000));
        EXPECT_TRUE(server.heard("answered"));
        EXPECT_EQ(c.conv.state(), 5);
        EXPECT_EQ(c.status, "E-mail Not Sent");
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].text.toStdString(), k.box);
        EXPECT_EQ(c.boxes.shown[0].title, k.title);
    }
}

TEST(SmtpServer, AConnectionClosedMidMessageSaysTheMessageWasNotSent)
{
    // The server stops reading a 4 MB message and closes the connection, or resets it: what it
    // never had is counted when the connection ends, and the teacher is told the message did
    // not go, not that it may have.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset" : "closed");
        ScriptedServer* self = nullptr;
        ScriptedServer server([](QTcpSocket& s) { s.write("220 hi\r\n"); },
                              [&self, reset](QTcpSocket& s, const QByteArray& line) {
                                  if (!line.startsWith("DATA")) {
                                      s.write(answerto(line));
                                      return;
                                  }
                                  s.write("354 go ahead\r\n");
                                  self->stopreading(s);
                                  QTimer::singleShot(300, &s, [&s, reset] {
                                      if (reset) s.abort();
                                      else s.disconnectFromHost();
                                  });
                              });
        self = &server;
        Client c(5000);
        MailMessage m = c.message();
        std::string big;
        while (big.size() < 4u * 1024 * 1024) big += "M" + std::string(60, 'A') + "\r\n";
        m.attachment = std::move(big);
        c.conv.start("127.0.0.1", server.port, m);
        ASSERT_TRUE(c.finished(20000));
        EXPECT_EQ(c.conv.state(), 5);
        EXPECT_EQ(c.status, "E-mail Not Sent");
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].text, twtest::notsentwords);
    }
}

TEST(SmtpServer, AServerThatEndsTheConnectionWithTheMessageUnreadDidNotGetIt)
{
    // A server that reads part of the message and then closes or resets the connection. Most of
    // what it never read has left the program and waits in the kernel's send queue when the
    // connection ends: the teacher is told the message was not sent, never that it may have been.
    // A server whose side took it all, its end included, before it closed or reset without
    // answering may have it, whatever it read; one that read it all and answered has it.
    ASSERT_TRUE(twtest::installed("python3"));
    constexpr std::size_t kb = 1024, mb = 1024 * 1024;
    const QString notsent = QString::fromLatin1(twtest::notsentwords);
    const QString maybe = QString::fromLatin1(twtest::maybesentwords);
    struct Case {
        const char* name;
        std::size_t attached;  // the attachment's bytes; the message is 1.4 times as long
        int stopafter;         // of the message, read before the server ends the connection
        const char* cut;
        int rcvbuf;
        QString status, box;
    } cases[] = {
        {"1 MB, reset after 300 KB", mb, 300 * kb, "reset", 4096, "E-mail Not Sent", notsent},
        {"1 MB, closed after 300 KB", mb, 300 * kb, "close", 4096, "E-mail Not Sent", notsent},
        {"8 MB, reset after 9.5 MB", 8 * mb, 95 * mb / 10, "reset", 4096, "E-mail Not Sent", notsent},
        {"8 MB, closed after 9.5 MB", 8 * mb, 95 * mb / 10, "close", 4096, "E-mail Not Sent", notsent},
        // The whole message, its end included, reached the server's side before the server
        // reset or closed the connection with most of it unread: from the program's side no
        // different from a server that read it all, then reset.
        {"64 KB all handed over, reset after 16 KB", 64 * kb, 16 * kb, "reset-all", 256 * kb, "",
         maybe},
        {"64 KB all handed over, closed after 16 KB", 64 * kb, 16 * kb, "close-all", 256 * kb, "",
         maybe},
        {"1 MB read whole, closed unanswered", mb, 0, "close", 4096, "", maybe},
        {"1 MB read whole, reset unanswered", mb, 0, "reset", 4096, "", maybe},
        {"64 KB read whole, reset unanswered", 64 * kb, 0, "reset", 256 * kb, "", maybe},
        {"a short message read whole, reset unanswered", 300, 0, "reset", 4096, "", maybe},
        {"1 MB read whole and answered", mb, 0, "", 4096, "E-mail sent", msgsent},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        twtest::TempDir dir;
        const std::string attachment = attachmentof(dir, k.attached);
        SlowServer server(dir.file("got.eml"), 16 * 1024 * 1024, k.stopafter, QString(), k.cut, k.rcvbuf);
        ASSERT_NE(server.port, 0) << "the slow server did not start";
        Client c(60000);  // the server ends the connection long before
        MailMessage m = c.message("The marks are attached.");
        m.attachment = attachment;
        c.conv.start("127.0.0.1", server.port, m);
        ASSERT_TRUE(c.finished(120000));
        EXPECT_EQ(c.conv.state(), k.status == "E-mail sent" ? 6 : 5);
        EXPECT_EQ(c.status, k.status);
        ASSERT_EQ(c.boxes.shown.size(), 1u);
        EXPECT_EQ(c.boxes.shown[0].text.toStdString(), k.box.toStdString());
        EXPECT_EQ(c.boxes.shown[0].title, "Note to the Teacher");
        if (*k.cut) {
            ASSERT_TRUE(server.heard("stopped"));
            // What the server read: part of the message, or all of it.
            if (k.stopafter > 0) {
                EXPECT_GE(server.read, k.stopafter);
                EXPECT_LT(server.read, static_cast<qint64>(attachment.size()));
            } else {
                EXPECT_GT(server.read, static_cast<qint64>(attachment.size()));
            }
            EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("got.eml"))));
        } else {
            EXPECT_EQ(attachmentarrived(dir, QByteArray::fromStdString(twtest::slurp(dir.file("got.eml")))), "True\n");
        }
    }
}
