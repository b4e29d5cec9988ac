// Runs the system's Python (the one the set-up installs) on a script, for reference results.
#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

namespace twtest {

// stdout of `python3 -c script args...`; fails the test when Python does not end cleanly.
inline std::string runpython(const QString& script, const QStringList& args = {})
{
    QProcess p;
    p.start("/usr/bin/python3", QStringList{"-c", script} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return "<python failed: " + p.readAllStandardError().toStdString() + ">";
    }
    return p.readAllStandardOutput().toStdString();
}

}  // namespace twtest
