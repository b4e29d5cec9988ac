// The reports the engine knows, by code. Each family of layouts adds its codes here.
#include <map>

#include "reportengine/rosterreports.h"
#include "reportengine/run.h"

namespace tw {

const ReportDef* reportdef(Integer code)
{
    static const std::map<Integer, ReportDef> table = [] {
        std::map<Integer, ReportDef> t;
        addrosterreports(t);
        return t;
    }();
    auto it = table.find(code);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace tw
