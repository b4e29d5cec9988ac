#include "mainwindow/portals.h"

#include <map>

namespace tw {

namespace {
std::map<std::string, PortalOpener>& openers()
{
    static std::map<std::string, PortalOpener> table;
    return table;
}
}  // namespace

void setportalopener(const std::string& name, PortalOpener opener)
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
    auto it = openers().find(name);
    if (it != openers().end()) {
        PortalOpener run = it->second;  // the opener may replace itself while it runs
        run();
    }
}

}  // namespace tw
