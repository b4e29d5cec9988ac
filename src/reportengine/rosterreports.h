// Class information, roster and contact reports (codes 19 to 23) and their text writers.
#pragma once

#include <map>
#include <string>

#include "reportengine/run.h"

namespace tw {

inline constexpr const char* rostertitle = " Class Roster Printout";             // 19
inline constexpr const char* rostergridtitle = " Class Roster Printout Grid Form";  // 23
inline constexpr const char* contacttitle = " Student Home Contact Form";         // 20, 21
inline constexpr const char* classinfotitle = " Class Information Printout";      // 22

// Page routines (run.h). The roster's form (19 or 23) is the run's report code.
void rosterpage(Pass& p, Integer first, Integer last, Integer& page);
void contactclasspage(Pass& p, Integer first, Integer last, Integer& page);
// One student's contact form (21): a per-student page routine, `student` as first and last.
void contactonepage(Pass& p, Integer student, Integer last, Integer& page);
void classinfopage(Pass& p);
// Where the contact block's ID and date of birth stand, measured once for students from..to.
struct ContactColumns {
    ContactColumns(const Pass& p, Integer from, Integer to);
    double id = 0, dob = 0;
    double work = 0;         // where "Parent's Work Phone" starts
    bool workbelow = false;  // on a line of its own, where it does not fit beside the home phone
};
void contactblock(Pass& p, Integer student, const ContactColumns& k);

// The text writers, from the run: the roster's form by its report code; the contact form of
// the whole class (20), or of the run's students (21: the page's student for "Current student
// only").
bool rosterfile(const ReportRun& run, const std::string& path);
bool contactfile(const ReportRun& run, const std::string& path, Integer page);
bool classinfofile(const ReportRun& run, const std::string& path);

void addrosterreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
