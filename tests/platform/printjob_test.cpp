// The print job to a PDF file when no printer is installed: asked for once, refused at once
// when it cannot be written, written beside the chosen file and renamed over it only when the
// job ends, and all its copies in that one file.
#include <QDir>
#include <QImage>
#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/printtarget.h"
#include "support/pdfwords.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

class PrintJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer().reset();
        printer().setPaperSize(paperletter);
    }
    void TearDown() override { printer().reset(); }

    // Every file of the folder, the hidden ones too.
    QStringList files() const
    {
        return QDir(QString::fromStdString(tmp.path()))
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Draws `pages` pages, each with its name and a line, as a printout does.
    static void draw(Printer& p, const QStringList& pages)
    {
        for (int n = 0; n < pages.size(); ++n) {
            if (n > 0) {
                p.NewPage();
            }
            p.setCurrentX(1440);
            p.setCurrentY(1440);
            p.Print(pages[n]);
            p.Line(1440, 2000, 6000, 2000);
        }
    }

    twtest::TempDir tmp;
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
};

// The text of each page, its blanks closed up; a failure at the caller's line when it cannot be read.
std::vector<QString> pdftexts(const std::string& path, std::source_location at = std::source_location::current())
{
    std::vector<QString> pages = twtest::pdfpages(path, at);
    for (QString& t : pages) {
        t = t.simplified();
    }
    return pages;
}

}  // namespace

