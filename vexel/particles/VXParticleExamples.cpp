#include "vexel/particles/VXParticleExamples.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

namespace particle_examples_detail {

// A 32 x 32 RGBA PNG: white, alpha about 239 at the centre falling smoothly to 0 at 15 pixels.
const unsigned char kFirePng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x20, 0x08, 0x06, 0x00, 0x00, 0x00, 0x73, 0x7a, 0x7a,
    0xf4, 0x00, 0x00, 0x02, 0x2e, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0xcd, 0x97, 0xaf, 0x6b, 0x02,
    0x61, 0x18, 0xc7, 0x77, 0x77, 0xa8, 0x08, 0x1b, 0xe2, 0x18, 0x88, 0x28, 0x88, 0x63, 0x45, 0xc3,
    0x50, 0x16, 0xaf, 0x0c, 0x83, 0x60, 0x10, 0x6c, 0x03, 0x41, 0x96, 0xac, 0xc2, 0x40, 0x10, 0xd6,
    0x06, 0x6b, 0x06, 0x61, 0xd1, 0x68, 0x30, 0x2e, 0x2c, 0x58, 0x16, 0xcc, 0x06, 0xf3, 0xd2, 0xca,
    0x92, 0x65, 0x7f, 0x83, 0xfb, 0xbe, 0xf0, 0x39, 0xb8, 0x1d, 0xca, 0xd8, 0x2f, 0xee, 0x0d, 0x9f,
    0xf2, 0xf0, 0x3c, 0xdf, 0xe7, 0xc7, 0xfb, 0xdc, 0x7b, 0x77, 0x07, 0xdb, 0xed, 0xf6, 0x20, 0x4e,
    0x7e, 0x13, 0xec, 0x44, 0xf8, 0xf7, 0x02, 0x4c, 0x12, 0x57, 0x78, 0x22, 0x21, 0x92, 0x22, 0x05,
    0x49, 0x6c, 0x1e, 0x3e, 0xce, 0x5f, 0x16, 0xe0, 0x84, 0x92, 0xa6, 0xc5, 0xa1, 0xc8, 0x88, 0xac,
    0x38, 0x86, 0x2c, 0xb6, 0x43, 0x7c, 0x82, 0x62, 0x9c, 0xdf, 0x16, 0xe0, 0x86, 0x12, 0x9b, 0x04,
    0x27, 0x22, 0x2f, 0x8a, 0xa2, 0x24, 0xca, 0x50, 0xc2, 0x96, 0xc7, 0x27, 0x13, 0x2a, 0xc4, 0xfd,
    0x69, 0x01, 0x2e, 0xe3, 0x3d, 0x42, 0xb4, 0x20, 0x4e, 0x45, 0x45, 0x9c, 0x8b, 0xba, 0xb8, 0x80,
    0x3a, 0xb6, 0x0a, 0x3e, 0x05, 0x62, 0x8e, 0xd0, 0x70, 0xbf, 0x5b, 0x40, 0x90, 0xdc, 0x74, 0x92,
    0xa3, 0xcb, 0x2a, 0xc9, 0x7c, 0xd1, 0x10, 0x4d, 0xd1, 0x82, 0x26, 0x36, 0x1f, 0x9f, 0x2a, 0x31,
    0x39, 0x34, 0xf6, 0x16, 0xf1, 0x55, 0x72, 0x33, 0xd2, 0x33, 0x51, 0x43, 0xdc, 0x24, 0xea, 0x88,
    0x2b, 0xd1, 0x13, 0xd7, 0xd0, 0xc3, 0xd6, 0xc1, 0xc7, 0x27, 0xe6, 0x0c, 0x8d, 0xbd, 0x45, 0xec,
    0x5a, 0xb8, 0x04, 0xa3, 0xcb, 0x21, 0x60, 0xc6, 0x7b, 0x29, 0xda, 0xa2, 0x2b, 0xfa, 0x62, 0x20,
    0x86, 0x62, 0x04, 0x43, 0x6c, 0x7d, 0x7c, 0xda, 0xc4, 0xd4, 0xd1, 0xc8, 0xa1, 0x99, 0x88, 0x2e,
    0x66, 0xb4, 0x00, 0x8f, 0xe5, 0x39, 0x61, 0x84, 0x35, 0x84, 0x3a, 0x74, 0x6a, 0x92, 0xdc, 0x8a,
    0x7b, 0x31, 0x16, 0x13, 0x18, 0x63, 0xbb, 0xc5, 0xe7, 0x9a, 0x98, 0x4b, 0x34, 0xca, 0x68, 0xa6,
    0xc9, 0xb1, 0xb3, 0x80, 0xa0, 0xfb, 0x0c, 0x4b, 0x54, 0x65, 0x94, 0x6d, 0x04, 0x6f, 0xc4, 0x1d,
    0x09, 0xa7, 0x62, 0x26, 0xe6, 0x30, 0xc3, 0x36, 0xc1, 0xe7, 0x86, 0x98, 0x36, 0x1a, 0x55, 0x34,
    0x33, 0xd1, 0x29, 0x44, 0xcf, 0x3e, 0xe8, 0xfe, 0x94, 0x65, 0x6a, 0x32, 0xd2, 0x01, 0xc2, 0x0f,
    0x24, 0x7b, 0x14, 0x0b, 0xf1, 0x0c, 0x0b, 0x6c, 0x33, 0x7c, 0xee, 0x88, 0xe9, 0xa2, 0x71, 0x81,
    0x66, 0x30, 0x05, 0x77, 0x57, 0x01, 0x1e, 0x17, 0x49, 0x9e, 0xc7, 0xc9, 0x67, 0x8c, 0x7d, 0x46,
    0x3b, 0x21, 0xc1, 0x93, 0x58, 0x8a, 0x95, 0x58, 0xc3, 0x0a, 0xdb, 0x13, 0x3e, 0x13, 0x62, 0xfa,
    0x68, 0xf8, 0x68, 0xe6, 0xc9, 0xe1, 0xed, 0x2a, 0x20, 0x18, 0x7f, 0x91, 0x67, 0xba, 0xc1, 0x66,
    0x0f, 0x38, 0xdf, 0x29, 0x5d, 0x2e, 0x49, 0xfa, 0x22, 0x5e, 0xe1, 0x05, 0xdb, 0x12, 0x9f, 0x29,
    0x31, 0x03, 0x34, 0x1a, 0x68, 0x16, 0x43, 0xc7, 0xf0, 0xa9, 0x00, 0x87, 0xfb, 0x3c, 0xcb, 0xad,
    0x56, 0x67, 0x74, 0x3d, 0x36, 0x7c, 0x4c, 0x67, 0x0b, 0xba, 0x35, 0x09, 0xdf, 0xc4, 0x06, 0xde,
    0xb0, 0xad, 0xf0, 0x99, 0x11, 0x33, 0x44, 0xa3, 0x89, 0x66, 0x89, 0x1c, 0xc9, 0x60, 0x0f, 0xc2,
    0x05, 0xa4, 0xb8, 0xd7, 0xcb, 0x9c, 0x59, 0x8b, 0x45, 0x1a, 0x31, 0xd2, 0x39, 0xe7, 0xbd, 0xa6,
    0x6b, 0x93, 0xf8, 0x1d, 0x36, 0xd8, 0xd6, 0xf8, 0xcc, 0x89, 0x19, 0xa1, 0xd1, 0x42, 0xb3, 0x4c,
    0x8e, 0x94, 0x95, 0x05, 0xc4, 0x7a, 0x04, 0xb1, 0x2f, 0xa1, 0x15, 0x8f, 0x61, 0xec, 0x17, 0x51,
    0xec, 0x57, 0x71, 0xec, 0x2f, 0x23, 0x2b, 0x5e, 0xc7, 0xb1, 0x7f, 0x90, 0x58, 0xf1, 0x49, 0x66,
    0xc5, 0x47, 0xa9, 0x15, 0x9f, 0xe5, 0x56, 0xfc, 0x98, 0x58, 0xf1, 0x6b, 0x66, 0xcd, 0xcf, 0xe9,
    0xbf, 0xf0, 0x01, 0x46, 0x45, 0xba, 0xcd, 0x1e, 0xaa, 0xcb, 0x47, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// One preset's values. With the window W x H points wide at initialisation, the emitter sits at
// (W, H) · positionOfWindow + positionOffset and its position variance widens by W · posVarOfWidth
// in x. Everything runs in gravity mode with the end size equal to the start size.
struct PresetSettings {
    enum class Rate { PER_LIFE, PER_DURATION, FIXED };

