// Text exports of a class: the roster (names and IDs, optionally the supplementary information)
// and the marks (optionally with three header lines), in the five exchange layouts. The bytes
// are built here; the class window asks for the file and writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "platform/files.h"

namespace tw {

// The exchange layouts, as `actioncode` holds them.
inline constexpr Integer layoutcolumns = 40;  // formatted columns
inline constexpr Integer layoutsingle = 50;   // fields in single quotes
inline constexpr Integer layoutdouble = 60;   // fields in double quotes, separated by commas
inline constexpr Integer layouttab = 64;      // separated by Tab characters
inline constexpr Integer layoutcomma = 70;    // separated by commas
// Any other code is taken as formatted columns, the portal's first choice.
constexpr bool delimitedlayout(Integer layout)
{
    return layout == layoutsingle || layout == layoutdouble || layout == layouttab || layout == layoutcomma;
}

// Builds one line of formatted columns: a field placed at a column (counted from 1) is padded
// to it with blanks, or starts a new line at that column when the line is already that long.
class ColumnLine {
public:
    explicit ColumnLine(std::string& out) : out_(out), start_(out.size()) {}
    void place(std::size_t column, std::string_view field);
    void end();  // carriage return and line feed

private:
    std::string& out_;
    std::size_t start_;  // where the current line starts in out_
};

// The quoted layouts, whose fields cannot hold their own quote: a reader takes it as the field's
// end, and the fields after it come in shifted.
constexpr bool quotedlayout(Integer layout) { return layout == layoutsingle || layout == layoutdouble; }

// A field that holds the character its layout separates or encloses fields with.
struct ExportClash {
    int student = 0;    // the student's index, 0 for a header line
    std::string field;  // which of its fields: "Last Name", "Mark for RMQ", "Code of title 2"
    bool operator==(const ExportClash&) const = default;
};

struct ExportText {
    std::string bytes;                 // the whole file, every line ended by CR LF
    std::vector<ExportClash> clashes;  // the fields that will not read back the same, in file order
    bool clash() const { return !clashes.empty(); }
};

// Names and IDs, one line per student in the class's order; with `supp` also the nine
// supplementary fields.
ExportText namesexport(const ClassRec& c, bool supp, Integer layout);
// Names, IDs and every mark; with `headers` first three lines of codes, types and maximum scores.
ExportText marksexport(const ClassRec& c, bool headers, Integer layout);

// Creates or replaces the file with the bytes, whole or not at all: on failure an earlier file
// of that name is left as it was.
FileFailure writetextfile(const std::string& path, std::string_view bytes);

}  // namespace tw
