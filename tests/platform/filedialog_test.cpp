// The Open and Save dialogs as the teacher uses them: the type chosen under "Files of type" gives
// a name typed without an extension its extension and is told to the caller; a name that names
// a folder opens that folder and is never chosen.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "support/idle.h"
#include "support/filedialog.h"
#include "support/keyboard.h"
#include "support/realboxes.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

const char* const letters = "Rich Text Format (*.rtf)|*.rtf|Text File (*.txt)|*.txt";
const char* const message = "Text File (*.txt)|*.txt|Rich Text Format (*.rtf)|*.rtf";
const char* const marks = "Text Files (*.txt)|*.TXT|All Files (*.*)|*.*";
const char* const classfiles = "Data Files (*.tlk)|*.TLK";

// The program's current folder, for the test's time, is an empty one of its own: Qt's dialog
// looked for a typed folder there.
class Elsewhere {
public:
    Elsewhere() : was_(QDir::currentPath()) { QDir::setCurrent(QString::fromStdString(dir_.path())); }
    ~Elsewhere() { QDir::setCurrent(was_); }
    Elsewhere(const Elsewhere&) = delete;
    Elsewhere& operator=(const Elsewhere&) = delete;

private:
    twtest::TempDir dir_;
    QString was_;
};

// A folder holding the files named, each with the bytes given.
void fill(const twtest::TempDir& dir, const std::vector<std::string>& files, const std::string& bytes)
{
    for (const std::string& f : files) {
        twtest::spit(dir.file(f), bytes);
    }
}

// A dialog of the filter starting in `dir`: Open of a file that exists, or Save that asks before
// replacing one.
FileDialogRequest request(bool save, const char* filter, const char* defaultext, const std::string& dir)
{
    FileDialogRequest req;
    req.filter = filter;
    req.defaultext = defaultext;
    req.initdir = QString::fromStdString(dir);
    req.mustexist = !save;
    req.overwriteprompt = save;
    return req;
}

// The real dialog of `req`, driven by `steps`: the chosen path, and the type's position in `index`.
std::optional<QString> shown(bool save, const FileDialogRequest& req, const std::function<void(QFileDialog&)>& steps,
                             int& index)
{
    ScriptedDialogs dialogs;
    dialogs.drive = steps;
    index = 0;
    return save ? ShowSave(req, &index) : ShowOpen(req, &index);
}

}  // namespace

TEST(FileDialog, ATypedNameTakesTheChosenTypesExtension)
{
    struct Case {
        const char* what;
        bool save;
        const char* filter;
        const char* defaultext;
        int type;  // chosen under "Files of type", from 1
        const char* typed;
        twtest::Confirm how;
        std::vector<std::string> there;  // files of the folder
        const char* chosen;              // the file chosen, in the folder
    };
    using twtest::Confirm;
    const Case cases[] = {
        {"a letter saved as Text File", true, letters, "RTF", 2, "notes", Confirm::Enter, {}, "notes.txt"},
        {"a letter saved as Rich Text Format", true, letters, "RTF", 1, "notes", Confirm::Button, {}, "notes.RTF"},
        {"a message saved as Rich Text Format", true, message, "txt", 2, "msg2", Confirm::Enter, {}, "msg2.rtf"},
        {"a message saved as Text File", true, message, "txt", 1, "msg2", Confirm::Button, {}, "msg2.txt"},
        {"a type of any name: the default extension", true, marks, "TXT", 2, "marks", Confirm::Enter, {}, "marks.TXT"},
        {"a name with its own extension keeps it", true, letters, "RTF", 2, "notes.rtf", Confirm::Enter, {}, "notes.rtf"},
        {"a letter opened as Text File", false, letters, "RTF", 2, "notes", Confirm::Enter, {"notes.rtf", "notes.txt"},
         "notes.txt"},
        {"opened as the dialog lists it, in any case", false, letters, "RTF", 1, "letter", Confirm::Button,
         {"letter.rtf"}, "letter.rtf"},
        {"a file of the name alone under All Files", false, marks, "TXT", 2, "README", Confirm::Enter, {"README"},
         "README"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        fill(dir, c.there, "x");
        const FileDialogRequest req = request(c.save, c.filter, c.defaultext, dir.path());
        twtest::RealBoxes real;
        int index = 0;
        const std::optional<QString> chosen =
            shown(c.save, req, [&](QFileDialog& d) { twtest::choosefile(d, c.type, c.typed, c.how); }, index);
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->toStdString(), dir.file(c.chosen));
        EXPECT_EQ(index, c.type);
    }
}

