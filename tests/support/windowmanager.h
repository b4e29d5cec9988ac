// A window manager (openbox) on the X server of a test run on one (passesonxserver), so that a
// click on a window behind first brings it forward and then lands, as on a teacher's desktop. It
// keeps its settings in a folder of its own, never in the user's home, and stops when this goes.
#pragma once

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/tempdir.h"
#include "support/tools.h"
#include "support/xserver.h"

namespace twtest {

class WindowManager {
public:
    WindowManager()
    {
        up_ = installed(QStringLiteral("openbox"));
        if (!up_) {
            return;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString(home_.path());
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        // It runs its start-up command once it manages the screen: the windows shown after that
        // are framed from their first showing.
        const QString ready = home + QStringLiteral("/ready");
        process_.start(QStandardPaths::findExecutable(QStringLiteral("openbox")),
                       {QStringLiteral("--sm-disable"), QStringLiteral("--replace"), QStringLiteral("--startup"),
                        QStringLiteral("touch ") + ready});
        if (!process_.waitForStarted(5000)) {
            up_ = ::testing::AssertionFailure() << "openbox did not start: " << process_.errorString().toStdString();
            return;
        }
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(ready); }, 10000)) {
            up_ = ::testing::AssertionFailure() << "openbox never took the screen: " << process_.readAll().toStdString();
        }
    }
    ~WindowManager()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(5000);
            }
        }
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    const ::testing::AssertionResult& up() const { return up_; }

    // Waits until the manager has framed the shown window (its frame lies around it).
    ::testing::AssertionResult framed(QWidget* window, int timeoutms = 10000)
    {
        if (QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); }, timeoutms)) {
            return ::testing::AssertionSuccess();
        }
        const QRect inner = window->geometry(), outer = window->frameGeometry();
        return ::testing::AssertionFailure() << "the window manager framed no window (" << inner.x() << ","
                                             << inner.y() << " " << inner.width() << "x" << inner.height()
                                             << " in " << outer.x() << "," << outer.y() << " " << outer.width()
                                             << "x" << outer.height() << "): " << process_.readAll().toStdString();
    }

private:
    TempDir home_;
    QProcess process_;
    ::testing::AssertionResult up_ = ::testing::AssertionSuccess();
};

}  // namespace twtest
