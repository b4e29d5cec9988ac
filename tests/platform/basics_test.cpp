#include <QAbstractItemModel>
#include <QFileDialog>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/settingsstore.h"
#include "platform/textcodec.h"
#include "support/idle.h"
#include "support/groups.h"
#include "support/tempdir.h"

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tw;

TEST(TextCodec, RoundTripOfEveryByte)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(toclass(fromclass(all)), all);
    EXPECT_EQ(fromclass("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(fromclass("Jos\xE9"), QString::fromUtf8("José"));
    EXPECT_EQ(toclass(QString::fromUtf8("M\u00fcller \u2013 \u20ac")), "M\xFCller \x96 \x80");
    EXPECT_EQ(toclass(QString::fromUtf8("\u4e2d")), "?");  // not in the code page
}

// A file to import: UTF-8 when marked or valid UTF-8 beyond ASCII, else windows-1252 as it is;
// a character windows-1252 lacks ends the text before its line.
TEST(TextCodec, FilesToImportAreReadAsTheyWereWritten)
{
    struct Case {
        const char* name;
        std::string in;
        bool utf8;
        std::string out;  // the windows-1252 text (the lines before a bad one)
        long badline;
        char32_t badchar;
    } cases[] = {
        {"ASCII", "Adams, Ann\r\n", false, "Adams, Ann\r\n", 0, 0},
        {"windows-1252", "M\xFCller, J\xF6rg\r\n\x80 5\r\n", false, "M\xFCller, J\xF6rg\r\n\x80 5\r\n", 0, 0},
        // Bytes that only look like UTF-8 at first: a later byte is no UTF-8, so all is windows-1252.
        {"windows-1252 beginning like UTF-8", "M\xC3\xBCller\nJos\xE9\n", false, "M\xC3\xBCller\nJos\xE9\n", 0, 0},
        {"UTF-8", "M\xC3\xBCller, J\xC3\xB6rg\r\n\xE2\x82\xAC 5\r\n", true, "M\xFCller, J\xF6rg\r\n\x80 5\r\n", 0, 0},
        {"marked ASCII", "\xEF\xBB\xBF" "Adams\n", true, "Adams\n", 0, 0},
        {"an accent written after its letter", "Mu\xCC\x88ller\n", true, "M\xFCller\n", 0, 0},
        // Lines end at CR LF, LF or a lone CR, as the readers count them.
        {"letter lacking on line 3", "Ann\r\nBo\rL\xC3\xA9" "a \xC5\x81ukasz\nCy\n", true, "Ann\r\nBo\r", 3, 0x141},
        {"outside the 16-bit range", "A\n\nB \xF0\x9F\x98\x80\n", true, "A\n\n", 3, 0x1F600},
        {"marked, then bytes that are no UTF-8", "\xEF\xBB\xBF" "A\r\nJos\xE9\r\n", true, "A\r\n", 2, 0xFFFD},
        {"lacking on the first line", "\xC5\x81\n", true, "", 1, 0x141},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::string bytes = k.in;
        const FileText t = filetoclass(bytes);
        EXPECT_EQ(t.utf8, k.utf8);
        EXPECT_EQ(bytes, k.out);
        EXPECT_EQ(t.badline, k.badline);
        EXPECT_EQ(t.badchar, k.badchar);
    }
}

TEST(ScriptedBoxes, RecordAndAnswer)
{
    ScriptedMsgBox boxes;
    for (int a : {mb::Yes, mb::Cancel, mb::OK, mb::No}) {
        boxes.answer(a);
    }
    EXPECT_EQ(MsgBox("Save?", mb::YesNoCancel | mb::Question, "T"), mb::Yes);
    EXPECT_EQ(MsgBox("Again?", mb::YesNoCancel), mb::Cancel);
    EXPECT_EQ(MsgBox("Note"), mb::OK);
    EXPECT_EQ(MsgBox("Sure?", mb::YesNo), mb::No);
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[0].text, "Save?");
    EXPECT_EQ(boxes.shown[0].flags, mb::YesNoCancel | mb::Question);
    EXPECT_EQ(boxes.shown[0].title, "T");
}

