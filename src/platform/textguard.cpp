#include "platform/textguard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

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

namespace {

QString keepername(Keeper k)
{
    return k == Keeper::report ? QStringLiteral("a report")
           : k == Keeper::mail ? QStringLiteral("an e-mail")
                               : QStringLiteral("a class file");
}

// The same at the start of a sentence.
QString holdername(Keeper k)
{
    QString holder = keepername(k);
    holder[0] = holder[0].toUpper();
    return holder;
}

// What the limit is: the box's own, or all that the keeper holds of one text.
QString limitwords(qsizetype limit, Keeper k)
{
    if (limit < storedmax) {
        return QStringLiteral("This box holds at most %1.").arg(charcount(limit));
    }
    return QStringLiteral("%1 keeps at most %2 in one text.").arg(holdername(k), charcount(limit));
}

// "ł" or "ś", "Ł" and others: the letters named in a note, the first few of them.
QString namedletters(const QString& letters, bool& one)
{
    QStringList named = characters(letters);
    const bool more = named.size() > namedmax;
    one = named.size() == 1;
    named = named.mid(0, namedmax);
    for (QString& c : named) {
        c = QLatin1Char('"') + c + QLatin1Char('"');
    }
    QString list = named.join(QStringLiteral(", "));
    if (more) {
        list += QStringLiteral(" and others");
    }
    return list;
}

// "The character "ł" cannot be kept in a class file." The note says also that it was left out
// and what the keeper holds.
QString letterwords(const QString& letters, Keeper k, bool note)
{
    bool one = false;
    const QString list = namedletters(letters, one);
    const QString said = (one ? QStringLiteral("The character %1 cannot be kept in %2")
                              : QStringLiteral("The characters %1 cannot be kept in %2"))
                             .arg(list, keepername(k));
    if (!note) {
        return said + QLatin1Char('.');
    }
    return said + (one ? QStringLiteral(" and was left out.") : QStringLiteral(" and were left out.")) +
           QStringLiteral(" %1 holds the letters and signs of the Western European languages only.").arg(holdername(k));
}

}  // namespace

QString leftoutmessage(const LeftOut& l, qsizetype limit, Keeper k)
{
    QStringList parts;
    if (!l.letters.isEmpty()) {
        parts << letterwords(l.letters, k, true);
    }
    if (l.cut > 0) {
        parts << limitwords(limit, k) + QLatin1Char(' ') + charcount(l.cut) +
                     (l.cut == 1 ? QStringLiteral(" was left out.") : QStringLiteral(" were left out."));
    }
    return parts.join(QStringLiteral("\n\n"));
}

void tellleftout(const LeftOut& l, qsizetype limit, Keeper k)
{
    if (l.any()) {
        MsgBox(leftoutmessage(l, limit, k), mb::Exclamation, QString::fromLatin1(noteteacher));
    }
}

QString refusedhint(const LeftOut& l, qsizetype limit, Keeper k)
{
    QStringList parts;
    if (!l.letters.isEmpty()) {
        parts << letterwords(l.letters, k, false);
    }
    if (l.cut > 0) {
        parts << limitwords(limit, k);
    }
    return parts.join(QLatin1Char(' '));
}


namespace {

// The box whose refused key the tool tip speaks of.
QPointer<QWidget>& hinted()
{
    static QPointer<QWidget> at;
    return at;
}

// A key the box took: the words about an earlier one go.
void keytaken(QWidget* at)
{
    if (hinted() && hinted() == at) {
        hinted() = nullptr;
        QToolTip::hideText();
    }
}

}  // namespace

void refusekey(QWidget* at, const LeftOut& l, qsizetype limit, Keeper k)
{
    if (!l.any()) {
        keytaken(at);
        return;
    }
    QApplication::beep();
    hinted() = at;
    if (!at || !at->isVisible()) {
        return;
    }
    // Below the place where the teacher types: the text cursor, or the current cell.
    const QRect r = at->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint below = r.isValid() && at->rect().contains(r.bottomLeft()) ? r.bottomLeft() + QPoint(0, 2)
                                                                             : QPoint(0, at->height());
    QToolTip::showText(at->mapToGlobal(below), refusedhint(l, limit, k), at, QRect(), 5000);
}

