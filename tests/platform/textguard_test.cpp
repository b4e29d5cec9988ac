// The guard of stored texts: what it keeps of a typed or pasted text, what it tells the
// teacher, and the boxes and grid cells it guards.
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>
#include <gtest/gtest.h>

#include "platform/flexgrid.h"
#include "platform/msgbox.h"
#include "platform/textcodec.h"
#include "platform/textguard.h"
#include "support/keyboard.h"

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

using twtest::hint;

TEST(TextGuard, TheNoteNamesTheLettersAndWhatWasCut)
{
    LeftOut l;
    l.letters = QStringLiteral(u"śŁ");
    l.cut = 4465;
    const QString m = leftoutmessage(l, storedmax);
    EXPECT_TRUE(m.contains(QStringLiteral(u"\"ś\", \"Ł\""))) << m.toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral("A class file keeps at most 65,535 characters in one text. "
                                          "4,465 characters were left out.")))
        << m.toStdString();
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

// The note and the hint say which limit a text met: the box's own, or all that the class file
// (a report, an e-mail) keeps of one text.
TEST(TextGuard, TheWordsSayWhichLimitItIs)
{
    const struct {
        qsizetype limit;
        Keeper keeper;
        qsizetype cut;
        const char* note;
    } cases[] = {
        {50, Keeper::classfile, 5, "This box holds at most 50 characters. 5 characters were left out."},
        {1, Keeper::classfile, 1, "This box holds at most 1 character. 1 character was left out."},
        {storedmax, Keeper::classfile, 4465,
         "A class file keeps at most 65,535 characters in one text. 4,465 characters were left out."},
        {storedmax, Keeper::report, 2, "A report keeps at most 65,535 characters in one text. 2 characters were left out."},
        {10, Keeper::mail, 2, "This box holds at most 10 characters. 2 characters were left out."},
    };
    for (const auto& c : cases) {
        LeftOut l;
        l.cut = c.cut;
        EXPECT_EQ(leftoutmessage(l, c.limit, c.keeper).toStdString(), c.note);
        // The hint of a refused key is the note's first sentence: nothing of the key was kept.
        const std::string first(c.note, std::string_view(c.note).find(". ") + 1);
        EXPECT_EQ(refusedhint(l, c.limit, c.keeper).toStdString(), first);
    }
}

// A report's and an e-mail's boxes are guarded alike; the note names where the text goes.
TEST(TextGuard, TheNoteNamesWhereTheTextGoes)
{
    const struct {
        Keeper keeper;
        const char* letters;
        const char* hint;
    } cases[] = {
        {Keeper::classfile, "The character \"\u0142\" cannot be kept in a class file and was left out. A class file holds",
         "The character \"\u0142\" cannot be kept in a class file. A class file keeps at most 65,535 characters in "
         "one text."},
        {Keeper::report, "The character \"\u0142\" cannot be kept in a report and was left out. A report holds",
         "The character \"\u0142\" cannot be kept in a report. A report keeps at most 65,535 characters in one text."},
        {Keeper::mail, "The character \"\u0142\" cannot be kept in an e-mail and was left out. An e-mail holds",
         "The character \"\u0142\" cannot be kept in an e-mail. An e-mail keeps at most 65,535 characters in one "
         "text."},
    };
    for (const auto& c : cases) {
        LeftOut l;
        l.letters = QStringLiteral(u"\u0142");
        l.cut = 2;
        const QString note = leftoutmessage(l, storedmax, c.keeper);
        EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.letters))) << note.toStdString();
        EXPECT_EQ(refusedhint(l, storedmax, c.keeper), QString::fromUtf8(c.hint));
    }
}

TEST(TextGuard, ATypedCellTakesWhatFitsAndIsRefusedWithoutANote)
{
    ScriptedMsgBox boxes;
    QLineEdit at;
    ASSERT_TRUE(twtest::activate(&at));
    EXPECT_EQ(admittyped(QStringLiteral("7"), 3, 5, &at), "7");
    EXPECT_EQ(hint(), QString());
    EXPECT_EQ(admittyped(QStringLiteral("7"), 5, 5, &at), "");
    EXPECT_EQ(hint(), "This box holds at most 5 characters.");
    EXPECT_EQ(admittyped(QStringLiteral(u"ł"), 0, storedmax, &at), "");
    EXPECT_EQ(hint(), QStringLiteral(u"The character \"ł\" cannot be kept in a class file."));
    EXPECT_TRUE(boxes.shown.empty()) << "a key is never answered with a note";
}

