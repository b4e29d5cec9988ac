#include "platform/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <map>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/rtfcodec.h"

namespace tw {

namespace {

bool wordchar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

constexpr double tabstop = 720;  // the default tab stop of a letter: half an inch

FontSpec specof(const QTextCharFormat& f, const QFont& deflt)
{
    FontSpec s;
    s.name = shownfamily(f, deflt);
    s.size = shownpoints(f, deflt);
    s.bold = f.fontWeight() >= QFont::DemiBold;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    return s;
}

unsigned colorof(const QTextCharFormat& f)
{
    if (!f.hasProperty(QTextFormat::ForegroundBrush)) return 0;
    return static_cast<unsigned>(f.foreground().color().rgb()) & 0xFFFFFFu;
}

QString withouttrailingblanks(const QString& text)
{
    QString core = text;
    while (core.endsWith(' ')) core.chop(1);
    return core;
}

// Fills lines word by word: a word goes to the next line when it does not fit, a word wider
// than a whole line goes on in pieces, trailing blanks hang past the line's end.
class LineBuilder {
public:
    LineBuilder(std::vector<RichLine>& out, double width, Qt::Alignment align)
        : out_(out), width_(width), align_(align) {}

    // A word (with the blanks after it) that starts at `at` in the paragraph.
    void word(const QString& text, int at, const FontSpec& font, unsigned color)
    {
        double w = measuretextwidth(withouttrailingblanks(text), font);
        if (x_ > 0 && x_ + w > width_ + 0.5) {
            endline(at);
        }
        if (w > width_ + 0.5 && !withouttrailingblanks(text).isEmpty()) {
            // As many letters as fit on each line.
            QString rest = text;
            while (!rest.isEmpty()) {
                int n = 1;
                while (n < rest.size() && x_ + measuretextwidth(rest.left(n + 1), font) <= width_ + 0.5) ++n;
                place(rest.left(n), font, color);
                rest = rest.mid(n);
                at += n;
                if (!rest.isEmpty()) endline(at);
            }
            return;
        }
        place(text, font, color);
    }

    // A tab at `at`: to the next stop, or to the first stop of the next line when past the end.
    void tab(int at, const FontSpec& font)
    {
        double next = (std::floor(x_ / tabstop) + 1) * tabstop;
        if (next > width_) {
            endline(at);
            next = tabstop;
        }
        x_ = next;
        note(font);
        used_ = x_;
    }

    // A line break at `at`: it ends this line.
    void linebreak(int at, const FontSpec& font)
    {
        note(font);
        endline(at + 1);
    }

    // Ends the line; the next one starts at `next`.
    void endline(int next, const FontSpec* emptyfont = nullptr)
    {
        if (emptyfont) note(*emptyfont);
        double shift = 0;
        if (align_ & Qt::AlignHCenter) shift = std::max(0.0, (width_ - used_) / 2);
        else if (align_ & Qt::AlignRight) shift = std::max(0.0, width_ - used_);
        for (RichPiece& p : line_.pieces) p.x += shift;
        if (line_.height <= 0) line_.height = measuretextheight(FontSpec{});
        line_.length = next - line_.start;
        line_.used = used_;
        out_.push_back(std::move(line_));
        line_ = RichLine{};
        line_.start = next;
        x_ = used_ = 0;
    }

private:
    void place(const QString& text, const FontSpec& font, unsigned color)
    {
        if (text.isEmpty()) return;
        line_.pieces.push_back({x_, text, font, color});
        used_ = x_ + measuretextwidth(withouttrailingblanks(text), font);
        x_ += measuretextwidth(text, font);
        note(font);
    }
    void note(const FontSpec& font)
    {
        line_.height = std::max(line_.height, measuretextheight(font));
        line_.ascent = std::max(line_.ascent, measuringascent(font));
    }

