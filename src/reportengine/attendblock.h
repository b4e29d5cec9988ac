// The summary periods of one student: the period block drawn on a page and written to a report
// file, which the one-student grade reports and the summary attendance report (24) include.
#pragma once

#include <map>
#include <string>

#include "core/records.h"
#include "reportengine/run.h"
#include "reportengine/textwriter.h"

namespace tw {

inline constexpr const char* attendsumtitle = " Summary of Attendance for ";  // 24

// The period block of student p.curindex at the current position. Period k counts as row
// rowbase1 + rowbase2 + k of the page map (the caller's own rows come first); while counting, a
// period that would reach the footer's room closes the page there, and the next page does not
// repeat the heading. The caller sets p.step to a part of its own for the block, so that a
// drawing run knows a page that goes on with it (Pass::continues). A drawing run takes its
// periods from the page map entry of `page`, `lastrow` being the page's last row, and draws the
// heading (for the whole block) only where the block begins and the closing rule only where it
// ends, as counted.
void attendblock(Pass& p, Integer rowbase1, Integer lastrow, Integer& page, Integer rowbase2);
// The period block of `student` in a report file (no rules, no totals).
void attendblockfile(TextWriter& w, const ClassRec& c, int student);

// Report 24, one page per student: the full header, the period block, the parent's signature.
void attendsumonepage(Pass& p, Integer student, Integer last, Integer& page);
bool attendsumonefile(const ReportRun& run, const std::string& path, Integer page);

void addattendblockreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
