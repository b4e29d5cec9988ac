/*
 * Keeps a class's attendance data consistent. It covers the day list, with one entry per calendar
 * day from the first of one month to the end of another, each student's daily codes by day, and
 * the summary periods with every student's per-period absences, lates and counts. Every vector is
 * used from index 1, and the count helpers clamp the stored counts to the vectors' lengths. A
 * range change goes through loadcodes, movecodes, setdays and storecodes in that order, so that
 * each code stays on its calendar date. The period functions keep each student's per-period
 * vectors at least as long as the period list. Each function that changes the class sets changed
 * to −1.
 */
#include "attendance/attendance.h"

#include <algorithm>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"

namespace tw {

namespace {

int studentcount(const ClassRec& c)
{
    // Clamped at both ends: a count larger than the list stops at its last entry, and an empty
    // vector gives 0, not −1.
    return std::max(0, std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1));
}

int daycount(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.ndays, static_cast<int>(c.days.size()) - 1));
}

int periodcount(const ClassRec& c)
{
    return std::max(0, std::min<int>(c.nperiods, static_cast<int>(c.periods.size()) - 1));
}

void setdays(ClassRec& c, Date first, int n)
{
    // Day 0 is unused, and each day starts with a blank mark.
    c.days.resize(n + 1);
    for (int i = 1; i <= n; ++i) {
        c.days[i].daydate = first + i - 1;
        c.days[i].mark = " ";
    }
    c.ndays = static_cast<Integer>(n);
    for (int s = 1; s <= studentcount(c); ++s) {
        // Codes already stored keep their index, not their date, and a shorter list drops the
        // later ones; changerange therefore loads and moves the codes before this call and stores
        // them after it.
        c.students[s].dailycodes.resize(n + 1, nodaycode);
    }
}

// Where day j of the class's present list lies in a list starting on `first`.
std::string moved(const std::string& row, Date oldfirst, int oldn, Date first, int n)
{
    std::string out(n + 1, ' ');
    // Example: if the old list begins 30 days before the new one, shift is 30 and new day 1 reads
    // old day 31; a negative shift leaves the new early days blank.
    const int shift = daysbetween(oldfirst, first);  // new day j is old day j + shift
    for (int j = 1; j <= n; ++j) {
        int old = j + shift;
        if (old >= 1 && old <= oldn && old < static_cast<int>(row.size())) {
            out[j] = row[old];
        }
    }
    return out;
}

Text daycode(char ch)
{
    // A NUL character becomes a blank, so no stored code is ever NUL.
    return Text(1, ch == '\0' ? ' ' : ch);
}

}  // namespace

MonthRange daysrange(const ClassRec& c)
{
    MonthRange r;
    const int n = daycount(c);
    if (n < 1) {
        return r;
    }
    int d = 0;
    // The day part is read into d and discarded; only year and month are kept.
    splitdate(c.days[1].daydate, r.firstyear, r.firstmonth, d);
    splitdate(c.days[n].daydate, r.lastyear, r.lastmonth, d);
    return r;
}

CodeTable loadcodes(const ClassRec& c)
{
    const int n = daycount(c);
    CodeTable codes(studentcount(c) + 1);
    for (int s = 1; s < static_cast<int>(codes.size()); ++s) {
        std::string& row = codes[s];
        row.assign(n + 1, ' ');
        const auto& daily = c.students[s].dailycodes;
        for (int j = 1; j <= n && j < static_cast<int>(daily.size()); ++j) {
            // Only the first character of each stored code is kept; an empty code reads as a
            // blank.
            row[j] = daily[j].empty() ? ' ' : daily[j][0];
        }
    }
    return codes;
}

