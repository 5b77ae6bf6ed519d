#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "tests/platform/ImageTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/platform/VXATITC.h"
#include "vexel/platform/VXETC1.h"
#include "vexel/core/VXGPUTextureSupport.h"
#include "vexel/core/VXLimits.h"
#include "vexel/platform/VXImage.h"
#include "vexel/platform/VXPVRTC.h"

using namespace vexel;
using namespace vexel_test;
using PF = Texture2D::PixelFormat;

namespace {

void put32(std::vector<uint8_t>& v, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> randomBytes(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

std::vector<uint8_t> pvr2(uint32_t width, uint32_t height, uint32_t pixelType, uint32_t dataLength, size_t payload)
{
    std::vector<uint8_t> v(52);
    put32(v, 0, 52);
    put32(v, 4, height);
    put32(v, 8, width);
    put32(v, 16, pixelType);
    put32(v, 20, dataLength);
    std::memcpy(&v[44], "PVR!", 4);
    std::vector<uint8_t> data = randomBytes(payload, 99);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

constexpr uint64_t kPVR3RGBA8888 = 'r' | ('g' << 8) | ('b' << 16) | (uint64_t('a') << 24) | (0x08080808ull << 32);
constexpr uint64_t kPVR3BGRA8888 = 'b' | ('g' << 8) | ('r' << 16) | (uint64_t('a') << 24) | (0x08080808ull << 32);

std::vector<uint8_t> pvr3(uint32_t flags, uint64_t format, uint32_t width, uint32_t height, uint32_t levels,
                          uint32_t metadata, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> v(52 + metadata);
    const uint8_t version[] = {0x50, 0x56, 0x52, 0x03};
    std::memcpy(&v[0], version, 4);
    put32(v, 4, flags);
    put32(v, 8, static_cast<uint32_t>(format));
    put32(v, 12, static_cast<uint32_t>(format >> 32));
    put32(v, 24, height);
    put32(v, 28, width);
    put32(v, 32, 1);
    put32(v, 36, 1);
    put32(v, 40, 1);
    put32(v, 44, levels);
    put32(v, 48, metadata);
    v.insert(v.end(), payload.begin(), payload.end());
    return v;
}

bool load(Image& image, const std::vector<uint8_t>& bytes)
{
    return image.initWithImageData(bytes.data(), static_cast<ssize_t>(bytes.size()));
}

// Sets the GPU's answers for one test and puts the previous ones back.
class GPUSupportScope {
public:
    explicit GPUSupportScope(GPUTextureSupport support) : _saved(getGPUTextureSupport()) { setGPUTextureSupport(support); }
    ~GPUSupportScope() { setGPUTextureSupport(_saved); }

private:
    GPUTextureSupport _saved;
};

GPUTextureSupport withNPOT(bool npot)
{
    GPUTextureSupport s;
    s.npot = npot;
    return s;
}

} // namespace

TEST(PVRv2Container, SizeRulesPixelTypesAndLevelTable)
{
    const std::vector<uint8_t> npot = pvr2(100, 64, 0x12, 100 * 64 * 4, 100 * 64 * 4);
    {
        GPUSupportScope scope(withNPOT(false));
        Image image;
        EXPECT_FALSE(load(image, npot));
    }
    GPUSupportScope scope(withNPOT(true));
    Image image;
    ASSERT_TRUE(load(image, npot));
    EXPECT_EQ(image.getFileType(), Image::Format::PVR);
    EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
    EXPECT_EQ(image.getNumberOfMipmaps(), 1);
    EXPECT_FALSE(image.hasPremultipliedAlpha()); // the process-wide flag, false unless set

    Image unknownType;
    EXPECT_FALSE(load(unknownType, pvr2(4, 4, 0x14, 64, 64)));
    Image bgra;
    EXPECT_FALSE(load(bgra, pvr2(4, 4, 0x1A, 64, 64))); // BGRA8888 without driver support

    // 4 x 4, 2 x 2 and a 1 x 1 level cut to the 4 bytes left.
    Image levels;
    ASSERT_TRUE(load(levels, pvr2(4, 4, 0x12, 84, 84)));
    ASSERT_EQ(levels.getNumberOfMipmaps(), 3);
    EXPECT_EQ(levels.getMipmaps()[0].len, 64);
    EXPECT_EQ(levels.getMipmaps()[1].len, 16);
    EXPECT_EQ(levels.getMipmaps()[2].len, 4);
    EXPECT_EQ(levels.getMipmaps()[1].address, levels.getData() + 64);
    EXPECT_EQ(levels.getMipmaps()[2].address, levels.getData() + 80);

    Image::setPVRImagesHavePremultipliedAlpha(true);
    Image premultiplied;
    EXPECT_TRUE(load(premultiplied, pvr2(4, 4, 0x12, 64, 64)));
    EXPECT_TRUE(premultiplied.hasPremultipliedAlpha());
    Image::setPVRImagesHavePremultipliedAlpha(false);
}

TEST(PVRv2Container, RefusesLengthsBeyondTheFileAndMoreThanSixteenLevels)
{
    GPUSupportScope scope(withNPOT(true));
    Image longer;
    EXPECT_FALSE(load(longer, pvr2(4, 4, 0x12, 64, 63)));
    EXPECT_EQ(longer.getData(), nullptr);
    // A 1 x 1 image sizes every level at 2 x 2 pixels: 17 levels of 16 bytes would overrun the table.
    Image tooMany;
    EXPECT_FALSE(load(tooMany, pvr2(1, 1, 0x12, 17 * 16, 17 * 16)));
    Image sixteen;
    EXPECT_TRUE(load(sixteen, pvr2(1, 1, 0x12, 16 * 16, 16 * 16)));
    EXPECT_EQ(sixteen.getNumberOfMipmaps(), 16);
    Image shortPVRTC;
    EXPECT_FALSE(load(shortPVRTC, pvr2(8, 8, 0x19, 31, 31))); // a PVRTC level needs 32 bytes
}

TEST(PVRv2Container, PVRTCWithoutDriverSupportIsUnpacked)
{
    GPUSupportScope scope(withNPOT(true));
    const std::vector<uint8_t> file = pvr2(8, 8, 0x19, 32, 32);
    Image image;
    ASSERT_TRUE(load(image, file));
    EXPECT_TRUE(image.isUnpacked());
    EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
    ASSERT_EQ(image.getDataLen(), 256);
    std::vector<uint8_t> expected(256);
    ASSERT_EQ(pvrtcDecompress(file.data() + 52, 32, 8, 8, expected.data(), false), 32);
    EXPECT_EQ(std::memcmp(image.getData(), expected.data(), 256), 0);

    GPUTextureSupport pvrtc = withNPOT(true);
    pvrtc.pvrtc = true;
    GPUSupportScope native(pvrtc);
    Image compressed;
    ASSERT_TRUE(load(compressed, file));
    EXPECT_FALSE(compressed.isUnpacked());
    EXPECT_EQ(compressed.getRenderFormat(), PF::PVRTC4A);
    EXPECT_TRUE(compressed.isCompressed());
}

TEST(PVRv3Container, PremultipliedFlagFormatsAndUnpackedLevels)
{
    GPUSupportScope scope(withNPOT(true));
    Image clear;
    ASSERT_TRUE(load(clear, pvr3(0, kPVR3RGBA8888, 2, 2, 1, 8, std::vector<uint8_t>(16, 7))));
    EXPECT_TRUE(clear.hasPremultipliedAlpha());
    EXPECT_EQ(clear.getData()[0], 7); // the level data starts after the metadata

    // PVRTC 4 bpp, 256 x 256, 9 levels, no driver support: nine decoded RGBA8888 levels.
    size_t total = 0;
    for (int s = 256; s >= 1; s /= 2) total += pvrtcDataSize(s, s, false);
    Image pvrtc;
    ASSERT_TRUE(load(pvrtc, pvr3(0, 2, 256, 256, 9, 0, randomBytes(total, 5))));
    EXPECT_TRUE(pvrtc.isUnpacked());
    EXPECT_EQ(pvrtc.getRenderFormat(), PF::RGBA8888);
    ASSERT_EQ(pvrtc.getNumberOfMipmaps(), 9);
    EXPECT_EQ(pvrtc.getDataLen(), 262144);
    EXPECT_EQ(pvrtc.getData(), pvrtc.getMipmaps()[0].address);
    EXPECT_EQ(pvrtc.getMipmaps()[8].len, 4);

    // ETC1 decodes to RGB888 rows of width x 3 bytes.
    std::vector<uint8_t> blocks = randomBytes(2 * 2 * 8, 3);
    Image etc;
    ASSERT_TRUE(load(etc, pvr3(0, 6, 8, 8, 1, 0, blocks)));
    EXPECT_EQ(etc.getRenderFormat(), PF::RGB888);
    ASSERT_EQ(etc.getDataLen(), 8 * 8 * 3);
    std::vector<uint8_t> expected(8 * 8 * 3);
    ASSERT_EQ(etc1DecodeImage(blocks.data(), blocks.size(), expected.data(), 8, 8, 3, 24), 0);
    EXPECT_EQ(std::memcmp(etc.getData(), expected.data(), expected.size()), 0);

    GPUTextureSupport bgraSupport = withNPOT(true);
    Image noBGRA;
    EXPECT_FALSE(load(noBGRA, pvr3(0, kPVR3BGRA8888, 2, 2, 1, 0, std::vector<uint8_t>(16))));
    bgraSupport.bgra8888 = true;
    GPUSupportScope bgra(bgraSupport);
    Image withBGRA;
    ASSERT_TRUE(load(withBGRA, pvr3(0, kPVR3BGRA8888, 2, 2, 1, 0, std::vector<uint8_t>(16))));
    EXPECT_EQ(withBGRA.getRenderFormat(), PF::BGRA8888);
}

TEST(PVRv3Container, RefusesUnknownFormatsAndMalformedHeaders)
{
    GPUSupportScope scope(withNPOT(true));
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> cutHeader = pvr3(0, kPVR3RGBA8888, 2, 2, 1, 0, std::vector<uint8_t>(16));
    cutHeader.resize(51);
    const Case cases[] = {
        {"DXT1", pvr3(0, 7, 4, 4, 1, 0, std::vector<uint8_t>(8))},
        {"17 levels", pvr3(0, kPVR3RGBA8888, 1, 1, 17, 0, std::vector<uint8_t>(17 * 16))},
        {"no levels", pvr3(0, kPVR3RGBA8888, 1, 1, 0, 0, std::vector<uint8_t>(16))},
        {"short level", pvr3(0, kPVR3RGBA8888, 4, 4, 1, 0, std::vector<uint8_t>(63))},
        {"short second level", pvr3(0, kPVR3RGBA8888, 4, 4, 2, 0, std::vector<uint8_t>(64 + 15))},
        {"metadata past the end", pvr3(0, kPVR3RGBA8888, 2, 2, 1, 0, std::vector<uint8_t>(16))},
        {"zero width", pvr3(0, kPVR3RGBA8888, 0, 2, 1, 0, std::vector<uint8_t>(16))},
        {"cut header", cutHeader},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file = c.file;
        if (std::string(c.what) == "metadata past the end") put32(file, 48, 1000);
        Image image;
        EXPECT_FALSE(load(image, file)) << c.what;
        EXPECT_EQ(image.getData(), nullptr) << c.what;
        EXPECT_EQ(image.getNumberOfMipmaps(), 0) << c.what;
    }
}

TEST(DDSContainer, DecodesEveryLevelAndMatchesImageMagick)
{
    const std::string dir = scratchDir("dds");
    const std::string raw = dir + "/pattern.rgba";
    writeBytes(raw, makePattern(16, 16));
    for (const char* compression : {"dxt1", "dxt5"}) {
        SCOPED_TRACE(compression);
        const std::string dds = dir + "/" + compression + ".dds";
        ASSERT_TRUE(convert("-size 16x16 -depth 8 rgba:'" + raw + "' -define dds:compression=" + compression +
                            " -define dds:mipmaps=4 '" + dds + "'"));
        std::vector<uint8_t> reference;
        ASSERT_TRUE(convert("'" + dds + "' -depth 8 rgba:'" + dir + "/decoded.rgba'"));
        reference = readBytes(dir + "/decoded.rgba");
        reference.resize(16 * 16 * 4); // the first level

        Image image;
        ASSERT_TRUE(load(image, readBytes(dds)));
        EXPECT_EQ(image.getFileType(), Image::Format::S3TC);
        EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
        ASSERT_EQ(image.getNumberOfMipmaps(), 5);
        EXPECT_EQ(image.getMipmaps()[0].len, 1024);
        EXPECT_EQ(image.getMipmaps()[4].len, 4);
        if (std::string(compression) == "dxt1") {
            // DXT1 keeps one bit of alpha: compare colours where ImageMagick kept the pixel opaque.
            for (size_t i = 0; i < reference.size(); i += 4) {
                if (reference[i + 3] != 255) continue;
                for (int c = 0; c < 3; ++c) EXPECT_NEAR(image.getData()[i + c], reference[i + c], 12) << i;
            }
        } else {
            EXPECT_LE(maxDifference(image.getData(), reference), 12);
        }
        // Levels below 4 x 4 pixels decode to nothing: zero bytes.
        const MipmapInfo& small = image.getMipmaps()[3];
        EXPECT_EQ(small.len, 16);
        EXPECT_EQ(std::vector<uint8_t>(small.address, small.address + 16), std::vector<uint8_t>(16, 0));
    }
}

namespace {

std::vector<uint8_t> dds(uint32_t width, uint32_t height, uint32_t levels, const char* fourCC, size_t payload)
{
    std::vector<uint8_t> v(128);
    std::memcpy(&v[0], "DDS ", 4);
    put32(v, 4, 124);
    put32(v, 12, height);
    put32(v, 16, width);
    put32(v, 28, levels);
    std::memcpy(&v[84], fourCC, 4);
    std::vector<uint8_t> data = randomBytes(payload, 17);
    v.insert(v.end(), data.begin(), data.end());
    return v;
}

std::vector<uint8_t> ktx(uint32_t internalFormat, uint32_t width, uint32_t height, uint32_t levels, uint32_t keyValue,
                         const std::vector<uint8_t>& levelData)
{
    std::vector<uint8_t> v(64 + keyValue);
    const uint8_t identifier[] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    std::memcpy(&v[0], identifier, sizeof identifier);
    put32(v, 12, 0x04030201);
    put32(v, 28, internalFormat);
    put32(v, 36, width);
    put32(v, 40, height);
    put32(v, 56, levels);
    put32(v, 60, keyValue);
    v.insert(v.end(), levelData.begin(), levelData.end());
    return v;
}

} // namespace

TEST(DDSContainer, RefusesShortFilesUnknownCodesAndTooManyLevels)
{
    std::vector<uint8_t> cutHeader = dds(8, 8, 1, "DXT1", 0);
    cutHeader.resize(100);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"short level", dds(8, 8, 1, "DXT1", 31)},
        {"short mipmap", dds(8, 8, 4, "DXT5", 64 + 16 + 16 + 15)},
        {"unknown code", dds(8, 8, 1, "DXT2", 64)},
        {"17 levels", dds(1 << 16, 1, 17, "DXT1", 1 << 20)},
        {"zero size", dds(0, 8, 1, "DXT1", 64)},
        {"cut header", cutHeader},
    };
    for (const auto& c : cases) {
        Image image;
        EXPECT_FALSE(load(image, c.file)) << c.what;
        EXPECT_EQ(image.getData(), nullptr) << c.what;
    }
    Image fits;
    EXPECT_TRUE(load(fits, dds(8, 8, 4, "DXT5", 64 + 16 + 16 + 16)));
}

TEST(KTXContainer, ATITCIsDecodedUnlessTheDriverTakesIt)
{
    // One 64 x 64 ATC RGB level: its 4-byte size, then 16 x 16 blocks of 8 bytes.
    std::vector<uint8_t> level(4);
    put32(level, 0, 2048);
    std::vector<uint8_t> blocks = randomBytes(2048, 23);
    level.insert(level.end(), blocks.begin(), blocks.end());
    const std::vector<uint8_t> file = ktx(0x8C92, 64, 64, 1, 8, level);

    Image image;
    ASSERT_TRUE(load(image, file));
    EXPECT_EQ(image.getFileType(), Image::Format::ATITC);
    EXPECT_EQ(image.getRenderFormat(), PF::RGBA8888);
    ASSERT_EQ(image.getDataLen(), 64 * 64 * 4);
    std::vector<uint8_t> expected(64 * 64 * 4);
    ASSERT_TRUE(atitcDecode(blocks.data(), blocks.size(), expected.data(), 64, 64, ATITCDecodeFlag::ATC_RGB));
    EXPECT_EQ(std::memcmp(image.getData(), expected.data(), expected.size()), 0);

    GPUTextureSupport atitc;
    atitc.atitc = true;
    GPUSupportScope scope(atitc);
    Image compressed;
    ASSERT_TRUE(load(compressed, file));
    EXPECT_EQ(compressed.getRenderFormat(), PF::ATC_RGB);
    ASSERT_EQ(compressed.getNumberOfMipmaps(), 1);
    EXPECT_EQ(compressed.getMipmaps()[0].len, 2048);
    EXPECT_EQ(std::memcmp(compressed.getMipmaps()[0].address, blocks.data(), 2048), 0);
}

TEST(KTXContainer, RefusesShortFilesAndUnknownFormats)
{
    std::vector<uint8_t> level(4 + 2047);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"short level", ktx(0x8C92, 64, 64, 1, 0, level)},
        {"key-value data past the end", ktx(0x8C92, 4, 4, 1, 0, std::vector<uint8_t>(12))},
        {"unknown format", ktx(0x1234, 4, 4, 1, 0, std::vector<uint8_t>(12))},
        {"17 levels", ktx(0x8C92, 1 << 16, 1, 17, 0, std::vector<uint8_t>(1 << 20))},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = c.file;
        if (std::string(c.what) == "key-value data past the end") put32(file, 60, 100);
        Image image;
        EXPECT_FALSE(load(image, file)) << c.what;
        EXPECT_EQ(image.getData(), nullptr) << c.what;
    }
}

