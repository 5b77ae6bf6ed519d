#pragma once

#include <cstddef>
#include <cstdint>

namespace vexel {

// Bytes of PVRTC data for an image: blocks of 4 x 4 (4 bits a pixel) or 8 x 4 (2 bits) pixels, at
// least 2 x 2 of them, 8 bytes each.
size_t pvrtcDataSize(int width, int height, bool do2bitMode);

// Decodes PVRTC (version 1) data into RGBA8888 pixels, rows of width pixels, top row first; output
// holds width x height x 4 bytes. Width and height must be powers of two and the data at least
// pvrtcDataSize bytes long; otherwise nothing is written and the answer is -1. On success the answer
// is width x height / 2.
int pvrtcDecompress(const uint8_t* blocks, size_t blocksLength, int width, int height, uint8_t* output,
                    bool do2bitMode);

// The index of block (x, y) in a grid of xBlocks x yBlocks blocks stored in twiddled order: the bits
// of x and y interleaved (y in the lower bit of each pair) up to the smaller dimension, then the
// remaining high bits of the larger coordinate.
uint32_t pvrtcTwiddleUV(uint32_t yBlocks, uint32_t xBlocks, uint32_t y, uint32_t x);

// A colour of the low-resolution images: red, green, blue in 5 bits, alpha in 4.
struct PVRTCColour {
    int r, g, b, a;
};

// Bilinear upscaling of the four block colours around a pixel: p top-left, q top-right, r
// bottom-left, s bottom-right; u and v are the pixel's offsets from p's centre, in units of 1 /
// blockWidth across and 1 / 4 down. The result is in 1 / (blockWidth x 4) units of the inputs.
PVRTCColour pvrtcInterpolateColours(const PVRTCColour& p, const PVRTCColour& q, const PVRTCColour& r,
                                    const PVRTCColour& s, int u, int v, int blockWidth);

} // namespace vexel
