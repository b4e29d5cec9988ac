// Pieces of layout several reports share: the student's display text, the comments block and
// its word splitter, the closing blocks laid line by line over pages, and the parent's signature
// block drawn and in a text file.
#pragma once

#include <QString>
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
