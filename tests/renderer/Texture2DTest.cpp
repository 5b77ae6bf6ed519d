#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "RendererTestSupport.h"
#include "vexel/core/VXGPUTextureSupport.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLStateCache.h"

using namespace vexel;
using PF = Texture2D::PixelFormat;

namespace {

class Texture2DTest : public vexel_test::RendererGLTest {
protected:
    void TearDown() override
    {
        Texture2D::setDefaultAlphaPixelFormat(PF::AUTO);
        vexel_test::RendererGLTest::TearDown();
    }

    // Draws the texture over the whole frame buffer and answers the pixel in its middle.
    std::array<uint8_t, 4> sampled(Texture2D* texture)
    {
        glDisable(GL_BLEND);
        texture->drawInRect(Rect(-1, -1, 2, 2));
        return pixel(kSize / 2, kSize / 2);
    }

    static Image* rgbaImage(int width, int height, Color4B color)
    {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        auto* image = new Image;
        EXPECT_TRUE(image->initWithRawData(pixels.data(), ssize_t(pixels.size()), width, height, 8, false));
        image->autorelease();
        return image;
    }
};

struct ConversionCase {
    PF source;
    std::vector<uint8_t> in;
    PF target;
    std::vector<uint8_t> out;
};

uint16_t shortOf(const std::vector<uint8_t>& bytes, size_t index)
{
    uint16_t value;
    std::memcpy(&value, bytes.data() + 2 * index, 2);
    return value;
}

TEST(Texture2DConversion, ConvertsEverySupportedPairPerPixel)
{
    // Grey of (200, 100, 50): (299*200 + 587*100 + 114*50 + 500) / 1000 = 124.
    const ConversionCase cases[] = {
        {PF::RGBA8888, {200, 100, 50, 128}, PF::RGB888, {200, 100, 50}},
        {PF::RGBA8888, {200, 100, 50, 128}, PF::A8, {128}},
        {PF::RGBA8888, {200, 100, 50, 128}, PF::I8, {124}},
        {PF::RGBA8888, {200, 100, 50, 128}, PF::AI88, {124, 128}},
        {PF::RGB888, {200, 100, 50}, PF::RGBA8888, {200, 100, 50, 255}},
        {PF::RGB888, {200, 100, 50}, PF::AI88, {124, 255}},
        {PF::I8, {90}, PF::RGBA8888, {90, 90, 90, 255}},
        {PF::I8, {90}, PF::AI88, {90, 255}},
        {PF::AI88, {90, 40}, PF::RGBA8888, {90, 90, 90, 40}},
        {PF::AI88, {90, 40}, PF::A8, {40}},
        {PF::AI88, {90, 40}, PF::I8, {90}},
    };
    for (const ConversionCase& c : cases) {
        unsigned char* out = nullptr;
        size_t outLen = 0;
        EXPECT_EQ(Texture2D::convertDataToFormat(c.in.data(), c.in.size(), c.source, c.target, &out, &outLen), c.target);
        EXPECT_EQ(std::vector<uint8_t>(out, out + outLen), c.out) << int(c.source) << " -> " << int(c.target);
        delete[] out;
    }
}

TEST(Texture2DConversion, PacksSixteenBitFormats)
{
    const std::vector<uint8_t> rgba = {200, 100, 50, 128};
    struct Case {
        PF target;
        uint16_t expected;
    } cases[] = {
        {PF::RGB565, uint16_t((200 >> 3) << 11 | (100 >> 2) << 5 | (50 >> 3))},
        {PF::RGBA4444, uint16_t((200 >> 4) << 12 | (100 >> 4) << 8 | (50 >> 4) << 4 | (128 >> 4))},
        {PF::RGB5A1, uint16_t((200 >> 3) << 11 | (100 >> 3) << 6 | (50 >> 3) << 1 | 1)},
    };
    for (const Case& c : cases) {
        unsigned char* out = nullptr;
        size_t outLen = 0;
        Texture2D::convertDataToFormat(rgba.data(), rgba.size(), PF::RGBA8888, c.target, &out, &outLen);
        ASSERT_EQ(outLen, 2u);
        EXPECT_EQ(shortOf(std::vector<uint8_t>(out, out + 2), 0), c.expected) << int(c.target);
        delete[] out;
    }
    // Grey sources fill all three colour fields, with the alpha nibble or bit full.
    const std::vector<uint8_t> grey = {255};
    unsigned char* out = nullptr;
    size_t outLen = 0;
    Texture2D::convertDataToFormat(grey.data(), grey.size(), PF::I8, PF::RGBA4444, &out, &outLen);
    EXPECT_EQ(shortOf(std::vector<uint8_t>(out, out + 2), 0), 0xFFFF);
    delete[] out;
}

// What a pixel of each format holds, read and written the plain way, one component at a time.
struct Rgba {
    unsigned r, g, b, a;
};

Rgba referenceRead(PF format, const uint8_t* in)
{
    switch (format) {
    case PF::I8: return {in[0], in[0], in[0], 255};
    case PF::AI88: return {in[0], in[0], in[0], in[1]};
    case PF::RGB888: return {in[0], in[1], in[2], 255};
    default: return {in[0], in[1], in[2], in[3]};
    }
}

std::vector<uint8_t> referenceWrite(PF format, Rgba p)
{
    const auto grey = static_cast<uint8_t>((299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000);
    const auto bits = [](unsigned value, int keep, int shift) { return (value >> (8 - keep)) << shift; };
    const auto bytesOf = [](unsigned value) {
        const auto packed = static_cast<uint16_t>(value);
        std::vector<uint8_t> out(2);
        std::memcpy(out.data(), &packed, 2);
        return out;
    };
    switch (format) {
    case PF::RGBA8888: return {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b), uint8_t(p.a)};
    case PF::RGB888: return {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b)};
    case PF::A8: return {uint8_t(p.a)};
    case PF::I8: return {grey};
    case PF::AI88: return {grey, uint8_t(p.a)};
    case PF::RGB565: return bytesOf(bits(p.r, 5, 11) | bits(p.g, 6, 5) | bits(p.b, 5, 0));
    case PF::RGBA4444: return bytesOf(bits(p.r, 4, 12) | bits(p.g, 4, 8) | bits(p.b, 4, 4) | bits(p.a, 4, 0));
    case PF::RGB5A1: return bytesOf(bits(p.r, 5, 11) | bits(p.g, 5, 6) | bits(p.b, 5, 1) | bits(p.a, 1, 0));
    default: return {};
    }
}

