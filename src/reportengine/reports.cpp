// The reports the engine knows, by code. Each family of layouts adds its codes here.
#include <map>
#include <optional>
#include <vector>

#include "reportengine/attendblock.h"
#include "reportengine/fullgrades.h"
#include "reportengine/missinggrades.h"
#include "reportengine/monthattend.h"
#include "reportengine/onegrade.h"
#include "reportengine/periodattend.h"
#include "reportengine/rollbook.h"
#include "reportengine/progressreport.h"
#include "reportengine/rosterreports.h"
#include "reportengine/run.h"
#include "reportengine/studentattend.h"
#include "reportengine/studentgrades.h"

namespace tw {

namespace {

// The registry of report definitions by code, built once on first use from a function-local
// static, so it is filled before any lookup or override touches it.
std::map<Integer, ReportDef>& table()
{
    static std::map<Integer, ReportDef> t = [] {
        std::map<Integer, ReportDef> t;
        addrosterreports(t);
        addattendblockreports(t);
        addmonthattendreports(t);
        addperiodattendreports(t);
        addstudentattendreports(t);
        addmissingreports(t);
        addonegradereport(t);
        addrollbookreports(t);
        addfullgradesreports(t);
        addstudentgradesreports(t);
        addprogressreports(t);
        return t;
    }();
    return t;
}

// The definitions an override put aside, to be put back when it ends (absent: none there).
std::map<Integer, std::vector<std::optional<ReportDef>>>& putaside()
{
    static std::map<Integer, std::vector<std::optional<ReportDef>>> kept;
    return kept;
}

}  // namespace

// Points into the table as it stands; the pointer dangles once an override's destructor erases a
// code that had no earlier definition.
const ReportDef* reportdef(Integer code)
{
    auto it = table().find(code);
    return it == table().end() ? nullptr : &it->second;
}

// A fixed list of codes, independent of the table: a code answers here whether it is registered or
// not.
bool perstudent(Integer code)
{
    switch (code) {
    case 12: case 13: case 14: case 15: case 17: case 18: case 21: case 24:
        return true;
    default:
        return false;
    }
}

// Saves what the code held, or nothing, on that code's stack before installing def, so overrides
// of one code nest.
ReportOverride::ReportOverride(Integer code, ReportDef def) : code_(code)
{
    auto it = table().find(code);
    putaside()[code].push_back(it == table().end() ? std::nullopt
                                                   : std::optional<ReportDef>(it->second));
    table()[code] = std::move(def);
}

ReportOverride::~ReportOverride()
{
    auto& stack = putaside()[code_];
    // Takes the latest saved entry, so nested overrides must end in reverse order of creation;
    // with two on code 3, ending the inner one first restores the outer's definition, then the
    // original.
    std::optional<ReportDef> old = std::move(stack.back());
    stack.pop_back();
    if (old) {
        table()[code_] = std::move(*old);
    } else {
        table().erase(code_);
    }
}

}  // namespace tw
