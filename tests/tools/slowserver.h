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

// Its receive buffer is small (`rcvbuf`), so what it has not read waits in the client's send
// queue; it reads the message at `rate` bytes a second. It stops reading after `stopafter` bytes
// of it (0: never), or answers DATA's text with the line `early` after 0.3 s without reading it.
// Having stopped, it waits (`cut` empty) or ends the connection with the rest unread: "close"
// closes it, "reset" resets it (SO_LINGER 0); "close-all" and "reset-all" first wait until the
// whole message, its final dot included, is in its receive buffer, so that the client has handed
// over all of it and the server's side has acknowledged it. With a `cut` and no `stopafter` it
// reads the whole message, then ends the connection without answering it. With `resume` (and no
// `cut`), having stopped, and answered then with `early` when it has a `stopafter`, it reads
// nothing for `resume` seconds, then reads on until the client ends the connection; so it also
// does after answering QUIT. It prints its port, then "stopped" (with the bytes of the message
// read) or "answered" when it does so, and "ended" with the bytes of the message read, "dot" or
// "nodot" (whether its final dot came) and "eof" or "reset" (how the client ended the
// connection); the message it read whole and answered, dots unstuffed, goes to `out`.
inline const char* slowscript = R"PY(
import os, socket, struct, sys, threading, time
out, rcvbuf, rate, stopafter, early, cut = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5].encode(), sys.argv[6]
resume = float(sys.argv[7])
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
def drain():
    how = 'eof'
    try:
        while True:
            d = c.recv(1 << 16)
            if not d: break
            buf.extend(d)
    except ConnectionResetError:
        how = 'reset'
    print('ended', len(buf), 'dot' if b'\r\n.\r\n' in buf else 'nodot', how, flush=True)
    time.sleep(60)
def stop():
    if cut.startswith('reset'):
        c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
    if early:
        c.sendall(early + b'\r\n'); print('answered', flush=True)
    print('stopped', len(buf), flush=True)
    if cut: c.close()
    if resume:
        time.sleep(resume); drain()
    time.sleep(60)
while True:
    while b'\n' not in buf: more(4096)
    n = buf.index(b'\n') + 1; line = bytes(buf[:n]); del buf[:n]
    if line.startswith(b'QUIT'):
        c.sendall(b'221 bye\r\n'); break
    if not line.startswith(b'DATA'):
        c.sendall(b'250 ok\r\n'); continue
    c.sendall(b'354 go ahead\r\n')
    if early and not stopafter:
        time.sleep(0.3); c.sendall(early + b'\r\n221 bye\r\n'); print('answered', flush=True); time.sleep(60)
    start = time.monotonic() - len(buf) / rate
    while not buf.endswith(b'\r\n.\r\n'):
        if stopafter and len(buf) >= stopafter:
            if cut.endswith('-all'):
                while not (bytes(buf) + c.recv(4 * rcvbuf + (1 << 20), socket.MSG_PEEK)).endswith(b'\r\n.\r\n'):
                    time.sleep(0.01)
                time.sleep(0.5)  # the acknowledgement of the last bytes is on its way back
            stop()
        time.sleep(max(0, start + len(buf) / rate - time.monotonic()))
        more(min(max(1024, rate // 20), stopafter - len(buf)) if stopafter else max(1024, rate // 20))
    if cut and not stopafter:
        stop()
    lines = bytes(buf[:-3]).split(b'\r\n'); del buf[:]
    open(out, 'wb').write(b'\r\n'.join(l[1:] if l.startswith(b'.') else l for l in lines))
    c.sendall(b'250 queued\r\n')
if resume: drain()
time.sleep(60)
)PY";

class SlowServer {
public:
    // `early`: the line that answers the message unread ("" for none); `cut`: how the server
    // ends the connection once it has stopped reading ("" for not at all); `resume`: the seconds
    // after which it reads on (0 for never).
    SlowServer(const std::string& out, int rate, int stopafter = 0, const QString& early = QString(),
               const QString& cut = QString(), int rcvbuf = 4096, double resume = 0)
    {
        QObject::connect(&proc_, &QProcess::readyReadStandardOutput, [this] {
            while (proc_.canReadLine()) {
                const QByteArray line = proc_.readLine().trimmed();
                if (port == 0) {
                    port = static_cast<quint16>(line.toUInt());
                    continue;
                }
                const QList<QByteArray> words = line.split(' ');
                said[words[0]] = clock.elapsed();
                if (words[0] == "ended" && words.size() == 4) {
                    taken = words[1].toLongLong();
                    dot = words[2] == "dot";
                    end = words[3];
                } else if (words.size() > 1) {
                    read = words[1].toLongLong();
                }
            }
        });
        clock.start();
        proc_.start("/usr/bin/python3", {"-c", slowscript, QString::fromStdString(out), QString::number(rcvbuf),
                                         QString::number(rate), QString::number(stopafter), early, cut,
                                         QString::number(resume)});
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
    // Whether the server has said `word` ("stopped", "answered"), waiting for its line a while:
    // the client may see what the server did before the line arrives.
    bool heard(const QByteArray& word, int ms = 20000)
    {
        return QTest::qWaitFor([&] { return said.count(word) == 1; }, ms);
    }
    SlowServer(const SlowServer&) = delete;
    SlowServer& operator=(const SlowServer&) = delete;

    quint16 port = 0;
    QElapsedTimer clock;                // since the server was started
    std::map<QByteArray, qint64> said;  // "stopped" or "answered", and when on `clock`
    qint64 read = -1;                   // the bytes of the message read when it stopped
    // When it has "ended": the bytes of the message it read in all, whether its final dot came,
    // and how the client ended the connection ("eof" or "reset").
    qint64 taken = -1;
    bool dot = false;
    QByteArray end;

private:
    QProcess proc_;
};

}  // namespace twtest
