#include "platform/datebox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/keylocks.h"
#include "platform/locale.h"

namespace tw {

namespace {

bool plainkey(const QKeyEvent* k)
{
    return !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortdateformat());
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

void DateBox::takeshortyear()
{
    // The numbers shown, one per section of the (numeric) form.
    const QString text = lineEdit()->text();
    QList<int> value, digits;
    for (qsizetype i = 0; i < text.size();) {
        if (!text.at(i).isDigit()) {
            ++i;
            continue;
        }
        int v = 0, n = 0;
        for (; i < text.size() && text.at(i).isDigit(); ++i, ++n) {
            v = n < 6 ? v * 10 + text.at(i).digitValue() : v;
        }
        value.append(v);
        digits.append(n);
    }
    if (value.size() != sectionCount()) {
        return;
    }
    int year = 0, month = 0, day = 0;
    bool shortyear = false;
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
            return;
        }
    }
    const QDate d(fullyear(year), month, day);
    if (shortyear && d.isValid()) {
        setDate(d);
    }
}

bool DateBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        // Leaving by Tab, or a shortcut (Alt+X) that may read the date while the box keeps the
        // keyboard.
        auto* k = static_cast<QKeyEvent*>(event);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        const bool shortcut = !plainkey(k) && !modifierkey(k->key());
        if ((event->type() == QEvent::KeyPress && tab) ||
            (event->type() == QEvent::ShortcutOverride && shortcut)) {
            settle();
        }
    }
    return QDateEdit::event(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    if (plainkey(event) && separator(event->text())) {
        event->accept();
        const int section = currentSectionIndex();
        if (!movedon_ && section >= 0 && section + 1 < sectionCount()) {
            QDateEdit::focusNextPrevChild(true);  // the date editor's own step to the next section
        }
        movedon_ = false;
        return;
    }
    const bool digit = plainkey(event) && !event->text().isEmpty() && event->text().at(0).isDigit();
    if (digit) {
        loosen();
    } else if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right &&
               event->key() != Qt::Key_Home && event->key() != Qt::Key_End &&
               event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete &&
               !modifierkey(event->key())) {
        settle();  // Enter, the arrows that step the date, ...
    }
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    movedon_ = digit && currentSectionIndex() != section;
}

void DateBox::focusInEvent(QFocusEvent* event)
{
    movedon_ = false;
    QDateEdit::focusInEvent(event);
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