    std::vector<RichLine>& out_;
    double width_;
    Qt::Alignment align_;
    RichLine line_;
    double x_ = 0, used_ = 0;
};

}  // namespace

std::vector<RichLine> breakparagraph(const QTextBlock& block, double width)
{
    std::vector<RichLine> lines;
    const QFont deflt = block.document() ? block.document()->defaultFont() : QFont();
    LineBuilder lb(lines, width, block.blockFormat().alignment());
    FontSpec last = specof(block.charFormat(), deflt);
    // A paragraph of many runs uses a few looks: each is worked out once.
    std::map<int, std::pair<FontSpec, unsigned>> looks;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        QTextFragment fr = it.fragment();
        auto look = looks.find(fr.charFormatIndex());
        if (look == looks.end()) {
            QTextCharFormat f = fr.charFormat();
            look = looks.emplace(fr.charFormatIndex(), std::make_pair(specof(f, deflt), colorof(f))).first;
        }
        const FontSpec& font = look->second.first;
        const unsigned color = look->second.second;
        last = font;
        const QString text = fr.text();
        const int base = fr.position() - block.position();
        QString word;
        int wordat = base;
        auto flush = [&] {
            if (!word.isEmpty()) lb.word(word, wordat, font, color);
            word.clear();
        };
        for (int i = 0; i < text.size(); ++i) {
            QChar c = text.at(i);
            if (c == '\t') {
                flush();
                lb.tab(base + i, font);
            } else if (c == QChar::LineSeparator || c == '\n') {
                flush();
                lb.linebreak(base + i, font);
            } else {
                // A blank ends a word; a no-break space does not.
                if (c != ' ' && !word.isEmpty() && word.endsWith(' ')) flush();
                if (word.isEmpty()) wordat = base + i;
                word += c;
            }
        }
        flush();
    }
    lb.endline(std::max(0, block.length() - 1), &last);
    return lines;
}