// The one-line box, typed into and pasted into as the teacher does.
class LineBox : public ::testing::Test {
protected:
    ScriptedMsgBox boxes;
    QLineEdit box;

    void open()
    {
        ASSERT_TRUE(twtest::activate(&box));
        ASSERT_EQ(QApplication::focusWidget(), &box);
    }
};

TEST_F(LineBox, ALetterTheFileLacksIsRefusedAsAKeyWithoutANote)
{
    guardtext(&box);
    open();
    twtest::type(QStringLiteral(u"Wiś"));
    EXPECT_EQ(box.text(), "Wi");
    EXPECT_EQ(hint(), QStringLiteral(u"The character \"ś\" cannot be kept in a class file."));
    twtest::type(QStringLiteral(u"niewski, Łukasz"));
    EXPECT_EQ(box.text(), "Winiewski, ukasz") << "every key after a refused one reaches the box";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(box.cursorPosition(), box.text().size());
    twtest::type(QStringLiteral(u"é€"));  // windows-1252 has both
    EXPECT_EQ(box.text(), QStringLiteral(u"Winiewski, ukaszé€"));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) << "a key taken ends the words";
    twtest::press(QKeySequence::Undo);  // the typing is one step, as in a box without the guard
    EXPECT_EQ(box.text(), QString());
}

TEST_F(LineBox, APasteTooLongIsCutToTheLimitWithANote)
{
    guardtext(&box);
    open();
    twtest::type(QStringLiteral("ab"));
    box.setCursorPosition(1);
    twtest::paste(QString(70000, QLatin1Char('x')));
    ASSERT_EQ(box.text().size(), storedmax);
    EXPECT_TRUE(box.text().startsWith(QLatin1String("ax")));
    EXPECT_TRUE(box.text().endsWith(QLatin1String("xb")));  // the text after the paste stays
    EXPECT_EQ(box.cursorPosition(), storedmax - 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("4,467 characters were left out.")))
        << boxes.shown[0].text.toStdString();
    box.end(false);
    twtest::type(QStringLiteral("Y"));  // full: the key is refused, as a full box refuses it
    EXPECT_EQ(box.text().size(), storedmax);
    EXPECT_EQ(hint(), "A class file keeps at most 65,535 characters in one text.");
    twtest::press(QKeySequence::Undo);  // one undo takes the whole paste back
    EXPECT_EQ(box.text(), "ab");
    twtest::press(QKeySequence::Redo);
    EXPECT_EQ(box.text().size(), storedmax);
    EXPECT_EQ(boxes.shown.size(), 1u) << "undo and redo say nothing";
}

TEST_F(LineBox, ABoxKeepsItsOwnLimitAndValidator)
{
    box.setMaxLength(15);
    box.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^~]*")), &box));
    guardtext(&box);
    open();
    twtest::type(QStringLiteral(u"Labś~"));
    EXPECT_EQ(box.text(), "Lab");  // the "~" was the validator's
    EXPECT_TRUE(boxes.shown.empty());
    twtest::paste(QStringLiteral(u"ščř"));
    EXPECT_EQ(box.text(), QStringLiteral(u"Labš"));  // windows-1252 has "š"
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"č\", \"ř\""))) << boxes.shown[0].text.toStdString();
    // Its own limit: a paste past it keeps exactly 15, with one note for all it left out; a
    // letter the file lacks takes no room.
    twtest::paste(QStringLiteral(u"0123456789ł-abc"));
    EXPECT_EQ(box.text(), QStringLiteral(u"Labš0123456789-"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text.toStdString(),
              "The character \"ł\" cannot be kept in a class file and was left out. A class file holds the letters "
              "and signs of the Western European languages only.\n\nThis box holds at most 15 characters. 3 "
              "characters were left out.");
}