TEST(Texture2DConversion, EveryPairMatchesThePlainConversionOverManyPixels)
{
    const PF sources[] = {PF::I8, PF::AI88, PF::RGB888, PF::RGBA8888};
    const PF targets[] = {PF::RGBA8888, PF::RGB888, PF::RGB565, PF::A8,      PF::I8,
                          PF::AI88,     PF::RGBA4444, PF::RGB5A1};
    const std::vector<PF> grey = {PF::RGBA8888, PF::RGB888, PF::RGB565, PF::AI88, PF::RGBA4444, PF::RGB5A1};
    const std::vector<PF> greyAlpha = {PF::RGBA8888, PF::RGB888, PF::RGB565, PF::A8, PF::I8, PF::RGBA4444, PF::RGB5A1};
    const std::vector<PF> rgb = {PF::RGBA8888, PF::RGB565, PF::I8, PF::AI88, PF::RGBA4444, PF::RGB5A1};
    const std::vector<PF> rgba = {PF::RGB888, PF::RGB565, PF::A8, PF::I8, PF::AI88, PF::RGBA4444, PF::RGB5A1};
    // 97 pixels: the edges of every field's rounding (0, 7, 8, 127, 128, 248, 255) and then more.
    const uint8_t edges[] = {0, 1, 3, 4, 7, 8, 15, 16, 127, 128, 129, 247, 248, 251, 252, 254, 255};
    std::vector<uint8_t> bytes(97 * 4);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = i < sizeof edges * 4 ? edges[(i * 5) % sizeof edges] : static_cast<uint8_t>(i * 37 + 11);
    }
    int pairs = 0;
    for (PF source : sources) {
        const std::vector<PF>& supported =
            source == PF::I8 ? grey : source == PF::AI88 ? greyAlpha : source == PF::RGB888 ? rgb : rgba;
        const size_t inBytes = Texture2D::getBitsPerPixelForFormat(source) / 8;
        const size_t pixels = bytes.size() / 4;
        for (PF target : targets) {
            SCOPED_TRACE(std::to_string(int(source)) + " -> " + std::to_string(int(target)));
            unsigned char* out = nullptr;
            size_t outLen = 0;
            const PF made = Texture2D::convertDataToFormat(bytes.data(), pixels * inBytes, source, target, &out, &outLen);
            if (std::find(supported.begin(), supported.end(), target) == supported.end()) {
                EXPECT_EQ(made, source);
                EXPECT_EQ(out, bytes.data());
                continue;
            }
            ++pairs;
            ASSERT_EQ(made, target);
            std::vector<uint8_t> expected;
            for (size_t p = 0; p < pixels; ++p) {
                const std::vector<uint8_t> one = referenceWrite(target, referenceRead(source, bytes.data() + p * inBytes));
                expected.insert(expected.end(), one.begin(), one.end());
            }
            EXPECT_EQ(std::vector<uint8_t>(out, out + outLen), expected);
            delete[] out;
        }
    }
    EXPECT_EQ(pairs, 26);
}

