// Reading text exchange files: a line reader over a file or bytes in memory, the field rules of
// the delimited and formatted layouts, and the roster import that makes students from lines.
//
// Every text import (rosters here, a column of marks elsewhere) reads its file with
// readimportfile, which gives the windows-1252 text of the file whatever it was saved in; the
// lines of that text are then split:
//   MemorySource src(text.text, text.failure);  LineReader in(src);  std::string line;
//   while (in.next(line)) { std::string_view rest = line, field;
//                           while (nextfield(rest, layoutdelimiter(layout), field)) ... }
//   if (in.failure().code) -> report in.failure()
// Class texts are 8-bit (windows-1252) like the text.
#pragma once

#include <bitset>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/records.h"
#include "core/textfields.h"
#include "platform/files.h"

namespace tw {

// ---- bytes and lines ----------------------------------------------------------------------

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to n bytes into buf: the count, 0 at the end, or -1 with `f` set on a failure.
    virtual long read(char* buf, std::size_t n, FileFailure& f) = 0;
};

// Bytes in memory (tests, benchmarks, text from the clipboard). With a failure given, the
// source fails with it after its last byte, as a file whose reading broke off there.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes, FileFailure atend = {})
        : bytes_(bytes), atend_(std::move(atend)) {}
    long read(char* buf, std::size_t n, FileFailure& f) override;

private:
    std::string_view bytes_;
    FileFailure atend_;
};

// Lines of a source. A line ends at CR LF, LF or a lone CR; the last line may lack its end; a
// line end at the very end of the source starts no further line.
class LineReader {
public:
    explicit LineReader(ByteSource& src) : src_(src) {}
    // The next line without its end; false at the end of the source or after a failure.
    bool next(std::string& line);
    // Code 0, or the failure that stopped the reading.
    const FileFailure& failure() const { return failure_; }

private:
    bool fill();

    ByteSource& src_;
    FileFailure failure_;
    char buf_[65536];
    std::size_t pos_ = 0, len_ = 0;
    bool eof_ = false;
    bool skiplf_ = false;  // the last line ended with CR: a LF right after it belongs to it
};

// ---- fields -------------------------------------------------------------------------------------

// The character a layout separates (Tab, comma) or encloses (quotes) its fields with; 0 for
// formatted columns.
char layoutdelimiter(Integer layout);

// The fields themselves (nextfield, fixedfield, blankline): core/textfields.h.

// ---- roster import ------------------------------------------------------------------------

// Uniform numbers in [0, 1). The program's is seeded from the clock; tests give their own.
using RandomSource = std::function<double()>;

// The trimmed IDs of a class's students, counted, so that a uniqueness check is one look-up.
class IdIndex {
public:
    IdIndex() = default;
    // The students 1..upto of the class, with room for `room` IDs in all.
    IdIndex(const ClassRec& c, int upto, std::size_t room = 0);
    int count(std::string_view id);  // students whose trimmed ID equals the trimmed id
    void add(std::string_view id);
    // Every number a replacement can draw (0 to 1528) is some student's ID.
    bool full() const { return numbers_ > maxdrawn; }
    // A number no student has: of 0 to 1528 the nearest to `near`, or while every one of them is
    // taken the first free number above them.
    Text freenumber(int near);

    static constexpr int maxdrawn = 1528;

private:
    std::unordered_map<std::string, int> ids_;
    int numbers_ = 0;  // distinct IDs that are the text of a number 0..1528
    std::bitset<maxdrawn + 1> taken_;  // which of them
    int above_ = maxdrawn + 1;         // no free number above 1528 lies below this one
    // The entry of the ID looked up last: a student's ID is looked up and then added, mostly
    // unchanged, and one look-up is what a large roster's import costs.
    std::string lastid_;
    int* last_ = nullptr;
};

// Empties the text fields of the class's newest student (index nstudents).
void blankstudent(ClassRec& c);

// Sets the last and first name of student `index` from a name field ("Baker, Ann", "Baker Ann",
// "Baker") and raises maxlastlen / maxfirstlen.
void splitname(ClassRec& c, std::string_view name, int index);

