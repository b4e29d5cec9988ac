// The guard of stored texts: what it keeps of a typed or pasted text, what it tells the
// teacher, and the boxes and grid cells it guards.
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "support/typeletters.h"

namespace {

using namespace tw;

const QString polish = QStringLiteral(u"Wiśniewski, Łukasz");

struct FitCase {
    const char* name;
    QString text;
    qsizetype end;  // where the typing or paste ended
    qsizetype limit;
    int breakbytes;
    QString kept;
    qsizetype keptend;
    QString letters;
    qsizetype cut;
};

const FitCase fitcases[] = {
    {"PlainTextStays", QStringLiteral("Baker, Ann"), 10, storedmax, 1, QStringLiteral("Baker, Ann"), 10, {}, 0},
    {"TheCodePageStays", QStringLiteral(u"Œuvre “é” – €5 ½ Ÿ š"), 0, storedmax, 1,
     QStringLiteral(u"Œuvre “é” – €5 ½ Ÿ š"), 0, {}, 0},
    {"LettersOutsideTheCodePageGo", polish, 18, storedmax, 1, QStringLiteral("Winiewski, ukasz"), 16,
     QStringLiteral(u"śŁ"), 0},
    {"EachLetterNamedOnce", QStringLiteral(u"ąbąc"), 4, storedmax, 1, QStringLiteral("bc"), 2, QStringLiteral(u"ą"), 0},
    {"ACharacterBeyondTheBasicPlaneIsOne", QStringLiteral(u"a😀b"), 1, storedmax, 1, QStringLiteral("ab"), 1,
     QStringLiteral(u"😀"), 0},
    {"AtTheLimit", QStringLiteral("abcde"), 5, 5, 1, QStringLiteral("abcde"), 5, {}, 0},
    {"OneOverIsCutFromWhatWasTyped", QStringLiteral("abcdef"), 6, 5, 1, QStringLiteral("abcde"), 5, {}, 1},
    {"APasteInTheMiddleLosesItsEnd", QStringLiteral("abXYZcd"), 5, 5, 1, QStringLiteral("abXcd"), 3, {}, 2},
    {"DroppedLettersTakeNoRoom", QStringLiteral(u"abśc"), 4, 3, 1, QStringLiteral("abc"), 3, QStringLiteral(u"ś"), 0},
    {"ABreakKeptAsCrLfTakesTwo", QStringLiteral("a\nb"), 3, 3, 2, QStringLiteral("a\n"), 2, {}, 1},
    {"TooLongBeforeTheTypingIsCutAtItsEnd", QStringLiteral("abcdefg"), 0, 4, 1, QStringLiteral("abcd"), 0, {}, 3},
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, KeepsWhatTheFileHolds)
{
    const FitCase& k = GetParam();
    QString t = k.text;
    qsizetype end = k.end;
    LeftOut l = fitstored(t, end, k.limit, k.breakbytes);
    EXPECT_EQ(t, k.kept);
    EXPECT_EQ(end, k.keptend);
    EXPECT_EQ(l.letters, k.letters);
    EXPECT_EQ(l.cut, k.cut);
    EXPECT_EQ(fromclass(toclass(t)), t);  // what is kept reaches the file as it shows
}

INSTANTIATE_TEST_SUITE_P(Texts, Fit, ::testing::ValuesIn(fitcases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextGuard, TheNoteNamesTheLettersAndWhatWasCut)
{
    LeftOut l;
    l.letters = QStringLiteral(u"śŁ");
    l.cut = 4465;
    const QString m = leftoutmessage(l, storedmax);
    EXPECT_TRUE(m.contains(QStringLiteral(u"\"ś\", \"Ł\""))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("65,535 characters"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("4,465 characters were left out"))) << m.toStdString();
    EXPECT_EQ(leftoutmessage({}, storedmax), QString());

    ScriptedMsgBox boxes;
    tellleftout({}, storedmax);
    EXPECT_TRUE(boxes.shown.empty());
    tellleftout(l, storedmax);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, m);
    EXPECT_EQ(boxes.shown[0].flags, mb::Exclamation);
    EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
}

TEST(TextGuard, ATypedCellTakesWhatFits)
{
    ScriptedMsgBox boxes;
    EXPECT_EQ(admittyped(QStringLiteral("7"), 3, 5), "7");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(admittyped(QStringLiteral("7"), 5, 5), "");
    EXPECT_EQ(admittyped(QStringLiteral(u"ł"), 0), "");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("at most 5 characters")));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral(u"\"ł\"")));
}

// Pastes `text` into the box as the teacher does: through the clipboard and Ctrl+V.
void paste(QWidget* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The one-line box, typed into and pasted into as the teacher does.
class LineBox : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;
    QLineEdit box;

    void paste(const QString& text) { ::paste(&box, text); }
};

