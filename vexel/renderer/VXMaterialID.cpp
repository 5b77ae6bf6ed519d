#include "vexel/renderer/VXMaterialID.h"

#include <xxhash.h>

#include <cstddef>

namespace vexel {

namespace {
void storeLittleEndian32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}
} // namespace

uint32_t hashQuadMaterial(uint32_t programName, uint32_t textureID, uint32_t blendSrc, uint32_t blendDst)
{
    uint8_t bytes[16];
    storeLittleEndian32(bytes + 0, programName);
    storeLittleEndian32(bytes + 4, textureID);
    storeLittleEndian32(bytes + 8, blendSrc);
    storeLittleEndian32(bytes + 12, blendDst);
    return XXH32(bytes, sizeof(bytes), 0);
}

} // namespace vexel
