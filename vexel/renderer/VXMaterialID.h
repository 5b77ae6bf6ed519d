#pragma once

#include <cstdint>

namespace vexel {

class GLProgramState;

// The batching key of quad and triangle commands: XXH32 (seed 0) over the program's GL name, the
// texture name and the two blend factors, each a 32-bit little-endian word. Only the renderer
// compares these; equal non-zero ids draw in one call.
uint32_t hashQuadMaterial(uint32_t programName, uint32_t textureID, uint32_t blendSrc, uint32_t blendDst);

} // namespace vexel
