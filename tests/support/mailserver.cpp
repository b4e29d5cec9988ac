/*
 * Runs a Python SMTP server as a child process and reads back what it stored. The constructor
 * starts the script with the temporary folder and password, then waits for the port it prints. The
 * destructor closes the script's input, and that ends its loop. Messages never come back over the
 * pipe: messages rereads the numbered files in the folder on each call, and received polls it
 * until enough of them exist.
 */
#include "support/mailserver.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "support/tools.h"

namespace twtest {

namespace {

// The server binds and listens on port 0 itself and prints the port it got. Message k is
// written as k.eml (its content) and k.json (its envelope and login), each whole before its name
// appears. It stops when its input ends.
const char* serverscript = R"PY(
import asyncio, json, os, socket, sys, threading
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword
folder, password = sys.argv[1], sys.argv[2].encode()
taken = [0]
def put(name, data):
    path = os.path.join(folder, name)
    with open(path + '.part', 'wb') as f:
        f.write(data)
    os.replace(path + '.part', path)
class Handler:
    async def handle_DATA(self, server, session, envelope):
        taken[0] += 1
        k = taken[0]
        put('%d.eml' % k, envelope.original_content)
        login = session.auth_data.decode() if session.authenticated and session.auth_data else ''
        put('%d.json' % k, json.dumps({'from': envelope.mail_from, 'to': envelope.rcpt_tos,
                                       'login': login}).encode())
        return '250 OK queued'
def auth(server, session, envelope, mechanism, data):
    if isinstance(data, LoginPassword) and data.password == password:
        return AuthResult(success=True, auth_data=data.login)
    return AuthResult(success=False, handled=False)
options = {}
if password:
    options = dict(authenticator=auth, auth_require_tls=False, auth_exclude_mechanism=['PLAIN'])
loop = asyncio.new_event_loop()
asyncio.set_event_loop(loop)
listening = socket.socket()
listening.bind(('127.0.0.1', 0))
listening.listen(16)
loop.run_until_complete(loop.create_server(lambda: SMTP(Handler(), hostname='127.0.0.1', **options),
                                           sock=listening))
threading.Thread(target=lambda: (sys.stdin.read(), loop.call_soon_threadsafe(loop.stop)), daemon=True).start()
print(listening.getsockname()[1], flush=True)
loop.run_forever()
)PY";

}  // namespace

// up_ starts as whatever installed reports for python3; when that is false the constructor returns
// at once, with port_ still 0 and no process started.
MailServer::MailServer(const std::string& password) : up_(installed(QStringLiteral("python3")))
{
    if (!up_) {
        return;
    }
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // The script goes in by -c, so the folder and password become its sys.argv[1] and sys.argv[2];
    // an empty password leaves its options empty, and the server then offers no login.
    process_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(serverscript),
                                                        QString::fromStdString(dir_.path()),
                                                        QString::fromStdString(password)});
    QByteArray said;
    // The port line may arrive in pieces, so output is gathered until it ends in a newline; 20
    // seconds with nothing new stops the wait.
    while (!said.endsWith('\n') && process_.waitForReadyRead(20000)) {
        said += process_.readAllStandardOutput();
    }
    // toUInt yields 0 for empty or non-numeric text, so a script that died before printing falls
    // into the failure branch below.
    port_ = static_cast<quint16>(said.trimmed().toUInt());
    if (port_ == 0) {
        process_.waitForFinished(2000);
        up_ = ::testing::AssertionFailure() << "the mail server (python3-aiosmtpd) did not start: "
                                            << process_.readAllStandardError().toStdString();
    }
}

MailServer::~MailServer()
{
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.closeWriteChannel();  // the server stops when its input ends
    // The server gets five seconds to stop by itself, then is killed.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

std::vector<MailServer::Message> MailServer::messages() const
{
    std::vector<Message> out;
    // Numbers start at 1 and the scan stops at the first missing .json. The script writes k.eml
    // before k.json, each renamed whole from a .part file, so a present .json means its .eml is
    // complete.
    for (int k = 1;; ++k) {
        const std::string json = dir_.file(std::to_string(k) + ".json");
        if (!QFile::exists(QString::fromStdString(json))) {
            break;
        }
        const QJsonObject e = QJsonDocument::fromJson(QByteArray::fromStdString(slurp(json))).object();
        Message m;
        m.from = e["from"].toString().toStdString();
        for (const QJsonValue& r : e["to"].toArray()) {
            m.to << r.toString();
        }
        m.login = e["login"].toString().toStdString();
        m.file = dir_.file(std::to_string(k) + ".eml");
        m.content = QByteArray::fromStdString(slurp(m.file));
        out.push_back(std::move(m));
    }
    return out;
}

bool MailServer::received(std::size_t count, int timeoutms) const
{
    // Each check rereads and parses every stored message, not only the new ones.
    return QTest::qWaitFor([&] { return messages().size() >= count; }, timeoutms);
}

}  // namespace twtest
