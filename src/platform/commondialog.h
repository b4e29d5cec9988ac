// Open, Save and Font dialogs, scriptable by tests.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QFileDialog;
class QFontDialog;

namespace tw {

struct FileDialogRequest {
    QString title;
    QString filter;      // "Description|pattern|Description|pattern", e.g. "Data Files (*.tlk)|*.TLK"
    QString defaultext;  // added to a name without one where the chosen type names none, e.g. "TLK"
    QString initdir;
    QString filename;
    bool mustexist = false;         // Open: the file must exist
    bool overwriteprompt = false;   // Save: ask before replacing a file
};

// The chosen path, a clean one (no "." or ".." parts), or nothing when the teacher cancelled. A
// typed name is read against the folder the dialog shows ("../zed" is zed beside it). A name
// without an extension gets the extension of the type chosen under "Files of type" (the default
// extension where that type names none: "*.*"); a name that names a folder opens that folder
// instead of being chosen, and the name box has the keyboard there. The position of the chosen
// type in the filter, from 1, goes to `filterindex` when one is given.
std::optional<QString> ShowOpen(const FileDialogRequest& req, int* filterindex = nullptr);
std::optional<QString> ShowSave(const FileDialogRequest& req, int* filterindex = nullptr);

// A test's answer to an Open or Save dialog: the path and the chosen type's position, from 1.
struct FileChoice {
    FileChoice(QString p, int index = 1) : path(std::move(p)), filterindex(index) {}
    QString path;
    int filterindex;
};

struct FontChoice {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
};
// The Font dialog reports no cancel: it returns the font it was given. It offers name, style and
// size; what the teacher leaves as shown comes back as given.
FontChoice ShowFont(const FontChoice& given);

// The Qt filter of a "Desc|pat;pat" filter, each pattern shown once in lower and once in upper
// case: "Data Files (*.tlk)|*.TLK" -> "Data Files (*.tlk *.TLK)". The dialogs match the
// patterns in any letter case.
QString anycasefilter(const QString& filter);

// Makes a file dialog match its filter's patterns in any letter case (Qt's own dialog, since a
// desktop's native dialog may match them exactly).
void matchanycase(QFileDialog& dlg);

// While installed, dialogs are recorded and answered from queues instead of shown. A dialog its
// queue holds no answer for is handed to the unanswered hook (platform/msgbox.h) and cancelled
// (file dialogs) or answered with the given font.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers of Open and Save in order, as the dialog gives them (the chosen type's extension
    // added to a name without one); a path alone chooses the first type.
    std::deque<std::optional<FileChoice>> files;
    std::deque<FontChoice> fonts;
    // As `drive`, for a Font dialog its queue holds no answer for.
    std::function<void(QFontDialog&)> drivefont;
    std::vector<FileDialogRequest> opens;
    std::vector<FileDialogRequest> saves;
    // With this set, an Open or Save dialog its queue holds no answer for is built and shown as
    // the teacher sees it, handed to this (which may type in it, press its buttons and leave it
    // open), and answered as it was left; a dialog left open is cancelled.
    std::function<void(QFileDialog&)> drive;

private:
    ScriptedDialogs* previous_;
};

}  // namespace tw