TEST(PKMContainer, DecodesTheImageSizeAndRefusesShortBlocks)
{
    std::vector<uint8_t> file = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 8, 0, 6, 0, 6};
    std::vector<uint8_t> blocks = randomBytes(4 * 8, 31);
    file.insert(file.end(), blocks.begin(), blocks.end());
    Image image;
    ASSERT_TRUE(load(image, file));
    EXPECT_EQ(image.getFileType(), Image::Format::ETC);
    EXPECT_EQ(image.getRenderFormat(), PF::RGB888);
    EXPECT_EQ(image.getWidth(), 6);
    EXPECT_EQ(image.getHeight(), 6);
    EXPECT_EQ(image.getDataLen(), 6 * 6 * 3);

    file.pop_back();
    Image shortFile;
    EXPECT_FALSE(load(shortFile, file));
    EXPECT_EQ(shortFile.getData(), nullptr);
    EXPECT_EQ(shortFile.getDataLen(), 0);
}

TEST(ImageContainers, HugeDeclaredSizesAreRefusedBeforeAllocatingOrOverflowing)
{
    GPUSupportScope scope(withNPOT(true));
    // PKM of 65535 x 65535 pixels with one block: refused before 12 GiB of pixels are allocated.
    std::vector<uint8_t> pkm = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    pkm.resize(pkm.size() + 8);
    Image bigPKM;
    EXPECT_FALSE(load(bigPKM, pkm));
    // PVR levels of 2^31 - 1 pixels a side: sized without overflow, and short.
    Image bigPVR;
    EXPECT_FALSE(load(bigPVR, pvr3(0, kPVR3RGBA8888, 0x7FFFFFFF, 0x7FFFFFFF, 1, 0, std::vector<uint8_t>(64))));
    Image bigPVRTC;
    EXPECT_FALSE(load(bigPVRTC, pvr3(0, 3, 0x40000000, 0x40000000, 1, 0, std::vector<uint8_t>(64))));
    // A VXZ container claiming 2 GiB for a few bytes of payload.
    std::vector<uint8_t> vxz = {'V', 'X', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xF0, 0x78, 0x9C, 3, 0, 0, 0, 0, 1};
    Image bigVXZ;
    EXPECT_FALSE(load(bigVXZ, vxz));
}

