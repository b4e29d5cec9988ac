// A mail server on 127.0.0.1, in a process of its own, that takes the message slowly or not at
// all: for a client's time-outs while the message is on its way.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <map>
#include <string>

namespace twtest {

// Its receive buffer is small, so what it has not read waits in the client's send queue; it
// reads the message at `rate` bytes a second. It stops reading after `stopafter` bytes of it
// (0: never), or answers DATA's text with the line `early` after 0.3 s without reading it. It
// prints its port, then "stopped" or "answered" when it does so; the message it read whole, dots
// unstuffed, goes to `out`.
inline const char* slowscript = R"PY(
import os, socket, sys, threading, time
out, rcvbuf, rate, stopafter, early = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5].encode()
threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
ls = socket.socket()
ls.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, rcvbuf)
ls.bind(('127.0.0.1', 0)); ls.listen(1)
print(ls.getsockname()[1], flush=True)
c, _ = ls.accept()
c.sendall(b'220 slow.example ready\r\n')
buf = bytearray()
def more(n):
    d = c.recv(n)
    if not d: os._exit(0)
    buf.extend(d)
while True:
    while b'\n' not in buf: more(4096)
    n = buf.index(b'\n') + 1; line = bytes(buf[:n]); del buf[:n]
    if line.startswith(b'QUIT'):
        c.sendall(b'221 bye\r\n'); break
    if not line.startswith(b'DATA'):
        c.sendall(b'250 ok\r\n'); continue
    c.sendall(b'354 go ahead\r\n')
    if early:
        time.sleep(0.3); c.sendall(early + b'\r\n221 bye\r\n'); print('answered', flush=True); time.sleep(60)
    start = time.monotonic() - len(buf) / rate
    while not buf.endswith(b'\r\n.\r\n'):
        if stopafter and len(buf) >= stopafter:
            print('stopped', flush=True); time.sleep(60)
        time.sleep(max(0, start + len(buf) / rate - time.monotonic()))
        more(max(1024, rate // 20))
    lines = bytes(buf[:-3]).split(b'\r\n'); del buf[:]
    open(out, 'wb').write(b'\r\n'.join(l[1:] if l.startswith(b'.') else l for l in lines))
    c.sendall(b'250 queued\r\n')
time.sleep(60)
)PY";

class SlowServer {
public:
    // `early`: the line that answers the message unread ("" for none).
    SlowServer(const std::string& out, int rate, int stopafter = 0, const QString& early = QString())
    {
        QObject::connect(&proc_, &QProcess::readyReadStandardOutput, [this] {
            while (proc_.canReadLine()) {
                const QByteArray line = proc_.readLine().trimmed();
                if (port == 0) port = static_cast<quint16>(line.toUInt());
                else said[line] = clock.elapsed();
            }
        });
        clock.start();
        proc_.start("/usr/bin/python3", {"-c", slowscript, QString::fromStdString(out), "4096",
                                         QString::number(rate), QString::number(stopafter), early});
        (void)QTest::qWaitFor([this] { return port != 0 || proc_.state() == QProcess::NotRunning; }, 20000);
    }
    ~SlowServer()
    {
        proc_.closeWriteChannel();  // the server ends when its input does
        if (!proc_.waitForFinished(5000)) {
            proc_.kill();
            proc_.waitForFinished(2000);
        }
    }
    SlowServer(const SlowServer&) = delete;
    SlowServer& operator=(const SlowServer&) = delete;

    quint16 port = 0;
    QElapsedTimer clock;                // since the server was started
    std::map<QByteArray, qint64> said;  // "stopped" or "answered", and when on `clock`

private:
    QProcess proc_;
};

}  // namespace twtest
