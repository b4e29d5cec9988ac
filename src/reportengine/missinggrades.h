// The missing-grade reports: the whole class (2) and one page per chosen student (14), with
// their text writers; and what counts as a missing mark, which the missing-grades view shares.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

// A mark that counts as missing: exactly "CUT", "ABS", "NEW" or "NON" once the blanks around
// it are removed (letter case counts). The page routines remove only the trailing blanks.
enum class MarkTrim { Both, Right };
bool ismissing(std::string_view mark, MarkTrim trimmed = MarkTrim::Both);
// The titles (numbers from 1) whose mark of student s counts as missing, in title order.
std::vector<int> missingtitles(const ClassRec& c, int s, MarkTrim trimmed = MarkTrim::Both);

inline constexpr const char* classmissingtitle = " Missing Grades for Class Printout";

// Page routines (run.h): the class report over the students first..last; one student's report
// (a per-student routine, the student as first and last).
void classmissingpage(Pass& p, Integer first, Integer last, Integer& page);
void missingpage(Pass& p, Integer student, Integer last, Integer& page);

// The text writers: the whole class from the run's class; the students of the run (the page's
// student for "Current student only").
bool classmissingfile(const ReportRun& run, const std::string& path);
bool missingfile(const ReportRun& run, const std::string& path, Integer page);
// One student's list into an open report file; true when the student has a missing mark.
bool listmissing(TextWriter& w, const RunSnapshot& snap, int student);

void addmissingreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
