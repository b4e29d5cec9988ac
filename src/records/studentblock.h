// The student clipboard block "3z": one student with all data, or with the identity and
// supplementary information only, carried to another class through the clipboard.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tw {

inline constexpr std::string_view studenttag = "3z";
inline constexpr std::string_view endfield = "<END FIELD>";

// The block of student `index` of a class, as 8-bit text with a carriage return after every
// line. `all`: marks, daily codes and period values as stored; otherwise the empty records.
std::string writestudentblock(const ClassRec& c, int index, bool all);

// A block as read: the texts go into the add portal's boxes, the rest into the new record.
struct StudentBlock {
    Text lastname, firstname, id;  // unchanged
    Text parent, phone, workphone, email, address, city, state, zip, birthdate;  // "=..." -> empty
    Text comment;  // trimmed; "=" -> empty
    int ntitles = 0, ndays = 0, nperiods = 0;  // the counts of the class it came from
    std::vector<Text> marks;    // T lines
    std::vector<Text> codes;    // D lines
    std::vector<Text> absences, lates, periodcounts;  // P each

    bool operator==(const StudentBlock&) const = default;
};

enum class BlockRead { ok, foreign, broken };

// Reads a whole block; nothing is handed out unless every line is there. `foreign`: the text
// does not begin with the tag; `broken`: a line or its carriage return is missing, or a count
// is not a whole number.
BlockRead readstudentblock(std::string_view text, StudentBlock& out);

// True when the text begins with the tag (the rest of the first line does not matter).
bool isstudentblock(std::string_view text);

// Cuts every text of the block to `most` bytes (a comment never between its CR and LF), as the
// class file keeps no longer text; returns the characters cut, for the teacher's note.
std::size_t cutstudentblock(StudentBlock& b, std::size_t most);

// Puts the block's marks, daily codes and period values into a new student of the class, by
// position: what the class has beyond the block keeps the new student's defaults, what the
// block has beyond the class is dropped.
void applystudentblock(const StudentBlock& b, const ClassHeaderRec& c, StudentRec& s);

// A comment is ended by the marker in the block, so a marker inside the comment is written
// with one more "~" before its ">" ("<END FIELD~>", "<END FIELD~~>" for that text, ...), and
// read back without it. Comments without such text travel unchanged.
Text escapecomment(std::string_view comment);
Text unescapecomment(std::string_view text);

}  // namespace tw
