// The chart data of a class: storing, deleting, the fills, the seat keys and the class file.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/classfile.h"
#include "core/records.h"
#include "support/fixturewriter.h"
#include "tools/seating.h"

using namespace tw;

namespace {

// A class of n students "Pupil01, Ann" ... with IDs "101" ... and no charts.
ClassRec roster(int n)
{
    ClassRec c = twtest::makeclass(n, 0, 0, 0, 0, 7);
    for (int i = 1; i <= n; ++i) {
        // The zero pad keeps alphabetical order equal to index order for up to 99 students:
        // "Pupil02" sorts before "Pupil10", while "Pupil2" would sort after it.
        c.students[i].lastname = "Pupil" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        c.students[i].firstname = "Ann";
        // IDs follow the index, so student 3 gets "103".
        c.students[i].id = std::to_string(100 + i);
    }
    return c;
}

// The seat (row, col) of student i in chart k.
std::pair<int, int> seat(const ClassRec& c, int i, int k)
{
    // Both seat arrays are indexed by chart number, with chart 1 in entry 1; entry 0 stands beside
    // it, which is why the arrays are one longer than the chart count.
    return {c.students[i].seatrow[k], c.students[i].seatcol[k]};
}

// A generator answering from a fixed list.
std::function<double()> fixed(std::vector<double> values)
{
    // The shared pointer lets every copy of the returned function draw from one queue. Each call
    // consumes one value, and once the list is used up every call returns 0.0.
    auto q = std::make_shared<std::deque<double>>(values.begin(), values.end());
    return [q] {
        double v = q->empty() ? 0.0 : q->front();
        if (!q->empty()) {
            q->pop_front();
        }
        return v;
    };
}

// A student with no seat in a chart reads back as this pair.
const std::pair<int, int> none{noseat, noseat};

}  // namespace

TEST(SeatKeys, DisplayKeyCutsNamesOrShowsIds)
{
    struct Case {
        const char* last;
        const char* first;
        const char* id;
        Integer mode;
        const char* key;
    };
    // With 68 the last name is cut to 12 characters and the first to 10, giving "Worthington-" and
    // "Alexandrin". With 57 and 68 leading and trailing spaces are trimmed from each name, and
    // with 73 and 82 the key is the trimmed ID alone.
    const Case cases[] = {
        {"Smith", "Jo", "77", 57, "Smith, Jo"},
        {"  Smith ", " Jo", "77", 68, "Smith, Jo"},
        {"Worthington-Smythe", "Alexandrina", "5", 68, "Worthington-, Alexandrin"},
        {"Abernathy   X", "Bo", "5", 57, "Abernathy, Bo"},  // cut to 12, then trimmed
        {"Smith", "Jo", " 77 ", 73, "77"},
        {"Smith", "Jo", "A-9", 82, "A-9"},
    };
    for (const Case& c : cases) {
        StudentRec s;
        s.lastname = c.last;
        s.firstname = c.first;
        s.id = c.id;
        EXPECT_EQ(displaykey(s, c.mode), c.key) << c.last << " mode " << c.mode;
    }
}

TEST(SeatKeys, StudentsOfTheSameShortNameKeepTheirOwnSeats)
{
    ClassRec c = roster(3);
    // Both show as "Worthington-, Alexandrin"; the third shares the first one's whole name.
    c.students[1] = c.students[1];
    c.students[1].lastname = "Worthington-Smythe";
    c.students[1].firstname = "Alexandrina";
    c.students[1].id = "1";
    c.students[2].lastname = "Worthington-Smith";
    c.students[2].firstname = "Alexandrine";
    c.students[2].id = "2";
    c.students[3].lastname = "Worthington-Smythe";
    c.students[3].firstname = "Alexandrina";
    c.students[3].id = "3";
    // This guards the premise: the shown keys do collide, so seat lookup must go by seatkey and
    // not by what the chart prints.
    ASSERT_EQ(displaykey(c.students[1], 68), displaykey(c.students[2], 68));
    // Students 1 and 3 share the whole name but differ in ID, so their seat keys still differ.
    EXPECT_NE(seatkey(c.students[1]), seatkey(c.students[2]));
    EXPECT_NE(seatkey(c.students[1]), seatkey(c.students[3]));

    SeatChart g(2, 2);
    g.at(1, 1) = seatkey(c.students[2]);
    g.at(2, 2) = seatkey(c.students[1]);
    g.at(1, 2) = seatkey(c.students[3]);
    // Passing true stores a new chart, so the 0 is not used and the chart becomes number 1.
    storechart(c, 0, true, g);
    EXPECT_EQ(seat(c, 1, 1), std::make_pair(2, 2));
    EXPECT_EQ(seat(c, 2, 1), std::make_pair(1, 1));
    EXPECT_EQ(seat(c, 3, 1), std::make_pair(1, 2));
    std::vector<int> unseated;
    // Reading the chart back rebuilds the same grid and seats every student, since all three hold
    // a cell.
    EXPECT_EQ(chartof(c, 1, &unseated), g);
    EXPECT_TRUE(unseated.empty());
}

