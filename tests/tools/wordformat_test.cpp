// The word processor's Format menu: Bold, Italic and Underline with their check marks, the marks
// following the caret, and the Font dialog.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

#include "core/globals.h"
#include "platform/clipboard.h"
#include "platform/commondialog.h"
#include "platform/msgbox.h"
#include "platform/printtarget.h"
#include "platform/richtext.h"
#include "support/keyboard.h"
#include "support/tempdir.h"
#include "tools/frmwrdproc.h"

using namespace tw;

namespace {

// A letter's look as the teacher reads it, and as the Format menu's three marks show it.
struct Look {
    bool bold = false, italic = false, underline = false;
    bool operator==(const Look&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Look& l)
{
    return os << (l.bold ? "bold " : "") << (l.italic ? "italic " : "") << (l.underline ? "underlined " : "")
              << ((l.bold || l.italic || l.underline) ? "" : "plain");
}

// The format the document holds for the character at `pos`, read from its fragments.
QTextCharFormat formatat(const QTextDocument& doc, int pos)
{
    const QTextBlock b = doc.findBlock(pos);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (pos >= fr.position() && pos < fr.position() + fr.length()) {
            return fr.charFormat();
        }
    }
    ADD_FAILURE() << "no character at " << pos;
    return {};
}

Look lookat(const QTextDocument& doc, int pos)
{
    const QTextCharFormat f = formatat(doc, pos);
    return {f.fontWeight() >= QFont::DemiBold, f.fontItalic(), f.fontUnderline()};
}

// The looks of the characters [from, from + n), one per character.
std::vector<Look> looks(const QTextDocument& doc, int from, int n)
{
    std::vector<Look> out;
    for (int i = from; i < from + n; ++i) out.push_back(lookat(doc, i));
    return out;
}

class WordFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        dirfile = tmp.path();
        printer().reset();
        printer().setPaperSize(paperletter);
    }
    void TearDown() override
    {
        close();
        printer().reset();
    }
    // A fresh word processor holding `rtf`, active, the keyboard in the letter, the caret at `caret`.
    void open(const QByteArray& rtf, int caret = 0)
    {
        close();
        w = new frmwrdproc;
        w->RichTextBox1->setTextRTF(rtf);
        ASSERT_TRUE(twtest::activate(w));
        w->RichTextBox1->setFocus(Qt::MouseFocusReason);
        w->RichTextBox1->setSel(caret, 0);
    }
    void close()
    {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
    }
    Look marks() const
    {
        return {w->menuitem("mnuBold")->isChecked(), w->menuitem("mnuItalic")->isChecked(),
                w->menuitem("mnuUnderline")->isChecked()};
    }
    // The toolbar's B, I and U as the teacher sees them: pressed or not.
    Look pressed() const
    {
        const auto down = [this](const char* key) {
            QAction* a = w->Toolbar2->findChild<QAction*>(QString::fromLatin1(key));
            auto* b = a ? qobject_cast<QToolButton*>(w->Toolbar2->widgetForAction(a)) : nullptr;
            EXPECT_TRUE(b) << "no toolbar button " << key;
            return b && b->isChecked();
        };
        return {down("Bold"), down("Italic"), down("Underline")};
    }
    const QTextDocument& doc() const { return *w->RichTextBox1->document(); }
    // Types one letter where the caret is; its look is what the letter took.
    Look typed(QChar letter)
    {
        twtest::typekeys(QString(letter));
        const int at = w->RichTextBox1->SelStart() - 1;
        EXPECT_EQ(w->RichTextBox1->Text().at(at), letter);
        return lookat(doc(), at);
    }
    // The Format menu opened by a click on its title in the menu bar, and `item` clicked in it.
    void clickformat(const char* item)
    {
        QMenuBar* bar = w->menuBar();
        auto* format = w->findChild<QMenu*>(QStringLiteral("mnuFormat"));
        ASSERT_TRUE(format);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(format->menuAction()).center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(menu, format) << "the click opened no Format menu";
        QAction* a = w->menuitem(item);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(QApplication::activePopupWidget());
        backtoletter();
    }
    void backtoletter()
    {
        if (!QApplication::focusWidget()) {
            // The keyboard goes back to the window, as the window system gives it back when a menu
            // or a dialog closes (a virtual screen of none keeps it).
            ASSERT_TRUE(twtest::activate(w));
        }
        ASSERT_EQ(QApplication::focusWidget(), w->RichTextBox1) << "the keyboard went to " << twtest::focusname();
    }
    // The Format menu by Alt+O, its item by its underlined letter.
    void keysformat(Qt::Key letter)
    {
        twtest::press(Qt::Key_O, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "Alt+O opened no menu";
        ASSERT_EQ(menu->objectName(), QStringLiteral("mnuFormat"));
        twtest::press(letter);
        EXPECT_FALSE(QApplication::activePopupWidget());
    }
    void clicktoolbar(const char* key)
    {
        QAction* a = w->Toolbar2->findChild<QAction*>(QString::fromLatin1(key));
        ASSERT_TRUE(a);
        QWidget* button = w->Toolbar2->widgetForAction(a);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    twtest::TempDir tmp;
    ScriptedMsgBox boxes;
    ScriptedDialogs dialogs;
    Clipboard::Scripted board;
    QPointer<frmwrdproc> w;
};

const QByteArray plainletter = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 one two three\\par}";

