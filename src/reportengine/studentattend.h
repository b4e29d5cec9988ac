// One student's attendance dates (report 15, "Daily Attendance" on the Individual Student(s)
// tab): the dates of the absences, cuts, excused absences, special absences, absences with a
// note and lates, each list followed by its count. A page per student; a listing longer than a
// page goes on over further pages of the same student.
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"

namespace tw {

// Page routine (per student): `student` as first and last.
void studentattendpage(Pass& p, Integer student, Integer last, Integer& page);
// The run's students (the page's student for "Current student only").
bool studentattendfile(const ReportRun& run, const std::string& path, Integer page);

void addstudentattendreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
