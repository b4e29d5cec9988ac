#include "platform/textguard.h"

#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>
#include <climits>

#include "platform/msgbox.h"
#include "platform/textcodec.h"

namespace tw {

namespace {

bool isbreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QChar(QChar::ParagraphSeparator) ||
           c == QChar(QChar::LineSeparator);
}

// The letters named in one note; a paste full of them names the first few.
constexpr qsizetype namedmax = 8;

void noteletter(LeftOut& l, QStringView letter)
{
    if (!l.letters.contains(letter)) {
        l.letters += letter;
    }
}

// "1 character", "4,465 characters".
QString charcount(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 character")
                  : QLocale(QLocale::English).toString(static_cast<qlonglong>(n)) + QStringLiteral(" characters");
}

// Splits a text into its characters (a surrogate pair is one).
QStringList characters(const QString& s)
{
    QStringList out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        qsizetype n = s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate() ? 2 : 1;
        out << s.mid(i, n);
        i += n - 1;
    }
    return out;
}

}  // namespace

void LeftOut::add(const LeftOut& more)
{
    for (const QString& c : characters(more.letters)) {
        noteletter(*this, c);
    }
    cut += more.cut;
}

LeftOut fitstored(QString& text, qsizetype& end, qsizetype limit, int breakbytes)
{
    LeftOut l;
    // Letters first: what is dropped takes no room.
    qsizetype bad = -1;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = p[i];
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            continue;  // most text: no table to look at
        }
        if (!inclass(text[i]) && !isbreak(text[i])) {
            bad = i;
            break;
        }
    }
    if (bad >= 0) {
        QString kept;
        kept.reserve(text.size());
        kept += QStringView(text).first(bad);
        qsizetype newend = end;
        for (qsizetype i = bad; i < text.size(); ++i) {
            const QChar c = text[i];
            if (inclass(c) || isbreak(c)) {
                kept += c;
                continue;
            }
            const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            noteletter(l, QStringView(text).sliced(i, pair ? 2 : 1));
            const qsizetype n = pair ? 2 : 1;
            if (i < end) {
                newend -= std::min(n, end - i);
            }
            i += n - 1;
        }
        text = kept;
        end = newend;
    }
    qsizetype bytes = text.size();
    if (breakbytes != 1) {
        for (QChar c : text) {
            if (isbreak(c)) {
                bytes += breakbytes - 1;
            }
        }
    }
    if (bytes <= limit) {
        return l;
    }
    // Cut what was just put in, from its end back; then, should the text before it be too long
    // as well (a text set whole), from the end of the text. No surrogate is left to split.
    end = std::clamp<qsizetype>(end, 0, text.size());
    qsizetype from = end;
    while (from > 0 && bytes > limit) {
        --from;
        bytes -= isbreak(text[from]) ? breakbytes : 1;
    }
    l.cut += end - from;
    text.remove(from, end - from);
    end = from;
    qsizetype to = text.size();
    while (to > end && bytes > limit) {
        --to;
        bytes -= isbreak(text[to]) ? breakbytes : 1;
    }
    l.cut += text.size() - to;
    text.truncate(to);
    return l;
}

QString leftoutmessage(const LeftOut& l, qsizetype limit, Keeper k)
{
    const QString in = k == Keeper::report ? QStringLiteral("a report")
                       : k == Keeper::mail ? QStringLiteral("an e-mail")
                                           : QStringLiteral("a class file");
    QString holder = in;
    holder[0] = holder[0].toUpper();
    const QString keeps = k == Keeper::classfile ? QStringLiteral("the class file") : in;
    QStringList parts;
    if (!l.letters.isEmpty()) {
        QStringList named = characters(l.letters);
        const bool more = named.size() > namedmax;
        const bool one = named.size() == 1;
        named = named.mid(0, namedmax);
        for (QString& c : named) {
            c = QLatin1Char('"') + c + QLatin1Char('"');
        }
        QString list = named.join(QStringLiteral(", "));
        if (more) {
            list += QStringLiteral(" and others");
        }
        parts << (one ? QStringLiteral("The character %1 cannot be kept in %2 and was left out.")
                      : QStringLiteral("The characters %1 cannot be kept in %2 and were left out."))
                         .arg(list, in) +
                     QStringLiteral(" %1 holds the letters and signs of the Western European "
                                    "languages only.").arg(holder);
    }
    if (l.cut > 0) {
        parts << QStringLiteral("This box holds at most %1, as much as %2 keeps for it. %3 left out.")
                     .arg(charcount(limit), keeps,
                          charcount(l.cut) + (l.cut == 1 ? QStringLiteral(" was") : QStringLiteral(" were")));
    }
    return parts.join(QStringLiteral("\n\n"));
}

void tellleftout(const LeftOut& l, qsizetype limit, Keeper k)
{
    if (l.any()) {
        MsgBox(leftoutmessage(l, limit, k), mb::Exclamation, QString::fromLatin1(noteteacher));
    }
}

