// Splitting the lines of an imported text file into fields, for the layouts of the text file
// portal: formatted columns, Tab, comma, single quote and double quote. Shared by the imports
// of rosters and of grade titles so that both read a delimited line the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The lines of a file's text: a line ends at CR LF, LF or CR; the text after the last line end
// is a line when it is not empty. Line ends are not part of the lines.
std::vector<std::string_view> splitlines(std::string_view text);

// True when the line holds nothing but blanks and Tabs.
bool blankline(std::string_view line);

// The `width` characters from column `first` (counted from 1); fewer or none past the end of
// the line. A negative width takes the rest of the line.
std::string_view fixedfield(std::string_view line, int first, int width = -1);

// Takes the next field of a delimited line off `rest` (initially the whole line).
// Tab or comma: the text up to the next delimiter, unchanged (blanks kept); a line without the
// delimiter is one field. Quote ("'" or '"'): the text between an opening quote and its closing
// quote, trimmed of blanks; whatever stands before the opening quote (commas, blanks) is
// skipped; an opening quote without its closing quote takes the rest of the line, trimmed.
// False when `rest` holds no further field: it is empty, or (quotes) it has no opening quote
// left, or the delimiter is 0 (formatted columns have none).
bool nextfield(std::string_view& rest, char delimiter, std::string_view& field);

// Whether a line of a quoted layout shows a quote inside one of its fields, which no reader can
// tell from the quote that ends it: text other than commas, semicolons, blanks and Tabs (the
// separators the export and spreadsheets put between quoted fields) after a closing
// quote (before the next opening quote or the line's end), or an opening quote left without
// its closing one. A line without any quote shows none.
bool quoteinfield(std::string_view line, char quote);

// Every field of one delimited line by nextfield.
// With `maxfields` > 0 no more fields are made: for Tab or comma the last one then holds the
// rest of the line, delimiters included. A reader that wants only the first fields and no rest
// takes them one by one with nextfield.
std::vector<std::string> splitdelimited(std::string_view line, char delimiter, int maxfields = 0);

// Comma-separated values read as a stream, one field after another, the way a sequential
// read of fields does: blanks around a field are dropped, a field in double quotes loses its
// quotes and may hold commas, and a line end separates fields like a comma, so the fields of
// one record may stand on several lines. Blank lines give no field; a comma at the end of a
// line leaves an empty field. `starts`, when given, gets the offset in `text` where each field
// begins.
std::vector<std::string> csvfields(std::string_view text, std::vector<std::size_t>* starts = nullptr);

}  // namespace tw
