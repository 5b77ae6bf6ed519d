#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/platform/GLTextureSampler.h"
#include "vexel/platform/VXATITC.h"
#include "vexel/platform/VXETC1.h"
#include "vexel/platform/VXPVRTC.h"
#include "vexel/platform/VXS3TC.h"

using namespace vexel;

namespace {

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// A colour block: end points c0, c1 and one 2-bit index for every pixel.
std::vector<uint8_t> colourBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    return {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8), static_cast<uint8_t>(c1),
            static_cast<uint8_t>(c1 >> 8), static_cast<uint8_t>(indices), static_cast<uint8_t>(indices >> 8),
            static_cast<uint8_t>(indices >> 16), static_cast<uint8_t>(indices >> 24)};
}

std::vector<uint8_t> pixelOf(const std::vector<uint8_t>& rgba, int index)
{
    return {rgba.begin() + index * 4, rgba.begin() + index * 4 + 4};
}

int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int worst = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

} // namespace

TEST(S3TCDecoder, PaletteArithmeticOfDXT1)
{
    struct Case {
        uint16_t c0, c1;
        int index;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {0x0000, 0xFFFF, 1, {248, 255, 248, 255}},
        {0x0000, 0xFFFF, 2, {124, 127, 124, 255}},
        {0x0000, 0xFFFF, 3, {0, 0, 0, 0}}, // c0 <= c1: transparent black
        {0xF800, 0x001F, 2, {162, 0, 81, 255}},
        {0xF800, 0x001F, 3, {81, 0, 162, 255}},
    };
    for (const Case& c : cases) {
        // Every pixel picks the same palette entry.
        uint32_t indices = 0;
        for (int k = 0; k < 16; ++k) indices |= static_cast<uint32_t>(c.index) << (2 * k);
        std::vector<uint8_t> out(4 * 4 * 4, 0xAA);
        ASSERT_TRUE(s3tcDecode(colourBlock(c.c0, c.c1, indices).data(), 8, out.data(), 4, 4, S3TCDecodeFlag::DXT1));
        EXPECT_EQ(pixelOf(out, 0), c.rgba) << std::hex << c.c0 << " " << c.c1 << " index " << c.index;
        EXPECT_EQ(pixelOf(out, 15), c.rgba);
    }
}

TEST(S3TCDecoder, DXT5AlphaPaletteAndDXT3ExplicitAlpha)
{
    // a0 = a1 = 100: all eight indices give 100. a0 = 0, a1 = 255 (a0 < a1): index 6 is 0, 7 is 255.
    for (int index = 0; index < 8; ++index) {
        uint64_t bits = 0;
        for (int k = 0; k < 16; ++k) bits |= static_cast<uint64_t>(index) << (16 + 3 * k);
        std::vector<uint8_t> block(16);
        for (int i = 2; i < 8; ++i) block[i] = static_cast<uint8_t>(bits >> (8 * i));
        block[0] = block[1] = 100;
        uint8_t alphas[16];
        s3tcDecodeInterpolatedAlpha(block.data(), alphas);
        EXPECT_EQ(alphas[5], 100);
        block[0] = 0;
        block[1] = 255;
        s3tcDecodeInterpolatedAlpha(block.data(), alphas);
        if (index == 6) {
            EXPECT_EQ(alphas[5], 0);
        }
        if (index == 7) {
            EXPECT_EQ(alphas[5], 255);
        }
        if (index == 2) {
            EXPECT_EQ(alphas[5], 255 / 5);
        }
    }
    std::vector<uint8_t> explicitAlpha = {0x10, 0x32, 0, 0, 0, 0, 0, 0xF0};
    uint8_t alphas[16];
    s3tcDecodeExplicitAlpha(explicitAlpha.data(), alphas);
    EXPECT_EQ(alphas[0], 0);
    EXPECT_EQ(alphas[1], 17);
    EXPECT_EQ(alphas[3], 51);
    EXPECT_EQ(alphas[15], 255);
}

