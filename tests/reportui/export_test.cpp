// Saving and e-mailing a previewed report: every report code of the selection portal and the
// combined report through the real dispatcher and preview (Save to Text, Save to HTML, E-Mail),
// the Save frame, the generic HTML page byte for byte and read back by an HTML parser, the
// report's own HTML tables, the Save dialogs' folders, the user's temporary file, a text that
// cannot be written, and class file names outside ASCII in the pages' titles.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <set>

#include "analysis/frmmulti.h"
#include "analysis/install.h"
#include "mainwindow/portals.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "core/marks.h"
#include "reportengine/progressreport.h"
#include "reportengine/textwriter.h"
#include "reportui/frmprintall.h"
#include "reportui/frmprintpre.h"
#include "reportui/install.h"
#include "reportui/reportexport.h"
#include "support/tempdir.h"
#include "uitest.h"

using namespace tw;

namespace {

const std::string htmlhead =
    "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1252\">\r\n<title>";
const std::string htmlbody = "</title>\r\n</head>\r\n<body>\r\n<Font Size = 3 Font FACE = Courier New>";
const std::string htmltail = "</p>\r\n\r\n<br><br><br><br>\r\n</body>\r\n</html>";

std::string page(const std::string& title, const std::string& body)
{
    return htmlhead + title + htmlbody + body + htmltail;
}

// The files in the folder of the user's temporary file: the file itself and anything beside it.
int leftovers(const std::string& folder)
{
    return static_cast<int>(QDir(QString::fromStdString(folder))
                                .entryList(QDir::Files | QDir::Hidden | QDir::System)
                                .size());
}

void click(QWidget& w, const char* name)
{
    if (auto* b = w.findChild<QPushButton*>(name)) {
        b->click();
    }
}

std::vector<Text> operator+(std::vector<Text> a, const std::vector<Text>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        reporttest::resetprinting();
        emptytable();
        letternames();
        nameid = 68;
        installreportuiportals();
        installanalysisportals();
        // The e-mail portal stands above this folder: what it would be handed is recorded.
        setportalopener("frmSendMail", [this] {
            mails.push_back({twtest::slurp(filename), reportcode, curindex});
            QFile::remove(QString::fromStdString(filename));
        });
        tempfolder = parentdir(makeprivatetempfile());
        ASSERT_TRUE(direxists(tempfolder));
        before = leftovers();
    }
    void TearDown() override
    {
        if (frmprintpre* p = openpreview()) {
            p->close();
        }
        if (frmmulti* w = openedfrmmulti()) {
            w->close();
        }
        setportalopener("frmSendMail", {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(leftovers(), before) << "a temporary report file was left behind";
    }
    int leftovers() const { return ::leftovers(tempfolder); }
    // Three students, four titles, two periods, attendance from September to October 2026.
    void putclass(const std::string& path = "/data/Earth Science.TLK")
    {
        ClassRec c = twtest::makeclass(3, 4, 40, 2, 0, 5);
        for (int i = 1; i <= 3; ++i) {
            c.students[static_cast<std::size_t>(i)].id = std::to_string(i);
        }
        c.filepath = path;
        c.inuse = 10;
        classes[1] = c;
        curclass = 1;
    }
    // The selection portal's choice for `code`, every student chosen.
    ReportChoice choose(Integer code)
    {
        const auto& [tab, option] = uitest::portaloptions.at(code);
        printmode = static_cast<Integer>(tab);
        frmprintall w;
        w.TabStrip1->setCurrentIndex(tab - 1);
        w.findChild<QRadioButton*>(option)->setChecked(true);
        if (w.lsttitle->count() > 0) {
            w.lsttitle->setCurrentRow(0);
        }
        if (w.lstatt->count() > 0) {
            w.lstatt->setCurrentRow(0);
        }
        w.frommonth = 9;
        w.fromyear = 2026;
        w.tomonth = 10;
        w.toyear = 2026;
        ReportChoice c = w.choice();
        c.chosen.clear();
        for (int i = 1; i <= classes[1].nstudents; ++i) {
            c.chosen.push_back(studentkey(classes[1], i));
        }
        w.close();
        return c;
    }
    // The run of `code` through the dispatcher, shown in the preview.
    frmprintpre* preview(Integer code)
    {
        if (code == 30) {
            return combined({"1//1//1//2//1", "2//1//2//2//2", "3//1//3//2//3"});
        }
        opcode = 91;
        runstate = 1;
        std::shared_ptr<ReportRun> run = countchoice(choose(code));
        return run ? showpreview(run) : nullptr;
    }
    // A combined-classes run through the real portal over the class of slot 1 and a copy in
    // slot 2, every option, title and period ticked.
    frmprintpre* combined(const std::vector<Text>& expect, int titles2 = 4)
    {
        ClassRec two = twtest::makeclass(3, titles2, 0, 2, 0, 9);
        for (int i = 1; i <= 3; ++i) {
            two.students[static_cast<std::size_t>(i)].id = classes[1].students[static_cast<std::size_t>(i)].id;
            two.students[static_cast<std::size_t>(i)].email = "s" + std::to_string(i) + "@school.test";
        }
        two.filepath = "/data/Second.TLK";
        two.inuse = 10;
        classes[2] = two;
        openportal("frmmulti");
        frmmulti* w = openedfrmmulti();
        frmmulti::tick(w->Listfiles, 0, true);
        frmmulti::tick(w->Listfiles, 1, true);
        for (int k = 1; k <= 2; ++k) {
            for (ListBox* l : {w->List1[k], w->List2[k]}) {
                for (int i = 0; i < l->ListCount(); ++i) {
                    frmmulti::tick(l, i, true);
                }
            }
        }
        for (QCheckBox* b : {w->grades, w->avgerage, w->attandance, w->comment, w->classname,
                             w->teachcomment, w->teachname, w->parent}) {
            b->click();
        }
        ScriptedModal prompt(uitest::continueprompt());
        w->preview->click();
        EXPECT_EQ(w->merged().reportlist, (std::vector<Text>{Text()} + expect));
        return openpreview();
    }
    struct Mail {
        std::string text;
        Integer code, student;
    };
    std::vector<Mail> mails;
    ScriptedMsgBox boxes;
    twtest::TempDir tmp;
    std::string tempfolder;
    int before = 0;
};

}  // namespace

TEST(HtmlPage, TheGenericPageByteForByte)
{
    struct Case {
        const char* what;
        std::string text, body;
    };
    const Case cases[] = {
        {"A, blank, B", "A B\r\n", "A&nbspB\r\n<br>\n"},
        {"a leading empty line leaves no trace; a later one does",
         "\r\nX\r\n\r\nY  Z", "\nX\r\n<br>\n\r\n<br>\nY&nbsp&nbspZ"},
        {"no line break at all", "no break", "no&nbspbreak"},
        {"nothing", "", ""},
        {"a text ending in an empty line", "A\r\n\r\n", "A\r\n<br>\n\r\n<br>\n"},
        {"the report's own <, > and & as typed", "<b>Ann</b> & Co\r\n",
         "&lt;b&gt;Ann&lt;/b&gt;&nbsp&amp;&nbspCo\r\n<br>\n"},
        {"a lone line feed stays inside its line", "A\nB\r\nC", "A\nB\r\n<br>\nC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(htmlpage(c.text, "Bio"), page("Bio", c.body)) << c.what;
    }
    int lines = 0;
    htmlpage("a\r\nb\r\nc", "", [&lines] { ++lines; });
    EXPECT_EQ(lines, 2);
    // The title: the file's name without folder and extension; a class never saved has none.
    EXPECT_EQ(htmltitle("/home/t/Earth Science.TLK"), "Earth Science");
    EXPECT_EQ(htmltitle("C:\\Classes\\Bio.tlk"), "Bio");
    EXPECT_EQ(htmltitle(""), "");
    EXPECT_EQ(htmlpage("x", "A&B"), page("A&amp;B", "x"));
}

// For every report code of the portal and the combined report: Save to Text writes what the
// report's text writer writes, Save to HTML the generic page (or the report's own table), E-Mail
// hands the e-mail portal the same text.
TEST_F(Export, EveryReportCodeSavesAndMailsThroughThePreview)
{
    std::vector<Integer> codes;
    for (const auto& [code, where] : uitest::portaloptions) {
        codes.push_back(code);
    }
    codes.push_back(30);
    for (Integer code : codes) {
        SCOPED_TRACE("report " + std::to_string(code));
        const ReportDef* def = reportdef(code);
        if (code == 4) {
            continue;  // refused: the test below
        }
        ASSERT_TRUE(def && def->write) << "report " << code << " has no text writer";
        putclass();
        boxes.shown.clear();
        mails.clear();
        frmprintpre* w = preview(code);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->run());
        const ReportRun& run = *w->run();
        ASSERT_EQ(run.snap.reportcode, code);
        // The last page shown: the writers get the page the preview shows.
        w->toolclick("six");
        const Integer shown = static_cast<Integer>(w->shownpage());
        const bool asks = runstudents(run) > 1;
        // What the writers write for every student, and for the student of the page shown.
        const std::string all = tmp.file("all.txt"), one = tmp.file("one.txt");
        opcode = 16;
        ASSERT_TRUE(writereport(run, all, shown));
        opcode = 15;
        ASSERT_TRUE(writereport(run, one, shown));

        const std::string txt = tmp.file(std::to_string(code) + ".txt");
        const std::string htm = tmp.file(std::to_string(code) + ".htm");
        {
            ScriptedDialogs dialogs;
            dialogs.files = {QString::fromStdString(txt), QString::fromStdString(htm)};
            for (const char* k : {"nine", "ten"}) {
                w->toolclick(k);
                EXPECT_EQ(w->Frame1->isVisible(), asks) << k;
                if (asks) {
                    EXPECT_FALSE(w->Toolbar2->isEnabled());
                    click(*w->Frame1, "Command5");  // "All selected students", as it comes up
                }
            }
            ASSERT_EQ(dialogs.saves.size(), 2u);
            EXPECT_EQ(dialogs.saves[0].filter, "Text Files (*.txt)|*.TXT");
            EXPECT_EQ(dialogs.saves[0].defaultext, "TXT");
            EXPECT_EQ(dialogs.saves[1].filter, "HTML Files (*.htm)|*.HTM");
            EXPECT_EQ(dialogs.saves[1].defaultext, "HTM");
            EXPECT_TRUE(dialogs.saves[1].overwriteprompt);
        }
        EXPECT_EQ(twtest::slurp(txt), twtest::slurp(all));
        if (def->html) {
            const std::string own = tmp.file("own.htm");
            opcode = 16;
            ASSERT_TRUE(writehtml(run, own, shown));
            EXPECT_EQ(twtest::slurp(htm), twtest::slurp(own));
        } else {
            EXPECT_EQ(twtest::slurp(htm), htmlpage(twtest::slurp(all), "Earth Science") + "\r\n");
        }
        // E-Mail: the text of the page's student alone, and the report's code.
        w->toolclick("eight");
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].text, twtest::slurp(one));
        EXPECT_EQ(mails[0].code, code);
        // The recipient offered: the page's student of a per-student report, else none.
        const Integer student = run.pages[static_cast<std::size_t>(shown)].student;
        EXPECT_EQ(mails[0].student,
                  perstudent(code) ? findstudent(classes[1], studentkey(*run.snap.cls, student)) : 0);
        EXPECT_TRUE(boxes.shown.empty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Export, TheRollBookWithFullTitlesRefusesAllThree)
{
    putclass();
    ASSERT_TRUE(reportdef(4) && reportdef(4)->page);
    frmprintpre* w = preview(4);
    ASSERT_NE(w, nullptr);
    ScriptedDialogs dialogs;
    for (const char* k : {"eight", "nine", "ten"}) {
        w->toolclick(k);
    }
    ASSERT_EQ(boxes.shown.size(), 3u);
    const char* what[] = {"'E-mail'", "'Save to Text File'", "'Save to HTML'"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.shown[static_cast<std::size_t>(i)].text,
                  QStringLiteral("The %1 function is unavailable with the 'Roll Book-Full "
                                 "Titles' print option. Choose the 'Roll Book' print "
                                 "option instead.")
                      .arg(what[i]));
        EXPECT_EQ(boxes.shown[static_cast<std::size_t>(i)].flags, mb::OKOnly);
        EXPECT_EQ(boxes.shown[static_cast<std::size_t>(i)].title, "Note to the Teacher");
    }
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_TRUE(mails.empty());
    w->close();
}

