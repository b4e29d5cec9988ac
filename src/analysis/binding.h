// The class a statistics window was opened for: its slot, checked against the class the slot
// held at opening (the same open class, even saved under another name since), so a window never
// reads a class that replaced its own. The window hands it to the engines with OnClass.
#pragma once

#include <string>

#include "core/globals.h"

namespace tw {

class ClassBinding {
public:
    explicit ClassBinding(int slot)
        : slot_(slot), opened_(classes[static_cast<std::size_t>(slot)].opened.key())
    {
    }
    int slot() const { return slot_; }
    ClassRec& cls() const { return classes[static_cast<std::size_t>(slot_)]; }
    // True while the slot still holds the class of the opening.
    bool alive() const
    {
        return slot_ >= 1 && slot_ <= maxopen && cls().inuse == 10 && cls().opened.key() == opened_;
    }

private:
    int slot_;
    RowKey opened_;
};

}  // namespace tw