// Bold, Italic and Underline chosen by keys, by a click on the menu's entry and by the toolbar's
// key: once, the check mark inverts and the selected word takes the new mark; again, both go
// back; and one Ctrl+Z takes one choice back.
TEST_F(WordFormat, EachChoiceInvertsTheMarkOnceAndTheSelectionTakesIt)
{
    enum How { Keys, Click, Toolbar };
    struct Case {
        const char* what;
        const char* item;  // the menu item
        Qt::Key letter;    // its underlined letter
        const char* key;   // the toolbar's key
        How how;
        Look on;           // the look the word takes, and the marks shown
    };
    const Case cases[] = {
        {"Bold by Alt+O, B", "mnuBold", Qt::Key_B, "Bold", Keys, {true, false, false}},
        {"Italic by Alt+O, I", "mnuItalic", Qt::Key_I, "Italic", Keys, {false, true, false}},
        {"Underline by Alt+O, U", "mnuUnderline", Qt::Key_U, "Underline", Keys, {false, false, true}},
        {"Bold clicked", "mnuBold", Qt::Key_B, "Bold", Click, {true, false, false}},
        {"Italic clicked", "mnuItalic", Qt::Key_I, "Italic", Click, {false, true, false}},
        {"Underline clicked", "mnuUnderline", Qt::Key_U, "Underline", Click, {false, false, true}},
        {"the toolbar's Bold", "mnuBold", Qt::Key_B, "Bold", Toolbar, {true, false, false}},
        {"the toolbar's Italic", "mnuItalic", Qt::Key_I, "Italic", Toolbar, {false, true, false}},
        {"the toolbar's Underline", "mnuUnderline", Qt::Key_U, "Underline", Toolbar, {false, false, true}},
    };
    const Look plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(plainletter);
        w->RichTextBox1->setSel(4, 3);  // "two"
        ASSERT_EQ(marks(), plain);
        auto choose = [&] {
            switch (c.how) {
            case Keys: keysformat(c.letter); break;
            case Click: clickformat(c.item); break;
            case Toolbar: clicktoolbar(c.key); break;
            }
        };
        choose();
        EXPECT_EQ(marks(), c.on);
        EXPECT_EQ(pressed(), c.on);
        EXPECT_EQ(looks(doc(), 4, 3), std::vector<Look>(3, c.on));
        EXPECT_EQ(lookat(doc(), 3), plain);  // the blanks around it keep theirs
        EXPECT_EQ(lookat(doc(), 7), plain);
        choose();
        EXPECT_EQ(marks(), plain);
        EXPECT_EQ(pressed(), plain);
        EXPECT_EQ(looks(doc(), 0, 13), std::vector<Look>(13, plain));
        choose();
        ASSERT_EQ(looks(doc(), 4, 3), std::vector<Look>(3, c.on));
        twtest::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(looks(doc(), 0, 13), std::vector<Look>(13, plain)) << "one Ctrl+Z takes the choice back";
        EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("one two three\n"));
    }
}