QString admittyped(const QString& typed, qsizetype have, qsizetype limit, QWidget* at)
{
    QString t = typed;
    qsizetype end = t.size();
    LeftOut l = fitstored(t, end, std::max<qsizetype>(limit - have, 0));
    refusekey(at, l, limit);
    return t;
}

namespace {

// ---- the keyboard -------------------------------------------------------------------------
//
// A typed key that the box could not keep is refused before anything else sees it: before the
// box, and before the window's own filters, which would count it as typing. So the text, its
// undo history and the window's "changed" mark stay as if the key had never been pressed. A
// paste, a drop or a text set by the program is fitted by the box's guard and told in a note.

class Gate {
public:
    virtual ~Gate() = default;
    // True: the key is refused and goes no further.
    virtual bool gate(QEvent* e) = 0;
};

QHash<const QObject*, Gate*>& gates()
{
    static QHash<const QObject*, Gate*> all;
    return all;
}

class KeyGate : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::InputMethod) {
            return false;
        }
        Gate* g = gates().value(o);
        return g && g->gate(e);
    }
};

void opengate(const QObject* box, Gate* g)
{
    // The application's filter runs before any filter a window puts on its boxes.
    static QPointer<KeyGate> keygate;
    if (!keygate && QCoreApplication::instance()) {
        keygate = new KeyGate(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keygate);
    }
    gates().insert(box, g);
}

// The text a key types, as Qt's own editors take it: empty for a key that types nothing. In a
// box of several lines Enter types a line break.
QString keytext(const QKeyEvent* k, bool lines, bool tabtypes)
{
    if (lines && (k->matches(QKeySequence::InsertParagraphSeparator) || k->matches(QKeySequence::InsertLineSeparator))) {
        return QStringLiteral("\n");
    }
    const QString t = k->text();
    if (t.isEmpty()) {
        return {};
    }
    const QChar c = t.at(0);
    if (c.category() == QChar::Other_Format) {
        return t;
    }
    const Qt::KeyboardModifiers m = k->modifiers();
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return {};
    }
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse ||
        (c.isHighSurrogate() && t.size() > 1 && t.at(1).isLowSurrogate()) || (tabtypes && c == QLatin1Char('\t'))) {
        return t;
    }
    return {};
}

bool ispaste(const QKeyEvent* k)
{
    return k->matches(QKeySequence::Paste) ||
           (k->key() == Qt::Key_Insert && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier));
}

// The one-line box: the guard is its validator, put before the box's own.
class StoredValidator : public QValidator, public Gate {
public:
    StoredValidator(QLineEdit* box, qsizetype limit, Keeper k)
        : QValidator(box), box_(box), filelimit_(limit), limit_(limit), keeper_(k), inner_(box->validator())
    {
        // The box's own maximum would cut a paste silently before any validator sees it: the
        // guard takes it over and lifts it. Qt's default of 32767 means the window set none.
        if (box->maxLength() != 32767) {
            setmost(box->maxLength());
        }
        box->setMaxLength(INT_MAX);
        box->setValidator(this);
        opengate(box, this);
        box->installEventFilter(this);
        // A text set by the program: the note comes once the box holds its new text.
        connect(box, &QLineEdit::textChanged, this, [this] {
            LeftOut l = pending_;
            pending_ = {};
            tellleftout(l, heldlimit_, keeper_);
        });
    }
    ~StoredValidator() override { gates().remove(box_); }