void storecodes(ClassRec& c, const CodeTable& codes, const std::vector<int>& rows)
{
    const int n = daycount(c);
    for (int i = 1; i < static_cast<int>(codes.size()) && i < static_cast<int>(rows.size()); ++i) {
        const int s = rows[i];
        // A row whose student is gone (0) or out of range is skipped, and its codes are dropped.
        if (s < 1 || s > studentcount(c)) {
            continue;
        }
        auto& daily = c.students[s].dailycodes;
        // The list only grows, so entries past day n stay untouched; a table row shorter than the
        // day list writes blanks.
        daily.resize(std::max<int>(daily.size(), n + 1), nodaycode);
        for (int j = 1; j <= n; ++j) {
            daily[j] = daycode(j < static_cast<int>(codes[i].size()) ? codes[i][j] : ' ');
        }
    }
}

void makedays(ClassRec& c, const MonthRange& r)
{
    c.changed = -1;
    const Date first = r.first(), end = r.end();
    // The count runs up to the exclusive end, so a two-month range of 30 and 31 days gives 61
    // days.
    setdays(c, first, daysbetween(first, end));
    const ClassDates dates(c);
    c.termstart = dates.text(first);
    c.termend = dates.text(end);
}

bool losesearlier(const ClassRec& c, const MonthRange& r)
{
    MonthRange now = daysrange(c);
    // The pairs compare the year first and the month only when the years are equal; a class
    // without days never loses anything.
    return daycount(c) > 0 && std::pair(r.firstyear, r.firstmonth) > std::pair(now.firstyear, now.firstmonth);
}

bool loseslater(const ClassRec& c, const MonthRange& r)
{
    MonthRange now = daysrange(c);
    return daycount(c) > 0 && std::pair(r.lastyear, r.lastmonth) < std::pair(now.lastyear, now.lastmonth);
}

void movecodes(const ClassRec& c, const MonthRange& r, CodeTable& codes)
{
    const int oldn = daycount(c);
    // Without days, the old first day is the new one and oldn is 0, so every code in the table
    // becomes blank.
    const Date oldfirst = oldn > 0 ? c.days[1].daydate : r.first();
    const int n = static_cast<int>(r.end() - r.first());
    for (std::size_t i = 1; i < codes.size(); ++i) {
        codes[i] = moved(codes[i], oldfirst, oldn, r.first(), n);
    }
}

void changerange(ClassRec& c, const MonthRange& r)
{
    // The stored codes move with their days too, so that they are right whatever the register
    // does with its working copy afterwards.
    CodeTable stored = loadcodes(c);
    movecodes(c, r, stored);
    const Date first = r.first();
    const int n = static_cast<int>(r.end() - first);
    setdays(c, first, n);
    // An identity mapping: row i belongs to student i, because the table was just loaded from this
    // class.
    std::vector<int> rows(stored.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i] = static_cast<int>(i);
    }
    storecodes(c, stored, rows);
    const ClassDates dates(c);
    c.termstart = dates.text(first);
    c.termend = dates.text(r.end());
    c.changed = -1;
}

std::pair<int, int> perioddays(const ClassRec& c, const AttPeriodRec& p)
{
    const int n = daycount(c);
    if (n < 1) {
        // Without days, the pair is empty (1, 0), so nothing is counted.
        return {1, 0};
    }
    const Date first = c.days[1].daydate, last = c.days[n].daydate;
    Date s = first, e = last;
    // A date that cannot be read leaves that end of the period at the end of the range.
    if (textdate(p.startdate, s)) {
        // A start before the range is moved up to the range's first day, and an end after the
        // range is moved back to its last day.
        s = std::max(s, first);
    } else {
        s = first;
    }
    if (textdate(p.enddate, e)) {
        e = std::min(e, last);
    } else {
        e = last;
    }
    // A period wholly outside the range (after the range shrank) counts no day.
    return {static_cast<int>(s - first) + 1, static_cast<int>(e - first) + 1};
}

