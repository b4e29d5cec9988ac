#include "platform/commondialog.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QToolButton>
#include <QKeyEvent>

#include "platform/fonts.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

ScriptedDialogs* scripted = nullptr;

// One type of a "Desc|pat;pat|Desc2|pat2" filter: as Qt's dialog lists it, "Desc (pat PAT)" (a
// description that already names its patterns in brackets shows them once, together with the
// pattern list), and the extension its first pattern names ("rtf" of "*.rtf"; none of "*.*").
struct FileType {
    QString shown;
    QString ext;
};

std::vector<FileType> filetypes(const QString& filter)
{
    static const QRegularExpression named(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression plainext(QStringLiteral("^\\*\\.([^*?\\[\\]]+)$"));
    QStringList parts = filter.split('|');
    std::vector<FileType> out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QStringList pats;
        QRegularExpressionMatch m = named.match(desc);
        if (m.hasMatch()) {
            pats = m.captured(1).split(' ', Qt::SkipEmptyParts);
            desc = desc.left(m.capturedStart());
        }
        const QStringList own = parts[i + 1].split(';', Qt::SkipEmptyParts);
        pats += own;
        QStringList shown;
        for (const QString& p : pats) {
            for (const QString& v : {p.trimmed().toLower(), p.trimmed().toUpper()}) {
                if (!v.isEmpty() && !shown.contains(v)) {
                    shown << v;
                }
            }
        }
        const QRegularExpressionMatch e = plainext.match(own.isEmpty() ? QString() : own.first().trimmed());
        out.push_back({desc + " (" + shown.join(' ') + ")", e.hasMatch() ? e.captured(1) : QString()});
    }
    return out;
}

QString qtfilter(const QString& filter)
{
    QStringList out;
    for (const FileType& t : filetypes(filter)) {
        out << t.shown;
    }
    return out.join(";;");
}

// The extension a name without one gets when the type at `index` (from 1) is chosen: the type's
// own, in the default extension's letter case where the two agree (a letter stays "RTF"), else
// the default extension.
QString typeext(const FileDialogRequest& req, int index)
{
    const std::vector<FileType> types = filetypes(req.filter);
    const QString ext = index >= 1 && index <= static_cast<int>(types.size()) ? types[index - 1].ext : QString();
    return ext.isEmpty() || ext.compare(req.defaultext, Qt::CaseInsensitive) == 0 ? req.defaultext : ext;
}

// A name holding no dot gets the extension (Qt's rule: "notes." keeps its name).
QString withext(QString path, const QString& ext)
{
    if (!path.isEmpty() && !ext.isEmpty() && !QFileInfo(path).fileName().contains('.')) {
        path += "." + ext;
    }
    return path;
}

// A file dialog nothing answers is cancelled.
bool unansweredfile(const char* kind, const FileDialogRequest& req)
{
    return unanswered(QStringLiteral("%1 dialog nobody answered, titled \"%2\" (file \"%3\")")
                          .arg(QLatin1String(kind), req.title, req.filename));
}

std::optional<QString> answer(std::vector<FileDialogRequest>& log, const FileDialogRequest& req, const char* kind,
                              int* filterindex)
{
    log.push_back(req);
    if (scripted->files.empty()) {
        unansweredfile(kind, req);
        return std::nullopt;
    }
    std::optional<FileChoice> a = scripted->files.front();
    scripted->files.pop_front();
    if (!a) {
        return std::nullopt;
    }
    if (filterindex) {
        *filterindex = a->filterindex;
    }
    return withext(QDir::cleanPath(a->path), typeext(req, a->filterindex));
}

