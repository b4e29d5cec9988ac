// The user's one temporary file, through which a report goes to its HTML page or to the e-mail
// portal: one name reused in a folder only the user may enter, refused when what lies there is
// not the user's own, and never more than one file after saves and mails killed at any point.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/globals.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "reportengine/reporttest.h"
#include "reportui/frmprintpre.h"
#include "reportui/reportexport.h"
#include "support/smalldisk.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

// Everything in the folder of the temporary file, hidden partial copies too.
QStringList infolder(const std::string& folder)
{
    return QDir(QString::fromStdString(folder))
        .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
}

mode_t modeof(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(PrivateTempFile, OneNameReusedInAFolderOfTheUsersOwn)
{
    const std::string path = makeprivatetempfile();
    ASSERT_FALSE(path.empty());
    const std::string folder = parentdir(path);
    // In the user's own data, not the temporary folder every user shares.
    EXPECT_EQ(parentdir(folder),
              QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
                  .toStdString());
    EXPECT_EQ(modeof(folder), 0700u);
    EXPECT_FALSE(fileexists(path)) << "the writer makes the file";
    // What an earlier use left, the file and a writer's partial copy, goes; the name stays.
    twtest::spit(path, "an earlier student's report");
    twtest::spit(tempnamefor(path), "half of a report");
    EXPECT_EQ(makeprivatetempfile(), path);
    EXPECT_TRUE(infolder(folder).isEmpty()) << infolder(folder).join(" ").toStdString();
}

// What is not the user's own is refused and named, the folder or the file, so that the teacher
// knows what to mend; nothing is written through it.
TEST(PrivateTempFile, RefusesWhatIsNotTheUsersOwnAndSaysWhat)
{
    const std::string path = makeprivatetempfile();
    ASSERT_FALSE(path.empty());
    const std::string folder = parentdir(path);
    twtest::TempDir dir;
    const std::string victim = dir.file("victim.txt");
    const std::string file = "The temporary file " + path;
    const std::string temp = "The temporary folder " + folder;
    // A file or folder of another owner: given away as root, else one of root's mounted on it in
    // the program's own mount namespace; a case that cannot be made fails saying why.
    std::string unmade;
    const auto giveaway = [&unmade](const std::string& p) { unmade = twtest::givetoanother(p); };
    struct Case {
        const char* what;
        std::function<void()> plant, undo;
        std::string why;
    };
    const Case cases[] = {
        {"a link to another file", [&] { ::symlink(victim.c_str(), path.c_str()); },
         [&] { ::unlink(path.c_str()); }, file + " is a link"},
        {"a link to nowhere", [&] { ::symlink(dir.file("none").c_str(), path.c_str()); },
         [&] { ::unlink(path.c_str()); }, file + " is a link"},
        {"a second name of another file", [&] { ::link(victim.c_str(), path.c_str()); },
         [&] { ::unlink(path.c_str()); }, file + " has a second name"},
        {"a pipe", [&] { ::mkfifo(path.c_str(), 0600); }, [&] { ::unlink(path.c_str()); },
         file + " is not a plain file"},
        {"a folder", [&] { ::mkdir(path.c_str(), 0700); }, [&] { ::rmdir(path.c_str()); },
         file + " is not a plain file"},
        {"a file of another owner",
         [&] {
             twtest::spit(path, "theirs");
             giveaway(path);
         },
         [&] {
             twtest::ownagain(path);
             ::unlink(path.c_str());
         },
         file + " belongs to another user"},
        {"its folder of another owner", [&] { giveaway(folder); }, [&] { twtest::ownagain(folder); },
         temp + " belongs to another user"},
        {"its folder a link to another",
         [&] {
             ::rmdir(folder.c_str());
             ::mkdir(dir.file("elsewhere").c_str(), 0700);
             ::symlink(dir.file("elsewhere").c_str(), folder.c_str());
         },
         [&] { ::unlink(folder.c_str()); }, temp + " is a link, not a folder of your own"},
        {"its folder's name a plain file",
         [&] {
             ::rmdir(folder.c_str());
             twtest::spit(folder, "a plain file");
         },
         [&] { ::unlink(folder.c_str()); }, temp + " is not a folder"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        twtest::spit(victim, "the victim's own text");
        k.plant();
        if (!unmade.empty()) {
            ADD_FAILURE() << "the case cannot be made: " << unmade;
            unmade.clear();
            k.undo();
            continue;
        }
        FileFailure why;
        EXPECT_EQ(makeprivatetempfile(&why), "");
        EXPECT_EQ(why.description, k.why);
        EXPECT_NE(why.code, 0);
        EXPECT_EQ(twtest::slurp(victim), "the victim's own text");
        k.undo();
        EXPECT_EQ(makeprivatetempfile(&why), path) << "usable again once it is the user's own";
        EXPECT_EQ(why.code, 0);
    }
}

// The user's own folder that others may enter (a teacher who opened it by hand) is closed to
// them and used: the save as HTML goes through instead of failing until it is mended by hand.
// One the user closed to themselves is opened to them again the same way.
TEST(PrivateTempFile, TheUsersOwnFolderOpenToOthersIsClosedAndUsed)
{
    const std::string path = makeprivatetempfile();
    ASSERT_FALSE(path.empty());
    const std::string folder = parentdir(path);
    reporttest::resetprinting();
    reporttest::putclass(3);
    classes[1].filepath = "/data/Roster.TLK";
    const std::shared_ptr<ReportRun> run = runreport(19);
    ASSERT_TRUE(run && run->pagecount() >= 1);
    twtest::TempDir dir;
    ScriptedMsgBox boxes;
    frmprintpre* preview = showpreview(run);
    ASSERT_TRUE(preview);
    for (mode_t mode : {0755, 0777, 0701, 0770, 0500, 0300, 0000}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(dir.file("page.htm"))};
        ::unlink(dir.file("page.htm").c_str());
        preview->toolclick("ten");  // Save to HTML
        EXPECT_EQ(dialogs.saves.size(), 1u);
        EXPECT_EQ(modeof(folder), 0700u);
        EXPECT_NE(twtest::slurp(dir.file("page.htm")).find("Student001"), std::string::npos);
        EXPECT_TRUE(infolder(folder).isEmpty()) << infolder(folder).join(" ").toStdString();
    }
    EXPECT_TRUE(boxes.shown.empty());
    preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Forty saves as HTML and e-mails killed at every point of their way: while the report's text
// is written (a file size limit stops the writer), while the page is built, while the page is
// written, and while the e-mail portal is open. The folder never holds more than one file, a
// private one; the teacher's earlier page is never touched; the next save leaves nothing.
TEST(PrivateTempFile, SavesAndMailsKilledAtAnyPointLeaveAtMostOneFile)
{
    reporttest::resetprinting();
    reporttest::putclass(120);
    classes[1].filepath = "/data/Roster.TLK";
    const std::shared_ptr<ReportRun> run = runreport(19);
    ASSERT_TRUE(run && run->pagecount() >= 1);
    opcode = 0;
    twtest::TempDir dir;
    ASSERT_TRUE(writereport(*run, dir.file("probe.txt"), 1));
    const std::string text = twtest::slurp(dir.file("probe.txt"));
    const std::string page = htmlpage(text, "Roster") + "\r\n";
    ASSERT_GT(page.size(), text.size() + 4096);
    const std::string folder = parentdir(makeprivatetempfile());
    const std::string htm = dir.file("page.htm");
    const std::string earlier = "<html>the earlier page</html>\r\n";
    twtest::spit(htm, earlier);
    ScriptedMsgBox boxes;
    std::string handed;
    setportalopener("frmSendMail", [&handed] { handed = filename; });

    enum Moment { writingtext, buildingpage, writingpage, mailopen };
    for (int i = 0; i < 40; ++i) {
        const Moment at = static_cast<Moment>(i % 4);
        SCOPED_TRACE(i);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            rlimit core{0, 0};
            ::setrlimit(RLIMIT_CORE, &core);
            if (at == writingtext || at == writingpage) {
                // Past the text's size only for the page.
                const rlim_t limit = at == writingtext ? text.size() / 2 : text.size() + 2048;
                rlimit size{limit, limit};
                ::setrlimit(RLIMIT_FSIZE, &size);
            }
            ScriptedDialogs dialogs;
            dialogs.files = {QString::fromStdString(htm)};
            int flag = 0;
            if (at == mailopen) {
                setportalopener("frmSendMail", [] { ::raise(SIGKILL); });
                emailreport(*run, 1);
            } else {
                savehtml(*run, 1, flag, [at] {
                    if (at == buildingpage) {
                        ::raise(SIGKILL);
                    }
                });
            }
            ::_exit(0);  // not reached: every child is killed
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "moment " << at << " status " << status;
        const QStringList left = infolder(folder);
        ASSERT_LE(left.size(), 1) << left.join(" ").toStdString();
        for (const QString& f : left) {
            EXPECT_EQ(modeof(folder + "/" + f.toStdString()), 0600u) << f.toStdString() << " moment " << at;
        }
        EXPECT_EQ(twtest::slurp(htm), earlier);
    }
    // The next save and e-mail: the page written, the folder empty again once the portal is done.
    ScriptedDialogs dialogs;
    dialogs.files = {QString::fromStdString(htm)};
    int flag = 0;
    EXPECT_TRUE(savehtml(*run, 1, flag));
    EXPECT_EQ(twtest::slurp(htm), page);
    EXPECT_TRUE(infolder(folder).isEmpty()) << infolder(folder).join(" ").toStdString();
    opcode = 15;
    ASSERT_TRUE(emailreport(*run, 1));
    EXPECT_EQ(infolder(folder), QStringList{"tempfile"});
    EXPECT_EQ(handed, folder + "/tempfile");
    EXPECT_EQ(modeof(handed), 0600u);
    EXPECT_EQ(twtest::slurp(handed), text);
    ::unlink(handed.c_str());
    setportalopener("frmSendMail", {});
    EXPECT_TRUE(boxes.shown.empty());
}