QString admittyped(const QString& typed, qsizetype have, qsizetype limit)
{
    QString t = typed;
    qsizetype end = t.size();
    LeftOut l = fitstored(t, end, std::max<qsizetype>(limit - have, 0));
    tellleftout(l, limit);
    return t;
}

namespace {

// The one-line box: the guard is its validator, put before the box's own.
class StoredValidator : public QValidator {
public:
    StoredValidator(QLineEdit* box, qsizetype limit, Keeper k)
        : QValidator(box), filelimit_(limit), limit_(limit), keeper_(k), inner_(box->validator())
    {
        // The box's own maximum would cut a paste silently before any validator sees it: the
        // guard takes it over and lifts it. Qt's default of 32767 means the window set none.
        if (box->maxLength() != 32767) {
            setmost(box->maxLength());
        }
        box->setMaxLength(INT_MAX);
        box->setValidator(this);
        // The note comes once the box holds its new text, not while it is being changed.
        connect(box, &QLineEdit::textChanged, this, [this] {
            LeftOut l = pending_;
            pending_ = {};
            tellleftout(l, limit_, keeper_);
        });
    }

    State validate(QString& input, int& pos) const override
    {
        qsizetype end = pos;
        LeftOut l = fitstored(input, end, limit_);
        pos = static_cast<int>(end);
        State s = inner_ ? inner_->validate(input, pos) : Acceptable;
        if (s == Invalid) {
            pending_ = {};  // the box refuses the whole change: nothing was left out
        } else {
            pending_.add(l);
        }
        return s;
    }

    void fixup(QString& input) const override
    {
        if (inner_) {
            inner_->fixup(input);
        }
    }

    void setmost(qsizetype n) { limit_ = std::clamp<qsizetype>(n, 0, filelimit_); }

private:
    qsizetype filelimit_;
    qsizetype limit_;
    Keeper keeper_;
    QPointer<const QValidator> inner_;
    mutable LeftOut pending_;
};

StoredValidator* guardof(const QLineEdit* box)
{
    for (QObject* o : box->children()) {
        if (auto* v = dynamic_cast<StoredValidator*>(o)) {
            return v;
        }
    }
    return nullptr;
}

// The multi-line box: what an edit put in is fitted once the edit is complete.
class DocumentGuard : public QObject {
public:
    DocumentGuard(QObject* box, QTextDocument* doc, qsizetype limit, Keeper k)
        : QObject(box), doc_(doc), limit_(limit), keeper_(k)
    {
        connect(doc_, &QTextDocument::contentsChange, this, [this](int pos, int removed, int added) {
            if (busy_ || added <= 0) {
                return;
            }
            // Should several changes come before the edit completes, one range covers them.
            from_ = from_ < 0 ? pos : std::min(from_, pos);
            to_ = std::max(to_ + added - removed, pos + added);
        });
        connect(doc_, &QTextDocument::contentsChanged, this, [this] { fit(); });
    }

private:
    void fit()
    {
        if (busy_ || from_ < 0) {
            return;
        }
        const int last = doc_->characterCount() - 1;  // the end of the text
        const int from = std::clamp(from_, 0, last);
        const int to = std::clamp(to_, from, last);
        from_ = to_ = -1;
        QTextCursor c(doc_);
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        QString added = c.selectedText();
        // The whole text in bytes: characters, and one more for each break kept as CR LF. A
        // line break within a paragraph (Shift+Enter) is no block of its own: the guard makes
        // it a paragraph break, as the class keeps it, so that no other one stays in the text.
        const qsizetype linebreaks = added.count(QChar(QChar::LineSeparator));
        added.replace(QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator));
        const qsizetype total = last + doc_->blockCount() - 1 + linebreaks;
        qsizetype addedbytes = added.size();
        for (QChar ch : added) {
            addedbytes += isbreak(ch) ? 1 : 0;
        }
        qsizetype end = added.size();
        LeftOut l = fitstored(added, end, std::max<qsizetype>(limit_ - (total - addedbytes), 0), 2);
        if (!l.any() && linebreaks == 0) {
            return;
        }
        busy_ = true;
        c.insertText(added);
        busy_ = false;
        tellleftout(l, limit_, keeper_);
    }

    QTextDocument* doc_;
    qsizetype limit_;
    Keeper keeper_;
    int from_ = -1, to_ = -1;
    bool busy_ = false;
};

}  // namespace

void guardtext(QLineEdit* box, qsizetype limit, Keeper k)
{
    new StoredValidator(box, limit, k);
}

void setboxlimit(QLineEdit* box, qsizetype most)
{
    if (StoredValidator* v = guardof(box)) {
        v->setmost(most);
    } else {
        box->setMaxLength(static_cast<int>(std::clamp<qsizetype>(most, 0, INT_MAX)));
    }
}

void guardtext(QPlainTextEdit* box, qsizetype limit, Keeper k)
{
    new DocumentGuard(box, box->document(), limit, k);
}

void guardtext(QTextEdit* box, qsizetype limit, Keeper k)
{
    new DocumentGuard(box, box->document(), limit, k);
}

}  // namespace tw
