// The SMTP conversation driven by a scripted transport: every state, refusals, failures,
// STARTTLS and the exact text sent.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>
#include <vector>

#include "core/settings.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "platform/socket.h"
#include "tools/encoders.h"
#include "tools/smtp.h"
#include "mailwords.h"

using namespace tw;

namespace {

class ScriptedTransport : public Transport {
public:
    void connectto(const QString& h, quint16 p) override
    {
        host = h;
        port = p;
        ++connects;
        open = true;
    }
    void send(const QByteArray& data) override { sent.push_back(data); }
    void close() override { end("closed"); }
    void abort() override { end("reset"); }
    void end(const char* how)
    {
        open = false;
        isencrypted = false;
        ++closes;
        ended = how;
    }
    void starttls() override { ++starttlscalls; }
    bool encrypted() const override { return isencrypted; }
    void step() override { ++steps; }
    void pause() override { ++pauses; }
    qint64 unsent() const override { return pending; }

    void reply(const QByteArray& r) { onreply(r); }

    QString host;
    quint16 port = 0;
    int connects = 0;
    int closes = 0;
    QString ended;  // how the last connection ended: "closed" in order, or "reset"
    int starttlscalls = 0;
    bool open = false;
    bool isencrypted = false;
    int steps = 0;
    int pauses = 0;
    qint64 pending = 0;  // what unsent() reports
    std::vector<QByteArray> sent;
};

struct Fixture {
    ScriptedTransport t;
    SmtpConversation c{t, 30};
    ScriptedMsgBox boxes;
    QString status = "untouched";
    QString user = "mrs.teacher";
    QString pass = "s3cret";
    int userreads = 0;

    explicit Fixture(bool auth = false)
    {
        c.onstatus = [this](const QString& s) { status = s; };
        c.clock = [] { return QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7), QTimeZone(3600)); };
        MailMessage m;
        m.sender = "teacher@school.example";
        m.recipient = "parent@home.example";
        m.subject = "Report";
        m.auth = auth;
        m.username = [this] { ++userreads; return user; };
        m.password = [this] { return pass; };
        m.body = "Dear parent,\n.\n..two dots\nBye";
        c.start("mail.school.example", 25, m);
    }
    // Replies up to the state given, with a plain HELO greeting.
    void reach(int state)
    {
        const char* replies[] = {"220 ready\r\n", "250 hello\r\n", "250 sender ok\r\n", "250 rcpt ok\r\n",
                                 "354 go ahead\r\n", "250 queued\r\n"};
        for (int s = 0; s < state; ++s) t.reply(replies[s]);
        EXPECT_EQ(c.state(), state);
    }
    QByteArray last() const { return t.sent.empty() ? QByteArray() : t.sent.back(); }
};

}  // namespace

TEST(SmtpConversation, PlainExchangeSendsTheExactText)
{
    Fixture f;
    EXPECT_EQ(f.t.connects, 1);
    EXPECT_EQ(f.t.host, "mail.school.example");
    EXPECT_EQ(f.c.state(), 0);
    f.reach(6);
    const std::vector<QByteArray> expected = {
        "HELO teacher\r\n",
        "MAIL FROM:teacher@school.example\r\n",
        "RCPT TO:parent@home.example\r\n",
        "DATA\r\n",
        "From: <teacher@school.example>\r\n",
        "To: <parent@home.example>\r\n",
        "Subject:Report\r\n",
        "Date:Sun, 13 Dec 2026 09:05:07 +0100\r\n",
        "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\nContent-Transfer-Encoding: 8bit\r\n\r\n",
        "Dear parent,\r\n..\r\n...two dots\r\nBye\r\n\r\n\r\n",
        ".\r\n",
        "QUIT\r\n",
    };
    EXPECT_EQ(f.t.sent, expected);
    EXPECT_EQ(f.status, "Sending e-mail");
    EXPECT_TRUE(f.boxes.shown.empty());
    f.t.reply("221 bye\r\n");
    EXPECT_EQ(f.status, "E-mail sent");
    ASSERT_EQ(f.boxes.shown.size(), 1u);
    EXPECT_EQ(f.boxes.shown[0].text, "Message sent successfuly.");
    EXPECT_EQ(f.boxes.shown[0].title, "Note to the Teacher");
    EXPECT_EQ(f.boxes.shown[0].flags, mb::Information);
    EXPECT_FALSE(f.t.open);
    EXPECT_EQ(f.userreads, 0);  // no login asked, the user name was never read
    // Anything arriving afterwards is ignored: nothing is sent twice.
    f.t.reply("250 late\r\n");
    EXPECT_EQ(f.t.sent.size(), expected.size());
}

TEST(SmtpConversation, AttachmentFollowsTheBodyAndIsSentOnce)
{
    ScriptedTransport t;
    SmtpConversation c(t);
    MailMessage m;
    m.sender = "a@b";
    m.recipient = "c@d";
    m.body = "Hi";
    m.attachment = "begin 664 x\r\n.line\r\n`\r\nend\r\n\r\n";
    c.start("h", 25, m);
    for (const char* r : {"220 x\r\n", "250 x\r\n", "250 x\r\n", "250 x\r\n", "354 x\r\n"}) t.onreply(r);
    ASSERT_EQ(t.sent.size(), 11u);
    EXPECT_EQ(t.sent[9], "Hi\r\n\r\nbegin 664 x\r\n..line\r\n`\r\nend\r\n\r\n\r\n");
}

