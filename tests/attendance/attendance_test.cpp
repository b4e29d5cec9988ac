// The attendance records without windows: the day list and its range changes, code counts,
// the calculated periods, adding and deleting periods, and the class file round trip.
#include <QDate>
#include <gtest/gtest.h>

#include "attendance/attendance.h"
#include "core/classfile.h"
#include "core/dates.h"
#include "platform/locale.h"
#include "support/fixturewriter.h"

using namespace tw;

namespace {

// Short name for `dateof`, so the case tables stay on one line each.
Date d(int y, int m, int day) { return dateof(y, m, day); }

// Arguments are first month, first year, last month, last year, in the order the `MonthRange`
// fields are listed.
MonthRange range(int fm, int fy, int lm, int ly) { return MonthRange{fm, fy, lm, ly}; }

// A class of `n` students with the range set and no codes.
ClassRec rangeclass(int n, const MonthRange& r)
{
    // Each student's codes start as one `nodaycode` entry at index 0, so after `makedays` the code
    // of day j sits at index j and the vector holds `ndays + 1` entries.
    ClassRec c = twtest::makeclass(n, 0, 0, 0, 0);
    for (int s = 1; s <= n; ++s) {
        c.students[s].dailycodes.assign(1, nodaycode);
    }
    makedays(c, r);
    return c;
}

void setcode(ClassRec& c, int s, Date day, char code)
{
    // Day j of the list is `first day + (j - 1)`, since the days run one after another. So 1
    // October in a range from 1 September is index 30 + 1 = 31. Nothing checks the bounds, so
    // `day` must lie inside the range.
    c.students[s].dailycodes[static_cast<int>(day - c.days[1].daydate) + 1] = std::string(1, code);
}

char codeon(const ClassRec& c, int s, Date day)
{
    // Returns the first character of that day's code string. The index is the same as in
    // `setcode`.
    return c.students[s].dailycodes[static_cast<int>(day - c.days[1].daydate) + 1][0];
}

class Attendance : public ::testing::Test {
protected:
    // Term dates are stored as text in the short date format, so each test fixes it to get
    // "9/1/2004" and the like. `TearDown` restores the user's locale.
    void SetUp() override { setshortdateformat("M/d/yyyy"); }
    void TearDown() override { resetuserlocale(); }
};

TEST_F(Attendance, DayListsOfARange)
{
    struct Case {
        MonthRange r;
        int days;
        Date first, last;
        const char *termstart, *termend;
    } cases[] = {
        {range(9, 2004, 6, 2005), 303, d(2004, 9, 1), d(2005, 6, 30), "9/1/2004", "7/1/2005"},
        {range(9, 2004, 12, 2004), 122, d(2004, 9, 1), d(2004, 12, 31), "9/1/2004", "1/1/2005"},
        {range(2, 2004, 2, 2004), 29, d(2004, 2, 1), d(2004, 2, 29), "2/1/2004", "3/1/2004"},
        {range(2, 2005, 2, 2005), 28, d(2005, 2, 1), d(2005, 2, 28), "2/1/2005", "3/1/2005"},
    };
    for (const Case& k : cases) {
        ClassRec c = rangeclass(2, k.r);
        ASSERT_EQ(c.ndays, k.days);
        EXPECT_EQ(c.days[1].daydate, k.first);
        EXPECT_EQ(c.days[c.ndays].daydate, k.last);
        for (int i = 2; i <= c.ndays; ++i) {
            ASSERT_EQ(c.days[i].daydate, c.days[i - 1].daydate + 1);
        }
        EXPECT_EQ(c.termstart, k.termstart);
        EXPECT_EQ(c.termend, k.termend);
        EXPECT_EQ(c.students[2].dailycodes.size(), static_cast<std::size_t>(k.days + 1));
        // Every new day gets a blank code " ", including the last one.
        EXPECT_EQ(c.students[2].dailycodes[k.days], " ");
        EXPECT_EQ(daysrange(c), k.r);
        EXPECT_EQ(c.changed, -1);
    }
}

TEST_F(Attendance, RangeChangesKeepCodesOnTheirDays)
{
    struct Case {
        const char* what;
        MonthRange to;
        // `earlier` is whether `losesearlier` reports codes before the new first day, and `later`
        // is whether `loseslater` reports codes after the new last day.
        bool earlier, later;  // the loss questions that apply
        int days;
    } cases[] = {
        {"start later", range(10, 2004, 6, 2005), true, false, 273},
        {"start earlier", range(8, 2004, 6, 2005), false, false, 334},
        {"end earlier", range(9, 2004, 5, 2005), false, true, 273},
        {"both ends in", range(10, 2004, 5, 2005), true, true, 243},
        {"no shared day", range(9, 2005, 10, 2005), true, false, 61},
        {"the same", range(9, 2004, 6, 2005), false, false, 303},
    };
    // These are the first and last days of the first and last two months, so each new range
    // boundary drops or keeps exactly one or two marked days.
    const Date marked[] = {d(2004, 9, 1), d(2004, 10, 1), d(2005, 5, 31), d(2005, 6, 30)};
    for (const Case& k : cases) {
        ClassRec c = rangeclass(2, range(9, 2004, 6, 2005));
        const char codes[] = {'A', 'C', 'E', 'L'};
        for (int i = 0; i < 4; ++i) {
            setcode(c, 2, marked[i], codes[i]);
        }
        EXPECT_EQ(losesearlier(c, k.to), k.earlier) << k.what;
        EXPECT_EQ(loseslater(c, k.to), k.later) << k.what;
        // `movecodes` shifts the loaded table onto the new day list before `changerange` rebuilds
        // the class's own codes. Both results are checked against the same new first day.
        CodeTable work = loadcodes(c);
        movecodes(c, k.to, work);
        changerange(c, k.to);
        ASSERT_EQ(c.ndays, k.days) << k.what;
        EXPECT_EQ(work[2].size(), static_cast<std::size_t>(k.days + 1)) << k.what;
        EXPECT_EQ(c.students[2].dailycodes.size(), static_cast<std::size_t>(k.days + 1)) << k.what;
        for (int i = 0; i < 4; ++i) {
            const Date day = marked[i];
            const bool inside = day >= c.days[1].daydate && day <= c.days[c.ndays].daydate;
            if (inside) {
                EXPECT_EQ(codeon(c, 2, day), codes[i]) << k.what << ' ' << i;
                EXPECT_EQ(work[2][static_cast<int>(day - c.days[1].daydate) + 1], codes[i]) << k.what;
            }
        }
        // Counting the non-blank codes proves that none appeared on a wrong day. For "both ends
        // in" (243 days), only 1 October and 31 May survive, so 2 codes are stored. Student 1 must
        // stay blank throughout.
        int stored = 0;
        for (int j = 1; j <= c.ndays; ++j) {
            stored += c.students[2].dailycodes[j] != " ";
            EXPECT_EQ(c.students[1].dailycodes[j], " ");
        }
        int kept = 0;
        for (Date day : marked) {
            kept += day >= c.days[1].daydate && day <= c.days[c.ndays].daydate;
        }
        EXPECT_EQ(stored, kept) << k.what;
    }
}

TEST_F(Attendance, MovingTheStartShiftsTheColumns)
{
    ClassRec c = rangeclass(1, range(9, 2004, 6, 2005));
    setcode(c, 1, d(2004, 10, 1), 'A');
    setcode(c, 1, d(2004, 9, 1), 'L');
    changerange(c, range(10, 2004, 6, 2005));
    EXPECT_EQ(c.students[1].dailycodes[1], "A");  // 1 October is now day 1
    c = rangeclass(1, range(9, 2004, 6, 2005));
    setcode(c, 1, d(2004, 9, 1), 'L');
    changerange(c, range(8, 2004, 6, 2005));
    // Moving the start back to 1 August puts 31 blank days in front, so 1 September moves from
    // index 1 to 32.
    EXPECT_EQ(c.students[1].dailycodes[32], "L");  // after 31 blank August days
    EXPECT_EQ(c.students[1].dailycodes[1], " ");
}

TEST_F(Attendance, PeriodSummaryCounts)
{
    struct Code {
        // The case ranges are all October 2004, 31 days.
        int day;  // of October 2004
        char code;
    };
    struct Case {
        const char* what;
        const char *start, *end;
        std::vector<Code> codes;
        const char *absences, *lates, *counts;
    } cases[] = {
        {"inside", "10/2/2004", "10/6/2004", {{2, 'A'}, {3, 'L'}, {6, 'C'}, {6 + 0, 'C'}, {4, 'N'}},
         "1    ", "1", " 1/ 0/ 0/ 1/"},
        {"before and after only", "10/2/2004", "10/6/2004", {{1, 'A'}, {7, 'L'}}, "0    ", "0", " 0/ 0/ 0/ 0/"},
        {"start before the range", "8/1/2004", "10/3/2004", {{1, 'A'}, {3, 'E'}, {4, 'A'}}, "1    ", "0",
         " 0/ 1/ 0/ 0/"},
        {"end after the range", "10/30/2004", "12/1/2005", {{30, 'S'}, {31, 'A'}}, "1    ", "0", " 0/ 0/ 1/ 0/"},
        {"start after end", "10/6/2004", "10/2/2004", {{3, 'A'}}, "0    ", "0", " 0/ 0/ 0/ 0/"},
        {"lower case not counted", "10/1/2004", "10/31/2004", {{3, 'a'}, {4, 'A'}}, "1    ", "0", " 0/ 0/ 0/ 0/"},
        {"wholly outside the range", "1/1/2006", "2/1/2006", {{3, 'A'}}, "0    ", "0", " 0/ 0/ 0/ 0/"},
        {"the fixed date form", "2004-10-02", "2004-10-06", {{2, 'A'}, {5, 'A'}}, "2    ", "0", " 0/ 0/ 0/ 0/"},
    };
    for (const Case& k : cases) {
        ClassRec c = rangeclass(1, range(10, 2004, 10, 2004));
        for (const Code& x : k.codes) {
            setcode(c, 1, d(2004, 10, x.day), x.code);
        }
        AttPeriodRec p;
        // `kind` 2 is the kind `periodsummary` recalculates. Its start and end are read as dates
        // and clipped to the day list, so "8/1/2004" starts at 1 October and "12/1/2005" ends at
        // 31 October.
        p.kind = 2;
        p.startdate = k.start;
        p.enddate = k.end;
        addperiod(c, p, {});
        periodsummary(c);
        EXPECT_EQ(c.students[1].absences[1], k.absences) << k.what;
        EXPECT_EQ(c.students[1].lates[1], k.lates) << k.what;
        EXPECT_EQ(c.students[1].periodcounts[1], k.counts) << k.what;
    }
}

TEST_F(Attendance, PeriodSummaryLeavesHandPeriodsAndCountsPastNine)
{
    ClassRec c = rangeclass(1, range(10, 2004, 10, 2004));
    for (int day = 1; day <= 12; ++day) {
        setcode(c, 1, d(2004, 10, day), 'C');
    }
    AttPeriodRec hand;
    hand.title = "Term";
    hand.code = "T1";
    // Values are given per student, index 0 empty, as {absences, lates, counts}. `periodsummary`
    // leaves this hand period's values as given.
    addperiod(c, hand, {{}, {"7", "2", noperiodcounts}});
    AttPeriodRec calc;
    calc.kind = 2;
    calc.startdate = perioddatetext(d(2004, 10, 1));
    calc.enddate = perioddatetext(d(2004, 10, 31));
    addperiod(c, calc, {});
    periodsummary(c);
    EXPECT_EQ(c.students[1].absences[1], "7    ");
    EXPECT_EQ(c.students[1].lates[1], "2");
    // Twelve C codes fill both places of the field, giving " 12/" rather than a wider column.
    EXPECT_EQ(c.students[1].periodcounts[2], " 12/ 0/ 0/ 0/");
}

TEST_F(Attendance, AddPeriodNumbersCalculatedPeriods)
{
    ClassRec c = rangeclass(1, range(9, 2004, 9, 2004));
    AttPeriodRec calc;
    calc.kind = 2;
    calc.startdate = "2004-09-06";
    calc.enddate = "2004-09-10";
    // The values given are stored even for a calculated period. Absences are padded to "2    ",
    // while the counts text is kept as passed.
    addperiod(c, calc, {{}, {"2", "1", "0/1/0/0/"}});
    EXPECT_EQ(c.periods[1].seq, 1);
    EXPECT_EQ(c.periods[1].code, "A1");
    EXPECT_EQ(c.periods[1].title, "2004-09-06- 2004-09-10");
    EXPECT_EQ(c.students[1].absences[1], "2    ");
    EXPECT_EQ(c.students[1].periodcounts[1], "0/1/0/0/");
    // The code of a new calculated period is one past the `seq` of the last calculated period.
    // Setting `seq` to 3 here makes the next code "A4", and the hand period in between, with `seq`
    // 0, is skipped.
    c.periods[1].seq = 3;
    AttPeriodRec hand;
    hand.title = "By hand";
    hand.code = "H";
    addperiod(c, hand, {});
    EXPECT_EQ(c.periods[2].seq, 0);
    EXPECT_EQ(c.periods[2].kind, 1);
    addperiod(c, calc, {});
    EXPECT_EQ(c.periods[3].code, "A4");  // after the last calculated one, past a hand period
    EXPECT_EQ(c.nperiods, 3);
}

TEST_F(Attendance, DeletingAPeriodShiftsEveryStudentsValues)
{
    ClassRec c = rangeclass(2, range(9, 2004, 9, 2004));
    for (int k = 1; k <= 3; ++k) {
        AttPeriodRec p;
        p.title = "P" + std::to_string(k);
        p.code = p.title;
        // Student 1 gets absences k and lates "1k". Student 2 gets k+10 and "2k". So after the
        // delete, student 2's second period, P3, reads "13   ".
        addperiod(c, p, {{}, {std::to_string(k), "1" + std::to_string(k), noperiodcounts},
                         {std::to_string(k + 10), "2" + std::to_string(k), noperiodcounts}});
    }
    deleteperiod(c, 1);
    ASSERT_EQ(c.nperiods, 2);
    EXPECT_EQ(c.periods[1].title, "P2");
    EXPECT_EQ(c.periods[2].title, "P3");
    EXPECT_EQ(c.students[1].absences[1], "2    ");
    EXPECT_EQ(c.students[2].absences[2], "13   ");
    EXPECT_EQ(c.students[2].lates[1], "22");
    deleteperiod(c, 2);  // the last: nothing moves
    EXPECT_EQ(c.nperiods, 1);
    EXPECT_EQ(c.periods[1].title, "P2");
    // An index past `nperiods` changes nothing.
    deleteperiod(c, 5);  // no such period
    EXPECT_EQ(c.nperiods, 1);
    deleteperiod(c, 1);
    EXPECT_EQ(c.nperiods, 0);
}

TEST_F(Attendance, PeriodDatesReadTheSameInEveryLocale)
{
    // Period dates use the fixed yyyy-MM-dd form, so `textdate` reads them back under every short
    // date format tried.
    const Text text = perioddatetext(d(2004, 10, 2));
    EXPECT_EQ(text, "2004-10-02");
    for (const char* format : {"M/d/yyyy", "dd.MM.yyyy", "yyyy/MM/dd"}) {
        setshortdateformat(format);
        Date back = 0;
        ASSERT_TRUE(textdate(text, back)) << format;
        EXPECT_EQ(back, d(2004, 10, 2)) << format;
    }
}

TEST_F(Attendance, CountsOfCodes)
{
    CodeCounts n{};
    // Only the single upper-case codes A, C, E, S, N and L count, so 7 of the 12 calls add
    // anything. Lower case, blank, empty, doubled and unknown codes are skipped.
    for (const char* code : {"A", "A", "C", "E", "S", "N", "L", "a", " ", "", "AA", "X"}) {
        countcode(n, code);
    }
    EXPECT_EQ(n, (CodeCounts{2, 1, 1, 1, 1, 1}));
}

TEST_F(Attendance, SavedClassKeepsDaysCodesAndPeriods)
{
    ClassRec c = rangeclass(2, range(9, 2004, 10, 2004));
    setcode(c, 1, d(2004, 9, 3), 'A');
    setcode(c, 2, d(2004, 10, 31), 'L');
    AttPeriodRec calc;
    calc.kind = 2;
    calc.startdate = perioddatetext(d(2004, 9, 1));
    calc.enddate = perioddatetext(d(2004, 9, 30));
    addperiod(c, calc, {});
    AttPeriodRec hand;
    hand.title = "Hand";
    hand.code = "H1";
    addperiod(c, hand, {{}, {"3", "4", noperiodcounts}, {"0", "0", noperiodcounts}});
    periodsummary(c);
    const std::string bytes = encodeclass(c);
    ClassRec back;
    decodeclass(bytes, back);
    EXPECT_EQ(back.ndays, c.ndays);
    EXPECT_EQ(back.days, c.days);
    EXPECT_EQ(back.periods, c.periods);
    EXPECT_EQ(back.students[1].dailycodes, c.students[1].dailycodes);
    EXPECT_EQ(back.students[2].absences, c.students[2].absences);
    // The calculated September period counts student 1's A on 3 September as one absence with zero
    // C/E/S/N. These values must survive decoding, and re-encoding must give the same bytes.
    EXPECT_EQ(back.students[1].periodcounts[1], " 0/ 0/ 0/ 0/");
    EXPECT_EQ(back.students[1].absences[1], "1    ");
    EXPECT_EQ(encodeclass(back), bytes);
}

}  // namespace
