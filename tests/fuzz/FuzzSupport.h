#pragma once

#include <cstddef>
#include <cstdint>

#include "vexel/platform/VXGPUTextureSupport.h"

namespace vexel_fuzz {

// The first input byte chooses what the GPU is said to support, so that both the compressed and
// the software-decoded paths of the readers are reached. Answers the bytes after it.
inline const uint8_t* takeGPUSupport(const uint8_t* data, size_t& size)
{
    vexel::GPUTextureSupport support;
    if (size > 0) {
        support.pvrtc = data[0] & 1;
        support.atitc = data[0] & 2;
        support.npot = data[0] & 4;
        support.bgra8888 = data[0] & 8;
        --size;
        ++data;
    }
    vexel::setGPUTextureSupport(support);
    return data;
}

} // namespace vexel_fuzz
