#include "platform/datebox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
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

int DateBox::partat(int pos) const
{
    QList<int> value, digits, starts;
    numbers(lineEdit()->text(), value, digits, &starts);
    for (qsizetype i = 0; i < starts.size(); ++i) {
        if (pos >= starts[i] && pos <= starts[i] + digits[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DateBox::startatcursor()
{
    // Home puts the cursor before a part's digits, where the date editor would put a digit in
    // front of them (a 0 or 1 before a one-digit month) or refuse it; a selection of the whole
    // text spans several parts, where it refuses it. Either way the digit starts that part.
    const QLineEdit* edit = lineEdit();
    int part = -1;
    if (edit->hasSelectedText()) {
        const QString selected = edit->selectedText();
        if (std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isDigit(); })) {
            part = partat(edit->selectionStart());
        }
    } else {
        QList<int> value, digits, starts;
        numbers(edit->text(), value, digits, &starts);
        part = static_cast<int>(starts.indexOf(edit->cursorPosition()));
    }
    if (part >= 0 && part < sectionCount()) {
        setSelectedSection(sectionAt(part));
    }
}

DateBox::Step DateBox::now() const
{
    const QLineEdit* edit = lineEdit();
    Step s{edit->text(), edit->cursorPosition(), edit->selectionStart(),
           static_cast<int>(edit->selectedText().size()), -1};
    QList<int> value, digits, starts;
    numbers(s.text, value, digits, &starts);
    const qsizetype i = starts.indexOf(s.selstart);
    if (s.sellength > 0 && i >= 0 && digits[i] == s.sellength) {
        s.part = static_cast<int>(i);
    }
    return s;
}

void DateBox::record(const Step& before, bool digit)
{
    // One step per part typed, as a plain box's undo takes back a run of typing: a key that starts
    // a part (over a selection, or in another part than the keys before it) begins a step. A
    // digit the editor took is typed even where it is the digit shown (4 over April).
    const Step after = now();
    const bool moved = after.cursor != before.cursor || after.selstart != before.selstart ||
                       after.sellength != before.sellength;
    if (after.text == before.text && !(digit && moved)) {
        return;
    }
    const int part = before.sellength > 0 ? partat(before.selstart) : partat(before.cursor);
    if (before.sellength > 0 || part != run_ || undone_.isEmpty()) {
        undone_.append(before);
    }
    redone_.clear();
    run_ = part;
}

void DateBox::restore(const Step& s)
{
    lineEdit()->setText(s.text);  // which the date editor reads as it reads a key typed
    if (s.part >= 0 && s.part < sectionCount()) {
        setSelectedSection(sectionAt(s.part));
    } else if (s.sellength > 0) {
        lineEdit()->setSelection(s.selstart, s.sellength);
    } else {
        lineEdit()->setCursorPosition(s.cursor);
    }
}

bool DateBox::walk(QList<Step>& from, QList<Step>& to)
{
    if (from.isEmpty()) {
        return false;
    }
    const Step here = now();
    Step s = from.takeLast();
    // A step that changed nothing shown (the digits shown typed again, a day the month shown cut)
    // goes with the one before it: each Ctrl+Z shows a change, and the walk back ends where
    // typing starts a whole date.
    while (!from.isEmpty() && (s.text == here.text || from.last().text == s.text)) {
        s = from.takeLast();
    }
    to.append(here);
    restore(s);
    run_ = -1;
    return true;
}

bool DateBox::undostep(bool undo)
{
    typedday_ = 0;  // the day typed is walked back with the rest
    movedon_ = false;
    // The date editor's own undo forgets what was typed each time it writes a part out whole
    // (a day typed "4" shown "04"): the box keeps its own steps.
    return walk(undo ? undone_ : redone_, undo ? redone_ : undone_);
}

void DateBox::takemenu(QMenu& menu)
{
    // The menu's Undo and Redo are the edit's own: they walk the box's steps instead, as the keys
    // do.
    QLineEdit* edit = lineEdit();
    for (QAction* a : menu.actions()) {
        for (const bool undo : {true, false}) {
            // However the edit connected them.
            const bool took = QObject::disconnect(a, nullptr, edit, undo ? SLOT(undo()) : SLOT(redo())) ||
                              QObject::disconnect(a, &QAction::triggered, edit, undo ? &QLineEdit::undo : &QLineEdit::redo);
            if (!took) {
                continue;
            }
            a->setEnabled(!(undo ? undone_ : redone_).isEmpty() ||
                          (undo ? edit->isUndoAvailable() : edit->isRedoAvailable()));
            connect(a, &QAction::triggered, this, [this, undo] {
                if (!undostep(undo)) {
                    undo ? lineEdit()->undo() : lineEdit()->redo();
                }
            });
        }
    }
}

void DateBox::contextMenuEvent(QContextMenuEvent* event)
{
    menu_ = true;
    QDateEdit::contextMenuEvent(event);
    menu_ = false;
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
        if (undostep(event->matches(QKeySequence::Undo))) {
            event->accept();
        } else {
            QDateEdit::keyPressEvent(event);
        }
        return;
    }
    const bool digit = typed && event->text().at(0).isDigit();
    if (digit) {
        startatcursor();
    }
    const Step before = now();
    typekey(event, digit, first);
    record(before, digit);
}

void DateBox::typekey(QKeyEvent* event, bool digit, int first)
{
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
    QDateEdit::keyPressEvent(event);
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
    const Qt::FocusReason reason = event->reason();
    if (awayandback(reason) && std::exchange(away_, false)) {
        // Back from another window or the menu: the box is as it was left, the part typed into
        // and what was typed of the date so far, which the rest typed finishes.
        QDateEdit::focusInEvent(event);
        return;
    }
    movedon_ = false;
    typedday_ = 0;
    firstdigit_ = 0;
    if (lineEdit()->text() != leftwith_) {
        // The program put another date in meanwhile, which a plain box's history ends at.
        undone_.clear();
        redone_.clear();
    }
    run_ = -1;
    QDateEdit::focusInEvent(event);
    // The date editor starts at the last part after Shift+Tab: what is typed first goes to the
    // first part. A click on a part picks that part instead, as its press comes next.
    fresh_ = true;
    clickin_ = reason == Qt::MouseFocusReason;
    if (clickin_) {
        // No press on the text came: the click was elsewhere (the empty box a term date stands
        // in for), and the first part shows where typing starts.
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(clickin_, false)) {
                startfirst();
            }
        });
    } else if (reason != Qt::PopupFocusReason) {
        startfirst();
    }
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // A click on a part picks the part typed next, the click that brings the keyboard in as
        // every later one.
        fresh_ = false;
        clickin_ = false;
        run_ = -1;
    } else if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
               !lineEdit()->hasSelectedText() && currentSection() != NoSection) {
        setSelectedSection(currentSection());  // the part clicked is typed over whole
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || (reason == Qt::PopupFocusReason && menu_)) {
        // Another window, or the box's menu: the date editor would finish a date half typed (a
        // year's first two digits taken as the year), and the rest typed on coming back would go
        // into another date. The box keeps it as it is; only the cursor goes, the edit's own
        // fixup kept out.
        away_ = true;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu_) {
            takemenu(*menu);
        }
        const QValidator* validator = lineEdit()->validator();
        lineEdit()->setValidator(nullptr);
        QCoreApplication::sendEvent(lineEdit(), event);
        lineEdit()->setValidator(validator);
        QWidget::focusOutEvent(event);
        return;
    }
    away_ = false;
    settle();  // also as the calendar opens, which then shows the range
    QDateEdit::focusOutEvent(event);
    leftwith_ = lineEdit()->text();
}

bool DateBox::focusNextPrevChild(bool next)
{
    // Tab leaves the box: the date editor would walk its day, month and year first.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace tw
