#pragma once

#include <random>

namespace vexel {

// The engine's shared random-number engine: one MT19937 per process, seeded once from
// "/dev/urandom" on first use. Callers derive uniform integers and reals from it; it is meant for
// the engine thread, only its creation is thread-safe.
class RandomHelper {
public:
    static std::mt19937& getEngine();

    template <typename T>
    static T randomInt(T min, T max)
    {
        std::uniform_int_distribution<T> distribution(min, max);
        return distribution(getEngine());
    }

    template <typename T>
    static T randomReal(T min, T max)
    {
        std::uniform_real_distribution<T> distribution(min, max);
        return distribution(getEngine());
    }
};

} // namespace vexel
