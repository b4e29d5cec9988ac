/*
 * Reads RTF into a QTextDocument and writes a document range back out as RTF, with plain-text
 * helpers beside them. Reader walks the bytes once, keeping each group's character and paragraph
 * State on a stack and sending every character to the document, the font or colour table, the
 * footnote list, or nowhere. Characters with one look gather in a pending run that is inserted
 * through the cursor on each flush, and footnotes are appended after the body once the input ends.
 * readrtf replaces a document's content, while insertrtf reads into a scratch document and inserts
 * the result as one fragment. writertf first collects the range's paragraphs and pieces so it can
 * write the font and colour tables, then emits control words only where a piece's look differs
 * from the last one written.
 */
#include "platform/rtfcodec.h"

#include <QColor>
#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <map>
#include <set>
#include <vector>

#include "platform/textcodec.h"

namespace tw {

namespace {

// Family used when a format, the table entry it points to, or the document's default names none.
constexpr const char* defaultfont = "Times New Roman";

// Where text goes: the letter, a table, a footnote (kept for the letter's end), or nowhere.
enum class Dest { Text, FontTable, ColorTable, Footnote, Skip };

// The state of one RTF group: '{' pushes a copy and '}' restores it, so any change made inside a
// group ends with that group.
struct State {
    int font = -1;  // -1: the document's default font
    // Font size as \fs gives it, in half-points; 24 is 12 points.
    int halfpoints = 24;
    bool bold = false, italic = false, underline = false;
    bool hidden = false;  // \v: never shown, so a hidden note never reaches a reader
    bool caps = false;    // \caps, \scaps: shown in capitals
    // Index into the colour table; 0 and any index format() cannot resolve leave the foreground
    // unset.
    int color = 0;
    int uc = 1;
    Qt::Alignment align = Qt::AlignLeft;
    Dest dest = Dest::Text;
    Dest beforeupr = Dest::Text;  // \upr: its ANSI part is skipped, its \ud part read here
    bool inupr = false;
};

// Groups whose content is never part of the letter's text.
bool skippeddestination(const QByteArray& word)
{
    // Built once on first use; matching is exact and case-sensitive.
    static const std::set<QByteArray> words = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "listtable", "listoverridetable",
        "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
        "datastore", "revtbl", "filetbl", "fldinst", "bkmkstart", "bkmkend", "nonshppict", "shp",
        "shpinst", "pntext", "pntxta", "pntxtb", "listtext", "author", "operator", "title",
        "company", "doccomm", "comment", "annotation", "atnid", "atnauthor", "fontemb",
        "fontfile", "panose", "falt", "template", "userprops", "mmathPr", "pgdsctbl",
        "nonesttables", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn"};
    return words.count(word) > 0;
}

// A text of the letter's end (a footnote's), kept until the body is read.
struct NotePiece {
    QString text;
    // The look of the text; paragraph markers carry a default format.
    QTextCharFormat format;
    bool paragraph = false;  // a paragraph break instead of text
};

// A single-pass reader that writes through a cursor. Callers hand it the bytes after the first
// '{', so the outermost group's '}' arrives with an empty stack and ends the read.
class Reader {
public:
    Reader(QTextCursor& cursor, const QByteArray& in) : cur_(cursor), in_(in) {}

