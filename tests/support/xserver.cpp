#include "support/xserver.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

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

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    env.insert("QT_QPA_PLATFORM", "xcb");
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=" + test, "--gtest_also_run_disabled_tests"});
    const bool done = run.waitForFinished(timeoutms);
    if (!done) {
        run.kill();
        run.waitForFinished(5000);
    }
    const QByteArray out = run.readAll();
    server.terminate();
    server.waitForFinished(5000);
    if (!done) {
        return ::testing::AssertionFailure() << test.toStdString() << " did not end within " << timeoutms
                                             << " ms:\n" << out.toStdString();
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0 || !out.contains("[  PASSED  ] 1 test")) {
        return ::testing::AssertionFailure() << test.toStdString() << " failed on the X server:\n" << out.toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace twtest