// Qt's own dialog, which takes a typed name as the teacher means it: read against the folder the
// dialog shows (Qt's test of a folder looks in the program's current folder, and an entry left
// chosen in its file list stands in for what was typed), with the chosen type's extension, and
// by a clean path. A name that names a folder opens it and is never chosen.
class FileDialog : public QFileDialog {
public:
    FileDialog(const FileDialogRequest& req, AcceptMode mode)
        : QFileDialog(nullptr, req.title, req.initdir, qtfilter(req.filter)), req_(req)
    {
        matchanycase(*this);
        setAcceptMode(mode);
        // After Qt's own look at the name, which greys Open for a name that is no file as typed.
        if (QLineEdit* name = namebox()) {
            connect(name, &QLineEdit::textChanged, this, &FileDialog::openable);
        }
        connect(this, &QFileDialog::filterSelected, this, &FileDialog::openable);
        // A folder entered from the dialog's own controls (its lists, the parent-folder button, the
        // Look-in list, the side panel) leaves the keyboard where a folder named in the name box
        // does.
        connect(this, &QFileDialog::directoryEntered, this, [this] { keystoname(); });
        // Back and Forward go to a folder without telling it as entered; the file list's key for
        // Back presses the button, so that it goes that way too.
        for (const char* step : {"backButton", "forwardButton"}) {
            if (auto* b = findChild<QToolButton*>(QLatin1String(step))) {
                connect(b, &QToolButton::clicked, this, [this] { keystoname(); });
            }
        }
        for (const char* view : {"listView", "treeView"}) {
            if (auto* v = findChild<QAbstractItemView*>(QLatin1String(view))) {
                v->installEventFilter(this);
            }
        }
        if (QLineEdit* name = namebox(); name && name->completer()) {
            name->completer()->popup()->installEventFilter(this);
            // What the teacher types asks for the completion list again.
            connect(name, &QLineEdit::textEdited, this, [this] { quiet_ = false; });
        }
    }

    int typeindex() const { return static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1; }

    void accept() override
    {
        QLineEdit* name = namebox();
        const QString typed = name ? name->text() : QString();
        const std::optional<QString> file = named(typed);
        if (!file) {
            // A list of names, or one the dialog reads itself: its folder opens all the same.
            const QStringList files = selectedFiles();
            if (files.size() == 1 && QFileInfo(files.first()).isDir()) {
                openfolder(files.first());
                return;
            }
            QFileDialog::accept();
            return;
        }
        const QFileInfo f(*file);
        if (f.isDir()) {
            openfolder(*file);
            return;
        }
        if (typed.endsWith('/')) {
            MsgBox(QStringLiteral("There is no folder ") + *file, mb::Exclamation, QString::fromLatin1(noteteacher));
            return;
        }
        // The dialog shows the file's folder and the name box its name alone, so that Qt's question
        // before replacing a file, and the file chosen, are the file the name box names.
        if (f.dir().exists()) {
            if (f.absolutePath() != here()) {
                setDirectory(f.absolutePath());
            }
            name->setText(f.fileName());
        } else {
            name->setText(*file);
        }
        if (auto* list = findChild<QAbstractItemView*>(QStringLiteral("listView"))) {
            list->clearSelection();
        }
        QFileDialog::accept();
    }

private:
    QLineEdit* namebox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    QString here() const { return QDir::cleanPath(directory().absolutePath()); }

    // What a name typed alone names, by a clean path read against the folder the dialog shows: a
    // folder (or one named with a "/" that is not there), or the file, with the chosen type's
    // extension where the name lacks one (Open: the file the dialog lists for it). Nothing for an
    // empty box, a list of quoted names, or a name in the home folder ("~/notes"), which the
    // dialog reads itself.
    std::optional<QString> named(const QString& typed) const
    {
        if (typed.isEmpty() || typed.contains('"') || typed.startsWith('~')) {
            return std::nullopt;
        }
        const QString target = QDir::cleanPath(QDir(here()).absoluteFilePath(typed));
        if (QFileInfo(target).isDir() || typed.endsWith('/')) {
            return target;  // a folder, or what the teacher named as one
        }
        const QString full = withext(target, typeext(req_, typeindex()));
        return acceptMode() == AcceptOpen ? toopen(target, full) : full;
    }

    // Open takes a typed name where it names a file there.
    void openable()
    {
        QLineEdit* name = namebox();
        QPushButton* ok = okbutton();
        if (acceptMode() != AcceptOpen || !name || !ok || ok->isEnabled()) {
            return;
        }
        const std::optional<QString> file = named(name->text());
        if (file && QFileInfo(*file).isFile()) {
            ok->setEnabled(true);
        }
    }

