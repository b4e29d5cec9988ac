// The portals (and the few commands) that belong to other parts of the program, reached by name.
// A menu command sets the hand-over globals its portal reads, then calls openportal(); a part
// that owns a portal installs its opener once at start. An opener not installed does nothing,
// so every command can be wired before its portal exists.
#pragma once

#include <functional>
#include <string>

namespace tw {

using PortalOpener = std::function<void()>;
// An opener that is told the student the portal starts on (1-based, 0 none), as a double click
// on a student's mark in the class window's grid tells the grade editor.
using PortalOpenerAt = std::function<void(int student)>;

void setportalopener(const std::string& name, PortalOpener opener);  // empty opener removes
void setportalopenerat(const std::string& name, PortalOpenerAt opener);
bool hasportalopener(const std::string& name);
void openportal(const std::string& name);
// Opens the portal at one student; an opener that takes none opens as openportal(name) does.
void openportal(const std::string& name, int student);

}  // namespace tw
