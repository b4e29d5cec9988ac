#include "platform/datebox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/keylocks.h"
#include "platform/locale.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

// Undo and redo by the platform's keys, and by Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z wherever the
// platform binds fewer.
bool undokey(const QKeyEvent* k)
{
    return k->matches(QKeySequence::Undo) || k->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
}

bool redokey(const QKeyEvent* k)
{
    const QKeyCombination c = k->keyCombination();
    return k->matches(QKeySequence::Redo) || c == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           c == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

// F4 and Alt+Down open the calendar, as its button does.
bool calendarkey(const QKeyEvent* k)
{
    const QKeyCombination c = k->keyCombination();
    return c == QKeyCombination(Qt::Key_F4) || c == QKeyCombination(Qt::AltModifier, Qt::Key_Down);
}

bool plainkey(const QKeyEvent* k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isdigits(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// The click that took the keyboard from a box, until its button is released: after a refusal
// its press and release act on nothing (a button clicked there is not pressed), as a key that
// left the box goes nowhere; else `after` runs once the click is done.
class ClickWatch : public QObject {
public:
    ClickWatch(QObject* parent, bool eat, std::function<void()> after = {})
        : QObject(parent), eat_(eat), after_(std::move(after))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            qApp->removeEventFilter(this);
            if (after_) {
                QTimer::singleShot(0, parent(), after_);
            }
            deleteLater();
            return eat_;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return eat_;
        default:
            return false;
        }
    }

private:
    bool eat_;
    std::function<void()> after_;
};

// A key the box left to others: a shortcut it fires is first shown to the box (`fired`, which
// answers whether the shortcut must not act); the key coming back to the box fires none.
class ShortcutWatch : public QObject {
public:
    using Fired = std::function<bool(QObject* receiver, const QKeySequence& key)>;
    ShortcutWatch(QObject* parent, Fired fired) : QObject(parent), fired_(std::move(fired))
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, &QObject::deleteLater);  // the key is done
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            qApp->removeEventFilter(this);
            const Fired fired = fired_;
            deleteLater();
            return fired(watched, static_cast<QShortcutEvent*>(event)->key());
        }
        if (event->type() == QEvent::KeyPress) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    Fired fired_;
};

const char* const wayoutproperty = "tw_wayout";

bool iswayout(const QObject* o)
{
    return o && o->property(wayoutproperty).toBool();
}

}  // namespace

void markwayout(QAbstractButton* button)
{
    button->setProperty(wayoutproperty, true);
}

namespace {

std::optional<QDate> readinform(const QString& text, const DateForm& form, int year)
{
    const DateSplit s = splitdatetext(text);
    // The form's own text before the first part and after the last, typed or not.
    const QString before = s.before().trimmed();
    if (!before.isEmpty() && before != form.around.value(0).trimmed()) {
        return std::nullopt;
    }
    const QStringList ending{form.around.value(3).trimmed()};
    if (s.count == 0 || s.count > 3 || !s.endsas(ending)) {
        return std::nullopt;
    }
    QString order = form.order;
    std::array<QStringView, 3> parts;
    if (s.count == 1) {
        // Six or eight digits alone, two to a part, the year two or four, the form's own ending
        // after them or not.
        const qsizetype n = s.runs[0].digits;
        const QString after = s.after().trimmed();
        if ((n != 6 && n != 8) || (!after.isEmpty() && after != ending.front())) {
            return std::nullopt;
        }
        qsizetype at = s.runs[0].start;
        for (int i = 0; i < 3; ++i) {
            const qsizetype size = order.at(i) == QLatin1Char('y') && n == 8 ? 4 : 2;
            parts[static_cast<std::size_t>(i)] = QStringView(text).mid(at, size);
            at += size;
        }
    } else {
        for (int i = 0; i < s.count; ++i) {
            const DateSplit::Run& r = s.runs[static_cast<std::size_t>(i)];
            parts[static_cast<std::size_t>(i)] = QStringView(text).mid(r.start, r.end - r.start);
            if (i + 1 < s.count && !s.separated(i, form.around.value(i + 1))) {
                return std::nullopt;
            }
        }
        if (s.count == 2) {
            order.remove(QLatin1Char('y'));  // a day and a month alone
        }
    }
    int month = 0, day = 0, y = year;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QStringView p = parts[static_cast<std::size_t>(i)];
        const int n = p.toInt();
        switch (order.at(i).toLatin1()) {
        case 'y':
            if (p.size() == 3 || p.size() > 4) {
                return std::nullopt;
            }
            y = p.size() <= 2 ? fullyear(n) : n;
            break;
        case 'M':
            if (p.size() > 2) {
                return std::nullopt;
            }
            month = n;
            break;
        default:
            if (p.size() > 2) {
                return std::nullopt;
            }
            day = n;
            break;
        }
    }
    const QDate first(y, month, 1);
    if (y < firstyear || y > lastyear || !first.isValid() || day < 1 || day > 31) {
        return std::nullopt;
    }
    return QDate(y, month, std::min(day, first.daysInMonth()));
}

}  // namespace