TEST_F(Export, TheSaveFrameAsksWhichStudents)
{
    putclass();
    ReportChoice c = choose(21);  // one contact form per student
    opcode = 91;
    std::shared_ptr<ReportRun> run = countchoice(c);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->pagecount(), 3);
    frmprintpre* w = showpreview(run);
    w->toolclick("five");  // page 2
    const std::string file = tmp.file("frame.txt");
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(file)};
        w->toolclick("nine");
        EXPECT_TRUE(w->Frame1->isVisible());
        EXPECT_EQ(w->Frame1->title(), "Save");
        EXPECT_TRUE(w->all->isChecked());
        EXPECT_EQ(w->all->text(), "All selected students");
        EXPECT_EQ(w->current->text(), "Current student only");
        EXPECT_FALSE(w->size->isEnabled());
        EXPECT_FALSE(w->pagenum->isEnabled());
        EXPECT_TRUE(dialogs.saves.empty());  // nothing before the answer
        w->current->setChecked(true);
        click(*w->Frame1, "Command5");
        EXPECT_FALSE(w->Frame1->isVisible());
        EXPECT_TRUE(w->Toolbar2->isEnabled());
        EXPECT_EQ(opcode, 15);
        ASSERT_EQ(dialogs.saves.size(), 1u);
    }
    const std::string saved = twtest::slurp(file);
    const std::string only = tmp.file("only.txt");
    opcode = 15;
    writereport(*run, only, 2);
    EXPECT_EQ(saved, twtest::slurp(only));
    EXPECT_NE(saved.find(classes[1].students[2].lastname), std::string::npos);
    EXPECT_EQ(saved.find(classes[1].students[1].lastname), std::string::npos);

    // Cancel writes nothing and asks for no file.
    QFile::remove(QString::fromStdString(file));
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(file)};
        w->toolclick("ten");
        click(*w->Frame1, "Command7");
        EXPECT_EQ(opcode, 189);
        EXPECT_TRUE(dialogs.saves.empty());
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
        EXPECT_TRUE(w->pagenum->isEnabled());
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // One student: written at once, without the question.
    c.chosen = {studentkey(classes[1], 3)};
    opcode = 91;
    run = countchoice(c);
    w = showpreview(run);
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(file)};
        w->toolclick("nine");
        EXPECT_FALSE(w->Frame1->isVisible());
        EXPECT_EQ(dialogs.saves.size(), 1u);
    }
    EXPECT_NE(twtest::slurp(file).find(classes[1].students[3].lastname), std::string::npos);
}

