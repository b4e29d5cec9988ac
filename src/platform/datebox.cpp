#include "platform/datebox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <utility>

#include "platform/clipboard.h"
#include "platform/keylocks.h"
#include "platform/locale.h"
#include "platform/msgbox.h"

namespace tw {

namespace {

bool plainkey(const QKeyEvent* k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Undo and redo by the platform's keys, and by Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z wherever the
// platform binds fewer.
bool undokey(const QKeyEvent* k)
{
    const QKeyCombination c = k->keyCombination();
    return k->matches(QKeySequence::Undo) || c == QKeyCombination(Qt::ControlModifier, Qt::Key_Z);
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

// The keys the box does itself while it keeps the keyboard: no shortcut that reads the date.
bool ownkey(const QKeyEvent* k)
{
    if (undokey(k) || redokey(k) || calendarkey(k)) {
        return true;
    }
    for (const auto key : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
        if (k->matches(key)) {
            return true;
        }
    }
    return false;
}

// The runs of digits of a text: where each starts and its digits.
void runs(const QString& text, QList<int>& starts, QStringList& digits)
{
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        starts.append(static_cast<int>(i));
        QString run;
        for (; i < text.size() && text.at(i).isDigit(); ++i) {
            run.append(text.at(i));
        }
        digits.append(run);
    }
}

}  // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortdateformat());
    // The box writes the text itself: the date editor's own reading of each change of text or
    // cursor would finish or undo a date half typed.
    QObject::disconnect(lineEdit(), SIGNAL(textChanged(QString)), this, nullptr);
    QObject::disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this, nullptr);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (writing_ || text == shown_) {
            return;
        }
        // The edit's own change (a cut from its menu): a whole date it leaves is taken, else
        // the box shows its parts again.
        QList<int> starts;
        QStringList digits;
        runs(text, starts, digits);
        if (digits.size() == 3) {
            wholedate(digits);
        } else {
            display();
        }
    });
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!writing_) {
            putin(this->date());  // the calendar, the date editor's own
        }
    });
    lineEdit()->installEventFilter(this);
    putin(date);
}

void DateBox::setDate(const QDate& date)
{
    putin(date);
}

void DateBox::setrange(const QDate& first, const QDate& last)
{
    writing_ = true;
    setDateRange(first, last);
    writing_ = false;
    putin(date());
}