// A job that cannot be opened asks once; drawing goes on into nothing without asking again,
// nothing is written, and only when the caller has ended the job does the next one ask.
TEST_F(PrintJob, ARefusedJobAsksOnceDrawsNothingUntilItIsEnded)
{
    const std::string fifo = tmp.file("pipe.pdf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string readonly = tmp.file("old.pdf");
    twtest::spit(readonly, "earlier");
    ASSERT_EQ(::chmod(readonly.c_str(), 0444), 0);
    const std::string folder = tmp.file("folder.pdf");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    struct Case {
        const char* what;
        std::optional<QString> answer;
        QString message;  // empty: none
        bool killdoc;     // how the caller ends the refused job
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, QString(), false},
        {"a pipe", QString::fromStdString(fifo), "File Error: Path/File access error", true},
        {"a folder", QString::fromStdString(folder), "File Error: Path/File access error", false},
        {"a read-only file", QString::fromStdString(readonly), "File Error: Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.saves.clear();
        boxes.shown.clear();
        dialogs.files = {c.answer, QString::fromStdString(tmp.file("never.pdf"))};
        Printer& p = printer();
        draw(p, {"One", "Two", "Three"});
        p.PaintPicture(QImage(4, 4, QImage::Format_RGB32), 0, 0, 100, 100);
        p.PrintRotated("Up");
        EXPECT_FALSE(p.openjob());
        EXPECT_TRUE(p.failed());
        EXPECT_FALSE(p.jobopen());
        EXPECT_EQ(dialogs.saves.size(), 1u);
        ASSERT_EQ(boxes.shown.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(boxes.shown[0].text, c.message);
            EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
            EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
        }
        c.killdoc ? p.KillDoc() : p.EndDoc();
        EXPECT_FALSE(p.failed());
        EXPECT_EQ(files(), (QStringList{"old.pdf", "pipe.pdf"}));
        EXPECT_EQ(twtest::slurp(readonly), "earlier");
        // Ended, the next job asks again.
        EXPECT_TRUE(p.openjob());
        EXPECT_EQ(dialogs.saves.size(), 2u);
        p.KillDoc();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(tmp.file("never.pdf"))));
    }
    struct stat st;
    ASSERT_EQ(::stat(readonly.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// Until EndDoc the chosen file keeps what it held; EndDoc puts the whole PDF in its place with
// the earlier file's mode, KillDoc leaves the earlier file whole. No other file stays behind.
TEST_F(PrintJob, ThePdfReplacesTheChosenFileOnlyWhenTheJobEnds)
{
    const std::string path = tmp.file("report.pdf");
    for (bool end : {false, true}) {
        SCOPED_TRACE(end ? "EndDoc" : "KillDoc");
        twtest::spit(path, "the earlier report");
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        Printer& p = printer();
        p.setoutputfile(QString::fromStdString(path));
        draw(p, {"Alpha page", "Beta page"});
        ASSERT_TRUE(p.jobopen());
        EXPECT_TRUE(p.jobtofile());
        EXPECT_EQ(twtest::slurp(path), "the earlier report");
        end ? p.EndDoc() : p.KillDoc();
        EXPECT_FALSE(p.jobopen());
        EXPECT_EQ(files(), QStringList{"report.pdf"});
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        if (!end) {
            EXPECT_EQ(twtest::slurp(path), "the earlier report");
            continue;
        }
        EXPECT_EQ(pdftexts(path), (std::vector<QString>{"Alpha page", "Beta page"}));
    }
    EXPECT_TRUE(dialogs.saves.empty());  // the file was given: nothing asked
}

// A print killed half way (the process gone before EndDoc) leaves the earlier file whole and
// nothing under its name but it; the next job clears what the killed one left.
TEST_F(PrintJob, AJobKilledHalfWayLeavesTheEarlierFileWhole)
{
    const std::string path = tmp.file("grades.pdf");
    const std::string earlier = "%PDF-1.4 the earlier, complete report";
    twtest::spit(path, earlier);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        Printer& p = printer();
        p.setoutputfile(QString::fromStdString(path));
        QStringList pages;
        for (int n = 1; n <= 40; ++n) {
            pages << QStringLiteral("Page %1 of a long report").arg(n);
        }
        draw(p, pages);
        if (::write(ready[1], "x", 1) != 1) {  // half way: pages drawn, the job not ended
            ::_exit(1);
        }
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(twtest::slurp(path), earlier);
    const QString leftover = QString::fromStdString(tempnamefor(path)).section('/', -1);
    EXPECT_EQ(files(), (QStringList{leftover, "grades.pdf"}));
    EXPECT_GT(twtest::slurp(tempnamefor(path)).size(), 0u);  // the killed job had written
    Printer& p = printer();
    p.setoutputfile(QString::fromStdString(path));
    draw(p, {"The new report"});
    p.EndDoc();
    EXPECT_EQ(files(), QStringList{"grades.pdf"});
    EXPECT_EQ(twtest::slurp(path).substr(0, 5), "%PDF-");
    EXPECT_NE(twtest::slurp(path), earlier);
}

// The copies of one job: one dialog, and every copy in the one file, collated. What the job
// was told about copies lasts for that job only; the set-up's copies stay.
TEST_F(PrintJob, CopiesGoIntoTheOneFileAskedForOnce)
{
    struct Case {
        int setup;    // setup.copies, as the printer set-up left it
        int thisjob;  // setcopiesofjob, as the preview's copies give it
        int copies;
    };
    const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {1, 3, 3}, {2, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        const std::string path = tmp.file("copies" + std::to_string(c.copies) + ".pdf");
        dialogs.saves.clear();
        dialogs.files = {QString::fromStdString(path), QString::fromStdString(path)};
        Printer& p = printer();
        p.setup.copies = c.setup;
        p.setcopiesofjob(c.thisjob);
        draw(p, {"Front", "Back"});
        p.EndDoc();
        EXPECT_EQ(dialogs.saves.size(), 1u);
        EXPECT_EQ(p.setup.copies, c.setup);
        std::vector<QString> want;
        for (int k = 0; k < c.copies; ++k) {
            want.insert(want.end(), {"Front", "Back"});
        }
        EXPECT_EQ(pdftexts(path), want);
        // The next job of this printer makes the set-up's copies only.
        const std::string next = tmp.file("next.pdf");
        p.setoutputfile(QString::fromStdString(next));
        draw(p, {"Once"});
        p.EndDoc();
        EXPECT_EQ(pdftexts(next), std::vector<QString>(static_cast<std::size_t>(c.setup), "Once"));
    }
}
