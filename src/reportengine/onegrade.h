// The one-grade report (10): one grade title for the whole class, in rank order or roster
// order, drawn from the run's work grid (column 0 the students' display texts, column 1 their
// marks of the chosen title, row 1 the spare row without a student).
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"

namespace tw {

// The page routine over the grid rows first..last (run.h); the counting run records the chosen
// title (snap.titleindex) as pagearg1(1), from which every page and the text take it.
void onegradepage(Pass& p, Integer first, Integer last, Integer& page);
bool onegradefile(const ReportRun& run, const std::string& path);

void addonegradereport(std::map<Integer, ReportDef>& table);

}  // namespace tw