TEST(SeatKeys, TwinRecordsTakeOneCellEach)
{
    ClassRec c = roster(2);
    // Both records give the same key. Student 1 ends up at (1,1) although (1,3) was set first, so
    // the cells are handed out in grid order, one per record.
    c.students[2] = c.students[1];  // same name and ID: each cell still seats one
    SeatChart g(1, 3);
    g.at(1, 3) = seatkey(c.students[1]);
    g.at(1, 1) = seatkey(c.students[1]);
    storechart(c, 0, true, g);
    EXPECT_EQ(seat(c, 1, 1), std::make_pair(1, 1));
    EXPECT_EQ(seat(c, 2, 1), std::make_pair(1, 3));
}

TEST(StoreChart, NewAndExistingCharts)
{
    ClassRec c = roster(4);
    ASSERT_EQ(c.ncharts, 0);
    ASSERT_TRUE(c.chartseats.empty());

    struct Step {
        int k;             // chart replaced (ignored for a new one)
        bool newchart;
        int seats, rows;
        std::vector<std::pair<int, int>> cells;  // seat of students 1..4 ({-1,-1} none)
        int number;        // the chart's number afterwards
        Integer ncharts;
    };
    const Step steps[] = {
        {0, true, 3, 2, {{3, 1}, {2, 1}, none, {1, 2}}, 1, 1},
        {0, true, 5, 4, {none, {5, 4}, {1, 1}, none}, 2, 2},
        {1, false, 3, 2, {{1, 1}, none, {3, 2}, none}, 1, 2},  // chart 1 rearranged
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.number);
        SeatChart g(st.seats, st.rows);
        for (int i = 1; i <= 4; ++i) {
            // Students marked none get no cell, and storechart must store them as unseated.
            if (st.cells[i - 1] != none) {
                g.at(st.cells[i - 1].first, st.cells[i - 1].second) = seatkey(c.students[i]);
            }
        }
        // New charts take the next number (1, then 2); the third step replaces chart 1, returns 1
        // and leaves the count at 2.
        EXPECT_EQ(storechart(c, st.k, st.newchart, g), st.number);
        EXPECT_EQ(c.ncharts, st.ncharts);
        // The arrays run from entry 0 to entry ncharts.
        ASSERT_EQ(c.chartseats.size(), std::size_t(st.ncharts) + 1);
        EXPECT_EQ(c.chartseats[st.number], st.seats);
        EXPECT_EQ(c.chartrows[st.number], st.rows);
        for (int i = 1; i <= 4; ++i) {
            ASSERT_GE(c.students[i].seatrow.size(), std::size_t(st.ncharts) + 1);
            EXPECT_EQ(seat(c, i, st.number), st.cells[i - 1]) << "student " << i;
        }
    }
    // Chart 2 was not touched by the change of chart 1.
    EXPECT_EQ(seat(c, 2, 2), std::make_pair(5, 4));
    EXPECT_EQ(seat(c, 3, 2), std::make_pair(1, 1));
    // A student added later has no seat in either chart and is listed.
    c.students.push_back(newstudent(c));
    c.students[5].lastname = "Later";
    c.nstudents = 5;
    std::vector<int> unseated;
    chartof(c, 2, &unseated);
    EXPECT_EQ(unseated, (std::vector<int>{1, 4, 5}));
}

TEST(StoreChart, ANewChartAfterADeleteKeepsTheLongerArrays)
{
    ClassRec c = roster(2);
    for (int k = 1; k <= 3; ++k) {
        SeatChart g(k, 1);
        g.at(1, 1) = seatkey(c.students[1]);
        storechart(c, 0, true, g);
    }
    deletechart(c, 3);
    ASSERT_EQ(c.ncharts, 2);
    // After the delete the arrays still hold 4 entries for 2 charts.
    ASSERT_EQ(c.chartseats.size(), 4u);
    SeatChart g(6, 2);
    g.at(6, 2) = seatkey(c.students[2]);
    // The new chart reuses entry 3 rather than growing the arrays to 5 entries.
    EXPECT_EQ(storechart(c, 0, true, g), 3);
    EXPECT_EQ(c.chartseats.size(), 4u);
    EXPECT_EQ(c.chartseats[3], 6);
    EXPECT_EQ(seat(c, 2, 3), std::make_pair(6, 2));
    // Student 1 had a seat in the deleted chart 3. Reusing entry 3 must overwrite that stale seat
    // with none.
    EXPECT_EQ(seat(c, 1, 3), none);
}