    float duration;
    Vec2 gravity;
    float speed, speedVar;
    float radialAccel, radialAccelVar;
    bool setsTangentialAccel;
    float tangentialAccel, tangentialAccelVar;
    float angle, angleVar;
    Vec2 positionOfWindow;
    Vec2 positionOffset;
    bool setsPosVar;
    Vec2 posVar;
    float posVarOfWidth;
    float life, lifeVar;
    float startSize, startSizeVar;
    Rate rate;
    float fixedRate;
    Color4F startColor, startColorVar, endColor, endColorVar;
    bool additive;
    // Blending chosen before the texture is set, which leaves opacity-modify-RGB off.
    bool additiveFirst;
};

using Rate = PresetSettings::Rate;
constexpr float kEndless = ParticleSystem::DURATION_INFINITY;
const Vec2 kCentre(0.5f, 0.5f);

// clang-format off
const PresetSettings kFire = {kEndless, {0, 0}, 60, 20, 0, 0, false, 0, 0, 90, 10, {0.5f, 0}, {0, 60}, true, {40, 20}, 0,
    3, 0.25f, 54, 10, Rate::PER_LIFE, 0, {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, true, false};
const PresetSettings kFireworks = {kEndless, {0, -90}, 180, 50, 0, 0, false, 0, 0, 90, 20, kCentre, {0, 0}, false, {0, 0}, 0,
    3.5f, 1, 8, 2, Rate::PER_LIFE, 0, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.1f}, {0.1f, 0.1f, 0.1f, 0.2f},
    {0.1f, 0.1f, 0.1f, 0.2f}, false, false};
const PresetSettings kSun = {kEndless, {0, 0}, 20, 5, 0, 0, false, 0, 0, 90, 360, kCentre, {0, 0}, true, {0, 0}, 0,
    1, 0.5f, 30, 10, Rate::PER_LIFE, 0, {0.76f, 0.25f, 0.12f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, true, true};
const PresetSettings kGalaxy = {kEndless, {0, 0}, 60, 10, -80, 0, true, 80, 0, 90, 360, kCentre, {0, 0}, true, {0, 0}, 0,
    4, 1, 37, 10, Rate::PER_LIFE, 0, {0.12f, 0.25f, 0.76f, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, true, false};
const PresetSettings kFlower = {kEndless, {0, 0}, 80, 10, -60, 0, true, 15, 0, 90, 360, kCentre, {0, 0}, true, {0, 0}, 0,
    4, 1, 30, 10, Rate::PER_LIFE, 0, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 1}, {0, 0, 0, 0}, true, false};
const PresetSettings kMeteor = {kEndless, {-200, 200}, 15, 5, 0, 0, true, 0, 0, 90, 360, kCentre, {0, 0}, true, {0, 0}, 0,
    2, 1, 60, 10, Rate::PER_LIFE, 0, {0.2f, 0.4f, 0.7f, 1}, {0, 0, 0.2f, 0.1f}, {0, 0, 0, 1}, {0, 0, 0, 0}, true, false};
const PresetSettings kSpiral = {kEndless, {0, 0}, 150, 0, -380, 0, true, 45, 0, 90, 0, kCentre, {0, 0}, true, {0, 0}, 0,
    12, 0, 20, 0, Rate::PER_LIFE, 0, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1},
    {0.5f, 0.5f, 0.5f, 0}, false, false};
const PresetSettings kExplosion = {0.1f, {0, 0}, 70, 40, 0, 0, true, 0, 0, 90, 360, kCentre, {0, 0}, true, {0, 0}, 0,
    5, 2, 15, 10, Rate::PER_DURATION, 0, {0.7f, 0.1f, 0.2f, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 0},
    {0.5f, 0.5f, 0.5f, 0}, false, false};
const PresetSettings kSmoke = {kEndless, {0, 0}, 25, 10, 0, 0, false, 0, 0, 90, 5, {0.5f, 0}, {0, 0}, true, {20, 0}, 0,
    4, 1, 60, 10, Rate::PER_LIFE, 0, {0.8f, 0.8f, 0.8f, 1}, {0.02f, 0.02f, 0.02f, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, false, false};
const PresetSettings kSnow = {kEndless, {0, -1}, 5, 1, 0, 1, true, 0, 1, -90, 5, {0.5f, 1}, {0, 10}, true, {0, 0}, 0.5f,
    45, 15, 10, 5, Rate::FIXED, 10, {1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}, false, false};
const PresetSettings kRain = {kEndless, {10, -10}, 130, 30, 0, 1, true, 0, 1, -90, 5, {0.5f, 1}, {0, 0}, true, {0, 0}, 0.5f,
    4.5f, 0, 4, 2, Rate::FIXED, 20, {0.7f, 0.8f, 1, 1}, {0, 0, 0, 0}, {0.7f, 0.8f, 1, 0.5f}, {0, 0, 0, 0}, false, false};
// clang-format on

bool initPreset(ParticleSystemQuad* system, int numberOfParticles, const PresetSettings& preset)
{
    if (!system->ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    if (preset.additiveFirst) system->setBlendAdditive(preset.additive);
    system->setDuration(preset.duration);
    system->setEmitterMode(ParticleSystem::Mode::GRAVITY);
    system->setGravity(preset.gravity);
    system->setSpeed(preset.speed);
    system->setSpeedVar(preset.speedVar);
    system->setRadialAccel(preset.radialAccel);
    system->setRadialAccelVar(preset.radialAccelVar);
    if (preset.setsTangentialAccel) {
        system->setTangentialAccel(preset.tangentialAccel);
        system->setTangentialAccelVar(preset.tangentialAccelVar);
    }
    system->setAngle(preset.angle);
    system->setAngleVar(preset.angleVar);
    const Size win = Director::getInstance()->getWinSize();
    system->setPosition(win.width * preset.positionOfWindow.x + preset.positionOffset.x,
                        win.height * preset.positionOfWindow.y + preset.positionOffset.y);
    if (preset.setsPosVar) system->setPosVar(preset.posVar + Vec2(win.width * preset.posVarOfWidth, 0));
    system->setLife(preset.life);
    system->setLifeVar(preset.lifeVar);
    system->setStartSize(preset.startSize);
    system->setStartSizeVar(preset.startSizeVar);
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    const float total = static_cast<float>(system->getTotalParticles());
    switch (preset.rate) {
    case Rate::PER_LIFE:
        system->setEmissionRate(total / preset.life);
        break;
    case Rate::PER_DURATION:
        system->setEmissionRate(total / preset.duration);
        break;
    case Rate::FIXED:
        system->setEmissionRate(preset.fixedRate);
        break;
    }
    system->setStartColor(preset.startColor);
    system->setStartColorVar(preset.startColorVar);
    system->setEndColor(preset.endColor);
    system->setEndColorVar(preset.endColorVar);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) system->setTexture(texture);
    if (!preset.additiveFirst) system->setBlendAdditive(preset.additive);
    return true;
}

template <typename Preset>
Preset* createPreset(int numberOfParticles)
{
    auto* preset = new (std::nothrow) Preset();
    if (preset && preset->initWithTotalParticles(numberOfParticles)) {
        preset->autorelease();
        return preset;
    }
    delete preset;
    return nullptr;
}

} // namespace particle_examples_detail

Texture2D* ParticleExamples::getDefaultTexture()
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (Texture2D* texture = cache->getTextureForKey(DEFAULT_TEXTURE_KEY)) return texture;
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Texture2D* texture = nullptr;
    if (image->initWithImageData(particle_examples_detail::kFirePng, sizeof(particle_examples_detail::kFirePng))) {
        texture = cache->addImage(image, DEFAULT_TEXTURE_KEY);
    }
    image->release();
    return texture;
}

