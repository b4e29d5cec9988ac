// Shared set-up of the attendance report tests: a class with a day list, codes and summary
// periods, and runs counted as the selection portal counts them.
#pragma once

#include <memory>
#include <vector>

#include "core/dates.h"
#include "reporttest.h"

namespace attendtest {

using namespace tw;

// Students "Student001, Ann" ("1001", ...) with a day list over the months (m1, y1) to (m2, y2)
// and no codes.
inline void putattendclass(int n, int m1, int y1, int m2, int y2)
{
    reporttest::putclass(n);
    ClassRec& c = classes[1];
    const Date first = dateof(y1, m1, 1);
    const int ndays = static_cast<int>(nextmonth(y2, m2) - first);
    c.ndays = static_cast<Integer>(ndays);
    c.days.assign(static_cast<std::size_t>(ndays) + 1, AttDayRec{});
    for (int d = 1; d <= ndays; ++d) {
        c.days[d].daydate = first + d - 1;
    }
    for (int s = 1; s <= n; ++s) {
        c.students[s].dailycodes.assign(static_cast<std::size_t>(ndays) + 1, " ");
    }
}

inline void setcode(int student, int y, int m, int d, const char* code)
{
    ClassRec& c = classes[1];
    c.students[student].dailycodes[static_cast<std::size_t>(dateof(y, m, d) - c.days[1].daydate) + 1] = code;
}

// Summary periods: kind 2 calculated, 1 entered by hand; every student's values as given.
inline void putperiods(const std::vector<AttPeriodRec>& periods, const Text& absences,
                       const Text& lates, const Text& counts)
{
    ClassRec& c = classes[1];
    c.nperiods = static_cast<Integer>(periods.size());
    c.periods.assign(1, AttPeriodRec{});
    c.periods.insert(c.periods.end(), periods.begin(), periods.end());
    for (int s = 1; s <= c.nstudents; ++s) {
        c.students[s].absences.assign(periods.size() + 1, absences);
        c.students[s].lates.assign(periods.size() + 1, lates);
        c.students[s].periodcounts.assign(periods.size() + 1, counts);
    }
}

// A counted run of a report with the portal's choice, on the printer as it stands.
inline std::shared_ptr<ReportRun> counted(Integer code, const RunChoice& choice)
{
    MeasureTarget hidden;
    pagesetup(hidden, false, printer().Width(), printer().Height());
    reportcode = code;
    auto run = beginrun(code, choice);
    countrun(run);
    return run;
}

// The monthly grid as the portal counts it: landscape, Times New Roman 9.
inline std::shared_ptr<ReportRun> monthrun(int m1, int y1, int m2)
{
    printer().setOrientation(orientlandscape);
    printer().setFontName("Times New Roman");
    printer().setFontSize(9);
    RunChoice choice;
    choice.frommonth = static_cast<Integer>(m1);
    choice.fromyear = static_cast<Integer>(y1);
    choice.tomonth = static_cast<Integer>(m2);
    return counted(8, choice);
}

}  // namespace attendtest