TEST(S3TCDecoder, DecodesWholeBlocksOnlyAndRefusesShortData)
{
    std::vector<uint8_t> blocks = randomBytes(64, 1);
    std::vector<uint8_t> out(6 * 2 * 4, 0xAA);
    EXPECT_TRUE(s3tcDecode(blocks.data(), blocks.size(), out.data(), 6, 2, S3TCDecodeFlag::DXT1));
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0xAA)); // height 2: nothing

    // 6 x 5: one block; columns 4-5 and row 4 keep the caller's bytes.
    std::vector<uint8_t> partial(6 * 5 * 4, 0xAA);
    EXPECT_TRUE(s3tcDecode(blocks.data(), 8, partial.data(), 6, 5, S3TCDecodeFlag::DXT1));
    EXPECT_EQ(pixelOf(partial, 4), std::vector<uint8_t>(4, 0xAA));
    EXPECT_EQ(pixelOf(partial, 4 * 6), std::vector<uint8_t>(4, 0xAA));

    std::vector<uint8_t> big(8 * 8 * 4, 0xAA);
    EXPECT_FALSE(s3tcDecode(blocks.data(), 63, big.data(), 8, 8, S3TCDecodeFlag::DXT5));
    EXPECT_EQ(big, std::vector<uint8_t>(big.size(), 0xAA));
}

