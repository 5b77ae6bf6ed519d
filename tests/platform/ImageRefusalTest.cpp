#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/platform/ImageFixtures.h"
#include "tests/platform/ImageTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXImage.h"

using namespace vexel;
using namespace vexel_test;

namespace {

constexpr uint32_t kSide = 4096; // kMaxImagePixels is kSide × kSide
static_assert(static_cast<long long>(kSide) * kSide == limits::kMaxImagePixels, "the pictures fill the limit");

std::vector<uint8_t> grey(uint32_t width, uint32_t height, uint32_t rowsHeld)
{
    return image_fixtures::pngDeclaringHeight(
        image_fixtures::png(width, rowsHeld, 0, [](uint32_t, uint8_t* row) { row[0] = 7; }), height);
}

std::vector<uint8_t> deepRgba(uint32_t side)
{
    image_fixtures::PngForm form;
    form.depth = 16;
    return image_fixtures::pngDeclaringHeight(image_fixtures::png(side, 1, form, [](uint32_t, uint8_t* row) {}), side);
}

std::vector<uint8_t> cutInsideThePixels(std::vector<uint8_t> file)
{
    file.resize(file.size() * 2 / 3);
    return file;
}

uint8_t patternByte(uint32_t x, uint32_t y, int c)
{
    return static_cast<uint8_t>(c == 3 ? (x * 7 + y * 3) : (x * (c + 1) + y * (5 - c)));
}

} // namespace

