// A file whose mode lets nobody write it (0444) in a writable folder is not replaced by any
// save: the class, a text export, a report's text file and a letter each report their own
// error and leave the file as it was. Also the atomic writer's own refusals.
#include <QAbstractButton>
#include <QDialog>
#include <QRadioButton>
#include <sys/stat.h>
#include <unistd.h>

#include "mainwindow/frmtxt.h"
#include "mainwindow/windowtest.h"
#include "platform/files.h"
#include "platform/richtext.h"
#include "reportengine/run.h"
#include "tools/frmwrdproc.h"

using namespace tw;

namespace {

mode_t modeof(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class ReadOnlySave : public twtest::WindowTest {
protected:
    // A file of the data folder made read-only with the given bytes.
    std::string readonly(const std::string& name, const std::string& bytes)
    {
        std::string path = data.file(name);
        twtest::spit(path, bytes);
        EXPECT_EQ(::chmod(path.c_str(), 0444), 0);
        return path;
    }
    // The file is as it was, still read-only, and no new file stands beside it.
    void unchanged(const std::string& path, const std::string& bytes)
    {
        EXPECT_EQ(twtest::slurp(path), bytes);
        EXPECT_EQ(modeof(path), 0444u);
        EXPECT_FALSE(fileexists(tempnamefor(path)));
    }
};

}  // namespace

// The writer under every save: the mode decides, as a direct write would, whoever runs it.
TEST(WriteFileAtomic, RefusesWhatADirectWriteWouldRefuse)
{
    twtest::TempDir tmp;
    struct Case {
        const char* what;
        int mode;  // -1: no file there
        int code;
    };
    const Case cases[] = {
        {"new file", -1, 0},
        {"read-only for all", 0444, 70},
        {"no permission at all", 0000, 70},
        {"writable by its owner only", 0644, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp.file("f" + std::to_string(++n) + ".txt");
        if (c.mode >= 0) {
            twtest::spit(path, "kept");
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.mode)), 0);
        }
        FileFailure f = writefileatomic(path, "new bytes");
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(f.description, errordescription(c.code));
        if (c.mode >= 0) {
            EXPECT_EQ(modeof(path), static_cast<mode_t>(c.mode));
            ::chmod(path.c_str(), static_cast<mode_t>(c.mode) | 0400);  // readable to a test run by a user
        }
        EXPECT_EQ(twtest::slurp(path), c.code == 0 ? "new bytes" : "kept");
        EXPECT_FALSE(fileexists(tempnamefor(path)));
    }
    // A link to a read-only file is refused as the file itself is; the link stays a link.
    const std::string target = tmp.file("f2.txt");
    const std::string link = tmp.file("link.txt");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(writefileatomic(link, "x").code, 70);
    EXPECT_EQ(twtest::slurp(target), "kept");
}

TEST_F(ReadOnlySave, ClassSaveReportsPermissionAndKeepsTheClassChanged)
{
    start();
    const std::string path = writeclass("A.TLK", twtest::smallclass());
    const std::string before = twtest::slurp(path);
    Form1* w = openfile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    classes[curclass].students[1].grades[1] = "77";
    classes[curclass].changed = -1;
    w->item("mnusave")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Permission denied. Disk may be write protected");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(classes[curclass].changed, -1);
    EXPECT_EQ(fileerror, 70);
    unchanged(path, before);
}

TEST_F(ReadOnlySave, TextExportReportsPermission)
{
    opener("frmtxt", [] { showfrmtxt(); });
    ScriptedModal modal([](QDialog& d) {
        if (d.objectName() == "frmtxt") {
            click(d, "delimited");
            click(d, "Tabs");
            click(d, "continue");
        }
    });
    start();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    const std::string path = readonly("names.txt", "an earlier export\r\n");
    dialogs.files.push_back(QString::fromStdString(path));
    w->command("mnuNametext");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Permission denied");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    unchanged(path, "an earlier export\r\n");
}

TEST_F(ReadOnlySave, ReportTextFileReportsTheWritersError)
{
    curclass = 1;
    classes[1] = twtest::smallclass();
    classes[1].inuse = 10;
    const std::string path = readonly("report.txt", "an earlier report");
    const auto run = beginrun(19);
    EXPECT_FALSE(writereport(*run, path));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Permission denied");
    EXPECT_EQ(boxes.shown[0].title, noteteacher);
    unchanged(path, "an earlier report");
    classes[1] = ClassRec{};
}

TEST_F(ReadOnlySave, LetterSaveReportsItsOwnErrorAndForgetsThePath)
{
    dirfile = data.path();
    auto* w = new frmwrdproc;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    const std::string path = readonly("letter.txt", "Dear parents, earlier.");
    w->RichTextBox1->setSelText(QStringLiteral("Dear parents, later."));
    w->RichTextBox1->KeyPress('a');
    dialogs.files = {QString::fromStdString(path)};
    EXPECT_FALSE(w->SaveAs());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Unkown error while saving file " + QString::fromStdString(path));
    unchanged(path, "Dear parents, earlier.");
    // The letter forgot the name: the next Save asks for one.
    dialogs.saves.clear();
    dialogs.files = {std::nullopt};
    w->Save();
    EXPECT_EQ(dialogs.saves.size(), 1u);
    delete w;
}
