#include "vexel/platform/VXS3TC.h"

#include <cstring>

namespace vexel {

namespace s3tc_detail {

uint64_t readLittleEndian64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

struct Rgb {
    int r, g, b;
};

Rgb widen565(uint16_t c)
{
    const int r = (c >> 11) & 0x1F;
    const int g = (c >> 5) & 0x3F;
    const int b = c & 0x1F;
    // Red and blue keep zero low bits; green repeats its top bits.
    return {r << 3, (g << 2) | (g >> 4), b << 3};
}

} // namespace s3tc_detail

size_t s3tcBlockSize(S3TCDecodeFlag type)
{
    return type == S3TCDecodeFlag::DXT1 ? 8u : 16u;
}

size_t s3tcDecodedBlocksSize(int width, int height, S3TCDecodeFlag type)
{
    if (width < 4 || height < 4) return 0;
    return static_cast<size_t>(width / 4) * static_cast<size_t>(height / 4) * s3tcBlockSize(type);
}

void s3tcDecodeExplicitAlpha(const uint8_t* alphaBlock, uint8_t alphas[16])
{
    const uint64_t bits = s3tc_detail::readLittleEndian64(alphaBlock);
    for (int k = 0; k < 16; ++k) alphas[k] = static_cast<uint8_t>(((bits >> (4 * k)) & 0xF) * 17);
}

void s3tcDecodeInterpolatedAlpha(const uint8_t* alphaBlock, uint8_t alphas[16])
{
    const uint64_t bits = s3tc_detail::readLittleEndian64(alphaBlock);
    const int a0 = alphaBlock[0];
    const int a1 = alphaBlock[1];
    int palette[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 >= a1) {
        for (int i = 1; i <= 6; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i <= 4; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        palette[6] = 0;
        palette[7] = 255;
    }
    for (int k = 0; k < 16; ++k) alphas[k] = static_cast<uint8_t>(palette[(bits >> (16 + 3 * k)) & 0x7]);
}

void s3tcDecodeBlock(const uint8_t* block, uint8_t* output, int rowPixels, S3TCDecodeFlag type)
{
    using s3tc_detail::Rgb;
    uint8_t alphas[16];
    const uint8_t* colourBlock = block;
    if (type == S3TCDecodeFlag::DXT3) {
        s3tcDecodeExplicitAlpha(block, alphas);
        colourBlock = block + 8;
    } else if (type == S3TCDecodeFlag::DXT5) {
        s3tcDecodeInterpolatedAlpha(block, alphas);
        colourBlock = block + 8;
    } else {
        std::memset(alphas, 255, sizeof alphas);
    }

    const uint16_t c0 = static_cast<uint16_t>(colourBlock[0] | (colourBlock[1] << 8));
    const uint16_t c1 = static_cast<uint16_t>(colourBlock[2] | (colourBlock[3] << 8));
    const uint32_t indices = static_cast<uint32_t>(colourBlock[4]) | (static_cast<uint32_t>(colourBlock[5]) << 8) |
                             (static_cast<uint32_t>(colourBlock[6]) << 16) |
                             (static_cast<uint32_t>(colourBlock[7]) << 24);
    const Rgb e0 = s3tc_detail::widen565(c0);
    const Rgb e1 = s3tc_detail::widen565(c1);
    Rgb palette[4] = {e0, e1, {0, 0, 0}, {0, 0, 0}};
    bool lastIsTransparent = false;
    if (type == S3TCDecodeFlag::DXT1 && c0 <= c1) {
        palette[2] = {(e0.r + e1.r) >> 1, (e0.g + e1.g) >> 1, (e0.b + e1.b) >> 1};
        lastIsTransparent = true;
    } else {
        // 21 / 64 stands in for 1 / 3, truncated to 8 bits as the shipped textures were made.
        palette[2] = {((2 * e0.r + e1.r) * 21 >> 6) & 0xFF, ((2 * e0.g + e1.g) * 21 >> 6) & 0xFF,
                      ((2 * e0.b + e1.b) * 21 >> 6) & 0xFF};
        palette[3] = {((e0.r + 2 * e1.r) * 21 >> 6) & 0xFF, ((e0.g + 2 * e1.g) * 21 >> 6) & 0xFF,
                      ((e0.b + 2 * e1.b) * 21 >> 6) & 0xFF};
    }

    for (int k = 0; k < 16; ++k) {
        const int index = (indices >> (2 * k)) & 0x3;
        uint8_t* px = output + (static_cast<size_t>(k / 4) * static_cast<size_t>(rowPixels) + static_cast<size_t>(k % 4)) * 4;
        if (index == 3 && lastIsTransparent) {
            px[0] = px[1] = px[2] = px[3] = 0;
            continue;
        }
        px[0] = static_cast<uint8_t>(palette[index].r);
        px[1] = static_cast<uint8_t>(palette[index].g);
        px[2] = static_cast<uint8_t>(palette[index].b);
        px[3] = alphas[k];
    }
}

bool s3tcDecode(const uint8_t* blocks, size_t blocksLength, uint8_t* output, int width, int height,
                S3TCDecodeFlag type)
{
    return s3tcWalkBlocks(blocks, blocksLength, output, width, height, s3tcBlockSize(type),
                          [type](const uint8_t* block, uint8_t* square, int rowPixels) {
                              s3tcDecodeBlock(block, square, rowPixels, type);
                          });
}

} // namespace vexel