TEST(SmtpConversation, StartTlsThenLoginWithoutWarning)
{
    Fixture f(true);
    f.t.reply("220 ready\r\n");
    EXPECT_EQ(f.last(), "EHLO teacher\r\n");
    f.t.reply("250-mail.example\r\n250-STARTTLS\r\n250 AUTH LOGIN PLAIN\r\n");
    EXPECT_EQ(f.last(), "STARTTLS\r\n");
    EXPECT_EQ(f.c.state(), 1);
    f.t.reply("220 go ahead\r\n");
    EXPECT_EQ(f.t.starttlscalls, 1);
    EXPECT_EQ(f.c.state(), 1);
    f.t.isencrypted = true;
    f.t.onencrypted();
    EXPECT_EQ(f.last(), "EHLO teacher\r\n");
    f.t.reply("250-mail.example\r\n250 AUTH LOGIN PLAIN\r\n");
    EXPECT_EQ(f.last(), "AUTH LOGIN\r\n");
    EXPECT_TRUE(f.boxes.shown.empty());  // encrypted: no warning
    f.t.reply("334 VXNlcm5hbWU6\r\n");
    EXPECT_EQ(f.last(), QByteArray::fromStdString(EncodeBase64String("mrs.teacher")));
    f.t.reply("334 UGFzc3dvcmQ6\r\n");
    EXPECT_EQ(f.last(), "czNjcmV0\r\n");
    f.t.reply("235 authenticated\r\n");
    EXPECT_EQ(f.last(), "MAIL FROM:teacher@school.example\r\n");
    EXPECT_EQ(f.c.state(), 2);
}

TEST(SmtpConversation, NoStartTlsWarnsOnceBeforeTheLogin)
{
    for (int answer : {mb::Yes, mb::No}) {
        SCOPED_TRACE(answer);
        Fixture f(true);
        f.boxes.answer(answer);
        f.t.reply("220 ready\r\n");
        f.t.reply("250-mail.example\r\n250 AUTH LOGIN\r\n");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, msgplainlogin);
        EXPECT_EQ(f.boxes.shown[0].flags, mb::YesNo | mb::Exclamation | mb::DefaultButton2);
        EXPECT_EQ(f.t.starttlscalls, 0);
        if (answer == mb::Yes) {
            EXPECT_EQ(f.last(), "AUTH LOGIN\r\n");
            EXPECT_EQ(f.boxes.shown.size(), 1u);
            EXPECT_TRUE(f.t.open);
        } else {
            EXPECT_EQ(f.last(), "EHLO teacher\r\n");
            EXPECT_FALSE(f.t.open);
            EXPECT_EQ(f.t.ended, "reset");
            EXPECT_EQ(f.status, "E-mail Not Sent");
            EXPECT_EQ(f.userreads, 1);
        }
    }
}

TEST(SmtpConversation, ChallengesAndEmptyUserName)
{
    // The two challenges of a login, as servers word them, and what each is answered with; the
    // boxes are read as each challenge comes.
    struct Case {
        const char* name;
        QString user, pass;
        QByteArray first, second;  // the challenges
        QByteArray firstanswer, secondanswer;
    } cases[] = {
        {"as most servers word it", "mrs.teacher", "s3cret", "334 VXNlcm5hbWU6\r\n", "334 UGFzc3dvcmQ6\r\n",
         "bXJzLnRlYWNoZXI=\r\n", "czNjcmV0\r\n"},
        {"\"User Name\", blanks around", "mrs.teacher", "s3cret", "334 VXNlciBOYW1lAA==\r\n",
         "334   UGFzc3dvcmQ6  \r\n", "bXJzLnRlYWNoZXI=\r\n", "czNjcmV0\r\n"},
        // Boxes emptied meanwhile answer with an empty line, never with silence.
        {"empty boxes", "  ", "", "334 VXNlcm5hbWU6\r\n", "334 UGFzc3dvcmQ6\r\n", "\r\n", "\r\n"},
        // A challenge asking for neither is cancelled.
        {"neither word", "mrs.teacher", "s3cret", "334 d2hhdD8=\r\n", "334 VXNlcm5hbWU6\r\n", "\r\n*\r\n",
         "bXJzLnRlYWNoZXI=\r\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f(true);
        f.boxes.answer(mb::Yes);
        f.t.reply("220 ready\r\n");
        f.t.reply("250 AUTH LOGIN\r\n");
        f.user = k.user;
        f.pass = k.pass;
        f.t.reply(k.first);
        EXPECT_EQ(f.last(), k.firstanswer);
        f.t.reply(k.second);
        EXPECT_EQ(f.last(), k.secondanswer);
        EXPECT_TRUE(f.t.open);
        f.t.reply("235 ok\r\n");
        EXPECT_EQ(f.c.state(), 2);
    }
    {
        // No user name: the message goes without logging in.
        Fixture f(true);
        f.user = " ";
        f.t.reply("220 ready\r\n");
        f.t.reply("250-x\r\n250 AUTH LOGIN\r\n");
        EXPECT_EQ(f.last(), "MAIL FROM:teacher@school.example\r\n");
        EXPECT_TRUE(f.boxes.shown.empty());
    }
}

// LOGIN has two challenges: a third is out of step at once, whatever it asks for.
TEST(SmtpConversation, AThirdChallengeIsRefused)
{
    for (const QByteArray& third : {QByteArray("334 VXNlcm5hbWU6\r\n"), QByteArray("334 UGFzc3dvcmQ6\r\n"),
                                   QByteArray("334 d2hhdD8=\r\n")}) {
        SCOPED_TRACE(third.toStdString());
        Fixture f(true);
        f.boxes.answer(mb::Yes);
        f.t.reply("220 ready\r\n");
        f.t.reply("250 AUTH LOGIN\r\n");
        f.t.reply("334 VXNlcm5hbWU6\r\n");
        f.t.reply("334 UGFzc3dvcmQ6\r\n");
        const auto sends = f.t.sent.size();
        f.boxes.shown.clear();
        f.t.reply(third);
        EXPECT_FALSE(f.t.open);
        EXPECT_EQ(f.t.ended, "reset");
        EXPECT_EQ(f.t.sent.size(), sends);
        EXPECT_EQ(f.c.state(), 1);
        EXPECT_EQ(f.status, "E-mail Not Sent");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, "SMTP Error: " + QString::fromLatin1(third));
        EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
        // Sending again starts a new login with its two challenges.
        f.c.start("h", 25, MailMessage{});
        f.t.reply("220 ready\r\n");
        EXPECT_EQ(f.c.state(), 1);
    }
}

