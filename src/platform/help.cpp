/*
 * Hands the help file to the desktop's viewer, or shows a note to the teacher when the file is
 * missing or cannot be opened. Each ScriptedHelp pushes itself onto a chain through the file-scope
 * pointer and restores the previous one when destroyed, so their lifetimes must nest.
 */
#include "platform/help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include "platform/msgbox.h"

namespace tw {

namespace {
ScriptedHelp* scripted = nullptr;

bool desktopopen(const QString& file, int context)
{
    // An installed ScriptedHelp records the request and answers for the desktop.
    if (scripted) {
        scripted->opened.push_back({file, context});
        return scripted->opens;
    }
    // Without a GUI application there is no desktop to hand the file to.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return false;
    }
    // The desktop's viewer opens the file at its start; it has no way to take a topic number.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
}  // namespace

ScriptedHelp::ScriptedHelp() : previous_(scripted) { scripted = this; }
ScriptedHelp::~ScriptedHelp() { scripted = previous_; }

bool showhelp(const QString& helpfile, int context)
{
    if (!QFileInfo(helpfile).isFile()) {
        MsgBox(QString::fromLatin1(msgnohelp), mb::OKOnly, QString::fromLatin1(noteteacher));
        return false;
    }
    if (desktopopen(helpfile, context)) {
        return true;
    }
    MsgBox(QString::fromLatin1(msghelpnotshown), mb::OKOnly, QString::fromLatin1(noteteacher));
    return false;
}

}  // namespace tw