// A box with a maximum length of its own: however a text arrives, what goes past the limit is
// cut from what just came in, and one note says how much went.
struct Arrival {
    const char* name;
    std::function<void(QLineEdit&, const QString&)> put;
    bool undone;  // one undo takes the text back to before it came (a drop joins the typing)
};

// Chooses "Paste" in the box's own menu, as the teacher does with the mouse.
void menupaste(QLineEdit& b, const QString& t)
{
    QGuiApplication::clipboard()->setText(t);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), b.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&b, &menu);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    QAction* item = nullptr;
    for (QAction* a : popup->actions()) {
        item = a->text().startsWith(QLineEdit::tr("&Paste")) ? a : item;
    }
    ASSERT_TRUE(item);
    item->trigger();
    popup->close();
    // The keyboard goes back to the box, as the window system gives it back when a menu closes.
    ASSERT_TRUE(twtest::activate(b.window()));
}

const Arrival arrivals[] = {
    {"Pasted", [](QLineEdit&, const QString& t) { twtest::paste(t); }, true},
    {"PastedFromTheMenu", menupaste, true},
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
     },
     false},
    {"Inserted", [](QLineEdit& b, const QString& t) { b.insert(t); }, false},
    {"SetByTheProgram", [](QLineEdit& b, const QString& t) { b.setText(b.text() + t); }, false},
};

void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

class OwnLimit : public ::testing::TestWithParam<Arrival> {};

TEST_P(OwnLimit, WhatGoesPastTheLimitIsCutWithOneNote)
{
    ScriptedMsgBox boxes;
    QLineEdit box;
    box.setMaxLength(8);
    guardtext(&box);
    ASSERT_TRUE(twtest::activate(&box));
    twtest::type(QStringLiteral("ab"));
    GetParam().put(box, QStringLiteral("cdefgh"));  // exactly the limit: nothing to tell
    EXPECT_EQ(box.text(), "abcdefgh");
    EXPECT_TRUE(boxes.shown.empty());
    box.clear();
    twtest::type(QStringLiteral("ab"));
    GetParam().put(box, QStringLiteral(u"0123ł456789"));
    EXPECT_EQ(box.text(), "ab012345");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QString::fromLatin1(noteteacher));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral(u"\"ł\"")));
    EXPECT_TRUE(boxes.shown[0].text.endsWith(
        QStringLiteral("This box holds at most 8 characters. 4 characters were left out.")))
        << boxes.shown[0].text.toStdString();
    if (GetParam().undone) {
        twtest::press(QKeySequence::Undo);
        EXPECT_EQ(box.text(), "ab");
        twtest::press(QKeySequence::Redo);
        EXPECT_EQ(box.text(), "ab012345");
    }
    EXPECT_EQ(boxes.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, OwnLimit, ::testing::ValuesIn(arrivals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineBox, TypingStopsAtItsOwnLimitAsABoxOfThatLengthStops)
{
    box.setMaxLength(3);
    guardtext(&box);
    open();
    twtest::type(QStringLiteral("MAT"));
    EXPECT_EQ(hint(), QString());
    twtest::type(QStringLiteral("H"));  // refused where the teacher is looking, and said why
    EXPECT_EQ(box.text(), "MAT");
    EXPECT_EQ(hint(), "This box holds at most 3 characters.");
    twtest::press(Qt::Key_Backspace);
    twtest::type(QStringLiteral("H"));
    EXPECT_EQ(box.text(), "MAH");
    box.selectAll();
    twtest::type(QStringLiteral("X"));  // a key over a selection has the selection's room
    EXPECT_EQ(box.text(), "X");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(LineBox, ANewLimitHoldsUpToWhatTheFileKeeps)
{
    guardtext(&box, 20);
    open();
    setboxlimit(&box, 1);
    twtest::paste(QStringLiteral("xyz"));
    EXPECT_EQ(box.text(), "x");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "This box holds at most 1 character. 2 characters were left out.");
    setboxlimit(&box, 100);  // no more than the guard's own limit
    twtest::paste(QString(30, QLatin1Char('y')));
    EXPECT_EQ(box.text(), QStringLiteral("x") + QString(19, QLatin1Char('y')));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "This box holds at most 20 characters. 11 characters were left out.");
}

