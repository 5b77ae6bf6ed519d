#include "vexel/platform/VXETC1.h"

#include <algorithm>
#include <cstring>

namespace vexel {

namespace etc1_detail {

// The intensity modifier tables of the format; a 2-bit pixel index selects +a, +b, -a, -b.
const int kModifierTables[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};

uint8_t clampByte(int v)
{
    return static_cast<uint8_t>(std::min(255, std::max(0, v)));
}

int expand4(uint32_t v)
{
    return static_cast<int>((v << 4) | v);
}

int expand5(uint32_t v)
{
    return static_cast<int>((v << 3) | (v >> 2));
}

// A 3-bit two's-complement delta.
int signed3(uint32_t v)
{
    return static_cast<int>(v << 29) >> 29;
}

uint16_t readBigEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

} // namespace etc1_detail

size_t etc1GetEncodedDataSize(unsigned int width, unsigned int height)
{
    return (static_cast<size_t>(width + 3) >> 2) * (static_cast<size_t>(height + 3) >> 2) * ETC1_ENCODED_BLOCK_SIZE;
}

void etc1DecodeSubblock(uint8_t* pixels, int r, int g, int b, const int* table, uint32_t low,
                        bool second, bool flipped)
{
    // Pixel indices are stored column by column: pixel (x, y) owns bit x * 4 + y of each half word.
    const int baseX = (second && !flipped) ? 2 : 0;
    const int baseY = (second && flipped) ? 2 : 0;
    for (int i = 0; i < 8; ++i) {
        const int x = flipped ? baseX + (i >> 1) : baseX + (i >> 2);
        const int y = flipped ? baseY + (i & 1) : baseY + (i & 3);
        const int bit = x * 4 + y;
        const int index = static_cast<int>(((low >> (bit + 15)) & 2) | ((low >> bit) & 1));
        const int delta = table[index];
        uint8_t* px = pixels + (y * 4 + x) * 3;
        px[0] = etc1_detail::clampByte(r + delta);
        px[1] = etc1_detail::clampByte(g + delta);
        px[2] = etc1_detail::clampByte(b + delta);
    }
}

void etc1DecodeBlock(const uint8_t* block, uint8_t* pixels)
{
    using namespace etc1_detail;
    const uint32_t high = (static_cast<uint32_t>(block[0]) << 24) | (static_cast<uint32_t>(block[1]) << 16) |
                          (static_cast<uint32_t>(block[2]) << 8) | block[3];
    const uint32_t low = (static_cast<uint32_t>(block[4]) << 24) | (static_cast<uint32_t>(block[5]) << 16) |
                         (static_cast<uint32_t>(block[6]) << 8) | block[7];
    int r1, g1, b1, r2, g2, b2;
    if (high & 2) {
        const uint32_t rBase = high >> 27, gBase = (high >> 19) & 0x1F, bBase = (high >> 11) & 0x1F;
        r1 = expand5(rBase);
        g1 = expand5(gBase);
        b1 = expand5(bBase);
        // The second colour is base + delta in 5 bits; the format leaves overflow undefined, the
        // low five bits are what encoders rely on.
        r2 = expand5(static_cast<uint32_t>(static_cast<int>(rBase) + signed3(high >> 24)) & 0x1F);
        g2 = expand5(static_cast<uint32_t>(static_cast<int>(gBase) + signed3(high >> 16)) & 0x1F);
        b2 = expand5(static_cast<uint32_t>(static_cast<int>(bBase) + signed3(high >> 8)) & 0x1F);
    } else {
        r1 = expand4(high >> 28);
        r2 = expand4((high >> 24) & 0xF);
        g1 = expand4((high >> 20) & 0xF);
        g2 = expand4((high >> 16) & 0xF);
        b1 = expand4((high >> 12) & 0xF);
        b2 = expand4((high >> 8) & 0xF);
    }
    const bool flipped = (high & 1) != 0;
    etc1DecodeSubblock(pixels, r1, g1, b1, kModifierTables[(high >> 5) & 7], low, false, flipped);
    etc1DecodeSubblock(pixels, r2, g2, b2, kModifierTables[(high >> 2) & 7], low, true, flipped);
}

int etc1DecodeImage(const uint8_t* blocks, size_t blocksLength, uint8_t* output, unsigned int width,
                    unsigned int height, unsigned int pixelSize, unsigned int stride)
{
    if (pixelSize != 2 && pixelSize != 3) return -1;
    const unsigned int encodedWidth = (width + 3) & ~3u;
    const unsigned int encodedHeight = (height + 3) & ~3u;
    if (encodedHeight == 0 || encodedWidth == 0) return 0;
    if (!blocks || !output || blocksLength < etc1GetEncodedDataSize(width, height)) return -1;
    if (static_cast<size_t>(stride) < static_cast<size_t>(width) * pixelSize) return -1;

    uint8_t pixels[4 * 4 * 3];
    const uint8_t* block = blocks;
    for (unsigned int y = 0; y < encodedHeight; y += 4) {
        const unsigned int rows = std::min(4u, height - y);
        for (unsigned int x = 0; x < encodedWidth; x += 4) {
            const unsigned int columns = std::min(4u, width - x);
            etc1DecodeBlock(block, pixels);
            block += ETC1_ENCODED_BLOCK_SIZE;
            for (unsigned int cy = 0; cy < rows; ++cy) {
                uint8_t* row = output + static_cast<size_t>(y + cy) * stride + static_cast<size_t>(x) * pixelSize;
                const uint8_t* src = pixels + cy * 12;
                for (unsigned int cx = 0; cx < columns; ++cx, src += 3) {
                    if (pixelSize == 3) {
                        std::memcpy(row, src, 3);
                        row += 3;
                    } else {
                        const uint16_t packed = static_cast<uint16_t>(((src[0] >> 3) << 11) | ((src[1] >> 2) << 5) | (src[2] >> 3));
                        *row++ = static_cast<uint8_t>(packed);
                        *row++ = static_cast<uint8_t>(packed >> 8);
                    }
                }
            }
        }
    }
    return 0;
}

bool etc1PkmIsValid(const uint8_t* header)
{
    using etc1_detail::readBigEndian16;
    if (!header) return false;
    if (std::memcmp(header, "PKM ", 4) != 0 || std::memcmp(header + 4, "10", 2) != 0) return false;
    if (readBigEndian16(header + 6) != 0) return false;
    const unsigned int encodedWidth = readBigEndian16(header + 8);
    const unsigned int encodedHeight = readBigEndian16(header + 10);
    const unsigned int width = readBigEndian16(header + 12);
    const unsigned int height = readBigEndian16(header + 14);
    return encodedWidth >= width && encodedWidth - width < 4 && encodedHeight >= height &&
           encodedHeight - height < 4;
}

unsigned int etc1PkmGetWidth(const uint8_t* header)
{
    return etc1_detail::readBigEndian16(header + 12);
}

unsigned int etc1PkmGetHeight(const uint8_t* header)
{
    return etc1_detail::readBigEndian16(header + 14);
}

} // namespace vexel