TEST_F(Export, CurrentStudentOnlyFromTheSecondPageOfACombinedReport)
{
    putclass();
    // Long classes: every student's report takes two pages or more.
    frmprintpre* w = combined({"1//1//1//2//1", "2//1//2//2//2", "3//1//3//2//3"}, 40);
    ASSERT_NE(w, nullptr);
    const ReportRun& run = *w->run();
    ASSERT_GE(run.pagecount(), 6);
    ASSERT_EQ(run.pages[1].student, 1);
    ASSERT_EQ(run.pages[2].student, 1);
    w->toolclick("five");  // page 2: the first student's second page
    const std::string file = tmp.file("current.txt");
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(file)};
        w->toolclick("nine");
        ASSERT_TRUE(w->Frame1->isVisible());  // three students: the question
        w->current->setChecked(true);
        click(*w->Frame1, "Command5");
    }
    const std::string text = twtest::slurp(file);
    const Text name = progressname(classes[1].students[1], nameid);
    EXPECT_NE(text.find(" Report for " + name), std::string::npos);
    EXPECT_EQ(text.find(" Report for "), text.rfind(" Report for "));
    EXPECT_EQ(text.find("===="), std::string::npos);
    // E-Mail from that page: the same student's text.
    w->toolclick("eight");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].text, text);
    EXPECT_EQ(mails[0].code, 30);
}