TEST(Texture2DConversion, KeepsDataForUnsupportedPairsAndIgnoresATrailingPartialPixel)
{
    const std::vector<uint8_t> grey = {1, 2, 3};
    unsigned char* out = nullptr;
    size_t outLen = 0;
    EXPECT_EQ(Texture2D::convertDataToFormat(grey.data(), grey.size(), PF::I8, PF::A8, &out, &outLen), PF::I8);
    EXPECT_EQ(out, grey.data());
    EXPECT_EQ(Texture2D::convertDataToFormat(grey.data(), grey.size(), PF::RGB565, PF::RGBA8888, &out, &outLen),
              PF::RGB565);
    EXPECT_EQ(Texture2D::convertDataToFormat(grey.data(), grey.size(), PF::I8, PF::AUTO, &out, &outLen), PF::I8);

    const std::vector<uint8_t> rgba = {10, 20, 30, 40, 50, 60, 70}; // one pixel and three bytes
    EXPECT_EQ(Texture2D::convertDataToFormat(rgba.data(), rgba.size(), PF::RGBA8888, PF::RGB888, &out, &outLen),
              PF::RGB888);
    EXPECT_EQ(std::vector<uint8_t>(out, out + outLen), (std::vector<uint8_t>{10, 20, 30}));
    delete[] out;
}

TEST(Texture2DFormats, NamesAndBitsPerPixel)
{
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PF::AUTO), 0u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PF::NONE), 0u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PF::RGB565), 16u);
    EXPECT_EQ(Texture2D::getPixelFormatInfoMap().size(), 13u);
}

TEST_F(Texture2DTest, UploadsEveryUncompressedFormatOfTheTable)
{
    struct Case {
        PF format;
        std::vector<uint8_t> pixel; // one pixel, repeated over 2 x 2
        Color4B expected; // as sampled by the position-texture program
        int tolerance;
    };
    const auto le = [](uint16_t v) { return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8)}; };
    const Case cases[] = {
        {PF::RGBA8888, {200, 100, 50, 255}, Color4B(200, 100, 50, 255), 1},
        {PF::BGRA8888, {50, 100, 200, 255}, Color4B(200, 100, 50, 255), 1},
        {PF::RGB888, {200, 100, 50}, Color4B(200, 100, 50, 255), 1},
        {PF::RGB565, le(0xF800), Color4B(255, 0, 0, 255), 1},
        {PF::A8, {77}, Color4B(0, 0, 0, 77), 1},
        {PF::I8, {77}, Color4B(77, 77, 77, 255), 1},
        {PF::AI88, {77, 200}, Color4B(77, 77, 77, 200), 1},
        {PF::RGBA4444, le(0x0F0F), Color4B(0, 255, 0, 255), 1},
        {PF::RGB5A1, le(0x07C1), Color4B(0, 255, 0, 255), 9},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> data;
        for (int i = 0; i < 4; ++i) data.insert(data.end(), c.pixel.begin(), c.pixel.end());
        auto* texture = new Texture2D;
        ASSERT_TRUE(texture->initWithData(data.data(), data.size(), c.format, 2, 2, Size(2, 2))) << int(c.format);
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_FLOAT_EQ(texture->getMaxS(), 1);
        EXPECT_TRUE(near(sampled(texture), c.expected, c.tolerance)) << int(c.format);
        texture->release();
    }
}

TEST_F(Texture2DTest, ChoosesTheUnpackAlignmentFromTheRowLength)
{
    struct Case {
        PF format;
        int width;
        GLint alignment;
    } cases[] = {{PF::RGB888, 3, 1}, {PF::RGBA8888, 2, 8}, {PF::RGBA4444, 1, 2}, {PF::RGBA8888, 1, 4}};
    for (const Case& c : cases) {
        std::vector<uint8_t> data(64, 0xFF);
        auto* texture = new Texture2D;
        ASSERT_TRUE(texture->initWithData(data.data(), data.size(), c.format, c.width, 1, Size()));
        EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), c.alignment) << int(c.format) << " " << c.width;
        texture->release();
    }
}

