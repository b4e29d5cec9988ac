/*
 * Keeps a class's seating charts: chart k has its size in chartseats[k] and chartrows[k], and each
 * student holds a seat for it in seatrow[k] and seatcol[k], with entry 0 unused. chartof turns the
 * stored seats into a SeatChart grid of seat keys, fillchart makes a fresh grid, and storechart
 * writes a grid back by matching keys to students. deletechart removes one chart from every array.
 * chartpaper, chartscale and drawchart size and print a grid of cell texts.
 */
#include "tools/seating.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/text.h"
#include "platform/printtarget.h"

namespace tw {

namespace {

Text trimmed(std::string_view s) { return Text(trim(s)); }

std::size_t ix(int k) { return static_cast<std::size_t>(k); }

// Makes an array reach index n: entry 0 holds nothing, chart entries are "not seated".
void reach(std::vector<Integer>& a, int n, Integer fill)
{
    // An array already reaching n is left as it is; from empty, n = 3 with fill noseat gives {0,
    // noseat, noseat, noseat}.
    if (a.size() <= ix(n)) {
        std::size_t old = a.size();
        a.resize(ix(n) + 1, fill);
        if (old == 0) {
            a[0] = 0;
        }
    }
}

}  // namespace

// Below 73 the key is "Last, First", with the last name cut to 12 characters and the first to 10
// before trimming, so "Montgomery-Smith" keeps "Montgomery-S"; otherwise it is the trimmed ID.
Text displaykey(const StudentRec& s, Integer nameid)
{
    if (nameid < 73) {
        return trimmed(std::string_view(s.lastname).substr(0, 12)) + ", " +
               trimmed(std::string_view(s.firstname).substr(0, 10));
    }
    return trimmed(s.id);
}

SeatChart::SeatChart(int seatsperrow, int deskrows)
    : seats(std::max(seatsperrow, 0)), rows(std::max(deskrows, 0)),
      cells(ix(seats) * ix(rows))
{
}

SeatKey& SeatChart::at(int row, int col)
{
    // Cells run by first index, rows cells each: with rows = 4, at(2, 3) is cell (2-1)*4 + 2 = 6.
    // Callers keep row in 1..seats and col in 1..rows.
    return cells[static_cast<std::size_t>((row - 1) * rows + (col - 1))];
}

const SeatKey& SeatChart::at(int row, int col) const
{
    return cells[static_cast<std::size_t>((row - 1) * rows + (col - 1))];
}

SeatChart chartof(const ClassRec& c, int k, std::vector<int>* unseated)
{
    // A chart number past the stored sizes gives a 0 by 0 grid, so every student ends up unseated.
    SeatChart g(k < static_cast<int>(c.chartseats.size()) ? c.chartseats[ix(k)] : 0,
                k < static_cast<int>(c.chartrows.size()) ? c.chartrows[ix(k)] : 0);
    if (unseated) {
        unseated->clear();
    }
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        const StudentRec& s = c.students[ix(i)];
        int r = k < static_cast<int>(s.seatrow.size()) ? s.seatrow[ix(k)] : noseat;
        int col = k < static_cast<int>(s.seatcol.size()) ? s.seatcol[ix(k)] : noseat;
        bool inside = r >= 1 && r <= g.seats && col >= 1 && col <= g.rows;
        // A seat outside the chart, or one already taken, cannot be shown: listed instead.
        if (r == noseat || col == noseat || !inside || g.at(r, col) != noone) {
            if (unseated) {
                unseated->push_back(i);
            }
            continue;
        }
        // When two students hold the same cell, the earlier one in roster order keeps it.
        g.at(r, col) = seatkey(s);
    }
    return g;
}

