#include "vexel/platform/VXPVRTC.h"

#include <vector>

namespace vexel {

namespace pvrtc_detail {

bool isPowerOfTwo(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

uint32_t readLittleEndian32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Colour A sits in the low half of the colour word (its lowest bit is the mode flag, so blue has 4
// bits when opaque and 3 when translucent); colour B in the high half.
PVRTCColour colourA(uint32_t word)
{
    if (word & 0x8000) {
        const int b = static_cast<int>((word >> 1) & 0xF);
        return {static_cast<int>((word >> 10) & 0x1F), static_cast<int>((word >> 5) & 0x1F), (b << 1) | (b >> 3), 0xF};
    }
    const int r = static_cast<int>((word >> 8) & 0xF);
    const int g = static_cast<int>((word >> 4) & 0xF);
    const int b = static_cast<int>((word >> 1) & 0x7);
    const int a = static_cast<int>((word >> 12) & 0x7);
    return {(r << 1) | (r >> 3), (g << 1) | (g >> 3), (b << 2) | (b >> 1), a << 1};
}

PVRTCColour colourB(uint32_t word)
{
    if (word & 0x80000000u) {
        return {static_cast<int>((word >> 26) & 0x1F), static_cast<int>((word >> 21) & 0x1F),
                static_cast<int>((word >> 16) & 0x1F), 0xF};
    }
    const int r = static_cast<int>((word >> 24) & 0xF);
    const int g = static_cast<int>((word >> 20) & 0xF);
    const int b = static_cast<int>((word >> 16) & 0xF);
    const int a = static_cast<int>((word >> 28) & 0x7);
    return {(r << 1) | (r >> 3), (g << 1) | (g >> 3), (b << 1) | (b >> 3), a << 1};
}

// Modulation weights in eighths of colour B; -1 marks a pixel of the 2-bit interpolated modes whose
// weight comes from its neighbours, and 'punch' marks the punch-through (transparent) weight.
struct Modulation {
    int weight;
    bool punch;
};

// Modes of a block's stored modulation data.
enum class ModulationMode { Direct, AverageOfFour, Horizontal, Vertical };

struct Block {
    PVRTCColour a, b;
    ModulationMode mode;
    Modulation weights[4][8]; // [y][x]
};

void unpackBlock(const uint8_t* bytes, bool twoBit, Block& block)
{
    uint32_t modulation = readLittleEndian32(bytes);
    const uint32_t colour = readLittleEndian32(bytes + 4);
    block.a = colourA(colour);
    block.b = colourB(colour);
    const bool modeFlag = (colour & 1) != 0;
    if (!twoBit) {
        block.mode = ModulationMode::Direct;
        static const int kStandard[4] = {0, 3, 5, 8};
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int bits = static_cast<int>(modulation & 3);
                modulation >>= 2;
                if (modeFlag) {
                    // Punch-through: the third value is half way and fully transparent.
                    block.weights[y][x] = {bits == 0 ? 0 : bits == 3 ? 8 : 4, bits == 2};
                } else {
                    block.weights[y][x] = {kStandard[bits], false};
                }
            }
        }
        return;
    }
    if (!modeFlag) {
        block.mode = ModulationMode::Direct;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                block.weights[y][x] = {(modulation & 1) ? 8 : 0, false};
                modulation >>= 1;
            }
        }
        return;
    }
    // Interpolated modes: only the checkerboard pixels with x + y even store 2 bits. The low bit of
    // the first stored value (and, for the line modes, of the eleventh) chooses the mode and is then
    // taken from its neighbouring bit.
    if (modulation & 1) {
        block.mode = (modulation & (1u << 20)) ? ModulationMode::Vertical : ModulationMode::Horizontal;
        if (modulation & (1u << 21)) {
            modulation |= 1u << 20;
        } else {
            modulation &= ~(1u << 20);
        }
    } else {
        block.mode = ModulationMode::AverageOfFour;
    }
    if (modulation & 2) {
        modulation |= 1;
    } else {
        modulation &= ~1u;
    }
    static const int kStandard[4] = {0, 3, 5, 8};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (((x ^ y) & 1) == 0) {
                block.weights[y][x] = {kStandard[modulation & 3], false};
                modulation >>= 2;
            } else {
                block.weights[y][x] = {-1, false};
            }
        }
    }
}

uint8_t toByte5(int scaled, int scale)
{
    // scaled is a 5-bit value times scale; widen to 8 bits with rounding.
    return static_cast<uint8_t>((scaled * 255 + (31 * scale) / 2) / (31 * scale));
}

uint8_t toByte4(int scaled, int scale)
{
    return static_cast<uint8_t>((scaled * 255 + (15 * scale) / 2) / (15 * scale));
}

} // namespace pvrtc_detail

size_t pvrtcDataSize(int width, int height, bool do2bitMode)
{
    if (width <= 0 || height <= 0) return 0;
    const int blockWidth = do2bitMode ? 8 : 4;
    const size_t xBlocks = static_cast<size_t>(width / blockWidth < 2 ? 2 : width / blockWidth);
    const size_t yBlocks = static_cast<size_t>(height / 4 < 2 ? 2 : height / 4);
    return xBlocks * yBlocks * 8;
}