TEST_F(Texture2DTest, MipmapLevelsHalveDownToOnePixel)
{
    std::vector<uint8_t> level0(4 * 4, 0xFF), level1(2 * 4, 0xFF), level2(1 * 4, 0xFF);
    MipmapInfo levels[3];
    levels[0] = {level0.data(), int(level0.size())};
    levels[1] = {level1.data(), int(level1.size())};
    levels[2] = {level2.data(), int(level2.size())};
    auto* texture = new Texture2D;
    ASSERT_TRUE(texture->initWithMipmaps(levels, 3, PF::RGBA8888, 4, 1));
    EXPECT_TRUE(texture->hasMipmaps());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_NEAREST);
    texture->setAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_NEAREST_MIPMAP_NEAREST);
    texture->setAntiAliasTexParameters();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    texture->release();
}

TEST_F(Texture2DTest, RefusesWhatCannotBeUploaded)
{
    std::vector<uint8_t> data(64, 0);
    auto* texture = new Texture2D;
    MipmapInfo level{data.data(), int(data.size())};
    EXPECT_FALSE(texture->initWithMipmaps(&level, 0, PF::RGBA8888, 2, 2)) << "no levels";
    EXPECT_FALSE(texture->initWithData(data.data(), data.size(), PF::S3TC_DXT1, 4, 4, Size())) << "no table row";
    EXPECT_FALSE(texture->initWithData(data.data(), data.size(), PF::AUTO, 4, 4, Size()));
    EXPECT_FALSE(texture->initWithData(data.data(), data.size(), PF::PVRTC4, 4, 4, Size())) << "no compression support";
    // A GL error during the upload: wider than GL allows.
    EXPECT_FALSE(texture->initWithData(data.data(), data.size(), PF::RGBA8888, 1 << 20, 1, Size()));
    EXPECT_TRUE(texture->initWithData(data.data(), data.size(), PF::RGBA8888, 2, 2, Size())) << "still usable";
    texture->release();

    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    auto* large = new Texture2D;
    EXPECT_FALSE(large->initWithImage(rgbaImage(limit + 1, 1, Color4B::RED)));
    EXPECT_FALSE(large->initWithImage(nullptr));
    EXPECT_TRUE(large->initWithImage(rgbaImage(limit, 1, Color4B::RED)));
    large->release();
}

TEST_F(Texture2DTest, ImagesTakeTheDefaultAlphaFormatAndTheirPremultipliedFlag)
{
    Image* image = rgbaImage(2, 2, Color4B(255, 0, 0, 255));
    auto* texture = new Texture2D;
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_EQ(texture->getPixelFormat(), PF::RGBA8888);
    EXPECT_EQ(texture->hasPremultipliedAlpha(), image->hasPremultipliedAlpha());

    Texture2D::setDefaultAlphaPixelFormat(PF::RGBA4444);
    ASSERT_TRUE(texture->initWithImage(image));
    EXPECT_EQ(texture->getPixelFormat(), PF::RGBA4444);
    EXPECT_EQ(texture->getBitsPerPixelForFormat(), 16u);
    EXPECT_STREQ(texture->getStringForFormat(), "RGBA4444");
    EXPECT_TRUE(near(sampled(texture), Color4B::RED));

    ASSERT_TRUE(texture->initWithImage(image, PF::RGB565));
    EXPECT_EQ(texture->getPixelFormat(), PF::RGB565);
    texture->release();
}

