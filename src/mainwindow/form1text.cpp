// The class window's text exchange: the exports, the roster import and the hand-over of a file
// of marks to the grade entry portal, with their file dialogs.
#include <QDir>
#include <exception>
#include <functional>
#include <optional>

#include "core/classscope.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/textexport.h"
#include "core/textimport.h"
#include "mainwindow/classwin.h"
#include "mainwindow/form1.h"
#include "mainwindow/mdiform1.h"
#include "mainwindow/portals.h"
#include "platform/busy.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

QString note() { return QString::fromLatin1(noteteacher); }


// The lines of a list in a box, one a line after its heading; a long list is cut short.
template <class Item, class Line>
QString listed(QString heading, const std::vector<Item>& items, Line line)
{
    constexpr std::size_t shown = 15;
    for (std::size_t i = 0; i < items.size() && i < shown; ++i) {
        heading += QStringLiteral("\n") + line(items[i]);
    }
    if (items.size() > shown) {
        heading += QStringLiteral("\n... and %1 more.").arg(items.size() - shown);
    }
    return heading;
}

// Replaced IDs are listed once after the import.
void replacedbox(const std::vector<IdReplacement>& replaced)
{
    if (replaced.empty()) {
        return;
    }
    MsgBox(listed(QStringLiteral("These IDs were already in use in the class and were replaced:"), replaced,
                  [](const IdReplacement& r) {
                      const std::string from(trim(r.from));
                      return (from.empty() ? QStringLiteral("(no ID)") : fromclass(from)) +
                             QStringLiteral(" -> ") + fromclass(r.to);
                  }),
           mb::Information, note());
}

// Names each field of a quoted layout's export that holds the layout's quote, by its student
// and field, and asks whether to choose another layout.
QString quoteclashtext(const ClassRec& c, const ExportText& t, Integer layout)
{
    const QString heading =
        layout == layoutsingle
            ? QStringLiteral("In the Single Quote layout a single quote (') ends a field, and these fields hold one:")
            : QStringLiteral("In the Double Quote layout a double quote (\") ends a field, and these fields hold one:");
    return listed(heading, t.clashes,
                  [&](const ExportClash& k) {
                      QString who = QStringLiteral("Header line");
                      if (k.student >= 1 && static_cast<std::size_t>(k.student) < c.students.size()) {
                          const StudentRec& s = c.students[static_cast<std::size_t>(k.student)];
                          who = fromclass(std::string(trim(s.lastname)) + ", " + std::string(trim(s.firstname)));
                      }
                      return who + QStringLiteral(": ") + fromclass(k.field);
                  }) +
           QStringLiteral("\n\nA file in this layout would read back with the fields after them shifted, so "
                          "it is not written. Do you want to choose another layout?");
}

// The export in the layout chosen; where a field holds the quote of a quoted layout, in another
// layout the teacher chooses instead (the text file portal again). Nothing when the teacher
// gives up.
std::optional<ExportText> exportin(const std::function<ExportText(Integer layout)>& make)
{
    const Integer asked = opcode;
    for (;;) {
        ExportText t = make(actioncode);
        if (!quotedlayout(actioncode) || !t.clash()) {
            return t;
        }
        if (MsgBox(quoteclashtext(workclass(), t, actioncode), mb::YesNo | mb::Exclamation, note()) != mb::Yes) {
            return std::nullopt;
        }
        opcode = asked;
        openportal("frmtxt");
        if (opcode != asked) {
            return std::nullopt;  // the portal cancelled
        }
    }
}

// The activation step of a slot's window: sort the roster in the display order and redraw.
void activate(Integer slot)
{
    if (slot >= 1 && slot <= maxopen && classwin[slot - 1]) {
        classwin[slot - 1]->Form_Activate();
    }
}

// Reads `textfile` into the current class in the layout of `actioncode`. A failure is shown
// with its "File Error: " message and kept in `fileerror`.
ImportResult readroster()
{
    ImportResult r;
    busycursor(true);
    try {
        r = importroster(workclass(), textfile, actioncode, [] { return rnd(); });
    } catch (const std::exception&) {
        r.opened = true;
        r.failure = {7, errordescription(7)};
    }
    busycursor(false);
    if (r.failure.code != 0) {
        fileerror = static_cast<Integer>(r.failure.code);
        fileerrorbox(QString::fromStdString(r.failure.description));
    }
    return r;
}

}  // namespace

// ---- menu commands --------------------------------------------------------------------------

void Form1::mnuNametext_Click()
{
    opcode = 451;
    openportal("frmtxt");
    if (opcode == 451) {
        exportnames();
    }
}

void Form1::mnuBio_Click()
{
    opcode = 441;
    openportal("frmtxt");
    if (opcode == 441) {
        exportnames();
    }
}

void Form1::mnutestingInst_Click()
{
    opcode = 541;
    openportal("frmtxt");
    if (opcode != 0) {
        exportinst();
    }
}

void Form1::mnutestingInstwithout_Click()
{
    opcode = 561;
    openportal("frmtxt");
    if (opcode != 0) {
        exportinst();
    }
}

void Form1::mnuimportnames_Click()
{
    opcode = 501;
    openportal("frmtxt");
    if (opcode != 0) {
        importnames();
    }
}

