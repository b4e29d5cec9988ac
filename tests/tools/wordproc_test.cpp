// The word processor: its file commands, find and replace, the merge, student letters, labels
// and merged letters printed to PDF files.
#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <cmath>
#include <set>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QRegularExpression>
#include <QFontInfo>
#include <QTextEdit>
#include <QAbstractButton>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/classwatch.h"
#include "core/globals.h"
#include "mainwindow/fitwindow.h"
#include "mainwindow/portals.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/commondialog.h"
#include "platform/files.h"
#include "platform/listbox.h"
#include "platform/msgbox.h"
#include "platform/portal.h"
#include "platform/printtarget.h"
#include "platform/richtext.h"
#include "platform/rtfcodec.h"
#include "platform/textcodec.h"
#include "reportengine/richprint.h"
#include "records/frmstudents.h"
#include "support/fixturewriter.h"
#include "support/keyboard.h"
#include "support/realboxes.h"
#include "support/localeguard.h"
#include "support/pdfwords.h"
#include "support/sheettarget.h"
#include "support/smalldisk.h"
#include "support/tabwalk.h"
#include "support/tempdir.h"
#include "support/tools.h"
#include "tools/frmreplace.h"
#include "mainwindow/fitwindow.h"
#include "tools/frmwrdproc.h"
#include "tools/install.h"
#include "tools/letters.h"

using namespace tw;

namespace {

struct Person {
    const char* first;
    const char* last;
    const char* id;
    const char* parent;
    const char* address;
    const char* city;
    const char* state;
    const char* zip;
};

ClassRec classof(const std::vector<Person>& people)
{
    ClassRec c = twtest::makeclass(static_cast<int>(people.size()), 1, 1, 1, 0);
    for (std::size_t i = 0; i < people.size(); ++i) {
        StudentRec& s = c.students[i + 1];
        const Person& p = people[i];
        s.firstname = p.first;
        s.lastname = p.last;
        s.id = p.id;
        s.parent = p.parent;
        s.address = p.address;
        s.city = p.city;
        s.state = p.state;
        s.zip = p.zip;
    }
    c.inuse = 10;
    return c;
}

const std::vector<Person> three = {
    {"Ann", "Baker", "300", "Mary Baker", "1 Elm St", "Springfield", "IL", "62701"},
    {"Bob", "Adams", "200", "", "2 Oak Ave", "Salem", "OR", "97301"},
    {"Cy", "Cole", "100", "Joe Cole", "", "", "", ""},
};

class WordProcessor : public ::testing::Test {
protected:
    void SetUp() override
    {
        curclass = 1;
        classes[1] = classof(three);
        nameid = 57;
        reportcode = 0;
        runstate = 0;
        dirfile = tmp.path();
        printer().reset();
        printer().setPaperSize(paperletter);
        w = new frmwrdproc;
    }
    void TearDown() override
    {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        unloadstudentpicker();
        classes[1] = ClassRec{};
        printer().reset();
        setportalopener("frmSendMail", {});
    }
    // Chooses students by their positions in the picker's list (1 = first).
    void choose(const std::vector<int>& rows)
    {
        frmstudents* p = studentpicker();
        p->load();
        p->clear_Click();  // a choice afresh: a new listing keeps the students chosen before
        auto* org = p->findChild<ListBox*>(QStringLiteral("orglist"));
        org->clearSelection();
        for (int r : rows) org->item(r - 1)->setSelected(true);
        p->enter_Click();
    }
    void type(const QString& text)
    {
        w->RichTextBox1->setSelText(text);
        w->RichTextBox1->KeyPress('a');
    }
    QString path(const char* name) const { return QString::fromStdString(tmp.file(name)); }

    twtest::TempDir tmp;
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
    Clipboard::Scripted board;
    QPointer<frmwrdproc> w;
};

TEST_F(WordProcessor, OpensWithItsCaptionFieldsAndDisabledLetterCommands)
{
    installtoolsportals();
    openportal("frmwrdproc");
    frmwrdproc* opened = wordprocessor();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Tallwick Word Processor"));
    EXPECT_TRUE(opened->isVisible());
    opened->close();
    QCoreApplication::processEvents();

    EXPECT_EQ(w->ComboFields->count(), 10);
    EXPECT_EQ(w->ComboFields->itemText(0), QStringLiteral("Field Names"));
    EXPECT_EQ(w->ComboFields->itemText(4), QStringLiteral("<ID Number>"));
    EXPECT_EQ(w->RichTextBox1->linewidth(), 9360);
    for (int pos : {3, 4, 5, 7, 8, 9}) EXPECT_FALSE(w->button(pos)->isEnabled()) << pos;
    for (int pos : {1, 2, 11, 12, 13, 15}) EXPECT_TRUE(w->button(pos)->isEnabled()) << pos;
    EXPECT_FALSE(w->menuitem("mnusave")->isEnabled());
    EXPECT_EQ(w->letterkind(), 10);
    type(QStringLiteral("x"));
    EXPECT_TRUE(w->menuitem("mnusave")->isEnabled());
    EXPECT_TRUE(w->button(3)->isEnabled());
}

TEST_F(WordProcessor, NewOpenSaveAndSaveAsAnswers)
{
    twtest::spit(tmp.file("NOTES.TXT"), "Plain\r\nnotes \x80");
    twtest::spit(tmp.file("letter.Rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Bold letter\\par}");
    struct Case {
        const char* name;
        const char* typed;                   // text in the editor before the command (changed)
        std::vector<int> answers;            // message box answers
        std::vector<std::optional<QString>> files;  // dialog answers
        std::function<void(frmwrdproc&)> command;
        const char* text;                    // editor text afterwards
        const char* letterpath;              // the letter's file afterwards ("" none)
        int questions;                       // save questions asked
        const char* written;                 // file expected with the letter's bytes ("" none)
    };
    const QString saved = path("saved.rtf");
    const std::vector<Case> cases = {
        {"New, No", "draft", {mb::No}, {}, [](frmwrdproc& f) { f.New(); }, "", "", 1, ""},
        {"New, Cancel", "draft", {mb::Cancel}, {}, [](frmwrdproc& f) { f.New(); }, "draft", "", 1, ""},
        {"New, Yes, Save As cancelled keeps the letter", "draft", {mb::Yes}, {std::nullopt},
         [](frmwrdproc& f) { f.New(); }, "draft", "", 1, ""},
        {"New, Yes, saved", "draft", {mb::Yes}, {saved}, [](frmwrdproc& f) { f.New(); }, "", "", 1, "saved.rtf"},
        {"Open plain text", "", {}, {path("NOTES.TXT")}, [](frmwrdproc& f) { f.Open(); },
         "Plain\nnotes €", "NOTES.TXT", 0, ""},
        {"Open rich text", "", {}, {path("letter.Rtf")}, [](frmwrdproc& f) { f.Open(); },
         "Bold letter\n", "letter.Rtf", 0, ""},
        {"Open, No, then cancelled", "draft", {mb::No}, {std::nullopt}, [](frmwrdproc& f) { f.Open(); },
         "draft", "", 1, ""},
        {"Open a missing file", "", {}, {path("gone.rtf")}, [](frmwrdproc& f) { f.Open(); }, "", "", 0, ""},
        {"Save of a new letter asks a name", "draft", {}, {saved}, [](frmwrdproc& f) { f.Save(); },
         "draft", "saved.rtf", 0, "saved.rtf"},
        {"Save As cancelled", "draft", {}, {std::nullopt}, [](frmwrdproc& f) { f.SaveAs(); }, "draft", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(saved);
        delete w.data();
        w = new frmwrdproc;
        if (*c.typed) type(QString::fromLatin1(c.typed));
        boxes.shown.clear();
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        dialogs.files.assign(c.files.begin(), c.files.end());
        c.command(*w);
        EXPECT_EQ(w->RichTextBox1->Text(), QString::fromUtf8(c.text));
        QString expectpath = *c.letterpath ? path(c.letterpath) : QString();
        EXPECT_EQ(w->letterpath(), expectpath);
        int questions = 0;
        for (const ShownBox& b : boxes.shown) {
            if (b.text.startsWith("Data has been changed. Save File?  ")) {
                ++questions;
                EXPECT_EQ(b.title, QStringLiteral("Note to the Teacher"));
                EXPECT_EQ(b.flags, mb::YesNoCancel | mb::Question);
            }
        }
        EXPECT_EQ(questions, c.questions);
        if (*c.written) {
            EXPECT_TRUE(twtest::slurp(tmp.file(c.written)).starts_with("{\\rtf1"));
        }
        if (std::string(c.name) == "Open a missing file") {
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Unkown error while opening file ") + path("gone.rtf"));
        }
        if (std::string(c.name) == "Open plain text") {
            EXPECT_EQ(w->RichTextBox1->SelFontName(), QStringLiteral("Courier New"));
            EXPECT_EQ(w->letterkind(), 20);
            EXPECT_FALSE(w->changed());
            EXPECT_TRUE(w->button(8)->isEnabled());  // clip commands, though nothing is selected
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Tallwick Word Processor ") + path("NOTES.TXT"));
        }
        if (std::string(c.name) == "Open rich text") {
            w->RichTextBox1->setSel(0, 4);
            EXPECT_EQ(w->RichTextBox1->SelBold(), std::optional<bool>(true));
        }
    }
}

TEST_F(WordProcessor, SaveKeepsTheKindOfTheLettersOwnFile)
{
    type(QStringLiteral("Dear <First Name>"));
    dialogs.files = {path("form.txt")};
    ASSERT_TRUE(w->Save());
    EXPECT_EQ(twtest::slurp(tmp.file("form.txt")), "Dear <First Name>");
    // Student letters of the unchanged letter chosen as RTF in their dialog do not turn the form
    // letter into RTF.
    choose({1});
    dialogs.files = {path("form_.rtf")};
    w->SaveStudentLetters();
    type(QStringLiteral("?"));
    ASSERT_TRUE(w->Save());
    EXPECT_EQ(twtest::slurp(tmp.file("form.txt")), "Dear <First Name>?");
    EXPECT_FALSE(QFile::exists(path("form_.rtf")));  // the typed name is never cut or written
    int chosen = studentpicker()->chosen().front();
    QString last = fromclass(classes[1].students[static_cast<std::size_t>(chosen)].lastname);
    EXPECT_TRUE(QFile::exists(path("form_") + last + ".RTF"));
}

// A letter saved once and its students' letters written beside it; a line typed, then Save
// Student Letters with a name chosen in another folder: the form letter is saved under the chosen
// name less its last five characters ("_" and the extension it stands for), with the chosen
// type's extension, and the students' letters beside it. The first letters stay as they were.
TEST_F(WordProcessor, ChangedLetterSavedWithItsStudentLettersWhereChosen)
{
    struct Case {
        const char* what;
        const char* chosen;  // in the second dialog
        bool rich;           // the letters of that choice are rich text
        const char* form;    // where the form letter goes
        const char* there;   // a file there before ("" none)
        std::vector<int> answers;
        bool written;        // the form letter and the students' letters were written
    } cases[] = {
        {"rich text", "two/term2.RTF", true, "two/term.RTF", "", {}, true},
        {"plain text", "two/term2.txt", false, "two/term.TXT", "", {}, true},
        {"another letter of that name, kept", "two/term_.rtf", true, "two/term.RTF", "two/term.RTF", {mb::No}, false},
        {"another letter of that name, replaced", "two/term_.rtf", true, "two/term.RTF", "two/term.RTF", {mb::Yes},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        twtest::TempDir folder;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("one"))));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder.file("two"))));
        auto at = [&](const std::string& name) { return QString::fromStdString(folder.file(name)); };
        if (*c.there) {
            twtest::spit(folder.file(c.there), "another letter");
        }
        delete w.data();
        w = new frmwrdproc;
        type(QStringLiteral("Dear <First Name>"));
        dialogs.files = {at("one/hi.RTF")};
        ASSERT_TRUE(w->Save());
        choose({1});
        const int chosen = studentpicker()->chosen().front();
        const std::string last = classes[1].students[static_cast<std::size_t>(chosen)].lastname;
        dialogs.files = {at("one/hi_.RTF")};
        w->menuitem("mnusavest")->trigger();
        const std::string firstform = twtest::slurp(folder.file("one/hi.RTF"));
        const std::string firstletter = twtest::slurp(folder.file("one/hi_" + last + ".RTF"));
        ASSERT_NE(firstletter, "");

        type(QStringLiteral(" See you next term."));
        boxes.shown.clear();
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        dialogs.files = {at(c.chosen)};
        w->menuitem("mnusavest")->trigger();
        EXPECT_EQ(dialogs.saves.back().filename, at("one/hi_"));
        std::vector<QString> asked;
        for (const auto& b : boxes.shown) {
            asked.push_back(b.text);
        }
        EXPECT_EQ(asked, *c.there ? std::vector<QString>{"The file " + at(c.there) + " already exists. Replace it?"}
                                  : std::vector<QString>{});
        const std::string ext = c.rich ? ".RTF" : ".TXT";
        const std::string letter = folder.file("two/term_" + last + ext);
        if (c.written) {
            const std::string form = twtest::slurp(folder.file(c.form));
            EXPECT_EQ(form.starts_with("{\\rtf1"), c.rich);
            EXPECT_NE(form.find("See you next term."), std::string::npos);
            EXPECT_EQ(w->windowTitle(), "Tallwick Word Processor " + at(c.form));
            EXPECT_FALSE(w->changed());
            const std::string mine = twtest::slurp(letter);
            EXPECT_EQ(mine.starts_with("{\\rtf1"), c.rich);
            EXPECT_NE(mine.find("See you next term."), std::string::npos);
        } else {
            EXPECT_EQ(twtest::slurp(folder.file(c.there)), "another letter");
            EXPECT_FALSE(QFile::exists(QString::fromStdString(letter)));
            EXPECT_EQ(w->windowTitle(), "Tallwick Word Processor " + at("one/hi.RTF"));
            EXPECT_TRUE(w->changed());
        }
        EXPECT_FALSE(QFile::exists(at(c.chosen))) << "the chosen name stands for the letters";
        EXPECT_EQ(twtest::slurp(folder.file("one/hi.RTF")), firstform);
        EXPECT_EQ(twtest::slurp(folder.file("one/hi_" + last + ".RTF")), firstletter);
    }
}

