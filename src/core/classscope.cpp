/*
 * Swaps a global for a scope: OnClass and WithNames save the prior value when built and restore it
 * when destroyed, so nested scopes unwind in order.
 */
#include "core/classscope.h"

#include "core/globals.h"

namespace tw {

namespace {
int handed = 0;  // 0: no window has handed a class in
}

int workslot()
{
    return handed != 0 ? handed : static_cast<int>(curclass);
}

ClassRec& workclass()
{
    return classes[static_cast<std::size_t>(workslot())];
}

OnClass::OnClass(int slot) : previous_(handed)
{
    // A slot outside 1..maxopen hands in 0, so workslot falls back to curclass.
    handed = slot >= 1 && slot <= maxopen ? slot : 0;
}

OnClass::~OnClass()
{
    handed = previous_;
}

WithNames::WithNames(Integer mode) : previous_(nameid)
{
    nameid = mode;
}

WithNames::~WithNames()
{
    nameid = previous_;
}

}  // namespace tw