// An undo brings back what the box held, as a box's own maximum length never stops it, even
// when the limit has moved down since (the name boxes share their room); it says nothing.
TEST_F(LineBox, AnUndoIsNeverStoppedByTheBoxsOwnLimit)
{
    guardtext(&box);
    setboxlimit(&box, 10);
    open();
    twtest::type(QStringLiteral("abcdefghij"));
    for (int i = 0; i < 7; ++i) {
        twtest::press(Qt::Key_Backspace);
    }
    setboxlimit(&box, 3);
    twtest::press(QKeySequence::Undo);
    EXPECT_EQ(box.text(), "abcdefghij");
    twtest::press(QKeySequence::Redo);
    EXPECT_EQ(box.text(), "abc");
    twtest::type(QStringLiteral("d"));  // typing meets the limit as it stands
    EXPECT_EQ(box.text(), "abc");
    EXPECT_TRUE(boxes.shown.empty());
}

// A limit that follows another box is set before anything weighs the key.
TEST_F(LineBox, TheLimitIsSetBeforeTheKeyIsWeighed)
{
    guardtext(&box);
    int most = 2;
    beforekeys(&box, [&] { setboxlimit(&box, most); });
    open();
    twtest::type(QStringLiteral("abc"));
    EXPECT_EQ(box.text(), "ab");
    most = 3;
    twtest::type(QStringLiteral("cd"));
    EXPECT_EQ(box.text(), "abc");
    EXPECT_TRUE(boxes.shown.empty());
}

// A refused key goes no further: not to the box, and not to the window's own filter, which would
// count it as typing.
TEST_F(LineBox, ARefusedKeyReachesNoOneElse)
{
    struct Counter : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            keys += e->type() == QEvent::KeyPress ? 1 : 0;
            return false;
        }
    } window;
    QWidget parent;
    auto* own = new QLineEdit(&parent);
    own->setMaxLength(2);
    guardtext(own);
    own->installEventFilter(&window);
    ASSERT_TRUE(twtest::activate(&parent));
    own->setFocus();
    twtest::type(QStringLiteral(u"aźbc"));
    EXPECT_EQ(own->text(), "ab");
    EXPECT_EQ(window.keys, 2);
    EXPECT_TRUE(boxes.shown.empty());
}

// The same keys on a box without the guard and on a guarded one: the guarded box walks the same
// steps back and forth, as if what it refused had never been typed, and a cut paste is one step.
struct Step {
    enum Kind { Type, Key, Paste, Drop } kind;
    QString text;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

Step typed(const char16_t* t) { return {Step::Type, QString::fromUtf16(t)}; }
Step key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Step::Key, {}, k, m}; }
Step pasted(const char16_t* t) { return {Step::Paste, QString::fromUtf16(t)}; }
Step dropped(const char16_t* t) { return {Step::Drop, QString::fromUtf16(t)}; }

// Drops a text after the end of the focus widget's text, as the mouse drops it there.
void drop(const QString& text)
{
    QWidget* w = twtest::keytarget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        w = area->viewport();
    }
    QMimeData mime;
    mime.setText(text);
    const QPoint at(w->width() - 2, w->height() - 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent put(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &put);
}

void run(const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        switch (s.kind) {
        case Step::Type: twtest::type(s.text); break;
        case Step::Key: twtest::press(s.key, s.mods); break;
        case Step::Paste: twtest::paste(s.text); break;
        case Step::Drop: drop(s.text); break;
        }
    }
}

