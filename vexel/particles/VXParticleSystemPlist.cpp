// Reading a particle system from a property list: the emitter settings, and the texture named by
// file or embedded as gzip'd, base64'd image bytes.

#include <xxhash.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "vexel/core/VXBase64.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXZipUtils.h"
#include "vexel/particles/VXParticleSystem.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

namespace particle_plist_detail {

uint32_t bigEndian32(const unsigned char* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t littleEndian24(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

// The pixel size that the image's header declares, for the formats whose decoders allocate the
// whole picture from it before reading the pixels. False when the header does not tell.
bool declaredImageSize(const unsigned char* data, ssize_t length, uint32_t* width, uint32_t* height)
{
    if (Image::isPng(data, length)) {
        if (length < 24) return false;
        *width = bigEndian32(data + 16);
        *height = bigEndian32(data + 20);
        return true;
    }
    if (Image::isJpg(data, length)) {
        ssize_t at = 2;
        while (at + 9 <= length) {
            if (data[at] != 0xFF) return false;
            const unsigned char marker = data[at + 1];
            const ssize_t segment = (ssize_t(data[at + 2]) << 8) | data[at + 3];
            const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                      marker != 0xCC;
            if (startOfFrame) {
                *height = (uint32_t(data[at + 5]) << 8) | data[at + 6];
                *width = (uint32_t(data[at + 7]) << 8) | data[at + 8];
                return true;
            }
            if (segment < 2) return false;
            at += 2 + segment;
        }
        return false;
    }
    if (Image::isWebp(data, length) && length >= 30) {
        if (std::memcmp(data + 12, "VP8X", 4) == 0) {
            *width = littleEndian24(data + 24) + 1;
            *height = littleEndian24(data + 27) + 1;
            return true;
        }
        if (std::memcmp(data + 12, "VP8L", 4) == 0) {
            const uint32_t bits = uint32_t(data[21]) | (uint32_t(data[22]) << 8) | (uint32_t(data[23]) << 16) |
                                  (uint32_t(data[24]) << 24);
            *width = (bits & 0x3FFF) + 1;
            *height = ((bits >> 14) & 0x3FFF) + 1;
            return true;
        }
        if (std::memcmp(data + 12, "VP8 ", 4) == 0) {
            *width = (uint32_t(data[26]) | (uint32_t(data[27]) << 8)) & 0x3FFF;
            *height = (uint32_t(data[28]) | (uint32_t(data[29]) << 8)) & 0x3FFF;
            return true;
        }
    }
    return false;
}

// A GL enum value written as a float; what no enum can be reads as 0 (GL_ZERO).
uint32_t blendFactorFromFloat(float value)
{
    if (!(value >= 0.0f) || value >= 4294967296.0f) return 0;
    return static_cast<uint32_t>(value);
}

bool sideFits(uint32_t width, uint32_t height)
{
    return width <= limits::kMaxEmbeddedImageSide && height <= limits::kMaxEmbeddedImageSide;
}

struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using MallocBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

} // namespace particle_plist_detail

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    FileUtils* files = FileUtils::getInstance();
    _plistFile = files->fullPathForFilename(plistFile);
    ValueMap dictionary = files->getValueMapFromFile(_plistFile);
    const size_t slash = plistFile.rfind('/');
    const std::string dirname = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    return initWithDictionary(dictionary, dirname);
}

bool ParticleSystem::initWithDictionary(ValueMap& dictionary)
{
    return initWithDictionary(dictionary, "");
}

bool ParticleSystem::initWithDictionary(ValueMap& dictionary, const std::string& dirname)
{
    const int maxParticles = dictionary["maxParticles"].asInt();
    if (maxParticles < 0 || maxParticles > limits::kMaxParticles) {
        log("ParticleSystem: \"maxParticles\" %d is outside 0..%d", maxParticles, limits::kMaxParticles);
        return false;
    }
    if (!initWithTotalParticles(maxParticles)) return false;

    _configName = dictionary["configName"].asString();
    const bool hasConfig = !_configName.empty();

    _angle = dictionary["angle"].asFloat();
    _angleVar = dictionary["angleVariance"].asFloat();
    _duration = dictionary["duration"].asFloat();
    if (hasConfig) {
        _blendFunc.src = particle_plist_detail::blendFactorFromFloat(dictionary["blendFuncSource"].asFloat());
    } else {
        _blendFunc.src = static_cast<uint32_t>(dictionary["blendFuncSource"].asInt());
    }
    _blendFunc.dst = static_cast<uint32_t>(dictionary["blendFuncDestination"].asInt());

    auto readColor = [&dictionary](const std::string& prefix) {
        return Color4F(dictionary[prefix + "Red"].asFloat(), dictionary[prefix + "Green"].asFloat(),
                       dictionary[prefix + "Blue"].asFloat(), dictionary[prefix + "Alpha"].asFloat());
    };
    _startColor = readColor("startColor");
    _startColorVar = readColor("startColorVariance");
    _endColor = readColor("finishColor");
    _endColorVar = readColor("finishColorVariance");

    _startSize = dictionary["startParticleSize"].asFloat();
    _startSizeVar = dictionary["startParticleSizeVariance"].asFloat();
    _endSize = dictionary["finishParticleSize"].asFloat();
    _endSizeVar = dictionary["finishParticleSizeVariance"].asFloat();

    const float x = dictionary["sourcePositionx"].asFloat();
    const float y = dictionary["sourcePositiony"].asFloat();
    setPosition(x, y);
    _posVar.x = dictionary["sourcePositionVariancex"].asFloat();
    _posVar.y = dictionary["sourcePositionVariancey"].asFloat();

    _startSpin = dictionary["rotationStart"].asFloat();
    _startSpinVar = dictionary["rotationStartVariance"].asFloat();
    _endSpin = dictionary["rotationEnd"].asFloat();
    _endSpinVar = dictionary["rotationEndVariance"].asFloat();

    const int emitterType = dictionary["emitterType"].asInt();
    if (emitterType == static_cast<int>(Mode::GRAVITY)) {
        _emitterMode = Mode::GRAVITY;
        _modeA.gravity.x = dictionary["gravityx"].asFloat();
        _modeA.gravity.y = dictionary["gravityy"].asFloat();
        _modeA.speed = dictionary["speed"].asFloat();
        _modeA.speedVar = dictionary["speedVariance"].asFloat();
        _modeA.radialAccel = dictionary["radialAcceleration"].asFloat();
        _modeA.radialAccelVar = dictionary["radialAccelVariance"].asFloat();
        _modeA.tangentialAccel = dictionary["tangentialAcceleration"].asFloat();
        _modeA.tangentialAccelVar = dictionary["tangentialAccelVariance"].asFloat();
        _modeA.rotationIsDir = dictionary["rotationIsDir"].asBool();
    } else if (emitterType == static_cast<int>(Mode::RADIUS)) {
        _emitterMode = Mode::RADIUS;
        if (hasConfig) {
            _modeB.startRadius = static_cast<float>(dictionary["maxRadius"].asInt());
        } else {
            _modeB.startRadius = dictionary["maxRadius"].asFloat();
        }
        _modeB.startRadiusVar = dictionary["maxRadiusVariance"].asFloat();
        if (hasConfig) {
            _modeB.endRadius = static_cast<float>(dictionary["minRadius"].asInt());
        } else {
            _modeB.endRadius = dictionary["minRadius"].asFloat();
        }
        auto variance = dictionary.find("minRadiusVariance");
        _modeB.endRadiusVar = variance != dictionary.end() ? variance->second.asFloat() : 0.0f;
        if (hasConfig) {
            _modeB.rotatePerSecond = static_cast<float>(dictionary["rotatePerSecond"].asInt());
        } else {
            _modeB.rotatePerSecond = dictionary["rotatePerSecond"].asFloat();
        }
        _modeB.rotatePerSecondVar = dictionary["rotatePerSecondVariance"].asFloat();
    } else {
        log("ParticleSystem: unknown \"emitterType\" %d", emitterType);
        return false;
    }

    _life = dictionary["particleLifespan"].asFloat();
    _lifeVar = dictionary["particleLifespanVariance"].asFloat();
    _emissionRate = static_cast<float>(_totalParticles) / _life;

    // In a batch node the texture is the batch node's.
    if (_batchNode) return true;

    _opacityModifyRGB = false;
    std::string textureName = dictionary["textureFileName"].asString();
    const size_t slash = textureName.rfind('/');
    if (slash != std::string::npos) {
        const std::string textureDir = textureName.substr(0, slash + 1);
        if (!dirname.empty() && textureDir != dirname) textureName = dirname + textureName.substr(slash + 1);
    } else if (!dirname.empty() && !textureName.empty()) {
        textureName = dirname + textureName;
    }

    Texture2D* texture = nullptr;
    if (!textureName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        const bool notify = files->isPopupNotify();
        files->setPopupNotify(false);
        texture = Director::getInstance()->getTextureCache()->addImage(textureName);
        files->setPopupNotify(notify);
    }
    if (texture) {
        setTexture(texture);
    } else {
        auto embedded = dictionary.find("textureImageData");
        if (embedded != dictionary.end()) {
            const std::string text = embedded->second.asString();
            if (!text.empty()) {
                texture = textureFromEmbeddedImage(text, textureName);
                if (!texture) return false;
                setTexture(texture);
            }
        }
    }

    auto flipped = dictionary.find("yCoordFlipped");
    _yCoordFlipped = flipped != dictionary.end() ? flipped->second.asInt() : 1;
    return true;
}

Texture2D* ParticleSystem::textureFromEmbeddedImage(const std::string& base64Text, const std::string& textureName)
{
    using namespace particle_plist_detail;

    if (base64Text.size() > limits::kMaxEmbeddedImageText) {
        log("ParticleSystem: embedded image of %s is too large (%zu bytes of text)", _plistFile.c_str(),
            base64Text.size());
        return nullptr;
    }
    // The cache key carries a hash of the bytes: two lists naming the same texture (or none) with
    // different embedded images must not share one texture.
    char digest[24];
    std::snprintf(digest, sizeof(digest), "#%016llx",
                  static_cast<unsigned long long>(XXH64(base64Text.data(), base64Text.size(), 0)));
    const std::string key = _plistFile + textureName + digest;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (Texture2D* cached = cache->getTextureForKey(key)) return cached;

    unsigned char* decodedRaw = nullptr;
    const int decodedLength = base64Decode(reinterpret_cast<const unsigned char*>(base64Text.data()),
                                           static_cast<unsigned int>(base64Text.size()), &decodedRaw);
    MallocBuffer decoded(decodedRaw);
    if (!decoded || decodedLength <= 0) {
        log("ParticleSystem: embedded image of %s is not base64", _plistFile.c_str());
        return nullptr;
    }
    unsigned char* inflatedRaw = nullptr;
    const ssize_t inflatedLength =
        ZipUtils::inflateMemoryBounded(decoded.get(), decodedLength, &inflatedRaw, ZipUtils::kDefaultInflateHint,
                                       static_cast<ssize_t>(limits::kMaxEmbeddedImageBytes));
    MallocBuffer inflated(inflatedRaw);
    if (!inflated || inflatedLength <= 0) {
        log("ParticleSystem: embedded image of %s does not inflate, or inflates past %lld bytes",
            _plistFile.c_str(), limits::kMaxEmbeddedImageBytes);
        return nullptr;
    }
    uint32_t width = 0;
    uint32_t height = 0;
    if (declaredImageSize(inflated.get(), inflatedLength, &width, &height) && !sideFits(width, height)) {
        log("ParticleSystem: embedded image of %s is %ux%u, larger than %u pixels a side", _plistFile.c_str(),
            width, height, limits::kMaxEmbeddedImageSide);
        return nullptr;
    }

    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = nullptr;
    if (!image->initWithImageData(inflated.get(), inflatedLength)) {
        log("ParticleSystem: embedded image of %s cannot be decoded", _plistFile.c_str());
    } else if (!sideFits(static_cast<uint32_t>(image->getWidth()), static_cast<uint32_t>(image->getHeight()))) {
        log("ParticleSystem: embedded image of %s is %dx%d, larger than %u pixels a side", _plistFile.c_str(),
            image->getWidth(), image->getHeight(), limits::kMaxEmbeddedImageSide);
    } else {
        texture = cache->addImage(image, key);
    }
    image->release();
    return texture;
}

} // namespace vexel
