#include "core/records.h"

#include <algorithm>

#include "core/classscope.h"
#include "core/globals.h"

namespace tw {

Text fixtext(const Text& s, std::size_t n)
{
    Text r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

StudentRec newstudent(const ClassHeaderRec& c)
{
    StudentRec s;
    s.grades.assign(static_cast<std::size_t>(std::max<Integer>(c.ntitles, 0)) + 1, nomark);
    s.grades[0].clear();
    // The seats start as 0..1 holding zeros; the other arrays exist only for a count above 0.
    s.seatrow.assign(2, 0);
    if (c.ndays > 0) {
        s.dailycodes.assign(static_cast<std::size_t>(c.ndays) + 1, nodaycode);
    }
    if (c.nperiods > 0) {
        const auto n = static_cast<std::size_t>(c.nperiods) + 1;
        s.absences.assign(n, noabsences);
        s.absences[0] = fixtext("", 5);
        s.lates.assign(n, nolates);
        s.lates[0].clear();
        s.periodcounts.assign(n, noperiodcounts);
        s.periodcounts[0].clear();
    }
    if (c.ncharts > 0) {
        s.seatrow.assign(static_cast<std::size_t>(c.ncharts) + 1, noseat);
        s.seatrow[0] = 0;
    }
    s.seatcol = s.seatrow;
    return s;
}

namespace {
RowKey lastkey = 0;
}

RowId::RowId() : key_(++lastkey) {}

void RowId::renew()
{
    key_ = ++lastkey;
}

namespace {

// Where the record of `key` stands among entries 1..n, 0 when none holds it.
template <class Rec>
int findrow(const std::vector<Rec>& rows, int n, RowKey key)
{
    for (int i = 1; i <= n; ++i) {
        if (rows[static_cast<std::size_t>(i)].row.key() == key) {
            return i;
        }
    }
    return 0;
}

}  // namespace

int findstudent(const ClassRec& c, RowKey key)
{
    return findrow(c.students, rostersize(c), key);
}

int findtitle(const ClassRec& c, RowKey key)
{
    return findrow(c.titles, titlesize(c), key);
}

int findperiod(const ClassRec& c, RowKey key)
{
    return findrow(c.periods, std::max(0, std::min<int>(c.nperiods, static_cast<int>(c.periods.size()) - 1)), key);
}

void clearclass()
{
    fileerror = 0;
    curmethod = 5;
    ClassRec& c = workclass();
    Integer inuse = c.inuse;
    c = ClassRec{};  // the defaults of a new class are the member initialisers
    c.inuse = inuse;
}

void emptytable()
{
    for (ClassRec& c : classes) {
        c = ClassRec{};
    }
}

}  // namespace tw