// The question before a file is replaced is about the file the chosen type names, which the
// name box then shows: No keeps the dialog open, with nothing chosen.
TEST(FileDialog, TheQuestionBeforeReplacingIsAboutTheFileOfTheChosenType)
{
    struct Case {
        const char* what;
        std::vector<std::string> there;
        const char* asked;   // the question's first line ("" none)
        const char* chosen;  // the file chosen ("" none)
    };
    const Case cases[] = {
        {"a letter of that type there", {"notes.txt"}, "notes.txt already exists.", ""},
        {"a file of the name alone there", {"notes"}, "", "notes.txt"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        fill(dir, c.there, "kept");
        const FileDialogRequest req = request(true, letters, "RTF", dir.path());
        twtest::RealBoxes real;  // answers No
        QString shows;
        int index = 0;
        const std::optional<QString> chosen = shown(true, req, [&](QFileDialog& d) {
            ASSERT_NO_FATAL_FAILURE(twtest::choosetype(d, 2));
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, "notes", twtest::Confirm::Enter));
            shows = twtest::namebox(d)->text();
        }, index);
        ASSERT_EQ(real.texts.size(), *c.asked ? 1u : 0u);
        if (*c.asked) {
            EXPECT_EQ(real.texts[0].substr(0, real.texts[0].find('\n')), c.asked);
            EXPECT_EQ(shows.toStdString(), "notes.txt");
        }
        EXPECT_EQ(chosen ? chosen->toStdString() : std::string(), *c.chosen ? dir.file(c.chosen) : "");
        for (const std::string& f : c.there) {
            EXPECT_EQ(twtest::slurp(dir.file(f)), "kept");
        }
    }
}

TEST(FileDialog, ANameThatNamesAFolderOpensThatFolder)
{
    struct Case {
        const char* what;
        bool save;
        const char* typed;  // empty: the other folder's whole path
        twtest::Confirm how;
        std::vector<std::string> folders;
        std::vector<std::string> files;
        const char* entered;  // the folder the dialog shows then (empty: the other folder)
    };
    using twtest::Confirm;
    const Case cases[] = {
        {"Save, Enter", true, "work", Confirm::Enter, {"work"}, {}, "work"},
        {"Save, its button, a class of the folder's name beside it", true, "work", Confirm::Button, {"work"},
         {"work.TLK"}, "work"},
        {"Save, from the completion list", true, "work", Confirm::Completion, {"work"}, {"worksheet.TLK"}, "work"},
        {"Save, a folder with the default extension", true, "work", Confirm::Enter, {"work.TLK"}, {}, "work.TLK"},
        {"Save, a folder's whole path", true, "", Confirm::Enter, {}, {}, ""},
        {"Open, Enter", false, "work", Confirm::Enter, {"work"}, {"work.TLK"}, "work"},
        {"Open, from the completion list", false, "work", Confirm::Completion, {"work"}, {"worksheet.TLK"}, "work"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir, other;
        for (const std::string& f : c.folders) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file(f))));
        }
        fill(dir, c.files, "class");
        const std::string entered = *c.entered ? dir.file(c.entered) : other.path();
        const QString typed = *c.typed ? QString(c.typed) : QString::fromStdString(other.path());
        // A file to open in the folder entered, chosen there afterwards.
        twtest::spit(entered + "/inner.TLK", "class");
        const FileDialogRequest req = request(c.save, classfiles, "TLK", dir.path());
        twtest::RealBoxes real;
        QString shows, left;
        bool open = false, listed = false;
        int index = 0;
        const std::optional<QString> chosen = shown(c.save, req, [&](QFileDialog& d) {
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, typed, c.how));
            open = d.isVisible();
            shows = d.directory().absolutePath();
            left = twtest::namebox(d)->text();
            listed = twtest::namebox(d)->completer()->popup()->isVisible();
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, c.save ? "new" : "inner", Confirm::Enter));
        }, index);
        EXPECT_TRUE(open) << "the folder's name was taken as a file";
        EXPECT_EQ(shows.toStdString(), entered);
        EXPECT_EQ(left.toStdString(), "");
        EXPECT_FALSE(listed) << "a completion list stays open over the folder's files";
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->toStdString(), entered + (c.save ? "/new.TLK" : "/inner.TLK"));
        for (const std::string& f : c.files) {
            EXPECT_EQ(twtest::slurp(dir.file(f)), "class");
        }
    }
}

