#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXBase64.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTexture2D.h"

using vexel::ParticleSystem;
using vexel::ParticleSystemQuad;
using vexel::Value;
using vexel::ValueMap;
using vexel_test::DirectorGLTest;

namespace {

using Bytes = std::vector<unsigned char>;

void appendChunk(Bytes& png, const char* type, const Bytes& data)
{
    const uint32_t length = static_cast<uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(length >> shift));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<unsigned char>(crc >> shift));
}

Bytes bigEndian(uint32_t value)
{
    return {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
            static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
}

// An RGBA PNG of one colour. The declared size may differ from the pixels given, for headers that lie.
Bytes solidPng(uint32_t width, uint32_t height, const std::array<unsigned char, 4>& rgba,
               uint32_t declaredWidth = 0, uint32_t declaredHeight = 0)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header = bigEndian(declaredWidth ? declaredWidth : width);
    Bytes h = bigEndian(declaredHeight ? declaredHeight : height);
    header.insert(header.end(), h.begin(), h.end());
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    Bytes raw;
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x) raw.insert(raw.end(), rgba.begin(), rgba.end());
    }
    uLongf packedLength = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedLength);
    compress(packed.data(), &packedLength, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedLength);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

Bytes gzip(const Bytes& data)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string base64(const Bytes& data)
{
    char* text = nullptr;
    vexel::base64Encode(data.data(), static_cast<unsigned int>(data.size()), &text);
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

std::vector<std::string> g_logLines;
void captureLog(const char* line)
{
    g_logLines.emplace_back(line);
}

// The settings of a small gravity emitter, as a particle editor writes them.
ValueMap gravityEmitter()
{
    ValueMap map;
    map["maxParticles"] = Value(40);
    map["angle"] = Value(90.0f);
    map["angleVariance"] = Value(10.0f);
    map["duration"] = Value(-1.0f);
    map["blendFuncSource"] = Value(770);
    map["blendFuncDestination"] = Value(1);
    map["startColorRed"] = Value(1.0f);
    map["startColorGreen"] = Value(0.5f);
    map["startColorBlue"] = Value(0.25f);
    map["startColorAlpha"] = Value(1.0f);
    map["finishColorAlpha"] = Value(0.0f);
    map["startParticleSize"] = Value(16.0f);
    map["finishParticleSize"] = Value(-1.0f);
    map["sourcePositionx"] = Value(32.0f);
    map["sourcePositiony"] = Value(20.0f);
    map["sourcePositionVariancex"] = Value(4.0f);
    map["emitterType"] = Value(0);
    map["gravityx"] = Value(0.0f);
    map["gravityy"] = Value(-50.0f);
    map["speed"] = Value(30.0f);
    map["speedVariance"] = Value(5.0f);
    map["tangentialAcceleration"] = Value(3.0f);
    map["rotationIsDir"] = Value(true);
    map["particleLifespan"] = Value(2.0f);
    map["particleLifespanVariance"] = Value(0.5f);
    return map;
}

class ParticlePlistTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        dir = vexel_test::ownFolder("particles-plist") + "/";
        vexel::FileUtils::getInstance()->createDirectory(dir);
        writeFile(dir + "dot.png", solidPng(2, 2, {255, 0, 0, 255}));
        g_logLines.clear();
        vexel::setLogSink(captureLog);
    }
    void TearDown() override
    {
        vexel::setLogSink(nullptr);
        DirectorGLTest::TearDown();
    }

    static void writeFile(const std::string& path, const Bytes& bytes)
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    std::string writePlist(const std::string& name, const ValueMap& map)
    {
        const std::string path = dir + name;
        EXPECT_TRUE(vexel::FileUtils::getInstance()->writeValueMapToFile(map, path));
        return path;
    }
    static bool logged(const std::string& part)
    {
        for (const std::string& line : g_logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::string dir;
};

} // namespace