TEST_F(WordProcessor, ClosingAsksOnlyForAChangedLetterWithText)
{
    w->show();
    type(QStringLiteral("x"));
    w->RichTextBox1->setText(QString());
    EXPECT_TRUE(w->changed());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_TRUE(boxes.shown.empty());
    w = new frmwrdproc;
    w->show();
    type(QStringLiteral("keep me"));
    boxes.answers = {mb::Cancel};
    w->close();
    EXPECT_TRUE(w && w->isVisible());
    boxes.answers = {mb::Yes};
    dialogs.files = {std::nullopt};
    w->close();
    EXPECT_TRUE(w && w->isVisible());
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(WordProcessor, FieldInsertionMakesAMergeLetter)
{
    w->ComboFields->setCurrentIndex(4);
    emit w->ComboFields->activated(4);
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("<ID Number>"));
    EXPECT_EQ(w->ComboFields->currentIndex(), 0);
    EXPECT_EQ(w->letterkind(), 20);
    EXPECT_TRUE(w->changed());
    EXPECT_TRUE(w->menuitem("mnuPrint")->isEnabled());
    boxes.answers = {mb::No};
    w->New();
    EXPECT_EQ(w->letterkind(), 10);
}

TEST_F(WordProcessor, CopyCutAndPaste)
{
    type(QStringLiteral("one two"));
    w->RichTextBox1->setSel(4, 3);
    w->RichTextBox1->setSelBold(true);
    w->Copy();
    EXPECT_EQ(board.text, QStringLiteral("two"));
    EXPECT_FALSE(board.rtf.isEmpty());
    EXPECT_EQ(w->RichTextBox1->SelLength(), 0);
    EXPECT_TRUE(w->button(9)->isEnabled());
    w->RichTextBox1->setSel(0, 4);
    w->Cut();
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("two"));
    EXPECT_EQ(board.text, QStringLiteral("one "));
    w->RichTextBox1->setSel(3, 0);
    w->Paste();
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("twoone "));
    // An empty clipboard leaves the selection alone.
    board.text.clear();
    board.rtf.clear();
    w->RichTextBox1->setSel(0, 3);
    w->Paste();
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("twoone "));
}

// The font a character is drawn in: its own family and size, the document's default font's where
// it has none (as Qt draws it), matched to a font of the machine.
QFontInfo drawnfont(const QTextDocument& doc, int pos)
{
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(pos + 1);  // a cursor reads the letter before it
    return QFontInfo(c.charFormat().font().resolve(doc.defaultFont()));
}

// Every \fs of an RTF file, in half points.
std::vector<int> halfpointsin(const std::string& rtf)
{
    std::vector<int> out;
    const QRegularExpression fs(QStringLiteral("\\\\fs(-?\\d+)"));
    for (auto it = fs.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) out.push_back(it.next().captured(1).toInt());
    return out;
}

