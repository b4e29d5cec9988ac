// The date box of every window: a line edit that holds a date in the user's short-date form
// with a four-digit year. The teacher edits its text as in any text box (the line edit's own
// keys, selection, undo, cut, copy and paste); the box keeps no picture of the typing of its
// own, only a few rules on the text and selection the teacher sees:
// - A way in (Tab, Shift+Tab, a label's shortcut, the program's setFocus, an undo or redo step,
//   a click past the text) selects the whole text; a click on a part selects that part's digits.
//   Another window and back, the box's menu or its calendar opened and closed, leave text,
//   cursor and selection as they were.
// - A separator typed where the text has one at the cursor steps over it and selects the next
//   part. The digits and separators typed since the last way in, click, cursor key or selection
//   (Backspace taking back what it typed; a Backspace over a selection ends them), once they
//   hold digits in three parts (or more digits alone than a part holds), become the whole text:
//   a whole date typed in one go is that date, wherever the cursor stood.
// - Up and Down step the part the cursor stands in, of the date the text reads now, within the
//   days the box takes.
// - Leaving the box (Tab, Shift+Tab, a click elsewhere, Enter, a shortcut that acts) reads the
//   text whole with readtypeddate; no date at all, or a date outside the box's own range, is
//   refused with a note: the box shows the date it held afresh, whole text selected, keeps the
//   keyboard, and the key or click that left it acts not. A date read is shown in the form. A
//   key that does nothing reads nothing; the window's way out (Escape, the close box, a button
//   marked by markwayout) reads nothing and throws the typing away with the window.
// - A date the program puts in (setDate, the calendar) replaces the text and empties the undo
//   history. The calendar opens by its button, F4 and Alt+Down.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <optional>

#include "platform/datetext.h"

class QAbstractButton;
class QCalendarWidget;
class QFrame;
class QMenu;

namespace tw {

// The date a teacher's text means in `format`: three runs of digits split by '/', '.', '-', a
// space or the form's own separator, in the form's order, the form's own text around them or
// not; or six or eight digits alone, two to a part, the year two or four; or a day and a month
// alone (a separator after them or not), of `year` (none when 0). A one- or two-digit year is
// 1930 to 2029; a day past the month's end is its last day. Nothing when the text holds no date,
// or one outside the years firstyear to lastyear.
std::optional<QDate> readtypeddate(const QString& text, const QString& format, int year = 0);

// The window's Cancel (or an Exit that stores nothing): a click on it, or its shortcut, reads
// no date box, as Escape and the close box read none; the typing goes with the window, or stays
// in its box when the window stays.
void markwayout(QAbstractButton* button);

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent);

    // The date the box holds: the last one read from its text, or put in.
    QDate date() const { return held_; }
    // A date the program puts in: the text starts afresh, with no step to walk back.
    void setDate(const QDate& date);
    // The earliest and latest dates the box takes; a box without a range takes any date.
    void setrange(const QDate& first, const QDate& last);
    QDate minimumDate() const { return first_; }
    QDate maximumDate() const { return last_; }
    // Text the teacher changed that is not read yet.
    bool pending() const { return edited_; }
    QString displayFormat() const { return format_; }

    QCalendarWidget* calendarWidget();
    void opencalendar();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The date held changed: read on leaving, put in, or picked in the calendar.
    void dateChanged(const QDate& date);
    // The teacher changed the text (a key, a paste, an undo), whether or not it reads a date yet.
    void typed();
    // The teacher's text read as a date on leaving, the date held or another.
    void taken(const QDate& date);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString formatted(const QDate& date) const;
    bool take();  // reads the text on leaving; false after a note
    QDate earliest() const;  // the days the box takes
    QDate latest() const;
    void watchshortcut();
    bool shortcutfired(QObject* receiver, const QKeySequence& key);
    void refuse(const QString& note);
    void hold(const QDate& date);
    void replace(const QString& text);  // as the teacher's edit, which undo walks back
    bool separator(QChar c) const;
    void typedchar(QKeyEvent* event, bool isseparator);
    void step(int steps);
    void pick(int x);
    void walk(bool undo);
    bool ownpopup() const;

    QString format_;
    DateForm form_;
    QDate held_;
    QDate first_, last_;
    QString run_;  // the digits and separators typed in one go
    bool writing_ = false;  // the box itself changes its text
    bool edited_ = false;  // the teacher changed the text since it was last read or put in
    // The cursor and selection kept while another window or a popup has the keyboard.
    enum class Away { no, window, popup };
    Away away_ = Away::no;
    int keptcursor_ = 0, keptstart_ = 0, keptlength_ = 0;
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QPointer<QMenu> menu_;
    QPointer<QObject> eater_;  // eats the click that left the box, after a refusal
    QPointer<QObject> watch_;  // a key the box left alone, until a shortcut fires or it comes back
};

}  // namespace tw