int storechart(ClassRec& c, int k, bool newchart, const SeatChart& chart)
{
    // A new chart is appended as number ncharts + 1 with its size stored, and the k passed in is
    // replaced.
    if (newchart) {
        c.ncharts = static_cast<Integer>(c.ncharts + 1);
        k = c.ncharts;
        reach(c.chartseats, k, 0);
        reach(c.chartrows, k, 0);
        c.chartseats[ix(k)] = static_cast<Integer>(chart.seats);
        c.chartrows[ix(k)] = static_cast<Integer>(chart.rows);
    }
    // Without a new chart, a k below 1 writes nothing and is returned as given.
    if (k < 1) {
        return k;
    }
    // Each key's cells in scan order; a student takes the first one still free.
    std::map<SeatKey, std::vector<std::pair<int, int>>> cells;
    for (int r = 1; r <= chart.seats; ++r) {
        for (int col = 1; col <= chart.rows; ++col) {
            const SeatKey key = chart.at(r, col);
            if (key != noone) {
                cells[key].emplace_back(r, col);
            }
        }
    }
    std::map<SeatKey, std::size_t> taken;
    // Students sharing a key take that key's cells in roster order: with one cell for two such
    // students, the first gets it and the second gets noseat.
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        StudentRec& s = c.students[ix(i)];
        // Each student's arrays reach the chart count, so charts the student lacked read as
        // noseat.
        reach(s.seatrow, std::max<int>(k, c.ncharts), noseat);
        reach(s.seatcol, std::max<int>(k, c.ncharts), noseat);
        const SeatKey key = seatkey(s);
        auto it = cells.find(key);
        std::size_t& next = taken[key];
        if (it != cells.end() && next < it->second.size()) {
            s.seatrow[ix(k)] = static_cast<Integer>(it->second[next].first);
            s.seatcol[ix(k)] = static_cast<Integer>(it->second[next].second);
            ++next;
        } else {
            s.seatrow[ix(k)] = noseat;
            s.seatcol[ix(k)] = noseat;
        }
    }
    return k;
}

void deletechart(ClassRec& c, int k)
{
    if (k < 1 || k > c.ncharts) {
        return;
    }
    // Moves every later entry down one, so chart k+1 becomes chart k; the arrays keep their
    // length, and their last entry stays in place beyond the lowered ncharts.
    auto shift = [k](std::vector<Integer>& a) {
        for (std::size_t j = ix(k); j + 1 < a.size(); ++j) {
            a[j] = a[j + 1];
        }
    };
    c.ncharts = static_cast<Integer>(c.ncharts - 1);
    for (int i = 1; i <= c.nstudents && i < static_cast<int>(c.students.size()); ++i) {
        shift(c.students[ix(i)].seatrow);
        shift(c.students[ix(i)].seatcol);
    }
    shift(c.chartseats);
    shift(c.chartrows);
}

std::vector<std::pair<int, int>> seatorder(int seats, int rows)
{
    std::vector<std::pair<int, int>> order;
    order.reserve(ix(std::max(seats, 0)) * ix(std::max(rows, 0)));
    // Fills col 1 to rows, each from first index seats down to 1: seatorder(2, 2) gives (2,1),
    // (1,1), (2,2), (1,2).
    for (int col = 1; col <= rows; ++col) {
        for (int r = seats; r >= 1; --r) {
            order.emplace_back(r, col);
        }
    }
    return order;
}

SeatChart fillchart(const ClassRec& c, int seats, int rows, FillMethod method,
                    const std::function<double()>& random, std::vector<int>& unseated)
{
    SeatChart g(seats, rows);
    unseated.clear();
    // The students array counts its unused entry 0, hence size minus 1.
    const int n = std::min<int>(c.nstudents, static_cast<int>(c.students.size()) - 1);
    const auto order = seatorder(g.seats, g.rows);
    switch (method) {
    // Leaves the grid empty and lists every student for seating by hand.
    case FillMethod::individual:
        for (int i = 1; i <= n; ++i) {
            unseated.push_back(i);
        }
        break;
    case FillMethod::sorted: {
        std::size_t seat = 0;
        // Seats students in roster order along seatorder; those past the last seat are listed as
        // unseated.
        for (int i = 1; i <= n; ++i) {
            if (seat < order.size()) {
                g.at(order[seat].first, order[seat].second) = seatkey(c.students[ix(i)]);
                ++seat;
            } else {
                unseated.push_back(i);
            }
        }
        break;
    }
    case FillMethod::random: {
        // drawn is indexed by roster number 1..n; left stops the fill once every student is seated
        // before the seats run out.
        std::vector<char> drawn(ix(n) + 1, 0);
        int left = n;
        for (const auto& [r, col] : order) {
            if (left == 0) {
                break;
            }
            int x = 0;
            // A generator stuck on drawn students would never end the fill: after many misses
            // the first undrawn student in roster order is taken.
            for (long tries = 0;; ++tries) {
                double f = random ? random() : 0.0;
                // With n = 20 and f = 0.37, floor(7.4) + 1 gives student 8; the clamp keeps an f
                // of 1 or more at n. With no generator, every draw is student 1.
                x = static_cast<int>(std::floor(n * f)) + 1;
                x = std::clamp(x, 1, n);
                if (!drawn[ix(x)]) {
                    break;
                }
                if (tries > 1000L * n) {
                    x = static_cast<int>(std::find(drawn.begin() + 1, drawn.end(), 0) - drawn.begin());
                    break;
                }
            }
            drawn[ix(x)] = 1;
            --left;
            g.at(r, col) = seatkey(c.students[ix(x)]);
        }
        // With fewer seats than students, the undrawn ones are listed as unseated.
        for (int i = 1; i <= n; ++i) {
            if (!drawn[ix(i)]) {
                unseated.push_back(i);
            }
        }
        break;
    }
    }
    return g;
}