// A letter "ab cd ef gh" with "cd" bold, "ef" italic and "gh" underlined.
const QByteArray mixedletter =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 ab \\b cd\\b0  \\i ef\\i0  \\ul gh\\ulnone\\par}";

// Regular turns bold, italic and underline off over the selection and clears the marks and the
// toolbar's buttons; one Ctrl+Z takes the whole choice back, as it does any other Format choice.
TEST_F(WordFormat, RegularClearsTheLookAndOneCtrlZTakesItAllBack)
{
    const QByteArray allthree =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 ab \\b\\i\\ul cd\\b0\\i0\\ulnone  ef gh\\par}";
    struct Case {
        const char* what;
        const QByteArray& letter;
        int from, length;       // the selection
        bool keys;              // by Alt+O, R, else clicked in the menu
    };
    const Case cases[] = {
        {"by keys over a word bold, italic and underlined", allthree, 3, 2, true},
        {"clicked over a word bold, italic and underlined", allthree, 3, 2, false},
        {"by keys over the whole of a mixed letter", mixedletter, 0, 11, true},
        {"clicked over three words of mixed looks", mixedletter, 3, 8, false},
    };
    const Look plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.letter);
        ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("ab cd ef gh\n"));
        w->RichTextBox1->setSel(c.from, c.length);
        const std::vector<Look> before = looks(doc(), 0, 11);
        ASSERT_NE(before, std::vector<Look>(11, plain));
        if (c.keys) {
            keysformat(Qt::Key_R);
        } else {
            clickformat("mnuRegeular");
        }
        EXPECT_EQ(looks(doc(), 0, 11), std::vector<Look>(11, plain));
        EXPECT_EQ(marks(), plain);
        EXPECT_EQ(pressed(), plain);
        twtest::press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(looks(doc(), 0, 11), before) << "one Ctrl+Z takes Regular back";
        EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("ab cd ef gh\n"));
    }
}

// With nothing selected the marks show the caret's look, the one the next typed letter takes,
// wherever a key or a click puts the caret.
TEST_F(WordFormat, TheMarksFollowTheCaretAsTheNextLetterWillLook)
{
    struct Case {
        const char* what;
        int from;                             // the caret before
        Look before;                          // the marks there
        std::function<void(RichTextBox&)> move;
        Look look;                            // the marks after the move, and the typed letter's look
    };
    const auto keys = [](std::vector<Qt::Key> ks, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [ks, mods](RichTextBox&) {
            for (Qt::Key k : ks) twtest::press(k, mods);
        };
    };
    const Case cases[] = {
        {"End, after the underlined word", 0, {}, keys({Qt::Key_End}), {false, false, true}},
        {"Home from the underlined word", 11, {false, false, true}, keys({Qt::Key_Home}), {false, false, false}},
        {"Right into the bold word", 3, {}, keys({Qt::Key_Right}), {true, false, false}},
        {"Left out of the bold word", 5, {true, false, false}, keys({Qt::Key_Left, Qt::Key_Left}), {false, false, false}},
        {"Ctrl+Left from the italic word to its start", 8, {false, true, false}, keys({Qt::Key_Left}, Qt::ControlModifier),
         {false, false, false}},
        {"Shift+Right then Right leaves no selection, after the italic e", 6, {},
         [](RichTextBox&) {
             twtest::press(Qt::Key_Right, Qt::ShiftModifier);
             twtest::press(Qt::Key_Right);
         },
         {false, true, false}},
        {"a click between e and f", 0, {},
         [](RichTextBox& box) {
             QTextCursor at(box.document());
             at.setPosition(7);
             QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(at).center());
             ASSERT_EQ(box.SelStart(), 7);
         },
         {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(mixedletter, c.from);
        ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("ab cd ef gh\n"));
        EXPECT_EQ(marks(), c.before);
        EXPECT_EQ(pressed(), c.before);
        c.move(*w->RichTextBox1);
        ASSERT_EQ(w->RichTextBox1->SelLength(), 0);
        EXPECT_EQ(marks(), c.look);
        EXPECT_EQ(pressed(), c.look);
        EXPECT_EQ(typed('x'), c.look) << "the letter typed next";
    }
}