// The time the server has starts anew only when the conversation moves to its next state: the
// replies of the login, the TLS handshake and a refused reply give it none; the teacher's
// answer to the plain-login question is not counted against it.
TEST(SmtpConversation, OnlyANewStepRestartsTheServersTime)
{
    for (bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "STARTTLS" : "plain");
        Fixture f(true);
        f.boxes.answer(mb::Yes);
        f.t.reply("220 ready\r\n");
        EXPECT_EQ(f.t.steps, 1);
        if (tls) {
            f.t.reply("250-x\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n");
            f.t.reply("220 go ahead\r\n");
            f.t.isencrypted = true;
            f.t.onencrypted();
        }
        f.t.reply("250 AUTH LOGIN\r\n");
        EXPECT_EQ(f.last(), "AUTH LOGIN\r\n");
        EXPECT_EQ(f.t.pauses, tls ? 0 : 1);  // only while the plain-login question is open
        f.t.reply("334 VXNlcm5hbWU6\r\n");
        f.t.reply("334 UGFzc3dvcmQ6\r\n");
        EXPECT_EQ(f.t.steps, 1);
        f.t.reply("235 ok\r\n");
        EXPECT_EQ(f.t.steps, 2);
        for (const char* r : {"250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 queued\r\n"}) f.t.reply(r);
        EXPECT_EQ(f.c.state(), 6);
        EXPECT_EQ(f.t.steps, 6);
    }
}

// A reply that comes while what we sent before it has not left for the server cannot answer
// it: the server is not reading. It is refused at once, so nothing more piles up unread. A
// success code is no success: the box says what happened, never "SMTP Error: 250 ok". A refusal
// code is the server's reason (a message too large, a server closing down): the box gives it.
TEST(SmtpConversation, AReplyBeforeTheServerHasReadIsRefused)
{
    const QByteArray toolarge = "552 5.3.4 Message size exceeds fixed limit\r\n";
    const QByteArray closing = "421 4.3.2 Service shutting down\r\n";
    for (int state = 0; state <= 5; ++state) {
        const QByteArray expected = state == 4 ? "354 go ahead\r\n" : state == 0 ? "220 ready\r\n" : "250 ok\r\n";
        for (const QByteArray& answer : {expected, toolarge, closing}) {
            SCOPED_TRACE(std::to_string(state) + ": " + answer.trimmed().toStdString());
            Fixture f;
            f.reach(state);
            const auto sends = f.t.sent.size();
            f.t.pending = state == 0 ? 1 : 64 * 1024;
            f.t.reply(answer);
            EXPECT_FALSE(f.t.open);
            EXPECT_EQ(f.t.ended, "reset");  // what waits to be sent never reaches the server
            EXPECT_EQ(f.c.state(), state);
            EXPECT_EQ(f.t.sent.size(), sends);
            EXPECT_EQ(f.status, "E-mail Not Sent");
            ASSERT_EQ(f.boxes.shown.size(), 1u);
            if (answer == expected) {
                EXPECT_EQ(f.boxes.shown[0].text.toStdString(), state == 5 ? msganswerbeforemessage : msganswerunread);
                EXPECT_EQ(f.boxes.shown[0].title, "Note to the Teacher");
                EXPECT_EQ(f.boxes.shown[0].flags, mb::Exclamation);
            } else {
                EXPECT_EQ(f.boxes.shown[0].text.toStdString(), "SMTP Error: " + answer.toStdString());
                EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
            }
        }
    }
}

TEST(SmtpConversation, RefusalsAtEveryState)
{
    for (int state = 0; state <= 5; ++state) {
        for (const char* refusal : {"421 busy, try later\r\n", "554 no thanks\r\n", "251 forwarded\r\n"}) {
            if (state == 5 && refusal[0] == '2') {
                continue;  // at the message's end a 2xx takes it: TheAnswerToTheMessagesEndIsJudged
            }
            SCOPED_TRACE(std::to_string(state) + refusal);
            Fixture f;
            f.reach(state);
            const auto sends = f.t.sent.size();
            f.t.reply(refusal);
            EXPECT_FALSE(f.t.open);
            EXPECT_EQ(f.t.ended, "reset");
            EXPECT_EQ(f.c.state(), state);
            EXPECT_EQ(f.status, "E-mail Not Sent");
            ASSERT_EQ(f.boxes.shown.size(), 1u);
            EXPECT_EQ(f.boxes.shown[0].text, QString("SMTP Error: ") + refusal);
            EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
            f.t.reply("250 ok\r\n");
            EXPECT_EQ(f.t.sent.size(), sends);
        }
    }
}

