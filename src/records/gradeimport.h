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

// A line holds a mark that the grade grid would not take typed (too long, a Tab inside).
inline constexpr int errbadmark = 1006;

// A record that is one key and one mark but matches no student of the class: skipped.
struct UnmatchedLine {
    long line = 0;  // its line (of its ID, where comma-separated fields spread over lines)
    Text text;      // that line as the file holds it, blanks around it dropped
};

struct GradeImport {
    int error = 0;            // 0, or the number of the error that stopped the import
    // The teacher's text (UTF-8) of that error: what is wrong, and where. With error 0 and no
    // record stored, that no line names a student of the class.
    std::string message;
    int stored = 0;           // records that matched a student
    std::vector<Text> marks;  // entry i for student i: the trimmed mark, or "NEW"
    // With marks stored: the records that matched nobody, in file order, and the teacher's text
    // (UTF-8) naming their lines; empty when every record found its student.
    std::vector<UnmatchedLine> unmatched;
    std::string note;
    bool nothing() const { return error == 0 && stored == 0; }
};

// Reads the marks of a file's text into the class's students; a UTF-8 or UTF-16 text is read as
// the windows-1252 it holds (core/textimport.h, importtext). Blank lines are skipped. Each record
// is one key and one mark; a file that is not so is refused whole: every mark stays "NEW". A
// record whose key matches no student is skipped and named in `note`. By name, a comma written
// after the last name ends it ("Van Dyke, Jo"), else the first blank from the second character.
// Error 5: a line lacks its blank, delimiter or mark; 62: the last record lacks its mark; errbadmark: a
// mark the grid would not take typed (typablemark), whether or not its key matches a student;
// errforeignletter: a letter windows-1252 lacks; errunmarkedutf16: UTF-16 without its mark. Each
// names the line and what is wrong with it in `message`.
GradeImport importgradetext(std::string_view text, int opcode, int layout, const ClassRec& c);

// The same from a file; a file that cannot be read gives its error number (53 not found...) and
// a message that names the file and says why.
GradeImport importgradefile(const std::string& path, int opcode, int layout, const ClassRec& c);

}  // namespace tw