    // Braces flush first, so pending text keeps the look it was gathered under before the group's
    // state changes; raw CR and LF are ignored, as RTF requires, and every other byte is text.
    void run()
    {
        const qsizetype n = in_.size();
        while (pos_ < n) {
            char c = in_[pos_++];
            if (c == '{') {
                flush();
                stack_.push_back(st_);
                skip_ = 0;
                groupstart_ = true;
                continue;
            }
            if (c == '}') {
                flush();
                // The closing brace of the outermost group; anything after it is ignored.
                if (stack_.empty()) {
                    break;
                }
                // A font entry whose name lacked its closing ';' is stored when its group closes.
                if (st_.dest == Dest::FontTable && !fontname_.isEmpty()) {
                    storefont();
                }
                st_ = stack_.back();
                stack_.pop_back();
                skip_ = 0;
                groupstart_ = false;
                continue;
            }
            if (c == '\\') {
                // "\*" leaves the group's start open for the destination word after it.
                groupstart_ = controlword() && groupstart_;
                continue;
            }
            groupstart_ = false;
            if (c == '\r' || c == '\n') {
                continue;
            }
            putbyte(static_cast<unsigned char>(c));
        }
        // Once the input ends: the last pending run, the last paragraph's alignment, then the
        // footnotes.
        flush();
        setalign();
        appendnotes();
    }

private:
    // Reads one control word or symbol; true only for "\*".
    bool controlword()
    {
        // A backslash at the very end of the input does nothing.
        if (pos_ >= in_.size()) {
            return false;
        }
        char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
            case '\\': case '{': case '}': putchar(QChar(c)); break;
            case '~': putchar(QChar(0xA0)); break;
            case '_': putchar(QChar('-')); break;
            case '\'': {
                bool ok = false;
                // "\'hh": the two characters are always consumed; a pair that is not hex puts
                // nothing.
                int v = in_.mid(pos_, 2).toInt(&ok, 16);
                pos_ += 2;
                if (ok) {
                    putbyte(static_cast<unsigned char>(v));
                }
                break;
            }
            // Marks the next control word as an ignorable destination; returning true keeps
            // groupstart_ set for it.
            case '*': ignorable_ = true; return true;
            // A backslash before a raw line end counts as a paragraph break.
            case '\r': case '\n': par(); break;
            default: break;  // \- and other symbols have no text of their own
            }
            return false;
        }
        // The letters make the word, then an optional sign and digits make the parameter, and one
        // space delimiter is consumed: "\fs28 x" gives word "fs", parameter 28, and leaves "x" as
        // text.
        qsizetype start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) {
            ++pos_;
        }
        QByteArray word = in_.mid(start, pos_ - start);
        bool hasparam = false;
        int param = 0;
        qsizetype pstart = pos_;
        if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            ++pos_;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
                ++pos_;
            }
            // A lone "-" fails to convert, leaving hasparam false.
            param = in_.mid(pstart, pos_ - pstart).toInt(&hasparam);
        }
        if (pos_ < in_.size() && in_[pos_] == ' ') {
            ++pos_;
        }
        if (word == "bin") {
            // Raw bytes follow, wherever they stand: they are never read as RTF.
            if (hasparam && param > 0) {
                // Clamped so a length beyond the input just ends the read.
                pos_ = std::min<qsizetype>(in_.size(), pos_ + param);
            }
            ignorable_ = false;
            return false;
        }
        apply(word, hasparam, param);
        return false;
    }

    void apply(const QByteArray& w, bool hasparam, int param)
    {
        // groupstart_ still describes this word, because run() updates it only after controlword()
        // returns.
        bool first = groupstart_;
        bool ignorable = ignorable_;
        ignorable_ = false;
        if (w == "ud" && st_.inupr && first) {
            st_.dest = st_.beforeupr;
            return;
        }
        if (st_.dest == Dest::Skip) {
            return;
        }
        if (w == "upr") {
            st_.beforeupr = st_.dest;
            st_.inupr = true;
            st_.dest = Dest::Skip;
            return;
        }
        if (first && (ignorable || skippeddestination(w))) {
            // These three have destinations of their own, even when "\*" opens them.
            if (w != "fonttbl" && w != "colortbl" && w != "footnote") {
                flush();
                st_.dest = Dest::Skip;
                return;
            }
        }
        if (w == "fonttbl") { flush(); st_.dest = Dest::FontTable; return; }
        if (w == "colortbl") { flush(); st_.dest = Dest::ColorTable; return; }
        // Inside the font table only \f numbers matter; \fcharset and the like are dropped.
        if (st_.dest == Dest::FontTable) {
            if (w == "f") {
                fontnum_ = param;
            }
            return;
        }
        if (st_.dest == Dest::ColorTable) {
            if (w == "red") { color_.setRed(std::clamp(param, 0, 255)); colorset_ = true; }
            else if (w == "green") { color_.setGreen(std::clamp(param, 0, 255)); colorset_ = true; }
            else if (w == "blue") { color_.setBlue(std::clamp(param, 0, 255)); colorset_ = true; }
            return;
        }
        // A toggle word with no parameter or a non-zero one turns on; "\b0" turns off.
        bool on = !hasparam || param != 0;
        if (w == "footnote") {
            // Kept for the end of the letter, where a printed page would show it.
            flush();
            st_.dest = Dest::Footnote;
            // A paragraph marker first, so each note starts its own paragraph when appended.
            notes_.push_back({QString(), QTextCharFormat(), true});
            return;
        }
        // The document's default font number, used wherever st_.font is -1.
        if (w == "deff") { deff_ = param; }
        else if (w == "par" || w == "page" || w == "sect" || w == "row" || w == "nestrow") { par(); }
        else if (w == "pard") { st_.align = Qt::AlignLeft; }
        else if (w == "ql") { st_.align = Qt::AlignLeft; }
        else if (w == "qc") { st_.align = Qt::AlignHCenter; }
        else if (w == "qr") { st_.align = Qt::AlignRight; }
        else if (w == "qj") { st_.align = Qt::AlignJustify; }
        else if (w == "line") { putchar(QChar::LineSeparator); }
        else if (w == "tab") { putchar(QChar('\t')); }
        else if (w == "cell" || w == "nestcell") { cellpending_ = true; }
        else if (w == "plain") {
            flush();
            st_.font = -1; st_.halfpoints = 24; st_.bold = st_.italic = st_.underline = false;
            st_.hidden = st_.caps = false;
            st_.color = 0;
        }
        else if (w == "f") { flush(); st_.font = param; }
        else if (w == "fs") { flush(); st_.halfpoints = hasparam && param > 0 && param <= 4000 ? param : 24; }
        else if (w == "b") { flush(); st_.bold = on; }
        else if (w == "i") { flush(); st_.italic = on; }
        else if (w == "ul" || w == "ulw" || w == "uld" || w == "uldb" || w == "ulth") { flush(); st_.underline = on; }
        else if (w == "ulnone") { flush(); st_.underline = false; }
        else if (w == "cf") { flush(); st_.color = param; }
        else if (w == "v") { flush(); st_.hidden = on; }
        else if (w == "caps" || w == "scaps") { st_.caps = on; }
        else if (w == "uc") { st_.uc = std::clamp(param, 0, 16); }
        else if (w == "u") {
            if (hasparam) {
                putchar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            }
            // Set after the character is put, so only the fallback characters that follow are
            // dropped.
            skip_ = st_.uc;
        }
        else if (w == "chftn") { putnumber(w); }
        else if (w == "emdash") { putchar(QChar(0x2014)); }
        else if (w == "endash") { putchar(QChar(0x2013)); }
        else if (w == "emspace" || w == "enspace" || w == "qmspace") { putchar(QChar(' ')); }
        else if (w == "lquote") { putchar(QChar(0x2018)); }
        else if (w == "rquote") { putchar(QChar(0x2019)); }
        else if (w == "ldblquote") { putchar(QChar(0x201C)); }
        else if (w == "rdblquote") { putchar(QChar(0x201D)); }
        else if (w == "bullet") { putchar(QChar(0x2022)); }
        // Anything else is a control word we do not need; it never shows as text.
    }

    // A footnote's mark: the next number in the letter, the same number in its note.
    void putnumber(const QByteArray&)
    {
        // Each \chftn in the body counts up; one inside a note repeats the current count, at least
        // 1, so the second mark reads "2" in the text and in its note.
        if (st_.dest == Dest::Footnote) {
            putstring(QString::number(std::max(footnotes_, 1)));
        } else if (st_.dest == Dest::Text) {
            putstring(QString::number(++footnotes_));
        }
    }

    void putstring(const QString& s)
    {
        for (QChar c : s) putchar(c);
    }

    void putbyte(unsigned char b)
    {
        // ASCII bytes map directly; any other byte goes through fromclass as one byte, and the
        // first character of the result is kept.
        if (b < 0x80) {
            putchar(QChar(b));
            return;
        }
        char ch = static_cast<char>(b);
        QString s = fromclass(std::string_view(&ch, 1));
        putchar(s.at(0));
    }

    void putchar(QChar c)
    {
        // The skip counts every character put, including one from \' or a control symbol.
        if (skip_ > 0) {
            --skip_;
            return;
        }
        switch (st_.dest) {
        case Dest::Skip:
            return;
        case Dest::FontTable:
            // A font name gathers until ';', capped at 256 characters.
            if (c == ';') {
                storefont();
            } else if (fontname_.size() < 256) {
                fontname_ += c;
            }
            return;
        case Dest::ColorTable:
            if (c == ';') {
                // A ';' closes a colour entry; one with no channel set becomes an invalid QColor,
                // so the leading ";" entry 0 is never applied.
                colors_.push_back(colorset_ ? color_ : QColor());
                color_ = QColor(0, 0, 0);
                colorset_ = false;
            }
            return;
        case Dest::Text:
        case Dest::Footnote:
            break;
        }
        // Checked after the tables, so \v never hides table content.
        if (st_.hidden) {
            return;
        }
        // Controls and the document's own structure marks are never text of a letter.
        char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC) {
            return;
        }
        // A cell break becomes a tab only before the next visible character; par() drops it, so a
        // row's last cell gets no trailing tab.
        if (cellpending_) {
            cellpending_ = false;
            putchar(QChar('\t'));
        }
        // The look and destination are captured at the run's first character.
        if (pending_.isEmpty()) {
            // Every change of the look flushes, so one look holds until the next flush.
            pendingformat_ = format();
            pendingdest_ = st_.dest;
        }
        // \caps upper-cases each character as it is put.
        pending_ += st_.caps ? c.toUpper() : c;
    }

    void storefont()
    {
        // Stored under the last \f number seen; a repeated number replaces the earlier name.
        fonts_[fontnum_] = fontname_.trimmed();
        fontname_.clear();
    }

    QTextCharFormat format() const
    {
        QTextCharFormat f;
        // -1 means \deff; a number missing from the table, or with an empty name, falls back to
        // defaultfont.
        int n = st_.font < 0 ? deff_ : st_.font;
        auto it = fonts_.find(n);
        QString family = it != fonts_.end() && !it->second.isEmpty() ? it->second : QString(defaultfont);
        f.setFontFamilies({family});
        f.setFontPointSize(st_.halfpoints / 2.0);
        f.setFontWeight(st_.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st_.italic);
        f.setFontUnderline(st_.underline);
        if (st_.color > 0 && st_.color < static_cast<int>(colors_.size()) && colors_[st_.color].isValid()) {
            f.setForeground(colors_[st_.color]);
        }
        return f;
    }

    void flush()
    {
        if (pending_.isEmpty()) {
            return;
        }
        // Routed by the destination captured at the run's start, not the current one.
        if (pendingdest_ == Dest::Footnote) {
            notes_.push_back({pending_, pendingformat_, false});
        } else {
            cur_.insertText(pending_, pendingformat_);
            wrote_ = true;
        }
        pending_.clear();
    }

    // Gives the paragraph being finished the current group's alignment; an empty paragraph also
    // takes the current look, so text typed into it later has that look.
    void setalign()
    {
        QTextBlockFormat bf = cur_.blockFormat();
        bf.setAlignment(st_.align);
        cur_.setBlockFormat(bf);
        if (cur_.block().length() <= 1) {
            cur_.setBlockCharFormat(format());
        }
    }

    void par()
    {
        // A cell break still pending at the end of a paragraph is dropped.
        cellpending_ = false;
        if (st_.dest == Dest::Footnote) {
            flush();
            notes_.push_back({QString(), QTextCharFormat(), true});
            return;
        }
        // Breaks inside tables or skipped groups are ignored.
        if (st_.dest != Dest::Text) {
            return;
        }
        flush();
        setalign();
        // The new paragraph's alignment is set only when it ends, by setalign().
        cur_.insertBlock(QTextBlockFormat(), format());
    }

    // The footnotes, each from a paragraph of its own, after the letter's last paragraph.
    void appendnotes()
    {
        // Notes are appended only if at least one holds visible text; paragraph markers alone add
        // nothing.
        bool any = false;
        for (const NotePiece& p : notes_) {
            any = any || (!p.paragraph && !p.text.isEmpty());
        }
        if (!any) {
            return;
        }
        // fresh is true while the cursor stands on an empty paragraph, so consecutive markers
        // produce a single break.
        bool fresh = cur_.block().length() <= 1;  // the letter ended with a paragraph break
        for (const NotePiece& p : notes_) {
            if (p.paragraph) {
                if (!fresh) {
                    cur_.insertBlock(QTextBlockFormat(), p.format);
                    fresh = true;
                }
                continue;
            }
            cur_.insertText(p.text, p.format);
            fresh = false;
        }
    }

    // Both are references, so the cursor and the bytes must outlive the reader; the temporary from
    // rtf.mid() lasts to the end of the statement that calls run().
    QTextCursor& cur_;
    const QByteArray& in_;
    qsizetype pos_ = 0;
    State st_;
    std::vector<State> stack_;
    // True from '{' until the group's first text or its first control word other than "\*".
    bool groupstart_ = false;
    bool ignorable_ = false;
    bool cellpending_ = false;
    int skip_ = 0;
    int deff_ = 0;
    // Footnote marks numbered so far in the body.
    int footnotes_ = 0;
    std::map<int, QString> fonts_;
    int fontnum_ = 0;
    QString fontname_;
    std::vector<QColor> colors_;
    QColor color_{0, 0, 0};
    bool colorset_ = false;
    // Text gathered with one look and destination, waiting for flush().
    QString pending_;
    QTextCharFormat pendingformat_;
    Dest pendingdest_ = Dest::Text;
    std::vector<NotePiece> notes_;
    bool wrote_ = false;
};