    // The dialog shows the folder, and the name box, empty, has the keyboard for a name there,
    // whichever way the folder was named (the Save or Open button, greyed as the box empties,
    // would pass the keyboard on to Cancel).
    void openfolder(const QString& folder)
    {
        setDirectory(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
        if (QLineEdit* name = namebox()) {
            name->clear();  // it named the folder
        }
        keystoname();
    }

    // After a folder opens, by any route: the name box has the keyboard (keys left with a list
    // would pick a file there by its first letters), its name chosen whole so that a name typed
    // replaces it and Enter keeps it.
    void keystoname()
    {
        QLineEdit* name = namebox();
        if (!name) {
            return;
        }
        if (QCompleter* c = name->completer()) {
            c->popup()->hide();  // the folder's files are shown in the dialog itself
        }
        // Nor does the list drop down on its own once the folder is read (the toolkit completes
        // again a name that found nothing before the folder changed): it would take the next
        // click, on Forward or a file, only to close.
        quiet_ = true;
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
    }

    // The file list's key for Back presses the Back button. A press on Save or Open while the
    // completion list shows presses the button: the list would take it only to close.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && qobject_cast<QAbstractItemView*>(watched)) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool back = k->key() == Qt::Key_Back || (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier);
            if (auto* b = back ? findChild<QToolButton*>(QStringLiteral("backButton")) : nullptr) {
                b->click();  // greyed, it does nothing, as the key did with nowhere to go
                return true;
            }
        }
        QLineEdit* name = namebox();
        QCompleter* c = name ? name->completer() : nullptr;
        if (c && watched == c->popup() && e->type() == QEvent::Show && quiet_) {
            QWidget* popup = c->popup();
            QMetaObject::invokeMethod(popup, [popup] { popup->hide(); }, Qt::QueuedConnection);
            return QFileDialog::eventFilter(watched, e);
        }
        if (!c || watched != c->popup() || e->type() != QEvent::MouseButtonPress) {
            return QFileDialog::eventFilter(watched, e);
        }
        const auto* m = static_cast<QMouseEvent*>(e);
        QPushButton* ok = okbutton();
        if (m->button() != Qt::LeftButton || !ok || !ok->isVisible() || !ok->isEnabled()
            || !ok->rect().contains(ok->mapFromGlobal(m->globalPosition().toPoint()))) {
            return QFileDialog::eventFilter(watched, e);
        }
        c->popup()->hide();
        ok->click();
        return true;
    }

    QPushButton* okbutton() const
    {
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return buttons ? buttons->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save)
                       : nullptr;
    }

    // The file to open for a name `target` typed without an extension, `full` with it: as the
    // dialog lists files, in any letter case ("notes" of type "*.rtf" opens notes.RTF); the file
    // of the name as typed where none with the extension is there.
    static QString toopen(const QString& target, const QString& full)
    {
        const QFileInfo f(full);
        if (full == target || f.exists()) {
            return full;
        }
        for (const QString& n : f.dir().entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (n.compare(f.fileName(), Qt::CaseInsensitive) == 0) {
                return f.dir().filePath(n);
            }
        }
        return QFileInfo(target).isFile() ? target : full;
    }

    const FileDialogRequest& req_;
    bool quiet_ = false;  // a folder opened and nothing typed since: no completion list
};

}  // namespace

QString anycasefilter(const QString& filter)
{
    return qtfilter(filter);
}

void matchanycase(QFileDialog& dlg)
{
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFilter(dlg.filter() & ~QDir::CaseSensitive);
}

ScriptedDialogs::ScriptedDialogs() : previous_(scripted) { scripted = this; }
ScriptedDialogs::~ScriptedDialogs() { scripted = previous_; }

