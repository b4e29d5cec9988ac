// The date box of every window: a date picker with its calendar, in the user's short-date form
// with a four-digit year. Tab and Shift+Tab leave it for the next and previous box as in every
// other box; a separator ("/", "." or "-", or one of its own form) moves on to its next day,
// month or year, as the teacher types a date. A year typed with one or two digits is taken as
// 1930 to 2029 once the box is left (or Enter or a shortcut is pressed), as stored dates are.
// A box may hold a range of dates: while the teacher types, any date may stand in it, so that
// its parts are typed in any order, and leaving brings the date within the range.
#pragma once

#include <QDate>
#include <QDateEdit>

namespace tw {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent);

    // The earliest and latest dates the box takes (in place of setDateRange).
    void setrange(const QDate& first, const QDate& last);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool separator(const QString& text) const;
    void takeshortyear();
    void loosen();
    void settle();

    // The last digit filled its section and the box moved on by itself: the separator the
    // teacher types next has already been passed.
    bool movedon_ = false;
    QDate first_, last_;  // the range set, if any
    bool loose_ = false;  // the range is lifted while a date is typed
};

}  // namespace tw
