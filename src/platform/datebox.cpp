#include "platform/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/keylocks.h"
#include "platform/locale.h"

namespace tw {

namespace {

bool plainkey(const QKeyEvent* k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Undo and redo walk through what was typed as it was typed: a short year is not taken first.
bool undoorredo(const QKeyEvent* k)
{
    return k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo);
}

// The numbers of a date's text, in the order shown, with the count of digits of each (and
// where each starts).
void numbers(const QString& text, QList<int>& value, QList<int>& digits, QList<int>* starts = nullptr)
{
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        if (starts) {
            starts->append(static_cast<int>(i));
        }
        int v = 0, n = 0;
        for (; i < text.size() && text.at(i).isDigit(); ++i, ++n) {
            v = n < 6 ? v * 10 + text.at(i).digitValue() : v;
        }
        value.append(v);
        digits.append(n);
    }
}

}  // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortdateformat());
    lineEdit()->installEventFilter(this);
}

void DateBox::setrange(const QDate& first, const QDate& last)
{
    first_ = first;
    last_ = last;
    loose_ = false;
    setDateRange(first, last);
}

void DateBox::loosen()
{
    // The date editor refuses a part that makes the date fall outside its range for the moment
    // (September typed over June 2005, before the year 2004 is typed).
    if (first_.isValid() && !loose_) {
        loose_ = true;
        setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    }
}

void DateBox::settle()
{
    takeshortyear();
    keepday();
    typedday_ = 0;
    if (loose_) {
        loose_ = false;
        setDateRange(first_, last_);  // a date outside becomes the nearest within
    }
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
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-') ||
           displayFormat().contains(c);
}

bool DateBox::parts(const QString& text, int& year, int& month, int& day, bool& shortyear,
                    QList<int>* digitsout) const
{
    // The numbers shown, one per section of the (numeric) form.
    QList<int> value, digits;
    numbers(text, value, digits);
    if (digitsout) {
        *digitsout = digits;
    }
    if (value.size() != sectionCount()) {
        return false;
    }
    for (int i = 0; i < sectionCount(); ++i) {
        switch (sectionAt(i)) {
        case YearSection:
            year = value[i];
            shortyear = digits[i] <= 2;
            break;
        case MonthSection:
            month = value[i];
            break;
        case DaySection:
            day = value[i];
            break;
        default:
            return false;
        }
    }
    return true;
}

void DateBox::takeshortyear()
{
    int year = 0, month = 0, day = 0;
    bool shortyear = false;
    if (!parts(lineEdit()->text(), year, month, day, shortyear)) {
        return;
    }
    const QDate d(fullyear(year), month, day);
    if (shortyear && d.isValid()) {
        setDate(d);
    }
}

QValidator::State DateBox::validate(QString& input, int& pos) const
{
    // The date editor cuts a day past the end of the month shown to the month's last (31 typed
    // over April is 30): the day as typed, before it is cut, for when the month and year that
    // make it a date come.
    int year = 0, month = 0, day = 0;
    bool shortyear = false;
    QList<int> digits;
    if (typingday_ && keyday_ < 0 && parts(input, year, month, day, shortyear, &digits)) {
        keyday_ = day;
        onedigit_ = digits.value(currentSectionIndex()) == 1;
    }
    return QDateEdit::validate(input, pos);
}

void DateBox::keepday()
{
    const QDate shown = date();
    if (typedday_ == 0 || shown.day() == typedday_) {
        return;
    }
    // The text shows the date whole (its month may be typed "02" where the form shows "2").
    int year = 0, month = 0, day = 0;
    bool shortyear = false;
    if (!parts(lineEdit()->text(), year, month, day, shortyear) || year != shown.year() ||
        month != shown.month() || day != shown.day()) {
        return;  // a part still being typed
    }
    if (QDate(shown.year(), shown.month(), typedday_).isValid()) {
        putday(typedday_);
    }
}

void DateBox::putday(int day)
{
    // As an edit of the text, which undo walks back with the keys typed before it (setting the
    // date would forget them).
    QList<int> value, digits, starts;
    numbers(lineEdit()->text(), value, digits, &starts);
    int part = -1;
    for (int i = 0; i < sectionCount(); ++i) {
        part = sectionAt(i) == DaySection ? i : part;
    }
    const QDate shown = date();
    const QString put = QString::number(day).rightJustified(digits.value(part), QLatin1Char('0'));
    if (value.size() == sectionCount() && part >= 0 && put.size() == digits[part]) {
        const int cursor = lineEdit()->cursorPosition();
        const int selstart = lineEdit()->selectionStart();
        const int sellength = static_cast<int>(lineEdit()->selectedText().size());
        lineEdit()->setSelection(starts[part], digits[part]);
        lineEdit()->insert(put);
        if (selstart >= 0) {
            lineEdit()->setSelection(selstart, sellength);
        } else {
            lineEdit()->setCursorPosition(cursor);
        }
    }
    if (date().day() != day) {
        setDate(QDate(shown.year(), shown.month(), day));  // the editor took no edit there
    }
}

