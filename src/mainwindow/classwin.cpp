/*
 * Keeps one lazily made Form1 per class slot and works the slot table classes[1..maxopen] on the
 * windows' behalf: it reserves the first free slot, refuses when none is free, and detects a file
 * that is already open. installwindowhooks plugs window actions into the class-file code's hooks
 * so that code can reach a slot's window.
 */
#include "mainwindow/classwin.h"

#include "core/text.h"

#include <QFileInfo>

#include "core/classfile.h"
#include "core/classwatch.h"
#include "core/globals.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "platform/busy.h"
#include "platform/msgbox.h"

namespace tw {

std::array<QPointer<Form1>, maxopen> classwin;

namespace {


}  // namespace

Form1* classwindow(int slot)
{
    if (slot < 1 || slot > maxopen) {
        return nullptr;
    }
    // Slots are numbered from 1 while classwin starts at 0, hence slot - 1.
    QPointer<Form1>& w = classwin[slot - 1];
    if (!w) {
        // Owned by the frame until it becomes an MDI child, so nothing outlives the frame.
        w = new Form1(MDIForm1::instance());
        w->hide();
    }
    return w;
}

void findfree()
{
    freeslot = -1;
    for (int s = 1; s <= maxopen; ++s) {
        if (classes[s].inuse == 0) {
            // The slot is marked at once, so a second findfree before it is filled picks another
            // one; callers set it back to 0 when opening fails or is cancelled.
            classes[s].inuse = 10;
            freeslot = static_cast<Integer>(s);
            return;
        }
    }
}

void showslotlimit()
{
    MsgBox(QStringLiteral("You may only have %1 class(es) open at a time.").arg(maxopen),
           mb::OKOnly | mb::Critical, QString::fromLatin1(noteteacher));
}

bool readyopen(const std::string& path)
{
    const std::string p(trim(path));
    // canonicalFilePath is empty for a file that does not exist, which leaves only the
    // trimmed-text comparison. For an existing file, "a/../x.tlk" and "x.tlk" match.
    const QString canonical = p.empty() ? QString()
                                        : QFileInfo(QString::fromStdString(p)).canonicalFilePath();
    for (int s = 1; s <= maxopen; ++s) {
        const std::string f(trim(classes[s].filepath));
        if (f == p) {
            return true;
        }
        if (!canonical.isEmpty() && !f.empty() &&
            QFileInfo(QString::fromStdString(f)).canonicalFilePath() == canonical) {
            return true;
        }
    }
    return false;
}

void installwindowhooks()
{
    hooks.setmenus = [](bool on) { setmenus(on); };
    hooks.enableschememenus = [](int slot) {
        if (Form1* w = classwindow(slot)) {
            w->item(QStringLiteral("mnuoptions"))->setEnabled(true);
            w->item(QStringLiteral("mnuprtgrade"))->setEnabled(true);
        }
    };
    hooks.enablesave = [](int slot) {
        if (Form1* w = classwindow(slot)) {
            w->item(QStringLiteral("mnusave"))->setEnabled(true);
        }
    };
    hooks.busy = [](bool on) { busycursor(on); };
    hooks.shortpath = [] { shortpath(); };
    setclasstofront([](int slot) {
        if (slot >= 1 && slot <= maxopen && classes[static_cast<std::size_t>(slot)].inuse == 10) {
            // The window is read from classwin directly, so bringing a slot to the front never
            // creates a hidden window.
            if (Form1* w = classwin[static_cast<std::size_t>(slot - 1)]) {
                w->bringtofront();
            }
        }
    });
}

}  // namespace tw