TEST_F(Export, TheHtmlPageReadsBackAsTheReportsWords)
{
    putclass("/data/Bio 2.TLK");
    classes[1].students[1].lastname = "<b>Ann</b>";
    classes[1].students[2].lastname = "O'Hara & Sons";
    frmprintpre* w = preview(19);
    ASSERT_NE(w, nullptr);
    const std::string htm = tmp.file("roster.htm"), txt = tmp.file("roster.txt");
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(htm), QString::fromStdString(txt)};
        w->toolclick("ten");
        w->toolclick("nine");
    }
    // An HTML parser that did not write the page: its text, word by word, is the report's.
    QProcess py;
    py.start("/usr/bin/python3",
             {"-c",
              "import html.parser, json, sys\n"
              "class P(html.parser.HTMLParser):\n"
              "    def __init__(self):\n"
              "        super().__init__(convert_charrefs=True); self.parts = []; self.title = False; self.t = ''\n"
              "    def handle_starttag(self, tag, a): self.title = tag == 'title'\n"
              "    def handle_endtag(self, tag): self.title = False\n"
              "    def handle_data(self, d):\n"
              "        if self.title: self.t += d\n"
              "        else: self.parts.append(d)\n"
              "p = P(); p.feed(open(sys.argv[1], encoding='cp1252').read())\n"
              "words = ''.join(p.parts).split()\n"
              "text = open(sys.argv[2], encoding='cp1252').read().split()\n"
              "print(json.dumps([p.t, words == text, len(words), words[:12]]))\n",
              QString::fromStdString(htm), QString::fromStdString(txt)});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QString out = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(out.startsWith("[\"Bio 2\", true, ")) << out.toStdString()
                                                      << py.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("<b>Ann</b>,")) << out.toStdString();
    EXPECT_NE(twtest::slurp(htm).find("&lt;b&gt;Ann&lt;/b&gt;,&nbspPat"), std::string::npos);
}

