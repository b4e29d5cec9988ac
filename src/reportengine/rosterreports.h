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

void rosterpage(Pass& p, Integer first, Integer last, Integer& page);
void contactclasspage(Pass& p, Integer first, Integer last, Integer& page);
void contactonepage(Pass& p, Integer& page);
void classinfopage(Pass& p);
void contactblock(Pass& p, Integer student);

// The text writers read the current class; the roster's form (19 or 23) is `code`, and the
// one-student contact form (21) writes the student `curindex`.
bool rosterfile(const std::string& path, Integer code);
bool contactfile(const std::string& path, Integer code);
bool classinfofile(const std::string& path);

void addrosterreports(std::map<Integer, ReportDef>& table);

}  // namespace tw