struct UndoCase {
    const char* name;
    qsizetype limit;
    std::vector<Step> guarded;  // as the teacher types
    std::vector<Step> plain;    // the same without what the guard refuses or cuts
    const char16_t* text;       // the guarded box's text at the end
    std::size_t notes;          // shown while typing and pasting
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

// Keys for any box.
const UndoCase undocases[] = {
    {"ARefusedLetterNeverWas", storedmax, {typed(u"ab"), typed(u"ł"), typed(u"cd")}, {typed(u"abcd")}, u"abcd", 0},
    {"KeysPastTheLimitNeverWere", 5, {typed(u"abcdefg"), key(Qt::Key_Backspace), typed(u"xy")},
     {typed(u"abcde"), key(Qt::Key_Backspace), typed(u"x")}, u"abcdx", 0},
    {"ACutPasteIsOneStep", 6, {typed(u"ab"), pasted(u"XYZWVU"), typed(u"q")}, {typed(u"ab"), pasted(u"XYZW")},
     u"abXYZW", 1},
    {"APasteLosesALetterInOneStep", storedmax, {typed(u"ab"), pasted(u"cźd"), typed(u"e")},
     {typed(u"ab"), pasted(u"cd"), typed(u"e")}, u"abcde", 1},
    {"ACutDrop", 6, {typed(u"ab"), dropped(u"XYZWVU"), typed(u"q")}, {typed(u"ab"), dropped(u"XYZW")}, u"abXYZW",
     1},
    {"APasteInTheMiddle", 4, {typed(u"ad"), key(Qt::Key_Left), pasted(u"bcXYZ")},
     {typed(u"ad"), key(Qt::Key_Left), pasted(u"bc")}, u"abcd", 1},
};

// Keys for a box of several lines.
const UndoCase breakcases[] = {
    {"ALineBreakWithinAParagraph", storedmax,
     {typed(u"Hello"), key(Qt::Key_Return, Qt::ShiftModifier), typed(u"World")},
     {typed(u"Hello"), key(Qt::Key_Return, Qt::ShiftModifier), typed(u"World")}, u"Hello\nWorld", 0},
    {"ParagraphsAndAWordTakenBack", storedmax,
     {typed(u"One"), key(Qt::Key_Return), typed(u"two"), key(Qt::Key_Backspace), typed(u"o"), key(Qt::Key_Return),
      typed(u"three")},
     {typed(u"One"), key(Qt::Key_Return), typed(u"two"), key(Qt::Key_Backspace), typed(u"o"), key(Qt::Key_Return),
      typed(u"three")},
     u"One\ntwo\nthree", 0},
    {"BreaksTakeTwo", 6, {typed(u"ab"), key(Qt::Key_Return), typed(u"cde")},
     {typed(u"ab"), key(Qt::Key_Return), typed(u"cd")}, u"ab\ncd", 0},
    {"ALineBreakTakesTwo", 6, {typed(u"ab"), key(Qt::Key_Return, Qt::ShiftModifier), typed(u"cde")},
     {typed(u"ab"), key(Qt::Key_Return, Qt::ShiftModifier), typed(u"cd")}, u"ab\ncd", 0},
    {"ACutPasteOfLines", 10, {typed(u"ab"), pasted(u"c\nde\nfgh")}, {typed(u"ab"), pasted(u"c\nde\nf")},
     u"abc\nde\nf", 1},
};

// The texts a box shows after each of four undos, then each of four redos.
std::vector<QString> walk(const std::function<QString()>& text)
{
    std::vector<QString> seen;
    for (int i = 0; i < 4; ++i) {
        twtest::press(QKeySequence::Undo);
        seen.push_back(text());
    }
    for (int i = 0; i < 4; ++i) {
        twtest::press(QKeySequence::Redo);
        seen.push_back(text());
    }
    return seen;
}

QStringList* warnings = nullptr;

class UndoWalk : public ::testing::TestWithParam<UndoCase> {
protected:
    ScriptedMsgBox boxes;
    QStringList said;
    QtMessageHandler before = nullptr;