// What a letter typed after opening the window, or after New however begun, shows is what it is
// saved, merged, printed and pasted as: the window's opening Times New Roman 10, whatever letter
// the window held before. The saved and merged files say 10 points in every \fs and read back so;
// the printed words stand where a letter that names Times New Roman 10 itself prints them; the
// copy pasted into a plain editor of another default font keeps it.
TEST_F(WordProcessor, TextTypedAfterNewIsShownSavedMergedPrintedAndPastedInTheOpeningFont)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::spit(tmp.file("old.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Old letter\\par}");
    twtest::spit(tmp.file("NOTES.TXT"), "Plain notes");
    const QFontInfo times(QFont(QStringLiteral("Times New Roman"), 10));
    // The reference: a letter whose characters name Times New Roman 10 themselves, printed.
    {
        QTextDocument ref;
        readrtf(ref, "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 Dear Ann\\par}");
        printer().setoutputfile(path("ref.pdf"));
        ASSERT_EQ(printrtf(ref, 1440, 1440, 1440, 1440), 1);
    }
    const std::vector<twtest::PdfWord> refwords = twtest::pdfwords(tmp.file("ref.pdf"));
    ASSERT_EQ(refwords.size(), 2u);

    const auto file = [](Qt::Key letter) {
        twtest::press(Qt::Key_F, Qt::AltModifier);
        twtest::press(letter);
    };
    const auto toolbarnew = [this] {
        QTest::mouseClick(w->Toolbar2->widgetForAction(w->button(1)), Qt::LeftButton);
    };
    struct Case {
        const char* what;
        std::function<void()> begin;  // how the letter is begun
    };
    const Case cases[] = {
        {"the window as it opens", [] {}},
        {"File > New after a draft", [&] {
             twtest::typekeys(QStringLiteral("draft"));
             boxes.answers = {mb::No};
             file(Qt::Key_N);
         }},
        {"the toolbar's New after a draft", [&] {
             twtest::typekeys(QStringLiteral("draft"));
             boxes.answers = {mb::No};
             toolbarnew();
         }},
        {"File > New after opening a letter in Arial 12", [&] {
             dialogs.files = {path("old.rtf")};
             file(Qt::Key_O);
             ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("Old letter\n"));
             file(Qt::Key_N);
         }},
        {"the toolbar's New after opening a plain text in Courier New", [&] {
             dialogs.files = {path("NOTES.TXT")};
             file(Qt::Key_O);
             ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("Plain notes"));
             toolbarnew();
         }},
    };
    choose({1});
    const int chosen = studentpicker()->chosen().front();
    const QString last = fromclass(classes[1].students[static_cast<std::size_t>(chosen)].lastname);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "letter" + std::to_string(++n);
        delete w.data();
        w = new frmwrdproc;
        ASSERT_TRUE(twtest::activate(w));
        c.begin();
        ASSERT_EQ(w->RichTextBox1->Text(), QString()) << "the letter was not begun anew";
        ASSERT_EQ(QApplication::focusWidget(), w->RichTextBox1) << twtest::focusname();
        twtest::typekeys(QStringLiteral("Dear Ann"));
        ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear Ann"));
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            const QFontInfo shown = drawnfont(*w->RichTextBox1->document(), i);
            EXPECT_EQ(shown.family().toStdString(), times.family().toStdString());
            EXPECT_EQ(shown.pointSizeF(), times.pointSizeF());
        }

        // Saved, and merged into a student's letter.
        dialogs.files = {path((name + ".rtf").c_str())};
        file(Qt::Key_A);
        dialogs.files = {path((name + "_.rtf").c_str())};
        file(Qt::Key_T);
        for (const QString& saved : {path((name + ".rtf").c_str()), path((name + "_").c_str()) + last + ".RTF"}) {
            SCOPED_TRACE(saved.toStdString());
            const std::string rtf = twtest::slurp(saved.toStdString());
            const std::vector<int> sizes = halfpointsin(rtf);
            EXPECT_FALSE(sizes.empty()) << rtf;
            EXPECT_EQ(sizes, std::vector<int>(sizes.size(), 20)) << rtf;
            QTextDocument back;
            back.setDefaultFont(QFont(QStringLiteral("Arial"), 13));
            readrtf(back, QByteArray::fromStdString(rtf));
            ASSERT_EQ(back.toPlainText(), QStringLiteral("Dear Ann"));
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(drawnfont(back, i).family().toStdString(), times.family().toStdString()) << i;
                EXPECT_EQ(drawnfont(back, i).pointSizeF(), times.pointSizeF()) << i;
            }
        }

        // Printed as the form letter.
        printer().setoutputfile(path((name + ".pdf").c_str()));
        file(Qt::Key_F);
        const std::vector<twtest::PdfWord> words = twtest::pdfwords(tmp.file(name + ".pdf"));
        ASSERT_EQ(words.size(), refwords.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            SCOPED_TRACE(words[i].text.toStdString());
            EXPECT_EQ(words[i].text, refwords[i].text);
            EXPECT_NEAR(words[i].xmax, refwords[i].xmax, 0.05);
            EXPECT_NEAR(words[i].ymin, refwords[i].ymin, 0.05);
            EXPECT_NEAR(words[i].ymax, refwords[i].ymax, 0.05);
        }

        // Copied, and pasted into a plain editor whose own default font is another.
        twtest::press(Qt::Key_A, Qt::ControlModifier);
        twtest::press(Qt::Key_C, Qt::ControlModifier);
        ASSERT_FALSE(board.rtf.isEmpty());
        QTextEdit plain;
        plain.setFont(QFont(QStringLiteral("Arial"), 13));
        QTextCursor at(plain.document());
        insertrtf(at, board.rtf.toLatin1());
        ASSERT_EQ(plain.toPlainText(), QStringLiteral("Dear Ann"));
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(drawnfont(*plain.document(), i).family().toStdString(), times.family().toStdString()) << i;
            EXPECT_EQ(drawnfont(*plain.document(), i).pointSizeF(), times.pointSizeF()) << i;
        }
        for (const ShownBox& b : boxes.shown) {
            EXPECT_TRUE(b.text.startsWith("Data has been changed")) << b.text.toStdString();
        }
        boxes.shown.clear();
    }
}

// The toolbar shows pictures from the icon theme, each with its tip, not its key as text.
TEST_F(WordProcessor, ToolbarButtonsArePicturesWithTheirTips)
{
    w->show();
    EXPECT_EQ(w->Toolbar2->toolButtonStyle(), Qt::ToolButtonIconOnly);
    const char* buttons[][3] = {
        {"New", "Start a new file", "document-new"},
        {"Open", "Open an existing file", "document-open"},
        {"Save", "Save a File", "document-save"},
        {"Print", "Print Student Letters", "document-print"},
        {"Email", "E-mail Student Letter", "mail-send"},
        {"cut", "Cut selected text", "edit-cut"},
        {"Copy", "Copy selected text", "edit-copy"},
        {"Paste", "Paste selected text", "edit-paste"},
        {"Bold", "Bold text", "format-text-bold"},
        {"Italic", "Italicize text", "format-text-italic"},
        {"Underline", "Underline text", "format-text-underline"},
        {"Exit", "Exit Tallwick Word Processor", "application-exit"},
    };
    int position = 0;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b[0]);
        do ++position; while (w->button(position)->isSeparator());
        QAction* a = w->button(position);
        EXPECT_EQ(a->objectName(), QString::fromLatin1(b[0]));
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(b[1]));
        EXPECT_EQ(a->icon().name(), QString::fromLatin1(b[2]));
        EXPECT_FALSE(a->icon().pixmap(24, 24).isNull());
        auto* tool = qobject_cast<QToolButton*>(w->Toolbar2->widgetForAction(a));
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
    }
}

// The words of a line, whatever blanks, tabs and breaks stand between them.
QStringList wordsof(QString text)
{
    text.replace(QChar::LineSeparator, ' ').replace('\t', ' ');
    return text.split(' ', Qt::SkipEmptyParts);
}

// The letter box lays out its lines with the printer's measurer and line width: for paragraphs
// in three fonts and sizes, each line on screen holds the words of the same printed line.
TEST_F(WordProcessor, LinesBreakOnScreenWhereTheyBreakOnPaper)
{
    const char* sentence = "The class will visit the science museum on Friday, leaving at a quarter past eight "
                           "and coming back well before the end of the school day; a packed lunch, a coat and "
                           "a pencil are all your child needs, and the cost is fifteen dollars. ";
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}{\\f2 Courier New;}}";
    struct Look {
        const char* words;
        int font, halfpoints;
    };
    for (Look l : {Look{"\\pard\\f0", 0, 20}, Look{"\\pard\\qc\\f1", 1, 24}, Look{"\\pard\\f2", 2, 18},
                   Look{"\\pard\\qr\\f0\\b", 0, 28}, Look{"\\pard\\f1\\i", 1, 16}}) {
        rtf += QByteArray(l.words) + "\\fs" + QByteArray::number(l.halfpoints) + " ";
        for (int k = 0; k < 3; ++k) rtf += sentence;
        rtf += "Mixed {\\f2\\fs30 sizes} and\\tab a tab, a break\\line and "
               "Supercalifragilisticexpialidociouslyextraordinarilylongwordthatfillsmorethanoneline"
               "withoutanyblankinitatallsothatitmustbecutsomewhere end.\\par\\b0\\i0\\ql ";
    }
    rtf += "}";
    w->resize(900, 700);
    w->show();
    RichTextBox& box = *w->RichTextBox1;
    box.setTextRTF(rtf);

    std::vector<QStringList> screen;
    QTextDocument* doc = box.document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        doc->documentLayout()->blockBoundingRect(b);  // laid out now
        QTextLayout* tl = b.layout();
        for (int i = 0; i < tl->lineCount(); ++i) {
            QTextLine line = tl->lineAt(i);
            QStringList words = wordsof(b.text().mid(line.textStart(), line.textLength()));
            if (!words.isEmpty()) screen.push_back(words);
        }
    }
    // The printed letter, on a recording printer with the sheet of the printer in use.
    RecordingTarget paper;
    paper.setgeometry(printer().geometry());
    printrtf(*doc, 1440, 1440, 1440, 1440, paper);
    std::vector<QStringList> printed;
    double baseline = -1;
    bool opener = true;  // each page opens with one blank
    for (const auto& op : paper.ops) {
        if (op.kind == RecordingTarget::PageOp) opener = true;
        if (op.kind != RecordingTarget::TextOp) continue;
        if (opener) {
            opener = false;
            continue;
        }
        double at = op.y + measuringascent(op.font);
        if (printed.empty() || std::abs(at - baseline) > 0.5) printed.emplace_back();
        baseline = at;
        printed.back() += wordsof(op.text);
    }
    ASSERT_GT(printed.size(), 40u);
    ASSERT_EQ(screen.size(), printed.size());
    int differ = 0;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        if (screen[i] != printed[i]) {
            ++differ;
            ADD_FAILURE() << "line " << i << "\n screen: " << screen[i].join(' ').toStdString()
                          << "\n paper:  " << printed[i].join(' ').toStdString();
        }
    }
    EXPECT_EQ(differ, 0);
}

// Typing, the caret keys and the mouse work on the lines the box shows.
TEST_F(WordProcessor, TypingCaretKeysAndClicksFollowThePrintedLines)
{
    w->resize(900, 600);
    w->show();
    RichTextBox& box = *w->RichTextBox1;
    box.setFocus();
    const QString text = QStringLiteral("Dear parents, the class will visit the science museum on Friday and come back "
                                        "before the end of the day; a packed lunch and a coat are all your child needs.");
    QTest::keyClicks(&box, text);
    ASSERT_EQ(box.Text(), text);
    QTextBlock b = box.document()->begin();
    std::vector<RichLine> printed = breakparagraph(b, 9360);
    ASSERT_GE(printed.size(), 2u);
    ASSERT_EQ(b.layout()->lineCount(), static_cast<int>(printed.size()));
    // End on the first line goes to that line's end; Down goes on to the second line.
    box.setSel(0, 0);
    QTest::keyClick(&box, Qt::Key_End);
    QTextLine first = b.layout()->lineAt(0);
    EXPECT_EQ(box.SelStart(), first.textStart() + first.textLength() - 1);  // before the hanging blank
    box.setSel(3, 0);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_GE(box.SelStart(), printed[1].start);
    // A click on a character puts the caret before it.
    const int target = printed[1].start + 4;
    QTextCursor c(box.document());
    c.setPosition(target);
    QRect at = box.cursorRect(c);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, at.center() + QPoint(1, 0));
    EXPECT_EQ(box.SelStart(), target);
    // A selection across both lines paints.
    box.setSel(5, printed[1].start + 6 - 5);
    QImage shot = box.viewport()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_EQ(box.SelText(), text.mid(5, printed[1].start + 1));
}

