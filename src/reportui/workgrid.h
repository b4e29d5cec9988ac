// The selection portal's work grid for the roll book (3, 4) and the one-grade report (10): the
// matrix of a class built just before the run, its grade columns ordered or chosen by date or
// type, or its students ranked on one title. A plain value that the run keeps in its snapshot,
// so an open preview never sees a later run's grid. No window headers here.
#pragma once

#include <vector>

#include "core/dates.h"
#include "core/records.h"
#include "reportengine/run.h"

namespace tw {

// The name cell of a student by the portal's name option (73 ID only, 57 name only, 68 name
// then ID, anything else ID then name; the two parts of 68 and 82 joined by " &").
Text namecell(const StudentRec& s, Integer nameoption);
// Row 0 the headings (titles or codes), row 1 the spare row ("  "), row i + 1 student i's name
// cell and trimmed marks; column j is title j.
WorkGrid makeroll(const ClassRec& c, Integer nameoption, bool titles);

// The grade columns by date (row 1 the dates), and those dated start..end (both included),
// the dates read in the one order of the class's dates (ClassDates).
void datesort(WorkGrid& g, const ClassRec& c);
void datepick(WorkGrid& g, const ClassDates& dates, Date start, Date end);
// The grade columns by type in the order of the 26 type codes (row 1 the types), and those of
// the chosen types: `entries` are the selected entries of the full type list, code first.
void typesort(WorkGrid& g, const ClassRec& c);
void typepick(WorkGrid& g, const std::vector<Text>& entries);

// The entries of the full type list (all 26, in order) that match an entry chosen in a chooser
// list, compared from their third character on: the full list's selection, in its order.
std::vector<Text> choosetype1(const std::vector<Text>& full, const std::vector<Text>& chosen);

// The one-grade matrix: makeroll, then the students (rows 2 on) ranked on title `title`
// (numbers, or text ignoring case when its marks hold a letter grade), column 1 that title's
// marks and the other titles after it in title order.
void GradeSortMethod(WorkGrid& g, const ClassRec& c, Integer title, GradeOrder order,
                     Integer nameoption);

// The work grid a run of report `code` reads, from the class and the portal's choice (empty
// for the reports that read none).
WorkGrid workgrid(const ClassRec& c, const RunChoice& choice, Integer code);

}  // namespace tw