    State validate(QString& input, int& pos) const override
    {
        qsizetype end = pos;
        QString fitted = input;
        // An undo brings back a text the box held: its own limit may have moved since (the name
        // boxes share their room), as a box's maximum length never stops an undo.
        LeftOut l = fitstored(fitted, end, undoing_ ? filelimit_ : limit_);
        if (l.any() && pasting_ && box_->isUndoAvailable()) {
            // Refused whole, so that the box undoes the paste within its history; it goes in
            // again, fitted, as a step of its own once the box is done with it.
            target_ = fitted;
            targetpos_ = static_cast<int>(end);
            held_.add(l);
            heldlimit_ = limit_;  // the note names the limit the paste met
            return Invalid;
        }
        input = fitted;
        pos = static_cast<int>(end);
        State s = inner_ ? inner_->validate(input, pos) : Acceptable;
        if (s == Invalid) {
            pending_ = {};  // the box refuses the whole change: nothing was left out
        } else if (l.any()) {
            pending_.add(l);
            heldlimit_ = limit_;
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
    void setbefore(std::function<void()> f) { before_ = std::move(f); }

    bool gate(QEvent* e) override
    {
        if (before_ && e->type() == QEvent::KeyPress) {
            before_();
        }
        if (box_->isReadOnly()) {
            return false;
        }
        const qsizetype room =
            std::max<qsizetype>(limit_ - (box_->text().size() - box_->selectedText().size()), 0);
        if (e->type() == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(e);
            QString t = im->commitString();
            qsizetype end = t.size();
            LeftOut l = fitstored(t, end, room);
            if (l.any()) {
                im->setCommitString(t, im->replacementStart(), im->replacementLength());
                refusekey(box_, l, limit_, keeper_);
            }
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        QString t = keytext(k, false, false);
        if (t.isEmpty()) {
            return false;
        }
        qsizetype end = t.size();
        LeftOut l = fitstored(t, end, room);
        if (!l.any()) {
            keytaken(box_);
            return false;
        }
        k->accept();
        refusekey(box_, l, limit_, keeper_);
        return true;
    }

protected:
    // Pastes and drops: the box does them itself, within the guard.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != box_ || pasting_) {
            return false;
        }
        switch (e->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) {
                undo([&] { static_cast<QObject*>(box_)->event(e); });
                return true;
            }
            if (!ispaste(k)) {
                return false;
            }
            break;
        }
        case QEvent::Drop: break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton) {
                return false;
            }
            break;
        case QEvent::ContextMenu: return ownmenu(static_cast<QContextMenuEvent*>(e));
        default: return false;
        }
        // A paste is a step of its own in the box's history; a drop joins the typing before it.
        paste([&] { static_cast<QObject*>(box_)->event(e); }, e->type() != QEvent::Drop);
        return true;
    }

private:
    void undo(const std::function<void()>& walk)
    {
        undoing_ = true;
        walk();
        undoing_ = false;
    }

    void paste(const std::function<void()>& put, bool apart)
    {
        pasting_ = true;
        target_.reset();
        held_ = {};
        put();
        pasting_ = false;
        if (!target_) {
            return;
        }
        const QString target = *target_;
        const LeftOut l = held_;
        target_.reset();
        held_ = {};
        // What differs between the text the box went back to and the fitted one is put in as
        // one edit: the paste's own step of the history.
        const QString now = box_->text();
        qsizetype head = 0;
        while (head < now.size() && head < target.size() && now[head] == target[head]) {
            ++head;
        }
        qsizetype tail = 0;
        while (tail < now.size() - head && tail < target.size() - head &&
               now[now.size() - 1 - tail] == target[target.size() - 1 - tail]) {
            ++tail;
        }
        const qsizetype gone = now.size() - head - tail;
        if (gone > 0) {
            box_->setSelection(static_cast<int>(head), static_cast<int>(gone));
        } else {
            box_->setCursorPosition(static_cast<int>(head));
        }
        box_->insert(target.mid(head, target.size() - head - tail));
        if (box_->text() != target) {
            return;  // the box's own validator refused it: nothing went in
        }
        if (apart && !target.isEmpty()) {
            // A move of the cursor ends the step, as the paste itself would have ended it.
            box_->setCursorPosition(targetpos_ == 0 ? 1 : 0);
        }
        box_->setCursorPosition(targetpos_);
        tellleftout(l, heldlimit_, keeper_);
    }

    // The box's own menu, its Paste, Undo and Redo going through the guard as their keys do.
    bool ownmenu(QContextMenuEvent* e)
    {
        QMenu* menu = box_->createStandardContextMenu();
        if (!menu) {
            return false;
        }
        for (QAction* item : menu->actions()) {
            const QString name = item->text().section(QLatin1Char('\t'), 0, 0);
            std::function<void()> act;
            if (name == QLineEdit::tr("&Paste")) {
                act = [this] { paste([this] { box_->paste(); }, true); };
            } else if (name == QLineEdit::tr("&Undo")) {
                act = [this] { undo([this] { box_->undo(); }); };
            } else if (name == QLineEdit::tr("&Redo")) {
                act = [this] { undo([this] { box_->redo(); }); };
            }
            if (act) {
                QObject::disconnect(item, &QAction::triggered, box_, nullptr);
                connect(item, &QAction::triggered, this, act);
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        e->accept();
        return true;
    }

    QLineEdit* box_;
    qsizetype filelimit_;
    qsizetype limit_;
    Keeper keeper_;
    QPointer<const QValidator> inner_;
    std::function<void()> before_;
    mutable LeftOut pending_;
    bool pasting_ = false;
    bool undoing_ = false;
    mutable std::optional<QString> target_;
    mutable int targetpos_ = 0;
    mutable LeftOut held_;
    mutable qsizetype heldlimit_ = 0;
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

// The bytes of the document's text as the class keeps it: each break (between paragraphs, or
// a line break within one) as CR LF.
qsizetype textbytes(const QTextDocument* doc)
{
    qsizetype lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        lines += b.text().count(QChar(QChar::LineSeparator));
    }
    return doc->characterCount() - 1 + doc->blockCount() - 1 + lines;
}

// True when the text holds a character windows-1252 lacks.
bool lacking(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return !inclass(c) && !isbreak(c); });
}