TEST(ImageRefusal, FilesThatDeclareMoreThanTheyHoldAreRefusedWithOneLineNamingThem)
{
    const std::string dir = scratchDir("image-refusal");
    std::vector<uint8_t> tgaShort(18, 0);
    tgaShort[2] = 10, tgaShort[12] = 64, tgaShort[14] = 64, tgaShort[16] = 24;
    tgaShort.insert(tgaShort.end(), {0x7F, 1, 2, 3}); // 128 of the 4,096 pixels
    const std::vector<uint8_t> smallRgba =
        image_fixtures::png(64, 64, 6, [](uint32_t y, uint8_t* row) {
            for (uint32_t x = 0; x < 64 * 4; ++x) row[x] = static_cast<uint8_t>(x * 31 + y * 17);
        }, 0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why; // part of the one line
    };
    const Case cases[] = {
        // Inside the pixel limit, but the bytes end long before the pixels.
        {"short.jpg", image_fixtures::jpegDeclaring(kSide, kSide), "Corrupt JPEG data: premature end"},
        {"short.tif", image_fixtures::tiffDeclaring(kSide, kSide), "the TIFF pixels could not be read"},
        {"short.webp", image_fixtures::webpOneColour(kSide, kSide, 1, 2, 3, 4, true), "the WebP pixels"},
        {"short.png", grey(kSide, kSide, 1), "which its"},
        {"cut.png", cutInsideThePixels(smallRgba), "pngReaderCallback failed"},
        {"short.tga", tgaShort, "ends before its pixels"},
        // Past the pixel limit: the headers alone of the largest sizes the formats can name.
        {"huge.jpg", image_fixtures::jpegDeclaring(16384, 16384), "is over the limit of"},
        {"huge.tif", image_fixtures::tiffDeclaring(16384, 16384), "is over the limit of"},
        {"huge.webp", image_fixtures::webpOneColour(16384, 16384, 1, 2, 3, 4), "is over the limit of"},
        {"huge.png", grey(16384, 16384, 1), "is over the limit of"},
        {"over.png", grey(kSide + 1, kSide, 1), "is over the limit of"},
        // Inside the pixel limit, but sixteen bits a sample: more bytes to inflate than the limit.
        {"deep.png", deepRgba(kSide), "stored sample bytes 134217728 is over the limit"},
        // Inside the pixel limit, but coded in ways that cost more a pixel: their lower limits.
        {"progressive.jpg", image_fixtures::jpegDeclaringSize(image_fixtures::noiseJpeg(16, 16, {2, 10}), 2049, 2048),
         "progressive JPEG pixel count 4196352 is over the limit of 4194304"},
        {"arithmetic.jpg", image_fixtures::jpegDeclaringSize(image_fixtures::noiseJpeg(16, 16, {0, 0, true}), 1025, 1024),
         "arithmetic-coded JPEG pixel count 1049600 is over the limit of 1048576"},
        {"scans.jpg", image_fixtures::noiseJpeg(16, 16, {3, 10}), "more than 32 scans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        writeBytes(path, c.bytes);
        LogCapture logs;
        Image image;
        EXPECT_FALSE(image.initWithImageFile(path));
        EXPECT_EQ(image.getData(), nullptr);
        ASSERT_EQ(LogCapture::lines().size(), 1u);
        EXPECT_TRUE(logs.contains(path)) << LogCapture::lines()[0];
        EXPECT_TRUE(logs.contains(c.why)) << LogCapture::lines()[0];
    }
}

TEST(ImageRefusal, TheLargestPicturesInsideTheLimitLoadWhole)
{
    LogCapture logs;
    // A PNG of every pixel the limit allows, premultiplied as it is read.
    const std::vector<uint8_t> file = image_fixtures::png(kSide, kSide, 6, [](uint32_t y, uint8_t* row) {
        for (uint32_t x = 0; x < kSide; ++x) {
            for (int c = 0; c < 4; ++c) row[x * 4 + c] = patternByte(x, y, c);
        }
    }, 1);
    Image image;
    ASSERT_TRUE(image.initWithImageData(file.data(), static_cast<ssize_t>(file.size())));
    EXPECT_EQ(image.getWidth(), static_cast<int>(kSide));
    EXPECT_EQ(image.getHeight(), static_cast<int>(kSide));
    EXPECT_EQ(image.getDataLen(), limits::kMaxImagePixels * 4);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    for (uint32_t y : {0u, 1u, 2047u, kSide - 1}) {
        for (uint32_t x : {0u, 5u, 3001u, kSide - 1}) {
            const uint8_t* p = image.getData() + (static_cast<size_t>(y) * kSide + x) * 4;
            const unsigned a = patternByte(x, y, 3);
            EXPECT_EQ(p[3], a);
            for (int c = 0; c < 3; ++c) EXPECT_EQ(p[c], (patternByte(x, y, c) * (a + 1)) >> 8) << x << "," << y;
        }
    }

    // A lossless WebP of one colour, whose every pixel the few bytes of the file hold.
    const std::vector<uint8_t> webp = image_fixtures::webpOneColour(kSide, kSide, 10, 20, 30, 40);
    Image one;
    ASSERT_TRUE(one.initWithImageData(webp.data(), static_cast<ssize_t>(webp.size())));
    for (size_t at : {size_t(0), static_cast<size_t>(limits::kMaxImagePixels) - 1}) {
        const uint8_t* p = one.getData() + at * 4;
        EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{10, 20, 30, 40}));
    }
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST(ImageRefusal, JpegsOfEveryCodingLoadInsideTheirLimits)
{
    static_assert(2 + 3 * 10 == limits::kMaxJpegScans, "the progressive files have the most scans");
    const struct {
        const char* name;
        image_fixtures::JpegForm form;
    } cases[] = {
        {"sequential", {}},
        {"progressive", {2, 10}},
        {"arithmetic", {0, 0, true}},
        {"progressive arithmetic", {2, 10, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture logs;
        const std::vector<uint8_t> file = image_fixtures::noiseJpeg(64, 48, c.form);
        Image image;
        ASSERT_TRUE(image.initWithImageData(file.data(), static_cast<ssize_t>(file.size())));
        EXPECT_EQ(image.getWidth(), 64);
        EXPECT_EQ(image.getHeight(), 48);
        EXPECT_EQ(image.getDataLen(), 64 * 48 * 3);
        EXPECT_TRUE(LogCapture::lines().empty());
    }
}

TEST(ImageRefusal, PremultipliedRowsMatchImageMagickInterlacedOrNot)
{
    const std::string dir = scratchDir("image-premultiplied-rows");
    const int width = 61, height = 37;
    const std::string raw = dir + "/pattern.rgba";
    writeBytes(raw, makePattern(width, height));
    const std::string size = "-size " + std::to_string(width) + "x" + std::to_string(height) + " -depth 8 ";
    const std::string reference = dir + "/reference.rgba";
    ASSERT_TRUE(convert(size + "rgba:'" + raw + "' -depth 8 rgba:'" + reference + "'"));
    const std::vector<uint8_t> expected = premultiplied(readBytes(reference));
    for (const char* interlace : {"None", "PNG"}) {
        SCOPED_TRACE(interlace);
        const std::string file = dir + "/pattern-" + interlace + ".png";
        ASSERT_TRUE(convert(size + "rgba:'" + raw + "' -interlace " + interlace + " PNG32:'" + file + "'"));
        const std::vector<uint8_t> bytes = readBytes(file);
        ASSERT_GT(bytes.size(), 28u);
        EXPECT_EQ(bytes[28], std::string(interlace) == "PNG" ? 1 : 0); // the header's interlace method
        Image image;
        ASSERT_TRUE(image.initWithImageFile(file));
        ASSERT_EQ(image.getDataLen(), static_cast<ssize_t>(expected.size()));
        EXPECT_EQ(maxDifference(image.getData(), expected), 0);
    }
}
