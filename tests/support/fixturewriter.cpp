/*
 * Builds the bytes of a "tk8" class file directly from a ClassRec, so tests have bytes to compare
 * with the program's own reader and writer. Bytes appends little-endian primitives to one growing
 * string. writetk8 walks a class through five sections in a fixed order: header, titles, days,
 * periods and students. An empty vector is written as an undimensioned array (00 00); any other
 * vector gets a one-dimension descriptor and then its elements. makeclass builds a class whose
 * varied content comes only from its seed, and noarrays empties a student's arrays so they are
 * written as undimensioned.
 */
#include "support/fixturewriter.h"

#include <cstring>
#include <cstdio>

#include "core/marks.h"

namespace twtest {

using tw::ClassRec;

// Writes the low byte first, so 0x1234 becomes 34 12.
Bytes& Bytes::u16(unsigned v)
{
    b_ += static_cast<char>(v & 0xFF);
    b_ += static_cast<char>((v >> 8) & 0xFF);
    return *this;
}
// Masking gives the 16-bit two's complement, so -1 is written FF FF.
Bytes& Bytes::i16(int v) { return u16(static_cast<unsigned>(v) & 0xFFFF); }
Bytes& Bytes::u32(unsigned long v)
{
    for (int i = 0; i < 4; ++i) {
        b_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return *this;
}
// As i16, with four bytes: -2 is written FE FF FF FF.
Bytes& Bytes::i32(long v) { return u32(static_cast<unsigned long>(v) & 0xFFFFFFFFUL); }
// Writes the currency's raw 64-bit integer as eight bytes, low byte first.
Bytes& Bytes::cur(tw::Currency v)
{
    auto u = static_cast<unsigned long long>(v.raw());
    for (int i = 0; i < 8; ++i) {
        b_ += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return *this;
}
// Copies the float's four bytes as they lie in the host's memory, without shifting them out one by
// one as u32 does.
Bytes& Bytes::sgl(float v)
{
    unsigned char p[4];
    std::memcpy(p, &v, 4);
    b_.append(reinterpret_cast<char*>(p), 4);
    return *this;
}
Bytes& Bytes::dbl(double v)
{
    unsigned char p[8];
    std::memcpy(p, &v, 8);
    b_.append(reinterpret_cast<char*>(p), 8);
    return *this;
}
// A u16 byte count and then the bytes, with no terminator; an empty string writes only 00 00.
Bytes& Bytes::text(const std::string& s)
{
    u16(static_cast<unsigned>(s.size()));
    b_ += s;
    return *this;
}
// Always exactly n bytes with no length prefix: fixed("tk8x", 3) gives "tk8" and fixed("A", 5)
// gives "A    ".
Bytes& Bytes::fixed(const std::string& s, std::size_t n)
{
    std::string f = s.substr(0, n);
    f.resize(n, ' ');
    b_ += f;
    return *this;
}
Bytes& Bytes::raw(const std::string& s)
{
    b_ += s;
    return *this;
}
// A dimension count of 1, the element count and the lower bound: descriptor(4) writes 01 00, 04 00
// 00 00, 00 00 00 00.
Bytes& Bytes::descriptor(unsigned long count, long lower)
{
    return u16(1).u32(count).i32(lower);
}

namespace {

// The count is v.size(), so the slot at index 0 that 1-based vectors carry is counted and written
// too.
template <class V, class F>
void array(Bytes& b, const V& v, F each)
{
    if (v.empty()) {
        b.undimensioned();
        return;
    }
    b.descriptor(v.size());
    for (const auto& e : v) {
        each(e);
    }
}

void texts(Bytes& b, const std::vector<std::string>& v)
{
    array(b, v, [&](const std::string& s) { b.text(s); });
}

void ints(Bytes& b, const std::vector<tw::Integer>& v)
{
    array(b, v, [&](tw::Integer i) { b.i16(i); });
}

}  // namespace

// The sections below loop from 1 to the counts, so titles, days, periods and students must each
// hold at least count + 1 entries, with entry 0 skipped.
std::string writetk8(const ClassRec& c)
{
    Bytes b;
    // Section 1: the header.
    b.fixed(c.formattag, 3);
    for (const auto& v : c.lettervalues) {
        b.cur(v);
    }
    // Five sets of 14 floats, 280 bytes in all, written set by set.
    for (int s = 0; s < 5; ++s) {
        for (int r = 0; r < 14; ++r) {
            b.sgl(c.roundvalues[s][r]);
        }
    }
    b.i16(c.roundset).i16(c.finalmode).i16(c.reserved1h).i16(c.skipround);
    b.text(c.oldpercents);
    // Each element is written as its eight raw bytes, without a length prefix.
    array(b, c.reserved2h, [&](const tw::Raw8& r) {
        b.raw(std::string(reinterpret_cast<const char*>(r.data()), 8));
    });
    b.text(c.weightsnapshot);
    b.i16(c.nstudents).i16(c.ntitles).i16(c.ndays).i16(c.nperiods).i16(c.ncharts);
    ints(b, c.chartseats);
    ints(b, c.chartrows);
    b.text(c.school).i16(c.passflag);
    // Nine texts, in exactly this order, with no array descriptor around them.
    for (const std::string* t : {&c.teacher, &c.termstart, &c.termend, &c.timeperiod, &c.reserved3h,
                                 &c.password, &c.reserved4h, &c.description, &c.room}) {
        b.text(*t);
    }
    // Written without any count, so a reader must already know how many there are.
    for (const auto& t : c.customcats) {
        b.text(t);
    }
    b.i16(c.maxlastlen).i16(c.maxfirstlen);
    texts(b, c.reserved5h);
    b.text(c.reserved6h);
    // Section 2: grade titles.
    for (int i = 1; i <= c.ntitles; ++i) {
        const tw::GradeTitleRec& t = c.titles[i];
        b.text(t.title).text(t.code).cur(t.weight).i16(t.maxscore);
        for (const std::string* s : {&t.dropyn, &t.itemdate, &t.lowpass, &t.reserved1, &t.itemtype,
                                     &t.reserved2, &t.countin, &t.reserved3}) {
            b.text(*s);
        }
        texts(b, t.reserved4);
        b.text(t.reserved5);
    }
    // Section 3: attendance days.
    for (int i = 1; i <= c.ndays; ++i) {
        // Eight bytes of date, exactly one byte of mark and then a counted text.
        b.dbl(c.days[i].daydate).fixed(c.days[i].mark, 1).text(c.days[i].reserved1);
    }
    // Section 4: summary periods.
    for (int i = 1; i <= c.nperiods; ++i) {
        const tw::AttPeriodRec& p = c.periods[i];
        b.text(p.title).text(p.code).i16(p.kind).i16(p.seq).text(p.startdate).text(p.enddate);
    }
    // Section 5: students.
    for (int i = 1; i <= c.nstudents; ++i) {
        const tw::StudentRec& s = c.students[i];
        ints(b, s.seatrow);
        ints(b, s.seatcol);
        b.text(s.city).text(s.state).text(s.zip);
        // Each absence entry takes exactly five bytes, truncated or padded with blanks.
        array(b, s.absences, [&](const std::string& t) { b.fixed(t, 5); });
        b.text(s.firstname);
        texts(b, s.periodcounts);
        texts(b, s.grades);
        b.text(s.workphone).text(s.lastname).text(s.id).text(s.parent).text(s.phone);
        texts(b, s.lates);
        b.text(s.address).text(s.birthdate);
        // Each daily code takes exactly one byte.
        array(b, s.dailycodes, [&](const std::string& t) { b.fixed(t, 1); });
        b.text(s.comment).text(s.email);
        texts(b, s.reserved1);
        b.text(s.reserved2);
        for (const auto& t : s.reserved3) {
            b.text(t);
        }
    }
    return b.str();
}

namespace {

// A tiny deterministic generator, so that fixtures never change between runs.
struct Lcg {
    unsigned long long s;
    // Returns the high 31 bits of the 64-bit state.
    unsigned next() { s = s * 6364136223846793005ULL + 1442695040888963407ULL; return unsigned(s >> 33); }
    // A value in 0..n-1, so n must be positive: below(20) gives 0 to 19.
    int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }
};

}  // namespace

ClassRec makeclass(int nstudents, int ntitles, int ndays, int nperiods, int ncharts, unsigned seed)
{
    // The same seed gives the same ids, grades, codes and counts on every run.
    Lcg rng{seed};
    ClassRec c;
    c.formattag = "tk8";
    c.inuse = 0;
    const int standard[14] = {100, 99, 95, 90, 88, 85, 80, 78, 75, 70, 68, 65, 60, 55};
    const float mins[13] = {99.5f, 97, 92.5f, 89, 86.5f, 82.5f, 78.5f, 76.5f, 72.5f, 68.5f, 66.5f, 62.5f, 58.5f};
    for (int i = 0; i < 14; ++i) {
        c.lettervalues[i] = standard[i];
    }
    // Only 13 of each set's 14 entries are filled, and only in sets 0 and 1; set 1 sits half a
    // point under set 0, so 99.5 becomes 99.
    for (int r = 0; r < 13; ++r) {
        c.roundvalues[0][r] = mins[r];
        c.roundvalues[1][r] = mins[r] - 0.5f;
    }
    c.roundset = 1;
    c.skipround = 0;
    c.school = "Lincoln High";
    c.teacher = "Ms. Ortega";
    c.termstart = "09/01/2026";
    c.termend = "01/22/2027";
    c.timeperiod = "Period 3";
    c.description = "Algebra I";
    c.room = "214";
    c.customcats[1] = "Labs~LB";
    c.ntitles = static_cast<tw::Integer>(ntitles);
    c.ndays = static_cast<tw::Integer>(ndays);
    c.nperiods = static_cast<tw::Integer>(nperiods);
    c.ncharts = static_cast<tw::Integer>(ncharts);
    // With no charts both vectors stay empty and are written as undimensioned.
    if (ncharts > 0) {
        c.chartseats.assign(ncharts + 1, 0);
        c.chartrows.assign(ncharts + 1, 0);
        for (int k = 1; k <= ncharts; ++k) {
            c.chartseats[k] = 6;
            c.chartrows[k] = 5;
        }
    }
    const char* types[] = {"T ", "Q ", "E ", "X ", "P "};
    c.titles.resize(ntitles + 1);
    for (int i = 1; i <= ntitles; ++i) {
        tw::GradeTitleRec& t = c.titles[i];
        t.title = "Unit test " + std::to_string(i);
        t.code = "U" + std::to_string(i % 100);
        // The raw weight for i = 3 is 10000 * 3 + 2500 = 32500.
        t.weight = tw::Currency::fromRaw(10000LL * (i % 7) + 2500);
        // Maximum scores run from 10 to 100: i = 3 gives 40, and i = 10 gives 10.
        t.maxscore = static_cast<tw::Integer>(10 * (1 + i % 10));
        t.dropyn = (i % 3 == 0) ? "Y" : "N";
        t.itemdate = "10/" + std::to_string(1 + i % 28) + "/2026";
        t.lowpass = "60";
        t.itemtype = types[i % 5];
        t.countin = (i % 9 == 0) ? "N" : "Y";
    }
    c.days.resize(ndays + 1);
    for (int d = 1; d <= ndays; ++d) {
        c.days[d].daydate = 46266.0 + d;  // from 2026-08-31 on
    }
    c.periods.resize(nperiods + 1);
    for (int p = 1; p <= nperiods; ++p) {
        c.periods[p].title = "Quarter " + std::to_string(p);
        c.periods[p].code = "Q" + std::to_string(p);
        // Odd periods get kind 2 and dates; even periods get kind 1 and leave both dates empty.
        c.periods[p].kind = static_cast<tw::Integer>(p % 2 ? 2 : 1);
        c.periods[p].seq = static_cast<tw::Integer>(p);
        if (p % 2) {
            c.periods[p].startdate = "09/01/2026";
            c.periods[p].enddate = "10/31/2026";
        }
    }
    const char* marks[] = {"NEW", "ABS", "EXC", "CUT", "NON", "A", "B+", "C-"};
    const char codes[] = {'A', 'C', 'E', 'S', 'N', 'L', ' ', ' ', ' ', ' '};
    c.students.resize(nstudents + 1);
    for (int k = 1; k <= nstudents; ++k) {
        tw::StudentRec s;
        char last[32];
        std::snprintf(last, sizeof last, "Student%05d", k);  // ascending: already in name order
        s.lastname = last;
        s.firstname = "Pat";
        // An id from 100000 to 999998.
        s.id = std::to_string(100000 + rng.below(899999));
        s.city = "Springfield";
        s.state = "IL";
        s.zip = "62701";
        s.address = "12 Elm St";
        s.parent = "Chris";
        s.phone = "555-0100";
        s.email = "pat@example.org";
        s.birthdate = "01/02/2012";
        s.grades.assign(ntitles + 1, "");
        s.grades[0] = "88";
        for (int i = 1; i <= ntitles; ++i) {
            int r = rng.below(20);
            // When r < 8 one of the eight marks is taken; otherwise a score from 0 to maxscore is
            // drawn. Only that second case uses another number from the generator, so later draws
            // depend on which case came up.
            s.grades[i] = r < 8 ? marks[r] : std::to_string(rng.below(c.titles[i].maxscore + 1));
        }
        s.dailycodes.assign(ndays + 1, " ");
        for (int d = 1; d <= ndays; ++d) {
            // Four of the ten codes are blanks, so a day is left unmarked about 40% of the time.
            s.dailycodes[d] = std::string(1, codes[rng.below(10)]);
        }
        s.absences.assign(nperiods + 1, "     ");
        s.lates.assign(nperiods + 1, "");
        s.periodcounts.assign(nperiods + 1, "");
        for (int p = 1; p <= nperiods; ++p) {
            // The digit is padded to five bytes, the width writetk8 gives each absence entry.
            s.absences[p] = tw::fixtext(std::to_string(rng.below(9)), 5);
            s.lates[p] = std::to_string(rng.below(4));
            s.periodcounts[p] = " 1/ 0/ 2/ 0/";
        }
        s.seatrow.assign(ncharts + 1, 0);
        s.seatcol.assign(ncharts + 1, 0);
        for (int h = 1; h <= ncharts; ++h) {
            s.seatrow[h] = static_cast<tw::Integer>(k % 5);
            s.seatcol[h] = static_cast<tw::Integer>(k % 6);
        }
        c.students[k] = std::move(s);
    }
    // Set only once every student exists, so that the count matches the filled entries.
    c.nstudents = static_cast<tw::Integer>(nstudents);
    return c;
}

void noarrays(tw::StudentRec& s)
{
    // Empty vectors make writetk8 write each of these arrays as undimensioned (00 00).
    for (auto* v : {&s.grades, &s.absences, &s.lates, &s.periodcounts, &s.dailycodes}) {
        v->clear();
    }
    s.seatrow.clear();
    s.seatcol.clear();
}

}  // namespace twtest
