/*
 * Starts a private Xvfb on a display it picks itself, and stops it when the XServer goes.
 * passesonxserver reruns a test in its own process against that display; ranonserver runs a tool
 * to its end and fails unless it exits cleanly with 0. Failures come back as assertion results
 * carrying the reason.
 */
#include "support/xserver.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include "support/ownrun.h"
#include "support/tools.h"

namespace twtest {

// Owned through server_ and deleted in the destructor once the server has stopped.
struct XServer::Process {
    QProcess process;
};

XServer::XServer() : server_(new Process), up_(::testing::AssertionSuccess())
{
    up_ = installed(QStringLiteral("Xvfb"));
    if (!up_) {
        return;
    }
    // The server picks a free display and names it on its output.
    QProcess& server = server_->process;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    // With -displayfd 1 the server writes its display number and a newline to standard output when
    // ready; -nolisten tcp keeps it off the network.
    server.start(QStandardPaths::findExecutable(QStringLiteral("Xvfb")),
                 {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (!server.waitForStarted(5000)) {
        up_ = ::testing::AssertionFailure() << "Xvfb did not start: " << server.errorString().toStdString();
        return;
    }
    QByteArray display;
    // Output may arrive in pieces, so reading goes on until the line ends or ten seconds pass with
    // nothing new.
    while (!display.endsWith('\n') && server.waitForReadyRead(10000)) {
        display += server.readAllStandardOutput();
    }
    if (display.trimmed().isEmpty()) {
        server.kill();
        server.waitForFinished(5000);
        up_ = ::testing::AssertionFailure() << "Xvfb named no display: "
                                            << server.readAllStandardError().toStdString();
        return;
    }
    // A reported "99\n" becomes the display name ":99".
    display_ = ":" + QString::fromLatin1(display.trimmed());
}

XServer::~XServer()
{
    if (server_->process.state() != QProcess::NotRunning) {
        server_->process.terminate();
        if (!server_->process.waitForFinished(5000)) {
            server_->process.kill();
            server_->process.waitForFinished(5000);
        }
    }
    delete server_;
}

::testing::AssertionResult passesonxserver(const QString& test, int timeoutms)
{
    XServer server;
    if (!server.up()) {
        return server.up();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", server.display());
    // The child would otherwise inherit the offscreen platform that main sets, and never reach the
    // server.
    env.insert("QT_QPA_PLATFORM", "xcb");
    ::testing::AssertionResult passed = passesinitsownrun(test, env, timeoutms);
    if (!passed) {
        return ::testing::AssertionFailure() << "On the X server: " << passed.message();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ranonserver(const QString& tool, const QStringList& args)
{
    ::testing::AssertionResult there = installed(tool);
    if (!there) {
        return there;
    }
    QProcess p;
    p.start(QStandardPaths::findExecutable(tool), args);
    // A timeout, a crash and a non-zero exit all fail, reported with the tool's error output.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return ::testing::AssertionFailure() << tool.toStdString() << " " << args.join(' ').toStdString()
                                             << " failed: " << p.readAllStandardError().toStdString();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace twtest
