#include "core/records.h"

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
    s.grades.assign(static_cast<std::size_t>(c.ntitles) + 1, nomark);
    s.grades[0].clear();
    s.dailycodes.assign(static_cast<std::size_t>(c.ndays) + 1, nodaycode);
    s.dailycodes[0] = nodaycode;
    s.absences.assign(static_cast<std::size_t>(c.nperiods) + 1, noabsences);
    s.absences[0] = fixtext("", 5);
    s.lates.assign(static_cast<std::size_t>(c.nperiods) + 1, nolates);
    s.lates[0].clear();
    s.periodcounts.assign(static_cast<std::size_t>(c.nperiods) + 1, noperiodcounts);
    s.periodcounts[0].clear();
    s.seatrow.assign(static_cast<std::size_t>(c.ncharts) + 1, noseat);
    s.seatrow[0] = 0;
    s.seatcol = s.seatrow;
    return s;
}

void clearclass()
{
    fileerror = 0;
    curmethod = 5;
    ClassRec& c = classes[curclass];
    Integer inuse = c.inuse;
    c = ClassRec{};  // the defaults of a new class are the member initialisers
    c.inuse = inuse;
}

void emptytable()
{
    for (ClassRec& c : classes) {
        c = ClassRec{};
    }
    curclass = 1;
}

}  // namespace tw