TEST(ImageContainers, SizesPastThePixelLimitOfEveryImageAreRefusedFirst)
{
    GPUSupportScope scope(withNPOT(true));
    // One pixel more than the limit: blocks of two or four bits a pixel would decode to a gigabyte.
    const uint32_t wide = 16385, high = 16384;
    const std::string over = "pixel count " + std::to_string(uint64_t(wide) * high) + " is over the limit of " +
                             std::to_string(limits::kMaxImagePixels);
    std::vector<uint8_t> pkm = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0x40, 0x04, 0x40, 0x00, 0x40, 0x01, 0x40, 0x00};
    pkm.resize(pkm.size() + 64);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
    } cases[] = {
        {"PVR 2", pvr2(wide, high, 0x12, 64, 64)},
        {"PVR 3", pvr3(0, 3, wide, high, 1, 0, std::vector<uint8_t>(64))},
        {"PKM", pkm},
        {"DDS", dds(wide, high, 1, "DXT1", 64)},
        {"KTX", ktx(0x8C92, wide, high, 1, 0, std::vector<uint8_t>(68))},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        Image image;
        EXPECT_FALSE(load(image, c.file)) << c.what;
        EXPECT_TRUE(logs.contains(over)) << c.what;
        EXPECT_EQ(image.getData(), nullptr) << c.what;
    }
}

TEST(ImageContainers, ConfigurationPublishesTheGPUsAnswersToTheDecoders)
{
    GPUSupportScope scope(withNPOT(false));
    auto context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
    ASSERT_TRUE(context);
    ASSERT_TRUE(hostkit::EAGLContext::setCurrentContext(context.get()));
    Configuration::getInstance()->gatherGPUInfo();
    const GPUTextureSupport support = getGPUTextureSupport();
    EXPECT_TRUE(support.npot);
    EXPECT_EQ(support.pvrtc, Configuration::getInstance()->supportsPVRTC());
    EXPECT_EQ(support.atitc, Configuration::getInstance()->supportsATITC());
    EXPECT_FALSE(support.etc);
    EXPECT_FALSE(support.s3tc);
    Configuration::destroyInstance();
    hostkit::EAGLContext::setCurrentContext(nullptr);
}