TEST(DeleteChart, LaterChartsMoveDownForEveryStudent)
{
    struct Case {
        int charts;
        int k;
        // Later entries shift down by one and the final entry stays as it was: three charts of 1,
        // 2 and 3 seats with chart 2 deleted leave {1, 3, 3}.
        std::vector<int> seatsafter;  // chartseats 1..size-1 afterwards (the last entry kept)
        std::vector<int> rowof1;      // seatrow of student 1, entries 1.. afterwards
    };
    const Case cases[] = {
        {3, 2, {1, 3, 3}, {1, 3, 3}},
        {3, 1, {2, 3, 3}, {2, 3, 3}},
        {3, 3, {1, 2, 3}, {1, 2, 3}},
        {1, 1, {1}, {1}},
        {2, 5, {1, 2}, {1, 2}},  // no such chart: nothing changes
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.k);
        ClassRec c = roster(2);
        for (int k = 1; k <= cs.charts; ++k) {
            SeatChart g(k, 2);
            // Row k in chart k makes student 1's seatrow entries equal to the chart numbers, so
            // rowof1 mirrors seatsafter.
            g.at(k, 1) = seatkey(c.students[1]);  // student 1 sits in row k of chart k
            g.at(1, 2) = seatkey(c.students[2]);
            storechart(c, 0, true, g);
        }
        deletechart(c, cs.k);
        EXPECT_EQ(c.ncharts, cs.k <= cs.charts ? cs.charts - 1 : cs.charts);
        EXPECT_EQ(std::vector<int>(c.chartseats.begin() + 1, c.chartseats.end()), cs.seatsafter);
        EXPECT_EQ(std::vector<int>(c.students[1].seatrow.begin() + 1, c.students[1].seatrow.end()),
                  cs.rowof1);
        // Student 2 sits at (1,2) in every chart, so each remaining chart must still show that
        // after the shift.
        for (int k = 1; k <= c.ncharts; ++k) {
            EXPECT_EQ(seat(c, 2, k), std::make_pair(1, 2));
            EXPECT_EQ(c.students[1].seatcol[k], 1);
        }
    }
}