TEST(SmtpConversation, AnyAnswerToQuitMeansSent)
{
    // The server took the message with its 250: what it says to QUIT changes nothing.
    for (const char* answer : {"221 bye\r\n", "250 ok\r\n", "220 hello again\r\n", "500 what?\r\n"}) {
        SCOPED_TRACE(answer);
        Fixture f;
        f.reach(6);
        const auto sends = f.t.sent.size();
        f.t.reply(answer);
        EXPECT_FALSE(f.t.open);
        EXPECT_EQ(f.t.ended, "closed");  // in order: the server has its QUIT
        EXPECT_EQ(f.status, "E-mail sent");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, msgsent);
        EXPECT_EQ(f.t.sent.size(), sends);
    }
}

// Send again while a message is on its way: the first conversation is given up with a reset,
// so the first message cannot arrive whole after the second and be delivered twice.
TEST(SmtpConversation, SendingAgainResetsTheConversationOnItsWay)
{
    for (int state : {1, 5}) {
        SCOPED_TRACE(state);
        Fixture f;
        f.reach(state);
        f.t.pending = 64 * 1024;
        f.c.start("mail.school.example", 25, MailMessage{});
        EXPECT_EQ(f.t.ended, "reset");
        EXPECT_EQ(f.t.connects, 2);
        EXPECT_TRUE(f.t.open);
        EXPECT_EQ(f.c.state(), 0);
        EXPECT_TRUE(f.boxes.shown.empty());
    }
}

// The teacher leaves: the connection is reset at once and no box is shown there. The note handed
// back is what the teacher must know: nothing while none of the message, or not its end, can
// reach the server; "may or may not" once every byte had left; "sent" once the server took it.
// A conversation already over has nothing to tell.
TEST(SmtpConversation, LeavingTellsOnlyWhatTheServerMayHave)
{
    struct Case {
        int state;
        qint64 unsent;  // what never left, once reset
        const char* note;
        int flags;
    } cases[] = {
        {0, 0, "", 0},
        {4, 0, "", 0},
        {5, 1, "", 0},
        {5, 0, msgmaybesent, mb::Exclamation},
        {6, 0, msgsent, mb::Information},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.state) + " with " + std::to_string(k.unsent) + " unsent");
        Fixture f;
        int ended = 0;
        f.c.onended = [&] { ++ended; };
        f.reach(k.state);
        f.t.pending = k.unsent;
        const SmtpConversation::Note note = f.c.leave();
        EXPECT_EQ(note.text, k.note);
        EXPECT_EQ(note.flags, k.flags);
        EXPECT_EQ(f.t.ended, "reset");
        EXPECT_FALSE(f.c.active());
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(f.boxes.shown.empty()) << f.boxes.shown[0].text.toStdString();
    }
    Fixture f;
    f.reach(6);
    f.t.reply("221 bye\r\n");
    EXPECT_TRUE(f.c.leave().text.isEmpty());
    EXPECT_EQ(f.boxes.shown.size(), 1u);  // the "sent" of the ending, not a second one
}

TEST(SmtpConversation, EachStepTakesOnlyTheReplyItWaitsFor)
{
    // Replies that some other step expects, arriving at the wrong step.
    struct Case {
        int state;
        bool auth;       // the login was asked for before the reply
        QByteArray reply;
    } cases[] = {
        {0, false, "250 hello\r\n"},  {0, false, "354 go\r\n"},   {0, false, "235 ok\r\n"},
        {1, false, "220 again\r\n"},  {1, false, "235 ok\r\n"},   {1, false, "354 go\r\n"},
        {1, false, "334 VXNlcm5hbWU6\r\n"},  // a challenge nobody asked for gets no user name
        {1, true, "250 ok\r\n"},      {1, true, "220 x\r\n"},
        {2, false, "354 go\r\n"},     {2, false, "220 x\r\n"},    {2, false, "235 x\r\n"},
        {3, false, "354 go\r\n"},     {3, false, "334 x\r\n"},
        {4, false, "250 ok\r\n"},     {4, false, "220 x\r\n"},
        // The answers to the message's end: TheAnswerToTheMessagesEndIsJudged.
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.state) + " " + k.reply.toStdString());
        Fixture f(k.auth);
        if (k.auth) {
            f.boxes.answer(mb::Yes);
            f.t.reply("220 ready\r\n");
            f.t.reply("250 AUTH LOGIN\r\n");
            ASSERT_EQ(f.last(), "AUTH LOGIN\r\n");
            f.boxes.shown.clear();
        } else {
            f.reach(k.state);
        }
        const auto sends = f.t.sent.size();
        f.t.reply(k.reply);
        EXPECT_FALSE(f.t.open);
        EXPECT_EQ(f.c.state(), k.state);
        EXPECT_EQ(f.status, "E-mail Not Sent");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, "SMTP Error: " + QString::fromLatin1(k.reply));
        EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
        EXPECT_EQ(f.t.sent.size(), sends);
        EXPECT_EQ(f.userreads, k.auth ? 1 : 0);
    }
}

