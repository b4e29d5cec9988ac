// Texts typed and pasted into the student and grade portals of the running frame reach the
// class file as the teacher saw them: a character the file cannot hold is refused with a note,
// a paste longer than the file keeps is cut with a note, and the grade-title import stops at a
// field too long, as the roster import does.
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string_view>

#include "core/classfile.h"
#include "core/textimport.h"
#include "mainwindow/windowtest.h"
#include "platform/clipboard.h"
#include "platform/listbox.h"
#include "platform/textguard.h"
#include "records/frmmarks.h"
#include "records/gradeimport.h"
#include "records/install.h"
#include "support/ownlimit.h"
#include "support/keyboard.h"

namespace {

using namespace tw;

class TypedTexts : public twtest::WindowTest {
protected:
    Clipboard::Scripted clip;
    Form1* w = nullptr;
    int slot = 0;
    std::string path;

    void SetUp() override
    {
        WindowTest::SetUp();
        installrecordsportals();
        for (const char* n : {"frmAdd", "frmEdit", "frmMarks"}) {
            openers.insert(n);
        }
        nameid = 68;
        start();
        path = writeclass("T.TLK", twtest::smallclass());
        w = openfile(path);
        ASSERT_TRUE(w);
        slot = w->slot();
    }

    ClassRec& cls() { return classes[slot]; }

    // Chooses the student at `index` of the Edit portal's list, as a click there does.
    static void choose(QDialog& d, int index)
    {
        auto* list = d.findChild<ListBox*>(QStringLiteral("List1"));
        ASSERT_TRUE(list);
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(list, &in);
        list->setListIndex(index);
    }

    ClassRec saved()
    {
        w->command("mnusave");
        return readback(path);
    }

    // The notes about left-out text, in order: "letters" or "cut".
    std::string notes() const
    {
        std::string out;
        for (const ShownBox& b : boxes.shown) {
            out += out.empty() ? "" : ",";
            out += b.text.contains(QStringLiteral("cannot be kept in a class file")) ? "letters"
                   : b.text.contains(QStringLiteral(" at most ")) ? "cut"
                                                                  : b.text.toStdString();
        }
        return out;
    }
};

TEST_F(TypedTexts, AddStudentRefusesLettersTheFileLacksAndCutsALongComment)
{
    ScriptedModal modal([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        auto* comment = d.findChild<QPlainTextEdit*>(QStringLiteral("comments"));
        ASSERT_EQ(QApplication::focusWidget(), d.findChild<QLineEdit*>(QStringLiteral("lastname")));
        twtest::type(QStringLiteral(u"Wiśniewski"));
        twtest::press(Qt::Key_Tab);
        twtest::type(QStringLiteral(u"Łukasz"));
        twtest::press(Qt::Key_Tab);
        twtest::type(QStringLiteral("400"));
        twtest::press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), comment);
        twtest::paste(QString(70000, QLatin1Char('c')));
        EXPECT_EQ(comment->toPlainText().size(), storedmax);
        click(d, "Exitt0");
    });
    w->command("mnuAdd");
    EXPECT_EQ(notes(), "cut") << "typed letters are refused as keys, without a note";
    ASSERT_EQ(cls().nstudents, 4);
    const ClassRec back = saved();
    const StudentRec* s = nullptr;
    for (int i = 1; i <= back.nstudents; ++i) {
        if (back.students[i].id == "400") {
            s = &back.students[i];
        }
    }
    ASSERT_TRUE(s);
    EXPECT_EQ(s->lastname, "Winiewski");  // what the box showed, and no "?"
    EXPECT_EQ(s->firstname, "ukasz");
    EXPECT_EQ(s->comment, std::string(storedmax, 'c'));
    EXPECT_EQ(boxes.shown.size(), 1u) << "the save itself says nothing";
}

TEST_F(TypedTexts, EditPortalCommentTakesNoMoreThanTheFileKeeps)
{
    for (int i = 1; i <= cls().nstudents; ++i) {
        if (cls().students[i].id == "300") {
            cls().students[i].comment = "Line one";
        }
    }
    // Typed line breaks are kept as CR LF: each takes two of the 65,535 bytes.
    clip.text = QStringLiteral("\n") + QString(70000, QLatin1Char('d'));
    ScriptedModal modal([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        choose(d, 1);  // Baker, second in name order
        auto* comment = d.findChild<QPlainTextEdit*>(QStringLiteral("comment"));
        ASSERT_EQ(comment->toPlainText(), "Line one");
        QTextCursor c = comment->textCursor();
        c.movePosition(QTextCursor::End);
        comment->setTextCursor(c);
        click(d, "paste");
        ASSERT_EQ(QApplication::focusWidget(), comment);
        twtest::type(QStringLiteral(u"őx"));  // a letter the file lacks, then a key past the limit
        EXPECT_EQ(comment->toPlainText().size(), storedmax - 1) << "a break is one character here, two in the file";
        // The cut paste is one step: one undo brings back the comment before it, one redo the paste.
        twtest::press(QKeySequence::Undo);
        EXPECT_EQ(comment->toPlainText(), "Line one");
        twtest::press(QKeySequence::Redo);
        EXPECT_EQ(comment->toPlainText().size(), storedmax - 1);
        click(d, "exit0");
    });
    w->command("mmucomment");
    EXPECT_EQ(notes(), "cut") << "the typed keys are refused without a note, undo and redo say nothing";
    const ClassRec back = saved();
    int baker = 0;
    for (int i = 1; i <= back.nstudents; ++i) {
        baker = back.students[i].id == "300" ? i : baker;
    }
    ASSERT_GT(baker, 0);
    const std::string& kept = back.students[baker].comment;
    EXPECT_EQ(kept.size(), storedmax);
    EXPECT_EQ(kept.substr(0, 10), "Line one\r\n");
    EXPECT_EQ(kept.find_first_not_of('d', 10), std::string::npos);
}

