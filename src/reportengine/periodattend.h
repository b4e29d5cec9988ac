// The summary-period reports of the Full Class tab: one period's total absences and lates for
// every student (report 9, "One Summary Attendance"), and every period's counts for every student
// (report 16, "All Summary Attendance"), its periods in groups of columns that fit the page.
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"

namespace tw {

// Report 9: the period is the run's choice while counting (kept in pagearg1(1) for every page
// and the file).
void periodattendpage(Pass& p, Integer first, Integer last, Integer& page);
bool periodattendfile(const ReportRun& run, const std::string& path);

// Report 16: pagearg1(n) and pagearg2(n) are the first and last period shown on page n.
void attendsummarypage(Pass& p, Integer first, Integer last, Integer& page);
bool attendsummaryfile(const ReportRun& run, const std::string& path);

void addperiodattendreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