TEST(FillChart, EachMethod)
{
    struct Case {
        const char* name;
        int students, seats, rows;
        FillMethod method;
        std::vector<double> random;
        std::vector<std::pair<int, int>> first;  // where students 1.. sit ({-1,-1} none)
        std::vector<int> unseated;
    };
    const Case cases[] = {
        // 20 in 4 rows of 5: column 1 holds 1..5 from the bottom seat up, column 4 16..20.
        {"sorted fits", 20, 5, 4, FillMethod::sorted, {},
         {{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2},
          {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 4}},
         {}},
        {"sorted overflows", 20, 5, 3, FillMethod::sorted, {},
         {{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2},
          {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, none, none, none, none, none},
         {16, 17, 18, 19, 20}},
        {"sorted, fewer students", 2, 2, 2, FillMethod::sorted, {}, {{2, 1}, {1, 1}}, {}},
        // 4 students, 3 seats: draws 3, then 3 again (drawn) and 1, then 4.
        {"random", 4, 3, 1, FillMethod::random, {0.5, 0.5, 0.1, 0.99},
         {{2, 1}, none, {3, 1}, {1, 1}}, {2}},
        {"random fills all", 3, 1, 3, FillMethod::random, {0.0, 0.4, 0.9},
         {{1, 1}, {1, 2}, {1, 3}}, {}},
        {"individual", 3, 2, 2, FillMethod::individual, {}, {none, none, none}, {1, 2, 3}},
        {"no students", 0, 3, 3, FillMethod::random, {0.3}, {}, {}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        ClassRec c = roster(cs.students);
        // The 99 placed in advance shows that fillchart replaces the list instead of appending to
        // it.
        std::vector<int> unseated{99};
        SeatChart g = fillchart(c, cs.seats, cs.rows, cs.method, fixed(cs.random), unseated);
        EXPECT_EQ(unseated, cs.unseated);
        ASSERT_EQ(g.seats, cs.seats);
        ASSERT_EQ(g.rows, cs.rows);
        // Store it and read every student's seat back.
        storechart(c, 0, true, g);
        int filled = 0;
        for (SeatKey k : g.cells) {
            // The number of filled cells must equal the seated students: for "sorted overflows"
            // that is 20 - 5 = 15, exactly the 5 x 3 cells.
            filled += k != noone;
        }
        EXPECT_EQ(filled, cs.students - static_cast<int>(cs.unseated.size()));
        for (int i = 1; i <= cs.students; ++i) {
            EXPECT_EQ(seat(c, i, 1), cs.first[i - 1]) << "student " << i;
        }
    }
}

TEST(FillChart, RandomOrderWithAStuckGeneratorStillEnds)
{
    ClassRec c = roster(3);
    std::vector<int> unseated;
    // A generator that always returns 0.0 could keep drawing the same student forever. The fill
    // still ends with all three placed, from the last cell back to the first.
    SeatChart g = fillchart(c, 3, 1, FillMethod::random, [] { return 0.0; }, unseated);
    EXPECT_EQ(g.at(3, 1), seatkey(c.students[1]));
    EXPECT_EQ(g.at(2, 1), seatkey(c.students[2]));
    EXPECT_EQ(g.at(1, 1), seatkey(c.students[3]));
}

TEST(ChartPrint, PaperAndScale)
{
    struct Case {
        int rows;
        int orientation, paper;
        bool legal;
    };
    // From these cases, 1 to 7 rows give orientation 1 on paper 1, 8 and 9 rows give orientation
    // 2, and 10 or more rows give paper 5 with legal set.
    const Case cases[] = {{1, 1, 1, false}, {7, 1, 1, false}, {8, 2, 1, false}, {9, 2, 1, false},
                          {10, 2, 5, true}, {13, 2, 5, true}};
    for (const Case& c : cases) {
        ChartPaper p = chartpaper(c.rows);
        EXPECT_EQ(p.orientation, c.orientation) << c.rows;
        EXPECT_EQ(p.paper, c.paper) << c.rows;
        EXPECT_EQ(p.legal, c.legal) << c.rows;
    }
    // A 6 by 6 chart fits a 20000 square, and its scale is 1.0.
    EXPECT_DOUBLE_EQ(chartscale(6, 6, 20000, 20000), 1.0);
    // 13 rows of desks are 19100 twips wide: scaled to the width.
    EXPECT_DOUBLE_EQ(chartscale(5, 13, 9550, 20000), 0.5);
    // 15 seats are 13750 twips high: scaled to the height.
    EXPECT_DOUBLE_EQ(chartscale(15, 2, 20000, 6875), 0.5);
}

TEST(ChartFile, SeatsRoundTripByteForByte)
{
    ClassRec c = twtest::makeclass(5, 2, 0, 0, 0, 3);
    for (int k = 1; k <= 3; ++k) {
        std::vector<int> unseated;
        // Chart k has k+1 seats and k rows, so the three charts differ in shape (2x1, 3x2, 4x3),
        // and a shift that mixed them up would show.
        SeatChart g = fillchart(c, k + 1, k, FillMethod::sorted, {}, unseated);
        storechart(c, 0, true, g);
    }
    deletechart(c, 2);  // leaves the arrays one entry longer than the count
    const std::string bytes = encodeclass(c);
    // The class writer's bytes must match the fixture writer's bytes for the same class, including
    // the longer arrays.
    EXPECT_EQ(bytes, twtest::writetk8(c));
    ClassRec back;
    decodeclass(bytes, back);
    EXPECT_EQ(back.ncharts, 2);
    EXPECT_EQ(back.chartseats, c.chartseats);
    EXPECT_EQ(back.chartrows, c.chartrows);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(back.students[i].seatrow, c.students[i].seatrow) << i;
        EXPECT_EQ(back.students[i].seatcol, c.students[i].seatcol) << i;
    }
    // The class read back holds other students (other keys): the same students in the same seats.
    auto seated = [](const ClassRec& cls, const SeatChart& g) {
        std::vector<int> out;
        for (SeatKey k : g.cells) {
            // Each cell is mapped to a student index (0 for empty), so grids whose keys differ
            // between the two classes can still be compared.
            out.push_back(k == noone ? 0 : findstudent(cls, k));
        }
        return out;
    };
    for (int k = 1; k <= 2; ++k) {
        std::vector<int> a, b;
        const SeatChart read = chartof(back, k, &a);
        const SeatChart kept = chartof(c, k, &b);
        EXPECT_EQ(read.seats, kept.seats);
        EXPECT_EQ(read.rows, kept.rows);
        EXPECT_EQ(seated(back, read), seated(c, kept));
        EXPECT_EQ(a, b);
    }
    // Encoding the class read back gives the same bytes again, so nothing is lost or added on the
    // round trip.
    EXPECT_EQ(encodeclass(back), bytes);
}
