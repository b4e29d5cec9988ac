// The random number generator (unique IDs on import, random orders), scriptable by tests.
#pragma once

#include <deque>

namespace tw {

// A uniform number in [0, 1), from a generator seeded from the clock at first use.
double rnd();

// While installed, rnd() answers from the queue instead (0 once it is empty).
class ScriptedRandom {
public:
    ScriptedRandom();
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::deque<double> values;
    int drawn = 0;  // numbers answered so far

private:
    ScriptedRandom* previous_;
};

}  // namespace tw