bool isrtf(const QByteArray& bytes)
{
    // Leading whitespace is allowed; the "{\rtf" prefix is case-sensitive.
    return bytes.trimmed().startsWith("{\\rtf");
}

QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (QChar qc : text) {
        char16_t c = qc.unicode();
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c == QChar::LineSeparator || c == '\n' || c == QChar::ParagraphSeparator) {
            out += "\\line ";
        } else if (c == 0xA0) {
            out += "\\~";
        } else if (c >= 0x20 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            continue;  // no other control character belongs in a letter
        } else {
            std::string b = toclass(QString(qc));
            if (b != "?") {
                // The first byte in two hex digits: 0xE9 writes "\'e9".
                out += "\\'" + QByteArray::number(static_cast<unsigned char>(b[0]), 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(static_cast<int>(static_cast<std::int16_t>(c))) + "?";
            }
        }
    }
    return out;
}

// The look last written; the -1 values force the first setformat() to write \f, \fs and \cf, while
// the flags start off as RTF's do.
struct WriteState {
    int font = -1, halfpoints = -1, color = -1;
    bool bold = false, italic = false, underline = false;
};

}  // namespace

QString shownfamily(const QTextCharFormat& f, const QFont& deflt)
{
    // The first named family, then the default font's family, then defaultfont.
    const QStringList fam = f.fontFamilies().toStringList();
    if (!fam.isEmpty() && !fam.first().isEmpty()) return fam.first();
    return deflt.family().isEmpty() ? QString(defaultfont) : deflt.family();
}

