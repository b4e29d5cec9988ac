// Pieces of layout several reports share: the student's display text, the comments block and
// its word splitter, and the parent's signature block drawn and in a text file.
#pragma once

#include <cstdint>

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

// Three empty lines, a rule over the left half of the line, an empty line, "Parent's Signature"
// from x = position / 2.
void parentsigblock(Pass& p, std::int32_t position);
void parentsigfile(TextWriter& w);

}  // namespace tw