// The answer to the message's end, once every byte of the message has reached the server. A
// whole reply of RFC 5321's form (every line "ddd-text", the last "ddd text" or "ddd", one code
// on all of them, within the limits) takes the message when its code is 2xx and refuses it when
// it is 4xx or 5xx. Anything else neither takes nor refuses it, and the server holds the whole
// message: as after a silence or a close there, the teacher is told it may or may not have been
// delivered (sent again, it could arrive twice), never "SMTP Error" and "not sent"; the
// connection is reset and nothing more is sent.
TEST(SmtpConversation, TheAnswerToTheMessagesEndIsJudged)
{
    enum Outcome { sent, refused, unknown };
    auto lines = [](qsizetype n, const QByteArray& text, const QByteArray& last) {
        QByteArray r;
        for (qsizetype i = 0; i < n; ++i) r += "250-" + text + "\r\n";
        return r + last;
    };
    struct Case {
        const char* name;
        QByteArray reply;
        Outcome outcome;
    } cases[] = {
        {"junk", QByteArray("\0\xffhello there\r\n", 15), unknown},
        {"words without a code", "hello there\r\n", unknown},
        {"an empty line", "\r\n", unknown},
        {"a code of two digits", "25 ok\r\n", unknown},
        {"a code run into its text", "250ok\r\n", unknown},
        {"a continuation line as the last", "250-ok\r\n", unknown},
        {"a NUL in the text", QByteArray("250 ok\0x\r\n", 10), unknown},
        {"a bare CR inside", "250 ok\rthen\r\n", unknown},
        {"mixed codes, 250 first", "250-ok\r\n554 no\r\n", unknown},
        {"mixed codes, 554 first", "554-no\r\n250 ok\r\n", unknown},
        {"mixed codes, same class", "250-ok\r\n251 ok\r\n", unknown},
        {"an intermediate code", "354 go ahead\r\n", unknown},
        {"a code of no class", "650 ok\r\n", unknown},
        {"one line more than a reply may have", lines(maxreplylines, "x", "250 end\r\n"), unknown},
        {"a flood of 250- cut off", lines(maxreplylines + 1, "SIZE 1000", ""), unknown},
        {"a line past the limit", "250 " + QByteArray(maxreplyline, 'x') + "\r\n", unknown},
        {"a line that never ends", QByteArray(maxreplyline + 2, 'x'), unknown},
        // Controls.
        {"250 ok", "250 ok\r\n", sent},
        {"a code alone", "250\r\n", sent},
        {"a tab in the text", "250 ok\tqueued as 12\r\n", sent},
        {"8-bit text", "250 \xe9t\xe9\r\n", sent},
        {"lines ended by a bare LF", "250-ok\n250 queued\n", sent},
        {"a DEL in the text", "250 ok\x7f\r\n", unknown},
        {"multi-line", "250-ok\r\n250-\r\n250 queued\r\n", sent},
        {"as many lines as a reply may have", lines(maxreplylines - 1, "x", "250 end\r\n"), sent},
        {"another 2xx", "251 forwarded\r\n", sent},
        {"a 2xx of another step", "235 x\r\n", sent},
        {"554 no", "554 no\r\n", refused},
        {"421 multi-line", "421-busy\r\n421 try later\r\n", refused},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        f.reach(5);
        const auto sends = f.t.sent.size();
        f.t.reply(k.reply);
        switch (k.outcome) {
        case sent:
            EXPECT_EQ(f.c.state(), 6);
            EXPECT_EQ(f.last(), "QUIT\r\n");
            EXPECT_TRUE(f.t.open);
            EXPECT_TRUE(f.boxes.shown.empty()) << f.boxes.shown[0].text.toStdString();
            f.t.reply("221 bye\r\n");
            EXPECT_EQ(f.status, "E-mail sent");
            break;
        case refused:
            EXPECT_FALSE(f.t.open);
            EXPECT_EQ(f.c.state(), 5);
            EXPECT_EQ(f.t.sent.size(), sends);
            EXPECT_EQ(f.status, "E-mail Not Sent");
            EXPECT_EQ(f.boxes.shown.size(), 1u);
            if (f.boxes.shown.size() == 1) {
                EXPECT_EQ(f.boxes.shown[0].text, "SMTP Error: " + QString::fromLatin1(k.reply));
                EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
            }
            break;
        case unknown:
            EXPECT_FALSE(f.t.open);
            EXPECT_EQ(f.t.ended, "reset");
            EXPECT_EQ(f.c.state(), 5);
            EXPECT_EQ(f.t.sent.size(), sends);  // no QUIT
            EXPECT_EQ(f.status, "") << "no word that invites a second copy";
            EXPECT_EQ(f.boxes.shown.size(), 1u);
            if (f.boxes.shown.size() == 1) {
                EXPECT_EQ(f.boxes.shown[0].text.toStdString(), twtest::noreplywords);
                EXPECT_EQ(f.boxes.shown[0].title, "Note to the Teacher");
                EXPECT_EQ(f.boxes.shown[0].flags, mb::Exclamation);
            }
            EXPECT_FALSE(f.c.active());
            // Anything later changes nothing.
            f.boxes.shown.clear();
            f.t.reply("250 ok\r\n");
            EXPECT_EQ(f.t.sent.size(), sends);
            EXPECT_TRUE(f.boxes.shown.empty());
            break;
        }
    }
}

// Before the message's end has reached the server, junk is what it always was: a plain SMTP
// error at a command (nothing of the message is there), and, while the message is still on its
// way, the note that the server answered before it had it.
TEST(SmtpConversation, JunkBeforeTheMessagesEndIsNoAnswerToIt)
{
    const QByteArray junk("\0\xffhello there\r\n", 15);
    for (int state = 0; state <= 4; ++state) {
        SCOPED_TRACE(state);
        Fixture f;
        f.reach(state);
        const auto sends = f.t.sent.size();
        f.t.reply(junk);
        EXPECT_FALSE(f.t.open);
        EXPECT_EQ(f.c.state(), state);
        EXPECT_EQ(f.t.sent.size(), sends);
        EXPECT_EQ(f.status, "E-mail Not Sent");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, "SMTP Error: " + QString::fromLatin1(junk));
        EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
    }
    for (const QByteArray& reply : {junk, QByteArray("250-ok\r\n554 no\r\n")}) {
        SCOPED_TRACE(reply.toStdString());
        Fixture f;
        f.reach(5);
        f.t.pending = 4096;  // the message's end has not reached the server
        f.t.reply(reply);
        EXPECT_FALSE(f.t.open);
        EXPECT_EQ(f.t.ended, "reset");
        EXPECT_EQ(f.status, "E-mail Not Sent");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text.toStdString(), msganswerbeforemessage);
    }
}