// After a folder opens from the name box, whichever way its name was confirmed, the name box has
// the keyboard: a name typed next, and Enter, choose the file in that folder.
TEST(FileDialog, AfterAFolderOpensTheNameBoxHasTheKeyboard)
{
    using twtest::Confirm;
    const struct Case {
        bool save;
        Confirm how;
        const char* what;
    } cases[] = {
        {true, Confirm::Enter, "Save, Enter"},
        {true, Confirm::Button, "Save, its button"},
        {true, Confirm::KeypadEnter, "Save, the keypad's Enter"},
        {true, Confirm::Completion, "Save, from the completion list"},
        {false, Confirm::Enter, "Open, Enter"},
        {false, Confirm::Button, "Open, its button"},
        {false, Confirm::KeypadEnter, "Open, the keypad's Enter"},
        {false, Confirm::Completion, "Open, from the completion list"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("fold"))));
        fill(dir, {"folio.TLK"}, "class");
        if (!c.save) {
            fill(dir, {"fold/D2.TLK"}, "class");  // the class to open there
        }
        const FileDialogRequest req = request(c.save, classfiles, "TLK", dir.path());
        twtest::RealBoxes real;
        std::string keyboard;
        int index = 0;
        const std::optional<QString> chosen = shown(c.save, req, [&](QFileDialog& d) {
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, "fold", c.how));
            keyboard = twtest::focusname();
            twtest::typekeys("D2");
            twtest::press(Qt::Key_Return);
        }, index);
        EXPECT_EQ(keyboard, "fileNameEdit");
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        EXPECT_EQ(chosen ? chosen->toStdString() : "nothing", dir.file("fold/D2.TLK"));
    }
}

namespace {

// The dialog's view of its folder that shows (the list, or the detailed list).
QAbstractItemView* fileview(QFileDialog& d)
{
    for (const char* name : {"listView", "treeView"}) {
        auto* v = d.findChild<QAbstractItemView*>(QLatin1String(name));
        if (v && v->isVisible()) {
            return v;
        }
    }
    return nullptr;
}

// The entry of `name` in the folder the view shows, once the dialog has listed and sorted that
// folder whole, so that the entry stays where it is.
QModelIndex entry(QAbstractItemView* view, const QString& name)
{
    auto* d = qobject_cast<QFileDialog*>(view->window());
    if (!d || !twtest::listedwhole(*d)) {
        return {};
    }
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r) {
        const QModelIndex i = view->model()->index(r, 0, root);
        if (i.data().toString() == name) {
            return i;
        }
    }
    return {};
}

// A click (or a double-click) on an entry of a view, once the view shows it.
void clickentry(QAbstractItemView* view, const QPersistentModelIndex& i, bool twice)
{
    QPoint at;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        view->scrollTo(i);
        const QRect r = view->visualRect(i);
        at = r.center();
        return view->viewport()->rect().contains(r) && view->indexAt(at) == i;
    }, 5000)) << "the entry is not shown";
    if (twice) {
        // As the window system sends it: a click, then the second press as a double-click, and
        // its release.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
}

enum class Enter {
    DoubleClick,  // a double-click on the folder in the dialog's file list
    Parent,       // a file clicked in the folder below, then the parent-folder button
    LookIn,       // the folder chosen in the Look-in list
    SidePanel,    // a click on the folder in the side panel
    // From fold, where inner.TLK is clicked first: into deeper by a double-click and back by the
    // Back button once a name is begun in the name box there, or by Alt+Left in the file list
    // once deep.TLK is clicked there.
    Back,
    BackKey,
};