    void SetUp() override
    {
        warnings = &said;
        before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            warnings->append(m);
        });
    }
    void TearDown() override
    {
        qInstallMessageHandler(before);
        warnings = nullptr;
    }

    // Types the case into a plain box and a guarded one of the same kind, and walks both.
    template <class Box>
    void compare(const std::function<QString(Box&)>& text)
    {
        const UndoCase& c = GetParam();
        QWidget window;
        auto* plain = new Box(&window);
        auto* guarded = new Box(&window);
        guardtext(guarded, c.limit);
        ASSERT_TRUE(twtest::activate(&window));
        plain->setFocus();
        run(c.plain);
        const QString plaintext = text(*plain);
        const std::vector<QString> plainwalk = walk([&] { return text(*plain); });
        guarded->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), guarded);
        run(c.guarded);
        EXPECT_EQ(text(*guarded), QString::fromUtf16(c.text));
        EXPECT_EQ(text(*guarded), plaintext);
        EXPECT_EQ(boxes.shown.size(), c.notes);
        EXPECT_EQ(walk([&] { return text(*guarded); }), plainwalk);
        EXPECT_EQ(boxes.shown.size(), c.notes) << "undo and redo say nothing";
        EXPECT_EQ(QApplication::focusWidget(), guarded);
        for (const QString& w : said) {
            EXPECT_FALSE(w.contains(QStringLiteral("QTextCursor"))) << w.toStdString();
        }
    }
};

TEST_P(UndoWalk, AOneLineBoxWalksAsWithoutTheGuard)
{
    compare<QLineEdit>([](QLineEdit& b) { return b.text(); });
}

TEST_P(UndoWalk, ACommentBoxWalksAsWithoutTheGuard)
{
    compare<QPlainTextEdit>([](QPlainTextEdit& b) { return b.toPlainText(); });
}

TEST_P(UndoWalk, ARichTextBoxWalksAsWithoutTheGuard)
{
    compare<QTextEdit>([](QTextEdit& b) { return b.toPlainText(); });
}

INSTANTIATE_TEST_SUITE_P(Keys, UndoWalk, ::testing::ValuesIn(undocases),
                         [](const auto& info) { return std::string(info.param.name); });

class BreakWalk : public UndoWalk {};

TEST_P(BreakWalk, ACommentBoxWalksAsWithoutTheGuard)
{
    compare<QPlainTextEdit>([](QPlainTextEdit& b) { return b.toPlainText(); });
}

TEST_P(BreakWalk, ARichTextBoxWalksAsWithoutTheGuard)
{
    compare<QTextEdit>([](QTextEdit& b) { return b.toPlainText(); });
}

INSTANTIATE_TEST_SUITE_P(Keys, BreakWalk, ::testing::ValuesIn(breakcases),
                         [](const auto& info) { return std::string(info.param.name); });