// Bold chosen with nothing selected: the mark inverts from the caret's look, and the letter typed
// next follows the mark, after a bold word, after a plain one, and at the start of the letter.
TEST_F(WordFormat, BoldChosenAtTheCaretTypesTheNextLetterAsTheMarkSays)
{
    struct Case {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;  // the caret's way from the start
        bool before;                                                // the Bold mark there
    };
    const Case cases[] = {
        {"End, after the bold name", {{Qt::Key_End, {}}}, true},
        {"Ctrl+Left from there, after the plain greeting", {{Qt::Key_End, {}}, {Qt::Key_Left, Qt::ControlModifier}},
         false},
        {"Home from there, before the plain greeting", {{Qt::Key_End, {}}, {Qt::Key_Home, {}}}, false},
    };
    for (const Case& c : cases) {
        for (bool twice : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (twice ? ", chosen twice" : ", chosen once"));
            open("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs20 Dear \\b John\\b0\\par}");
            for (auto [k, mods] : c.keys) twtest::press(k, mods);
            ASSERT_EQ(w->RichTextBox1->SelStart(), c.keys.size() == 1 ? 9 : c.keys[1].first == Qt::Key_Home ? 0 : 5);
            ASSERT_EQ(w->menuitem("mnuBold")->isChecked(), c.before);
            keysformat(Qt::Key_B);
            if (twice) keysformat(Qt::Key_B);
            const bool after = twice ? c.before : !c.before;
            EXPECT_EQ(w->menuitem("mnuBold")->isChecked(), after);
            EXPECT_EQ(typed('s').bold, after);
            EXPECT_EQ(w->menuitem("mnuBold")->isChecked(), after) << "the typed letter keeps the mark";
        }
    }
}

