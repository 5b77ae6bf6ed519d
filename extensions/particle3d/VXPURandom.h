#pragma once

#include <cstdlib>

#include "vexel/core/VXRandom.h"

namespace vexel {

// The two random sources of the particle code; neither is seeded here.
// The C library's rand() scaled by 2^-31: the largest outputs round to exactly 1.
inline float puRandomUnit()
{
    return static_cast<float>(rand()) * (1.0f / 2147483648.0f);
}

// The engine's shared Mersenne twister, one 32-bit output scaled by 2^-32.
inline float puEngineUnit()
{
    return static_cast<float>(RandomHelper::getEngine()()) * (1.0f / 4294967296.0f);
}

} // namespace vexel
