// The word processor's Format menu: Bold, Italic and Underline with their check marks, and the
// marks following the caret.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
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
        EXPECT_EQ(looks(doc(), 4, 3), std::vector<Look>(3, c.on));
        EXPECT_EQ(lookat(doc(), 3), plain);  // the blanks around it keep theirs
        EXPECT_EQ(lookat(doc(), 7), plain);
        choose();
        EXPECT_EQ(marks(), plain);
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
        c.move(*w->RichTextBox1);
        ASSERT_EQ(w->RichTextBox1->SelLength(), 0);
        EXPECT_EQ(marks(), c.look);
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

}  // namespace