TEST(ScriptedDialogs, AnswersAndCancel)
{
    ScriptedDialogs dialogs;
    dialogs.files.push_back(QString("/tmp/a"));
    dialogs.files.push_back(std::nullopt);
    dialogs.files.push_back(std::nullopt);
    FileDialogRequest req;
    req.filter = "Data Files (*.tlk)|*.TLK";
    req.defaultext = "TLK";
    EXPECT_EQ(ShowOpen(req).value(), "/tmp/a.TLK");  // the default extension is added
    EXPECT_FALSE(ShowSave(req).has_value());
    EXPECT_FALSE(ShowOpen(req).has_value());
    EXPECT_EQ(dialogs.opens.size(), 2u);
    EXPECT_EQ(dialogs.saves.size(), 1u);
    dialogs.fonts.push_back({"Courier New", 12, true});
    FontChoice f{"Arial", 11};
    const FontChoice chosen = ShowFont(f);
    EXPECT_EQ(chosen.name, "Courier New");
    EXPECT_TRUE(chosen.bold);
    EXPECT_EQ(anycasefilter("Data Files (*.tlk)|*.TLK"), "Data Files (*.tlk *.TLK)");
    EXPECT_EQ(anycasefilter("Text (*.txt)|*.txt;*.csv|All|*.*"),
              "Text (*.txt *.TXT *.csv *.CSV);;All (*.*)");
}

// The Open dialog's filter shows two patterns but lists class files in any letter case.
TEST(CommonDialogs, FilterMatchesAnyLetterCase)
{
    twtest::TempDir d;
    for (const char* name : {"a.tlk", "B.TLK", "c.Tlk", "d.txt", "e.tlkx"}) {
        twtest::spit(d.file(name), "x");
    }
    QFileDialog dlg(nullptr, "Open", QString::fromStdString(d.path()),
                    anycasefilter("Data Files (*.tlk)|*.TLK"));
    matchanycase(dlg);
    EXPECT_EQ(dlg.nameFilters(), QStringList{"Data Files (*.tlk *.TLK)"});
    auto* view = dlg.findChild<QListView*>("listView");
    ASSERT_TRUE(view);
    const auto listed = [view] {
        QStringList shown;
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            shown << view->model()->index(r, 0, view->rootIndex()).data().toString();
        }
        shown.sort();
        return shown.join(' ');
    };
    // The folder is read on a thread of its own: its files come when they come.
    EXPECT_TRUE(twtest::waitequal(listed, "B.TLK a.tlk c.Tlk"));
    ASSERT_TRUE(twtest::rununtilidle());
    EXPECT_EQ(listed(), "B.TLK a.tlk c.Tlk");
}

TEST(SettingsStore, SectionsAndKeysIgnoreCase)
{
    twtest::TempDir d;
    QString before = settingsfolder();
    setsettingsfolder(QString::fromStdString(d.path()));
    EXPECT_EQ(GetSetting("APP", "startup", "DIRFILE", "def"), "def");
    EXPECT_FALSE(HasSetting("APP", "startup", "DIRFILE"));
    EXPECT_TRUE(SaveSetting("APP", "startup", "DIRFILE", "/data"));
    EXPECT_EQ(GetSetting("APP", "Startup", "DIRFILE"), "/data");
    EXPECT_EQ(GetSetting("APP", "STARTUP", "dirfile"), "/data");
    EXPECT_TRUE(HasSetting("APP", "Startup", "DirFile"));
    EXPECT_EQ(GetSetting("OTHER", "startup", "DIRFILE", "x"), "x");  // another application name
    setsettingsfolder(before);
}

TEST(Files, ErrorMapping)
{
    EXPECT_EQ(filefailure(ENOENT).code, 53);
    EXPECT_EQ(filefailure(ENOSPC).description, "Disk full");
    EXPECT_EQ(filefailure(EACCES).code, 70);
    EXPECT_EQ(filefailure(EROFS).code, 70);
    EXPECT_EQ(errordescription(76), "Path not found");
    EXPECT_EQ(errordescription(75), "Path/File access error");
    twtest::TempDir d;
    std::string bytes;
    EXPECT_EQ(readwholefile(d.file("none"), bytes).code, 53);
    EXPECT_EQ(readwholefile(d.file("no/none"), bytes).code, 76);
    EXPECT_EQ(writefileatomic(d.file("no/none"), "x").code, 76);
    ASSERT_EQ(writefileatomic(d.file("f"), "abc").code, 0);
    EXPECT_EQ(twtest::slurp(d.file("f")), "abc");
}