// Clicks the entry `name` of the folder the dialog shows (twice: a double-click).
void clickname(QFileDialog& d, const QString& name, bool twice)
{
    QAbstractItemView* view = fileview(d);
    ASSERT_TRUE(view);
    const QModelIndex i = entry(view, name);
    ASSERT_TRUE(i.isValid()) << "the dialog never listed " << name.toStdString();
    clickentry(view, i, twice);
}

// Clicks one of the dialog's tool buttons, and waits until the dialog shows `folder`.
void clicktool(QFileDialog& d, const char* button, const QString& folder)
{
    auto* b = d.findChild<QToolButton*>(QLatin1String(button));
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir::cleanPath(d.directory().absolutePath()) == folder; }, 5000))
        << button << " did not open " << folder.toStdString();
}

// Opens the folder `fold` of the dialog's first folder by the route; for Parent and LookIn the
// dialog shows fold/deeper, which holds deep.TLK.
void enterfold(QFileDialog& d, Enter how, const QString& fold)
{
    ASSERT_TRUE(twtest::activate(&d));
    QAbstractItemView* view = fileview(d);
    ASSERT_TRUE(view);
    switch (how) {
    case Enter::DoubleClick: {
        const QModelIndex i = entry(view, "fold");
        ASSERT_TRUE(i.isValid()) << "the dialog never listed the folder";
        clickentry(view, i, true);
        break;
    }
    case Enter::Parent: {
        const QModelIndex i = entry(view, "deep.TLK");
        ASSERT_TRUE(i.isValid()) << "the dialog never listed the file";
        clickentry(view, i, false);
        ASSERT_TRUE(view->hasFocus());
        auto* up = d.findChild<QToolButton*>(QStringLiteral("toParentButton"));
        ASSERT_TRUE(up);
        QTest::mouseClick(up, Qt::LeftButton);
        break;
    }
    case Enter::LookIn: {
        auto* look = d.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        ASSERT_TRUE(look);
        QTest::mouseClick(look, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
            << "the Look-in list did not open";
        // The entry of the folder among the folders above the one shown (the list offers the
        // folders of earlier dialogs too).
        int want = -1;
        for (int r = 0; r < look->count() && want < 0; ++r) {
            for (int role = Qt::UserRole; role <= Qt::UserRole + 2; ++role) {
                if (look->itemData(r, role).toUrl() == QUrl::fromLocalFile(fold)) {
                    want = r;
                }
            }
        }
        ASSERT_GE(want, 0) << "the Look-in list does not offer the folder";
        for (int guard = 0; look->view()->currentIndex().row() != want && guard < 40; ++guard) {
            const Qt::Key k = look->view()->currentIndex().row() < want ? Qt::Key_Down : Qt::Key_Up;
            twtest::keydown(k);
            twtest::keyup(k);
        }
        twtest::keydown(Qt::Key_Return);
        twtest::keyup(Qt::Key_Return);
        break;
    }
    case Enter::Back:
    case Enter::BackKey: {
        ASSERT_NO_FATAL_FAILURE(clickname(d, "inner.TLK", false));
        ASSERT_NO_FATAL_FAILURE(clickname(d, "deeper", true));
        const QString deeper = fold + "/deeper";
        ASSERT_TRUE(QTest::qWaitFor([&] { return QDir::cleanPath(d.directory().absolutePath()) == deeper; }, 5000));
        if (how == Enter::Back) {
            // A name begun there, then left for the folder before.
            QTest::mouseClick(twtest::namebox(d), Qt::LeftButton);
            twtest::typekeys("zz");
            ASSERT_NO_FATAL_FAILURE(clicktool(d, "backButton", fold));
        } else {
            ASSERT_NO_FATAL_FAILURE(clickname(d, "deep.TLK", false));
            ASSERT_TRUE(fileview(d)->hasFocus());
            twtest::press(Qt::Key_Left, Qt::AltModifier);
        }
        break;
    }
    case Enter::SidePanel: {
        d.setSidebarUrls({QUrl::fromLocalFile(fold)});
        auto* side = d.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
        ASSERT_TRUE(side);
        ASSERT_EQ(side->model()->rowCount(), 1);
        clickentry(side, side->model()->index(0, 0), false);
        break;
    }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QDir::cleanPath(d.directory().absolutePath()) == fold; }, 5000))
        << "the folder did not open; the dialog shows " << d.directory().absolutePath().toStdString();
}

}  // namespace

