#include "support/xserver.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "support/ownrun.h"
#include "support/tools.h"

namespace twtest {

::testing::AssertionResult passesonxserver(const QString& test, int timeoutms)
{
    if (::testing::AssertionResult has = installed(QStringLiteral("Xvfb")); !has) {
        return has;
    }
    // The server picks a free display and names it on its output.
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                 {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (!server.waitForStarted(5000)) {
        return ::testing::AssertionFailure() << "Xvfb did not start: " << server.errorString().toStdString();
    }
    QByteArray display;
    while (!display.endsWith('\n') && server.waitForReadyRead(10000)) {
        display += server.readAllStandardOutput();
    }
    if (display.trimmed().isEmpty()) {
        server.kill();
        server.waitForFinished(5000);
        return ::testing::AssertionFailure() << "Xvfb named no display: "
                                             << server.readAllStandardError().toStdString();
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    ::testing::AssertionResult passed = passesinitsownrun(test, env, timeoutms);
    server.terminate();
    server.waitForFinished(5000);
    if (!passed) {
        return ::testing::AssertionFailure() << "On the X server: " << passed.message();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace twtest
