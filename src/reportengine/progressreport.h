// The combined-classes progress report (code 30): one report per student over several open
// classes, class group by class group, with the chosen grade titles and summary periods, the
// comments, an unweighted overall average and the parent's signature; and its text writer.
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"

namespace tw {

// Takes the next class group off an entry of `reportlist`: first := the number before the first
// "//", second := the number between the first and the second "//" (for a group, the student's
// position and the class slot); entry keeps the text after the second "//".
void splitentry(Integer& first, Integer& second, Text& entry);
// The number of class groups of an entry: half the number of "//" separators in it.
int countgroups(const Text& entry);

// The unweighted average of a student over `count` class groups read off `entry` (a copy is
// consumed): every chosen grade title of each group's class counts, "NEW", "ABS" and "EXC" left
// out, a letter at its own class's value, any other mark its leading number.
Currency overallaverage(const ReportRun& run, int count, Text entry);

// The name in a student's title: 57 the name, 73 the ID, otherwise the name and the ID.
Text progressname(const StudentRec& s, Integer nameid);
// The class name printed after "Class:  ": its description, or its file name in capitals.
Text progressclassname(const ClassRec& c);

// The page routine (run.h): entries first..last of the run's `reportlist` while counting; the
// one entry `first` on page `page` when drawing.
void progressreportpage(Pass& p, Integer first, Integer last, Integer& page);
// The text writer: every student of the run once, in page order, or with "Current student
// only" (opcode 15) the student of page `page`.
bool progressreportfile(const ReportRun& run, const std::string& path, Integer page);

void addprogressreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