// After a folder is entered from the dialog's own controls the name box has the keyboard, its
// name chosen whole: a name typed next, and Enter, are the file in that folder, not the entry the
// file list's search by first letters would pick (fold holds inner.TLK).
TEST(FileDialog, AfterAFolderIsEnteredFromTheDialogsControlsTheNameBoxHasTheKeyboard)
{
    struct Case {
        const char* what;
        bool save;
        Enter how;
        const char* name;    // the class the Save dialog is given ("" none), in the first folder
        const char* typed;   // then typed, before Enter
        const char* chosen;  // in fold ("" none)
        const char* noted;   // the first line of a note shown ("" none)
    };
    const Case cases[] = {
        {"Save, a double-click", true, Enter::DoubleClick, "", "inner2", "inner2.TLK", ""},
        {"Save, the parent-folder button", true, Enter::Parent, "", "inner2", "inner2.TLK", ""},
        {"Save, the Look-in list", true, Enter::LookIn, "", "inner2", "inner2.TLK", ""},
        {"Save, the side panel", true, Enter::SidePanel, "", "inner2", "inner2.TLK", ""},
        {"Save, the Back button", true, Enter::Back, "", "inner2", "inner2.TLK", ""},
        {"Save, Alt+Left in the file list", true, Enter::BackKey, "", "inner2", "inner2.TLK", ""},
        {"Save As of a class, a double-click: a name typed replaces its name", true, Enter::DoubleClick, "D8.TLK",
         "inner2", "inner2.TLK", ""},
        {"Save As of a class, a double-click, Enter: its name in the folder", true, Enter::DoubleClick, "D8.TLK", "",
         "D8.TLK", ""},
        // Open: no inner2 there, and inner.TLK is not opened in its place.
        {"Open, a double-click", false, Enter::DoubleClick, "", "inner2", "", "inner2.TLK"},
        {"Open, the parent-folder button", false, Enter::Parent, "", "inner2", "", "inner2.TLK"},
        {"Open, the Look-in list", false, Enter::LookIn, "", "inner2", "", "inner2.TLK"},
        {"Open, the side panel", false, Enter::SidePanel, "", "inner2", "", "inner2.TLK"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("fold/deeper"))));
        fill(dir, {"fold/inner.TLK", "fold/deeper/deep.TLK", "D8.TLK"}, "kept");
        const bool below = c.how == Enter::Parent || c.how == Enter::LookIn;
        const bool within = c.how == Enter::Back || c.how == Enter::BackKey;
        FileDialogRequest req = request(c.save, classfiles, "TLK",
                                        below ? dir.file("fold/deeper") : within ? dir.file("fold") : dir.path());
        if (*c.name) {
            req.filename = QString::fromStdString(dir.file(c.name));
        }
        twtest::RealBoxes real;
        std::string keyboard;
        int index = 0;
        const std::optional<QString> chosen = shown(c.save, req, [&](QFileDialog& d) {
            ASSERT_NO_FATAL_FAILURE(enterfold(d, c.how, QString::fromStdString(dir.file("fold"))));
            keyboard = twtest::focusname();
            twtest::typekeys(c.typed);
            twtest::press(Qt::Key_Return);
        }, index);
        EXPECT_EQ(keyboard, "fileNameEdit");
        EXPECT_EQ(chosen ? chosen->toStdString() : "nothing", *c.chosen ? dir.file("fold/") + c.chosen : "nothing");
        ASSERT_EQ(real.texts.size(), *c.noted ? 1u : 0u) << real.texts.front();
        if (*c.noted) {
            EXPECT_EQ(real.texts[0].substr(0, real.texts[0].find('\n')), c.noted);
        }
        EXPECT_EQ(twtest::slurp(dir.file("fold/inner.TLK")), "kept");
    }
}

