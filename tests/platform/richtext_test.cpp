// The RTF codec and the rich text box's operations, below any window.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>
#include <gtest/gtest.h>

#include "platform/clipboard.h"
#include "platform/richtext.h"
#include "platform/rtfcodec.h"
#include "support/cputime.h"
#include "support/tempdir.h"

using namespace tw;

namespace {

QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(TW_FIXTURES "/rtf/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The format of the character at the start of `what` in the document.
QTextCharFormat formatat(const QTextDocument& doc, const QString& what)
{
    int at = static_cast<int>(doc.toPlainText().indexOf(what));
    EXPECT_GE(at, 0) << what.toStdString();
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    c.setPosition(at + 1);
    return c.charFormat();
}

Qt::Alignment alignof_(const QTextDocument& doc, const QString& what)
{
    int at = static_cast<int>(doc.toPlainText().indexOf(what));
    return doc.findBlock(at).blockFormat().alignment();
}

QString family(const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }

struct Look {
    const char* text;
    const char* family;
    double size;
    bool bold, italic, underline;
    QRgb color;  // 0: none given
    Qt::Alignment align;
};

void checklooks(const QTextDocument& doc, const std::vector<Look>& looks)
{
    for (const Look& l : looks) {
        SCOPED_TRACE(l.text);
        QTextCharFormat f = formatat(doc, QString::fromUtf8(l.text));
        EXPECT_EQ(family(f), QString::fromLatin1(l.family));
        EXPECT_DOUBLE_EQ(f.fontPointSize(), l.size);
        EXPECT_EQ(f.fontWeight() >= QFont::DemiBold, l.bold);
        EXPECT_EQ(f.fontItalic(), l.italic);
        EXPECT_EQ(f.fontUnderline(), l.underline);
        if (l.color) {
            EXPECT_EQ(f.foreground().color().rgb() & 0xFFFFFFu, l.color & 0xFFFFFFu);
        } else {
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
        }
        EXPECT_EQ(alignof_(doc, QString::fromUtf8(l.text)) & Qt::AlignHorizontal_Mask, l.align);
    }
}

// A letter with every control word the codec knows.
const char* everyword =
    "{\\rtf1\\ansi\\ansicpg1252\\deff1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}"
    "{\\*\\generator Hand}\\uc1\\pard\\qc\\f0\\fs28\\b Title\\b0\\par"
    "\\pard\\ql\\plain Plain \\i italic\\i0  \\ul under\\ulnone  \\ul0 \\cf1 red\\cf0  \\cf2 navy\\cf0\\par"
    "\\pard\\qr Right\\tab tabbed\\line broken \\'e9t\\'e9 \\u8364?\\u1046? \\{braces\\} \\\\ end\\par"
    "\\pard\\plain\\f0\\fs20 small Arial\\par"
    "\\pard\\par"
    "}";

}  // namespace

TEST(RtfCodec, EveryControlWordReadsAndWritesBackEqual)
{
    QTextDocument doc;
    readrtf(doc, everyword);
    EXPECT_EQ(doc.toPlainText(),
              QString::fromUtf8("Title\nPlain italic under red navy\nRight\ttabbed\nbroken été €Ж {braces} \\ end\n"
                                "small Arial\n\n"));
    checklooks(doc, {
        {"Title", "Arial", 14, true, false, false, 0, Qt::AlignHCenter},
        {"Plain", "Times New Roman", 12, false, false, false, 0, Qt::AlignLeft},
        {"italic", "Times New Roman", 12, false, true, false, 0, Qt::AlignLeft},
        {"under", "Times New Roman", 12, false, false, true, 0, Qt::AlignLeft},
        {"red", "Times New Roman", 12, false, false, false, qRgb(255, 0, 0), Qt::AlignLeft},
        {"navy", "Times New Roman", 12, false, false, false, qRgb(0, 0, 128), Qt::AlignLeft},
        {"tabbed", "Times New Roman", 12, false, false, false, 0, Qt::AlignRight},
        {"small Arial", "Arial", 10, false, false, false, 0, Qt::AlignLeft},
    });
    // Written and read again: the same text, the same looks, and the same RTF a second time.
    QByteArray once = writertf(doc);
    QTextDocument again;
    readrtf(again, once);
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    checklooks(again, {
        {"Title", "Arial", 14, true, false, false, 0, Qt::AlignHCenter},
        {"italic", "Times New Roman", 12, false, true, false, 0, Qt::AlignLeft},
        {"under", "Times New Roman", 12, false, false, true, 0, Qt::AlignLeft},
        {"red", "Times New Roman", 12, false, false, false, qRgb(255, 0, 0), Qt::AlignLeft},
        {"tabbed", "Times New Roman", 12, false, false, false, 0, Qt::AlignRight},
        {"small Arial", "Arial", 10, false, false, false, 0, Qt::AlignLeft},
    });
    EXPECT_EQ(writertf(again), once);
    // What other programs need to read it: a plain header, 1252 escapes and Unicode escapes.
    EXPECT_TRUE(once.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(once.contains("\\'e9t\\'e9")) << once.toStdString();
    EXPECT_TRUE(once.contains("\\'80")) << once.toStdString();
    EXPECT_TRUE(once.contains("\\u1046?")) << once.toStdString();
    EXPECT_TRUE(once.contains("\\{braces\\} \\\\ end")) << once.toStdString();
    EXPECT_TRUE(once.contains("\\tab ") && once.contains("\\line "));
}

TEST(RtfCodec, LettersFromOtherEditorsReadWithTheirTextAndLooks)
{
    struct Case {
        const char* file;
        const char* text;
        std::vector<Look> looks;
    };
    const std::vector<Case> cases = {
        {"wordpad.rtf", "Field Trip\nDear parents,\nCafé red and under small\n",
         {{"Field Trip", "Calibri", 16, true, false, false, 0, Qt::AlignHCenter},
          {"parents", "Calibri", 11, false, true, false, 0, Qt::AlignLeft},
          {"red", "Calibri", 11, false, false, false, qRgb(255, 0, 0), Qt::AlignLeft},
          {"under", "Calibri", 11, false, false, true, 0, Qt::AlignLeft},
          {"small", "Arial", 10, false, false, false, 0, Qt::AlignLeft}}},
        {"libreoffice.rtf", "Price: € 5 — für “quoted” end\nRight green bold\nTab\there\nnext line\n",
         {{"Price", "Liberation Serif", 12, false, false, false, 0, Qt::AlignLeft},
          {"Right green", "Liberation Serif", 12, true, false, false, qRgb(0, 128, 0), Qt::AlignRight},
          {"next line", "Liberation Serif", 12, false, false, false, 0, Qt::AlignLeft}}},
        {"word.rtf", "Hello world\nPage 1\nBraces { and } and \\ backslash ok\n",
         {{"Hello", "Calibri", 11, false, false, false, 0, Qt::AlignLeft},
          {"world", "Calibri", 11, true, false, false, 0, Qt::AlignLeft},
          {"Braces", "Calibri", 12, false, false, false, 0, Qt::AlignLeft}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument doc;
        readrtf(doc, fixture(c.file));
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text));
        checklooks(doc, c.looks);
        // What we write of it reads back to the same text.
        QTextDocument again;
        readrtf(again, writertf(doc));
        EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    }
}

// Every NAME.rtf in the fixtures with a NAME.txt beside it: letters as other programs write
// them read to exactly that body text, and what we write of them reads back to the same.
TEST(RtfCodec, EveryFixtureLetterReadsToItsBodyText)
{
    QDir dir(QStringLiteral(TW_FIXTURES "/rtf"));
    int checked = 0;
    for (const QString& name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        QFile expected(dir.filePath(QFileInfo(name).completeBaseName() + ".txt"));
        if (!expected.open(QIODevice::ReadOnly)) continue;
        SCOPED_TRACE(name.toStdString());
        QTextDocument doc;
        readrtf(doc, fixture(name.toLatin1().constData()));
        EXPECT_EQ(doc.toPlainText().toStdString(), expected.readAll().toStdString());
        QTextDocument again;
        readrtf(again, writertf(doc));
        EXPECT_EQ(again.toPlainText(), doc.toPlainText());
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

TEST(RtfCodec, FootnotesHiddenTextCapitalsAndBinaryData)
{
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        // A footnote's text comes at the end of the letter, its mark where it stood.
        {"{\\rtf1 See{\\super\\chftn}{\\footnote {\\super\\chftn} The note.} here.\\par Next\\par}",
         "See1 here.\nNext\n1 The note."},
        {"{\\rtf1 A{\\footnote\\pard One\\par two} B{\\footnote Three}}", "A B\nOne\ntwo\nThree"},
        // Hidden text is never shown, in a group or switched off again.
        {"{\\rtf1 Dear {\\v secret }parent\\v  note\\v0 s,\\par}", "Dear parents,\n"},
        {"{\\rtf1 A\\v B\\plain C}", "AC"},
        // Capitals, also small capitals, until switched off or reset.
        {"{\\rtf1 \\caps big\\caps0  small {\\scaps Caps} \\caps x\\plain y}", "BIG small CAPS Xy"},
        // Binary data is skipped whole, braces and backslashes in it too.
        {"{\\rtf1 a{\\pict\\bin4 {\\}}b\\bin2 {{}c}", "ac"},
        // Table cells are tab-separated and each row a paragraph; no tab after the last cell.
        {"{\\rtf1 \\trowd\\cellx100\\cellx200 \\intbl x\\cell y\\cell\\row after}", "x\ty\nafter"},
        // A field shows its result, never its instruction.
        {"{\\rtf1 {\\field{\\*\\fldinst PAGE }{\\fldrslt 7}} of 9}", "7 of 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        readrtf(doc, c.rtf);
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text);
    }
}

// Reading is linear in the length of a paragraph: a letter of 1 MB of short formatted runs in
// one paragraph opens in the letter box in well under the time a quadratic reader takes.
TEST(RtfCodec, AMegabyteOfFormattedRunsInOneParagraphReadsQuickly)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}{\\colortbl;\\red200\\green0\\blue0;}\\pard ";
    static const char* runs[] = {"{\\b bold }", "{\\i italic }", "\\ul under\\ulnone  ", "{\\cf1 red }", "{\\f1 arial }", "plain "};
    for (int i = 0; rtf.size() < 1024 * 1024; ++i) rtf += runs[i % 6];
    rtf += "\\par}";
    RichTextBox box;
    box.setlinewidth(9360);  // laid out as the word processor lays out a letter
    // Processor time, so a busy machine does not fail it; a reader that lays the paragraph out
    // again at every run takes minutes here.
    const long long start = twtest::threadcpums();
    box.setTextRTF(rtf);
    box.document()->documentLayout()->documentSize();
    EXPECT_LT(twtest::threadcpums() - start, twtest::limitms(5000));
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("bold italic under red arial plain bold")));
    EXPECT_EQ(box.document()->blockCount(), 2);
    box.setSel(0, 4);
    EXPECT_EQ(box.SelBold(), std::optional<bool>(true));
}