// Makes the newest student's ID unique among students 1..nstudents-1 (held in `others`): while
// it matches one, it is replaced by a drawn number 0..1528. The draw seldom gives the numbers
// near the ends of that range, so after a bounded number of draws the free number nearest the
// last one drawn is taken. True when it was replaced.
bool uniquekey(ClassRec& c, const Text& key, const RandomSource& rnd, IdIndex& others);
// The same with the index built from the class.
bool uniquekey(ClassRec& c, const Text& key, const RandomSource& rnd);

// Gives the newest student its per-student arrays: "NEW" per grade title, a blank code per
// attendance day, "0" absences and lates and " 0/ 0/ 0/ 0/" per summary period, unseated.
void newstudentarrays(ClassRec& c);

// An ID read from the file that had to be replaced, and what replaced it.
struct IdReplacement {
    Text from;
    Text to;
    bool operator==(const IdReplacement&) const = default;
};

// What the teacher is told happened to an import that a line stopped, or that took nothing.
inline constexpr std::string_view importstopped = "The import stopped at that line.";
inline constexpr std::string_view nothingimported = "Nothing was imported.";

// A line of the file holds a field longer than a class file can keep (maxtextbytes).
inline constexpr int errlongfield = 1003;
// Its failure, with the message the teacher sees; `line` counts from 1, blank lines included.
FileFailure longfield(long line);

// A line of a quoted layout holds its quote inside a field (quoteinfield): its fields would come
// in shifted.
inline constexpr int errquoteinfield = 1009;
FileFailure strayquote(long line, Integer layout);

// A line of a UTF-8 file holds a character windows-1252 lacks (platform/textcodec.h).
inline constexpr int errforeignletter = 1005;
FileFailure foreignletter(long line, char32_t letter, std::string_view outcome = importstopped);

// A file saved as UTF-16 without its byte order mark: no reader can tell its letters.
inline constexpr int errunmarkedutf16 = 1007;
// Its failure; `name` is the file's path, or empty for a text that is no file.
FileFailure unmarkedutf16(std::string_view name);

// ---- the text of a file to import -----------------------------------------------------------

// What every text import reads of its file: the windows-1252 text of its lines, the file being
// UTF-8, UTF-16 or windows-1252 (platform/textcodec.h).
struct ImportText {
    bool opened = false;  // the file was opened
    bool read = false;    // and read whole: a failure then is one of its text
    // Code 0, or why the text is not whole: the file could not be opened or read, is UTF-16
    // without its mark (errunmarkedutf16, no text), or holds at a line a letter windows-1252
    // lacks (errforeignletter; the text holds the lines before it). The message of that line
    // ends with the outcome the import gave.
    FileFailure failure;
    std::string text;
};
ImportText readimportfile(const std::string& path, std::string_view outcome);
// The same for the bytes of a file already read; `name` as for unmarkedutf16.
ImportText importtext(std::string bytes, std::string_view name, std::string_view outcome);

struct ImportResult {
    int added = 0;          // students appended
    bool opened = false;    // the file was opened (a failure then came while reading)
    FileFailure failure;    // code 0 when the whole file was read
    std::vector<IdReplacement> replaced;
};

// Append one student per line that is not blank; mark the class changed when the whole source
// was read. Students read before a failure stay. A line with a field longer than a class file
// can keep, a line of a quoted layout with its quote inside a field, or a student past the
// 32,767th, stops the import (errlongfield, errquoteinfield, "Overflow"); as students were added
// before it, the class is then marked changed too.
ImportResult importfixed(ClassRec& c, LineReader& in, const RandomSource& rnd);
ImportResult importdelim(ClassRec& c, LineReader& in, Integer layout, const RandomSource& rnd);
// Reads the file (readimportfile) with the reader of the layout, up to a line with a character
// windows-1252 lacks (errforeignletter). A file that is refused whole (not read, UTF-16 without
// its mark) adds no student; `opened` is then true only when its reading broke off.
ImportResult importroster(ClassRec& c, const std::string& path, Integer layout,
                          const RandomSource& rnd);

}  // namespace tw
