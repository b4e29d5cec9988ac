/*
 * Keeps a table from portal name to opener, created on first use as a function-local static. An
 * empty opener erases its name, and openportal runs the named opener with the student number.
 */
#include "mainwindow/portals.h"

#include <map>

namespace tw {

namespace {
std::map<std::string, PortalOpenerAt>& openers()
{
    static std::map<std::string, PortalOpenerAt> table;
    return table;
}
}  // namespace

void setportalopener(const std::string& name, PortalOpener opener)
{
    if (opener) {
        // A plain opener is wrapped to ignore the student, so every entry is called the same way.
        openers()[name] = [run = std::move(opener)](int) { run(); };
    } else {
        openers().erase(name);
    }
}

void setportalopenerat(const std::string& name, PortalOpenerAt opener)
{
    if (opener) {
        openers()[name] = std::move(opener);
    } else {
        openers().erase(name);
    }
}

bool hasportalopener(const std::string& name)
{
    return openers().count(name) > 0;
}

void openportal(const std::string& name)
{
    openportal(name, 0);
}

void openportal(const std::string& name, int student)
{
    auto it = openers().find(name);
    if (it != openers().end()) {
        PortalOpenerAt run = it->second;  // the opener may replace itself while it runs
        run(student);
    }
}

}  // namespace tw
