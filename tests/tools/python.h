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

// "True\n" when the message file holds, uuencoded after its first "begin 664 " line, the bytes
// of the file `original`; else what Python said. Read strictly, line by line up to "end", by
// binascii.a2b_uu, which refuses a line holding anything but fill after the bytes it counts.
inline std::string attachmentin(const std::string& message, const std::string& original)
{
    return runpython("import binascii,sys\n"
                     "lines=open(sys.argv[1],'rb').read().split(b'\\r\\n')\n"
                     "b=[i for i,l in enumerate(lines) if l.startswith(b'begin 664 ')][0]\n"
                     "e=lines.index(b'end', b)\n"
                     "data=b''.join(binascii.a2b_uu(l) for l in lines[b+1:e])\n"
                     "print(data==open(sys.argv[2],'rb').read())\n",
                     {QString::fromStdString(message), QString::fromStdString(original)});
}

}  // namespace twtest
