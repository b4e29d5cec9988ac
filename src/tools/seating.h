// The seating charts of a class: the chart data in the class record, the fills of a new chart,
// and the sizes of a printed chart. No window here; frmseating shows and edits a chart.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "core/records.h"

namespace tw {

// Limits of a chart: 1 to 13 rows of desks; up to 15 seats per row below 12 rows, else 11.
inline constexpr int maxchartrows = 13;
inline int maxseatsperrow(int rows) { return rows < 12 ? 15 : 11; }

// The text a student stands for in a chart cell and in the list of unseated students: the last
// name (12 characters) and the first name (10), or the ID when the roster shows IDs.
Text displaykey(const StudentRec& s, Integer nameid);

// What a seat holds: who the student is while the class is open, so that a student renamed,
// given another ID or moved by a sort keeps the seat, and two students of the same name keep
// their own. 0 is an empty seat.
using SeatKey = RowKey;
inline constexpr SeatKey noone = 0;
inline SeatKey seatkey(const StudentRec& s) { return s.row.key(); }

// A chart as laid out on screen: `seats` grid rows (row 1 at the top, seat 1 at the bottom) by
// `rows` grid columns (the rows of desks from the left). Each cell holds a seat key or noone.
struct SeatChart {
    int seats = 0;
    int rows = 0;
    std::vector<SeatKey> cells;  // row-major, (row - 1) * rows + (col - 1)

    SeatChart() = default;
    SeatChart(int seatsperrow, int deskrows);
    SeatKey& at(int row, int col);
    const SeatKey& at(int row, int col) const;
    bool operator==(const SeatChart&) const = default;
};

// Chart k of the class, and its students without a seat (roster indices, in roster order).
SeatChart chartof(const ClassRec& c, int k, std::vector<int>* unseated = nullptr);

// Writes a chart into the class. A new chart is appended (ncharts + 1, every chart array
// extended); otherwise it replaces chart k. Each student gets the first cell holding its seat
// key, scanning rows from the top and columns from the left, a cell seating one student only;
// a student with no such cell is not seated. Returns the chart's number.
int storechart(ClassRec& c, int k, bool newchart, const SeatChart& chart);

// Removes chart k: every later chart moves down one place in every student's seats and in
// `chartseats` and `chartrows`; entries past the arrays' ends stay as they are.
void deletechart(ClassRec& c, int k);

// The order a fill visits the seats: rows of desks from the left, and in each from seat 1 (the
// bottom grid row) upwards. Pairs of (grid row, grid column).
std::vector<std::pair<int, int>> seatorder(int seats, int rows);

enum class FillMethod { sorted, random, individual };

// A new chart of the given size filled by a method, with the students left without a seat
// (roster indices, roster order). `random` gives numbers in [0, 1) for the random order.
SeatChart fillchart(const ClassRec& c, int seats, int rows, FillMethod method,
                    const std::function<double()>& random, std::vector<int>& unseated);

// ---- printing -----------------------------------------------------------------------------
// The paper a chart prints on: letter portrait, landscape from 8 rows of desks, and legal
// landscape (asked for first) from 10.
struct ChartPaper {
    int orientation = 1;
    int paper = 1;
    bool legal = false;  // the teacher is asked to load legal paper
};
ChartPaper chartpaper(int rows);

// The printed sizes of a chart in twips: header row and column, seat rows, rows of desks.
inline constexpr int printheader = 250;
inline constexpr int printseatheight = 900;
inline constexpr int printrowwidth = 1450;

// The factor (at most 1) that fits a chart's printed size into width x height twips.
double chartscale(int seats, int rows, double width, double height);

class PrintTarget;
// Draws a chart as one table from the target's (0, 0), shrunk to fit width x height twips when
// it is larger: texts[r][c] for grid row r and column c, the headers in row and column 0.
// Arial; a name too wide for its cell gets a smaller size rather than being cut.
void drawchart(PrintTarget& t, const std::vector<std::vector<QString>>& texts, double width,
               double height);

}  // namespace tw
