#pragma once

#include <cstddef>
#include <cstdint>

namespace vexel {

// Bytes of the PKM header that precedes the ETC1 blocks of a ".pkm" file.
constexpr size_t ETC_PKM_HEADER_SIZE = 16;
// Bytes of one ETC1 block (4 x 4 pixels).
constexpr size_t ETC1_ENCODED_BLOCK_SIZE = 8;

// Bytes of the blocks etc1DecodeImage reads: width and height raised to multiples of 4.
size_t etc1GetEncodedDataSize(unsigned int width, unsigned int height);

// Decodes ETC1 blocks into RGB pixels: pixel size 3 gives red, green, blue bytes, pixel size 2
// little-endian RGB565; rows are stride bytes apart. Partial blocks at the right and bottom edges
// are clipped to the image. Answers 0 on success and -1 for another pixel size, for blocks shorter
// than the dimensions need (nothing is decoded then) or for a stride too small for a row.
int etc1DecodeImage(const uint8_t* blocks, size_t blocksLength, uint8_t* output, unsigned int width,
                    unsigned int height, unsigned int pixelSize, unsigned int stride);

// One block into 4 x 4 RGB pixels (48 bytes, red, green, blue).
void etc1DecodeBlock(const uint8_t* block, uint8_t* pixels);
// One half of a block: the 2 x 4 (or, flipped, 4 x 2) pixels of one base colour and table.
void etc1DecodeSubblock(uint8_t* pixels, int r, int g, int b, const int* table, uint32_t low,
                        bool second, bool flipped);

bool etc1PkmIsValid(const uint8_t* header);
unsigned int etc1PkmGetWidth(const uint8_t* header);
unsigned int etc1PkmGetHeight(const uint8_t* header);

} // namespace vexel