TEST_F(LineBox, ALetterTheFileLacksIsRefusedWithANote)
{
    guardtext(&box);
    box.show();
    twtest::typeletters(&box, polish);
    EXPECT_EQ(box.text(), "Winiewski, ukasz");
    ASSERT_EQ(boxes.shown.size(), 2u);  // one note for each refused key
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"ś\"")));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral(u"\"Ł\"")));
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    twtest::typeletters(&box, QStringLiteral(u"é€"));  // windows-1252 has both
    EXPECT_EQ(box.text(), QStringLiteral(u"Winiewski, ukaszé€"));
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(LineBox, APasteTooLongIsCutToTheLimitWithANote)
{
    guardtext(&box);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("ab"));
    box.setCursorPosition(1);
    paste(QString(70000, QLatin1Char('x')));
    ASSERT_EQ(box.text().size(), storedmax);
    EXPECT_TRUE(box.text().startsWith(QLatin1String("ax")));
    EXPECT_TRUE(box.text().endsWith(QLatin1String("xb")));  // the text after the paste stays
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("4,467 characters were left out")))
        << boxes.shown[0].text.toStdString();
    box.end(false);
    QTest::keyClick(&box, Qt::Key_Y);  // full: the key is refused, and the teacher told so
    EXPECT_EQ(box.text().size(), storedmax);
    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(LineBox, ABoxKeepsItsOwnLimitAndValidator)
{
    box.setMaxLength(15);
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^~]*")), &box));
    guardtext(&box);
    box.show();
    twtest::typeletters(&box, QStringLiteral(u"Labś~"));
    EXPECT_EQ(box.text(), "Lab");
    ASSERT_EQ(boxes.shown.size(), 1u);  // the "~" was the validator's, without a note
    paste(QStringLiteral(u"ščř"));
    EXPECT_EQ(box.text(), QStringLiteral(u"Labš"));  // windows-1252 has "š"
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral(u"\"č\", \"ř\""))) << boxes.shown[1].text.toStdString();
    // Its own limit: a paste past it keeps exactly 15, with one note for all it left out; a
    // letter the file lacks takes no room.
    paste(QStringLiteral(u"0123456789ł-abc"));
    EXPECT_EQ(box.text(), QStringLiteral(u"Labš0123456789-"));
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[2].text.toStdString(),
              "The character \"ł\" cannot be kept in a class file and was left out. A class file holds the letters "
              "and signs of the Western European languages only.\n\nThis box holds at most 15 characters, as much "
              "as the class file keeps for it. 3 characters were left out.");
}

// A box with a maximum length of its own: however a text arrives, what goes past the limit is
// cut from what just came in, and one note says how much went.
struct Arrival {
    const char* name;
    std::function<void(QLineEdit&, const QString&)> put;
};

const Arrival arrivals[] = {
    {"Pasted", [](QLineEdit& b, const QString& t) { paste(&b, t); }},
    {"Dropped",
     [](QLineEdit& b, const QString& t) {
         QMimeData mime;
         mime.setText(t);
         const QPoint at(b.width() - 2, b.height() / 2);  // after the text there
         QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&b, &enter);
         ASSERT_TRUE(enter.isAccepted());
         QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&b, &drop);
     }},
    {"Inserted", [](QLineEdit& b, const QString& t) { b.insert(t); }},
    {"SetByTheProgram", [](QLineEdit& b, const QString& t) { b.setText(b.text() + t); }},
};

void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

class OwnLimit : public ::testing::TestWithParam<Arrival> {};

TEST_P(OwnLimit, WhatGoesPastTheLimitIsCutWithOneNote)
{
    ScriptedMsgBox boxes;
    QLineEdit box;
    box.setMaxLength(8);
    guardtext(&box);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("ab"));
    GetParam().put(box, QStringLiteral("cdefgh"));  // exactly the limit: nothing to tell
    EXPECT_EQ(box.text(), "abcdefgh");
    EXPECT_TRUE(boxes.shown.empty());
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("ab"));
    GetParam().put(box, QStringLiteral(u"0123ł456789"));
    EXPECT_EQ(box.text(), "ab012345");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"ł\"")));
    EXPECT_TRUE(boxes.shown[0].text.endsWith(
        QStringLiteral("This box holds at most 8 characters, as much as the class file keeps for it. "
                       "4 characters were left out.")))
        << boxes.shown[0].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnLimit, ::testing::ValuesIn(arrivals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineBox, TypingStopsAtItsOwnLimitWithANote)
{
    box.setMaxLength(3);
    guardtext(&box);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("MAT"));
    EXPECT_TRUE(boxes.shown.empty());
    QTest::keyClicks(&box, QStringLiteral("H"));  // refused where the teacher is looking, and said why
    EXPECT_EQ(box.text(), "MAT");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("at most 3 characters, as much as the class file keeps "
                                                            "for it. 1 character was left out.")))
        << boxes.shown[0].text.toStdString();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("H"));
    EXPECT_EQ(box.text(), "MAH");
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(LineBox, ANewLimitHoldsUpToWhatTheFileKeeps)
{
    guardtext(&box, 20);
    box.show();
    setboxlimit(&box, 1);
    paste(QStringLiteral("xyz"));
    EXPECT_EQ(box.text(), "x");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("This box holds at most 1 character,")))
        << boxes.shown[0].text.toStdString();
    setboxlimit(&box, 100);  // no more than the guard's own limit
    paste(QString(30, QLatin1Char('y')));
    EXPECT_EQ(box.text(), QStringLiteral("x") + QString(19, QLatin1Char('y')));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("at most 20 characters")));
    EXPECT_TRUE(boxes.shown[1].text.contains(QStringLiteral("11 characters were left out")));
}

