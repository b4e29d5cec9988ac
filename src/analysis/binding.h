// The class a statistics window was opened for: its slot, checked against the class the slot
// held at opening, so a window never reads a class that replaced its own.
#pragma once

#include <string>

#include "core/globals.h"

namespace tw {

class ClassBinding {
public:
    explicit ClassBinding(int slot)
        : slot_(slot), path_(classes[static_cast<std::size_t>(slot)].filepath)
    {
    }
    int slot() const { return slot_; }
    ClassRec& cls() const { return classes[static_cast<std::size_t>(slot_)]; }
    // True while the slot still holds the class of the opening.
    bool alive() const
    {
        return slot_ >= 1 && slot_ <= maxopen && cls().inuse == 10 && cls().filepath == path_;
    }
    // Makes the bound class the current one for shared code (gradevalue reads `curclass`).
    void select() const { curclass = static_cast<Integer>(slot_); }

private:
    int slot_;
    std::string path_;
};

}  // namespace tw