TEST(SmtpConversation, OverlongReplyLinesAndLongErrorTexts)
{
    {
        // A greeting line past the limit is no greeting.
        Fixture f;
        f.t.reply("220 " + QByteArray(maxreplyline, 'x') + "\r\n");
        EXPECT_FALSE(f.t.open);
        EXPECT_TRUE(f.t.sent.empty());
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, "SMTP Error: 220 " + QString(shownreplychars - 4, 'x') + "...");
    }
    {
        // Up to the limit (with its CR) a line is a reply like any other.
        Fixture f;
        f.t.reply("220 " + QByteArray(maxreplyline - 5, 'x') + "\r\n");
        EXPECT_EQ(f.last(), "HELO teacher\r\n");
        EXPECT_TRUE(f.boxes.shown.empty());
    }
    {
        // A long refusal shows its beginning only; a multi-line one may hold many short lines.
        Fixture f;
        f.reach(2);
        QByteArray refusal;
        for (int i = 0; i < 40; ++i) refusal += "550-" + QByteArray(70, 'a' + i % 26) + "\r\n";
        refusal += "550 no\r\n";
        f.t.reply(refusal);
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text, "SMTP Error: " + QString::fromLatin1(refusal.left(shownreplychars)) + "...");
    }
}

TEST(SmtpConversation, RepliesWithTooManyLinesOrBytesAreRefused)
{
    auto lines = [](qsizetype n, const QByteArray& text, const QByteArray& last) {
        QByteArray r;
        for (qsizetype i = 0; i < n; ++i) r += "250-" + text + "\r\n";
        return r + last;
    };
    const QByteArray wide(60000, 'w');
    struct Case {
        const char* name;
        QByteArray reply;  // the answer to HELO
        bool taken;
    } cases[] = {
        {"as many lines as a reply may have", lines(maxreplylines - 1, "SIZE 1000", "250 HELP\r\n"), true},
        {"one line more", lines(maxreplylines, "SIZE 1000", "250 HELP\r\n"), false},
        {"cut off without its last line", lines(maxreplylines + 1, "SIZE 1000", ""), false},
        {"few lines, bytes within", lines(maxreplybytes / (wide.size() + 6), wide, "250 HELP\r\n"), true},
        {"few lines, too many bytes", lines(maxreplybytes / (wide.size() + 6) + 1, wide, "250 HELP\r\n"), false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        f.reach(1);
        f.t.reply(k.reply);
        if (k.taken) {
            EXPECT_EQ(f.c.state(), 2);
            EXPECT_EQ(f.last(), "MAIL FROM:teacher@school.example\r\n");
            EXPECT_TRUE(f.boxes.shown.empty());
        } else {
            EXPECT_FALSE(f.t.open);
            EXPECT_EQ(f.c.state(), 1);
            EXPECT_EQ(f.last(), "HELO teacher\r\n");
            ASSERT_EQ(f.boxes.shown.size(), 1u);
            EXPECT_EQ(f.boxes.shown[0].text,
                      "SMTP Error: " + QString::fromLatin1(k.reply.left(shownreplychars)) + "...");
            EXPECT_EQ(f.boxes.shown[0].title, "SMTP Error");
        }
    }
}

TEST(SmtpConversation, ConnectionFailures)
{
    struct Case {
        int number;
        int state;
        QString text;
        int flags;
        QString status;
        qint64 unsent = 0;  // of what was sent, what never reached the server
    } cases[] = {
        {sockerr::hostnotfound, 0, msghostnotfound, mb::OKOnly, "E-mail Not Sent"},
        {sockerr::nodata, 0, msgnoconnection, mb::OKOnly, "E-mail Not Sent"},
        {sockerr::refused, 0, "Winsock Error number 10061\r\nConnection refused", mb::Exclamation, "E-mail Not Sent"},
        {sockerr::reset, 3, "Winsock Error number 10054\r\nConnection refused", mb::Exclamation, "E-mail Not Sent"},
        {sockerr::timedout, 2,
         "The mail server did not answer within 30 seconds. The connection has been closed, so the message was "
         "not sent. You can send it again.",
         mb::Exclamation, "E-mail Not Sent"},
        // The whole message reached the server and its acceptance never came: nobody knows
        // whether it went, so sending it again may deliver it twice; it is not known to be sent.
        {sockerr::timedout, 5,
         "The mail server took the whole message but did not confirm it within 30 seconds. The connection has "
         "been closed, so the message may or may not have been delivered. Ask the recipient whether it arrived "
         "before you send it again.",
         mb::Exclamation, ""},
        {sockerr::reset, 5,
         "The connection to the mail server was closed after the server took the whole message but before it "
         "confirmed it, so the message may or may not have been delivered. Ask the recipient whether it arrived "
         "before you send it again.",
         mb::Exclamation, ""},
        // Part of the message never reached the server: without its end it cannot be delivered.
        {sockerr::timedout, 5,
         "The mail server stopped taking the message: it took nothing more of it for 30 seconds. The connection "
         "has been closed, so the message was not sent. You can send it again.",
         mb::Exclamation, "E-mail Not Sent", 4096},
        {sockerr::reset, 5,
         "The connection to the mail server was closed before the server had the whole message, so the message "
         "was not sent. You can send it again.",
         mb::Exclamation, "E-mail Not Sent", 1},
        // After the server took the message, a lost QUIT answer is still a sent message.
        {sockerr::reset, 6, msgsent, mb::Information, "E-mail sent"},
        {sockerr::timedout, 6, msgsent, mb::Information, "E-mail sent"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.number) + " in " + std::to_string(k.state) + " with " +
                     std::to_string(k.unsent) + " unsent");
        Fixture f;
        f.reach(k.state);
        const auto sends = f.t.sent.size();
        f.t.pending = k.unsent;
        f.t.onerror(k.number, "Connection refused");
        EXPECT_FALSE(f.t.open);
        EXPECT_EQ(f.t.ended, "reset");
        ASSERT_EQ(f.boxes.shown.size(), 1u);
        EXPECT_EQ(f.boxes.shown[0].text.toStdString(), k.text.toStdString());
        EXPECT_EQ(f.boxes.shown[0].flags, k.flags);
        EXPECT_EQ(f.boxes.shown[0].title, "Note to the Teacher");
        EXPECT_EQ(f.status, k.status);
        EXPECT_EQ(f.c.state(), k.state);
        f.t.reply("250 ok\r\n");
        EXPECT_EQ(f.t.sent.size(), sends);
        // Sending again starts afresh.
        f.c.start("h", 25, MailMessage{});
        EXPECT_EQ(f.c.state(), 0);
        EXPECT_TRUE(f.t.open);
    }
}