// A click on Save or Open while the completion list shows presses the button, as it does with
// no list: the name typed is taken (a folder's name opens the folder).
TEST(FileDialog, AClickOnTheButtonWhileTheCompletionListShowsPressesIt)
{
    struct Case {
        const char* what;
        bool save;
        const char* typed;  // the list shows what begins with it
        const char* then;   // typed in the folder it opened, with Enter ("" nothing)
        const char* chosen;
    };
    const Case cases[] = {
        {"Save, a name the list would lengthen", true, "note", "", "note.TLK"},
        {"Save, a folder's name: the folder opens", true, "work", "D2", "work/D2.TLK"},
        {"Open, a class named without its extension", false, "notes", "", "notes.TLK"},
        {"Open, a folder's name: the folder opens", false, "work", "inner", "work/inner.TLK"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("work"))));
        fill(dir, {"notes.TLK", "worksheet.TLK", "work/inner.TLK"}, "kept");
        const FileDialogRequest req = request(c.save, classfiles, "TLK", dir.path());
        twtest::RealBoxes real;
        bool listed = false, open = false;
        int index = 0;
        const std::optional<QString> chosen = shown(c.save, req, [&](QFileDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            QLineEdit* box = twtest::namebox(d);
            QAbstractItemView* view = fileview(d);
            ASSERT_TRUE(view);
            ASSERT_TRUE(entry(view, "worksheet.TLK").isValid()) << "the dialog never listed its folder";
            QTest::mouseClick(box, Qt::LeftButton);
            twtest::typekeys(c.typed);
            listed = QTest::qWaitFor([box] { return box->completer()->popup()->isVisible(); }, 5000);
            auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_TRUE(buttons);
            QTest::mouseClick(buttons->button(c.save ? QDialogButtonBox::Save : QDialogButtonBox::Open),
                              Qt::LeftButton);
            if (*c.then) {
                open = d.isVisible();
                twtest::typekeys(c.then);
                twtest::press(Qt::Key_Return);
            }
        }, index);
        EXPECT_TRUE(listed) << "no completion list";
        if (*c.then) {
            EXPECT_TRUE(open) << "the folder's name was taken as a file";
        }
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        EXPECT_EQ(chosen ? chosen->toStdString() : "nothing", dir.file(c.chosen));
    }
}

