#include "platform/commondialog.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QRegularExpression>
#include <QStringList>

#include "platform/fonts.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

ScriptedDialogs* scripted = nullptr;

// "Desc|pat;pat|Desc2|pat2" -> "Desc (pat PAT);;Desc2 (pat2 PAT2)". A description that
// already names its patterns in brackets shows them once, together with the pattern list.
QString qtfilter(const QString& filter)
{
    static const QRegularExpression named(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$"));
    QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QStringList pats;
        QRegularExpressionMatch m = named.match(desc);
        if (m.hasMatch()) {
            pats = m.captured(1).split(' ', Qt::SkipEmptyParts);
            desc = desc.left(m.capturedStart());
        }
        pats += parts[i + 1].split(';', Qt::SkipEmptyParts);
        QStringList shown;
        for (const QString& p : pats) {
            for (const QString& v : {p.trimmed().toLower(), p.trimmed().toUpper()}) {
                if (!v.isEmpty() && !shown.contains(v)) {
                    shown << v;
                }
            }
        }
        out << desc + " (" + shown.join(' ') + ")";
    }
    return out.join(";;");
}

QString withext(QString path, const QString& ext)
{
    if (!path.isEmpty() && !ext.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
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

std::optional<QString> answer(std::vector<FileDialogRequest>& log, const FileDialogRequest& req, const char* kind)
{
    log.push_back(req);
    if (scripted->files.empty()) {
        unansweredfile(kind, req);
        return std::nullopt;
    }
    std::optional<QString> a = scripted->files.front();
    scripted->files.pop_front();
    if (a) {
        a = withext(*a, req.defaultext);
    }
    return a;
}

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

// Runs the dialog: for the teacher in its own loop, or handed to the test that drives it.
bool accepted(QFileDialog& dlg, std::vector<FileDialogRequest>* log, const FileDialogRequest& req)
{
    if (!log) {
        return dlg.exec() == QDialog::Accepted;
    }
    log->push_back(req);
    dlg.setWindowModality(Qt::ApplicationModal);
    dlg.show();
    scripted->drive(dlg);
    const bool ok = !dlg.isVisible() && dlg.result() == QDialog::Accepted;
    dlg.hide();
    return ok;
}

}  // namespace

std::optional<QString> ShowOpen(const FileDialogRequest& req)
{
    if (scripted && queued()) {
        return answer(scripted->opens, req, "An Open");
    }
    if (!scripted && unansweredfile("An Open", req)) {
        return std::nullopt;
    }
    QFileDialog dlg(nullptr, req.title, req.initdir, qtfilter(req.filter));
    matchanycase(dlg);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(req.mustexist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!req.filename.isEmpty()) {
        dlg.selectFile(req.filename);
    }
    if (!accepted(dlg, scripted ? &scripted->opens : nullptr, req) || dlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return withext(dlg.selectedFiles().first(), req.defaultext);
}

std::optional<QString> ShowSave(const FileDialogRequest& req)
{
    if (scripted && queued()) {
        return answer(scripted->saves, req, "A Save");
    }
    if (!scripted && unansweredfile("A Save", req)) {
        return std::nullopt;
    }
    QFileDialog dlg(nullptr, req.title, req.initdir, qtfilter(req.filter));
    matchanycase(dlg);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDefaultSuffix(req.defaultext);
    if (!req.overwriteprompt) {
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (!req.filename.isEmpty()) {
        dlg.selectFile(req.filename);
    }
    if (!accepted(dlg, scripted ? &scripted->saves : nullptr, req) || dlg.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dlg.selectedFiles().first();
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
    bool ok = false;
    if (scripted) {
        dlg.setWindowModality(Qt::ApplicationModal);
        dlg.show();
        scripted->drivefont(dlg);
        ok = !dlg.isVisible() && dlg.result() == QDialog::Accepted;
        dlg.hide();
    } else {
        ok = dlg.exec() == QDialog::Accepted;
    }
    if (!ok) {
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