// True when the document surely fits `limit` bytes with `more` besides: each character a
// break at most, so that a text far below the limit needs no counting.
bool roomy(const QTextDocument* doc, qsizetype more, qsizetype limit)
{
    return 2 * static_cast<qsizetype>(doc->characterCount() - 1) + more <= limit;
}

qsizetype breakbytes(const QString& s)
{
    qsizetype n = s.size();
    for (QChar c : s) {
        n += isbreak(c) ? 1 : 0;
    }
    return n;
}

// The box of several lines (a QPlainTextEdit or a QTextEdit). A typed key is refused whole
// before the box sees it; what else comes in (a paste, a drop, a text put in by the program) is
// fitted once the edit is complete, within the edit's own step of the history, so that one undo
// takes it all back.
template <class Box>
class DocumentGuard : public QObject, public Gate {
public:
    DocumentGuard(Box* box, qsizetype limit, Keeper k)
        : QObject(box), box_(box), doc_(box->document()), limit_(limit), keeper_(k)
    {
        opengate(box_, this);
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
    ~DocumentGuard() override { gates().remove(box_); }

    bool gate(QEvent* e) override
    {
        if (box_->isReadOnly()) {
            return false;
        }
        QString t;
        QInputMethodEvent* im = nullptr;
        if (e->type() == QEvent::InputMethod) {
            im = static_cast<QInputMethodEvent*>(e);
            t = im->commitString();
        } else {
            const bool tabtypes = !box_->tabChangesFocus();
            t = keytext(static_cast<QKeyEvent*>(e), true, tabtypes);
        }
        if (t.isEmpty()) {
            return false;
        }
        if (!lacking(t) && roomy(doc_, breakbytes(t), limit_)) {
            keytaken(box_);
            return false;
        }
        const QTextCursor c = box_->textCursor();
        const qsizetype room =
            std::max<qsizetype>(limit_ - (textbytes(doc_) - breakbytes(c.selectedText())), 0);
        qsizetype end = t.size();
        LeftOut l = fitstored(t, end, room, 2);
        if (!l.any()) {
            keytaken(box_);
            return false;
        }
        refusekey(box_, l, limit_, keeper_);
        if (im) {
            im->setCommitString(t, im->replacementStart(), im->replacementLength());
            return false;
        }
        e->accept();
        return true;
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
        if (!lacking(added) && roomy(doc_, 0, limit_)) {
            return;
        }
        const qsizetype addedbytes = breakbytes(added);
        qsizetype end = added.size();
        // An undo or redo brings back a text that was fitted: nothing to do.
        LeftOut l = fitstored(added, end, std::max<qsizetype>(limit_ - (textbytes(doc_) - addedbytes), 0), 2);
        if (!l.any()) {
            return;
        }
        busy_ = true;
        c.joinPreviousEditBlock();
        c.insertText(added);
        c.endEditBlock();
        busy_ = false;
        tellleftout(l, limit_, keeper_);
    }

    Box* box_;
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

void beforekeys(QLineEdit* box, std::function<void()> f)
{
    if (StoredValidator* v = guardof(box)) {
        v->setbefore(std::move(f));
    }
}

void guardtext(QPlainTextEdit* box, qsizetype limit, Keeper k)
{
    new DocumentGuard<QPlainTextEdit>(box, limit, k);
}

void guardtext(QTextEdit* box, qsizetype limit, Keeper k)
{
    new DocumentGuard<QTextEdit>(box, limit, k);
}

}  // namespace tw