namespace {

// Whether the dialog is answered from the test's queue, not shown.
bool queued() { return !scripted->files.empty() || !scripted->drive; }

// Runs a dialog: for the teacher in its own loop, or handed to the test that drives it (which may
// leave it open: then it was not accepted).
template <class Dialog>
bool runs(Dialog& dlg, const std::function<void(Dialog&)>& drive)
{
    if (!drive) {
        return dlg.exec() == QDialog::Accepted;
    }
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    drive(dlg);
    const bool ok = !dlg.isVisible() && dlg.result() == QDialog::Accepted;
    dlg.hide();
    return ok;
}

// Shows the dialog (or answers it from the test's queue): the chosen file, never a folder.
std::optional<QString> showfile(const FileDialogRequest& req, QFileDialog::AcceptMode mode, int* filterindex)
{
    const bool open = mode == QFileDialog::AcceptOpen;
    const char* kind = open ? "An Open" : "A Save";
    std::vector<FileDialogRequest>* log = scripted ? (open ? &scripted->opens : &scripted->saves) : nullptr;
    if (scripted && queued()) {
        return answer(*log, req, kind, filterindex);
    }
    if (!scripted && unansweredfile(kind, req)) {
        return std::nullopt;
    }
    FileDialog dlg(req, mode);
    if (open) {
        dlg.setFileMode(req.mustexist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    } else {
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!req.overwriteprompt) {
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        }
    }
    if (!req.filename.isEmpty()) {
        dlg.selectFile(req.filename);
    }
    if (log) {
        log->push_back(req);  // shown to the test that drives it
    }
    if (!runs<QFileDialog>(dlg, log ? scripted->drive : nullptr) || dlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = QDir::cleanPath(dlg.selectedFiles().first());
    if (QFileInfo(chosen).isDir()) {
        return std::nullopt;  // the dialog opens a folder it is given; nothing is written under its name
    }
    if (filterindex) {
        *filterindex = dlg.typeindex();
    }
    return chosen;
}

}  // namespace

std::optional<QString> ShowOpen(const FileDialogRequest& req, int* filterindex)
{
    return showfile(req, QFileDialog::AcceptOpen, filterindex);
}

std::optional<QString> ShowSave(const FileDialogRequest& req, int* filterindex)
{
    return showfile(req, QFileDialog::AcceptSave, filterindex);
}

FontChoice ShowFont(const FontChoice& given)
{
    const auto nobody = [&] {
        return unanswered(QStringLiteral("A Font dialog nobody answered (font \"%1\" %2)").arg(given.name).arg(given.size));
    };
    if (scripted && (!scripted->fonts.empty() || !scripted->drivefont)) {
        if (scripted->fonts.empty()) {
            nobody();
            return given;
        }
        FontChoice f = scripted->fonts.front();
        scripted->fonts.pop_front();
        return f;
    }
    if (!scripted && nobody()) {
        return given;
    }
    // Opened on the family the machine draws the name with ("Times New Roman" is Liberation Serif
    // here), which the dialog lists.
    QFont initial(fontfamilyfor(given.name));
    initial.setPointSizeF(given.size);
    initial.setBold(given.bold);
    initial.setItalic(given.italic);
    // Over the window that asked, which has the keyboard again when it closes.
    QFontDialog dlg(initial, QApplication::activeWindow());
    dlg.setOption(QFontDialog::DontUseNativeDialog);
    // Name, style and size are all a choice gives: no effects offered that nothing takes. The
    // sample beside them keeps the height they gave it, so its text still shows.
    const QList<QGroupBox*> groups = dlg.findChildren<QGroupBox*>();
    for (QGroupBox* effects : groups) {
        if (effects->findChild<QCheckBox*>()) {
            for (QGroupBox* other : groups) {
                if (other != effects) {
                    other->setMinimumHeight(std::max(other->minimumHeight(), effects->sizeHint().height()));
                }
            }
            effects->hide();
        }
    }
    const QFont shown = dlg.currentFont();
    if (!runs<QFontDialog>(dlg, scripted ? scripted->drivefont : nullptr)) {
        return given;
    }
    // What the teacher left as shown stays as given: the name the letter uses, its exact size.
    const QFont f = dlg.selectedFont();
    FontChoice chosen = given;
    if (f.family() != shown.family()) chosen.name = f.family();
    if (f.pointSizeF() != shown.pointSizeF()) chosen.size = f.pointSizeF();
    if (f.bold() != shown.bold()) chosen.bold = f.bold();
    if (f.italic() != shown.italic()) chosen.italic = f.italic();
    return chosen;
}

}  // namespace tw
