#pragma once

#include <cstddef>
#include <cstdint>

namespace vexel {

enum class S3TCDecodeFlag { DXT1 = 1, DXT3 = 3, DXT5 = 5 };

// Bytes of one compressed 4 x 4 block: 8 for DXT1, 16 for DXT3 and DXT5.
size_t s3tcBlockSize(S3TCDecodeFlag type);
// Bytes of the blocks that s3tcDecode reads for an image: whole blocks only, (width / 4) x
// (height / 4) of them.
size_t s3tcDecodedBlocksSize(int width, int height, S3TCDecodeFlag type);

// Decodes S3TC blocks into RGBA8888 pixels (bytes red, green, blue, alpha; rows of width pixels, top
// row first). Only whole 4 x 4 blocks are decoded: pixels past the last multiple of 4 keep what the
// caller put there. Reads at most blocksLength bytes and writes at most width x height x 4: false,
// with nothing written, when the blocks are shorter than the dimensions need.
bool s3tcDecode(const uint8_t* blocks, size_t blocksLength, uint8_t* output, int width, int height,
                S3TCDecodeFlag type);

// One block into the 4 x 4 square at output, whose rows are rowPixels pixels apart.
void s3tcDecodeBlock(const uint8_t* block, uint8_t* output, int rowPixels, S3TCDecodeFlag type);

// The block walk S3TC and ATITC share: (width / 4) x (height / 4) whole blocks of blockSize bytes,
// left to right in rows from the top, each decoded by decodeBlock(block, square, rowPixels) into a
// 4 x 4 square of RGBA8888 pixels. False, with nothing written, when the blocks are shorter than
// the dimensions need; nothing is decoded when width or height is below 4.
template <typename DecodeBlock>
bool s3tcWalkBlocks(const uint8_t* blocks, size_t blocksLength, uint8_t* output, int width, int height,
                    size_t blockSize, DecodeBlock decodeBlock)
{
    if (!output || width <= 0 || height <= 0) return false;
    if (width < 4 || height < 4) return true;
    const size_t across = static_cast<size_t>(width / 4);
    const size_t down = static_cast<size_t>(height / 4);
    if (!blocks || blocksLength < across * down * blockSize) return false;
    const uint8_t* block = blocks;
    for (size_t by = 0; by < down; ++by) {
        for (size_t bx = 0; bx < across; ++bx) {
            decodeBlock(block, output + (by * 4 * static_cast<size_t>(width) + bx * 4) * 4, width);
            block += blockSize;
        }
    }
    return true;
}

// Alpha values of the two block kinds shared with ATITC: explicit (4 bits a pixel, times 17) and
// interpolated (two end points and 3-bit indices). alphaBlock is the 8 alpha bytes.
void s3tcDecodeExplicitAlpha(const uint8_t* alphaBlock, uint8_t alphas[16]);
void s3tcDecodeInterpolatedAlpha(const uint8_t* alphaBlock, uint8_t alphas[16]);

} // namespace vexel
