#include "vexel/core/VXRandom.h"

#include <chrono>

namespace vexel {

std::mt19937& RandomHelper::getEngine()
{
    // A function-local static is initialised once, thread-safely, on first use.
    static std::mt19937 engine = [] {
        std::mt19937::result_type seed;
        try {
            std::random_device device("/dev/urandom");
            seed = device();
        } catch (...) {
            // No random device (a sandbox without /dev/urandom): the clock still varies per run.
            seed = static_cast<std::mt19937::result_type>(
                std::chrono::high_resolution_clock::now().time_since_epoch().count());
        }
        return std::mt19937(seed);
    }();
    return engine;
}

} // namespace vexel