// A backup is a second name of the file itself, with its mode; a name already taken is never
// replaced, whatever stands there, and a missing file makes no backup.
TEST(Files, ABackupIsTheFileUnderASecondNameAndTakesNoTakenName)
{
    twtest::TempDir d;
    const std::string path = d.file("class.TLK");
    twtest::spit(path, "the old file");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;  // what stands at the backup's name
        int code;
    };
    const Case cases[] = {
        {"a free name", [](const std::string&) {}, 0},
        {"a file there", [](const std::string& b) { twtest::spit(b, "an earlier backup"); }, 58},
        {"a link to nowhere there", [&](const std::string& b) { ::symlink(d.file("none").c_str(), b.c_str()); }, 58},
        {"a link to the file there", [&](const std::string& b) { ::symlink(path.c_str(), b.c_str()); }, 58},
    };
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string backup = d.file("class" + std::to_string(++n) + ".old");
        k.plant(backup);
        const FileId before = fileid(backup);
        const FileFailure f = keepbackup(path, backup);
        EXPECT_EQ(f.code, k.code) << f.description;
        EXPECT_EQ(twtest::slurp(path), "the old file");
        if (k.code == 0) {
            EXPECT_EQ(fileid(backup), fileid(path));
            struct stat st;
            ASSERT_EQ(::stat(backup.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0444u);
        } else {
            EXPECT_EQ(f.description, "File already exists");
            EXPECT_EQ(fileid(backup), before) << "what stood there is left";
        }
    }
    EXPECT_EQ(keepbackup(d.file("none.TLK"), d.file("none.old")).code, 53);
    EXPECT_FALSE(fileid(d.file("none.old")));
}

// A file replaced keeps its mode and, where the user may give it, its group: a class kept in a
// folder shared through a group stays the group's to write. A group the user may not give is no
// reason to fail: the file is replaced in the user's own group.
TEST(Files, AReplacedFileKeepsItsModeAndItsGroup)
{
    twtest::TempDir d;
    const long long shared = twtest::givablegroup();
    struct Case {
        const char* what;
        mode_t mode;
        long long group;
    };
    std::vector<Case> cases = {{"the user's own group", 0640, ::getegid()}};
    if (shared >= 0) {
        cases.push_back({"a shared group", 0664, shared});
        cases.push_back({"a shared group, kept from others", 0660, shared});
    } else {
        ADD_FAILURE() << "the cases of a shared group need a group other than the user's own that the "
                         "user may give a file: run the test as root, or as a member of a second group";
    }
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string path = d.file("class" + std::to_string(++n) + ".TLK");
        twtest::spit(path, "earlier");
        ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), static_cast<gid_t>(k.group)), 0);
        ASSERT_EQ(::chmod(path.c_str(), k.mode), 0);
        ASSERT_EQ(writefileatomic(path, "later").code, 0);
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(twtest::slurp(path), "later");
        EXPECT_EQ(st.st_gid, static_cast<gid_t>(k.group));
        EXPECT_EQ(st.st_mode & 07777, k.mode);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
    // A file of another owner, or of a group the user may not give, takes root to make, and a
    // user namespace cannot give one either without further ids mapped to it.
    ASSERT_EQ(::geteuid(), 0u) << "the cases of a file written by another user take root: run the test as root";
    // Written by another user (nobody): a class of nobody's own in a group nobody is not in becomes
    // nobody's group's; a class of root's in a folder shared through the class's group (one that
    // does not hand its group to new files) stays the group's to write when nobody is a member.
    ASSERT_EQ(::chmod(d.path().c_str(), 0755), 0);
    struct Writer {
        const char* what;
        uid_t owner;   // of the file and its folder
        bool member;   // nobody is in the file's group
        gid_t group;   // of the file afterwards
    };
    const Writer writers[] = {{"the owner, not in the file's group", 65534, false, 65534},
                              {"a member of the file's group", 0, true, 4242}};
    for (const Writer& k : writers) {
        SCOPED_TRACE(k.what);
        const std::string folder = d.file(k.member ? "shared" : "own");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chown(folder.c_str(), k.owner, k.member ? 4242 : 65534), 0);
        ASSERT_EQ(::chmod(folder.c_str(), k.member ? 0775 : 0755), 0);
        const std::string path = folder + "/class.TLK";
        twtest::spit(path, "earlier");
        ASSERT_EQ(::chown(path.c_str(), k.owner, 4242), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
        const gid_t shared = 4242;
        ASSERT_EQ(::setgroups(k.member ? 1 : 0, &shared), 0);
        ASSERT_EQ(::setegid(65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
        const FileFailure f = writefileatomic(path, "later");
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
        ASSERT_EQ(::setgroups(0, nullptr), 0);
        EXPECT_EQ(f.code, 0) << f.description;
        EXPECT_EQ(twtest::slurp(path), "later");
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, k.group);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
}