// A text composed with an input method comes in as typing does: what the box cannot keep is
// refused beside the box, the rest goes in.
TEST(TextGuard, AComposedTextIsTypedAsKeysAre)
{
    ScriptedMsgBox boxes;
    QWidget window;
    auto* line = new QLineEdit(&window);
    auto* comment = new QPlainTextEdit(&window);
    guardtext(line, 6);
    guardtext(comment, 6);
    ASSERT_TRUE(twtest::activate(&window));
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(comment)}) {
        box->setFocus();
        twtest::type(QStringLiteral("ab"));
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral(u"cđdefg"));
        QCoreApplication::sendEvent(twtest::keytarget(), &composed);
        EXPECT_EQ(box == line ? line->text() : comment->toPlainText(), "abcdef");
        EXPECT_EQ(twtest::hint(), QStringLiteral(u"The character \"đ\" cannot be kept in a class file. This box "
                                                 u"holds at most 6 characters."));
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// The comment box: line breaks stored as CR LF take two bytes each.
TEST(CommentBox, TypingAndPastingKeepWhatTheFileHolds)
{
    ScriptedMsgBox boxes;
    QPlainTextEdit box;
    guardtext(&box, 20);
    ASSERT_TRUE(twtest::activate(&box));
    twtest::type(QStringLiteral(u"Łódź"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód"));
    EXPECT_EQ(hint(), QStringLiteral(u"The character \"ź\" cannot be kept in a class file."));
    twtest::press(Qt::Key_Return);
    twtest::paste(QStringLiteral("line two\nline three"));
    // "ód" 2 + break 2 + "line two" 8 + break 2 = 14: six bytes of "line three" fit.
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód\nline two\nline t"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith(QStringLiteral("This box holds at most 20 characters. "
                                                            "4 characters were left out.")))
        << boxes.shown[0].text.toStdString();
    twtest::type(QStringLiteral("Z"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód\nline two\nline t"));
    EXPECT_EQ(hint(), "This box holds at most 20 characters.");
    twtest::press(Qt::Key_Return);  // a break takes two: refused as well
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ód\nline two\nline t"));
    box.moveCursor(QTextCursor::Start);
    twtest::press(Qt::Key_Delete);
    twtest::type(QStringLiteral("a"));  // room again
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"ad\nline two\nline t"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(CommentBox, AVeryLongPasteKeepsTheFilesLimit)
{
    ScriptedMsgBox boxes;
    QPlainTextEdit box;
    guardtext(&box);
    ASSERT_TRUE(twtest::activate(&box));
    twtest::paste(QString(70000, QLatin1Char('c')));
    EXPECT_EQ(box.toPlainText().size(), storedmax);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith(
        QStringLiteral("A class file keeps at most 65,535 characters in one text. 4,465 characters were left out.")));
    twtest::press(QKeySequence::Undo);
    EXPECT_EQ(box.toPlainText(), QString());
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// A comment full to the last byte takes no key, wherever its line breaks stand.
TEST(CommentBox, AFullCommentCountsEveryBreak)
{
    ScriptedMsgBox boxes;
    QPlainTextEdit box;
    guardtext(&box, 10);
    ASSERT_TRUE(twtest::activate(&box));
    twtest::type(QStringLiteral("a"));
    twtest::press(Qt::Key_Return, Qt::ShiftModifier);
    twtest::type(QStringLiteral("b"));
    twtest::press(Qt::Key_Return);
    twtest::type(QStringLiteral("cdefgh"));  // a, CR LF, b, CR LF, c d e f: ten bytes
    EXPECT_EQ(box.toPlainText(), "a\nb\ncdef");
    EXPECT_EQ(hint(), "This box holds at most 10 characters.");
    EXPECT_TRUE(boxes.shown.empty());
}

// The e-mail's message box is a rich text box holding plain text: guarded the same way, and a
// long text set by the program stays whole when the box has no length of its own.
TEST(CommentBox, ARichTextBoxIsGuardedToo)
{
    ScriptedMsgBox boxes;
    QTextEdit box;
    box.setAcceptRichText(false);
    guardtext(&box, std::numeric_limits<qsizetype>::max() / 4, Keeper::mail);
    ASSERT_TRUE(twtest::activate(&box));
    QString report;
    for (int i = 0; i < 2000; ++i) {
        report += QString(49, QLatin1Char('r')) + QLatin1Char('\n');
    }
    box.setPlainText(report);  // 100,000 characters, more than a class keeps in one text
    EXPECT_EQ(box.toPlainText(), report);
    EXPECT_TRUE(boxes.shown.empty());
    box.moveCursor(QTextCursor::End);
    twtest::type(QStringLiteral(u"\u0141\u00f3d\u017a"));
    EXPECT_TRUE(box.toPlainText().endsWith(QStringLiteral(u"\u00f3d")));
    EXPECT_EQ(box.toPlainText().size(), report.size() + 2);
    EXPECT_EQ(hint(), QStringLiteral(u"The character \"\u017a\" cannot be kept in an e-mail."));
    EXPECT_TRUE(boxes.shown.empty());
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
    ASSERT_TRUE(twtest::activate(&grid));
    grid.setRow(1);
    grid.setCol(2);
    twtest::type(QStringLiteral("123456"));
    EXPECT_EQ(grid.TextMatrix(1, 2), "12345");
    EXPECT_EQ(hint(), "This box holds at most 5 characters.");
    grid.setCol(1);
    twtest::type(QStringLiteral(u"Zoë Łę"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral(u"Zoë "));
    EXPECT_EQ(hint(), QStringLiteral(u"The character \"ę\" cannot be kept in a class file."));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(grid.ColMaxLength(1), storedmax);
}

}  // namespace
