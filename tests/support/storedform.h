// The form a date typed into a class is stored in: the teacher's short date, or month/day/year
// in a class whose title dates read month first against a day-first form (a class that holds a
// date typed under en_US that fits only so).
#pragma once

#include <QString>

#include "core/dates.h"
#include "core/records.h"

namespace twtest {

inline QString storedform(const tw::ClassRec& c, const QString& teacher)
{
    const tw::ClassDates dates(c);
    const bool monthfirst = dates.order().indexOf('M') < dates.order().indexOf('d') &&
                            teacher.indexOf('d') < teacher.indexOf('M');
    return monthfirst ? QStringLiteral("M/d/yyyy") : teacher;
}

}  // namespace twtest
