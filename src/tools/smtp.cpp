#include "tools/smtp.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>

#include "core/settings.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "platform/textcodec.h"
#include "tools/encoders.h"

namespace tw {

namespace {

// The status line after every ending that is not a message known to be sent.
constexpr const char* notsent = "E-mail Not Sent";

// A value placed on a command or header line keeps to that line.
QString oneline(QString s)
{
    s.remove('\r');
    s.remove('\n');
    return s;
}

QByteArray bytes(const QString& s)
{
    const std::string b = toclass(s);
    return QByteArray(b.data(), static_cast<qsizetype>(b.size()));
}

// A reply longer than any server needs, in one line, in lines or in bytes, is not a reply.
bool overlong(const QByteArray& reply)
{
    if (reply.size() > maxreplybytes) return true;
    qsizetype start = 0;
    qsizetype lines = 0;
    while (start < reply.size()) {
        qsizetype nl = reply.indexOf('\n', start);
        if (nl < 0) nl = reply.size();
        if (nl - start > maxreplyline || ++lines > maxreplylines) return true;
        start = nl + 1;
    }
    return false;
}

// The kind of a whole reply in RFC 5321's form: every line "ddd-text" but the last, "ddd text" or
// "ddd"; the same three digits on every line; no control character in the text but a tab; within
// the limits of `overlong`. Lines end as the reply's lines are split everywhere here, at a line
// feed with or without its carriage return, and the text may be 8-bit (a server's own language).
// Its code's first digit ('2' taken, '4' or '5' refused, any other neither), or 0 for anything
// that is no such reply.
char replykind(const QByteArray& reply)
{
    if (reply.isEmpty() || overlong(reply) || !reply.endsWith('\n')) return 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const QByteArray code = reply.left(3);
    if (code.size() < 3 || !std::all_of(code.begin(), code.end(), digit)) return 0;
    qsizetype start = 0;
    while (start < reply.size()) {
        const qsizetype end = reply.indexOf('\n', start);  // found: the reply ends in a line feed
        QByteArrayView line = QByteArrayView(reply).sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        start = end + 1;
        const bool last = start == reply.size();
        if (!line.startsWith(code)) return 0;
        if (line.size() == 3) {
            if (!last) return 0;
            continue;
        }
        if (line[3] != (last ? ' ' : '-')) return 0;
        for (const char c : line.sliced(4)) {
            const auto u = static_cast<unsigned char>(c);
            if (c != '\t' && (u < 32 || u == 127)) return 0;
        }
    }
    return code[0];
}

// What the server said, cut to what a message box can show.
QString shownreply(const QByteArray& reply)
{
    const QByteArray shown = reply.left(shownreplychars);
    QString s = fromclass(std::string_view(shown.constData(), static_cast<std::size_t>(shown.size())));
    if (reply.size() > shownreplychars) s += QStringLiteral("...");
    return s;
}

// "1 second", "30 seconds": the time-out as the boxes give it.
QString seconds(int n)
{
    return n == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(n);
}

bool offerstls(const QByteArray& reply)
{
    for (const QByteArray& line : reply.split('\n')) {
        if (line.size() >= 4 && line.mid(4).trimmed().toUpper().startsWith("STARTTLS")) {
            return true;
        }
    }
    return false;
}

}  // namespace

int mailtimeoutseconds()
{
    bool ok = false;
    const int s = GetSetting(appname, "startup", "MAILTIMEOUT", "30").trimmed().toInt(&ok);
    return ok && s > 0 ? s : 30;
}

QString maildate(const QDateTime& when)
{
    // Day and month names in English, as mail headers require.
    const QLocale c = QLocale::c();
    const int offset = when.offsetFromUtc() / 60;
    const int a = offset < 0 ? -offset : offset;
    return c.toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
           (offset < 0 ? '-' : '+') + QStringLiteral("%1%2").arg(a / 60, 2, 10, QChar('0')).arg(a % 60, 2, 10, QChar('0'));
}

QByteArray bodylines(const QByteArray& text)
{
    QByteArray t = text;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    QByteArray out;
    out.reserve(t.size() + t.size() / 20 + 8);
    auto put = [&out](QByteArrayView line) {
        if (line.startsWith('.')) out += '.';
        out += line;
        out += "\r\n";
    };
    const QList<QByteArray> lines = t.split('\n');
    for (const QByteArray& whole : lines) {
        QByteArrayView line(whole);
        while (line.size() > maxmailline) {
            // The blank stays at the end of the first piece: joined again, the text is as typed.
            const qsizetype blank = line.first(maxmailline).lastIndexOf(' ');
            const qsizetype cut = blank > 0 ? blank + 1 : maxmailline;
            put(line.first(cut));
            line = line.sliced(cut);
        }
        put(line);
    }
    out.chop(2);  // the last line keeps the ending it had
    return out;
}

QByteArray encodedsubject(const QByteArray& subject)
{
    const bool plain = std::all_of(subject.begin(), subject.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
    if (plain) {
        return subject;
    }
    // "Subject:" and one word of at most 68 characters make 76; so does a folded line's blank
    // and word.
    constexpr qsizetype maxencoded = 76 - 8 - 19;
    const QByteArray open = "=?windows-1252?Q?";
    QByteArray out;
    QByteArray word;
    auto flush = [&] {
        if (!out.isEmpty()) out += "\r\n ";
        out += open + word + "?=";
        word.clear();
    };
    for (const char ch : subject) {
        const auto c = static_cast<unsigned char>(ch);
        QByteArray piece;
        if (c == ' ') piece = "_";
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' ||
                 c == '*' || c == '+' || c == '-' || c == '/') piece = QByteArray(1, ch);
        else piece = '=' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        if (word.size() + piece.size() > maxencoded) flush();
        word += piece;
    }
    flush();
    return out;
}

bool splithostport(const QString& hostbox, const QString& portbox, QString& host, quint16& port)
{
    host = hostbox.trimmed();
    QString portText = portbox.trimmed();
    if (host.startsWith('[')) {
        const qsizetype close = host.indexOf(']');
        if (close > 0) {
            const QString rest = host.mid(close + 1).trimmed();
            if (rest.startsWith(':')) portText = rest.mid(1).trimmed();
            host = host.mid(1, close - 1);
        }
    } else if (host.count(':') == 1) {
        const qsizetype colon = host.indexOf(':');
        portText = host.mid(colon + 1).trimmed();
        host = host.left(colon).trimmed();
    }
    bool ok = false;
    const uint n = portText.toUInt(&ok);
    port = ok && n >= 1 && n <= 65535 ? static_cast<quint16>(n) : 0;
    return port != 0;
}

SmtpConversation::SmtpConversation(Transport& transport, int timeoutseconds)
    : transport_(transport), timeout_(timeoutseconds)
{
    transport_.onreply = [this](const QByteArray& r) { handle(r); };
    transport_.onerror = [this](int n, const QString& d) { failed(n, d); };
    transport_.onencrypted = [this] {
        if (active_ && starttlssent_) {
            starttlssent_ = false;
            greet();  // the extensions are asked for again over the encrypted connection
        }
    };
}

SmtpConversation::~SmtpConversation()
{
    transport_.onreply = nullptr;
    transport_.onerror = nullptr;
    transport_.onencrypted = nullptr;
}

void SmtpConversation::start(const QString& host, quint16 port, MailMessage message)
{
    giveup();
    msg_ = std::move(message);
    starttlssent_ = false;
    authsent_ = false;
    challenges_ = 0;
    warned_ = false;
    active_ = true;
    transport_.connectto(host, port);
    state_ = 0;
}

void SmtpConversation::status(const QString& text)
{
    if (onstatus) onstatus(text);
}

void SmtpConversation::end(bool answered)
{
    active_ = false;
    starttlssent_ = false;
    authsent_ = false;
    // Only a conversation the server saw to its end closes in order; any other is reset, so that
    // what of the message is still on its way never reaches the server after "not sent".
    if (answered) {
        transport_.close();
    } else {
        transport_.abort();
    }
    if (onended) onended();
}

void SmtpConversation::giveup()
{
    end(false);
}

void SmtpConversation::send(const QByteArray& text)
{
    if (active_) transport_.send(text);
}

void SmtpConversation::sendline(const QString& text)
{
    send(bytes(text) + "\r\n");
}

void SmtpConversation::greet()
{
    const QString sender = oneline(msg_.sender).trimmed();
    const qsizetype at = sender.indexOf('@');
    // Without "@" the whole address names the client.
    const QString name = at < 0 ? sender : sender.left(at);
    sendline((msg_.auth ? QStringLiteral("EHLO ") : QStringLiteral("HELO ")) + name);
}

void SmtpConversation::sendmessage()
{
    sendline("From: <" + oneline(msg_.sender) + ">");
    sendline("To: <" + oneline(msg_.recipient) + ">");
    send("Subject:" + encodedsubject(bytes(oneline(msg_.subject))) + "\r\n");
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    sendline("Date:" + maildate(now));
    // What the 8-bit text is, so that readers show its accented letters.
    send("MIME-Version: 1.0\r\nContent-Type: text/plain; charset=windows-1252\r\n"
         "Content-Transfer-Encoding: 8bit\r\n\r\n");
    QByteArray text = bytes(msg_.body) + "\r\n\r\n" +
                      QByteArray(msg_.attachment.data(), static_cast<qsizetype>(msg_.attachment.size()));
    msg_.attachment.clear();
    send(bodylines(text) + "\r\n");
    sendline(QStringLiteral("."));
}

// The reply each step waits for; anything else is a refusal.
QByteArray SmtpConversation::expectedcode() const
{
    switch (state_) {
    case 0: return "220";                        // the greeting
    case 1: return authsent_ ? "235" : "250";    // EHLO/HELO, or the end of the login
    case 2: case 3: case 5: return "250";        // MAIL FROM, RCPT TO, the message
    case 4: return "354";                        // DATA
    default: return {};
    }
}

void SmtpConversation::refused(const QByteArray& reply)
{
    giveup();
    status(QString());
    MsgBox("SMTP Error: " + shownreply(reply), mb::Information, "SMTP Error");
    status(notsent);
}

// A success or continuation code that came before the server had what it answers: no success,
// so no "SMTP Error" box shows it.
void SmtpConversation::answeredunread()
{
    const bool message = state_ >= 5;
    giveup();
    status(QString());
    MsgBox(message ? msganswerbeforemessage : msganswerunread, mb::Exclamation, noteteacher);
    status(notsent);
}

void SmtpConversation::unconfirmed(const QString& text)
{
    status(QString());
    giveup();
    MsgBox(text, mb::Exclamation, noteteacher);
    // Left empty: "E-mail Not Sent" would invite the second copy the box warns against.
}

void SmtpConversation::handle(const QByteArray& reply)
{
    if (!active_) {
        return;
    }
    if (state_ >= 6) {
        // The server took the message before QUIT: whatever it answers now, it has gone.
        end(true);
        status(QStringLiteral("E-mail sent"));
        MsgBox(msgsent, mb::Information, noteteacher);
        return;
    }
    if (state_ == 5 && transport_.unsent() == 0) {
        // The answer to the message's end, every byte of which the server has taken. Only a whole
        // reply of a mail server's form says what became of the message: a 2xx took it, a 4xx or
        // 5xx refused it. Anything else (junk, mixed codes, a reply past the limits) neither
        // confirms nor refuses it, and the server holds it all: as after a silence or a close, it
        // may or may not have been delivered.
        switch (replykind(reply)) {
        case '2':
            advance();
            break;
        case '4':
        case '5':
            refused(reply);
            break;
        default:
            unconfirmed(QString::fromLatin1(msgnoreply));
            break;
        }
        return;
    }
    // A reply longer than any server needs, or one to a command the server has not even been
    // given (its bytes are still ours), is out of step: whatever we would answer it with would
    // only pile up unread.
    if (overlong(reply)) {
        refused(reply);
        return;
    }
    if (transport_.unsent() > 0) {
        // A refusal needs no answer to be one (a message too large, a server closing down): the
        // server's own words say why. Any other code answers nothing yet.
        if (reply.startsWith('4') || reply.startsWith('5')) {
            refused(reply);
        } else {
            answeredunread();
        }
        return;
    }
    const QByteArray code = reply.left(3);
    if (starttlssent_) {
        if (code == "220") {
            transport_.starttls();
            return;
        }
        starttlssent_ = false;  // refused: falls to the refusal below
    } else if (code == "250" && state_ == 1 && !authsent_ && !transport_.encrypted() && offerstls(reply)) {
        starttlssent_ = true;
        sendline(QStringLiteral("STARTTLS"));
        return;
    }
    const QByteArray lower = reply.toLower();
    if (state_ == 1 && !authsent_ && code == "250" && lower.contains("login") && lower.contains("auth")) {
        const QString user = msg_.username ? msg_.username().trimmed() : QString();
        if (!user.isEmpty()) {  // without a user name the message goes without logging in
            if (!transport_.encrypted() && !warned_) {
                warned_ = true;
                transport_.pause();  // the teacher's time to answer is not the server's
                if (MsgBox(msgplainlogin, mb::YesNo | mb::Exclamation | mb::DefaultButton2, noteteacher) != mb::Yes) {
                    giveup();
                    status(notsent);
                    return;
                }
            }
            // The mechanism by its registered name: some servers match it letter for letter.
            authsent_ = true;
            sendline(QStringLiteral("AUTH LOGIN"));
            return;
        }
    }
    if (code == "334" && state_ == 1 && authsent_) {
        if (++challenges_ > loginchallenges) {
            refused(reply);
            return;
        }
        const QString user = msg_.username ? msg_.username().trimmed() : QString();
        const QString pass = msg_.password ? msg_.password().trimmed() : QString();
        QByteArray challenge = reply.mid(3);
        while (challenge.startsWith(' ')) challenge.remove(0, 1);
        challenge.replace("\r\n", "");
        while (challenge.endsWith(' ')) challenge.chop(1);
        // "Username:" or "User Name": servers word the prompt either way.
        const QByteArray decoded = QByteArray::fromStdString(DecodeBase64String(challenge.toStdString()))
                                       .toLower()
                                       .replace(" ", "");
        auto answer = [this](const QString& value) {
            const std::string enc = EncodeBase64String(toclass(value));
            // An empty value is an empty line, so the server is never left waiting.
            send(enc.empty() ? QByteArray("\r\n") : QByteArray::fromStdString(enc));
        };
        if (decoded.contains("username")) {
            answer(user);
        } else if (decoded.contains("password")) {
            answer(pass);
        } else {
            send("\r\n*\r\n");
        }
        return;
    }
    if (code != expectedcode()) {
        refused(reply);
        return;
    }
    advance();
}

void SmtpConversation::advance()
{
    status(QStringLiteral("Sending e-mail"));
    transport_.step();  // every accepted code moves the conversation on
    switch (state_) {
    case 0:
        state_ = 1;
        greet();
        break;
    case 1:
        state_ = 2;
        authsent_ = false;
        sendline("MAIL FROM:" + oneline(msg_.sender).trimmed());
        break;
    case 2:
        state_ = 3;
        sendline("RCPT TO:" + oneline(msg_.recipient).trimmed());
        break;
    case 3:
        state_ = 4;
        sendline(QStringLiteral("DATA"));
        break;
    case 4:
        state_ = 5;
        sendmessage();
        break;
    case 5:
        state_ = 6;
        sendline(QStringLiteral("QUIT"));
        break;
    default:
        break;
    }
}

SmtpConversation::Note SmtpConversation::leave()
{
    const bool under = active_;
    const int state = state_;
    giveup();
    if (!under) {
        return {};
    }
    if (state == 6) {
        return {QString::fromLatin1(msgsent), mb::Information};
    }
    // Read after the reset: what had not left by then never reaches the server, and without
    // its end the message cannot be delivered.
    if (state == 5 && transport_.unsent() == 0) {
        return {QString::fromLatin1(msgmaybesent), mb::Exclamation};
    }
    return {};
}

void SmtpConversation::failed(int number, const QString& description)
{
    if (!active_) {
        return;
    }
    const int state = state_;
    // Read before closing: what of the message never left for the server.
    const bool untaken = transport_.unsent() > 0;
    const bool timedout = number == sockerr::timedout;
    if (state == 5 && !untaken) {
        // The whole message left for the server but its acceptance never came: sent again, it may
        // arrive twice.
        unconfirmed(timedout ? QStringLiteral("The mail server took the whole message but did not confirm it within "
                                              "%1. The connection has been closed, so the message may or may not "
                                              "have been delivered. Ask the recipient whether it arrived before you "
                                              "send it again.").arg(seconds(timeout_))
                             : QString::fromLatin1(msgmaybesent));
        return;
    }
    status(QString());
    giveup();
    if (state == 6) {
        // The server had accepted the message before QUIT: it has gone.
        status(QStringLiteral("E-mail sent"));
        MsgBox(msgsent, mb::Information, noteteacher);
        return;
    }
    if (state == 5) {
        // Without its end the server cannot deliver the message.
        MsgBox(timedout ? QStringLiteral("The mail server stopped taking the message: it took nothing more of it for "
                                         "%1. The connection has been closed, so the message was not sent. "
                                         "You can send it again.").arg(seconds(timeout_))
                        : QStringLiteral("The connection to the mail server was closed before the server had the "
                                         "whole message, so the message was not sent. You can send it again."),
               mb::Exclamation, noteteacher);
        status(notsent);
        return;
    }
    if (timedout) {
        MsgBox(QStringLiteral("The mail server did not answer within %1. The connection has been closed, so "
                              "the message was not sent. You can send it again.").arg(seconds(timeout_)),
               mb::Exclamation, noteteacher);
        status(notsent);
        return;
    }
    if (number == sockerr::hostnotfound) {
        MsgBox(msghostnotfound, mb::OKOnly, noteteacher);
    } else if (number == sockerr::nodata) {
        MsgBox(msgnoconnection, mb::OKOnly, noteteacher);
    } else {
        MsgBox("Winsock Error number " + QString::number(number) + "\r\n" + description, mb::Exclamation,
               noteteacher);
    }
    status(notsent);
}

}  // namespace tw