TEST(S3TCDecoder, MatchesTheGLDriversDecoder)
{
    vexel_test::GLTextureSampler gl;
    ASSERT_TRUE(gl.ok());
    if (!gl.hasExtension("GL_EXT_texture_compression_s3tc")) GTEST_SKIP() << "driver without S3TC";
    struct Kind {
        S3TCDecodeFlag flag;
        GLenum format;
    };
    const Kind kinds[] = {{S3TCDecodeFlag::DXT1, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
                          {S3TCDecodeFlag::DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT},
                          {S3TCDecodeFlag::DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}};
    for (const Kind& kind : kinds) {
        const int w = 32, h = 16;
        std::vector<uint8_t> blocks = randomBytes(s3tcDecodedBlocksSize(w, h, kind.flag), 7 + static_cast<int>(kind.flag));
        std::vector<uint8_t> ours(w * h * 4);
        ASSERT_TRUE(s3tcDecode(blocks.data(), blocks.size(), ours.data(), w, h, kind.flag));
        std::vector<uint8_t> theirs = gl.sampleCompressed(kind.format, blocks.data(), blocks.size(), w, h);
        ASSERT_EQ(theirs.size(), ours.size());
        // Our thirds are 21/64 and end points are not bit-replicated in red and blue: a few levels off.
        EXPECT_LE(maxDifference(ours, theirs), 12) << "DXT" << static_cast<int>(kind.flag);
    }
}

TEST(ATITCDecoder, PaletteInBothModes)
{
    // End point 0 = 0x000F (mode bit clear): byte 0 = 15 << 3 = 120; end point 1 = 0xF800: byte 2 = 248.
    uint32_t indices = 0 | (1u << 2) | (2u << 4) | (3u << 6);
    std::vector<uint8_t> out(16 * 4);
    ASSERT_TRUE(atitcDecode(colourBlock(0x000F, 0xF800, indices).data(), 8, out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB));
    EXPECT_EQ(pixelOf(out, 0), (std::vector<uint8_t>{120, 0, 0, 255}));
    EXPECT_EQ(pixelOf(out, 1), (std::vector<uint8_t>{(2 * 120 * 21) >> 6, 0, (248 * 21) >> 6, 255}));
    EXPECT_EQ(pixelOf(out, 2), (std::vector<uint8_t>{(120 * 21) >> 6, 0, (2 * 248 * 21) >> 6, 255}));
    EXPECT_EQ(pixelOf(out, 3), (std::vector<uint8_t>{0, 0, 248, 255}));
    // End point 0 widens green from bits 4-9, so its bit 4 counts twice: 0x001F gives green 4.
    ASSERT_TRUE(atitcDecode(colourBlock(0x001F, 0xF800, 0).data(), 8, out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB));
    EXPECT_EQ(pixelOf(out, 0), (std::vector<uint8_t>{248, 4, 0, 255}));

    // Mode bit set: transparent black, c0 - c1 / 4 (no clamping, the borrow runs from red into blue), c0, c1.
    // c0 = 0x8000 | red 8 (<< 3 = 64); c1 = red 31 (248): 64 - 62 = 2.
    ASSERT_TRUE(atitcDecode(colourBlock(0x8008, 0x001F, indices).data(), 8, out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB));
    EXPECT_EQ(pixelOf(out, 0), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(pixelOf(out, 1), (std::vector<uint8_t>{2, 0, 0, 255}));
    EXPECT_EQ(pixelOf(out, 2), (std::vector<uint8_t>{64, 0, 0, 255}));
    EXPECT_EQ(pixelOf(out, 3), (std::vector<uint8_t>{248, 0, 0, 255}));
    // c0 red 0, c1 red 248: 0 - 62 wraps to 194 and borrows one from blue (0 - 1 = 255).
    ASSERT_TRUE(atitcDecode(colourBlock(0x8000, 0x001F, indices).data(), 8, out.data(), 4, 4, ATITCDecodeFlag::ATC_RGB));
    EXPECT_EQ(pixelOf(out, 1), (std::vector<uint8_t>{194, 0, 255, 255}));

    std::vector<uint8_t> big(8 * 8 * 4, 0xAA);
    std::vector<uint8_t> blocks = randomBytes(64, 3);
    EXPECT_FALSE(atitcDecode(blocks.data(), 63, big.data(), 8, 8, ATITCDecodeFlag::ATC_INTERPOLATED_ALPHA));
    EXPECT_TRUE(atitcDecode(blocks.data(), 64, big.data(), 8, 8, ATITCDecodeFlag::ATC_INTERPOLATED_ALPHA));
}

namespace {

// Random ETC1 blocks whose differential colours stay in range (the format leaves overflow open).
std::vector<uint8_t> validETC1Blocks(size_t count, uint32_t seed)
{
    std::vector<uint8_t> blocks = randomBytes(count * 8, seed);
    for (size_t i = 0; i < count; ++i) {
        uint8_t* b = blocks.data() + i * 8;
        if (!(b[3] & 2)) continue;
        for (int c = 0; c < 3; ++c) {
            const int base = b[c] >> 3;
            const int delta = static_cast<int8_t>(static_cast<uint8_t>(b[c] << 5)) >> 5;
            if (base + delta < 0 || base + delta > 31) b[c] = static_cast<uint8_t>(b[c] & 0xF8);
        }
    }
    return blocks;
}

} // namespace

TEST(ETC1Decoder, MatchesTheGLDriversDecoder)
{
    vexel_test::GLTextureSampler gl;
    ASSERT_TRUE(gl.ok());
    if (!gl.hasExtension("GL_OES_compressed_ETC1_RGB8_texture")) GTEST_SKIP() << "driver without ETC1";
    const int w = 32, h = 16;
    std::vector<uint8_t> blocks = validETC1Blocks(w / 4 * h / 4, 11);
    std::vector<uint8_t> ours(w * h * 3);
    ASSERT_EQ(etc1DecodeImage(blocks.data(), blocks.size(), ours.data(), w, h, 3, w * 3), 0);
    std::vector<uint8_t> theirs = gl.sampleCompressed(GL_ETC1_RGB8_OES, blocks.data(), blocks.size(), w, h);
    ASSERT_EQ(theirs.size(), static_cast<size_t>(w * h * 4));
    int mismatches = 0;
    for (int i = 0; i < w * h; ++i) {
        for (int c = 0; c < 3; ++c) mismatches += ours[i * 3 + c] != theirs[i * 4 + c];
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ETC1Decoder, ClipsEdgeBlocksPacksRGB565AndChecksItsArguments)
{
    std::vector<uint8_t> blocks = validETC1Blocks(4, 5);
    uint8_t out[8 * 8 * 3];
    EXPECT_EQ(etc1DecodeImage(blocks.data(), blocks.size(), out, 6, 6, 4, 6 * 4), -1);

    // 6 x 6 in rows of 8 pixels: exactly 36 pixels are written, the rest keeps its bytes.
    std::memset(out, 0xAA, sizeof out);
    ASSERT_EQ(etc1DecodeImage(blocks.data(), blocks.size(), out, 6, 6, 3, 8 * 3), 0);
    int untouched = 0;
    for (size_t i = 0; i < sizeof out / 3; ++i) untouched += out[i * 3] == 0xAA && out[i * 3 + 1] == 0xAA && out[i * 3 + 2] == 0xAA;
    EXPECT_GE(untouched, 64 - 36);
    for (int y = 0; y < 8; ++y) {
        for (int x = 6; x < 8; ++x) EXPECT_EQ(out[(y * 8 + x) * 3], 0xAA);
    }
    for (int x = 0; x < 8; ++x) EXPECT_EQ(out[(6 * 8 + x) * 3 + 1], 0xAA);

    uint8_t rgb[4 * 4 * 3];
    uint8_t packed[4 * 4 * 2];
    ASSERT_EQ(etc1DecodeImage(blocks.data(), 8, rgb, 4, 4, 3, 12), 0);
    ASSERT_EQ(etc1DecodeImage(blocks.data(), 8, packed, 4, 4, 2, 8), 0);
    for (int i = 0; i < 16; ++i) {
        const uint16_t expected = static_cast<uint16_t>(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
        EXPECT_EQ(packed[i * 2] | (packed[i * 2 + 1] << 8), expected);
    }

    EXPECT_EQ(etc1DecodeImage(blocks.data(), 31, out, 8, 8, 3, 24), -1); // needs 4 blocks
    EXPECT_EQ(etc1DecodeImage(blocks.data(), blocks.size(), out, 8, 8, 3, 23), -1);
    EXPECT_EQ(etc1DecodeImage(nullptr, 0, out, 8, 0, 3, 24), 0);
}

TEST(ETC1Decoder, PkmHeaderValidity)
{
    auto header = [](const char* magic, const char* version, int format, int ew, int eh, int w, int h) {
        std::vector<uint8_t> v(16);
        std::memcpy(v.data(), magic, 4);
        std::memcpy(v.data() + 4, version, 2);
        const int fields[] = {format, ew, eh, w, h};
        for (int i = 0; i < 5; ++i) {
            v[6 + 2 * i] = static_cast<uint8_t>(fields[i] >> 8);
            v[7 + 2 * i] = static_cast<uint8_t>(fields[i]);
        }
        return v;
    };
    EXPECT_TRUE(etc1PkmIsValid(header("PKM ", "10", 0, 64, 32, 62, 32).data()));
    EXPECT_EQ(etc1PkmGetWidth(header("PKM ", "10", 0, 64, 32, 62, 31).data()), 62u);
    EXPECT_EQ(etc1PkmGetHeight(header("PKM ", "10", 0, 64, 32, 62, 31).data()), 31u);
    EXPECT_FALSE(etc1PkmIsValid(header("PKM ", "10", 0, 68, 32, 64, 32).data()));
    EXPECT_FALSE(etc1PkmIsValid(header("PKM ", "10", 0, 60, 32, 64, 32).data()));
    EXPECT_FALSE(etc1PkmIsValid(header("PKM ", "20", 0, 64, 32, 64, 32).data()));
    EXPECT_FALSE(etc1PkmIsValid(header("PKM ", "10", 1, 64, 32, 64, 32).data()));
    EXPECT_FALSE(etc1PkmIsValid(header("PKX ", "10", 0, 64, 32, 64, 32).data()));
}

TEST(PVRTCDecoder, TwiddlesBlockIndices)
{
    // Square grids interleave x and y with y in the low bit.
    EXPECT_EQ(pvrtcTwiddleUV(4, 4, 0, 1), 2u);
    EXPECT_EQ(pvrtcTwiddleUV(4, 4, 1, 0), 1u);
    EXPECT_EQ(pvrtcTwiddleUV(4, 4, 3, 3), 15u);
    EXPECT_EQ(pvrtcTwiddleUV(4, 4, 2, 1), 6u);
    // A wide grid (8 x 2): one interleaved bit pair, then x's high bits.
    EXPECT_EQ(pvrtcTwiddleUV(2, 8, 1, 5), (2u << 2) | 2u | 1u);
    // A tall grid (2 x 8): y's high bits follow.
    EXPECT_EQ(pvrtcTwiddleUV(8, 2, 5, 1), (2u << 2) | 2u | 1u);
}

namespace {

// A PVRTC block with both colours opaque: a = (r, g, b4) in colour A's layout, b in colour B's.
std::vector<uint8_t> pvrtcBlock(uint32_t modulation, int ra, int ga, int ba4, int rb, int gb, int bb, bool modeFlag)
{
    const uint32_t colour = 0x8000u | (static_cast<uint32_t>(ra) << 10) | (static_cast<uint32_t>(ga) << 5) |
                            (static_cast<uint32_t>(ba4) << 1) | (modeFlag ? 1u : 0u) | 0x80000000u |
                            (static_cast<uint32_t>(rb) << 26) | (static_cast<uint32_t>(gb) << 21) |
                            (static_cast<uint32_t>(bb) << 16);
    std::vector<uint8_t> v(8);
    for (int i = 0; i < 4; ++i) {
        v[i] = static_cast<uint8_t>(modulation >> (8 * i));
        v[4 + i] = static_cast<uint8_t>(colour >> (8 * i));
    }
    return v;
}

std::vector<uint8_t> repeated(const std::vector<uint8_t>& block, size_t count)
{
    std::vector<uint8_t> v;
    for (size_t i = 0; i < count; ++i) v.insert(v.end(), block.begin(), block.end());
    return v;
}

} // namespace

TEST(PVRTCDecoder, UniformBlocksGiveTheirColoursByModulation)
{
    // Colour A white-ish red (31, 0, 0), colour B blue (0, 0, 31); every pixel modulated the same.
    struct Case {
        uint32_t modulation;
        bool modeFlag;
        std::vector<uint8_t> rgba;
    };
    const Case cases[] = {
        {0x00000000, false, {255, 0, 0, 255}},
        {0xFFFFFFFF, false, {0, 0, 255, 255}},
        {0x55555555, false, {159, 0, 96, 255}},  // 3/8 towards B
        {0xAAAAAAAA, true, {128, 0, 128, 0}},    // punch-through: half way, transparent
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data = repeated(pvrtcBlock(c.modulation, 31, 0, 0, 0, 0, 31, c.modeFlag), 4);
        std::vector<uint8_t> out(8 * 8 * 4);
        ASSERT_EQ(pvrtcDecompress(data.data(), data.size(), 8, 8, out.data(), false), 32);
        EXPECT_EQ(pixelOf(out, 0), c.rgba) << std::hex << c.modulation;
        EXPECT_EQ(pixelOf(out, 63), c.rgba);
    }
    // 2 bits a pixel, direct modulation: 1 bit per pixel, all set gives colour B.
    std::vector<uint8_t> data = repeated(pvrtcBlock(0xFFFFFFFF, 31, 0, 0, 0, 31, 0, false), 4);
    std::vector<uint8_t> out(16 * 8 * 4);
    ASSERT_EQ(pvrtcDecompress(data.data(), data.size(), 16, 8, out.data(), true), 64);
    EXPECT_EQ(pixelOf(out, 17), (std::vector<uint8_t>{0, 255, 0, 255}));
}

TEST(PVRTCDecoder, RefusesShortDataAndOtherSizesThanPowersOfTwo)
{
    std::vector<uint8_t> data(32);
    std::vector<uint8_t> out(12 * 8 * 4, 0xAA);
    EXPECT_EQ(pvrtcDecompress(data.data(), 31, 8, 8, out.data(), false), -1);
    EXPECT_EQ(pvrtcDecompress(data.data(), data.size(), 12, 8, out.data(), false), -1);
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), 0xAA));
    // A 4 x 4 image still reads a grid of 2 x 2 blocks.
    EXPECT_EQ(pvrtcDataSize(4, 4, false), 32u);
    EXPECT_EQ(pvrtcDataSize(8, 4, true), 32u);
    EXPECT_EQ(pvrtcDecompress(data.data(), data.size(), 4, 4, out.data(), false), 8);
}