QValidator::State DateBox::validate(QString& input, int&) const
{
    // The box reads its own parts; the editor takes only the date written whole.
    return input == formatted(date()) ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateBox::fixup(QString&) const {}

QString DateBox::formatted(const QDate& date) const
{
    return date.toString(displayFormat());
}

void DateBox::form()
{
    if (formof_ == displayFormat() && around_.size() == 4) {
        return;
    }
    formof_ = displayFormat();
    const QString sample = formatted(QDate(2000, 11, 22));
    QList<int> starts;
    QStringList digits;
    runs(sample, starts, digits);
    around_.clear();
    int from = 0;
    for (qsizetype i = 0; i < starts.size() && i < 3; ++i) {
        around_.append(sample.mid(from, starts[i] - from));
        from = starts[i] + static_cast<int>(digits[i].size());
    }
    while (around_.size() < 3) {
        around_.append(QStringLiteral("/"));
    }
    around_.append(sample.mid(from));
}

QString DateBox::compose(const QStringList& parts) const
{
    QString text;
    for (int i = 0; i < 3; ++i) {
        text += around_.value(i) + parts.value(i);
    }
    return text + around_.value(3);
}

int DateBox::start(int part) const
{
    int pos = 0;
    for (int i = 0; i < part; ++i) {
        pos += static_cast<int>(around_.value(i).size() + parts_.value(i).size());
    }
    return pos + static_cast<int>(around_.value(part).size());
}

int DateBox::partat(int pos) const
{
    for (int i = 0; i < 3; ++i) {
        if (pos <= start(i) + parts_.value(i).size()) {
            return i;
        }
    }
    return 2;
}

bool DateBox::separator(const QString& text) const
{
    if (text.size() != 1) {
        return false;
    }
    const QChar c = text.at(0);
    if (c.isLetterOrNumber() || !c.isPrint() || c == QLatin1Char('\'')) {
        return false;
    }
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') || displayFormat().contains(c);
}

int DateBox::maxdigits(int part) const
{
    return sectionAt(part) == YearSection ? 4 : 2;
}

bool DateBox::fits(int part, const QString& digits) const
{
    if (digits.size() > maxdigits(part)) {
        return false;
    }
    switch (sectionAt(part)) {
    case DaySection: return digits.toInt() <= 31;
    case MonthSection: return digits.toInt() <= 12;
    default: return true;
    }
}

bool DateBox::full(int part) const
{
    const QString& d = parts_[part];
    return d.size() >= maxdigits(part) || !fits(part, d + QLatin1Char('0'));
}

void DateBox::pick(Mode mode, int part)
{
    mode_ = mode;
    part_ = mode == Mode::fresh ? 0 : qBound(0, part, 2);
    movedon_ = false;
    run_ = -1;
}

void DateBox::startrun()
{
    runstart_ = parts_;
    runstep_ = false;
}

void DateBox::digit(int n)
{
    const QString d = QString::number(n);
    if (mode_ == Mode::fresh) {
        mode_ = Mode::selected;
        part_ = 0;
    }
    movedon_ = false;
    if (mode_ == Mode::selected) {
        startrun();
        parts_[part_] = d;
    } else if (fits(part_, parts_[part_] + d)) {
        if (run_ != part_) {
            startrun();
        }
        parts_[part_] += d;
    } else if (part_ < 2) {
        ++part_;  // the digit begins the next part
        startrun();
        parts_[part_] = d;
    } else {
        display();  // the year is whole
        return;
    }
    mode_ = Mode::typing;
    run_ = part_;
    if (full(part_)) {
        movedon_ = true;
        if (part_ < 2) {
            ++part_;
            mode_ = Mode::selected;
        }
    }
    changed();
}

void DateBox::nextpart()
{
    if (mode_ == Mode::fresh) {
        pick(Mode::selected, 1);  // the first part kept as it is
    } else if (std::exchange(movedon_, false)) {
        // The box has moved on already.
    } else if (part_ < 2) {
        pick(Mode::selected, part_ + 1);
    }
    display();
}

void DateBox::erase(bool whole)
{
    if (mode_ == Mode::fresh) {
        part_ = 0;
    }
    movedon_ = false;
    if (mode_ != Mode::typing || run_ != part_) {
        startrun();
        parts_[part_].clear();
    } else if (whole) {
        parts_[part_].clear();
    } else if (!parts_[part_].isEmpty()) {
        parts_[part_].chop(1);
    } else if (part_ > 0) {
        --part_;
        startrun();
        parts_[part_].chop(1);
    }
    mode_ = Mode::typing;
    run_ = part_;
    changed();
}

void DateBox::wholedate(const QStringList& digits)
{
    startrun();
    for (int i = 0; i < 3; ++i) {
        parts_[i] = digits[i].left(maxdigits(i));
    }
    pick(Mode::fresh, 0);
    changed();
}

void DateBox::paste(const QString& text)
{
    // A whole date replaces the date, whatever part was picked; digits alone go in as typed.
    // The edit's own paste would put the text in place of the part picked only.
    const QString t = text.trimmed();
    QList<int> starts;
    QStringList digits;
    runs(t, starts, digits);
    if (digits.size() == 3) {
        wholedate(digits);
    } else if (digits.size() == 1 && digits[0] == t) {
        for (const QChar c : t) {
            digit(c.digitValue());
        }
    } else {
        display();
    }
}

void DateBox::changed()
{
    if (!runstep_ && parts_ != runstart_) {
        runstep_ = true;
        if (undone_.isEmpty() || undone_.last() != runstart_) {
            undone_.append(runstart_);
        }
        redone_.clear();
    }
    showchange();
}

void DateBox::showchange()
{
    const QString was = shown_;
    display();
    follow();
    if (shown_ != was) {
        emit typed();
    }
}

void DateBox::follow()
{
    // The date follows the parts while they make one within the range as typed (a year whole).
    if (parts_[0].isEmpty() || parts_[1].isEmpty() || parts_[2].isEmpty()) {
        return;
    }
    int year = 0, month = 0, day = 0;
    for (int i = 0; i < 3; ++i) {
        switch (sectionAt(i)) {
        case YearSection:
            if (parts_[i].size() != 4) {
                return;
            }
            year = parts_[i].toInt();
            break;
        case MonthSection: month = parts_[i].toInt(); break;
        default: day = parts_[i].toInt(); break;
        }
    }
    const QDate d(year, month, day);
    if (d.isValid() && d >= minimumDate() && d <= maximumDate() && d != date()) {
        writing_ = true;
        QDateEdit::setDate(d);
        writing_ = false;
        display();
    }
}

void DateBox::display()
{
    QLineEdit* edit = lineEdit();
    const QString text = compose(parts_);
    writing_ = true;
    if (edit->text() != text) {
        edit->setText(text);
    }
    shown_ = text;
    const int at = mode_ == Mode::fresh ? 0 : part_;
    if (!hasFocus() && !away_) {
        edit->deselect();  // only the box with the keyboard shows a part picked
    } else if (mode_ == Mode::typing) {
        edit->setCursorPosition(start(at) + static_cast<int>(parts_[at].size()));
    } else if (parts_[at].isEmpty()) {
        edit->setCursorPosition(start(at));
    } else {
        edit->setSelection(start(at), static_cast<int>(parts_[at].size()));
    }
    writing_ = false;
}

void DateBox::write(const QDate& d)
{
    writing_ = true;
    QDateEdit::setDate(d);
    writing_ = false;
    QList<int> starts;
    QStringList digits;
    runs(formatted(date()), starts, digits);
    parts_ = digits.mid(0, 3);
    while (parts_.size() < 3) {
        parts_.append(QString());
    }
}

void DateBox::putin(const QDate& d)
{
    // A date put in: the parts as the form shows it, fresh, with no step to walk.
    form();
    write(d);
    undone_.clear();
    redone_.clear();
    held_ = date();
    pick(Mode::fresh, 0);
    display();
}

void DateBox::sync()
{
    if (lineEdit()->text() != shown_) {
        putin(date());  // the date editor wrote a date of its own
    }
}

bool DateBox::walk(bool undo)
{
    QList<QStringList>& from = undo ? undone_ : redone_;
    QList<QStringList>& to = undo ? redone_ : undone_;
    if (from.isEmpty()) {
        return false;
    }
    to.append(parts_);
    parts_ = from.takeLast();
    pick(Mode::fresh, 0);
    showchange();
    return true;
}

bool DateBox::settle()
{
    sync();
    if (shown_ == formatted(date())) {
        return true;
    }
    int year = 0, month = 0, day = 0;
    bool nodate = false;
    for (int i = 0; i < 3; ++i) {
        const QString& d = parts_[i];
        nodate = nodate || d.isEmpty();
        switch (sectionAt(i)) {
        case YearSection:
            year = d.size() <= 2 ? fullyear(d.toInt()) : d.toInt();
            nodate = nodate || d.size() == 3;
            break;
        case MonthSection: month = d.toInt(); break;
        default: day = d.toInt(); break;
        }
    }
    const QDate first(year, month, 1);
    nodate = nodate || !first.isValid() || day < 1 || day > 31;
    if (nodate) {
        refuse(tr("There is no such date."));
        return false;
    }
    const QDate d(year, month, qMin(day, first.daysInMonth()));
    if (d < minimumDate() || d > maximumDate()) {
        refuse(tr("The date must lie between %1 and %2.").arg(formatted(minimumDate()), formatted(maximumDate())));
        return false;
    }
    write(d);
    held_ = d;
    pick(Mode::fresh, 0);
    display();
    return true;
}

void DateBox::refuse(const QString& note)
{
    putin(held_);
    // Not inside the key or focus event that left: the note comes once it is done (also when a
    // click closed the window meanwhile), and the keyboard comes back to the box after it.
    QTimer::singleShot(0, this, [this, note] {
        MsgBox(note, mb::Exclamation, QString::fromLatin1(noteteacher));
        if (isVisible() && isEnabled() && !hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
    });
}

void DateBox::stepBy(int steps)
{
    // The arrows step the part picked of the date shown.
    if (!settle()) {
        return;
    }
    const int part = mode_ == Mode::fresh ? 0 : part_;
    QDate d = date();
    switch (sectionAt(part)) {
    case YearSection: d = d.addYears(steps); break;
    case MonthSection: d = QDate(d.year(), qBound(1, d.month() + steps, 12), 1); break;
    default: d = QDate(d.year(), d.month(), qBound(1, d.day() + steps, d.daysInMonth())); break;
    }
    if (sectionAt(part) == MonthSection) {
        d = QDate(d.year(), d.month(), qMin(date().day(), d.daysInMonth()));
    }
    d = qBound(minimumDate(), d, maximumDate());
    const QStringList before = parts_;
    write(d);
    if (parts_ != before) {
        undone_.append(before);
        redone_.clear();
    }
    held_ = d;
    pick(Mode::selected, part);
    display();
}

void DateBox::opencalendar()
{
    // The date editor opens its calendar only on a press on its button: the press it would get.
    if (!calendarPopup() || isReadOnly()) {
        return;
    }
    QStyleOptionComboBox button;
    button.initFrom(this);
    button.editable = true;
    button.subControls = QStyle::SC_All;
    const QPoint at = style()->subControlRect(QStyle::CC_ComboBox, &button, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

void DateBox::takemenu(QMenu& menu)
{
    // The menu's Undo, Redo and Paste are the edit's own: they walk the box's steps and paste as
    // the keys do instead.
    QLineEdit* edit = lineEdit();
    for (QAction* a : menu.actions()) {
        const QString caption = a->text().section(QLatin1Char('\t'), 0, 0);
        if (caption == QLineEdit::tr("&Paste")) {
            QObject::disconnect(a, nullptr, edit, nullptr);
            connect(a, &QAction::triggered, this, [this] { paste(Clipboard::GetText()); });
        }
        for (const bool undo : {true, false}) {
            if (caption != (undo ? QLineEdit::tr("&Undo") : QLineEdit::tr("&Redo"))) {
                continue;
            }
            QObject::disconnect(a, nullptr, edit, nullptr);
            a->setEnabled(!(undo ? undone_ : redone_).isEmpty());
            connect(a, &QAction::triggered, this, [this, undo] { walk(undo); });
        }
    }
}

void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    menu_ = true;
    QDateEdit::contextMenuEvent(event);
    menu_ = false;
}

bool DateBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        // Leaving by Tab, Enter, or a shortcut (Alt+X) that may read the date while the box
        // keeps the keyboard: the date is taken first, or refused and the key goes nowhere.
        auto* k = static_cast<QKeyEvent*>(event);
        const bool leaving = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                             k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool shortcut = !plainkey(k) && !modifierkey(k->key()) && !ownkey(k);
        if (event->type() == QEvent::ShortcutOverride && (undokey(k) || redokey(k))) {
            event->accept();  // the box's own undo and redo, whatever the window binds them to
            return true;
        }
        if ((event->type() == QEvent::KeyPress && leaving) ||
            (event->type() == QEvent::ShortcutOverride && shortcut)) {
            if (!settle()) {
                swallow_ = event->type() == QEvent::ShortcutOverride;
                event->accept();
                return true;
            }
        }
    }
    return QDateEdit::event(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (modifierkey(event->key())) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (std::exchange(swallow_, false)) {
        event->accept();
        return;
    }
    sync();
    clickin_ = false;
    event->accept();
    if (undokey(event) || redokey(event)) {
        walk(undokey(event));
        return;
    }
    if (calendarkey(event)) {
        opencalendar();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste(Clipboard::GetText());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        pick(Mode::fresh, 0);
        display();
        lineEdit()->selectAll();
        return;
    }
    if (typedkey(*event)) {
        const QChar c = event->text().at(0);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit(c.digitValue());
        } else if (separator(event->text())) {
            nextpart();
        }
        return;  // no other character goes into a date
    }
    const bool alt = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    switch (alt ? Qt::Key_unknown : event->key()) {
    case Qt::Key_Backspace: erase(false); return;
    case Qt::Key_Delete: erase(true); return;
    case Qt::Key_Home: pick(Mode::fresh, 0); display(); return;
    case Qt::Key_End: pick(Mode::selected, 2); display(); return;
    case Qt::Key_Left: pick(Mode::selected, mode_ == Mode::fresh ? 0 : part_ - 1); display(); return;
    case Qt::Key_Right: pick(Mode::selected, mode_ == Mode::fresh ? 1 : part_ + 1); display(); return;
    case Qt::Key_Up: stepBy(1); return;
    case Qt::Key_Down: stepBy(-1); return;
    case Qt::Key_PageUp: stepBy(10); return;
    case Qt::Key_PageDown: stepBy(-10); return;
    default: break;
    }
    event->ignore();
    QDateEdit::keyPressEvent(event);  // Enter (the date taken above), the calendar's keys, ...
    if (lineEdit()->text() != shown_) {
        sync();
    } else if (lineEdit()->selectedText() == shown_) {
        pick(Mode::fresh, 0);  // Enter selects the whole date
    }
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (awayandback(reason) && std::exchange(away_, false)) {
        // Back from another window or the menu: the box is as it was left, a date half typed
        // finished by the rest typed.
        QDateEdit::focusInEvent(event);
        display();
        return;
    }
    away_ = false;
    QDateEdit::focusInEvent(event);
    sync();
    held_ = date();
    pick(Mode::fresh, 0);
    display();
    clickin_ = reason == Qt::MouseFocusReason;
    if (clickin_) {
        // No press on the text came: the click was elsewhere on the box (the empty box a term
        // date stands in for), and the first part shows where typing starts.
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(clickin_, false)) {
                display();
            }
        });
    }
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        clickin_ = false;
    } else if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click on a part picks it, the click that brings the keyboard in as every later one.
        const bool handled = QDateEdit::eventFilter(watched, event);
        sync();
        const int at = lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
        pick(Mode::selected, partat(at));
        display();
        return handled;
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || (reason == Qt::PopupFocusReason && menu_)) {
        // Another window, or the box's menu: the box keeps a date half typed as it is; only the
        // cursor goes.
        away_ = true;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu_) {
            takemenu(*menu);
        }
        QCoreApplication::sendEvent(lineEdit(), event);  // not the date editor's, which would finish it
        QWidget::focusOutEvent(event);
        return;
    }
    away_ = false;
    settle();  // also as the calendar opens, which then shows the date typed
    QDateEdit::focusOutEvent(event);
    sync();
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Tab leaves the box: the date editor would walk its day, month and year first.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace tw