TEST_F(TypedTexts, TheMarkGridRefusesALetterTheFileLacks)
{
    QStringList hints;
    ScriptedModal modal([&](QDialog& d) {
        auto* f = qobject_cast<frmMarks*>(&d);
        ASSERT_TRUE(f);
        ASSERT_TRUE(twtest::activate(&d));
        f->Title->setFocus();
        twtest::type(QStringLiteral("Quiz"));
        f->code->setFocus();
        twtest::type(QStringLiteral(u"Qż"));
        hints << twtest::hint();
        for (int r = 1; r <= 3; ++r) {
            f->Grid1->setFocus();
            f->Grid1->setSelection(r, 2, r, 2);
            twtest::type(r == 2 ? QStringLiteral(u"8ğ") : QStringLiteral("70"));
            if (r == 2) {
                hints << twtest::hint();
                twtest::type(QStringLiteral("5"));
            }
        }
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "85");
        EXPECT_EQ(f->code->text(), "Q");
        f->mvalue->setText(QStringLiteral("100"));
        click(d, "exit");
    });
    w->command("mnuMarks");
    EXPECT_EQ(hints, QStringList({QStringLiteral(u"The character \"ż\" cannot be kept in a class file."),
                                  QStringLiteral(u"The character \"ğ\" cannot be kept in a class file.")}));
    EXPECT_EQ(notes(), "") << "typed keys are refused without a note";
    ASSERT_EQ(cls().ntitles, 3);
    EXPECT_EQ(cls().titles[3].code, "Q");
    std::string marks;
    for (int i = 1; i <= 3; ++i) {
        marks += cls().students[i].grades[3] + ";";
    }
    EXPECT_EQ(marks, "70;85;70;");  // rows in name order: Adams, Baker, Cole
}

// Keys the guard refused changed nothing: Cancel asks no question and the class stays as it was.
TEST_F(TypedTexts, RefusedKeysInTheEditPortalAreNoChange)
{
    cls().changed = 0;
    ScriptedModal modal([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        choose(d, 0);
        auto* id = d.findChild<QLineEdit*>(QStringLiteral("id"));
        id->setText(QStringLiteral("123456789012"));  // full: a key past it is refused as well
        for (const char* name : {"lastname", "firstname", "id", "comment"}) {
            auto* box = d.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(box) << name;
            box->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), box) << name;
            twtest::type(std::string_view(name) == "id" ? QStringLiteral("7") : QStringLiteral(u"ŁŻ"));
        }
        click(d, "cancel");
        EXPECT_FALSE(d.isVisible());
    });
    w->command("mnuEdit");
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(cls().changed, 0);
}

// The Add portal's comment walks back and forth through its history as a box without the guard
// does: a refused letter never was, a line break within a paragraph is one, a paste is a step.
TEST_F(TypedTexts, AddPortalCommentUndoesAsABoxWithoutTheGuard)
{
    QStringList said;
    static QStringList* sink = nullptr;
    sink = &said;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { sink->append(m); });
    auto typing = [](bool refused) {
        twtest::type(QStringLiteral("Hello"));
        twtest::press(Qt::Key_Return, Qt::ShiftModifier);
        twtest::type(QStringLiteral("World"));
        if (refused) {
            twtest::type(QStringLiteral(u"Ł"));
        }
        twtest::press(Qt::Key_Return);
        twtest::type(QStringLiteral(u"Zoë"));
        twtest::paste(QStringLiteral("two\nlines"));
    };
    auto walk = [](const QPlainTextEdit* box) {
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            twtest::press(QKeySequence::Undo);
            seen << box->toPlainText();
        }
        for (int i = 0; i < 5; ++i) {
            twtest::press(QKeySequence::Redo);
            seen << box->toPlainText();
        }
        return seen;
    };
    QPlainTextEdit plain;
    ASSERT_TRUE(twtest::activate(&plain));
    plain.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &plain);
    typing(false);
    const QStringList want = walk(&plain);
    plain.close();
    QStringList got;
    ScriptedModal modal([&](QDialog& d) {
        ASSERT_TRUE(twtest::activate(&d));
        auto* comment = d.findChild<QPlainTextEdit*>(QStringLiteral("comments"));
        comment->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), comment);
        typing(true);
        EXPECT_EQ(comment->toPlainText(), plain.toPlainText());
        got = walk(comment);
        click(d, "cancel");
    });
    w->command("mnuAdd");
    qInstallMessageHandler(before);
    EXPECT_EQ(got, want);
    EXPECT_EQ(notes(), "") << "undo and redo say nothing";
    for (const QString& m : said) {
        EXPECT_FALSE(m.contains(QStringLiteral("QTextCursor"))) << m.toStdString();
    }
}