// The toolbar's B, I and U stand pressed exactly when the menu's marks are set, whichever of the
// two the teacher chose with and wherever the caret goes; a selection that mixes a look leaves
// both as they were.
TEST_F(WordFormat, TheToolbarShowsTheMarksWhereverTheCaretGoes)
{
    const auto keys = [](Qt::Key k, int times = 1, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [=] {
            for (int i = 0; i < times; ++i) twtest::press(k, mods);
        };
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        Look shown;  // the marks, and the buttons pressed
    };
    struct Case {
        const char* what;
        int caret;
        std::vector<Step> steps;
        const char* looks;  // the letter's "one two three" afterwards: p plain, b bold, i italic, u underlined
    };
    const Look plain, bold{true, false, false}, italic{false, true, false}, under{false, false, true};
    const Case cases[] = {
        {"B clicked on a word, the caret moved away, B clicked on another word", 4,
         {{"\"two\" selected", keys(Qt::Key_Right, 3, Qt::ShiftModifier), plain},
          {"B clicked", [&] { clicktoolbar("Bold"); }, bold},
          {"Home", keys(Qt::Key_Home), plain},
          {"\"one\" selected", keys(Qt::Key_Right, 3, Qt::ShiftModifier), plain},
          {"B clicked", [&] { clicktoolbar("Bold"); }, bold},
          {"Right, after the bold word", keys(Qt::Key_Right), bold},
          {"End", keys(Qt::Key_End), plain}},
         "bbbpbbbpppppp"},
        {"I clicked, a selection that mixes italic, then U chosen at the caret by keys", 4,
         {{"\"two\" selected", keys(Qt::Key_Right, 3, Qt::ShiftModifier), plain},
          {"I clicked", [&] { clicktoolbar("Italic"); }, italic},
          {"the selection grown over plain letters", keys(Qt::Key_Right, 2, Qt::ShiftModifier), italic},
          {"and shrunk to \"two\" again", keys(Qt::Key_Left, 2, Qt::ShiftModifier), italic},
          {"Ctrl+Right into the plain word", keys(Qt::Key_Right, 1, Qt::ControlModifier), plain},
          {"Shift+End over \"three\"", keys(Qt::Key_End, 1, Qt::ShiftModifier), plain},
          {"Underline by Alt+O, U", [&] { keysformat(Qt::Key_U); }, under}},
         "ppppiiipuuuuu"},
        {"the menu's choices and Regular, shown on the toolbar", 8,
         {{"\"three\" selected", keys(Qt::Key_End, 1, Qt::ShiftModifier), plain},
          {"Bold clicked in the menu", [&] { clickformat("mnuBold"); }, bold},
          {"Italic by Alt+O, I", [&] { keysformat(Qt::Key_I); }, {true, true, false}},
          {"U clicked", [&] { clicktoolbar("Underline"); }, {true, true, true}},
          {"Regular by Alt+O, R", [&] { keysformat(Qt::Key_R); }, plain},
          {"B clicked", [&] { clicktoolbar("Bold"); }, bold},
          {"Ctrl+Home", keys(Qt::Key_Home, 1, Qt::ControlModifier), plain}},
         "ppppppppbbbbb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(plainletter, c.caret);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            s.act();
            EXPECT_EQ(marks(), s.shown);
            EXPECT_EQ(pressed(), s.shown);
        }
        std::string got;
        for (const Look& l : looks(doc(), 0, 13)) {
            got += l.bold ? (l.italic || l.underline ? '?' : 'b') : l.italic ? (l.underline ? '?' : 'i')
                                                                             : l.underline ? 'u' : 'p';
        }
        EXPECT_EQ(got, c.looks);
    }
}

// A caret key, a selecting key, a typed letter or a click sets the marks once, however many of
// the editor's own signals the move sends; a key that moves nothing sets them not at all.
TEST_F(WordFormat, EachCaretMoveSetsTheMarksOnce)
{
    struct Case {
        const char* what;
        int caret, length;  // the selection before
        std::function<void(RichTextBox&)> act;
        int updates;
    };
    const auto keys = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return [=](RichTextBox&) { twtest::press(k, mods); };
    };
    const Case cases[] = {
        {"Right inside a plain word", 0, 0, keys(Qt::Key_Right), 1},
        {"Right into the bold word", 3, 0, keys(Qt::Key_Right), 1},
        {"Left out of the italic word", 7, 0, keys(Qt::Key_Left), 1},
        {"End", 0, 0, keys(Qt::Key_End), 1},
        {"Ctrl+Right", 0, 0, keys(Qt::Key_Right, Qt::ControlModifier), 1},
        {"Shift+Right over the bold word's start", 3, 0, keys(Qt::Key_Right, Qt::ShiftModifier), 1},
        {"Shift+Left shrinking a selection of the whole letter", 0, 11, keys(Qt::Key_Left, Qt::ShiftModifier), 1},
        {"Right ending a selection", 3, 2, keys(Qt::Key_Right), 1},
        {"Ctrl+A", 4, 0, keys(Qt::Key_A, Qt::ControlModifier), 1},
        {"a typed letter in the bold word", 4, 0, [](RichTextBox&) { twtest::typekeys(QStringLiteral("x")); }, 1},
        {"Backspace in the italic word", 7, 0, keys(Qt::Key_Backspace), 1},
        {"a click in the underlined word", 0, 0,
         [](RichTextBox& box) {
             QTextCursor at(box.document());
             at.setPosition(10);
             QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(at).center());
             ASSERT_EQ(box.SelStart(), 10);
         },
         1},
        {"Left at the letter's start", 0, 0, keys(Qt::Key_Left), 0},
        {"Shift and Ctrl pressed alone", 4, 0,
         [](RichTextBox&) {
             twtest::press(Qt::Key_Shift);
             twtest::press(Qt::Key_Control);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(mixedletter, c.caret);
        w->RichTextBox1->setSel(c.caret, c.length);
        QSignalSpy updates(w->RichTextBox1, &RichTextBox::SelChange);
        c.act(*w->RichTextBox1);
        EXPECT_EQ(updates.size(), c.updates);
        // The marks it set are the look there.
        const std::optional<bool> bold = w->RichTextBox1->SelBold();
        if (bold) {
            EXPECT_EQ(marks().bold, *bold);
        }
        EXPECT_EQ(pressed(), marks());
    }
}