// A name typed with a folder part is read against the folder the dialog shows, whatever the
// program's current folder, and the file chosen is named by a clean path (no "." or ".." parts),
// with the type's extension given by its own name. "@" stands for the whole path of the folder
// the dialog started in.
TEST(FileDialog, ATypedNameIsReadAgainstTheDialogsFolder)
{
    using twtest::Confirm;
    struct Step {
        const char* typed;
        Confirm how;
    };
    struct Case {
        const char* what;
        bool save;
        std::vector<std::string> folders;
        std::vector<std::string> files;
        const char* start;  // the folder the dialog starts in, in the test's folder ("" itself)
        std::vector<Step> steps;
        const char* chosen;  // in the test's folder
        const char* noted;   // a note shown on the way ("" none)
    };
    const Case cases[] = {
        {"a folder of the class's name, then the folder beside it", true, {"arch.TLK", "zed"}, {}, "",
         {{"arch", Confirm::Button}, {"../zed", Confirm::Enter}, {"D2", Confirm::Enter}}, "zed/D2.TLK", ""},
        {"a new name in the folder above", true, {"sub"}, {}, "sub", {{"../new", Confirm::Enter}}, "new.TLK", ""},
        {"a name after ./", true, {}, {}, "", {{"./x", Confirm::Button}}, "x.TLK", ""},
        {"through a folder that is not there", true, {}, {}, "", {{"nope/../y", Confirm::Enter}}, "y.TLK", ""},
        {"out of a folder that is not there: the folder shown", true, {}, {}, "",
         {{"nope/..", Confirm::Enter}, {"D2", Confirm::Enter}}, "D2.TLK", ""},
        {"a whole path through a folder and back", true, {"sub"}, {}, "sub", {{"@/../whole", Confirm::Enter}},
         "whole.TLK", ""},
        {"a folder that is not there, named with its /", true, {}, {}, "",
         {{"gone/", Confirm::Enter}, {"D2", Confirm::Enter}}, "D2.TLK", "There is no folder @/gone"},
        {"Open: a class in the folder above, without its extension", false, {"sub"}, {"inner.TLK"}, "sub",
         {{"../inner", Confirm::Enter}}, "inner.TLK", ""},
        {"Open: through a folder and back, its button", false, {"sub"}, {"inner.TLK"}, "",
         {{"sub/../inner.TLK", Confirm::Button}}, "inner.TLK", ""},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        for (const std::string& f : c.folders) {
            ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file(f))));
        }
        fill(dir, c.files, "class");
        const std::string start = *c.start ? dir.file(c.start) : dir.path();
        const auto whole = [&](const char* text) {
            return QString::fromLatin1(text).replace('@', QString::fromStdString(start));
        };
        const FileDialogRequest req = request(c.save, classfiles, "TLK", start);
        twtest::RealBoxes real;
        ScriptedMsgBox notes;
        int index = 0;
        const std::optional<QString> chosen = shown(c.save, req, [&](QFileDialog& d) {
            for (const Step& s : c.steps) {
                ASSERT_TRUE(d.isVisible()) << "the dialog closed before " << s.typed;
                ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, whole(s.typed), s.how));
            }
        }, index);
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
        EXPECT_EQ(chosen ? chosen->toStdString() : "nothing", dir.file(c.chosen));
        ASSERT_EQ(notes.shown.size(), *c.noted ? 1u : 0u);
        if (*c.noted) {
            EXPECT_EQ(notes.shown[0].text.toStdString(), whole(c.noted).toStdString());
        }
    }
}

// The question before a file is replaced, for a name read against the dialog's folder, is about
// the file that would be written: Yes chooses it by its clean path, No keeps the dialog open on
// its folder, with nothing chosen.
TEST(FileDialog, TheQuestionBeforeReplacingIsAboutTheFileARelativeNameNames)
{
    struct Case {
        const char* what;
        const char* start;  // in the test's folder
        const char* typed;
        QMessageBox::StandardButton answer;
        const char* chosen;  // in the test's folder ("" none)
    };
    const Case cases[] = {
        {"from the folder below, Yes", "sub", "../old", QMessageBox::Yes, "old.TLK"},
        {"from the folder below, No", "sub", "../old", QMessageBox::No, ""},
        {"through a folder that is not there, Yes", "", "nope/../old", QMessageBox::Yes, "old.TLK"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("sub"))));
        fill(dir, {"old.TLK"}, "kept");
        const FileDialogRequest req = request(true, classfiles, "TLK", *c.start ? dir.file(c.start) : dir.path());
        // Each of Qt's questions noted and answered as the case says.
        std::vector<std::string> asked;
        QTimer look;
        look.setInterval(50);
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked.push_back(m->text().toStdString());
                m->button(c.answer)->click();
            }
        });
        look.start();
        QString folder, left;
        int index = 0;
        const std::optional<QString> chosen = shown(true, req, [&](QFileDialog& d) {
            ASSERT_NO_FATAL_FAILURE(twtest::confirmname(d, c.typed, twtest::Confirm::Enter));
            folder = d.directory().absolutePath();
            left = twtest::namebox(d)->text();
        }, index);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].substr(0, asked[0].find('\n')), "old.TLK already exists.");
        EXPECT_EQ(chosen ? chosen->toStdString() : std::string(), *c.chosen ? dir.file(c.chosen) : "");
        if (!chosen) {
            EXPECT_EQ(folder.toStdString(), dir.path());
            EXPECT_EQ(left.toStdString(), "old.TLK");
        }
        EXPECT_EQ(twtest::slurp(dir.file("old.TLK")), "kept");
    }
}