// Boxes of the add and grade portals with a limit of their own below what the file keeps, each
// with that limit as it stands when the teacher pastes.
struct OwnLimitBox {
    const char* name;
    const char* command;  // the menu command that opens the portal
    const char* box;
    int limit;
    const char* other = nullptr;  // a box typed into first, that the limit depends on
    const char* othertext = nullptr;
};

const OwnLimitBox ownlimits[] = {
    {"AddLastName", "mnuAdd", "lastname", 30},
    {"AddLastNameBesideAFirstName", "mnuAdd", "lastname", 27, "firstname", "Ann"},
    {"AddFirstNameBesideALastName", "mnuAdd", "firstname", 19, "lastname", "Fairweather"},
    {"AddID", "mnuAdd", "id", 12},
    {"AddState", "mnuAdd", "state", 2},
    {"AddZip", "mnuAdd", "zip", 10},
    {"AddParent", "mnuAdd", "parent", 30},
    {"GradeTitle", "mnuMarks", "Title", 50},
    {"GradeCode", "mnuMarks", "code", 3},
    {"GradeFillValue", "mnuMarks", "Text1", 5},
};

void PrintTo(const OwnLimitBox& k, std::ostream* os) { *os << k.name; }

class OwnLimits : public TypedTexts, public ::testing::WithParamInterface<OwnLimitBox> {};

TEST_P(OwnLimits, APastePastTheLimitKeepsItWithANote)
{
    const OwnLimitBox& k = GetParam();
    ScriptedModal modal([&](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QString::fromLatin1(k.box));
        ASSERT_TRUE(box) << k.box;
        if (k.other) {
            QTest::keyClicks(d.findChild<QLineEdit*>(QString::fromLatin1(k.other)), QString::fromLatin1(k.othertext));
        }
        twtest::checkownlimit(box, k.limit, boxes);
        boxes.answer(mb::Yes);
        d.reject();
    });
    w->command(k.command);
    EXPECT_EQ(modal.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Portals, OwnLimits, ::testing::ValuesIn(ownlimits),
                         [](const auto& info) { return std::string(info.param.name); });

// The grade-title import refuses a field longer than the file keeps at its line, as a mark the
// grid would not take, and enters none of the marks read before it.
struct LongImport {
    const char* name;
    int opcode;
    int layout;
    std::string text;
    int line;
};

const std::string huge(maxtextbytes + 1, '9');

class GradeImportLimit : public TypedTexts, public ::testing::WithParamInterface<LongImport> {};

TEST_P(GradeImportLimit, RefusedAtItsLineWithNothingEntered)
{
    const LongImport& k = GetParam();
    const std::string file = data.file("marks.txt");
    twtest::spit(file, k.text);
    opcode = k.opcode;
    actioncode = k.layout;
    textfile = file;
    ScriptedModal modal([&](QDialog& d) {
        auto* f = qobject_cast<frmMarks*>(&d);
        ASSERT_TRUE(f);
        // Rows in name order: Adams 200, Baker 300, Cole 100.
        EXPECT_EQ(f->Grid1->TextMatrix(2, 2), "NEW") << "read before the long field, not entered";
        EXPECT_EQ(f->Grid1->TextMatrix(3, 2), "NEW") << "the long field is not taken";
        boxes.answer(mb::Yes);
        click(d, "cancel");
    });
    openportal("frmMarks");
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "File Error: Line " + std::to_string(k.line) +
                  " does not hold one student's ID or name and one mark that could be typed into the "
                  "grade grid (a mark has at most 5 characters, without a Tab or other control "
                  "character). Nothing was imported.");
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(fileerror, errbadmark);
    opcode = 0;
}

const LongImport longimports[] = {
    {"Tab", 511, 64, "300\t91\r\n\r\n100\t" + huge + "\r\n200\t5\r\n", 3},
    {"Columns", 511, 40, "300          91\n100          " + huge + "\n", 2},
    {"Quotes", 511, 50, "'300' '91'\r'100' '" + huge + "'\r", 2},
    {"CommaFieldsOverLines", 511, 70, "300\r\n91\r\n100,\"" + huge + "\"\r\n", 3},
    {"ByName", 521, 64, "Baker Ann\t91\r\nCole Cy\t" + huge + "\r\n", 2},
};

INSTANTIATE_TEST_SUITE_P(Layouts, GradeImportLimit, ::testing::ValuesIn(longimports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
