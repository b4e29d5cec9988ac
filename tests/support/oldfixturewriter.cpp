/*
 * Builds class files in the older tk5 and tk7 layouts for the conversion tests, along with the
 * record a conversion of each one is expected to produce. A fixture class is filled with varied
 * but fixed content; writeold serialises it through Bytes section by section, and
 * expectedconversion derives the matching tw::ClassRec from the same object by padding fields and
 * moving arrays to 1-based positions. A named set of fixtures covers both versions, locked classes
 * and sections left empty. The remaining functions produce the side files of letter values and
 * rounding rows, and the values put in them.
 */
#include "support/oldfixturewriter.h"

#include <cstdio>

namespace twtest {

using tw::Integer;

namespace {

template <class T, class F>
void array(Bytes& b, const OldArray<T>& a, F each)
{
    // An undimensioned array writes only its marker; a dimensioned one writes its entry count and
    // lower bound, then each entry in order through `each`.
    if (!a.dimensioned) {
        b.undimensioned();
        return;
    }
    b.descriptor(a.entries.size(), a.lower);
    for (const T& e : a.entries) {
        each(e);
    }
}

void ints(Bytes& b, const OldArray<Integer>& a)
{
    array(b, a, [&](Integer v) { b.i16(v); });
}

void fixeds(Bytes& b, const OldArray<std::string>& a, std::size_t n)
{
    array(b, a, [&](const std::string& s) { b.fixed(s, n); });
}

// A fixed-length field as the conversion carries it: cut or padded to its width.
std::string pad(const std::string& s, std::size_t n)
{
    // Cut or padded to n: "B12" at width 6 becomes "B12   ", and a 14-character last name at width
    // 12 loses its last two characters.
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

// An older array as the current record holds it: 0-based, entries at their own indices.
template <class T>
std::vector<T> whole(const OldArray<T>& a, const T& fill)
{
    std::vector<T> v;
    // An undimensioned or empty array gives an empty vector, not a row of fills. Otherwise the
    // indices below the lower bound are filled, so lower 1 with entries {x, y} gives {fill, x, y}.
    if (!a.dimensioned || a.entries.empty()) {
        return v;
    }
    for (long i = 0; i < a.lower; ++i) {
        v.push_back(fill);
    }
    v.insert(v.end(), a.entries.begin(), a.entries.end());
    return v;
}

// The converted record always gets these values, as letter values and as the first row of rounding
// values, whatever the old class held; writeold writes neither.
constexpr int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
constexpr float minimums[13] = {99.5f, 97.f, 92.5f, 89.f, 86.5f, 82.5f, 78.5f,
                                76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};

}  // namespace

void OldClass::setcounts()
{
    // writeold writes these fields, not the vectors' sizes, so a fixture whose vectors change must
    // call this again or its header counts will disagree with its sections.
    nstudents = static_cast<int>(students.size());
    ntitles = static_cast<int>(titles.size());
    ndays = static_cast<int>(days.size());
    nperiods = static_cast<int>(periods.size());
}

std::string writeold(const OldClass& c)
{
    Bytes b;
    // Header.
    b.fixed(c.version == 5 ? "tk5" : "tk7", 3);
    b.fixed(c.password, 10);
    b.i16(c.nstudents).i16(c.ntitles).i16(c.ndays).i16(c.nperiods).i16(c.ncharts);
    ints(b, c.chartrows);
    ints(b, c.chartseats);
    b.i16(c.passflag);
    b.fixed(c.teacher, 20).fixed(c.termstart, 15).fixed(c.termend, 15).fixed(c.timeperiod, 15);
    b.fixed(c.description, 30).fixed(c.room, 6);
    b.text(c.oldpercents);
    if (c.version == 7) {
        array(b, c.reserved2, [&](const tw::Raw8& r) {
            b.raw(std::string(reinterpret_cast<const char*>(r.data()), 8));
        });
        b.text(c.weightsnapshot);
    }
    // Students.
    const std::size_t markwidth = c.version == 5 ? 3 : 5;
    // The sections follow the header in this fixed order, one record per vector entry; nothing
    // between them marks where one section ends.
    for (const OldStudent& s : c.students) {
        b.fixed(s.lastname, 12).fixed(s.firstname, 10).fixed(s.id, 9).fixed(s.parent, 30);
        b.fixed(s.phone, 14).fixed(s.workphone, 14).fixed(s.address, 50).fixed(s.city, 15);
        b.fixed(s.state, 2).fixed(s.zip, 10).fixed(s.birthdate, 14);
        fixeds(b, s.marks, markwidth);
        fixeds(b, s.dailycodes, 1);
        fixeds(b, s.absences, 5);
        ints(b, s.seatrow);
        ints(b, s.seatcol);
        b.text(s.comment).text(s.email);
        if (c.version == 7) {
            b.text(s.unused1).text(s.unused2);
        }
    }
    // Grade titles.
    for (const OldTitle& t : c.titles) {
        b.fixed(t.title, 50).fixed(t.code, 5).cur(t.weight).i16(t.maxscore).fixed(t.dropyn, 1);
        b.fixed(t.itemdate, 10).fixed(t.lowpass, 4).text(t.reserved1).fixed(t.itemtype, 2);
        b.fixed(t.reserved2, 2).fixed(t.countin, 8).text(t.reserved3);
    }
    // Attendance days, as in the current layout.
    for (const tw::AttDayRec& d : c.days) {
        b.dbl(d.daydate).fixed(d.mark, 1).text(d.reserved1);
    }
    // Summary periods, 79 bytes each.
    for (const OldPeriod& p : c.periods) {
        b.fixed(p.title, 50).fixed(p.code, 5).i16(p.kind).i16(p.seq);
        b.fixed(p.startdate, 10).fixed(p.enddate, 10);
    }
    return b.str();
}

std::string writeletterfile(const std::array<tw::Currency, 13>& values)
{
    static const char* names[13] = {"A+", "A", "A-", "B+", "B", "B-", "C+",
                                    "C", "C-", "D+", "D", "D-", "F"};
    Bytes b;
    for (int k = 0; k < 13; ++k) {
        b.fixed(names[k], 3).cur(values[static_cast<std::size_t>(k)]);
    }
    return b.str();
}

std::string writeroundfile(const std::array<tw::Currency, 12>& values)
{
    Bytes b;
    for (int k = 0; k < 12; ++k) {
        b.cur(values[static_cast<std::size_t>(k)]).fixed("Row " + std::to_string(k + 1), 16);
    }
    return b.str();
}

tw::ClassRec expectedconversion(const OldClass& o)
{
    tw::ClassRec c;
    // The tag matches the one writeold put in the header for the same version.
    c.formattag = o.version == 5 ? "tk5" : "tk7";
    for (int i = 0; i < 14; ++i) {
        c.lettervalues[static_cast<std::size_t>(i)] = standard[i];
    }
    for (int r = 0; r < 13; ++r) {
        c.roundvalues[0][static_cast<std::size_t>(r)] = minimums[r];
    }
    // Every fixed-width text is padded to the width writeold gave it, since the converted record
    // keeps the field's full width, trailing spaces included.
    c.password = pad(o.password, 10);
    c.nstudents = static_cast<Integer>(o.nstudents);
    c.ntitles = static_cast<Integer>(o.ntitles);
    c.ndays = static_cast<Integer>(o.ndays);
    c.nperiods = static_cast<Integer>(o.nperiods);
    c.ncharts = static_cast<Integer>(o.ncharts);
    c.chartrows = whole(o.chartrows, Integer(0));
    c.chartseats = whole(o.chartseats, Integer(0));
    c.passflag = o.passflag;
    c.teacher = pad(o.teacher, 20);
    c.termstart = pad(o.termstart, 15);
    c.termend = pad(o.termend, 15);
    c.timeperiod = pad(o.timeperiod, 15);
    c.description = pad(o.description, 30);
    c.room = pad(o.room, 6);
    c.oldpercents = o.oldpercents;
    if (o.version == 7) {
        c.reserved2h = whole(o.reserved2, tw::Raw8{});
        c.weightsnapshot = o.weightsnapshot;
    }
    const std::size_t w = o.version == 5 ? 3 : 5;
    // Index 0 is a blank student, so students sit at 1..n; a class with no students converts to
    // this single blank. Titles, days and periods get the same blank only when their count is
    // above 0, and stay empty otherwise.
    c.students.resize(1);
    for (const OldStudent& s : o.students) {
        tw::StudentRec n;
        n.lastname = pad(s.lastname, 12);
        n.firstname = pad(s.firstname, 10);
        n.id = pad(s.id, 9);
        n.parent = pad(s.parent, 30);
        n.phone = pad(s.phone, 14);
        n.workphone = pad(s.workphone, 14);
        n.address = pad(s.address, 50);
        n.city = pad(s.city, 15);
        n.state = pad(s.state, 2);
        n.zip = pad(s.zip, 10);
        n.birthdate = pad(s.birthdate, 14);
        // Entry 0 is empty, then each title t takes entry t of the 0-based marks. at() throws
        // std::out_of_range when a student has fewer than ntitles+1 marks. In version 7, "85"
        // becomes "85   ".
        if (o.ntitles > 0) {  // with no titles no marks array
            n.grades.push_back("");
            std::vector<std::string> marks = whole(s.marks, std::string(w, ' '));
            for (int t = 1; t <= o.ntitles; ++t) {
                n.grades.push_back(pad(marks.at(static_cast<std::size_t>(t)), w));
            }
        }
        // The fill covers indices below the lower bound, and each entry is still cut or padded to
        // its width: 1 for daily codes, 5 for absences.
        n.dailycodes = whole(s.dailycodes, std::string(" "));
        for (auto& d : n.dailycodes) {
            d = pad(d, 1);
        }
        n.absences = whole(s.absences, std::string(5, ' '));
        for (auto& a : n.absences) {
            a = pad(a, 5);
        }
        n.seatrow = whole(s.seatrow, Integer(0));
        n.seatcol = whole(s.seatcol, Integer(0));
        n.comment = s.comment;
        n.email = s.email;
        if (o.nperiods > 0) {
            // Late counts and period counts are never written, so the conversion is expected to
            // add one per period plus an empty entry 0: with nperiods 2, lates are {"", "0", "0"}.
            n.lates.assign(static_cast<std::size_t>(o.nperiods) + 1, "0");
            n.lates[0] = "";
            n.periodcounts.assign(static_cast<std::size_t>(o.nperiods) + 1, " 0/ 0/ 0/ 0/");
            n.periodcounts[0] = "";
        }
        // These are set only inside the loop, so a class with no students keeps whatever ClassRec
        // starts with.
        c.maxlastlen = 12;
        c.maxfirstlen = 10;
        c.students.push_back(std::move(n));
    }
    if (o.ntitles > 0) {
        c.titles.resize(1);
        for (const OldTitle& t : o.titles) {
            tw::GradeTitleRec n;
            n.title = pad(t.title, 50);
            n.code = pad(t.code, 5);
            n.weight = t.weight;
            n.maxscore = t.maxscore;
            n.dropyn = pad(t.dropyn, 1);
            n.itemdate = pad(t.itemdate, 10);
            n.lowpass = pad(t.lowpass, 4);
            n.reserved1 = t.reserved1;
            n.itemtype = pad(t.itemtype, 2);
            n.reserved2 = pad(t.reserved2, 2);
            n.countin = pad(t.countin, 8);
            n.reserved3 = t.reserved3;
            c.titles.push_back(std::move(n));
        }
    }
    if (o.ndays > 0) {
        c.days.resize(1);
        for (tw::AttDayRec d : o.days) {
            d.mark = pad(d.mark, 1);
            c.days.push_back(d);
        }
    }
    if (o.nperiods > 0) {
        c.periods.resize(1);
        for (const OldPeriod& p : o.periods) {
            tw::AttPeriodRec n;
            n.title = pad(p.title, 50);
            n.code = pad(p.code, 5);
            n.kind = p.kind;
            n.seq = p.seq;
            n.startdate = pad(p.startdate, 10);
            n.enddate = pad(p.enddate, 10);
            c.periods.push_back(std::move(n));
        }
    }
    // Both get ntitles+1 default Currency values, so a class with no titles still has one entry in
    // each.
    c.itemweights.assign(static_cast<std::size_t>(o.ntitles) + 1, tw::Currency());
    c.countflags.assign(static_cast<std::size_t>(o.ntitles) + 1, tw::Currency());
    c.itemstate = 1;
    c.typestate = 1;
    return c;
}

OldClass makeoldclass(int version, int nstudents, int ntitles, int ndays, int nperiods, int ncharts)
{
    OldClass c;
    c.version = version;
    c.teacher = "Mr. Halvorsen";
    c.termstart = "09/02/1998";
    c.termend = "01/29/1999";
    c.timeperiod = "Period 2";
    c.description = "Earth Science";
    c.room = "B12";
    c.oldpercents = "40\r30\r\r\r\r\r\r\r\r\r\r\r10\r\r\r\r\r\r\r\r\r\r\r\r\r20";
    if (version == 7) {
        c.reserved2.entries = {tw::Raw8{1, 2, 3, 4, 5, 6, 7, 8}, tw::Raw8{0xFF, 0, 0, 0, 0, 0, 0, 0x80}};
        c.weightsnapshot = " 1, 0, 0,0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0";
    }
    c.ncharts = ncharts;
    // Entry 0 is 0, then chart k has 4+k rows and 6+k seats; chart 1 has 5 rows and 7 seats. With
    // no charts both arrays are undimensioned.
    if (ncharts > 0) {
        c.chartrows.entries.assign(static_cast<std::size_t>(ncharts) + 1, 0);
        c.chartseats.entries.assign(static_cast<std::size_t>(ncharts) + 1, 0);
        for (int k = 1; k <= ncharts; ++k) {
            c.chartrows.entries[static_cast<std::size_t>(k)] = static_cast<Integer>(4 + k);
            c.chartseats.entries[static_cast<std::size_t>(k)] = static_cast<Integer>(6 + k);
        }
    } else {
        c.chartrows.dimensioned = false;
        c.chartseats.dimensioned = false;
    }
    const char* types[] = {"T ", "Q ", "E ", "X ", "P ", "  ", "H "};
    // Title properties cycle with i. Odd titles are tests with a low pass of "65", every third
    // title is dropped, every fourth has a maximum score of 50, every fifth is not counted in, and
    // item types cycle through seven codes. Title 1 is dated "10/11/98".
    for (int i = 1; i <= ntitles; ++i) {
        OldTitle t;
        t.title = "Chapter " + std::to_string(i) + (i % 2 ? " test" : " quiz");
        t.code = "C" + std::to_string(i);
        t.weight = tw::Currency::fromRaw(12500LL * i);
        t.maxscore = static_cast<Integer>(i % 4 == 0 ? 50 : 100);
        t.dropyn = i % 3 == 0 ? "Y" : "N";
        t.itemdate = "10/" + std::to_string(10 + i) + "/98";
        t.lowpass = i % 2 ? "65" : "";
        t.reserved1 = i == 1 ? "r1" : "";
        t.itemtype = types[(i - 1) % 7];
        t.reserved2 = i == 2 ? "zz" : "";
        t.countin = i % 5 == 0 ? "N" : "Y";
        t.reserved3 = i == 1 ? "r3" : "";
        c.titles.push_back(t);
    }
    for (int d = 1; d <= ndays; ++d) {
        tw::AttDayRec day;
        day.daydate = 36039.0 + d;  // from 1998-09-01 on
        day.mark = d == 2 ? "x" : " ";
        day.reserved1 = d == 1 ? "first day" : "";
        c.days.push_back(day);
    }
    for (int p = 1; p <= nperiods; ++p) {
        OldPeriod q;
        q.title = p % 2 ? "Quarter " + std::to_string(p) + " (calculated)" : "Quarter " + std::to_string(p);
        q.code = "Q" + std::to_string(p);
        q.kind = static_cast<Integer>(p % 2 ? 2 : 1);
        q.seq = static_cast<Integer>(p);
        // Only kind-2 periods get dates; kind-1 periods keep empty dates, which expectedconversion
        // pads to ten spaces.
        if (q.kind == 2) {
            // The whole range of days, so the recomputed counts are the ones written here.
            q.startdate = "09/02/1998";
            q.enddate = "12/31/1998";
        }
        c.periods.push_back(q);
    }
    const char* marks[] = {"NEW", "ABS", "EXC", "CUT", "NON", "A+", "B-", "85", "100", "72.5", "0", ""};
    const char* lasts[] = {"Abbott", "Baker", "Castillo", "Dunn", "Eze", "Fischer", "Garcia", "Holm"};
    const char* firsts[] = {"Ann", "Bo", "Cy", "Dee", "Ed", "Flo", "Gus", "Hal"};
    for (int k = 0; k < nstudents; ++k) {
        OldStudent s;
        // Names repeat after eight students, with the index appended from then on, so k=8 gives
        // "Abbott8"; ids step by 17, so k=2 gives "4034".
        s.lastname = lasts[k % 8] + (k >= 8 ? std::to_string(k) : std::string());
        s.firstname = firsts[k % 8];
        s.id = std::to_string(4000 + 17 * k);
        s.parent = "Parent of " + s.firstname;
        s.phone = "555-01" + std::to_string(10 + k);
        s.workphone = k % 2 ? "555-0199" : "";
        s.address = std::to_string(10 + k) + " Maple Ave";
        s.city = "Fairview";
        s.state = "OR";
        s.zip = "97024";
        s.birthdate = "03/0" + std::to_string(1 + k % 9) + "/1985";
        s.marks.entries.push_back("");  // entry 0, not carried over
        for (int t = 1; t <= ntitles; ++t) {
            // Marks come from (k*5+t)%12: k=1, t=1 gives "B-". In version 5, marks longer than 3
            // bytes, such as "72.5", become "88"; "100" fits and stays.
            std::string m = marks[(k * 5 + t) % 12];
            if (version == 5 && m.size() > 3) {
                m = "88";
            }
            s.marks.entries.push_back(m);
        }
        if (ntitles == 0) {
            s.marks.dimensioned = false;
        }
        int a = 0;
        s.dailycodes.entries.push_back(" ");
        for (int d = 1; d <= ndays; ++d) {
            // A student is absent on day d when (k+d)%3 is 0. For k=0 over six days that is days 3
            // and 6, so a=2; odd periods record that total and even periods record k+p, so period
            // 2 also gets "2".
            bool absent = (k + d) % 3 == 0;
            a += absent;
            s.dailycodes.entries.push_back(absent ? "A" : " ");
        }
        s.dailycodes.dimensioned = ndays > 0;
        s.absences.entries.push_back("");
        for (int p = 1; p <= nperiods; ++p) {
            s.absences.entries.push_back(p % 2 ? std::to_string(a) : std::to_string(k + p));
        }
        s.absences.dimensioned = nperiods > 0;
        s.seatrow.entries.push_back(0);
        s.seatcol.entries.push_back(0);
        for (int h = 1; h <= ncharts; ++h) {
            // Every third student, from k=2 on, has no seat (-1) in any chart. The others sit at
            // row 1+k%4 and column 1+(k+h)%5, so k=1 in chart 1 sits at row 2, column 3.
            s.seatrow.entries.push_back(static_cast<Integer>(k % 3 == 2 ? -1 : 1 + k % 4));
            s.seatcol.entries.push_back(static_cast<Integer>(k % 3 == 2 ? -1 : 1 + (k + h) % 5));
        }
        s.seatrow.dimensioned = s.seatcol.dimensioned = ncharts > 0;
        // Bytes above 0x7F in a text field, carried through writeold and the conversion unchanged.
        s.comment = k == 0 ? "Moved from \xC9" "cole Saint-Andr\xE9" : "";
        s.email = s.firstname + "@example.org";
        s.unused1 = "u1";
        s.unused2 = k == 1 ? "u2" : "";
        c.students.push_back(s);
    }
    c.setcounts();
    return c;
}

std::vector<OldFixture> oldfixtures()
{
    std::vector<OldFixture> out;
    // Students, marks of every kind, titles of several types, days, a period of each kind,
    // seating charts, the scheme text and the reserved entries.
    out.push_back({"assorted7", makeoldclass(7, 5, 7, 6, 2, 2)});
    out.push_back({"assorted5", makeoldclass(5, 4, 4, 5, 3, 1)});
    // Protected: scrambled "Owl" with the flag set, and a password whose flag was never set.
    OldClass locked7 = makeoldclass(7, 3, 2, 0, 0, 0);
    locked7.password = "\xEE\xD6\xCD";
    locked7.passflag = 1;
    out.push_back({"protected7", locked7});
    OldClass locked5 = makeoldclass(5, 2, 1, 2, 1, 0);
    locked5.password = "\xE2\xC0\xD3\xC0";  // "Cara"
    out.push_back({"protected5", locked5});
    // No students: the other sections are still read.
    out.push_back({"nostudents7", makeoldclass(7, 0, 3, 2, 1, 0)});
    // No grade titles: the students get no marks; one marks array is dimensioned all the same.
    OldClass roster5 = makeoldclass(5, 3, 0, 0, 0, 0);
    // With ntitles 0 the other students' marks are undimensioned; this one writes a descriptor
    // with just entry 0, yet the expected record still gives it no grades.
    roster5.students[1].marks.dimensioned = true;
    out.push_back({"roster5", roster5});
    // Nothing at all.
    out.push_back({"empty7", makeoldclass(7, 0, 0, 0, 0, 0)});
    return out;
}

}  // namespace twtest

namespace twtest {

std::array<tw::Currency, 13> sideletters()
{
    const int v[13] = {98, 94, 91, 89, 86, 82, 79, 76, 73, 69, 66, 63, 50};
    std::array<tw::Currency, 13> out{};
    for (int k = 0; k < 13; ++k) {
        // Each value is v times 10000 raw units; the third value adds 5000 raw units to that.
        out[static_cast<std::size_t>(k)] = tw::Currency::fromRaw(v[k] * 10000LL + (k == 2 ? 5000 : 0));
    }
    return out;
}

std::array<tw::Currency, 12> siderounding()
{
    const double v[12] = {97.5, 93.5, 89.5, 87.5, 83.5, 79.5, 77.5, 73.5, 69.5, 67.5, 63.5, 59.5};
    std::array<tw::Currency, 12> out{};
    for (int k = 0; k < 12; ++k) {
        // The cast truncates, but each of these halves times 10000 is whole (97.5 gives 975000),
        // so nothing is lost.
        out[static_cast<std::size_t>(k)] = tw::Currency::fromRaw(static_cast<long long>(v[k] * 10000));
    }
    return out;
}

}  // namespace twtest
