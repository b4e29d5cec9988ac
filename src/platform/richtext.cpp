#include "platform/richtext.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/clipboard.h"
#include "platform/files.h"
#include "platform/rtfcodec.h"

namespace tw {

namespace {

bool wordchar(QChar c) { return c.isLetterOrNumber() || c == '_'; }

}  // namespace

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

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::SelChange);
}

QString RichTextBox::Text() const { return document()->toPlainText(); }

void RichTextBox::setText(const QString& text)
{
    QTextCharFormat f = currentCharFormat();
    document()->clear();
    QTextCursor c(document());
    c.insertText(text, f);
    setTextCursor(QTextCursor(document()));
}

QByteArray RichTextBox::TextRTF() const { return writertf(*document()); }

void RichTextBox::setTextRTF(const QByteArray& rtf)
{
    readrtf(*document(), rtf);
    setTextCursor(QTextCursor(document()));
}

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }
int RichTextBox::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void RichTextBox::setSel(int start, int length)
{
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

std::optional<bool> RichTextBox::uniform(const std::function<bool(const QTextCharFormat&)>& get) const
{
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        return get(c.charFormat());
    }
    int s = c.selectionStart(), e = c.selectionEnd();
    std::optional<bool> state;
    for (QTextBlock b = document()->findBlock(s); b.isValid() && b.position() < e; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment fr = it.fragment();
            if (fr.position() + fr.length() <= s || fr.position() >= e) continue;
            bool v = get(fr.charFormat());
            if (state && *state != v) return std::nullopt;
            state = v;
        }
    }
    return state ? state : std::optional<bool>(get(c.charFormat()));
}

std::optional<bool> RichTextBox::SelBold() const
{
    return uniform([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; });
}
std::optional<bool> RichTextBox::SelItalic() const
{
    return uniform([](const QTextCharFormat& f) { return f.fontItalic(); });
}
std::optional<bool> RichTextBox::SelUnderline() const
{
    return uniform([](const QTextCharFormat& f) { return f.fontUnderline(); });
}

void RichTextBox::mergeformat(const QTextCharFormat& f)
{
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.mergeCharFormat(f);
    }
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

QString RichTextBox::SelFontName() const
{
    QStringList fam = textCursor().charFormat().fontFamilies().toStringList();
    return fam.isEmpty() ? document()->defaultFont().family() : fam.first();
}

double RichTextBox::SelFontSize() const
{
    double p = textCursor().charFormat().fontPointSize();
    return p > 0 ? p : document()->defaultFont().pointSizeF();
}

void RichTextBox::setFontName(const QString& name)
{
    QFont f = document()->defaultFont();
    f.setFamilies({name});
    document()->setDefaultFont(f);
    QTextCharFormat cf;
    cf.setFontFamilies({name});
    mergeCurrentCharFormat(cf);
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
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0))));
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
