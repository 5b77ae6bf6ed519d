#pragma once

#include <cstddef>
#include <cstdint>

namespace vexel {

enum class ATITCDecodeFlag { ATC_RGB = 1, ATC_EXPLICIT_ALPHA = 3, ATC_INTERPOLATED_ALPHA = 5 };

// Bytes of one compressed 4 x 4 block: 8 for ATC RGB, 16 for the two alpha kinds.
size_t atitcBlockSize(ATITCDecodeFlag type);
// Bytes of the whole blocks that atitcDecode reads: (width / 4) x (height / 4) blocks.
size_t atitcDecodedBlocksSize(int width, int height, ATITCDecodeFlag type);

// Decodes AMD ATC blocks into RGBA8888 pixels, walked like S3TC: whole 4 x 4 blocks only, rows of
// width pixels. Reads at most blocksLength bytes: false, with nothing written, when the blocks are
// shorter than the dimensions need.
bool atitcDecode(const uint8_t* blocks, size_t blocksLength, uint8_t* output, int width, int height,
                 ATITCDecodeFlag type);

void atitcDecodeBlock(const uint8_t* block, uint8_t* output, int rowPixels, ATITCDecodeFlag type);

} // namespace vexel
