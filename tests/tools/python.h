// Runs the system's Python (the one the set-up installs) on a script, for reference results.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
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

// A received message file as an independent reader sees it (Python's email package): its
// subject, the charset its text declares, the parser's count of defects and the decoded text.
inline QJsonObject readmail(const std::string& path)
{
    const std::string json = runpython(
        "import email, email.policy, json, sys\n"
        "m = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)\n"
        "print(json.dumps({'subject': str(m['subject']), 'charset': m.get_content_charset(),\n"
        "                  'defects': len(m.defects), 'text': m.get_content()}))\n",
        {QString::fromStdString(path)});
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

}  // namespace twtest