TEST(RtfCodec, InputThatIsNotRtfReadsAsPlainText)
{
    QTextDocument doc;
    readrtf(doc, "Just {text} \\par here");
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("Just {text} \\par here"));
}

TEST(RtfCodec, PlainTextInAndOutWithCrLfAndWindows1252)
{
    EXPECT_EQ(readplaintext("Caf\xe9\r\nline two\rthree\nfour \x80"),
              QString::fromUtf8("Café\nline two\nthree\nfour €"));
    // Control characters other than tabs and line ends are dropped: a letter saved as RTF
    // could not keep them (found by fuzzing).
    EXPECT_EQ(readplaintext(QByteArray("a\tb\x00\x01\x0c" "c", 7)), QStringLiteral("a\tbc"));
    // A plain letter saved as RTF keeps every character, a byte-order mark within the text too
    // (found by fuzzing).
    for (const QByteArray& bytes : {QByteArray("\xEF\xBB\xBF" "ab\xEF\xBB\xBF" "c"), QByteArray("x\x80\xA0y")}) {
        QTextDocument plain;
        QTextCursor(&plain).insertText(readplaintext(bytes));
        QTextDocument again;
        readrtf(again, writertf(plain));
        EXPECT_EQ(again.toPlainText(), plain.toPlainText()) << bytes.toHex().toStdString();
    }
    EXPECT_EQ(writeplaintext(QString::fromUtf8("Café\nnext\u2028broken €")),
              QByteArray("Caf\xe9\r\nnext\r\nbroken \x80"));
    // A character the code page cannot hold is written as a question mark, not dropped.
    EXPECT_EQ(writeplaintext(QString::fromUtf8("Ж")), QByteArray("?"));
}