TEST_F(Export, OwnTablesTheDialogsFolderAndNoTemporaryFileLeft)
{
    putclass("");  // never saved: an empty title
    // A roll book with a table of its own (a stand-in for its layout and writers).
    std::vector<std::string> tables;
    ReportDef def;
    def.page = [](Pass& p, Integer, Integer last, Integer& page) {
        p.makeheader("Roll", page);
        p.pagefooter(page, static_cast<Integer>(last + 1));
    };
    def.write = [](const ReportRun&, const std::string& path, Integer) {
        return savereportfile(path, "roll book text\r\n");
    };
    def.html = [&tables](const ReportRun&, const std::string& path, Integer) {
        tables.push_back(path);
        return savereportfile(path, "<table></table>");
    };
    ReportOverride three(3, def);
    def.html = {};
    ReportOverride nineteen(19, def);
    dirfile = tmp.path();
    const QString start = QDir::currentPath();
    const std::string htm = tmp.file("roll.htm");
    std::shared_ptr<ReportRun> run = runreport(3);
    frmprintpre* w = showpreview(run);
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(htm), std::nullopt, QString::fromStdString(htm)};
        QTest::keyClick(w->pagenum, Qt::Key_Home);  // a key press: the next dialog in the data folder
        w->toolclick("ten");
        EXPECT_EQ(tables, std::vector<std::string>{htm});
        EXPECT_EQ(twtest::slurp(htm), "<table></table>");
        EXPECT_EQ(leftovers(), before);
        w->toolclick("ten");  // cancelled: nothing written, nothing left
        EXPECT_EQ(tables.size(), 1u);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A report without a table of its own: the generic page, with an empty title.
        w = showpreview(runreport(19));
        w->toolclick("ten");
        ASSERT_EQ(dialogs.saves.size(), 3u);
        EXPECT_EQ(dialogs.saves[0].initdir, QString::fromStdString(dirfile));
        EXPECT_EQ(dialogs.saves[1].initdir, start);
        EXPECT_EQ(dialogs.saves[2].initdir, start);
    }
    EXPECT_EQ(twtest::slurp(htm), page("", "roll&nbspbook&nbsptext\r\n<br>\n") + "\r\n");
    EXPECT_EQ(leftovers(), before);
    // A file that cannot be written is reported, and leaves nothing under its name.
    {
        ScriptedDialogs dialogs;
        dialogs.files = {QString::fromStdString(tmp.path() + "/no-such-folder/r.htm")};
        w->toolclick("ten");
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "File Error: Path not found");
    EXPECT_EQ(leftovers(), before);
}