TEST(SmtpConversation, OddAddressesStayOnTheirLine)
{
    ScriptedTransport t;
    SmtpConversation c(t);
    MailMessage m;
    m.sender = "  nobody  ";
    m.recipient = "x@y\r\nRCPT TO:evil@z";
    m.subject = "Hi\r\nBcc: evil@z";
    c.start("h", 25, m);
    for (const char* r : {"220 x\r\n", "250 x\r\n", "250 x\r\n"}) t.onreply(r);
    ASSERT_EQ(t.sent.size(), 3u);
    EXPECT_EQ(t.sent[0], "HELO nobody\r\n");
    EXPECT_EQ(t.sent[2], "RCPT TO:x@yRCPT TO:evil@z\r\n");
}

TEST(SmtpConversation, SubjectWithAccentsIsAnEncodedWord)
{
    struct Case {
        QByteArray subject, header;
    } cases[] = {
        {"Term report", "Term report"},
        {"", ""},
        {"R\xe9sum\xe9 N\xfa\xf1" "ez", "=?windows-1252?Q?R=E9sum=E9_N=FA=F1ez?="},
        {"50% =?_ caf\xe9", "=?windows-1252?Q?50=25_=3D=3F=5F_caf=E9?="},
        // Folded into words that keep every line within 76 characters, "Subject:" included.
        {QByteArray(30, 'a') + " \xe9t\xe9 " + QByteArray(30, 'b'),
         "=?windows-1252?Q?aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa_=E9t=E9_bbbbbbbbbb?=\r\n"
         " =?windows-1252?Q?bbbbbbbbbbbbbbbbbbbb?="},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.subject.toStdString());
        EXPECT_EQ(encodedsubject(k.subject).toStdString(), k.header.toStdString());
        for (const QByteArray& line : ("Subject:" + encodedsubject(k.subject)).split('\n')) {
            if (k.subject.contains('\xe9')) {
                EXPECT_LE(line.size(), 77);  // 76 and the CR
            }
        }
    }
}

TEST(SmtpConversation, LongLinesAreBrokenForTheServer)
{
    const QByteArray words = [] {
        QByteArray w;
        for (int i = 0; w.size() < 1596; ++i) w += "word" + QByteArray::number(i) + " ";
        return w.left(1596);
    }();
    struct Case {
        const char* name;
        QByteArray text;
        std::vector<qsizetype> lengths;  // of the lines sent
    } cases[] = {
        {"998 stays", QByteArray(998, 'x'), {998}},
        {"999 without a blank", QByteArray(999, 'x'), {998, 1}},
        {"2000 without a blank", QByteArray(2000, 'y'), {998, 998, 4}},
        {"blank at the limit", QByteArray(997, 'x') + " " + QByteArray(5, 'z'), {998, 5}},
        {"blank just past it", QByteArray(998, 'x') + " z", {998, 2}},
        {"leading blank only", " " + QByteArray(1200, 'x'), {998, 203}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const QList<QByteArray> lines = bodylines(k.text).split('\n');
        std::vector<qsizetype> lengths;
        for (const QByteArray& l : lines) lengths.push_back(l.size() - (l.endsWith('\r') ? 1 : 0));
        EXPECT_EQ(lengths, k.lengths);
    }
    // A paragraph of words is broken after a blank, so that every word arrives whole and the
    // pieces joined are the paragraph; a piece that starts with "." has it doubled.
    const QByteArray para = words + "\n.dot\n" + QByteArray(990, 'q') + " ." + QByteArray(20, 'r');
    const QByteArray sent = bodylines(para);
    QByteArray joined;
    for (const QByteArray& line : sent.split('\n')) {
        QByteArray l = line;
        if (l.endsWith('\r')) l.chop(1);
        EXPECT_LE(l.size(), maxmailline + 1);  // the doubled dot is not counted
        if (l.startsWith('.')) l.remove(0, 1);
        joined += l.endsWith(' ') ? l : l + "\n";
    }
    joined.chop(1);
    EXPECT_EQ(joined, para);
    EXPECT_TRUE(sent.contains("\r\n..dot\r\n"));
    EXPECT_TRUE(sent.contains("q \r\n.." + QByteArray(20, 'r')));
    EXPECT_EQ(sent.count("\r\n"), 4);
}

TEST(SmtpConversation, DateHeaderCarriesTheZone)
{
    EXPECT_EQ(maildate(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 1), QTimeZone(-5 * 3600 - 1800))),
              "Sun, 13 Dec 2026 23:59:01 -0530");
    EXPECT_EQ(maildate(QDateTime(QDate(2027, 1, 4), QTime(0, 0, 0), QTimeZone(0))),
              "Mon, 04 Jan 2027 00:00:00 +0000");
}

