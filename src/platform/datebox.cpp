#include "platform/datebox.h"

namespace tw {

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setCalendarPopup(true);
}

bool DateBox::focusNextPrevChild(bool next)
{
    // The date editor would walk its day, month and year first; skip that step.
    return QWidget::focusNextPrevChild(next);
}

}  // namespace tw
