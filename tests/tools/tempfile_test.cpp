// The user's one temporary file, through which a report goes to its HTML page or to the e-mail
// portal: one name reused in a folder only the user may enter, refused when what lies there is
// not the user's own, and never more than one file after saves and mails killed at any point.
#include <gtest/gtest.h>

#include <QDir>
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
#include "reportui/reportexport.h"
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

TEST(PrivateTempFile, RefusesWhatIsNotTheUsersOwn)
{
    const std::string path = makeprivatetempfile();
    ASSERT_FALSE(path.empty());
    const std::string folder = parentdir(path);
    twtest::TempDir dir;
    const std::string victim = dir.file("victim.txt");
    const bool root = ::geteuid() == 0;  // giving a file to another owner takes root
    struct Case {
        const char* what;
        bool needsroot;
        std::function<void()> plant, undo;
    };
    const Case cases[] = {
        {"a link to another file", false, [&] { ::symlink(victim.c_str(), path.c_str()); },
         [&] { ::unlink(path.c_str()); }},
        {"a link to nowhere", false, [&] { ::symlink(dir.file("none").c_str(), path.c_str()); },
         [&] { ::unlink(path.c_str()); }},
        {"a second name of another file", false, [&] { ::link(victim.c_str(), path.c_str()); },
         [&] { ::unlink(path.c_str()); }},
        {"a pipe", false, [&] { ::mkfifo(path.c_str(), 0600); }, [&] { ::unlink(path.c_str()); }},
        {"a folder", false, [&] { ::mkdir(path.c_str(), 0700); }, [&] { ::rmdir(path.c_str()); }},
        {"a file of another owner", true,
         [&] {
             twtest::spit(path, "theirs");
             (void)::chown(path.c_str(), 65534, 65534);
         },
         [&] { ::unlink(path.c_str()); }},
        {"its folder open to others", false, [&] { ::chmod(folder.c_str(), 0777); },
         [&] { ::chmod(folder.c_str(), 0700); }},
        {"its folder of another owner", true, [&] { (void)::chown(folder.c_str(), 65534, 65534); },
         [&] { (void)::chown(folder.c_str(), ::geteuid(), ::getegid()); }},
        {"its folder a link to another", false,
         [&] {
             ::rmdir(folder.c_str());
             ::mkdir(dir.file("elsewhere").c_str(), 0700);
             ::symlink(dir.file("elsewhere").c_str(), folder.c_str());
         },
         [&] { ::unlink(folder.c_str()); }},
    };
    for (const Case& k : cases) {
        if (k.needsroot && !root) {
            continue;
        }
        SCOPED_TRACE(k.what);
        twtest::spit(victim, "the victim's own text");
        k.plant();
        EXPECT_EQ(makeprivatetempfile(), "");
        EXPECT_EQ(twtest::slurp(victim), "the victim's own text");
        k.undo();
        EXPECT_EQ(makeprivatetempfile(), path) << "usable again once it is the user's own";
    }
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
