#include "reportui/reportexport.h"

#include <QDir>
#include <QFile>
#include <optional>
#include <unistd.h>

#include "core/classscope.h"
#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/pathtext.h"
#include "platform/tempfile.h"
#include "platform/textcodec.h"
#include "reportengine/progressreport.h"
#include "reportengine/textwriter.h"
#include "reportui/dispatch.h"

namespace tw {

namespace {

// The report's text written by its text writer into the user's temporary file; its path, or ""
// when it could not be written (the writer, or here, has said so).
std::string writetempreport(const ReportRun& run, Integer page)
{
    return writetempfile([&](const std::string& tmp) { return writetext(run, tmp, page); });
}

// The report's text through the temporary file, read back at once and the file removed, so it
// lies there no longer than the writing. False when it could not be written or read.
bool reporttext(const ReportRun& run, Integer page, std::string& text)
{
    const std::string tmp = writetempreport(run, page);
    if (tmp.empty()) {
        return false;
    }
    const FileFailure f = readwholefile(tmp, text);
    ::unlink(tmp.c_str());
    if (f.code != 0) {
        fileerrorbox(QString::fromStdString(f.description), mb::OKOnly);
    }
    return f.code == 0;
}

void appendline(std::string& out, std::string_view line)
{
    for (char c : line) {
        switch (c) {
        case ' ': out += "&nbsp"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
}

std::optional<QString> askfile(bool html, int& datafolderflag)
{
    FileDialogRequest req;
    if (datafolderflag == 1) {
        req.initdir = QString::fromStdString(dirfile);
        datafolderflag = 2;
    } else {
        req.initdir = QDir::currentPath();
    }
    req.filter = html ? QStringLiteral("HTML Files (*.htm)|*.HTM")
                      : QStringLiteral("Text Files (*.txt)|*.TXT");
    req.defaultext = html ? QStringLiteral("HTM") : QStringLiteral("TXT");
    req.overwriteprompt = true;
    std::optional<QString> chosen = ShowSave(req);
    if (chosen && chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

bool writetext(const ReportRun& run, const std::string& path, Integer page)
{
    return writereport(run, path, page);
}

int runstudents(const ReportRun& run)
{
    if (run.snap.reportcode == 30) {
        return run.arg1.empty() ? 0 : run.arg1[0];
    }
    return perstudent(run.snap.reportcode) ? static_cast<int>(run.students.size()) : 0;
}

std::string htmlpage(std::string_view text, std::string_view title,
                     const std::function<void()>& perline)
{
    std::string out;
    out.reserve(text.size() * 2 + title.size() + 256);
    out += "<html>\r\n<head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
           "<title>";
    for (char c : title) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    out += "</title>\r\n</head>\r\n<body>\r\n<Font Size = 3 Font FACE = Courier New>";
    // Lines end in CR LF; what follows the last line end is the rest, converted without "<br>".
    std::size_t start = 0;
    int n = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
         end = text.find("\r\n", start)) {
        const std::string_view line = text.substr(start, end - start);
        ++n;
        if (n > 1) {
            out += '\n';
        }
        // A first line that is empty leaves no trace at all.
        if (n > 1 || !line.empty()) {
            appendline(out, line);
            out += "\r\n<br>";
        }
        start = end + 2;
        if (perline) {
            perline();
        }
    }
    if (n >= 1) {
        out += '\n';
    }
    appendline(out, text.substr(start));
    out += "</p>\r\n\r\n<br><br><br><br>\r\n</body>\r\n</html>";
    return out;
}

std::string htmltitle(const std::string& filepath)
{
    return toclass(filetitletext(filepath));
}

bool savetext(const ReportRun& run, Integer page, int& datafolderflag)
{
    const std::optional<QString> chosen = askfile(false, datafolderflag);
    if (!chosen) {
        return false;
    }
    return writetext(run, native(*chosen), page);
}

bool savehtml(const ReportRun& run, Integer page, int& datafolderflag,
              const std::function<void()>& perline)
{
    // A text that could not be written ends the save here: the page chosen is never touched.
    std::string text;
    if (!reporttext(run, page, text)) {
        return false;
    }
    const std::optional<QString> chosen = askfile(true, datafolderflag);
    if (!chosen) {
        return false;
    }
    const std::string path = native(*chosen);
    // The roll book and the monthly grid have tables of their own.
    if (const ReportDef* def = reportdef(run.snap.reportcode); def && def->html) {
        return writehtml(run, path, page);
    }
    if (hooks.busy) {
        hooks.busy(true);
    }
    const std::string title = htmltitle(run.snap.cls ? run.snap.cls->filepath : std::string());
    const bool saved = savereportfile(path, htmlpage(text, title, perline) + "\r\n");
    if (hooks.busy) {
        hooks.busy(false);
    }
    return saved;
}

bool emailreport(const ReportRun& run, Integer page)
{
    // The E-mail Portal goes with the report's class (the combined report's: the class of the
    // page's student), never with whatever class is current.
    const int slot = run.snap.reportcode == 30 ? combinedpageslot(run, page) : run.snap.slot;
    if (slot < 1 || slot > maxopen) {
        return false;
    }
    // A text that could not be written is not mailed.
    const std::string tmp = writetempreport(run, page);
    if (tmp.empty()) {
        return false;
    }
    filename = tmp;
    reportcode = run.snap.reportcode;
    // The recipient offered: the page's student of a per-student report, found in the class as
    // it is now; none for a report of the whole class.
    curindex = 0;
    if (perstudent(run.snap.reportcode) && page >= 1 && page <= run.pagecount()) {
        const Integer i = run.pages[static_cast<std::size_t>(page)].student;
        if (run.snap.cls && i >= 1 && i <= run.snap.cls->nstudents) {
            curindex = static_cast<Integer>(findstudent(classes[slot], studentkey(*run.snap.cls, i)));
        }
    }
    OnClass on(slot);
    openportal("frmSendMail");
    return true;
}

int combinedpageslot(const ReportRun& run, Integer page)
{
    if (run.snap.reportcode != 30 || page < 1 || page > run.pagecount()) {
        return 0;
    }
    const Integer i = run.pages[static_cast<std::size_t>(page)].student;
    if (i < 1 || static_cast<std::size_t>(i) >= run.snap.reportlist.size()) {
        return 0;
    }
    Text entry = run.snap.reportlist[static_cast<std::size_t>(i)];
    Integer j = 0, slot = 0;
    splitentry(j, slot, entry);
    return slot >= 1 && slot <= maxopen ? static_cast<int>(slot) : 0;
}

const StudentRec* combinedpagestudent(const ReportRun& run, Integer page)
{
    if (run.snap.reportcode != 30 || page < 1 || page > run.pagecount()) {
        return nullptr;
    }
    const Integer i = run.pages[static_cast<std::size_t>(page)].student;
    if (i < 1 || static_cast<std::size_t>(i) >= run.snap.reportlist.size()) {
        return nullptr;
    }
    Text entry = run.snap.reportlist[static_cast<std::size_t>(i)];
    Integer j = 0, slot = 0;
    splitentry(j, slot, entry);
    if (slot < 1 || slot > maxopen || !run.snap.byslot[static_cast<std::size_t>(slot)]) {
        return nullptr;
    }
    const ClassRec& c = *run.snap.byslot[static_cast<std::size_t>(slot)];
    if (j < 1 || j > c.nstudents || static_cast<std::size_t>(j) >= c.students.size()) {
        return nullptr;
    }
    return &c.students[static_cast<std::size_t>(j)];
}

}  // namespace tw
