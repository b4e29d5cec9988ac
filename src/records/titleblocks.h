// The grade-title clipboard blocks: "7z" carries the header being typed in the grade entry
// portal, "8z" a stored title with every student's mark keyed by ID. Lines end with a carriage
// return alone; texts go as they stand, without quoting.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tw {

// The header lines 2 to 7 of both blocks, as texts.
struct TitleHeader {
    Text title;
    Text code;
    Text mvalue;   // maximum score
    Text lowpass;
    Text date;
    Text dropyn;
};

// A "7z" block: the header and the type box's whole caption (no carriage return after it).
Text write7z(const TitleHeader& h, const Text& typecaption);
// The "8z" block of title k of a class.
Text write8z(const ClassRec& c, int k);

// Drops line 1, reads lines 2 to 7 into `h` and hands back the text after line 7. Nothing when
// a line is missing. Accepts CR, CR LF or LF as line ends.
std::optional<std::string_view> parseheader(std::string_view block, TitleHeader& h);

// A "7z" block read back: the header and the type caption (line 8).
struct Block7z {
    bool ok = false;
    TitleHeader header;
    Text typecaption;
};
Block7z read7z(std::string_view block);

// An "8z" block read into a class: the marks of the class's students matched by trimmed ID
// (entry i for student i; "NEW" for a student no line names). A line is split at its last
// comma, so an ID holding a comma is matched whole; when the ID before the last comma matches
// no student, the earlier commas are tried, so a mark holding a comma still arrives. When the
// block breaks off (a missing line, a count that is not a number), `ok` is false and the marks
// read so far stay.
struct Block8z {
    bool ok = false;
    bool headerread = false;  // lines 2 to 7 were read into `header`
    TitleHeader header;
    Text typeline;
    int count = 0;
    std::vector<Text> marks;
};
Block8z read8z(std::string_view block, const ClassRec& c);

// The tag of a block: its text up to the first line end, when that is "7z" or "8z" (and the
// text begins with it).
bool beginswith(std::string_view text, std::string_view tag);

}  // namespace tw