// Every control of a window shows whole: inside the window, at least as large as it needs.
void expectreadable(QWidget& window)
{
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window) || !(qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c) ||
                                          qobject_cast<QComboBox*>(c) || qobject_cast<QLineEdit*>(c))) {
            continue;
        }
        SCOPED_TRACE(c->objectName().toStdString() + " " + c->metaObject()->className());
        QRect r(c->mapTo(&window, QPoint(0, 0)), c->size());
        EXPECT_TRUE(window.rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_GE(c->width(), c->minimumSizeHint().width());
        EXPECT_GE(c->height(), c->minimumSizeHint().height());
    }
}

// The word processor and its find window open whole on the screen, every control readable and
// the letter's full line width in view.
TEST_F(WordProcessor, OpensWholeOnTheScreenWithItsControlsReadable)
{
    // Where it goes on the screens a teacher has, with a title bar and borders around it.
    for (QRect screen : {QRect(0, 0, 1280, 1024), QRect(0, 0, 1024, 768), QRect(0, 24, 1024, 744), QRect(0, 0, 800, 600)}) {
        SCOPED_TRACE(screen.height());
        const QMargins frame(4, 30, 4, 4);
        QRect inner = fitrect(QSize(697, 700), QSize(), screen, QRect(), nullptr, frame);
        EXPECT_TRUE(screen.contains(inner.marginsAdded(frame)));
        EXPECT_EQ(inner.width(), 697);
        EXPECT_EQ(inner.height(), std::min(700, screen.height() - 34));
    }
    installtoolsportals();
    openportal("frmwrdproc");
    frmwrdproc* opened = wordprocessor();
    ASSERT_TRUE(opened);
    QCoreApplication::processEvents();
    const QRect avail = opened->screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(opened->frameGeometry()))
        << opened->frameGeometry().height() << " in " << avail.height();
    expectreadable(*opened);
    for (QAction* a : opened->Toolbar2->actions()) {
        if (a->isSeparator()) continue;
        QWidget* tool = opened->Toolbar2->widgetForAction(a);
        ASSERT_TRUE(tool);
        EXPECT_TRUE(tool->isVisible()) << a->objectName().toStdString();  // none pushed out of the bar
    }
    RichTextBox* box = opened->RichTextBox1;
    EXPECT_GE(box->viewport()->width(), std::lround(box->linewidth() * box->logicalDpiX() / 1440.0));
    EXPECT_GE(box->viewport()->height(), 200);
    // The find window, over it.
    bool checked = false;
    ScriptedModal modal([&](QDialog& d) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(avail.contains(d.frameGeometry()));
        expectreadable(d);
        checked = true;
    });
    opened->Find();
    EXPECT_TRUE(checked);
    opened->close();
    QCoreApplication::processEvents();
}

// The first thing done in a fresh window is a key that the box handles itself (Ctrl+V, Ctrl+C,
// Ctrl+X): like any other key it enables the letter commands.
TEST_F(WordProcessor, ClipboardKeysAsTheFirstActionEnableTheLetterCommands)
{
    for (Qt::Key key : {Qt::Key_V, Qt::Key_C, Qt::Key_X}) {
        SCOPED_TRACE(key);
        delete w.data();
        board.text = QStringLiteral("Dear parents,");
        board.rtf.clear();
        w = new frmwrdproc;
        w->show();
        ASSERT_FALSE(w->menuitem("mnusave")->isEnabled());
        QTest::keyClick(w->RichTextBox1, key, Qt::ControlModifier);
        if (key == Qt::Key_V) {
            EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear parents,"));
            EXPECT_TRUE(w->changed());
        }
        for (const char* name : {"mnusave", "mnusaveas", "mnusavest", "mnuemail", "mnuPrint", "mnuform", "mnuFind", "mnuSelect"}) {
            EXPECT_TRUE(w->menuitem(name)->isEnabled()) << name;
        }
        for (int pos : {3, 4, 5, 11, 12, 13}) EXPECT_TRUE(w->button(pos)->isEnabled()) << pos;
    }
}

TEST_F(WordProcessor, ControlSAndControlWSelectSentenceAndWord)
{
    type(QStringLiteral("Dear parents. Your child did well! Thanks."));
    RichTextBox& box = *w->RichTextBox1;
    int caret = static_cast<int>(box.Text().indexOf("child")) + 2;
    box.setSel(caret, 0);
    emit box.KeyUp(Qt::Key_S, 2);
    EXPECT_EQ(box.SelText(), QStringLiteral(" Your child did well"));
    box.setSel(caret, 0);
    emit box.KeyUp(Qt::Key_W, 2);
    EXPECT_EQ(box.SelText(), QStringLiteral("child"));
    EXPECT_TRUE(w->button(7)->isEnabled());
    box.setSel(caret, 0);
    emit box.KeyUp(Qt::Key_S, 3);
    EXPECT_EQ(box.SelStart(), box.Text().indexOf('!'));
}

TEST(FindReplace, FindNextReplaceAndReplaceAll)
{
    ScriptedMsgBox boxes;
    RichTextBox box;
    box.setText(QStringLiteral("The cat and the hat, other"));
    {
        frmreplace f(box);
        EXPECT_FALSE(f.ReplaceWord->isEnabled());
        f.Text1->setText(QStringLiteral("the"));
        f.FindNext_Click();
        EXPECT_EQ(box.SelStart(), 0);
        EXPECT_TRUE(f.ReplaceWord->isEnabled());
        f.FindNext_Click();
        EXPECT_EQ(box.SelStart(), 12);
        f.FindNext_Click();
        EXPECT_EQ(box.SelStart(), 22);  // inside "other"
        f.FindNext_Click();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("String not found"));
        EXPECT_FALSE(f.ReplaceAll->isEnabled());
        // Whole words and letter case.
        f.Check2->setChecked(true);
        f.Check1->setChecked(true);
        f.FindNext_Click();
        EXPECT_EQ(box.SelStart(), 12);
        f.FindNext_Click();
        EXPECT_EQ(boxes.shown.size(), 2u);
        f.FindNext_Click();
        f.Text2->setText(QStringLiteral("a"));
        f.ReplaceWord_Click();
        EXPECT_EQ(box.Text(), QStringLiteral("The cat and a hat, other"));
    }
    struct Case {
        const char* text;
        const char* find;
        const char* with;
        const char* result;
    };
    const Case cases[] = {
        {"a cat sat", "a", "ba", "ba cbat sbat"},
        {"a cat sat", "a", "", " ct st"},
        {"a cat sat", "", "x", "xa cat sat"},  // an empty search finds nothing more
        {"aaa", "aa", "aab", "aaba"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        box.setText(QString::fromLatin1(c.text));
        frmreplace f(box);
        boxes.shown.clear();
        f.Text1->setText(QString::fromLatin1(c.find));
        f.Text2->setText(QString::fromLatin1(c.with));
        f.FindNext_Click();
        f.ReplaceAll_Click();
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.result));
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.back().text, QStringLiteral("          Replacing Completed"));
    }
}

