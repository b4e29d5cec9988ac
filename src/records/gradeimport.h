// The import of one grade title's marks from a text file, matched by ID (511) or by name (521),
// in the five layouts of the text file portal (40 columns, 50 single quote, 60 double quote,
// 64 Tab, 70 comma).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"

namespace tw {

inline constexpr int importbyid = 511;
inline constexpr int importbyname = 521;

struct GradeImport {
    int error = 0;            // 0, or the number of the error that stopped the import
    std::string message;      // the teacher's text of that error, where it has its own
    int stored = 0;           // records that matched a student
    std::vector<Text> marks;  // entry i for student i: the trimmed mark, or "NEW"
};

// Reads the marks of a file's text into the class's students. Blank lines are skipped. A line
// that lacks its blank or delimiter stops the import with error 5, keeping the marks before it;
// a field longer than a class file keeps stops it the same way, as the roster import does
// (errlongfield, with the line in `message`).
GradeImport importgradetext(std::string_view text, int opcode, int layout, const ClassRec& c);

// The same from a file; a file that cannot be read gives its error number (53 not found...).
GradeImport importgradefile(const std::string& path, int opcode, int layout, const ClassRec& c);

}  // namespace tw