#define VX_PARTICLE_PRESET(Preset, settings)                                                          \
    Preset* Preset::create()                                                                        \
    {                                                                                               \
        return particle_examples_detail::createPreset<Preset>(DEFAULT_PARTICLES);                   \
    }                                                                                               \
    Preset* Preset::createWithTotalParticles(int numberOfParticles)                                 \
    {                                                                                               \
        return particle_examples_detail::createPreset<Preset>(numberOfParticles);                   \
    }                                                                                               \
    bool Preset::initWithTotalParticles(int numberOfParticles)                                      \
    {                                                                                               \
        return particle_examples_detail::initPreset(this, numberOfParticles, settings);             \
    }

VX_PARTICLE_PRESET(ParticleFire, particle_examples_detail::kFire)
VX_PARTICLE_PRESET(ParticleFireworks, particle_examples_detail::kFireworks)
VX_PARTICLE_PRESET(ParticleSun, particle_examples_detail::kSun)
VX_PARTICLE_PRESET(ParticleGalaxy, particle_examples_detail::kGalaxy)
VX_PARTICLE_PRESET(ParticleFlower, particle_examples_detail::kFlower)
VX_PARTICLE_PRESET(ParticleMeteor, particle_examples_detail::kMeteor)
VX_PARTICLE_PRESET(ParticleSpiral, particle_examples_detail::kSpiral)
VX_PARTICLE_PRESET(ParticleExplosion, particle_examples_detail::kExplosion)
VX_PARTICLE_PRESET(ParticleSmoke, particle_examples_detail::kSmoke)
VX_PARTICLE_PRESET(ParticleSnow, particle_examples_detail::kSnow)
VX_PARTICLE_PRESET(ParticleRain, particle_examples_detail::kRain)

#undef VX_PARTICLE_PRESET

} // namespace vexel