// Format > Font opens Qt's own dialog on the selection's font as the machine draws it, offers no
// effects the selection would not take, and changes only what the teacher changed in it.
TEST_F(WordFormat, TheFontDialogOpensOnTheSelectionsFontAndOkChangesOnlyWhatChanged)
{
    // "Dear " Times New Roman 10 bold, "John" Times New Roman 14, " and " Arial 10.5 italic, "Ann" Arial
    // 10.5 (the dialog shows whole points).
    const QByteArray letter = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                              "\\f0\\fs20\\b Dear \\b0\\fs28 John\\f1\\fs21\\i  and \\i0 Ann\\par}";
    // Whether the character at `pos` has the font `want`, as the Font dialog offers a font.
    const auto samefont = [this](int pos, const FontChoice& want) -> ::testing::AssertionResult {
        const QTextCharFormat f = formatat(doc(), pos);
        const FontChoice got{f.fontFamilies().toStringList().value(0), f.fontPointSize(),
                             f.fontWeight() >= QFont::DemiBold, f.fontItalic()};
        if (got.name == want.name && got.size == want.size && got.bold == want.bold && got.italic == want.italic) {
            return ::testing::AssertionSuccess();
        }
        const auto text = [](const FontChoice& c) {
            return c.name.toStdString() + " " + std::to_string(c.size) + (c.bold ? " bold" : "") + (c.italic ? " italic" : "");
        };
        return ::testing::AssertionFailure() << "at " << pos << ": " << text(got) << ", not " << text(want);
    };
    // Clicks a list's entry in the dialog: the family list, the style list or the size list.
    const auto clickentry = [](QFontDialog& d, int list, const QString& entry) {
        QList<QAbstractItemView*> views = d.findChildren<QAbstractItemView*>();
        ASSERT_EQ(views.size(), 3);
        QAbstractItemView* v = views[list];
        const QModelIndexList found = v->model()->match(v->model()->index(0, 0), Qt::DisplayRole, entry, 1,
                                                        Qt::MatchFixedString);
        ASSERT_FALSE(found.isEmpty()) << entry.toStdString();
        v->scrollTo(found.first());
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(found.first()).center());
    };
    enum { Family = 0, Style = 1, Size = 2 };
    struct Case {
        const char* what;
        int start, length;            // the selection, from its anchor (a negative length: made leftwards)
        const char* shownfamily;      // what the dialog shows
        int shownsize;
        bool shownbold, shownitalic;
        std::function<void(QFontDialog&)> change;  // what the teacher does before OK
        bool ok;                      // OK, else Cancel
        std::vector<std::pair<int, FontChoice>> after;   // characters' fonts afterwards
    };
    const FontChoice dear{"Times New Roman", 10, true, false}, john{"Times New Roman", 14, false, false};
    const FontChoice and_{"Arial", 10.5, false, true}, ann{"Arial", 10.5, false, false};
    const std::vector<std::pair<int, FontChoice>> before = {{0, dear}, {5, john}, {10, and_}, {14, ann}};
    const Case cases[] = {
        {"OK untouched on a bold Times New Roman word", 0, 4, "Liberation Serif", 10, true, false, nullptr, true,
         {{0, dear}, {3, dear}, {5, john}}},
        {"OK untouched on half points", 10, 3, "Liberation Sans", 11, false, true, nullptr, true,
         {{10, and_}, {12, and_}, {14, ann}, {16, ann}}},
        {"OK untouched on two sizes and styles", 0, 9, "Liberation Serif", 10, false, false, nullptr, true,
         {{0, dear}, {4, dear}, {5, john}, {8, john}}},
        {"a selection made leftwards shows its own font", 9, -4, "Liberation Serif", 14, false, false, nullptr, true,
         {{5, john}, {8, john}, {4, dear}}},
        {"size 16 chosen keeps the name", 5, 4, "Liberation Serif", 14, false, false,
         [&](QFontDialog& d) { clickentry(d, Size, "16"); }, true,
         {{5, {"Times New Roman", 16, false, false}}, {8, {"Times New Roman", 16, false, false}}, {9, and_}}},
        {"another family keeps the size", 14, 3, "Liberation Sans", 11, false, false,
         [&](QFontDialog& d) { clickentry(d, Family, "Liberation Mono"); }, true,
         {{14, {"Liberation Mono", 10.5, false, false}}, {16, {"Liberation Mono", 10.5, false, false}}, {13, and_}}},
        {"Bold Italic chosen over two words", 0, 9, "Liberation Serif", 10, false, false,
         [&](QFontDialog& d) { clickentry(d, Style, "Bold Italic"); }, true,
         {{0, {"Times New Roman", 10, true, true}}, {5, {"Times New Roman", 14, true, true}}}},
        {"Cancel after a change", 5, 4, "Liberation Serif", 14, false, false,
         [&](QFontDialog& d) { clickentry(d, Size, "20"); }, false, {{5, john}, {8, john}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(letter);
        ASSERT_EQ(w->RichTextBox1->Text(), QStringLiteral("Dear John and Ann\n"));
        w->RichTextBox1->setSel(c.start, 0);
        for (int i = 0; i < std::abs(c.length); ++i) {
            twtest::press(c.length > 0 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
        }
        int shown = 0;
        dialogs.drivefont = [&](QFontDialog& d) {
            ++shown;
            ASSERT_TRUE(twtest::activate(&d));
            const QFont f = d.currentFont();
            EXPECT_EQ(f.family().toStdString(), c.shownfamily);
            EXPECT_EQ(f.pointSize(), c.shownsize);
            EXPECT_EQ(f.bold(), c.shownbold);
            EXPECT_EQ(f.italic(), c.shownitalic);
            for (QCheckBox* b : d.findChildren<QCheckBox*>()) {
                EXPECT_FALSE(b->isVisibleTo(&d)) << "an effect offered: " << b->text().toStdString();
            }
            // The sample still shows a line of text in the font shown.
            auto* sample = d.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
            ASSERT_TRUE(sample);
            EXPECT_GE(sample->contentsRect().height(), QFontMetrics(sample->font()).height());
            if (c.change) c.change(d);
            auto* buttons = d.findChild<QDialogButtonBox*>();
            ASSERT_TRUE(buttons);
            QTest::mouseClick(buttons->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        };
        keysformat(Qt::Key_F);
        dialogs.drivefont = nullptr;
        EXPECT_EQ(shown, 1);
        backtoletter();
        for (const auto& [pos, font] : c.after) {
            EXPECT_TRUE(samefont(pos, font));
        }
        // One Ctrl+Z takes the whole choice back.
        twtest::press(Qt::Key_Z, Qt::ControlModifier);
        for (const auto& [pos, font] : before) {
            EXPECT_TRUE(samefont(pos, font)) << "after Ctrl+Z";
        }
    }
}

}  // namespace