ChartPaper chartpaper(int rows)
{
    ChartPaper p;
    // 8 or 9 rows give orientation 2 on paper 1; 10 or more also set legal, with paper 5.
    p.orientation = rows >= 8 ? 2 : 1;
    p.legal = rows >= 10;
    p.paper = p.legal ? 5 : 1;
    return p;
}

double chartscale(int seats, int rows, double width, double height)
{
    // The full size is a header band plus one cell per row across and per seat down. The scale is
    // the smaller fit ratio, never above 1: a chart twice the page width prints at 0.5. A width or
    // height of 0 sets no limit.
    const double w = printheader + double(rows) * printrowwidth;
    const double h = printheader + double(seats) * printseatheight;
    double s = 1.0;
    if (w > width && width > 0) {
        s = std::min(s, width / w);
    }
    if (h > height && height > 0) {
        s = std::min(s, height / h);
    }
    return s;
}

void drawchart(PrintTarget& t, const std::vector<std::vector<QString>>& texts, double width,
               double height)
{
    // texts has header entry 0 plus one entry per seat, and texts[0] has header column 0 plus one
    // entry per row; an empty texts draws nothing.
    const int seats = static_cast<int>(texts.size()) - 1;
    const int rows = seats >= 0 ? static_cast<int>(texts[0].size()) - 1 : -1;
    if (seats < 0 || rows < 0) {
        return;
    }
    const double s = chartscale(seats, rows, width, height);
    // Row and column 0 are headers, printheader wide; the rest are printrowwidth or
    // printseatheight, all times s.
    auto colx = [&](int c) { return s * (c == 0 ? 0 : printheader + (c - 1) * printrowwidth); };
    auto rowy = [&](int r) { return s * (r == 0 ? 0 : printheader + (r - 1) * printseatheight); };
    const FontSpec kept = t.font();
    FontSpec f;
    f.name = QStringLiteral("Arial");
    for (int r = 0; r <= seats + 1; ++r) {
        t.Line(colx(0), rowy(r), colx(rows + 1), rowy(r));
    }
    for (int c = 0; c <= rows + 1; ++c) {
        t.Line(colx(c), rowy(0), colx(c), rowy(seats + 1));
    }
    for (int r = 0; r <= seats; ++r) {
        for (int c = 0; c <= rows && c < static_cast<int>(texts[r].size()); ++c) {
            const QString& text = texts[r][c];
            if (text.isEmpty()) {
                continue;
            }
            const double w = colx(c + 1) - colx(c), h = rowy(r + 1) - rowy(r);
            // Each text starts at 8 times s points and shrinks by half a point, down to 2, until
            // it fits the cell less a margin of 40 times s.
            f.size = 8 * s;
            t.setfont(f);
            while (f.size > 2 && t.TextWidth(text) > w - 40 * s) {
                f.size -= 0.5;
                t.setfont(f);
            }
            // Centred in its cell, or put at the cell's corner when it is wider or taller than the
            // cell.
            t.setCurrentX(colx(c) + std::max(0.0, (w - t.TextWidth(text)) / 2));
            t.setCurrentY(rowy(r) + std::max(0.0, (h - t.TextHeight(text)) / 2));
            t.Print(text, false);
        }
    }
    // Puts back the caller's font after the chart's shrinking sizes.
    t.setfont(kept);
}

}  // namespace tw