std::optional<QDate> readtypeddate(const QString& text, const QString& format, int year)
{
    const DateForm form = dateform(format);
    if (std::optional<QDate> d = readinform(text, form, year)) {
        return d;
    }
    // Whatever a class's dates are read as (a four-digit year at the end the form does not use,
    // another form's separators and endings) means the same typed.
    return readdatetext(text, form.order);
}

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QLineEdit(parent)
{
    format_ = shortdateformat();
    form_ = dateform(format_);
    QAction* button = addAction(style()->standardIcon(QStyle::SP_ArrowDown, nullptr, this), TrailingPosition);
    button->setObjectName(QStringLiteral("calendarbutton"));
    button->setToolTip(tr("Calendar"));
    connect(button, &QAction::triggered, this, &DateBox::opencalendar);
    connect(this, &QLineEdit::textEdited, this, [this] {
        edited_ = true;
        if (!writing_) {
            emit typed();
        }
    });
    setDate(date);
}

QString DateBox::formatted(const QDate& date) const
{
    return date.toString(format_);
}

void DateBox::hold(const QDate& date)
{
    if (date != held_) {
        held_ = date;
        emit dateChanged(held_);
    }
}

void DateBox::setDate(const QDate& date)
{
    // A date the program puts in: setText starts the text afresh, its undo history empty.
    writing_ = true;
    setText(formatted(date));
    writing_ = false;
    run_.clear();
    edited_ = false;
    if (hasFocus()) {
        selectAll();
    }
    hold(date);
}

void DateBox::setrange(const QDate& first, const QDate& last)
{
    first_ = first;
    last_ = last;
    if (held_.isValid() && first.isValid() && last.isValid() && (held_ < first || held_ > last)) {
        setDate(std::clamp(held_, first, last));
    }
}

QSize DateBox::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    const QFontMetrics fm(font());
    const int text = fm.horizontalAdvance(formatted(QDate(2000, 12, 28)) + QStringLiteral("00"));
    return {text + base.height() + 8, base.height()};
}

QSize DateBox::minimumSizeHint() const
{
    return sizeHint();
}

void DateBox::replace(const QString& text)
{
    // Selecting all and inserting is an edit of the line edit's own, so undo walks it back.
    writing_ = true;
    selectAll();
    insert(text);
    writing_ = false;
}

QDate DateBox::earliest() const
{
    const QDate first(firstyear, 1, 1);
    return first_.isValid() && last_.isValid() ? std::max(first_, first) : first;
}

QDate DateBox::latest() const
{
    const QDate last(lastyear, 12, 31);
    return first_.isValid() && last_.isValid() ? std::min(last_, last) : last;
}

bool DateBox::take()
{
    const QString t = text();
    if (!edited_ && held_.isValid() && t == formatted(held_)) {
        return true;
    }
    const std::optional<QDate> d = readtypeddate(t, format_, held_.year());
    if (!d) {
        refuse(tr("There is no such date."));
        return false;
    }
    if (first_.isValid() && last_.isValid() && (*d < first_ || *d > last_)) {
        refuse(tr("The date must lie between %1 and %2.").arg(formatted(first_), formatted(last_)));
        return false;
    }
    if (t != formatted(*d)) {
        replace(formatted(*d));
    }
    edited_ = false;
    hold(*d);
    emit taken(*d);
    return true;
}