int findintext(const QString& text, const QString& needle, int start, int options)
{
    if (needle.isEmpty() || start < 0) {
        return -1;
    }
    Qt::CaseSensitivity cs = (options & rtf::MatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype at = text.indexOf(needle, start, cs); at >= 0; at = text.indexOf(needle, at + 1, cs)) {
        if (!(options & rtf::WholeWord)) {
            return static_cast<int>(at);
        }
        qsizetype after = at + needle.size();
        bool startok = at == 0 || !wordchar(text.at(at - 1)) || !wordchar(needle.front());
        bool endok = after >= text.size() || !wordchar(text.at(after)) || !wordchar(needle.back());
        if (startok && endok) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

std::pair<int, int> stretchbetween(const QString& text, int selstart, int sellength, const QString& stops)
{
    int n = static_cast<int>(text.size());
    int s = std::clamp(selstart, 0, n);
    int e = std::clamp(selstart + sellength, s, n);
    while (s > 0 && !stops.contains(text.at(s - 1))) --s;
    while (e < n && !stops.contains(text.at(e))) ++e;
    return {s, e - s};
}

int forwardto(const QString& text, int caret, const QString& stops)
{
    int n = static_cast<int>(text.size());
    int p = std::clamp(caret, 0, n);
    while (p < n && !stops.contains(text.at(p))) ++p;
    return p;
}

namespace {

// The letter box's layout: each paragraph breaks into the lines the printer makes of it
// (breakparagraph, in twips at the printer's line width), and each line is laid out in the
// screen's fonts at the screen's scale holding exactly those characters, so the teacher sees
// every line end where it will end on paper. Lines are placed by the paragraph's alignment
// within the line width at the screen's scale.
class PrintLineLayout : public QAbstractTextDocumentLayout {
public:
    explicit PrintLineLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc)
    {
        connect(doc, &QTextDocument::contentsChange, this, [this] { edited_ = true; });
    }

    // The printed line width in twips, and the screen's pixels per twip.
    void setwidth(double twips, double pxpertwip)
    {
        width_ = twips;
        scale_ = pxpertwip;
        edited_ = true;
        documentChanged(0, 0, document()->characterCount());
    }

    void draw(QPainter* p, const PaintContext& ctx) override
    {
        p->save();
        p->setPen(ctx.palette.color(QPalette::Text));
        const QRectF clip = ctx.clip;
        bool ok = false;
        int cursorwidth = property("cursorWidth").toInt(&ok);
        if (!ok) cursorwidth = 1;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            QRectF r = blockBoundingRect(b);
            if (clip.isValid() && (r.bottom() < clip.top() || r.top() > clip.bottom())) continue;
            QTextLayout* tl = b.layout();
            const int at = b.position(), n = b.length();
            QList<QTextLayout::FormatRange> marked;
            for (const Selection& sel : ctx.selections) {
                int s = sel.cursor.selectionStart() - at, e = sel.cursor.selectionEnd() - at;
                if (e <= 0 || s >= n) continue;
                QTextLayout::FormatRange fr;
                fr.start = std::max(s, 0);
                fr.length = std::min(e, n) - fr.start;
                fr.format = sel.format;
                marked << fr;
            }
            tl->draw(p, QPointF(0, 0), marked, clip);
            if (ctx.cursorPosition >= at && ctx.cursorPosition < at + n) {
                tl->drawCursor(p, QPointF(0, 0), ctx.cursorPosition - at, cursorwidth);
            }
        }
        p->restore();
    }

    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override
    {
        QTextBlock last;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
            last = b;
            QRectF r = blockBoundingRect(b);
            if (point.y() >= r.bottom() && b.next().isValid()) continue;
            if (accuracy == Qt::ExactHit && !r.contains(point)) return -1;
            const QTextLayout* tl = b.layout();
            for (int i = 0; i < tl->lineCount(); ++i) {
                QTextLine line = tl->lineAt(i);
                if (point.y() - r.top() < line.y() + line.height() || i + 1 == tl->lineCount()) {
                    qreal x = point.x() - tl->position().x();
                    if (accuracy == Qt::ExactHit && (x < line.x() || x > line.x() + line.naturalTextWidth())) return -1;
                    return b.position() + line.xToCursor(x);
                }
            }
            return b.position();
        }
        return last.isValid() && accuracy == Qt::FuzzyHit ? last.position() + last.length() - 1 : -1;
    }

    int pageCount() const override { return 1; }

    QSizeF documentSize() const override { return size_; }

    QRectF frameBoundingRect(QTextFrame*) const override { return QRectF(QPointF(0, 0), size_); }

    QRectF blockBoundingRect(const QTextBlock& block) const override
    {
        if (!block.isValid()) return QRectF();
        QTextLayout* tl = block.layout();
        if (tl->lineCount() == 0) {
            const_cast<PrintLineLayout*>(this)->layoutblock(block);
        }
        return QRectF(tl->position(), QSizeF(linepixels() + margin(), heightof(tl)));
    }

protected:
    void documentChanged(int from, int removed, int added) override
    {
        QTextDocument* doc = document();
        // The editor asks for the whole letter again when it sizes its page, which does not move
        // our lines (they follow the printer's width): nothing to do unless the letter changed.
        const bool whole = from == 0 && removed == 0 && added >= doc->characterCount();
        if (whole && !edited_) {
            return;
        }
        edited_ = false;
        QTextBlock first = doc->findBlock(from);
        QTextBlock end = doc->findBlock(std::max(from, from + added));
        if (!first.isValid()) first = doc->begin();
        if (end.isValid()) end = end.next();
        for (QTextBlock b = first; b.isValid() && b != end; b = b.next()) {
            layoutblock(b);
        }
        // The paragraphs below the change move up or down.
        QTextBlock prev = first.previous();
        double y = prev.isValid() ? prev.layout()->position().y() + heightof(prev.layout()) : margin();
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            b.layout()->setPosition(QPointF(margin(), y));
            y += heightof(b.layout());
        }
        QSizeF size(linepixels() + 2 * margin() + slack(), y + margin());
        if (size != size_) {
            size_ = size;
            emit documentSizeChanged(size_);
        }
        emit update();
    }