void Form1::mnugradesid_Click()
{
    opcode = 511;
    openportal("frmtxt");
    if (opcode != 0) {
        importinst();
    }
    opcode = 0;
}

void Form1::mnugradesname_Click()
{
    opcode = 521;
    openportal("frmtxt");
    if (opcode != 0) {
        importinst();
    }
    opcode = 0;
}

// ---- file dialogs ---------------------------------------------------------------------------

std::string Form1::textsavedialog()
{
    FileDialogRequest req;
    req.title = QStringLiteral("Save As");
    req.initdir = QString::fromStdString(dirfile);
    req.filter = QStringLiteral("Text Files (*.txt)|*.TXT");
    req.defaultext = QStringLiteral("TXT");
    req.overwriteprompt = true;
    std::optional<QString> chosen = ShowSave(req);
    return chosen ? chosen->toStdString() : std::string();
}

void Form1::textopendialog()
{
    if (!direxists(dirfile)) {
        dirfile = apppath;  // a data folder that went away: the program's folder
    }
    QDir::setCurrent(QString::fromStdString(dirfile));
    textfile.clear();
    FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.initdir = QString::fromStdString(dirfile);
    req.defaultext = QStringLiteral("TXT");
    req.filter = QStringLiteral("DATA FILES (*.txt)|*.TXT");
    req.mustexist = false;  // a missing file is reported by the import that opens it
    std::optional<QString> chosen = ShowOpen(req);
    if (chosen) {
        textfile = chosen->toStdString();
    }
    fileerror = 0;
}

// ---- exports ----------------------------------------------------------------------------------

void Form1::exportnames()
{
    const bool supp = opcode == 441;
    std::optional<ExportText> t = exportin([&](Integer layout) { return namesexport(workclass(), supp, layout); });
    if (!t) {
        return;
    }
    std::string path = textsavedialog();
    if (path.empty()) {
        return;
    }
    writeexport(path, *t);
}

void Form1::exportinst()
{
    const bool headers = opcode == 541;
    std::optional<ExportText> t = exportin([&](Integer layout) { return marksexport(workclass(), headers, layout); });
    if (!t) {
        return;
    }
    std::string path = textsavedialog();
    if (path.empty()) {
        return;
    }
    writeexport(path, *t);
}

void Form1::writeexport(const std::string& path, const ExportText& text)
{
    busycursor(true);
    FileFailure f = writetextfile(path, text.bytes);
    busycursor(false);
    if (f.code != 0) {
        fileerrorbox(QString::fromStdString(f.description));
        return;
    }
    if (text.clash()) {
        MsgBox(QStringLiteral("Some names or fields hold the character that this layout uses to "
                              "separate or enclose its fields. The file was written, but it will "
                              "not read back the same."),
               mb::Exclamation, note());
    }
}

// ---- imports ----------------------------------------------------------------------------------

void Form1::importnames()
{
    opcode = 10;
    const ClassRec& cur = workclass();
    if (cur.inuse == 10 && cur.nstudents >= 1) {
        openportal("frmtxt");
        if (opcode != 35 && opcode != 36) {
            return;  // "Cancel Operation"
        }
    } else {
        opcode = 36;
    }

    if (opcode == 35) {
        textopendialog();
        if (rtrim(textfile).empty()) {
            return;
        }
        ClassRec& c = workclass();
        ImportResult r = readroster();
        if (r.failure.code != 0 && r.opened) {
            // What was read before the failure stays, and the class no longer matches its file.
            if (r.added > 0) {
                c.changed = -1;
            }
            MsgBox(QStringLiteral("%1 student(s) were added to the class before the error.")
                       .arg(r.added),
                   mb::Information, note());
        }
        replacedbox(r.replaced);
        activate(workslot());
        return;
    }

    findfree();
    if (freeslot == -1) {
        showslotlimit();
        return;
    }
    const Integer slot = freeslot;
    OnClass on(slot);  // the new class, read in its own slot
    Form1* win = nullptr;
    try {
        textopendialog();
        if (rtrim(textfile).empty()) {
            classes[slot].inuse = 0;
            return;
        }
        win = classwindow(slot);
        win->settag(slot);
        clearclass();
        classcutoffs();
        classvalues();
        getletterstring();
        win->captionbyfile();
        ImportResult r = readroster();
        ClassRec& c = classes[slot];
        if (r.failure.code != 0) {
            // A new class is never left half-read: it stays empty.
            c.students.clear();
            c.nstudents = 0;
            c.maxlastlen = 0;
            c.maxfirstlen = 0;
            c.changed = 0;
        } else {
            replacedbox(r.replaced);
        }
    } catch (const std::exception&) {
        // A failure of the command itself: no class is left in the slot, nothing is said.
        clearclass();
        classes[slot].inuse = 0;
        fileerror = 0;
        return;
    }
    setmenus(true);
    shortpath();
    showopened(win);
    win->Form_Activate();
}

void Form1::importinst()
{
    textopendialog();
    if (rtrim(textfile).empty()) {
        return;
    }
    // The grade entry portal reads the file itself when it loads with opcode 511 or 521.
    openportal("frmMarks");
    activate(workslot());
}

}  // namespace tw