void DateBox::refuse(const QString& note)
{
    // The date held put back afresh: no step leads back to the text refused.
    writing_ = true;
    setText(formatted(held_));
    writing_ = false;
    edited_ = false;
    if (hasFocus()) {
        selectAll();  // else the keyboard's coming back selects it
    }
    run_.clear();
    // Not inside the key or focus event that left: the note comes once it is done, and the
    // keyboard comes back to the box after it.
    QTimer::singleShot(0, this, [this, note] {
        delete eater_;  // the note's own buttons take clicks
        MsgBox(note, mb::Exclamation, QString::fromLatin1(noteteacher));
        if (isVisible() && isEnabled() && !hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
    });
}

bool DateBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (undokey(k) || redokey(k) || calendarkey(k)) {
            event->accept();  // the box's own, whatever the window binds them to
            return true;
        }
        event->ignore();
        const bool handled = QLineEdit::event(event);
        if (!event->isAccepted() && !modifierkey(k->key())) {
            watchshortcut();  // not the line edit's own key: a shortcut it fires reads the date
        }
        return handled;
    }
    if (event->type() == QEvent::KeyPress) {
        delete watch_;  // the key came back: no shortcut fired
        auto* k = static_cast<QKeyEvent*>(event);
        const bool leaving = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return ||
                             k->key() == Qt::Key_Enter;
        if (leaving && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !take()) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void DateBox::watchshortcut()
{
    delete watch_;
    watch_ = new ShortcutWatch(this, [this](QObject* receiver, const QKeySequence& key) {
        return shortcutfired(receiver, key);
    });
}

bool DateBox::shortcutfired(QObject* receiver, const QKeySequence& key)
{
    // The window acts on the date: read first, and a date refused stops the shortcut. The way
    // out reads nothing.
    if (!hasFocus() || key == QKeySequence(Qt::Key_Escape) || iswayout(receiver)) {
        return false;
    }
    return !take();
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (modifierkey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (undokey(event) || redokey(event)) {
        walk(undokey(event));
        event->accept();
        return;
    }
    if (calendarkey(event)) {
        opencalendar();
        event->accept();
        return;
    }
    if (plainkey(event) && !(event->modifiers() & Qt::ShiftModifier) &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        step(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    const QString t = event->text();
    if (typedkey(*event) && t.size() == 1) {
        const QChar c = t.at(0);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            typedchar(event, false);
            return;
        }
        if (separator(c)) {
            typedchar(event, true);
            return;
        }
    }
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        // Backspace takes back what it typed; over a selection it removes more, and ends the run.
        const bool selection = hasSelectedText();
        QLineEdit::keyPressEvent(event);
        if (selection) {
            run_.clear();
        } else {
            run_.chop(1);
        }
        return;
    }
    run_.clear();
    QLineEdit::keyPressEvent(event);
}

bool DateBox::separator(QChar c) const
{
    // The separators any date text may have, and the form's own between its parts.
    return QStringLiteral("/.- ").contains(c) ||
           (!c.isLetterOrNumber() && (form_.around.value(1) + form_.around.value(2)).contains(c));
}

void DateBox::typedchar(QKeyEvent* event, bool isseparator)
{
    const QString t = text();
    const int at = cursorPosition();
    if (isseparator && at < t.size() && separator(t.at(at))) {
        // A separator typed at a separator steps over it and selects the next part.
        int start = at;
        while (start < t.size() && !t.at(start).isDigit()) {
            ++start;
        }
        int end = start;
        while (end < t.size() && t.at(end).isDigit()) {
            ++end;
        }
        setSelection(start, end - start);
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
    run_ += event->text();
    // A whole date typed in one go: digits in three parts, or more digits alone than a part
    // holds (six or eight, the date's digits without separators).
    if ((splitdatetext(run_).count >= 3 || (isdigits(run_) && run_.size() > 4)) && text() != run_) {
        replace(run_);
    }
}

void DateBox::step(int steps)
{
    run_.clear();
    const QString t = text();
    const std::optional<QDate> now = readtypeddate(t, format_, held_.year());
    if (!now) {
        return;
    }
    // The part the cursor stands in.
    const DateSplit split = splitdatetext(t);
    const auto& runs = split.runs;
    const int at = cursorPosition();
    int part = 0;
    if (split.count == 1) {
        const int digits = runs[0].end - runs[0].start;
        for (int i = 0, from = runs[0].start; i < 3; ++i) {
            from += form_.order.at(i) == QLatin1Char('y') && digits == 8 ? 4 : 2;
            if (at < from || i == 2) {
                part = i;
                break;
            }
        }
    } else {
        for (int i = 0; i < split.count && i < 3; ++i) {
            if (at >= runs[i].start || i == 0) {
                part = i;
            }
            if (at <= runs[i].end) {
                break;
            }
        }
    }
    QDate d = *now;
    switch (form_.order.at(part).toLatin1()) {
    case 'y': d = d.addYears(steps); break;
    case 'M': {
        const int month = std::clamp(d.month() + steps, 1, 12);
        d = QDate(d.year(), month, std::min(d.day(), QDate(d.year(), month, 1).daysInMonth()));
        break;
    }
    default: d = QDate(d.year(), d.month(), std::clamp(d.day() + steps, 1, d.daysInMonth())); break;
    }
    d = std::clamp(d, earliest(), latest());
    const QString shown = formatted(d);
    if (shown != t) {
        replace(shown);
    }
    const DateSplit parts = splitdatetext(shown);
    if (part < parts.count) {
        const DateSplit::Run& r = parts.runs[static_cast<std::size_t>(part)];
        setSelection(r.start, r.end - r.start);
    }
}

void DateBox::walk(bool undo)
{
    run_.clear();
    if (undo) {
        QLineEdit::undo();
    } else {
        QLineEdit::redo();
    }
    selectAll();  // each step is a way in
}

void DateBox::pick(int x)
{
    // A click past the text selects it whole; a click on a part selects that part's digits.
    const QString t = text();
    const int at = cursorPosition();
    if (at >= t.size() && x > cursorRect().center().x()) {
        selectAll();
        return;
    }
    // The run of digits the click stands in or touches, whichever part of the text it is.
    const auto digit = [&](qsizetype i) { return t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); };
    qsizetype start = at, end = at;
    while (start > 0 && digit(start - 1)) {
        --start;
    }
    while (end < t.size() && digit(end)) {
        ++end;
    }
    if (end > start) {
        setSelection(static_cast<int>(start), static_cast<int>(end - start));
    }
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    run_.clear();
    QLineEdit::mousePressEvent(event);
}

void DateBox::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !hasSelectedText() && !(event->modifiers() & Qt::ShiftModifier)) {
        pick(qRound(event->position().x()));
    }
}