void periodsummary(ClassRec& c)
{
    for (int p = 1; p <= periodcount(c); ++p) {
        // Only calculated periods (kind 2) are recounted; other periods keep their stored values.
        if (c.periods[p].kind != 2) {
            continue;
        }
        auto [k1, k2] = perioddays(c, c.periods[p]);
        for (int s = 1; s <= studentcount(c); ++s) {
            StudentRec& st = c.students[s];
            CodeCounts n = studentcounts(st, k1, k2);
            // Vectors grow to nperiods + 1, which always covers p, because p never passes the
            // clamped count.
            const std::size_t size = static_cast<std::size_t>(c.nperiods) + 1;
            if (st.absences.size() < size) st.absences.resize(size, noabsences);
            if (st.lates.size() < size) st.lates.resize(size, nolates);
            if (st.periodcounts.size() < size) st.periodcounts.resize(size, noperiodcounts);
            // Count 0 is written as absences padded to 5 characters, count 5 as lates, and counts
            // 1 to 4 joined by slashes, each followed by one.
            st.absences[p] = fixtext(std::to_string(n[0]), 5);
            st.lates[p] = std::to_string(n[5]);
            st.periodcounts[p] = numtext(static_cast<long long>(n[1])) + "/" + numtext(static_cast<long long>(n[2])) +
                                 "/" + numtext(static_cast<long long>(n[3])) + "/" +
                                 numtext(static_cast<long long>(n[4])) + "/";
        }
    }
}

Integer nextseq(const ClassRec& c)
{
    // The search runs backwards, so the sequence comes from the last calculated period in the
    // list, not the highest one: a last seq of 3 gives 4. Without calculated periods it gives 1.
    for (int p = periodcount(c); p >= 1; --p) {
        if (c.periods[p].kind == 2) {
            return static_cast<Integer>(c.periods[p].seq + 1);
        }
    }
    return 1;
}

void addperiod(ClassRec& c, AttPeriodRec p, const std::vector<PeriodValues>& values)
{
    const int k = periodcount(c) + 1;
    // A calculated period's code comes from its sequence number (seq 4 gives "A4") and its title
    // from its dates; any other kind is made kind 1, with no dates and seq 0.
    if (p.kind == 2) {
        p.seq = nextseq(c);
        p.title = p.startdate + "- " + p.enddate;
        p.code = "A" + std::to_string(p.seq);
    } else {
        p.kind = 1;
        p.seq = 0;
        p.startdate.clear();
        p.enddate.clear();
    }
    c.periods.resize(k + 1);
    c.periods[k] = std::move(p);
    c.nperiods = static_cast<Integer>(k);
    for (int s = 1; s <= studentcount(c); ++s) {
        StudentRec& st = c.students[s];
        st.absences.resize(std::max<int>(st.absences.size(), k + 1), noabsences);
        st.lates.resize(std::max<int>(st.lates.size(), k + 1), nolates);
        st.periodcounts.resize(std::max<int>(st.periodcounts.size(), k + 1), noperiodcounts);
        // A student without an entry in values gets "0" absences, "0" lates and empty counts.
        const PeriodValues v = s < static_cast<int>(values.size()) ? values[s] : PeriodValues{"0", "0", noperiodcounts};
        st.absences[k] = fixtext(v.absences, 5);
        st.lates[k] = v.lates;
        st.periodcounts[k] = v.periodcounts;
    }
    c.changed = -1;
}

void deleteperiod(ClassRec& c, int p)
{
    const int old = periodcount(c);
    if (p < 1 || p > old) {
        return;
    }
    c.changed = -1;
    // Later entries move down one. The vectors keep their length, so the last entry stays as it
    // was but lies past the new count.
    const int n = old - 1;
    c.nperiods = static_cast<Integer>(n);
    for (int s = 1; s <= studentcount(c); ++s) {
        StudentRec& st = c.students[s];
        for (int j = p; j <= n; ++j) {
            if (j + 1 < static_cast<int>(st.absences.size())) st.absences[j] = st.absences[j + 1];
            if (j + 1 < static_cast<int>(st.lates.size())) st.lates[j] = st.lates[j + 1];
            if (j + 1 < static_cast<int>(st.periodcounts.size())) st.periodcounts[j] = st.periodcounts[j + 1];
        }
    }
    for (int j = p; j <= n; ++j) {
        c.periods[j] = c.periods[j + 1];
    }
}

}  // namespace tw