// Find and Replace from the keyboard, on a letter typed in the word processor: Edit > Find and
// Replace, the word to find, Tab, its replacement, Enter (Find Next), Alt+A (Replace All). The
// replacement goes into "Replace with", so the letter reads it in place of the word.
TEST_F(WordProcessor, FindAndReplaceTypedWithTabBetweenTheBoxes)
{
    ASSERT_TRUE(twtest::activate(w));
    w->RichTextBox1->setFocus(Qt::MouseFocusReason);
    twtest::typekeys(QStringLiteral("Dear <First Name>, mail letter."));
    ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear <First Name>, mail letter."));
    bool drove = false;
    ScriptedModal modal([&](QDialog& d) {
        drove = true;
        ASSERT_EQ(d.objectName(), QStringLiteral("frmreplace"));
        ASSERT_TRUE(twtest::activate(&d));
        ASSERT_EQ(twtest::focusname(), "Text1");
        twtest::typekeys(QStringLiteral("letter"));
        twtest::press(Qt::Key_Tab);
        EXPECT_EQ(twtest::focusname(), "Text2");
        twtest::typekeys(QStringLiteral("note"));
        twtest::press(Qt::Key_Return);
        twtest::pressaccess(Qt::Key_A);
        twtest::press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    twtest::press(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "Alt+E opened no menu";
    twtest::press(Qt::Key_F);
    EXPECT_TRUE(drove) << "no Find and Replace Portal";
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear <First Name>, mail note."));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("          Replacing Completed"));
}

// Tab walks the Find and Replace Portal in the order it is filled: the two boxes, the two checks,
// then the buttons (Replace and Replace All once a word is found), and round again.
TEST_F(WordProcessor, TabWalksFindAndReplaceInTheOrderItIsFilled)
{
    struct Case {
        const char* what;
        bool found;  // "letter" found first (Enter)
        Qt::Key key;
        std::vector<std::string> stops;  // from Find what
    };
    const Case cases[] = {
        {"opened", false, Qt::Key_Tab, {"Text2", "Check1", "Check2", "FindNext", "cancel", "Text1"}},
        {"opened, backwards", false, Qt::Key_Backtab, {"cancel", "FindNext", "Check2", "Check1", "Text2", "Text1"}},
        {"a word found", true, Qt::Key_Tab,
         {"Text2", "Check1", "Check2", "FindNext", "ReplaceWord", "ReplaceAll", "cancel", "Text1"}},
        {"a word found, backwards", true, Qt::Key_Backtab,
         {"cancel", "ReplaceAll", "ReplaceWord", "FindNext", "Check2", "Check1", "Text2", "Text1"}},
    };
    w->RichTextBox1->setText(QStringLiteral("Dear parents, a letter."));
    ASSERT_TRUE(twtest::activate(w));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ScriptedModal modal([&](QDialog& d) {
            ASSERT_TRUE(twtest::activate(&d));
            ASSERT_EQ(twtest::focusname(), "Text1");
            if (k.found) {
                twtest::typekeys(QStringLiteral("letter"));
                twtest::press(Qt::Key_Return);
                ASSERT_EQ(twtest::focusname(), "Text1");
            }
            std::vector<std::string> went;
            for (std::size_t n = 0; n < k.stops.size(); ++n) {
                twtest::press(k.key);
                went.push_back(twtest::focusname());
            }
            EXPECT_EQ(went, k.stops);
        });
        w->Find();
        EXPECT_EQ(modal.shown, std::vector<QString>{"frmreplace"});
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(Merge, EveryFieldForOneStudent)
{
    ClassRec c = classof({{"Ann", " Baker ", "300", "", "1 Elm St", "Springfield", "IL", "62701"},
                          {"<First Name>x", "Loop", "7", "P", "A", "C", "S", "Z"}});
    RichTextBox box;
    box.setText(QStringLiteral("<First Name> <Last Name>, id <ID Number> (<id number>), parent [<Parent's Name>]\n"
                               "<Street Address>, <City> <State> <Zip Code> on <Date>; again <last name>"));
    mergeletter(box, c.students[1], QStringLiteral("12/14/2026"));
    EXPECT_EQ(box.Text(), QStringLiteral("Ann Baker, id 300 (300), parent []\n"
                                         "1 Elm St, Springfield IL 62701 on 12/14/2026; again Baker"));
    // A value holding its own tag is put in once.
    box.setText(QStringLiteral("Hi <First Name>!"));
    mergeletter(box, c.students[2], QStringLiteral("d"));
    EXPECT_EQ(box.Text(), QStringLiteral("Hi <First Name>x!"));
}

// A letter is dated with the whole of today's short date, however long the form: hu_HU's ends in
// the day, which a cut to ten characters lost, and bg_BG's in its own "г.".
TEST(Merge, TheDateIsTheWholeShortDate)
{
    const QDate today(2027, 1, 5);
    ScriptedClock clock(QDateTime(today, QTime(9, 30)));
    const struct {
        QLocale locale;
        QString shown;
    } cases[] = {
        {QLocale(QLocale::Hungarian, QLocale::Hungary), today.toString(QStringLiteral("yyyy. MM. dd."))},
        {QLocale(QLocale::English, QLocale::UnitedStates), today.toString(QStringLiteral("M/d/yyyy"))},
        {QLocale(QLocale::German, QLocale::Germany), today.toString(QStringLiteral("dd.MM.yyyy"))},
        // The form's own text after the year, which a class file cannot hold but a letter can.
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QString::fromUtf8("5.01.2027 \xD0\xB3.")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.locale.name().toStdString());
        twtest::LocaleGuard keep(k.locale);
        EXPECT_EQ(mergedate(), k.shown);
        RichTextBox box;
        box.setText(QStringLiteral("Sent <Date>."));
        mergeletter(box, StudentRec());
        EXPECT_EQ(box.Text(), "Sent " + k.shown + ".");
    }
}

TEST_F(WordProcessor, StudentLettersToFilesWithSafeDistinctNames)
{
    classes[1] = classof({{"A", "Smith", "1", "", "", "", "", ""},
                          {"B", "../Smith", "2", "", "", "", "", ""},
                          {"C", "Smith", "3", "", "", "", "", ""},
                          {"D", "a/b:c\x01", "4", "", "", "", "", ""}});
    type(QStringLiteral("Dear <First Name>"));
    w->letterkind();
    dialogs.files = {path("trip.rtf")};
    ASSERT_TRUE(w->Save());
    // No student chosen.
    w->SaveStudentLetters();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("You must first choose the names of students."));
    choose({1, 2, 3, 4});
    twtest::spit(tmp.file("trip_abc.TXT"), "older");
    boxes.shown.clear();
    boxes.answers = {mb::No};
    dialogs.files = {path("trip_.txt")};
    w->SaveStudentLetters();
    ASSERT_EQ(dialogs.saves.size(), 2u);
    EXPECT_EQ(dialogs.saves.back().filename, path("trip_"));
    QDir dir(QString::fromStdString(tmp.path()));
    QStringList files = dir.entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"trip.rtf", "trip_.Smith.TXT", "trip_Smith.TXT", "trip_Smith_2.TXT", "trip_abc.TXT"}))
        << files.join(",").toStdString();
    // The existing file was kept because the teacher said No.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains("trip_abc.TXT"));
    EXPECT_EQ(twtest::slurp(tmp.file("trip_abc.TXT")), "older");
    std::set<std::string> contents{twtest::slurp(tmp.file("trip_Smith.TXT")), twtest::slurp(tmp.file("trip_Smith_2.TXT"))};
    // Which Smith is which depends on the picker's order; both letters are there.
    EXPECT_TRUE(contents.count("Dear A") && contents.count("Dear C"));
    // In the ID display modes the ID names the file.
    nameid = 73;
    choose({1});
    EXPECT_EQ(letternamepart(classes[1].students[1], 73), QStringLiteral("1"));
}

TEST_F(WordProcessor, EmailHandsOverOneMergedLetterAsPlainText)
{
    int opened = 0;
    std::string sent;
    setportalopener("frmSendMail", [&] {
        ++opened;
        sent = twtest::slurp(filename);
    });
    w->RichTextBox1->setTextRTF("{\\rtf1 Dear \\b <First Name>\\b0 ,\\par bye}");
    w->EmailStudentLetter();
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("You must first choose the name of a student."));
    choose({1, 2});
    reportcode = 30;  // a preview of another report keeps its code until the hand-over
    w->EmailStudentLetter();
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("For E-mail, choose the name of only ONE student."));
    EXPECT_EQ(reportcode, 30);
    reportcode = 0;
    choose({2});
    reportcode = 30;
    w->EmailStudentLetter();
    ASSERT_EQ(opened, 1);
    EXPECT_EQ(reportcode, 16);
    int chosen = studentpicker()->chosen().front();
    EXPECT_EQ(curindex, chosen);
    std::string first = classes[1].students[static_cast<std::size_t>(chosen)].firstname;
    EXPECT_EQ(sent, "Dear " + first + ",\r\nbye");
}