void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu) {
        return;
    }
    for (QAction* a : menu->actions()) {
        const QString caption = a->text().section(QLatin1Char('\t'), 0, 0);
        if (caption == QLineEdit::tr("&Undo") || caption == QLineEdit::tr("&Redo")) {
            // The edit's own step, then the whole text selected, as the keys leave it.
            connect(a, &QAction::triggered, this, [this] {
                run_.clear();
                selectAll();
            });
        } else {
            connect(a, &QAction::triggered, this, [this] { run_.clear(); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu_ = menu;
    menu->popup(event->globalPos());
}

bool DateBox::ownpopup() const
{
    QWidget* popup = QApplication::activePopupWidget();
    return popup && ((menu_ && popup == menu_) || popup == popup_);
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    QLineEdit::focusInEvent(event);
    const Away was = std::exchange(away_, Away::no);
    if (awayandback(reason) && was != Away::no) {
        // Back from another window, the box's menu or its calendar: as it was left (what the
        // menu or the calendar did stays).
        if (was == Away::window) {
            if (keptlength_ > 0) {
                setSelection(keptstart_, keptlength_);
                if (cursorPosition() != keptcursor_) {
                    setSelection(keptstart_ + keptlength_, -keptlength_);
                }
            } else {
                setCursorPosition(keptcursor_);
            }
        }
        return;
    }
    run_.clear();
    if (reason != Qt::MouseFocusReason) {
        selectAll();  // a way in; a click picks at its release
    }
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason) {
        // Another window: the box is kept as it is, and shows no selection meanwhile.
        away_ = Away::window;
        keptcursor_ = cursorPosition();
        keptstart_ = selectionStart();
        keptlength_ = static_cast<int>(selectedText().size());
        QLineEdit::focusOutEvent(event);
        deselect();
        return;
    }
    if (reason == Qt::PopupFocusReason && ownpopup()) {
        away_ = Away::popup;  // the line edit keeps its selection for a popup
        QLineEdit::focusOutEvent(event);
        return;
    }
    away_ = Away::no;
    QLineEdit::focusOutEvent(event);
    if (reason == Qt::MouseFocusReason && edited_ && iswayout(QApplication::focusWidget())) {
        // The window's way out: the typing is not read. A window that stays (its question
        // answered No, the press let go elsewhere) has it back, with the keyboard.
        new ClickWatch(this, false, [this] {
            if (edited_ && isVisible() && isEnabled() && !hasFocus() && !QApplication::activePopupWidget()) {
                setFocus(Qt::OtherFocusReason);
            }
        });
        return;
    }
    if (!take() && reason == Qt::MouseFocusReason && !eater_) {
        eater_ = new ClickWatch(this, true);  // this press is delivered after the focus moved
    }
}

QCalendarWidget* DateBox::calendarWidget()
{
    if (!calendar_) {
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setObjectName(QStringLiteral("calendar"));
        layout->addWidget(calendar_);
        auto picked = [this](const QDate& d) {
            if (!popup_->isVisible()) {
                return;
            }
            popup_->hide();
            setDate(d);
            selectAll();
        };
        connect(calendar_, &QCalendarWidget::clicked, this, picked);
        connect(calendar_, &QCalendarWidget::activated, this, picked);
    }
    return calendar_;
}

void DateBox::opencalendar()
{
    if (isReadOnly() || !isEnabled()) {
        return;
    }
    QCalendarWidget* calendar = calendarWidget();
    calendar->setDateRange(earliest(), latest());
    calendar->setSelectedDate(readtypeddate(text(), format_, held_.year()).value_or(held_));
    popup_->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - popup_->width())));
        if (at.y() + popup_->height() > room.bottom()) {
            at.setY(std::max(room.top(), mapToGlobal(QPoint(0, 0)).y() - popup_->height()));
        }
    }
    popup_->move(at);
    popup_->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

}  // namespace tw