private:
    double linepixels() const { return width_ * scale_; }
    double margin() const { return document()->documentMargin(); }
    // Screen fonts may set a printed line a little wider than its scaled width.
    double slack() const { return 10 * scale_ * 15; }
    static double heightof(const QTextLayout* tl)
    {
        if (tl->lineCount() == 0) return 0;
        QTextLine l = tl->lineAt(tl->lineCount() - 1);
        return l.y() + l.height();
    }

    void layoutblock(const QTextBlock& block)
    {
        QTextLayout* tl = block.layout();
        const std::vector<RichLine> lines = breakparagraph(block, width_);
        const Qt::Alignment align = block.blockFormat().alignment();
        QTextOption opt = document()->defaultTextOption();
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        opt.setAlignment(Qt::AlignLeft);
        opt.setTabStopDistance(tabstop * scale_);
        tl->setTextOption(opt);
        QPointF keep = tl->position();
        tl->beginLayout();
        double y = 0;
        for (const RichLine& want : lines) {
            QTextLine line = tl->createLine();
            if (!line.isValid()) break;
            fit(line, want.start + want.length, want.used * scale_);
            place(line, align, y);
        }
        // Whatever the printed lines did not take (never, short of a font without a glyph).
        for (QTextLine line = tl->createLine(); line.isValid(); line = tl->createLine()) {
            line.setLineWidth(linepixels());
            place(line, align, y);
        }
        tl->endLayout();
        tl->setPosition(keep);
    }

    // Sets the line's width so that it ends at character `end` of the paragraph. The printed
    // width scaled is a close first guess; the line's own characters in the screen's fonts
    // decide, by a search between a width that falls short and one that reaches too far.
    static void fit(QTextLine& line, int end, double guess)
    {
        auto reach = [&line](double w) {
            line.setLineWidth(w);
            return line.textStart() + line.textLength();
        };
        double lo = 0, hi = std::max(1.0, guess + 1);
        int got = reach(hi);
        for (int k = 0; got < end && k < 40; ++k) {
            lo = hi;
            hi = hi * 1.1 + 4;
            got = reach(hi);
        }
        for (int k = 0; got != end && k < 40 && hi - lo > 0.01; ++k) {
            double mid = (lo + hi) / 2;
            got = reach(mid);
            if (got > end) hi = mid;
            else if (got < end) lo = mid;
        }
        if (got < end) reach(hi);  // no width ends it there: the next break after it
    }

    void place(QTextLine& line, Qt::Alignment align, double& y) const
    {
        double room = std::max(0.0, linepixels() - line.naturalTextWidth());
        double x = (align & Qt::AlignHCenter) ? room / 2 : (align & Qt::AlignRight) ? room : 0;
        line.setPosition(QPointF(x, y));
        y += line.height();
    }

    double width_ = 0;
    double scale_ = 1;
    QSizeF size_;
    bool edited_ = true;  // the letter changed since the last layout
};

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        // The editor also reports a selection it left as it was (a click's release): no news.
        const QTextCursor c = textCursor();
        if (c.anchor() != shownanchor_ || c.position() != shownposition_) selectionmoved();
    });
    // With nothing selected the selection's look is the caret's, which the next typed letter
    // takes: a move of the caret, or a change of the look under it, is a change too.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::selectionmoved);
    connect(this, &QTextEdit::currentCharFormatChanged, this, &RichTextBox::selectionmoved);
}

RichTextBox::OneSelChange::~OneSelChange()
{
    if (--box_.holding_ == 0 && box_.selmoved_) {
        box_.sendselchange();
    }
}

void RichTextBox::selectionmoved()
{
    // One key sends up to three of these; whoever reads the selection reads it once.
    if (holding_ > 0) {
        selmoved_ = true;
    } else {
        sendselchange();
    }
}

void RichTextBox::sendselchange()
{
    selmoved_ = false;
    const QTextCursor c = textCursor();
    shownanchor_ = c.anchor();
    shownposition_ = c.position();
    emit SelChange();
}