TEST_F(ParticlePlistTest, ReadsTheEmitterSettingsAndTheNamedTextureFile)
{
    ValueMap map = gravityEmitter();
    map["configName"] = Value("campfire");
    map["textureFileName"] = Value("dot.png");
    map["yCoordFlipped"] = Value(-1);
    ParticleSystemQuad* system = ParticleSystemQuad::create(writePlist("gravity.plist", map));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getConfigName(), "campfire");
    EXPECT_EQ(system->getPlistPath(), dir + "gravity.plist");
    EXPECT_EQ(system->getTotalParticles(), 40);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(system->getAngle(), 90.0f);
    EXPECT_EQ(system->getDuration(), -1.0f);
    EXPECT_EQ(system->getBlendFunc(), vexel::BlendFunc(770, 1));
    EXPECT_EQ(system->getStartColor(), vexel::Color4F(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(system->getEndColor(), vexel::Color4F(0, 0, 0, 0));
    EXPECT_EQ(system->getPosition(), vexel::Vec2(32, 20));
    EXPECT_EQ(system->getSourcePosition(), vexel::Vec2(0, 0));
    EXPECT_EQ(system->getPosVar(), vexel::Vec2(4, 0));
    EXPECT_EQ(system->getGravity(), vexel::Vec2(0, -50));
    EXPECT_EQ(system->getSpeedVar(), 5.0f);
    EXPECT_EQ(system->getTangentialAccel(), 3.0f);
    EXPECT_TRUE(system->getRotationIsDir());
    EXPECT_EQ(system->getLifeVar(), 0.5f);
    EXPECT_EQ(system->getEmissionRate(), 20.0f);
    EXPECT_EQ(system->getYCoordFlipped(), -1);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);
}

TEST_F(ParticlePlistTest, TextureNamesResolveAgainstTheListsDirectory)
{
    vexel::FileUtils::getInstance()->createDirectory(dir + "elsewhere/");
    writeFile(dir + "elsewhere/dot.png", solidPng(4, 4, {0, 0, 255, 255}));
    struct Case {
        std::string textureName;
        int expectedWidth; // 2: the list's own folder; 4: the name kept as written
    };
    for (const Case& c : {Case{"dot.png", 2}, Case{"elsewhere/dot.png", 2}, Case{dir + "dot.png", 2},
                          Case{dir + "elsewhere/dot.png", 2}}) {
        ValueMap map = gravityEmitter();
        map["textureFileName"] = Value(c.textureName);
        ParticleSystemQuad* system = ParticleSystemQuad::create(writePlist("names.plist", map));
        ASSERT_NE(system, nullptr) << c.textureName;
        ASSERT_NE(system->getTexture(), nullptr) << c.textureName;
        EXPECT_EQ(system->getTexture()->getPixelsWide(), c.expectedWidth) << c.textureName;
    }

    // A list given as a dictionary has no folder: the name stays as written.
    ValueMap map = gravityEmitter();
    map["textureFileName"] = Value(dir + "elsewhere/dot.png");
    ParticleSystemQuad* system = ParticleSystemQuad::create(map);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
}

TEST_F(ParticlePlistTest, RadiusModeAndTheConfigurationFormsOfItsKeys)
{
    ValueMap map = gravityEmitter();
    map["emitterType"] = Value(1);
    map["maxRadius"] = Value(12.75f);
    map["minRadius"] = Value(2.5f);
    map["rotatePerSecond"] = Value(45.5f);
    ValueMap plain = map;
    ParticleSystemQuad* system = ParticleSystemQuad::create(plain);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(system->getStartRadius(), 12.75f);
    EXPECT_EQ(system->getEndRadius(), 2.5f);
    EXPECT_EQ(system->getEndRadiusVar(), 0.0f);
    EXPECT_EQ(system->getRotatePerSecond(), 45.5f);
    EXPECT_EQ(system->getYCoordFlipped(), 1);
    // Keys looked up without inserting stay absent; every other missing key is added as null.
    EXPECT_EQ(plain.count("minRadiusVariance"), 0u);
    EXPECT_EQ(plain.count("textureImageData"), 0u);
    EXPECT_EQ(plain.count("yCoordFlipped"), 0u);
    ASSERT_EQ(plain.count("rotatePerSecondVariance"), 1u);
    EXPECT_TRUE(plain["rotatePerSecondVariance"].isNull());

    map["configName"] = Value("spiral");
    map["minRadiusVariance"] = Value(1.5f);
    system = ParticleSystemQuad::create(map);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getStartRadius(), 12.0f);
    EXPECT_EQ(system->getEndRadius(), 2.0f);
    EXPECT_EQ(system->getRotatePerSecond(), 45.0f);
    EXPECT_EQ(system->getEndRadiusVar(), 1.5f);
}