// The merged letter goes to the e-mail portal through the user's one temporary file, in the
// folder only the user may enter: a link, a pipe or a full disk there is refused with a "File
// Error: " note that says why, nothing is written through it and no portal opens. The name in
// the data folder the letter once used is left alone.
TEST_F(WordProcessor, EmailGoesThroughThePrivateTemporaryFileOrSaysWhyNot)
{
    int opened = 0;
    std::string sent;
    setportalopener("frmSendMail", [&] {
        ++opened;
        sent = twtest::slurp(filename);
        ::unlink(filename.c_str());  // as the portal does when it closes
    });
    const std::string path = makeprivatetempfile();
    ASSERT_FALSE(path.empty());
    const std::string folder = parentdir(path);
    const std::string data =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).toStdString();
    const std::string victim = tmp.file("victim.txt");
    const std::string old = data + "/tempfile";  // where the letter used to go
    ASSERT_EQ(::symlink(victim.c_str(), old.c_str()), 0);
    std::unique_ptr<twtest::SmallDisk> disk;
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::string message;  // "" when the letter is mailed
    };
    const Case cases[] = {
        {"nothing there", [] {}, ""},
        {"a link to another file", [&] { ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0); },
         "File Error: The temporary file " + path + " is a link"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "File Error: The temporary file " + path + " is not a plain file"},
        {"the folder a link", [&] {
             ASSERT_EQ(::rmdir(folder.c_str()), 0);
             ASSERT_EQ(::symlink(tmp.path().c_str(), folder.c_str()), 0);
         },
         "File Error: The temporary folder " + folder + " is a link, not a folder of your own"},
        {"a full disk", [&] {
             disk = std::make_unique<twtest::SmallDisk>(1 << 20, folder);
             ASSERT_EQ(disk->error(), "");
             disk->fill();
         },
         "File Error: Disk full"},
    };
    w->RichTextBox1->setTextRTF("{\\rtf1 Dear \\b <First Name>\\b0 ,\\par bye}");
    w->RichTextBox1->KeyPress('a');  // a key typed: the letter's commands are enabled
    choose({2});
    const std::string first =
        classes[1].students[static_cast<std::size_t>(studentpicker()->chosen().front())].firstname;
    QAction* email = w->findChild<QAction*>(QStringLiteral("mnuemail"));
    ASSERT_TRUE(email);
    ASSERT_TRUE(email->isEnabled());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        twtest::spit(victim, "the victim's own text");
        opened = 0;
        sent.clear();
        boxes.shown.clear();
        k.plant();
        email->trigger();
        EXPECT_EQ(twtest::slurp(victim), "the victim's own text");
        if (k.message.empty()) {
            ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
            EXPECT_EQ(opened, 1);
            EXPECT_EQ(filename, path);
            EXPECT_EQ(sent, "Dear " + first + ",\r\nbye");
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text.toStdString(), k.message);
            EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
            EXPECT_EQ(opened, 0);
        }
        // Mended for the next case.
        disk.reset();
        struct stat st;
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            ::unlink(folder.c_str());
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        }
        ::unlink(path.c_str());
    }
    struct stat st;
    ASSERT_EQ(::lstat(old.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the old name is not the letter's any more";
    ::unlink(old.c_str());
}

TEST(Labels, PositionsOnARecordingPrinter)
{
    std::vector<Person> people;
    std::vector<std::string> names;
    for (int i = 0; i < 65; ++i) {
        names.push_back("L" + std::to_string(i));
    }
    for (int i = 0; i < 65; ++i) {
        people.push_back({"F", names[static_cast<std::size_t>(i)].c_str(), "1", "P", "Addr", "Town", "ST", "1"});
    }
    ClassRec c = classof(people);
    struct Case {
        int count;
        int pages;
        int lastrowlabels;
    };
    for (Case k : {Case{1, 1, 1}, Case{5, 1, 2}, Case{30, 1, 3}, Case{31, 2, 1}, Case{65, 3, 2}}) {
        SCOPED_TRACE(k.count);
        RecordingTarget t;
        t.setFontName(QStringLiteral("Arial"));
        t.setFontSize(10);
        const std::vector<StudentRec> chosen(c.students.begin() + 1, c.students.begin() + 1 + k.count);
        ASSERT_TRUE(printlabels(chosen, false, t));
        double cw = measurecolumnwidth(t.font());
        double lh = measuretextheight(t.font());
        int pages = 1;
        std::vector<const RecordingTarget::Op*> line1;
        for (const auto& op : t.ops) {
            if (op.kind == RecordingTarget::PageOp) ++pages;
            if (op.kind == RecordingTarget::TextOp && op.text.startsWith("F L")) line1.push_back(&op);
        }
        EXPECT_EQ(pages, k.pages);
        ASSERT_EQ(static_cast<int>(line1.size()), k.count);
        for (int n = 0; n < k.count; ++n) {
            int onpage = n % 30;
            EXPECT_NEAR(line1[n]->x, cw * (n % 3 == 0 ? 4 : n % 3 == 1 ? 48 : 92), 0.01) << n;
            EXPECT_NEAR(line1[n]->y, 720 + 1440 * (onpage / 3), 0.01) << n;
            EXPECT_EQ(line1[n]->text, QString::fromStdString("F " + names[static_cast<std::size_t>(n)]));
        }
        // The third line of the first label sits two text lines lower.
        for (const auto& op : t.ops) {
            if (op.kind == RecordingTarget::TextOp && op.text == "Town ST 1") {
                EXPECT_NEAR(op.y, 720 + 2 * lh, 0.01);
                break;
            }
        }
    }
    // Labels stand at their places on the sheet whatever origin a report left on the printer.
    twtest::SheetTarget moved;
    moved.setFontName(QStringLiteral("Arial"));
    moved.setFontSize(10);
    moved.setScaleOrigin(-720, -720);
    ASSERT_TRUE(printlabels({c.students[1]}, false, moved));
    EXPECT_NEAR(moved.onsheet["F L0"].x(), measurecolumnwidth(moved.font()) * 4, 0.01);
    EXPECT_NEAR(moved.onsheet["F L0"].y(), 720, 0.01);
    EXPECT_EQ(moved.ScaleLeft(), -720);  // the caller's origin comes back
    LabelLines parentlines = labellines(c.students[1], true);
    EXPECT_EQ(parentlines.line1, QStringLiteral("P"));
    LabelLines empty = labellines(StudentRec{}, false);
    EXPECT_EQ(empty.line3, QStringLiteral("  "));
}

// Labels of texts at their longest (names 30, address 50, city 15, zip 10) on Letter and A4 in two
// fonts at 10 and 12 points: each line of each label on its own line and inside its own label, the
// last label as wide as the others and as far from the sheet's edge as the first from the other
// (a line longer than its label is cut there). The same labels printed to
// a PDF file and read back word by word: the words measured are the words printed, each inside
// its label on the sheet.
TEST(Labels, LongestLinesStayOnTheirLabelAndLine)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    twtest::TempDir tmp;
    const std::vector<Person> people(3, Person{"Maximiliana", "Vanderberg-Whitmore", "WX7730481951",
                                               "Margaret Vanderberg-Whitmore",
                                               "4417 NW Huckleberry Mountain Road, Apartment 12",
                                               "Maple Ridge WWW", "WM", "97399-1234"});
    const ClassRec c = classof(people);
    for (int paper : {paperletter, papera4}) {
    for (const char* font : {"Times New Roman", "Arial"}) {
        for (double size : {10.0, 12.0}) {
            SCOPED_TRACE(std::string(font) + " " + std::to_string(size) + (paper == papera4 ? ", A4" : ", Letter"));
            RecordingTarget t;
            printer().reset();
            printer().setPaperSize(paper);
            t.setgeometry(printer().geometry());
            t.setFontName(font);
            t.setFontSize(size);
            ASSERT_TRUE(printlabels({c.students[1], c.students[2], c.students[3]}, false, t));
            const double lh = measuretextheight(t.font());
            const double cw = measurecolumnwidth(t.font());
            const double starts[] = {4 * cw, 48 * cw, 92 * cw};
            // Where each label ends: at the next one's start; the last as wide as the others and
            // no nearer the sheet's edge than the first label stands from the other edge.
            const double ends[] = {starts[1], starts[2], std::min(starts[2] + 44 * cw, t.ScaleWidth() - starts[0])};
            int texts = 0;
            for (const auto& op : t.ops) {
                if (op.kind != RecordingTarget::TextOp) {
                    continue;
                }
                ++texts;
                const int label = op.x < starts[1] - 1 ? 0 : op.x < starts[2] - 1 ? 1 : 2;
                EXPECT_NEAR(op.x, starts[label], 0.01) << op.text.toStdString();
                const double end = op.x + measuretextwidth(op.text.trimmed(), t.font());
                EXPECT_LE(end, ends[label] + 0.01) << op.text.toStdString();
                // The address is cut to its label: it reaches on into the last blank's width.
                if (op.text.startsWith(QLatin1String("4417"))) {
                    EXPECT_GT(end, ends[label] - measuretextwidth(QStringLiteral("W "), t.font()))
                        << op.text.toStdString() << " cut shorter than its label";
                }
                const double line = (op.y - 720) / lh;
                EXPECT_NEAR(line, std::round(line), 0.001) << op.text.toStdString();
                EXPECT_LE(line, 2.001) << op.text.toStdString() << " below its label's three lines";
            }
            EXPECT_EQ(texts, 9);

            printer().reset();
            printer().setPaperSize(paper);
            printer().setFontName(font);
            printer().setFontSize(size);
            const std::string pdf = tmp.file("labels.pdf");
            printer().setoutputfile(QString::fromStdString(pdf));
            ASSERT_TRUE(printlabels({c.students[1], c.students[2], c.students[3]}, false, printer()));
            double sheetwidth = 0;
            const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf, &sheetwidth);
            ASSERT_NEAR(sheetwidth, t.ScaleWidth() / twipsperpoint, 0.5) << "the printer's sheet is the recorded one (whole points)";
            QStringList measured, printed;
            for (const auto& op : t.ops) {
                if (op.kind == RecordingTarget::TextOp) {
                    measured << op.text.split(' ', Qt::SkipEmptyParts);
                }
            }
            for (const twtest::PdfWord& word : words) {
                printed << word.text;
                const double x = word.xmin * twipsperpoint;
                const int label = x < starts[1] - 10 ? 0 : x < starts[2] - 10 ? 1 : 2;
                EXPECT_GE(word.xmin, starts[label] / twipsperpoint - 0.5) << word.text.toStdString();
                EXPECT_LE(word.xmax, ends[label] / twipsperpoint + 0.5)
                    << word.text.toStdString() << " passes its label";
            }
            measured.sort();
            printed.sort();
            EXPECT_EQ(printed.join(' ').toStdString(), measured.join(' ').toStdString());
        }
    }
    }
    printer().reset();
}

TEST_F(WordProcessor, LabelsAskTheAddresseeAndKeepThePrinterFont)
{
    w->PrintLabels();
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("You must first choose the names of students."));
    choose({1, 2, 3});
    printer().setFontName(QStringLiteral("Courier New"));
    printer().setFontSize(12);
    w->PrintLabels();
    EXPECT_FALSE(w->Frame2->isHidden());
    w->Command2->click();  // Cancel prints nothing
    EXPECT_TRUE(w->Frame2->isHidden());
    EXPECT_FALSE(printer().jobopen());
    w->PrintLabels();
    w->parent->setChecked(true);
    printer().setoutputfile(path("labels.pdf"));
    w->Command1->click();
    EXPECT_TRUE(QFile::exists(path("labels.pdf")));
    EXPECT_EQ(printer().FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(printer().FontSize(), 12);
}

// The addressee question answered from the keyboard: each Alt letter chooses its own option or
// presses its own button, never the field bar's buttons that share the letter.
TEST_F(WordProcessor, TheAddresseeQuestionAnswersItsOwnAccelerators)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    choose({1, 2});
    studentpicker()->hide();
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->PrintLabels();
    ASSERT_FALSE(w->Frame2->isHidden());
    // A button's accelerator clicks it after its pressed look has shown.
    QTest::keyClick(w, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->parent->isChecked(); }, 2000));
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->student->isChecked(); }, 2000));
    EXPECT_FALSE(studentpicker()->isVisible());  // not the field bar's Select Students
    printer().setoutputfile(path("keys.pdf"));
    QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Frame2->isHidden(); }, 2000));
    const StudentRec& first = classes[1].students[1];
    EXPECT_TRUE(twtest::pdftext(path("keys.pdf").toStdString()).contains(fromclass(first.firstname).trimmed()));
    // The question answered, the field bar's letters are its own again.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return studentpicker()->isVisible(); }, 2000));
}

