// The SMTP conversation of the mail client: one message to one recipient, driven by the server's
// replies as they arrive on the transport. No window here; the portal supplies the message and
// shows the status line.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>
#include <string>

#include "platform/socket.h"

namespace tw {

// States: 0 connected, greeting awaited; 1 HELO/EHLO sent; 2 MAIL FROM sent; 3 RCPT TO sent;
// 4 DATA sent; 5 message sent; 6 QUIT sent.
struct MailMessage {
    QString sender;
    QString recipient;
    QString subject;
    bool auth = false;
    // Read only while answering the server's challenge; never kept.
    std::function<QString()> username;
    std::function<QString()> password;
    QString body;
    std::string attachment;  // uuencoded, ready for the body; empty = none
};

inline constexpr const char* msgsent = "Message sent successfuly.";
inline constexpr const char* msghostnotfound =
    "The SMTP Server name couldn't be found. You may have entered an incorrect SMTP designation.";
inline constexpr const char* msgnoconnection =
    "The program was unable to make an Internet connection. Connect to the Internet as you usually "
    "do and then retry sending your e-mail.";
// A reply that came while what it would answer had not reached the server: before the message,
// and while the message was still on its way.
inline constexpr const char* msganswerunread =
    "The mail server answered before it had received what the program sent it, so the message was "
    "not sent. The connection has been closed: ask the server's administrator about it before you "
    "send the message again.";
inline constexpr const char* msganswerbeforemessage =
    "The mail server answered before it had received the whole message, so it may not have the "
    "message. The connection has been closed: check with the server's administrator before you send "
    "the message again.";
// The connection ended after every byte of the message had left, before the server confirmed
// it: the server may have it all.
inline constexpr const char* msgmaybesent =
    "The connection to the mail server was closed after the server took the whole message but before it "
    "confirmed it, so the message may or may not have been delivered. Ask the recipient whether it arrived "
    "before you send it again.";
// The server took every byte of the message and answered it with something that neither confirms
// nor refuses it: no reply of a mail server's form (junk, codes that differ from line to line, a
// reply past the limits below) or a code that is neither 2xx nor 4xx/5xx. It may have the message.
inline constexpr const char* msgnoreply =
    "The mail server took the whole message but did not answer it as a mail server does: it neither "
    "confirmed nor refused it. The connection has been closed, so the message may or may not have been "
    "delivered. Ask the recipient whether it arrived before you send it again.";
inline constexpr const char* msgplainlogin =
    "The mail server does not offer an encrypted connection, so your user name and password would "
    "travel over the network unprotected.\n\nSend them anyway?";

// The time-out of every wait on the mail server, in seconds (setting "MAILTIMEOUT", 30 unless
// set to a positive whole number).
int mailtimeoutseconds();

// "Mon, 14 Dec 2026 20:41:13 +0100": the date of a mail header, with its time zone.
QString maildate(const QDateTime& when);

// The longest line a server must take (RFC 5321: 1000 octets with the CR LF), and the longest
// reply line, the most lines and the most bytes of one reply that we read from a server before
// calling it a protocol error.
inline constexpr qsizetype maxmailline = 998;
inline constexpr qsizetype maxreplyline = 64 * 1024;
inline constexpr qsizetype maxreplylines = ReplyAssembler::maxlines;
inline constexpr qsizetype maxreplybytes = ReplyAssembler::maxbytes;
// The challenges of the LOGIN mechanism: the user name and the password. A further one is a
// protocol error.
inline constexpr int loginchallenges = 2;
// How much of a server's reply an error box shows.
inline constexpr qsizetype shownreplychars = 300;

// The 8-bit text as the lines of a message body: CR LF endings; a line longer than
// `maxmailline` broken after its last blank that keeps the piece short enough (at
// `maxmailline` itself when there is none), so no character is lost; a leading "." doubled, so
// the end-of-data line cannot occur inside the text.
QByteArray bodylines(const QByteArray& text);

// The subject for its header line: ASCII as it is; 8-bit text as RFC 2047 encoded words
// ("=?windows-1252?Q?...?="), folded so that no header line grows past 76 characters.
QByteArray encodedsubject(const QByteArray& subject);

// The server box and the port box as host and port: "host:587" names its own port, an IPv6
// literal goes in brackets ("[::1]:25"). False when the port is not a whole number 1..65535.
bool splithostport(const QString& hostbox, const QString& portbox, QString& host, quint16& port);

class SmtpConversation {
public:
    explicit SmtpConversation(Transport& transport, int timeoutseconds = 30);
    ~SmtpConversation();
    SmtpConversation(const SmtpConversation&) = delete;
    SmtpConversation& operator=(const SmtpConversation&) = delete;

    // Closes any open connection, connects and waits for the greeting (state 0).
    void start(const QString& host, quint16 port, MailMessage message);
    int state() const { return state_; }
    bool active() const { return active_; }

    // The portal's status line.
    std::function<void(const QString&)> onstatus;
    // The clock of the Date header (tests fix it).
    std::function<QDateTime()> clock;

    void handle(const QByteArray& reply);
    void failed(int number, const QString& description);
    // The teacher leaves: the conversation is given up at once, without a question. The note
    // the teacher then reads, empty when nothing of the message can reach the server: a message
    // whose every byte had left may or may not have been delivered; one accepted was sent.
    struct Note {
        QString text;
        int flags = 0;
    };
    Note leave();

    // The conversation has ended, however it ended: a message may be sent again.
    std::function<void()> onended;

private:
    void send(const QByteArray& text);
    void sendline(const QString& text);
    void greet();
    void sendmessage();
    // Ends the conversation: in order once the server has answered it to its end, else reset.
    void end(bool answered);
    void giveup();
    void status(const QString& text);
    void refused(const QByteArray& reply);
    void answeredunread();
    // Every byte of the message had reached the server, which neither confirmed nor refused it:
    // the conversation is given up and the teacher told `text`, that it may or may not have been
    // delivered.
    void unconfirmed(const QString& text);
    // An accepted reply: the conversation moves to its next step.
    void advance();
    QByteArray expectedcode() const;

    Transport& transport_;
    int timeout_;
    MailMessage msg_;
    int state_ = 0;
    bool active_ = false;
    bool starttlssent_ = false;
    bool authsent_ = false;  // AUTH LOGIN sent: the server's challenges or 235 come next
    int challenges_ = 0;     // of the login, answered so far
    bool warned_ = false;
};

}  // namespace tw