uint32_t pvrtcTwiddleUV(uint32_t yBlocks, uint32_t xBlocks, uint32_t y, uint32_t x)
{
    const uint32_t smaller = xBlocks < yBlocks ? xBlocks : yBlocks;
    uint32_t twiddled = 0;
    uint32_t shift = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++shift) {
        if (y & bit) twiddled |= 1u << (2 * shift);
        if (x & bit) twiddled |= 1u << (2 * shift + 1);
    }
    const uint32_t rest = (xBlocks > yBlocks ? x : y) >> shift;
    return twiddled | (rest << (2 * shift));
}

PVRTCColour pvrtcInterpolateColours(const PVRTCColour& p, const PVRTCColour& q, const PVRTCColour& r,
                                    const PVRTCColour& s, int u, int v, int blockWidth)
{
    const int wp = (blockWidth - u) * (4 - v);
    const int wq = u * (4 - v);
    const int wr = (blockWidth - u) * v;
    const int ws = u * v;
    return {p.r * wp + q.r * wq + r.r * wr + s.r * ws, p.g * wp + q.g * wq + r.g * wr + s.g * ws,
            p.b * wp + q.b * wq + r.b * wr + s.b * ws, p.a * wp + q.a * wq + r.a * wr + s.a * ws};
}

int pvrtcDecompress(const uint8_t* blocks, size_t blocksLength, int width, int height, uint8_t* output,
                    bool do2bitMode)
{
    using namespace pvrtc_detail;
    if (!blocks || !output || !isPowerOfTwo(width) || !isPowerOfTwo(height)) return -1;
    if (blocksLength < pvrtcDataSize(width, height, do2bitMode)) return -1;

    const int blockWidth = do2bitMode ? 8 : 4;
    const int xBlocks = width / blockWidth < 2 ? 2 : width / blockWidth;
    const int yBlocks = height / 4 < 2 ? 2 : height / 4;
    std::vector<Block> grid(static_cast<size_t>(xBlocks) * static_cast<size_t>(yBlocks));
    for (int by = 0; by < yBlocks; ++by) {
        for (int bx = 0; bx < xBlocks; ++bx) {
            const uint32_t index = pvrtcTwiddleUV(static_cast<uint32_t>(yBlocks), static_cast<uint32_t>(xBlocks),
                                                  static_cast<uint32_t>(by), static_cast<uint32_t>(bx));
            unpackBlock(blocks + static_cast<size_t>(index) * 8, do2bitMode, grid[static_cast<size_t>(by) * xBlocks + bx]);
        }
    }

    // The grid wraps at its edges: the texture is meant to tile.
    const int gridWidth = xBlocks * blockWidth;
    const int gridHeight = yBlocks * 4;
    auto blockAt = [&](int bx, int by) -> const Block& {
        bx = ((bx % xBlocks) + xBlocks) % xBlocks;
        by = ((by % yBlocks) + yBlocks) % yBlocks;
        return grid[static_cast<size_t>(by) * xBlocks + bx];
    };
    auto storedWeight = [&](int x, int y) -> int {
        x = ((x % gridWidth) + gridWidth) % gridWidth;
        y = ((y % gridHeight) + gridHeight) % gridHeight;
        return blockAt(x / blockWidth, y / 4).weights[y % 4][x % blockWidth].weight;
    };

    const int scale = blockWidth * 4;
    for (int y = 0; y < height; ++y) {
        const int py = y - 2;
        const int by0 = (py >= 0 ? py : py - 3) / 4;
        const int v = py - by0 * 4;
        for (int x = 0; x < width; ++x) {
            const int px = x - blockWidth / 2;
            const int bx0 = (px >= 0 ? px : px - blockWidth + 1) / blockWidth;
            const int u = px - bx0 * blockWidth;
            const Block& p = blockAt(bx0, by0);
            const Block& q = blockAt(bx0 + 1, by0);
            const Block& r = blockAt(bx0, by0 + 1);
            const Block& s = blockAt(bx0 + 1, by0 + 1);
            const PVRTCColour a = pvrtcInterpolateColours(p.a, q.a, r.a, s.a, u, v, blockWidth);
            const PVRTCColour b = pvrtcInterpolateColours(p.b, q.b, r.b, s.b, u, v, blockWidth);

            const Block& own = blockAt(x / blockWidth, y / 4);
            Modulation m = own.weights[y % 4][x % blockWidth];
            if (m.weight < 0) {
                switch (own.mode) {
                case ModulationMode::Horizontal:
                    m.weight = (storedWeight(x - 1, y) + storedWeight(x + 1, y) + 1) / 2;
                    break;
                case ModulationMode::Vertical:
                    m.weight = (storedWeight(x, y - 1) + storedWeight(x, y + 1) + 1) / 2;
                    break;
                default:
                    m.weight = (storedWeight(x - 1, y) + storedWeight(x + 1, y) + storedWeight(x, y - 1) +
                                storedWeight(x, y + 1) + 2) / 4;
                    break;
                }
            }
            const int w = m.weight;
            uint8_t* out = output + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            out[0] = toByte5((a.r * (8 - w) + b.r * w), scale * 8);
            out[1] = toByte5((a.g * (8 - w) + b.g * w), scale * 8);
            out[2] = toByte5((a.b * (8 - w) + b.b * w), scale * 8);
            out[3] = m.punch ? 0 : toByte4((a.a * (8 - w) + b.a * w), scale * 8);
        }
    }
    return width * height / 2;
}

} // namespace vexel
