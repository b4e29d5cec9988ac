// Every writer on a real full disk (a small file system of the test's own, filled): the class
// window's Save, its text export, a PDF job, the preview's Save to Text and Save to HTML and its
// e-mail (the last two also with the user's temporary folder full). Each says "File Error: Disk
// full", keeps the earlier file whole and leaves nothing beside it.
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QStandardPaths>

#include "mainwindow/frmtxt.h"
#include "mainwindow/windowtest.h"
#include "platform/files.h"
#include "reportengine/reporttest.h"
#include "reportengine/run.h"
#include "reportui/frmprintpre.h"
#include "support/smalldisk.h"

using namespace tw;

namespace {

class FullDisk : public twtest::WindowTest, public ::testing::WithParamInterface<int> {
public:
    using WindowTest::data;
    using WindowTest::dialogs;
    using WindowTest::opener;

    // The class's roster in the preview, as the report portal shows it.
    frmprintpre* preview()
    {
        opcode = 0;
        runstate = 1;
        std::shared_ptr<ReportRun> run = runreport(19);
        EXPECT_TRUE(run && run->pagecount() >= 1);
        return run ? showpreview(run) : nullptr;
    }

protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        reporttest::resetprinting();
        printer().setPaperSize(paperletter);
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        printer().reset();
        WindowTest::TearDown();
    }
};

struct Case {
    const char* what;
    const char* name;  // the earlier file on the full disk; "" when the disk is the temporary folder
    int flags;         // of the box
    std::function<void(FullDisk&, const std::string& path)> act;
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"ClassSave", "A.TLK", mb::Exclamation,
         [](FullDisk&, const std::string& path) {
             classes[curclass].filepath = path;  // the class's file lies on the full disk
             classwin[curclass - 1]->item("mnusave")->trigger();
             EXPECT_EQ(classes[curclass].changed, -1);
             EXPECT_EQ(fileerror, 61);
         }},
        {"TextExport", "names.txt", mb::Exclamation,
         [](FullDisk& t, const std::string& path) {
             ScriptedModal modal([](QDialog& d) {
                 if (d.objectName() == "frmtxt") {
                     for (const char* b : {"delimited", "Tabs", "continue"}) {
                         if (auto* button = d.findChild<QAbstractButton*>(b)) {
                             button->click();
                         }
                     }
                 }
             });
             t.opener("frmtxt", [] { showfrmtxt(); });
             t.dialogs.files.push_back(QString::fromStdString(path));
             classwin[curclass - 1]->command("mnuNametext");
         }},
        {"PdfJob", "report.pdf", mb::Exclamation,
         [](FullDisk&, const std::string& path) {
             Printer& p = printer();
             p.setoutputfile(QString::fromStdString(path));
             for (int page = 1; page <= 3; ++page) {
                 if (page > 1) {
                     p.NewPage();
                 }
                 p.setCurrentX(1440);
                 p.setCurrentY(1440);
                 p.Print(QStringLiteral("Page %1 of the roster").arg(page));
             }
             p.EndDoc();
         }},
        {"PreviewSaveToText", "report.txt", mb::OKOnly,
         [](FullDisk& t, const std::string& path) {
             t.dialogs.files.push_back(QString::fromStdString(path));
             t.preview()->toolclick("nine");
         }},
        {"PreviewSaveToHtml", "report.htm", mb::OKOnly,
         [](FullDisk& t, const std::string& path) {
             t.dialogs.files.push_back(QString::fromStdString(path));
             t.preview()->toolclick("ten");
         }},
        {"PreviewSaveToHtmlTemporaryFolderFull", "", mb::OKOnly,
         [](FullDisk& t, const std::string&) {
             t.preview()->toolclick("ten");
             EXPECT_TRUE(t.dialogs.saves.empty()) << "nothing asked";
         }},
        {"PreviewEmailTemporaryFolderFull", "", mb::OKOnly,
         [](FullDisk& t, const std::string&) {
             int mailed = 0;
             t.opener("frmSendMail", [&mailed] { ++mailed; });
             t.preview()->toolclick("eight");
             EXPECT_EQ(mailed, 0);
         }},
    };
    return all;
}

}  // namespace

TEST_P(FullDisk, TheWriterSaysDiskFullAndKeepsTheEarlierFile)
{
    const Case& k = cases()[static_cast<std::size_t>(GetParam())];
    const bool temp = *k.name == 0;
    const std::string tempfolder = parentdir(makeprivatetempfile());
    ASSERT_TRUE(direxists(tempfolder));
    twtest::SmallDisk disk(1 << 20, temp ? tempfolder : std::string());
    ASSERT_EQ(disk.error(), "");
    const std::string path = temp ? std::string() : disk.file(k.name);
    const std::string earlier = "the earlier file, kept";
    if (!temp) {
        twtest::spit(path, earlier);
    }
    start();
    Form1* w = openfile(writeclass("A.TLK", twtest::smallclass()));
    ASSERT_TRUE(w);
    classes[curclass].students[1].grades[1] = "77";
    classes[curclass].changed = -1;
    boxes.shown.clear();
    disk.fill();
    k.act(*this, path);
    ASSERT_EQ(texts(), std::vector<QString>{"File Error: Disk full"});
    EXPECT_EQ(boxes.shown[0].flags, k.flags);
    EXPECT_EQ(boxes.shown[0].title, noteteacher);
    if (temp) {
        EXPECT_EQ(disk.files(), QStringList{});
    } else {
        EXPECT_EQ(twtest::slurp(path), earlier);
        EXPECT_EQ(disk.files(), QStringList{QString::fromLatin1(k.name)});
    }
    classes[curclass].changed = 0;  // nothing to ask when the frame closes
}

INSTANTIATE_TEST_SUITE_P(Writers, FullDisk, ::testing::Range(0, static_cast<int>(cases().size())),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(cases()[static_cast<std::size_t>(i.param)].what);
                         });