// The page's title is the class file's name as the teacher gave it, in windows-1252 as the page
// declares: a letter the code page lacks as "?", never the path's UTF-8 bytes. The same for the
// generic page and the report's own tables (roll book, monthly grid).
TEST_F(Export, ClassFileNamesOutsideAsciiInThePagesTitles)
{
    struct Case {
        const char* path;
        std::string title;
    };
    const Case cases[] = {
        {"/data/\u00c9conomie & <Co>.TLK", "\xc9" "conomie &amp; &lt;Co&gt;"},
        {"/home/t/No\u00ebl \u0141\u00f3d\u017a.TLK", "No\xebl ?\xf3" "d?"},
    };
    for (const Case& k : cases) {
        for (Integer code : {19, 3, 8}) {
            SCOPED_TRACE(std::string(k.path) + " report " + std::to_string(code));
            putclass(k.path);
            frmprintpre* w = preview(code);
            ASSERT_NE(w, nullptr);
            const std::string htm = tmp.file("title.htm");
            {
                ScriptedDialogs dialogs;
                dialogs.files = {QString::fromStdString(htm)};
                w->toolclick("ten");
            }
            const std::string page = twtest::slurp(htm);
            EXPECT_NE(page.find("<title>" + k.title + "</title>"), std::string::npos) << page.substr(0, 300);
            EXPECT_EQ(page.find('\xc3'), std::string::npos) << "UTF-8 bytes in a windows-1252 page";
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// When the report's text cannot be written into the temporary file, a save as HTML ends at a
// "File Error: " note that says why: no Save dialog, the existing page unchanged, failure
// returned; an e-mail is not handed over. Two real faults that root is held to as well: the
// temporary folder's name taken by a plain file, and a file that may not grow (a file size
// limit, set in a child process so the test itself keeps writing).
TEST_F(Export, ATextThatCannotBeWrittenEndsTheSaveAndTheMail)
{
    reporttest::putclass(60);
    classes[1].filepath = "/data/Roster.TLK";
    const std::shared_ptr<ReportRun> run = runreport(19);
    ASSERT_TRUE(run && run->pagecount() >= 1);
    opcode = 0;
    ASSERT_TRUE(writereport(*run, tmp.file("probe.txt"), 1));
    const std::size_t textsize = twtest::slurp(tmp.file("probe.txt")).size();
    const rlim_t limit = 2048;  // above an empty page, below the report's text
    ASSERT_GT(textsize, limit);
    ASSERT_LT(htmlpage("", "Roster").size() + 2, limit);

    const std::string folder = tempfolder;
    struct Case {
        const char* what;
        std::function<void()> fault;  // run in the child
        std::string message;
    };
    const Case cases[] = {
        {"the folder's name is a file",
         [folder] {
             QDir(QString::fromStdString(folder)).removeRecursively();
             twtest::spit(folder, "a plain file");
         },
         "File Error: The temporary folder " + folder + " is not a folder"},
        {"the file may not grow",
         [limit] {
             rlimit size{limit, limit};
             ::setrlimit(RLIMIT_FSIZE, &size);
             ::signal(SIGXFSZ, SIG_IGN);
         },
         "File Error: Path/File access error"},
    };
    const std::string htm = tmp.file("kept.htm");
    const std::string earlier = "<html>the earlier page</html>\r\n";
    for (const Case& k : cases) {
        for (bool mail : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (mail ? ", e-mail" : ", HTML"));
            twtest::spit(htm, earlier);
            int fds[2];
            ASSERT_EQ(::pipe(fds), 0);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(fds[0]);
                k.fault();
                boxes.shown.clear();
                mails.clear();
                ScriptedDialogs dialogs;
                dialogs.files = {QString::fromStdString(htm)};
                int flag = 0;
                const bool ok = mail ? emailreport(*run, 1) : savehtml(*run, 1, flag);
                std::string out = std::to_string(ok) + "|" + std::to_string(dialogs.saves.size()) + "|" +
                                  std::to_string(mails.size());
                for (const auto& b : boxes.shown) {
                    out += "|" + b.text.toStdString();
                }
                const ssize_t n = ::write(fds[1], out.data(), out.size());
                ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 4);
            }
            ::close(fds[1]);
            std::string out;
            char buf[256];
            for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
                out.append(buf, static_cast<std::size_t>(n));
            }
            ::close(fds[0]);
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!direxists(folder)) {
                QFile::remove(QString::fromStdString(folder));
                ASSERT_FALSE(makeprivatetempfile().empty());
            }
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_EQ(out, "0|0|0|" + k.message);  // failed, nothing asked, nothing mailed, one box
            EXPECT_EQ(twtest::slurp(htm), earlier);
        }
    }
    // Without the fault the same save goes through.
    ScriptedDialogs dialogs;
    dialogs.files = {QString::fromStdString(htm)};
    int flag = 0;
    EXPECT_TRUE(savehtml(*run, 1, flag));
    EXPECT_EQ(twtest::slurp(htm), htmlpage(twtest::slurp(tmp.file("probe.txt")), "Roster") + "\r\n");
}