TEST(RichTextSearch, FindWithWholeWordAndMatchCase)
{
    const QString text = QStringLiteral("The cat and the hat, other theme");
    struct Case {
        const char* needle;
        int start, options, expected;
    };
    const Case cases[] = {
        {"the", 0, 0, 0},
        {"the", 1, 0, 12},
        {"the", 13, 0, 22},
        {"the", 13, rtf::WholeWord, -1},
        {"the", 0, rtf::MatchCase, 12},
        {"The", 1, rtf::MatchCase, -1},
        {"the", 0, rtf::WholeWord | rtf::MatchCase, 12},
        {"hat,", 0, rtf::WholeWord, 16},
        {"", 0, 0, -1},
        {"cat", 40, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        EXPECT_EQ(findintext(text, QString::fromLatin1(c.needle), c.start, c.options), c.expected) << c.start;
    }
}

TEST(RichTextSearch, SentenceAndWordSelections)
{
    const QString text = QStringLiteral("Dear parents. Your child did well! Thanks.");
    int caret = static_cast<int>(text.indexOf("child")) + 2;
    struct Case {
        QString text;
        int caret;
        const char* stops;
        QString selected;
    };
    const Case cases[] = {
        {text, caret, sentencestops, QStringLiteral(" Your child did well")},
        {text, caret, wordstops, QStringLiteral("child")},
        {QStringLiteral("no stops here"), 3, sentencestops, QStringLiteral("no stops here")},
        {text, 0, wordstops, QStringLiteral("Dear")},
    };
    for (const Case& c : cases) {
        auto [s, n] = stretchbetween(c.text, c.caret, 0, QString::fromLatin1(c.stops));
        EXPECT_EQ(c.text.mid(s, n), c.selected);
    }
    EXPECT_EQ(forwardto(text, caret, QString::fromLatin1(sentencestops)), text.indexOf('!'));
    EXPECT_EQ(forwardto(text, caret, QString::fromLatin1(wordstops)), text.indexOf("child") + 5);
}

TEST(RichTextBox, SelectionAsTextAndRtfAndTheClipboard)
{
    Clipboard::Scripted board;
    RichTextBox box;
    box.setTextRTF("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 one \\b two\\b0  three\\par four}");
    ASSERT_EQ(box.Text(), QStringLiteral("one two three\nfour"));
    box.setSel(4, 3);
    EXPECT_EQ(box.SelText(), QStringLiteral("two"));
    EXPECT_EQ(box.SelBold(), std::optional<bool>(true));
    box.setSel(0, 7);
    EXPECT_EQ(box.SelBold(), std::nullopt);  // mixed
    // Copy puts both forms on the clipboard; other programs take the text.
    box.setSel(4, 3);
    box.copyselection();
    EXPECT_EQ(board.text, QStringLiteral("two"));
    EXPECT_TRUE(board.rtf.startsWith("{\\rtf1")) << board.rtf.toStdString();
    // Pasted at the end, the copy stays bold.
    box.setSel(box.length(), 0);
    box.pasteclipboard();
    EXPECT_EQ(box.Text(), QStringLiteral("one two three\nfourtwo"));
    box.setSel(box.length() - 3, 3);
    EXPECT_EQ(box.SelBold(), std::optional<bool>(true));
    // Plain text from another program goes in as text; an empty clipboard changes nothing.
    Clipboard::SetText(QStringLiteral("{\\rtf1 not markup}"));
    box.setSel(0, 3);
    box.pasteclipboard();
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("{\\rtf1 not markup} two")));
    Clipboard::Clear();
    box.setSel(0, 5);
    box.pasteclipboard();
    EXPECT_EQ(box.SelLength(), 5);
    EXPECT_TRUE(box.Text().startsWith(QStringLiteral("{\\rtf1 not markup} two")));
}