double shownpoints(const QTextCharFormat& f, const QFont& deflt)
{
    // The format's own size, then the default font's, then 12; a pixel-sized default reports no
    // point size.
    if (f.fontPointSize() > 0) return f.fontPointSize();
    return deflt.pointSizeF() > 0 ? deflt.pointSizeF() : 12;
}

void readrtf(QTextDocument& doc, const QByteArray& rtf)
{
    // A whole letter is read straight into the document, in one edit: the document lays its
    // paragraphs out once at the end, not again at every piece put in. Loading is not an edit
    // the teacher can undo.
    bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cur(&doc);
    cur.beginEditBlock();
    if (isrtf(rtf)) {
        // The reader starts after the first '{', so that group's '}' ends it.
        Reader(cur, rtf.mid(rtf.indexOf('{') + 1)).run();
    } else {
        cur.insertText(readplaintext(rtf));
    }
    cur.endEditBlock();
    // Restores the document's previous undo setting.
    doc.setUndoRedoEnabled(undo);
}

void insertrtf(QTextCursor& cursor, const QByteArray& rtf)
{
    // Anything that is not RTF is inserted as plain text at the cursor.
    if (!isrtf(rtf)) {
        cursor.insertText(readplaintext(rtf));
        return;
    }
    // The RTF is read into a scratch document first, so the result goes in as a single insertion.
    QTextDocument work;
    work.setUndoRedoEnabled(false);
    QTextCursor wc(&work);
    wc.beginEditBlock();
    Reader(wc, rtf.mid(rtf.indexOf('{') + 1)).run();
    wc.endEditBlock();
    if (cursor.document()->isEmpty()) {
        // A whole letter keeps its paragraphs' own formats, the first one too.
        cursor.insertFragment(QTextDocumentFragment(&work));
        // After the insert, the first paragraph's block format, and its look when empty, are set
        // from the scratch document's first paragraph.
        QTextBlock first = cursor.document()->firstBlock();
        QTextCursor fc(first);
        fc.setBlockFormat(work.firstBlock().blockFormat());
        if (work.firstBlock().length() <= 1) {
            fc.setBlockCharFormat(work.firstBlock().charFormat());
        }
    } else {
        cursor.insertFragment(QTextDocumentFragment(&work));
    }
}

