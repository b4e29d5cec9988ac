// The date box of every window: a date picker with its calendar, in the user's short-date form
// with a four-digit year. Tab and Shift+Tab leave it for the next and previous box as in every
// other box; a separator ("/", "." or "-", or one of its own form) moves on to its next day,
// month or year, as the teacher types a date. A year typed with one or two digits is taken as
// 1930 to 2029 once the box is left (or Enter or a shortcut is pressed), as stored dates are.
// A box may hold a range of dates: while the teacher types, any date may stand in it, so that
// its parts are typed in any order, and leaving brings the date within the range.
// However the keyboard comes in by Tab, Shift+Tab or a label's shortcut, what is typed first goes
// to the first day, month or year of the form, so a whole date typed is that date; so it is after
// Home or with the whole text selected. A click on a part, the first one as every later one,
// picks that part: the digits typed replace it. Another window and back leaves the box as it was,
// a date half typed finished by the rest typed; so does the box's own menu opened and closed. A
// day typed past the end of the month shown (31 over April) comes back once the month and year
// typed after it make it a date. Undo, by its keys or the box's menu, walks back through a date
// typed part by part, a short year as it was typed, to the date shown, also once the keyboard
// has left the box and come back (unless the program has put another date in meanwhile).
#pragma once

#include <QDate>
#include <QDateEdit>

class QMenu;

namespace tw {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent);

    // The earliest and latest dates the box takes (in place of setDateRange).
    void setrange(const QDate& first, const QDate& last);

    QValidator::State validate(QString& input, int& pos) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool separator(const QString& text) const;
    // The year, month and day of a text in the box's form (and the digits of each part, in the
    // order shown); false while a part is missing.
    bool parts(const QString& text, int& year, int& month, int& day, bool& shortyear,
               QList<int>* digits = nullptr) const;
    void keepday();
    void putday(int day);
    int partat(int pos) const;  // the part whose digits hold the text position (-1: none)
    void startatcursor();
    void startfirst();
    void typekey(QKeyEvent* event, bool digit, int first);

    // What the box showed before a key, to walk back to.
    struct Step {
        QString text;
        int cursor = 0;
        int selstart = -1;
        int sellength = 0;
        int part = -1;  // the part selected whole (-1: none)
    };
    Step now() const;
    void record(const Step& before, bool digit);
    void restore(const Step& s);
    bool walk(QList<Step>& from, QList<Step>& to);
    bool undostep(bool undo);  // false: no step of the box's own to walk
    void takemenu(QMenu& menu);
    void takeshortyear();
    void loosen();
    void settle();

    // The last digit filled its section and the box moved on by itself: the separator the
    // teacher types next has already been passed.
    bool movedon_ = false;
    // The keyboard has just come in: the next key typed starts a date at the first part.
    bool fresh_ = false;
    // It came in by a click, whose press on the text (which picks the part) is still to come.
    bool clickin_ = false;
    QDate first_, last_;  // the range set, if any
    bool loose_ = false;  // the range is lifted while a date is typed
    int typedday_ = 0;  // the day typed, which the month shown may have cut to its last
    bool typingday_ = false;  // a digit typed into the day is being taken
    mutable int keyday_ = -1;  // the day that digit makes, as typed (-1: not seen yet)
    mutable bool onedigit_ = false;  // ... with one digit
    int firstdigit_ = 0;  // a day's first digit that the editor moved on from
    // The keyboard went to another window, or to the box's menu: coming back, the box goes on as
    // it was.
    bool away_ = false;
    bool menu_ = false;  // the box's own menu is open
    QList<Step> undone_, redone_;  // the steps undo and redo walk
    QString leftwith_;  // the text the keyboard left the box with
    int run_ = -1;  // the part the last keys typed into, one step (-1: a new step starts)
};

}  // namespace tw