TEST(ScriptedDialogs, AnswersSayWhichTypeWasChosen)
{
    struct Case {
        FileChoice answer;
        const char* filter;
        const char* defaultext;
        const char* path;
        int index;
    };
    const Case cases[] = {
        {{"/tmp/notes", 2}, letters, "RTF", "/tmp/notes.txt", 2},
        {{"/tmp/notes"}, letters, "RTF", "/tmp/notes.RTF", 1},
        {{"/tmp/msg2", 2}, message, "txt", "/tmp/msg2.rtf", 2},
        {{"/tmp/marks", 2}, marks, "TXT", "/tmp/marks.TXT", 2},
        {{"/tmp/notes.rtf", 2}, letters, "RTF", "/tmp/notes.rtf", 2},
        {{"/tmp/notes.", 1}, letters, "RTF", "/tmp/notes.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.path.toStdString());
        FileDialogRequest req;
        req.filter = c.filter;
        req.defaultext = c.defaultext;
        for (bool save : {false, true}) {
            ScriptedDialogs dialogs;
            dialogs.files = {c.answer};
            int index = 0;
            const std::optional<QString> chosen = save ? ShowSave(req, &index) : ShowOpen(req, &index);
            ASSERT_TRUE(chosen);
            EXPECT_EQ(chosen->toStdString(), c.path);
            EXPECT_EQ(index, c.index);
        }
    }
}


// Back, then Forward clicked once, goes forward again: after Back no completion list drops down
// under the name box to take the next click only to close (with a name begun there or not, the
// file clicked in the folder gone back to chosen again).
TEST(FileDialog, BackThenForwardClickedOnceGoesForward)
{
    struct Case {
        const char* what;
        bool save;
        const char* typed;  // begun in the name box before Back ("" nothing)
    };
    const Case cases[] = {
        {"Save", true, ""},
        {"Save, a name begun", true, "zz"},
        {"Open", false, ""},
        {"Open, a name begun", false, "in"},
    };
    Elsewhere cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir dir;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file("fold/deeper"))));
        fill(dir, {"fold/inner.TLK", "fold/deeper/deep.TLK"}, "kept");
        const QString fold = QString::fromStdString(dir.file("fold"));
        const QString deeper = fold + "/deeper";
        const FileDialogRequest req = request(c.save, classfiles, "TLK", dir.file("fold"));
        twtest::RealBoxes real;
        bool forward = false, listshown = true, typedlist = false;
        int index = 0;
        shown(c.save, req, [&](QFileDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            ASSERT_NO_FATAL_FAILURE(clickname(d, "inner.TLK", false));
            ASSERT_NO_FATAL_FAILURE(clickname(d, "deeper", true));
            ASSERT_TRUE(QTest::qWaitFor([&] { return QDir::cleanPath(d.directory().absolutePath()) == deeper; }, 5000));
            ASSERT_TRUE(twtest::listedwhole(d));
            if (*c.typed) {
                QTest::mouseClick(twtest::namebox(d), Qt::LeftButton);
                twtest::typekeys(c.typed);
            }
            ASSERT_NO_FATAL_FAILURE(clicktool(d, "backButton", fold));
            ASSERT_TRUE(twtest::listedwhole(d));
            ASSERT_TRUE(twtest::rununtilidle());  // a list dropped down late shows by now
            QCompleter* comp = twtest::namebox(d)->completer();
            listshown = comp && comp->popup()->isVisible();
            auto* f = d.findChild<QToolButton*>(QStringLiteral("forwardButton"));
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->isEnabled());
            QTest::mouseClick(f, Qt::LeftButton);
            forward = QTest::qWaitFor([&] { return QDir::cleanPath(d.directory().absolutePath()) == deeper; }, 3000);
            // A name typed there still brings the list.
            ASSERT_TRUE(twtest::listedwhole(d));
            twtest::typekeys(QStringLiteral("de"));
            typedlist = QTest::qWaitFor([comp] { return comp->popup()->isVisible(); }, 5000);
            d.reject();
        }, index);
        EXPECT_FALSE(listshown) << "a completion list dropped down after Back";
        EXPECT_TRUE(forward) << "one click on Forward did not go forward";
        EXPECT_TRUE(typedlist) << "no completion list for a name typed after Forward";
        EXPECT_TRUE(real.texts.empty()) << real.texts.front();
    }
}