bool DateBox::strandedcursor() const
{
    // Home puts the cursor before a part's digits, and a selection of the whole text spans
    // several parts: the date editor refuses a digit typed at either.
    const QLineEdit* edit = lineEdit();
    if (edit->hasSelectedText()) {
        const QString selected = edit->selectedText();
        return std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isDigit(); });
    }
    QList<int> value, digits, starts;
    numbers(edit->text(), value, digits, &starts);
    return starts.contains(edit->cursorPosition());
}

void DateBox::startfirst()
{
    setSelectedSection(sectionAt(0));
}

bool DateBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        // Leaving by Tab, or a shortcut (Alt+X) that may read the date while the box keeps the
        // keyboard.
        auto* k = static_cast<QKeyEvent*>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        const bool shortcut = !plainkey(k) && !modifierkey(k->key()) && !undoorredo(k);
        if ((event->type() == QEvent::KeyPress && tab) ||
            (event->type() == QEvent::ShortcutOverride && shortcut)) {
            settle();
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
    const bool typed = typedkey(*event);
    if (fresh_ && typed) {
        startfirst();
    }
    fresh_ = false;
    clickin_ = false;
    const int first = std::exchange(firstdigit_, 0);
    if (undoorredo(event)) {
        typedday_ = 0;  // the day typed is walked back with the rest
        movedon_ = false;
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (plainkey(event) && separator(event->text())) {
        event->accept();
        const int section = currentSectionIndex();
        if (!movedon_ && section >= 0 && section + 1 < sectionCount()) {
            QDateEdit::focusNextPrevChild(true);  // the date editor's own step to the next section
        }
        movedon_ = false;
        keepday();
        return;
    }
    const bool digit = typed && event->text().at(0).isDigit();
    const int twodigits = digit ? first * 10 + event->text().at(0).digitValue() : 0;
    if (digit && first > 0 && twodigits <= 31 && currentSection() != DaySection) {
        typedday_ = twodigits;
        loosen();
        const Section part = currentSection();
        putday(qMin(typedday_, date().daysInMonth()));
        setSelectedSection(part);
        movedon_ = true;
        event->accept();
        return;
    }
    if (digit) {
        loosen();
    } else if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right &&
               event->key() != Qt::Key_Home && event->key() != Qt::Key_End &&
               event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete) {
        settle();  // Enter, the arrows that step the date, ...
    }
    const int section = currentSectionIndex();
    typingday_ = digit && currentSection() == DaySection;
    keyday_ = -1;
    const QString before = lineEdit()->text();
    const bool stranded = digit && strandedcursor();
    QDateEdit::keyPressEvent(event);
    if (stranded && lineEdit()->text() == before) {
        // The date editor took no digit there: it starts the part, as over a part selected.
        setSelectedSection(currentSection());
        keyday_ = -1;
        QDateEdit::keyPressEvent(event);
    }
    if (typingday_) {
        typedday_ = qMax(keyday_, 0);
        typingday_ = false;
        // The date editor moves on after a 3 typed over February, which no second digit makes a
        // day of there: the next digit may still make it a 30th or 31st.
        const bool movedon = currentSectionIndex() != section;
        firstdigit_ = movedon && onedigit_ && keyday_ >= 1 && keyday_ <= 3 ? keyday_ : 0;
    }
    keepday();
    movedon_ = digit && currentSectionIndex() != section;
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    movedon_ = false;
    typedday_ = 0;
    firstdigit_ = 0;
    QDateEdit::focusInEvent(event);
    // The date editor starts at the last part after Shift+Tab, and where it was on coming back to
    // the window; a click picks its part but the first key typed still starts at the first.
    const Qt::FocusReason reason = event->reason();
    fresh_ = true;
    clickin_ = reason == Qt::MouseFocusReason;
    if (clickin_) {
        // The click that brought the keyboard in is pressed now; once it is done, a click picks.
        QTimer::singleShot(0, this, [this] { clickin_ = false; });
    } else if (reason != Qt::PopupFocusReason) {
        startfirst();
    }
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        // A click in the box once the keyboard is in it picks the part typed next.
        fresh_ = fresh_ && clickin_;
        clickin_ = false;
    } else if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
               !lineEdit()->hasSelectedText() && currentSection() != NoSection) {
        setSelectedSection(currentSection());  // the part clicked is typed over whole
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    settle();  // also as the calendar opens, which then shows the range
    QDateEdit::focusOutEvent(event);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Tab leaves the box: the date editor would walk its day, month and year first.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace tw