TEST_F(Texture2DTest, ConvertedImagesTallerThanAStripAreWholeInEveryFormat)
{
    // 300 pixels a row, 700 rows: a 16-bit texture is written in strips of 436 rows, an 8-bit one
    // in strips of 873; the top half red, the bottom half translucent green.
    const int width = 300, height = 700;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        const Color4B colour = y < height / 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 136);
        for (int x = 0; x < width; ++x) pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    Image* image = new Image;
    ASSERT_TRUE(image->initWithRawData(pixels.data(), ssize_t(pixels.size()), width, height, 8, false));
    image->autorelease();
    struct Case {
        PF format;
        Color4B top, bottom; // as sampled
        int tolerance;
    };
    const Case cases[] = {
        {PF::RGBA4444, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 136), 1},
        {PF::RGB565, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), 1},
        {PF::RGB5A1, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), 1},
        {PF::RGB888, Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), 1},
        {PF::AI88, Color4B(76, 76, 76, 255), Color4B(150, 150, 150, 136), 1},
        {PF::A8, Color4B(0, 0, 0, 255), Color4B(0, 0, 0, 136), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        auto* texture = new Texture2D;
        ASSERT_TRUE(texture->initWithImage(image, c.format));
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        glDisable(GL_BLEND);
        texture->drawInRect(Rect(-1, -1, 2, 2));
        // Row 0 of the picture is drawn at the top of the frame.
        EXPECT_TRUE(near(pixel(kSize / 2, kSize * 7 / 8), c.top, c.tolerance));
        EXPECT_TRUE(near(pixel(kSize / 2, kSize / 8), c.bottom, c.tolerance));
        EXPECT_TRUE(near(pixel(kSize / 2, kSize / 100), c.bottom, c.tolerance));
        texture->release();
    }
}

TEST_F(Texture2DTest, TextTexturesRenderThroughThePlatform)
{
    auto* texture = new Texture2D;
    EXPECT_FALSE(texture->initWithString("", "Arial", 20));
    ASSERT_TRUE(texture->initWithString("Hi", "Arial", 20));
    EXPECT_GT(texture->getPixelsWide(), 0);
    EXPECT_GT(texture->getPixelsHigh(), 0);
    EXPECT_EQ(texture->getPixelFormat(), PF::RGBA8888);
    EXPECT_TRUE(texture->hasPremultipliedAlpha());

    FontDefinition definition;
    definition._fontName = "Arial";
    definition._fontSize = 20;
    definition._vertAlignment = static_cast<TextVAlignment>(7);
    EXPECT_FALSE(texture->initWithString("Hi", definition)) << "no such vertical alignment";

    Texture2D::setDefaultAlphaPixelFormat(PF::AI88);
    ASSERT_TRUE(texture->initWithString("Hi", "Arial", 20));
    EXPECT_EQ(texture->getPixelFormat(), PF::AI88);
    texture->release();
}

TEST_F(Texture2DTest, UpdatesARegionAndReportsItsState)
{
    auto* texture = new Texture2D;
    const uint8_t before[3] = {1, 2, 3};
    EXPECT_FALSE(texture->updateWithData(before, 0, 0, 1, 1)) << "no GL name yet";
    ASSERT_TRUE(texture->initWithData(std::vector<uint8_t>(16, 0).data(), 16, PF::RGBA8888, 2, 2, Size()));
    const uint8_t green[16] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    EXPECT_TRUE(texture->updateWithData(green, 0, 0, 2, 2));
    EXPECT_TRUE(near(sampled(texture), Color4B::GREEN));
    char expected[128];
    std::snprintf(expected, sizeof(expected), "<Texture2D | Name = %u | Dimensions = 2 x 2 | Coordinates = (1.00, 1.00)>",
                  texture->getName());
    EXPECT_EQ(texture->getDescription(), expected);

    director->setContentScaleFactor(2);
    EXPECT_FLOAT_EQ(texture->getContentSize().width, 1);
    EXPECT_FLOAT_EQ(texture->getContentSizeInPixels().width, 2);
    texture->releaseGLTexture();
    EXPECT_EQ(texture->getName(), 0u);
    texture->release();
}

TEST_F(Texture2DTest, RemembersCapInsetsPerSpriteFrame)
{
    auto* texture = new Texture2D;
    EXPECT_FALSE(texture->hasNinePatchInfo());
    auto* frame = reinterpret_cast<SpriteFrame*>(0x10); // only its identity is used
    texture->addSpriteFrameCapInset(nullptr, Rect(1, 2, 3, 4));
    texture->addSpriteFrameCapInset(frame, Rect(5, 6, 7, 8));
    EXPECT_TRUE(texture->hasNinePatchInfo());
    EXPECT_EQ(texture->getSpriteFrameCapInset(frame).origin.x, 5);
    texture->removeSpriteFrameCapInset(frame);
    EXPECT_EQ(texture->getSpriteFrameCapInset(frame).origin.x, 1);
    EXPECT_EQ(texture->getSpriteFrameCapInset(nullptr).size.height, 4);
    texture->release();
}

} // namespace