// The addressee chosen with the arrow keys: the keyboard starts on "Student", none chosen, and
// the arrow that moves it to "Parent" chooses the parent, whose name the labels then carry.
TEST_F(WordProcessor, TheAddresseeChosenWithAnArrowIsTheOneLabelled)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    choose({2});  // Ann Baker, whose parent is Mary Baker
    studentpicker()->hide();
    ASSERT_TRUE(twtest::activate(w));
    w->PrintLabels();
    ASSERT_FALSE(w->Frame2->isHidden());
    ASSERT_EQ(QApplication::focusWidget(), w->student) << twtest::focusname();
    EXPECT_FALSE(w->student->isChecked());
    twtest::press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), w->parent) << twtest::focusname();
    EXPECT_TRUE(w->parent->isChecked());
    printer().setoutputfile(path("arrow.pdf"));
    w->Command1->click();
    ASSERT_TRUE(w->Frame2->isHidden());
    const QString text = twtest::pdftext(path("arrow.pdf").toStdString());
    EXPECT_TRUE(text.contains("Mary Baker")) << text.toStdString();
    EXPECT_FALSE(text.contains("Ann Baker")) << text.toStdString();
}

// A full sheet of labels printed to a PDF file from the keyboard (Alt+P, Alt+S, Alt+C), read back
// word by word: three labels across, ten rows of one inch from half an inch down, each label
// starting at its column (5, 49, 93 of Arial 10, a column being the font's average character of
// 904.463/2048 em) and ending before the next label or the sheet's edge, every line whole.
TEST_F(WordProcessor, LabelsLandThreeAcrossOnALetterSheetOfThirty)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    std::vector<std::string> lasts;
    for (int i = 1; i <= 30; ++i) {
        lasts.push_back(QStringLiteral("Worthington%1").arg(i, 2, 10, QChar('0')).toStdString());
    }
    std::vector<Person> people;
    std::vector<int> all;
    for (int i = 0; i < 30; ++i) {
        people.push_back({"Annabelle", lasts[static_cast<std::size_t>(i)].c_str(), "1", "",
                          "4417 NW Huckleberry Mountain Rd", "Maple Ridge", "OR", "97399"});
        all.push_back(i + 1);
    }
    classes[1] = classof(people);
    choose(all);
    studentpicker()->hide();
    ASSERT_TRUE(twtest::activate(w));
    const QString pdf = path("sheet.pdf");
    dialogs.files = {pdf};
    twtest::pressaccess(Qt::Key_P);
    ASSERT_FALSE(w->Frame2->isHidden()) << "the addressee question";
    twtest::pressaccess(Qt::Key_S);
    EXPECT_TRUE(w->student->isChecked());
    twtest::pressaccess(Qt::Key_C);
    ASSERT_TRUE(w->Frame2->isHidden());
    ASSERT_EQ(dialogs.saves.size(), 1u) << "the job asks for its file once";

    const std::vector<QString> pages = twtest::pdfpages(pdf.toStdString());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].count("Maple Ridge OR 97399"), 30) << pages[0].toStdString();
    EXPECT_EQ(pages[0].count("4417 NW Huckleberry Mountain Rd"), 30) << pages[0].toStdString();

    double sheetwidth = 0, sheetheight = 0;
    const std::vector<twtest::PdfWord> words = twtest::pdfwords(pdf.toStdString(), &sheetwidth, &sheetheight);
    ASSERT_EQ(sheetwidth, 612);  // letter
    const double column = 10 * 904.463 / 2048;  // points
    const double starts[] = {4 * column, 48 * column, 92 * column, sheetwidth};
    // Each word to the label whose column it starts in, and the row its top stands in.
    std::vector<twtest::PdfWord> labels[10][3];
    for (const twtest::PdfWord& word : words) {
        const int row = static_cast<int>(std::floor((word.ymin + 1 - 36) / 72));
        int across = 0;
        while (across < 2 && word.xmin >= starts[across + 1] - 0.5) ++across;
        ASSERT_TRUE(row >= 0 && row < 10 && word.xmin >= starts[0] - 0.5)
            << word.text.toStdString() << " at " << word.xmin << ", " << word.ymin;
        labels[row][across].push_back(word);
    }
    for (int n = 0; n < 30; ++n) {
        const int row = n / 3, across = n % 3;
        SCOPED_TRACE("label " + std::to_string(n + 1));
        const std::vector<twtest::PdfWord>& label = labels[row][across];
        ASSERT_EQ(label.size(), 11u);  // 2 + 5 + 4 words on its three lines
        double left = sheetwidth, right = 0, bottom = 0;
        bool named = false;
        for (const twtest::PdfWord& word : label) {
            left = std::min(left, word.xmin);
            right = std::max(right, word.xmax);
            bottom = std::max(bottom, word.ymax);
            named = named || word.text == QString::fromStdString(lasts[static_cast<std::size_t>(n)]);
        }
        EXPECT_TRUE(named) << "the labels follow the chosen students' order";
        EXPECT_NEAR(left, starts[across], 0.5);
        EXPECT_LT(right, starts[across + 1]);
        EXPECT_LT(bottom, 36 + 72 * (row + 1));
    }
}

// Select Students (Alt+S) opens the picker, whose every button says what it does, to the eye (its
// caption, else a tip) and to a screen reader (its accessible name). Tab goes left to right as the
// teacher uses it: the list, the arrow into the chosen list and the one back, the chosen list,
// then the buttons below; so the keyboard alone chooses students and finishes.
TEST_F(WordProcessor, TheStudentPickerNamesItsArrowsAndTabsThroughThemBetweenTheLists)
{
    ASSERT_TRUE(twtest::activate(w));
    twtest::pressaccess(Qt::Key_S);
    frmstudents* p = studentpicker(false);
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitFor([p] { return p->isVisible(); }, 2000));
    ASSERT_TRUE(twtest::activate(p));
    for (QPushButton* b : p->findChildren<QPushButton*>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        if (b->text().isEmpty()) {
            EXPECT_FALSE(b->toolTip().isEmpty());
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->text(QAccessible::Name).trimmed().isEmpty());
    }
    ASSERT_EQ(twtest::focusname(), "orglist");
    const std::vector<std::string> stops = {"enter", "remove", "printlist", "allstudents", "clear", "finished", "orglist"};
    EXPECT_EQ(twtest::tabstops(Qt::Key_Tab, stops.size()), stops);
    std::vector<std::string> back(stops.rbegin() + 1, stops.rend());
    back.push_back(stops.back());
    EXPECT_EQ(twtest::tabstops(Qt::Key_Backtab, back.size()), back);

    twtest::press(Qt::Key_Down);  // the first name in the list, Adams
    twtest::press(Qt::Key_Tab);
    ASSERT_EQ(twtest::focusname(), "enter");
    twtest::press(Qt::Key_Space);
    twtest::press(Qt::Key_Tab);
    twtest::press(Qt::Key_Tab);
    ASSERT_EQ(twtest::focusname(), "printlist");
    twtest::pressaccess(Qt::Key_F);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->chosen(), std::vector<int>{2});
}

// A saved letter proposes its own name for the students' PDF files; names that would collide
// or reach outside the folder are made safe, and a cancelled name stops the run.
TEST_F(WordProcessor, StudentLetterPdfNamesFollowTheLetterAndTheStudent)
{
    classes[1] = classof({{"Ann", "Baker", "300", "", "", "", "", ""},
                          {"Al", "Baker", "301", "", "", "", "", ""},
                          {"Eve", "Zz/../x:y", "302", "", "", "", "", ""}});
    w->RichTextBox1->setTextRTF("{\\rtf1\\ansi Dear <First Name>,\\par}");
    emit w->ComboFields->activated(1);
    dialogs.files = {path("Trip.rtf")};
    ASSERT_TRUE(w->SaveAs());
    choose({1, 2, 3});
    dialogs.saves.clear();
    dialogs.files = {path("a.pdf"), std::nullopt};
    w->PrintStudentLetters();
    ASSERT_EQ(dialogs.saves.size(), 2u);  // the cancel stopped the run before the third letter
    std::set<QString> names;
    for (const auto& req : dialogs.saves) {
        EXPECT_EQ(QFileInfo(req.filename).absolutePath(), QFileInfo(path("Trip.rtf")).absolutePath());
        names.insert(QFileInfo(req.filename).fileName());
    }
    EXPECT_EQ(names, (std::set<QString>{"Trip_Baker.pdf", "Trip_Baker_2.pdf"}));
    EXPECT_TRUE(QFile::exists(path("a.pdf")));
    dialogs.saves.clear();
    choose({3});
    dialogs.files = {std::nullopt};
    w->PrintStudentLetters();
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(QFileInfo(dialogs.saves[0].filename).fileName(), "Trip_Zz.xy.pdf");
    EXPECT_TRUE(printer().outputfile().isEmpty());
}

