// Pieces of layout several reports share: the student's display text, the comments block and
// its word splitter, the closing blocks laid line by line over pages, and the parent's signature
// block drawn and in a text file.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"
#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

// The display text of a student by the display mode (57, 68, 73, other: 82); names
// right-trimmed, the ID as stored.
Text studentname(const StudentRec& s, Integer nameid);
inline Text studentname(const Pass& p) { return studentname(p.student(p.curindex), p.snap.nameid); }
// The student p.curindex's display text from the current position, ending at `right` at the
// latest: printed whole where it fits, otherwise the name cut and the ID whole.
void printstudentname(Pass& p, double right, bool newline);

// The width on the target of the widest ID of the class, as printed (trailing blanks print
// nothing): an ID prints whole, so a column after IDs starts a blank past the widest of them.
double widestid(const Pass& p);
// Where a column after IDs printed from `idx` starts: at `x`, or a blank past the widest ID.
double afterids(const Pass& p, double idx, double x);

// The columns of a printed table, fitted once for all its lines: each column has its heading's
// place and its rows' place (a little apart in some layouts) and the width of its widest text (0
// for a title or a name, which is cut before the next column instead). Where the texts fit, the
// columns keep their places; otherwise fitcolumns moves them (heading and rows together).
class TableColumns {
public:
    // A column; `heading` and `rows` are widths of the widest heading and the widest row text.
    int add(double headx, double rowx, double heading, double rows);
    int addcut(double x) { return add(x, x, 0, 0); }
    void widen(int k, double rows);  // a row text of that width
    void fit(const PrintTarget& t, double right);
    double head(int k) const { return cols_.at(static_cast<std::size_t>(k)).headx; }
    double row(int k) const { return cols_.at(static_cast<std::size_t>(k)).rowx; }
    int size() const { return static_cast<int>(cols_.size()); }

private:
    struct Col {
        double headx, rowx, heading, rows;
    };
    std::vector<Col> cols_;  // as many as the table has: each column a place of its own
};

// The width the target's font needs for a code or a mark in a column of grades: five digits,
// the special marks, the widest code of capitals. A wider mark or code moves the ones after it
// on along its line.
double markroom(const PrintTarget& t);

// Splits off the first word with its trailing blank; "" (text unchanged) when there is no blank.
Text firstword(Text& text);

// Where the comments block takes its text from when the text given is empty.
enum class CommentSource {
    Student,  // the student's own comment
    Overall,  // a class-wide comment: an empty one prints "COMMENTS: " alone
};
// "COMMENTS: " and the text, wrapped at pagewidth between words (only blanks part words); a line
// break inside the text prints as a blank. `text` is consumed.
void printcomments(Pass& p, Text& text, CommentSource source = CommentSource::Student);

// Blocks that close a student's pages (comments, average lines, signature) laid out as pieces of
// whole lines, so that the counting reserves exactly what is drawn and a page may end between two
// pieces. Piece k is row `row` + k of the page map.
class ClosingLines {
public:
    explicit ClosingLines(Pass& p) : p_(p) {}
    void comments(Text text, CommentSource source);  // a piece per line
    void empty();
    // Lines that stay together on one page, drawn by `draw`.
    void together(int lines, std::function<void()> draw);
    int lines() const;
    // Counting: closes a page that holds a piece already before a piece that would pass the
    // page's bottom, the rows going on from `row`; the caller's fit test for lines() comes first,
    // so that blocks that fit on a page stay together, and the last footer is the caller's, with
    // the row end(). Drawing: draws the pieces the page's rows cover.
    void lay(Integer& page, Integer row);
    Integer end(Integer row) const { return row + static_cast<Integer>(pieces_.size()); }

private:
    struct Piece {
        int lines;
        std::function<void()> draw;
    };
    Pass& p_;
    std::vector<Piece> pieces_;
};

// Three empty lines, a rule over the left half of the line, an empty line, "Parent's Signature"
// from x = position / 2.
void parentsigblock(Pass& p, std::int32_t position);
void parentsigfile(TextWriter& w);

}  // namespace tw
