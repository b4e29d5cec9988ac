// The date box of every window: a date picker with its calendar, in the user's short-date form
// with a four-digit year. The box does its own typing on its three parts (day, month, year, in
// the order of the form), so that no rule of the date editor's own (a digit it refuses, a year it
// pads, its undo history) gets between the teacher and the date:
// - Tab, Shift+Tab, a label's shortcut, the program's setFocus, Home and Ctrl+A leave the box
//   fresh: the next digits begin a whole date at the first part. A click on a part picks it: the
//   digits typed replace it. End picks the last part.
// - A digit goes on into the part typed while it fits (day up to 31, month up to 12, year four
//   digits); a full part moves on to the next by itself, and a digit that does not fit starts the
//   next part. A separator ("/", ".", "-", or the form's own) moves on to the next part, and is
//   swallowed right after the box moved on by itself. Backspace takes back a digit. A whole date
//   pasted replaces the date, whatever part was picked; digits alone pasted go in as typed.
// - Undo and redo (their keys or the box's menu) walk whole dates, one step per part typed; after
//   a step the box is fresh. A date the program puts in (setDate, also the same date again)
//   drops every step and leaves the box fresh.
// - Another window and back, and the box's own menu opened and closed, leave the box as it was.
// - Leaving the box (Tab, a click elsewhere, Enter, a shortcut) takes a one- or two-digit year as
//   1930 to 2029 and cuts a day past the month's end to its last; no date at all, or a date
//   outside the box's range, is refused with a note, the box goes back to the date it held and
//   keeps the keyboard.
// - Only the box with the keyboard shows a part picked.
// The arrows still step the part picked, and the calendar still works: its button, F4 and
// Alt+Down open it.
#pragma once

#include <QDate>
#include <QDateEdit>
#include <QStringList>

class QMenu;

namespace tw {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent);

    // A date the program puts in: the box starts afresh, with no step to walk back.
    void setDate(const QDate& date);
    // The earliest and latest dates the box takes (in place of setDateRange).
    void setrange(const QDate& first, const QDate& last);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

signals:
    // The teacher changed the date shown (a key, a paste, an undo), whether or not it makes a
    // date yet.
    void typed();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Mode {
        fresh,     // the next digit begins a whole date at the first part
        selected,  // the next digit replaces the part picked
        typing,    // the next digit goes on into the part picked
    };

    void form();
    QString compose(const QStringList& parts) const;
    int start(int part) const;
    int partat(int pos) const;
    bool separator(const QString& text) const;
    int maxdigits(int part) const;
    bool fits(int part, const QString& digits) const;
    bool full(int part) const;

    void digit(int n);
    void nextpart();
    void erase(bool whole);
    void wholedate(const QStringList& digits);
    void paste(const QString& text);
    void pick(Mode mode, int part);
    bool walk(bool undo);
    void startrun();
    void changed();
    void showchange();  // shows the parts, the date following; typed() when the text changed
    void display();
    void follow();
    void write(const QDate& date);  // the date, and the parts as the form shows it
    void putin(const QDate& date);  // a date put in: fresh, no step to walk
    void sync();
    bool settle();
    void refuse(const QString& note);
    void opencalendar();
    void takemenu(QMenu& menu);
    QString formatted(const QDate& date) const;

    QStringList parts_;  // the digits of each part, in the order of the form
    int part_ = 0;  // the part picked
    Mode mode_ = Mode::fresh;
    bool movedon_ = false;  // a full part moved on by itself: the next separator is swallowed
    int run_ = -1;  // the part the last digits went into (-1: the next key starts a step)
    QStringList runstart_;  // the parts as the run began, the step it adds
    bool runstep_ = false;  // the run has added its step
    QList<QStringList> undone_, redone_;
    QDate held_;  // the date the box goes back to when a date typed is refused
    QString shown_;  // the text the box wrote last
    bool writing_ = false;  // the box itself is writing its text or date
    bool away_ = false;  // the keyboard went to another window or the box's menu
    bool menu_ = false;  // the box's own menu is open
    bool clickin_ = false;  // the keyboard came in by a click, whose press on the text is to come
    bool swallow_ = false;  // a shortcut whose date was refused: its key is not passed on
    // The form's texts around the parts: before the first, between them, after the last.
    QString formof_;
    QStringList around_;
};

}  // namespace tw
