#include "vexel/platform/VXATITC.h"

#include <cstring>

#include "vexel/platform/VXS3TC.h"

namespace vexel {

namespace atitc_detail {

// Colours are packed as in memory on a little-endian word: byte 0 in the low bits.
uint32_t pack(uint32_t b0, uint32_t b1, uint32_t b2)
{
    return (b0 & 0xFF) | ((b1 & 0xFF) << 8) | ((b2 & 0xFF) << 16);
}

uint32_t widenEndPoint0(uint32_t v)
{
    return pack((v & 0x1F) << 3, (((v >> 4) & 0x3F) << 2) | ((v >> 8) & 0x3), ((v >> 10) & 0x1F) << 3);
}

uint32_t widenEndPoint1(uint32_t v)
{
    return pack((v & 0x1F) << 3, (((v >> 5) & 0x3F) << 2) | ((v >> 9) & 0x3), ((v >> 11) & 0x1F) << 3);
}

uint32_t interpolate(uint32_t c0, uint32_t c1, int w0, int w1)
{
    const uint32_t b0 = ((w0 * (c0 & 0xFF) + w1 * (c1 & 0xFF)) * 21) >> 6;
    const uint32_t b1 = ((w0 * ((c0 >> 8) & 0xFF) + w1 * ((c1 >> 8) & 0xFF)) * 21) >> 6;
    const uint32_t b2 = ((w0 * ((c0 >> 16) & 0xFF) + w1 * ((c1 >> 16) & 0xFF)) * 21) >> 6;
    return pack(b0, b1, b2);
}

// c0 - c1 / 4 as the format's hardware does it: on the packed red-and-blue word and on the green
// byte, without clamping, so a borrow out of red runs into blue.
uint32_t subtractQuarter(uint32_t c0, uint32_t c1)
{
    const uint32_t redBlue = ((c0 & 0x00FF00FF) - ((c1 & 0x00FF00FF) >> 2 & 0x003F003F)) & 0x00FF00FF;
    const uint32_t green = ((c0 & 0x0000FF00) - ((c1 & 0x0000FF00) >> 2 & 0x00003F00)) & 0x0000FF00;
    return redBlue | green;
}

} // namespace atitc_detail

size_t atitcBlockSize(ATITCDecodeFlag type)
{
    return type == ATITCDecodeFlag::ATC_RGB ? 8u : 16u;
}

size_t atitcDecodedBlocksSize(int width, int height, ATITCDecodeFlag type)
{
    if (width < 4 || height < 4) return 0;
    return static_cast<size_t>(width / 4) * static_cast<size_t>(height / 4) * atitcBlockSize(type);
}

void atitcDecodeBlock(const uint8_t* block, uint8_t* output, int rowPixels, ATITCDecodeFlag type)
{
    using namespace atitc_detail;
    uint8_t alphas[16];
    const uint8_t* colourBlock = block;
    if (type == ATITCDecodeFlag::ATC_EXPLICIT_ALPHA) {
        s3tcDecodeExplicitAlpha(block, alphas);
        colourBlock = block + 8;
    } else if (type == ATITCDecodeFlag::ATC_INTERPOLATED_ALPHA) {
        s3tcDecodeInterpolatedAlpha(block, alphas);
        colourBlock = block + 8;
    } else {
        std::memset(alphas, 255, sizeof alphas);
    }

    const uint32_t raw0 = colourBlock[0] | (colourBlock[1] << 8);
    const uint32_t raw1 = colourBlock[2] | (colourBlock[3] << 8);
    const uint32_t indices = static_cast<uint32_t>(colourBlock[4]) | (static_cast<uint32_t>(colourBlock[5]) << 8) |
                             (static_cast<uint32_t>(colourBlock[6]) << 16) |
                             (static_cast<uint32_t>(colourBlock[7]) << 24);
    const uint32_t c0 = widenEndPoint0(raw0);
    const uint32_t c1 = widenEndPoint1(raw1);
    uint32_t palette[4];
    bool firstIsTransparent = false;
    if (raw0 & 0x8000) {
        palette[0] = 0;
        palette[1] = subtractQuarter(c0, c1);
        palette[2] = c0;
        palette[3] = c1;
        firstIsTransparent = true;
    } else {
        palette[0] = c0;
        palette[1] = interpolate(c0, c1, 2, 1);
        palette[2] = interpolate(c0, c1, 1, 2);
        palette[3] = c1;
    }

    for (int k = 0; k < 16; ++k) {
        const int index = (indices >> (2 * k)) & 0x3;
        uint8_t* px = output + (static_cast<size_t>(k / 4) * static_cast<size_t>(rowPixels) + static_cast<size_t>(k % 4)) * 4;
        if (index == 0 && firstIsTransparent) {
            px[0] = px[1] = px[2] = px[3] = 0;
            continue;
        }
        px[0] = static_cast<uint8_t>(palette[index]);
        px[1] = static_cast<uint8_t>(palette[index] >> 8);
        px[2] = static_cast<uint8_t>(palette[index] >> 16);
        px[3] = alphas[k];
    }
}

bool atitcDecode(const uint8_t* blocks, size_t blocksLength, uint8_t* output, int width, int height,
                 ATITCDecodeFlag type)
{
    return s3tcWalkBlocks(blocks, blocksLength, output, width, height, atitcBlockSize(type),
                          [type](const uint8_t* block, uint8_t* square, int rowPixels) {
                              atitcDecodeBlock(block, square, rowPixels, type);
                          });
}

} // namespace vexel