bool RichTextBox::event(QEvent* e)
{
    if (e->type() == QEvent::DeferredDelete) {
        return QTextEdit::event(e);  // the box is gone after it
    }
    OneSelChange once(*this);
    return QTextEdit::event(e);
}

bool RichTextBox::viewportEvent(QEvent* e)
{
    OneSelChange once(*this);
    return QTextEdit::viewportEvent(e);
}

void RichTextBox::changeEvent(QEvent* e)
{
    QTextEdit::changeEvent(e);
    // The box's font is the letter's default font: its lines are laid out anew in it.
    if (e->type() == QEvent::FontChange && linewidth_ > 0) {
        setlinewidth(linewidth_);
    }
}

QString RichTextBox::Text() const { return document()->toPlainText(); }

void RichTextBox::setText(const QString& text)
{
    OneSelChange once(*this);
    QTextCharFormat f = currentCharFormat();
    document()->clear();
    QTextCursor c(document());
    c.insertText(text, f);
    setTextCursor(QTextCursor(document()));
}

QByteArray RichTextBox::TextRTF() const { return writertf(*document()); }

void RichTextBox::setTextRTF(const QByteArray& rtf)
{
    OneSelChange once(*this);
    readrtf(*document(), rtf);
    setTextCursor(QTextCursor(document()));
}

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }
int RichTextBox::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void RichTextBox::setSel(int start, int length)
{
    OneSelChange once(*this);
    int end = static_cast<int>(Text().size());
    int s = std::clamp(start, 0, end);
    int e = std::clamp(s + std::max(0, length), s, end);
    QTextCursor c(document());
    c.setPosition(s);
    c.setPosition(e, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    return plaintextof(*document(), SelStart(), SelStart() + SelLength());
}

void RichTextBox::setSelText(const QString& text)
{
    OneSelChange once(*this);
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

QByteArray RichTextBox::SelRTF() const
{
    return writertf(*document(), SelStart(), SelStart() + SelLength());
}

void RichTextBox::setSelRTF(const QByteArray& rtf)
{
    OneSelChange once(*this);
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    insertrtf(c, rtf);
    c.endEditBlock();
    setTextCursor(c);
}

int RichTextBox::Find(const QString& text, int start, int options)
{
    int at = findintext(Text(), text, start, options);
    if (at >= 0) {
        setSel(at, static_cast<int>(text.size()));
    }
    return at;
}

RichTextBox::Look RichTextBox::SelLook() const
{
    const QTextCursor c = textCursor();
    const auto of = [](const QTextCharFormat& f) {
        return Look{f.fontWeight() >= QFont::DemiBold, f.fontItalic(), f.fontUnderline()};
    };
    if (!c.hasSelection()) {
        return of(c.charFormat());
    }
    const int s = c.selectionStart(), e = c.selectionEnd();
    std::optional<Look> look;
    int mixed = 0;  // how many of the three are found mixed: at three nothing more can change
    const auto meet = [&mixed](std::optional<bool>& have, const std::optional<bool>& seen) {
        if (have && have != seen) {
            have.reset();
            ++mixed;
        }
    };
    int lastformat = -1;
    for (QTextBlock b = document()->findBlock(s); b.isValid() && b.position() < e && mixed < 3; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd() && mixed < 3; ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.position() + fr.length() <= s || fr.position() >= e) continue;
            if (fr.charFormatIndex() == lastformat) continue;  // runs of one look read once
            lastformat = fr.charFormatIndex();
            const Look here = of(fr.charFormat());
            if (!look) {
                look = here;
                continue;
            }
            meet(look->bold, here.bold);
            meet(look->italic, here.italic);
            meet(look->underline, here.underline);
        }
    }
    // A selection of paragraph breaks alone reads as the caret's look.
    return look ? *look : of(c.charFormat());
}