TEST(RichTextBox, ChangeEventsAndFilesInBothKinds)
{
    twtest::TempDir tmp;
    RichTextBox box;
    int changes = 0;
    QObject::connect(&box, &RichTextBox::Change, [&] { ++changes; });
    box.setText(QStringLiteral("Hello"));
    EXPECT_GT(changes, 0);
    changes = 0;
    box.setSel(0, 5);
    box.setSelText(QStringLiteral("Bye"));
    EXPECT_GT(changes, 0);
    box.setSel(0, 3);
    box.setSelItalic(true);
    QString rtfpath = QString::fromStdString(tmp.file("a.rtf"));
    QString txtpath = QString::fromStdString(tmp.file("a.txt"));
    ASSERT_TRUE(box.SaveFile(rtfpath, true));
    ASSERT_TRUE(box.SaveFile(txtpath, false));
    EXPECT_EQ(twtest::slurp(txtpath.toStdString()), "Bye");
    RichTextBox other;
    ASSERT_TRUE(other.LoadFile(rtfpath, true));
    EXPECT_EQ(other.Text(), QStringLiteral("Bye"));
    other.setSel(0, 3);
    EXPECT_EQ(other.SelItalic(), std::optional<bool>(true));
    QString error;
    EXPECT_FALSE(other.LoadFile(QString::fromStdString(tmp.file("missing.rtf")), true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(box.SaveFile(QString::fromStdString(tmp.file("no/such/dir.rtf")), true, &error));
}