// The comment box: line breaks stored as CR LF take two bytes each.
TEST(CommentBox, TypingAndPastingKeepWhatTheFileHolds)
{
    ScriptedMsgBox boxes;
    QPlainTextEdit box;
    guardtext(&box, 20);
    box.show();
    twtest::typeletters(&box, QStringLiteral(u"Łódź"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód"));
    EXPECT_EQ(boxes.shown.size(), 2u);
    QTest::keyClick(&box, Qt::Key_Return);
    paste(&box, QStringLiteral("line two\nline three"));
    // "ód" 2 + break 2 + "line two" 8 + break 2 = 14: six bytes of "line three" fit.
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód\nline two\nline t"));
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_TRUE(boxes.shown[2].text.contains(QStringLiteral("at most 20 characters")));
    QTest::keyClick(&box, Qt::Key_Z);
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód\nline two\nline t"));
    EXPECT_EQ(boxes.shown.size(), 4u);
    box.moveCursor(QTextCursor::Start);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_A);  // room again
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ad\nline two\nline t"));
    EXPECT_EQ(boxes.shown.size(), 4u);
}

TEST(CommentBox, ALineBreakWithinAParagraphCountsAsTheClassKeepsIt)
{
    ScriptedMsgBox boxes;
    QPlainTextEdit box;
    guardtext(&box, 6);
    box.show();
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&box, QStringLiteral("cde"));  // "ab", CR LF, "cd": six bytes
    EXPECT_EQ(box.toPlainText(), "ab\ncd");
    EXPECT_EQ(box.document()->blockCount(), 2);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("1 character was left out")));
}

TEST(CommentBox, AVeryLongPasteKeepsTheFilesLimit)
{
    ScriptedMsgBox boxes;
    QPlainTextEdit box;
    guardtext(&box);
    box.show();
    paste(&box, QString(70000, QLatin1Char('c')));
    EXPECT_EQ(box.toPlainText().size(), storedmax);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("4,465 characters were left out")));
}

// A report's and an e-mail's boxes are guarded alike; the note names where the text goes.
TEST(TextGuard, TheNoteNamesWhereTheTextGoes)
{
    const struct {
        Keeper keeper;
        const char* letters;
        const char* cut;
    } cases[] = {
        {Keeper::classfile, "The character \"\u0142\" cannot be kept in a class file and was left out. A class file holds",
         "as much as the class file keeps for it."},
        {Keeper::report, "The character \"\u0142\" cannot be kept in a report and was left out. A report holds",
         "as much as a report keeps for it."},
        {Keeper::mail, "The character \"\u0142\" cannot be kept in an e-mail and was left out. An e-mail holds",
         "as much as an e-mail keeps for it."},
    };
    for (const auto& c : cases) {
        LeftOut l;
        l.letters = QStringLiteral(u"\u0142");
        l.cut = 2;
        const QString note = leftoutmessage(l, 10, c.keeper);
        EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.letters))) << note.toStdString();
        EXPECT_TRUE(note.contains(QString::fromUtf8(c.cut))) << note.toStdString();
    }
}

// The e-mail's message box is a rich text box holding plain text: guarded the same way, and a
// long text set by the program stays whole when the box has no length of its own.
TEST(CommentBox, ARichTextBoxIsGuardedToo)
{
    ScriptedMsgBox boxes;
    QTextEdit box;
    box.setAcceptRichText(false);
    guardtext(&box, std::numeric_limits<qsizetype>::max() / 4, Keeper::mail);
    box.show();
    QString report;
    for (int i = 0; i < 2000; ++i) {
        report += QString(49, QLatin1Char('r')) + QLatin1Char('\n');
    }
    box.setPlainText(report);  // 100,000 characters, more than a class keeps in one text
    EXPECT_EQ(box.toPlainText(), report);
    EXPECT_TRUE(boxes.shown.empty());
    box.moveCursor(QTextCursor::End);
    twtest::typeletters(&box, QStringLiteral(u"\u0141\u00f3d\u017a"));
    EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral(u"\u00f3d")));
    EXPECT_EQ(box.toPlainText().size(), report.size() + 2);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("an e-mail")));
}

TEST(GuardedGrid, TypingIsRefusedPastTheColumnsLimitOrForALetterTheFileLacks)
{
    ScriptedMsgBox boxes;
    FlexGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    grid.grid().setFixedRows(1);
    grid.setEditable(true);
    grid.setColMaxLength(2, 5);
    grid.show();
    grid.setRow(1);
    grid.setCol(2);
    QTest::keyClicks(&grid, QStringLiteral("123456"));
    EXPECT_EQ(grid.TextMatrix(1, 2), "12345");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("at most 5 characters")));
    grid.setCol(1);
    twtest::typeletters(&grid, QStringLiteral(u"Zoë Łę"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral(u"Zoë "));
    EXPECT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(grid.ColMaxLength(1), storedmax);
}

}  // namespace
