#pragma once

// The fuzzer's own random numbers (splitmix64): the same numbers on every platform and standard
// library, so that a seed writes the same program everywhere.

#include <cstdint>
#include <vector>

namespace vexel_fuzz {

class Random {
public:
    explicit Random(uint64_t seed) : _state(seed) {}
    uint64_t next()
    {
        uint64_t z = (_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[static_cast<size_t>(below(static_cast<int>(items.size())))]; }

private:
    uint64_t _state;
};

} // namespace vexel_fuzz
