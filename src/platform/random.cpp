/*
 * Answers rnd() from the latest installed ScriptedRandom's queue, counting each draw, or else from
 * a clock-seeded Mersenne Twister built on the first unscripted call.
 */
#include "platform/random.h"

#include <chrono>
#include <random>

namespace tw {

namespace {
ScriptedRandom* scripted = nullptr;
}

// Nested scripts form a stack; each must be destroyed in reverse order of creation.
ScriptedRandom::ScriptedRandom() : previous_(scripted) { scripted = this; }
ScriptedRandom::~ScriptedRandom() { scripted = previous_; }

double rnd()
{
    if (scripted) {
        ++scripted->drawn;
        if (scripted->values.empty()) {
            return 0;
        }
        double v = scripted->values.front();
        scripted->values.pop_front();
        return v;
    }
    static std::mt19937_64 gen(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

}  // namespace tw