TEST(ReplyAssembler, JoinsMultiLineRepliesAndWaitsForWholeLines)
{
    ReplyAssembler a;
    a.add("250-mail.exa");
    EXPECT_TRUE(a.next().isEmpty());
    a.add("mple\r\n250-STARTTLS\r\n");
    EXPECT_TRUE(a.next().isEmpty());
    a.add("250 AUTH LOGIN\r\n220");
    EXPECT_EQ(a.next(), "250-mail.example\r\n250-STARTTLS\r\n250 AUTH LOGIN\r\n");
    EXPECT_TRUE(a.next().isEmpty());
    EXPECT_TRUE(a.partial());
    a.add("\r\n354 go\r\n");
    EXPECT_EQ(a.next(), "220\r\n");
    EXPECT_EQ(a.next(), "354 go\r\n");
    EXPECT_FALSE(a.partial());
}

TEST(ReplyAssembler, HandsOverALineThatNeverEndsOnceItIsTooLong)
{
    // A server streaming one line without a break: the buffer stops growing at the limit and
    // the conversation gets the line, which it refuses as too long.
    ReplyAssembler a;
    const QByteArray chunk(4096, 'x');
    QByteArray got;
    qsizetype added = 0;
    while (got.isEmpty() && added < 10 * ReplyAssembler::maxline) {
        a.add(chunk);
        added += chunk.size();
        got = a.next();
    }
    EXPECT_GT(got.size(), maxreplyline);
    EXPECT_LE(got.size(), ReplyAssembler::maxline + chunk.size());
    EXPECT_FALSE(a.partial());
    // What follows is read as replies again.
    a.add("250 ok\r\n");
    EXPECT_EQ(a.next(), "250 ok\r\n");
    // A long multi-line reply whose lines each end is not cut.
    QByteArray many;
    for (int i = 0; i < 100; ++i) {
        many += "250-" + QByteArray(1000, 'y') + "\r\n";
    }
    a.add(many);
    EXPECT_TRUE(a.next().isEmpty());
    a.add("250 end\r\n");
    EXPECT_EQ(a.next(), many + "250 end\r\n");
}

TEST(ReplyAssembler, HandsOverAReplyThatNeverEndsOnceItHasTooManyLinesOrBytes)
{
    // A server streaming continuation lines and never the last one: the buffer stops growing at
    // the first line past either limit, and the conversation gets the reply, which it refuses.
    struct Case {
        const char* name;
        QByteArray line;
        qsizetype handedat;  // the lines of the reply handed over
    } cases[] = {
        {"short lines", "250-SIZE 1000\r\n", ReplyAssembler::maxlines + 1},
        {"wide lines", "250-" + QByteArray(60000, 'w') + "\r\n",
         ReplyAssembler::maxbytes / (60000 + 6) + 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ReplyAssembler a;
        // Streamed in pieces that do not keep to the line ends.
        QByteArray stream;
        while (stream.size() < 4 * ReplyAssembler::maxbytes) stream += k.line;
        QByteArray got;
        qsizetype added = 0;
        qsizetype peak = 0;
        while (got.isEmpty() && added < stream.size()) {
            a.add(stream.mid(added, 4093));
            added += 4093;
            peak = std::max(peak, a.held());
            got = a.next();
        }
        EXPECT_EQ(got.count('\n'), k.handedat);
        EXPECT_EQ(got, stream.left(got.size()));
        EXPECT_LE(peak, ReplyAssembler::maxbytes + k.line.size() + 4093);
        EXPECT_LT(added, stream.size());
        // Only the rest of the last piece stays behind.
        EXPECT_LT(a.held(), 4093 + k.line.size());
    }
    // A reply of as many lines as the limit, its last line included, is handed over whole.
    ReplyAssembler a;
    QByteArray whole;
    for (qsizetype i = 1; i < ReplyAssembler::maxlines; ++i) whole += "250-x\r\n";
    whole += "250 end\r\n";
    a.add(whole + "354 go\r\n");
    EXPECT_EQ(a.next(), whole);
    EXPECT_EQ(a.next(), "354 go\r\n");
}

TEST(SmtpConversation, HostAndPortSplit)
{
    struct Case {
        QString hostbox, portbox, host;
        quint16 port;
        bool ok;
    } cases[] = {
        {" mail.example ", " 25 ", "mail.example", 25, true},
        {"mail.example:587", "25", "mail.example", 587, true},
        {"mail.example: 587 ", "", "mail.example", 587, true},
        {"[::1]:2525", "25", "::1", 2525, true},
        {"[fe80::1]", "26", "fe80::1", 26, true},
        {"::1", "27", "::1", 27, true},
        {"mail.example", "smtp", "mail.example", 0, false},
        {"mail.example:", "25", "mail.example", 0, false},
        {"mail.example", "70000", "mail.example", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostbox.toStdString());
        QString host;
        quint16 port = 1;
        EXPECT_EQ(splithostport(c.hostbox, c.portbox, host, port), c.ok);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}

TEST(SmtpConversation, TimeOutSetting)
{
    struct Case {
        QString value;
        int seconds;
    } cases[] = {{"", 30}, {"5", 5}, {" 120 ", 120}, {"0", 30}, {"-4", 30}, {"soon", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        SaveSetting(appname, "startup", "MAILTIMEOUT", c.value);
        EXPECT_EQ(mailtimeoutseconds(), c.seconds);
    }
    SaveSetting(appname, "startup", "MAILTIMEOUT", "");
}
