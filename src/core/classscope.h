// The class that shared code works on. The current class (`curclass`) is the class of the window
// in front, and only the frame writes it. A window that works on the class it was opened for
// hands that class to the engines it calls for the length of one call (OnClass); the engines
// read it through workslot(). With no window handing one in, they work on the current class.
#pragma once

#include "core/records.h"

namespace tw {

// The slot the engines work on: the innermost OnClass's, else `curclass`.
int workslot();
// classes[workslot()].
ClassRec& workclass();

// Hands a class to the engines while it lives; nests, and gives the outer class back at its end.
class OnClass {
public:
    explicit OnClass(int slot);
    ~OnClass();
    OnClass(const OnClass&) = delete;
    OnClass& operator=(const OnClass&) = delete;

private:
    int previous_;
};

// Hands a window's own display mode (the `nameid` of its opening) to shared code for the length
// of one call, so a report it runs names students as the window shows them.
class WithNames {
public:
    explicit WithNames(Integer mode);
    ~WithNames();
    WithNames(const WithNames&) = delete;
    WithNames& operator=(const WithNames&) = delete;

private:
    Integer previous_;
};

}  // namespace tw