void RichTextBox::mergeformat(const QTextCharFormat& f)
{
    OneSelChange once(*this);
    // Into the selection, or the caret's look: one step for Undo.
    mergeCurrentCharFormat(f);
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeformat(f);
}
void RichTextBox::setSelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeformat(f);
}
void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeformat(f);
}
void RichTextBox::setSelFontName(const QString& name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    mergeformat(f);
}
void RichTextBox::setSelFontSize(double points)
{
    if (points <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeformat(f);
}

QTextCharFormat RichTextBox::selformat() const
{
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        // Its first letter's, whichever end the caret stands at (a cursor reads the letter before it).
        QTextCursor first(document());
        first.setPosition(c.selectionStart() + 1);
        return first.charFormat();
    }
    return c.charFormat();
}

QString RichTextBox::SelFontName() const { return shownfamily(selformat(), document()->defaultFont()); }

double RichTextBox::SelFontSize() const { return shownpoints(selformat(), document()->defaultFont()); }

void RichTextBox::setFontName(const QString& name)
{
    QFont f = font();
    f.setFamilies({name});
    setFont(f);  // the editor makes its font the document's default
    QTextCharFormat cf;
    cf.setFontFamilies({name});
    mergeCurrentCharFormat(cf);
}

void RichTextBox::setFontSize(double points)
{
    if (points <= 0) return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

bool RichTextBox::LoadFile(const QString& path, bool asrtf, QString* error)
{
    std::string bytes;
    FileFailure f = readwholefile(path.toStdString(), bytes, 64u * 1024 * 1024);
    if (f.code != 0) {
        if (error) *error = QString::fromStdString(f.description);
        return false;
    }
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (asrtf) {
        setTextRTF(data);
    } else {
        setText(readplaintext(data));
    }
    return true;
}

bool RichTextBox::SaveFile(const QString& path, bool asrtf, QString* error)
{
    QByteArray data = asrtf ? TextRTF() : writeplaintext(Text());
    FileFailure f = writefileatomic(path.toStdString(), std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    if (f.code != 0) {
        if (error) *error = QString::fromStdString(f.description);
        return false;
    }
    return true;
}

void RichTextBox::copyselection()
{
    Clipboard::SetRichText(QString::fromLatin1(SelRTF()), SelText());
}

void RichTextBox::pasteclipboard()
{
    QString rich = Clipboard::GetRichText();
    if (!rich.isEmpty()) {
        setSelRTF(rich.toLatin1());
        return;
    }
    QString text = Clipboard::GetText();
    if (!text.isEmpty()) {
        setSelText(text);
    }
}

void RichTextBox::setlinewidth(int twips)
{
    linewidth_ = twips;
    const double pxpertwip = logicalDpiX() / 1440.0;
    auto* layout = dynamic_cast<PrintLineLayout*>(document()->documentLayout());
    if (!layout) {
        layout = new PrintLineLayout(document());
        document()->setDocumentLayout(layout);
    }
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, static_cast<int>(std::lround(twips * pxpertwip))));
    layout->setwidth(twips, pxpertwip);
}

void RichTextBox::keyPressEvent(QKeyEvent* e)
{
    // The clipboard keys are handled here, and they are key presses like any other.
    if (e == QKeySequence::Copy) {
        copyselection();
        emit KeyPress(e->key());
        return;
    }
    if (e == QKeySequence::Cut) {
        copyselection();
        textCursor().removeSelectedText();
        emit KeyPress(e->key());
        return;
    }
    if (e == QKeySequence::Paste) {
        pasteclipboard();
        emit KeyPress(e->key());
        return;
    }
    QTextEdit::keyPressEvent(e);
    if (!e->text().isEmpty()) {
        emit KeyPress(e->key());
    }
}

void RichTextBox::keyReleaseEvent(QKeyEvent* e)
{
    QTextEdit::keyReleaseEvent(e);
    int shift = 0;
    if (e->modifiers() & Qt::ShiftModifier) shift |= 1;
    if (e->modifiers() & Qt::ControlModifier) shift |= 2;
    if (e->modifiers() & Qt::AltModifier) shift |= 4;
    emit KeyUp(e->key(), shift);
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e)
{
    QTextEdit::mouseReleaseEvent(e);
    emit MouseUp();
}

}  // namespace tw