QByteArray writertf(const QTextDocument& doc, int from, int to)
{
    // characterCount() includes the final paragraph separator, which is never written: "ab",
    // break, "cd" has 6 characters, so end is 5.
    int end = doc.characterCount() - 1;
    if (to < 0 || to > end) {
        to = end;
    }
    // A from beyond to is clamped to to, giving an empty range.
    from = std::clamp(from, 0, to);
    // Text that names no font or size is written in the one it shows in, so a reader gets what
    // the teacher saw whatever its own default.
    const QFont deflt = doc.defaultFont();
    const auto familyof = [&deflt](const QTextCharFormat& f) { return shownfamily(f, deflt); };
    // The tables first: every font and colour the range uses.
    std::vector<QString> fonts;
    std::vector<QColor> colors;
    auto fontindex = [&](const QString& name) {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i] == name) return static_cast<int>(i);
        }
        fonts.push_back(name);
        return static_cast<int>(fonts.size()) - 1;
    };
    auto colorindex = [&](const QTextCharFormat& f) {
        // 0 when no colour is set; otherwise 1-based, because entry 0 of \colortbl is the empty
        // ";".
        if (!f.hasProperty(QTextFormat::ForegroundBrush)) return 0;
        QColor c = f.foreground().color();
        for (std::size_t i = 0; i < colors.size(); ++i) {
            if (colors[i] == c) return static_cast<int>(i) + 1;
        }
        colors.push_back(c);
        return static_cast<int>(colors.size());
    };
    struct Piece {
        QString text;
        QTextCharFormat format;
    };
    struct Para {
        Qt::Alignment align;
        QTextCharFormat blockformat;
        std::vector<Piece> pieces;
    };
    std::vector<Para> paras;
    for (QTextBlock b = doc.findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        // With "ab", break, "cd", from 0 and to 3, block "cd" starts at 3, so an empty paragraph
        // is added and the break is written as a trailing \par.
        if (b.position() == to && !paras.empty() && from != to) {
            // The range ends right after a paragraph break: that break is the last thing.
            paras.push_back({b.blockFormat().alignment(), b.charFormat(), {}});
            break;
        }
        Para p{b.blockFormat().alignment(), b.charFormat(), {}};
        // The block's own look is registered too, for an empty paragraph to write.
        fontindex(familyof(b.charFormat()));
        colorindex(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fr = it.fragment();
            // Each fragment is clipped to the range.
            int s = std::max(fr.position(), from);
            int e = std::min(fr.position() + fr.length(), to);
            if (s >= e) continue;
            Piece piece{fr.text().mid(s - fr.position(), e - s), fr.charFormat()};
            fontindex(familyof(piece.format));
            colorindex(piece.format);
            p.pieces.push_back(std::move(piece));
        }
        paras.push_back(std::move(p));
        // Stops after the block holding to.
        if (b.position() + b.length() > to) break;
    }
    // Even an empty range writes one font, the default's.
    if (fonts.empty()) fonts.push_back(familyof(QTextCharFormat()));

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        std::string name = toclass(fonts[i]);
        out += "{\\f" + QByteArray::number(static_cast<int>(i)) + "\\fnil\\fcharset0 " +
               escaped(fonts[i]) + ";}";
    }
    // The colour table opens with ";", the auto entry 0.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& c : colors) {
        out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
               "\\blue" + QByteArray::number(c.blue()) + ";";
    }
    out += "}\r\n";
    WriteState ws;
    // Writes only the words whose value differs from the last look written, plus one delimiting
    // space: going from bold 12 pt to italic 12 pt writes "\b0\i ".
    auto setformat = [&](const QTextCharFormat& f) {
        QByteArray words;
        int font = fontindex(familyof(f));
        int half = static_cast<int>(std::lround(shownpoints(f, deflt) * 2));
        int color = colorindex(f);
        // DemiBold weight or heavier counts as bold.
        bool bold = f.fontWeight() >= QFont::DemiBold;
        if (font != ws.font) words += "\\f" + QByteArray::number(font);
        if (half != ws.halfpoints) words += "\\fs" + QByteArray::number(half);
        if (bold != ws.bold) words += bold ? "\\b" : "\\b0";
        if (f.fontItalic() != ws.italic) words += f.fontItalic() ? "\\i" : "\\i0";
        if (f.fontUnderline() != ws.underline) words += f.fontUnderline() ? "\\ul" : "\\ulnone";
        if (color != ws.color) words += "\\cf" + QByteArray::number(color);
        ws = {font, half, color, bold, f.fontItalic(), f.fontUnderline()};
        if (!words.isEmpty()) out += words + " ";
    };
    for (std::size_t i = 0; i < paras.size(); ++i) {
        const Para& p = paras[i];
        // Each paragraph starts with \pard; left alignment is the default, so it is not written.
        out += "\\pard";
        if (p.align & Qt::AlignHCenter) out += "\\qc";
        else if (p.align & Qt::AlignRight) out += "\\qr";
        else if (p.align & Qt::AlignJustify) out += "\\qj";
        out += " ";
        // An empty paragraph still writes its look, so its size and font survive.
        if (p.pieces.empty()) setformat(p.blockformat);
        for (const Piece& piece : p.pieces) {
            setformat(piece.format);
            out += escaped(piece.text);
        }
        // \par separates paragraphs; none follows the last.
        if (i + 1 < paras.size()) out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

QString readplaintext(const QByteArray& bytes)
{
    // A UTF-8 byte-order mark selects UTF-8 decoding; all other bytes go through fromclass. Both
    // CRLF and CR become LF.
    QString text = bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3))
                                                     : fromclass(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    // Other control characters are no text of a letter (and no RTF could keep them).
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != '\t' && c != '\n'; });
    return text;
}

QByteArray writeplaintext(const QString& text)
{
    // Both separators become LF, then every LF becomes CRLF before toclass encodes the text.
    QString t = text;
    t.replace(QChar::ParagraphSeparator, QChar('\n'));
    t.replace(QChar::LineSeparator, QChar('\n'));
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    std::string bytes = toclass(t);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString plaintextof(const QTextDocument& doc, int from, int to)
{
    // Positions index the document's plain text; a negative or too large to means its end.
    QString all = doc.toPlainText();
    if (to < 0 || to > all.size()) to = static_cast<int>(all.size());
    from = std::clamp(from, 0, to);
    return all.mid(from, to - from);
}

}  // namespace tw