TEST_F(ParticlePlistTest, EmitterTypeAndParticleCountAreChecked)
{
    ValueMap map = gravityEmitter();
    map["emitterType"] = Value(2);
    EXPECT_EQ(ParticleSystemQuad::create(map), nullptr);
    EXPECT_TRUE(logged("emitterType"));

    for (int count : {-5, 2000000000}) {
        map = gravityEmitter();
        map["maxParticles"] = Value(count);
        EXPECT_EQ(ParticleSystemQuad::create(map), nullptr) << count;
        EXPECT_TRUE(logged("maxParticles")) << count;
    }

    map = gravityEmitter();
    map.erase("emitterType");
    map.erase("particleLifespan"); // life 0 ± 0.5: about half the particles outlive their first frame
    ParticleSystemQuad* system = ParticleSystemQuad::create(map);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
    EXPECT_TRUE(std::isinf(system->getEmissionRate()));
    system->update(0.01f);
    EXPECT_GT(system->getParticleCount(), 5);
    EXPECT_LT(system->getParticleCount(), 35);

    // A list that cannot be read is an empty one: no particles, no texture.
    system = ParticleSystemQuad::create(dir + "missing.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 0);
    EXPECT_EQ(system->getTexture(), nullptr);
}

TEST_F(ParticlePlistTest, EmbeddedImagesBecomeTexturesKeyedByTheirBytes)
{
    // Two lists without a file, with the same texture name, that embed different images.
    ValueMap red = gravityEmitter();
    red["textureFileName"] = Value("not-a-file.png");
    red["textureImageData"] = Value(base64(gzip(solidPng(2, 2, {255, 0, 0, 255}))));
    ValueMap blue = red;
    uLongf packedLength = 1024;
    Bytes zlibPacked(packedLength);
    const Bytes bluePng = solidPng(8, 8, {0, 0, 255, 255});
    compress(zlibPacked.data(), &packedLength, bluePng.data(), static_cast<uLong>(bluePng.size()));
    zlibPacked.resize(packedLength);
    blue["textureImageData"] = Value(base64(zlibPacked));

    ParticleSystemQuad* first = ParticleSystemQuad::create(red);
    ParticleSystemQuad* second = ParticleSystemQuad::create(blue);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->getTexture(), nullptr);
    ASSERT_NE(second->getTexture(), nullptr);
    EXPECT_EQ(first->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(second->getTexture()->getPixelsWide(), 8);
    // The same bytes again find the cached texture.
    EXPECT_EQ(ParticleSystemQuad::create(red)->getTexture(), first->getTexture());

    // An empty embedded image leaves the system without a texture.
    ValueMap empty = gravityEmitter();
    empty["textureImageData"] = Value("");
    ParticleSystemQuad* bare = ParticleSystemQuad::create(empty);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
}

TEST_F(ParticlePlistTest, BrokenOrOversizedEmbeddedImagesAreRefusedWithALogLine)
{
    const Bytes packed = gzip(solidPng(2, 2, {255, 0, 0, 255}));
    const Bytes truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    const Bytes notAnImage = gzip(Bytes(300, 'x'));
    const Bytes liar = gzip(solidPng(2, 2, {255, 0, 0, 255}, 100000, 100000));
    // A picture a pixel wider than an embedded one may be (decoding the widest cost a second).
    const Bytes wide = gzip(solidPng(vexel::limits::kMaxEmbeddedImageSide + 1, 1, {255, 0, 0, 255}));
    const Bytes bomb = gzip(Bytes(20u << 20, 0)); // 20 MiB of zeros in about 20 KiB
    struct Case {
        const char* what;
        std::string text;
        const char* logPart;
    };
    for (const Case& c : {Case{"not base64", "!!!!", "base64"},
                          Case{"truncated", base64(truncated), "does not inflate"},
                          Case{"not an image", base64(notAnImage), "cannot be decoded"},
                          Case{"declares 100000 pixels a side", base64(liar), "larger than"},
                          Case{"a pixel wider than the limit", base64(wide), "is 1025x1, larger than 1024 pixels a side"},
                          Case{"inflates past the bound", base64(bomb), "does not inflate"}}) {
        g_logLines.clear();
        ValueMap map = gravityEmitter();
        map["textureImageData"] = Value(c.text);
        const std::string path = writePlist("embedded.plist", map);
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr) << c.what;
        EXPECT_TRUE(logged(c.logPart)) << c.what;
    }
}