TEST_F(WordProcessor, MergedLettersPrintedToPdfEachStudentOnHisOwnPage)
{
    ASSERT_TRUE(twtest::installed("pdftotext"));
    w->RichTextBox1->setTextRTF(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 Dear <Parent's Name>,\\par"
        "\\b <First Name> <Last Name>\\b0  (ID <ID Number>) lives at <Street Address>, <City> <State> <Zip Code>.\\par}");
    emit w->ComboFields->activated(1);  // a merge letter now
    choose({1, 2, 3});
    dialogs.files = {path("l1.pdf"), path("l2.pdf"), path("l3.pdf")};
    printer().setFontName(QStringLiteral("Courier New"));
    printer().setFontSize(9);
    w->PrintStudentLetters();
    // The teacher's report font is back after the letters.
    EXPECT_EQ(printer().FontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(printer().FontSize(), 9);
    std::vector<int> order = studentpicker()->chosen();
    ASSERT_EQ(order.size(), 3u);
    // Without a printer each letter asks for its PDF file, offering a name made from the
    // student's name (as the saved letters are named) and naming the student in the title.
    ASSERT_EQ(dialogs.saves.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const StudentRec& s = classes[1].students[static_cast<std::size_t>(order[static_cast<std::size_t>(n)])];
        const FileDialogRequest& req = dialogs.saves[static_cast<std::size_t>(n)];
        EXPECT_EQ(QFileInfo(req.filename).fileName(), "Letter_" + fromclass(s.lastname) + ".pdf");
        EXPECT_TRUE(req.title.contains(fromclass(s.firstname) + " " + fromclass(s.lastname))) << req.title.toStdString();
        EXPECT_EQ(req.defaultext, QStringLiteral("pdf"));
    }
    EXPECT_TRUE(printer().outputfile().isEmpty());  // the next job asks again
    for (int n = 0; n < 3; ++n) {
        QString text = twtest::pdftext(path(("l" + std::to_string(n + 1) + ".pdf").c_str()).toStdString());
        const StudentRec& s = classes[1].students[static_cast<std::size_t>(order[static_cast<std::size_t>(n)])];
        SCOPED_TRACE(s.lastname);
        EXPECT_EQ(text.count(QChar('\f')), 1) << text.toStdString();  // one page
        EXPECT_TRUE(text.contains(fromclass(s.firstname) + " " + fromclass(s.lastname))) << text.toStdString();
        EXPECT_TRUE(text.contains("(ID " + fromclass(s.id) + ")")) << text.toStdString();
        EXPECT_TRUE(text.contains(fromclass(s.city))) << text.toStdString();
        EXPECT_FALSE(text.contains("<")) << text.toStdString();
    }
}

}  // namespace

namespace {

// Enter held on what the teacher chooses in the word processor: a menu's item, reached by its
// menu's letter (Alt+F, Alt+E) and highlighted, and an entry of the field names list opened by
// Alt+Down. The press chooses once; the key's repeats, which go to the window the choice opened
// (the Save dialog, as the teacher sees it, or the Find and Replace Portal) or back to the
// letter, do nothing there until the key is let go: no Save pressed, no letter written, no Find
// Next, no line breaks typed.
TEST_F(WordProcessor, AHeldEnterOnAMenuItemOrAFieldDoesOneThing)
{
    // A box that comes for real (Qt's own "already exists" question, a refusal) is noted and shut.
    twtest::RealBoxes real;
    struct Case {
        const char* what;
        Qt::Key menu;          // the menu's letter with Alt (none: the field names list)
        const char* item;      // the item highlighted in it
        bool savedialog;       // the item opens a Save dialog (else a portal, or nothing)
        const char* letter;    // the letter's text after
    };
    const Case cases[] = {
        {"File > Save Student Letters", Qt::Key_F, "mnusavest", true, "Dear <First Name>"},
        {"File > Print Student Letters", Qt::Key_F, "mnuPrint", true, "Dear <First Name>"},
        {"Edit > Find and Replace", Qt::Key_E, "mnuFind", false, "Dear <First Name>"},
        {"the field names list, <First Name>", Qt::Key_unknown, nullptr, false, "Dear <First Name><First Name>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(twtest::activate(w));
        w->RichTextBox1->setText(QString());
        w->RichTextBox1->setFocus(Qt::MouseFocusReason);
        twtest::typekeys(QStringLiteral("Dear <First Name>"));
        // Saved as the teacher's letter, whose name the Save dialog of the students' letters offers.
        dialogs.files = {path("letter1.RTF")};
        ASSERT_TRUE(w->Save());
        dialogs.files.clear();  // asked once only, for a letter never saved
        choose({1});
        ASSERT_TRUE(twtest::activate(w));
        w->RichTextBox1->setFocus(Qt::MouseFocusReason);
        boxes.shown.clear();
        real.texts.clear();
        int savedialogs = 0;
        int portals = 0;
        auto held = [&](QWidget& opened, QLineEdit* box) {
            ASSERT_TRUE(twtest::activate(&opened));
            const QString was = box->text();
            twtest::keyrepeats(Qt::Key_Return, 25);
            EXPECT_TRUE(opened.isVisible()) << "the repeats shut the window";
            EXPECT_EQ(box->text(), was);
            EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
            EXPECT_TRUE(real.texts.empty()) << real.texts.front();
            twtest::keyup(Qt::Key_Return);
        };
        dialogs.drive = [&](QFileDialog& d) {
            ++savedialogs;
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(name);
            held(d, name);
        };
        ScriptedModal modal([&](QDialog& d) {
            ++portals;
            ASSERT_EQ(d.objectName(), QStringLiteral("frmreplace"));
            auto* find = d.findChild<QLineEdit*>(QStringLiteral("Text1"));
            ASSERT_TRUE(find);
            held(d, find);
        });
        if (c.item) {
            twtest::press(c.menu, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu) << "no menu opened";
            QAction* item = w->menuitem(c.item);
            ASSERT_TRUE(item && item->isEnabled());
            menu->setActiveAction(item);
            twtest::keydown(Qt::Key_Return);
            if (!c.savedialog && portals == 0) {
                twtest::keyup(Qt::Key_Return);
            }
        } else {
            w->ComboFields->setFocus(Qt::TabFocusReason);
            twtest::press(Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QApplication::activePopupWidget()) << "Alt+Down opened no list";
            while (w->ComboFields->view()->currentIndex().data().toString() != QLatin1String("<First Name>")) {
                twtest::heldkey(true, Qt::Key_Down, Qt::NoModifier, false);
                twtest::heldkey(false, Qt::Key_Down, Qt::NoModifier, false);
                ASSERT_LT(w->ComboFields->view()->currentIndex().row(), w->ComboFields->count() - 1);
            }
            twtest::keydown(Qt::Key_Return);
            EXPECT_EQ(twtest::focusname(), "RichTextBox1");
            twtest::keyrepeats(Qt::Key_Return, 20);
            twtest::keyup(Qt::Key_Return);
        }
        dialogs.drive = nullptr;
        EXPECT_EQ(savedialogs, c.savedialog ? 1 : 0);
        EXPECT_EQ(portals, c.item && !c.savedialog ? 1 : 0);
        EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
        EXPECT_EQ(w->RichTextBox1->Text().toStdString(), c.letter);
        const QStringList written =
            QDir(QString::fromStdString(tmp.path())).entryList({"*.RTF", "*.rtf", "*.TXT", "*.pdf"}, QDir::Files);
        EXPECT_EQ(written, QStringList{"letter1.RTF"}) << written.join(", ").toStdString();
    }
}

}  // namespace

// The program closing asks about a letter changed and not saved once, with the word processor in
// front (not minimised behind the frame), naming the letter's file when it has one. Cancel, or a
// Yes whose Save As is cancelled, keeps the letter and stops the closing; No, or a Yes that saved
// it, lets the program go on, and the window then closes with no second question.
TEST_F(WordProcessor, TheProgramClosingAsksOnceInFrontAndCancelStopsIt)
{
    struct Case {
        const char* what;
        bool ownfile;  // the letter was saved once as own.rtf
        int answer;
        std::vector<std::optional<QString>> saveas;
        bool mayclose;
        bool written;  // the letter as typed is in a file afterwards
    };
    const Case cases[] = {
        {"Cancel", false, mb::Cancel, {}, false, false},
        {"No", false, mb::No, {}, true, false},
        {"Yes, Save As cancelled", false, mb::Yes, {std::nullopt}, false, false},
        {"Yes, saved as", false, mb::Yes, {QStringLiteral("kept.rtf")}, true, true},
        {"its own file, Cancel", true, mb::Cancel, {}, false, false},
        {"its own file, Yes", true, mb::Yes, {}, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QFile::remove(path("own.rtf"));
        QFile::remove(path("kept.rtf"));
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        w = new frmwrdproc;
        w->show();
        type(QStringLiteral("Dear all"));
        if (k.ownfile) {
            dialogs.files = {path("own.rtf")};
            w->menuitem("mnusaveas")->trigger();
            ASSERT_EQ(w->letterpath(), path("own.rtf"));
        }
        type(QStringLiteral(", welcome"));
        w->showMinimized();
        boxes.shown.clear();
        boxes.answers = {k.answer};
        dialogs.files.clear();
        for (const auto& f : k.saveas) {
            dialogs.files.push_back(f ? std::optional<QString>(path(f->toLatin1().constData())) : std::nullopt);
        }
        bool infront = false;
        boxes.asking = [&](const ShownBox&) { infront = w && w->isVisible() && !w->isMinimized(); };
        EXPECT_EQ(mayclosefree(), k.mayclose);
        boxes.asking = nullptr;
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  QStringLiteral("Data has been changed. Save File?  ") + (k.ownfile ? path("own.rtf") : QString()));
        EXPECT_EQ(boxes.shown[0].flags, mb::YesNoCancel | mb::Question);
        EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
        EXPECT_TRUE(infront) << "asked behind the frame";
        const QString file = k.ownfile ? path("own.rtf") : path("kept.rtf");
        EXPECT_EQ(QFile::exists(file) && twtest::slurp(file.toStdString()).find("Dear all, welcome") != std::string::npos,
                  k.written);
        if (!k.mayclose) {
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_TRUE(w->changed());
            EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear all, welcome"));
            continue;
        }
        closefreewindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w) << "the word processor stayed open";
        EXPECT_EQ(boxes.shown.size(), 1u) << "asked a second time";
    }
}
