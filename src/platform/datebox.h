// The date box of every window: a date picker with its calendar, whose Tab leaves for the next
// box as in every other box. Day, month and year are reached with the arrow keys, by typing on
// or in the calendar, so Tab never lands what the teacher types next in the date.
#pragma once

#include <QDate>
#include <QDateEdit>

namespace tw {

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
};

}  // namespace tw
