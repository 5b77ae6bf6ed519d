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

Size winSize()
{
    return Director::getInstance()->getWinSize();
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

#define VX_PARTICLE_PRESET_FACTORIES(Preset)                                                            \
    Preset* Preset::create()                                                                          \
    {                                                                                                 \
        return particle_examples_detail::createPreset<Preset>(DEFAULT_PARTICLES);                     \
    }                                                                                                 \
    Preset* Preset::createWithTotalParticles(int numberOfParticles)                                   \
    {                                                                                                 \
        return particle_examples_detail::createPreset<Preset>(numberOfParticles);                     \
    }

VX_PARTICLE_PRESET_FACTORIES(ParticleFire)
VX_PARTICLE_PRESET_FACTORIES(ParticleFireworks)
VX_PARTICLE_PRESET_FACTORIES(ParticleSun)
VX_PARTICLE_PRESET_FACTORIES(ParticleGalaxy)
VX_PARTICLE_PRESET_FACTORIES(ParticleFlower)
VX_PARTICLE_PRESET_FACTORIES(ParticleMeteor)
VX_PARTICLE_PRESET_FACTORIES(ParticleSpiral)
VX_PARTICLE_PRESET_FACTORIES(ParticleExplosion)
VX_PARTICLE_PRESET_FACTORIES(ParticleSmoke)
VX_PARTICLE_PRESET_FACTORIES(ParticleSnow)
VX_PARTICLE_PRESET_FACTORIES(ParticleRain)

#undef VX_PARTICLE_PRESET_FACTORIES

bool ParticleFire::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _modeA.radialAccel = 0;
    _modeA.radialAccelVar = 0;
    _modeA.gravity = Vec2(0, 0);
    _modeA.speed = 60;
    _modeA.speedVar = 20;
    _angle = 90;
    _angleVar = 10;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, 60);
    _posVar = Vec2(40, 20);
    _life = 3;
    _lifeVar = 0.25f;
    _startSize = 54;
    _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.76f, 0.25f, 0.12f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(true);
    return true;
}

bool ParticleFireworks::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    _emitterMode = Mode::GRAVITY;
    _modeA.gravity = Vec2(0, -90);
    _modeA.radialAccel = 0;
    _modeA.radialAccelVar = 0;
    _modeA.speed = 180;
    _modeA.speedVar = 50;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    _angle = 90;
    _angleVar = 20;
    _life = 3.5f;
    _lifeVar = 1;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.1f);
    _endColor = Color4F(0.1f, 0.1f, 0.1f, 0.2f);
    _endColorVar = Color4F(0.1f, 0.1f, 0.1f, 0.2f);
    _startSize = 8;
    _startSizeVar = 2;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

bool ParticleSun::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    setBlendAdditive(true);
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, 0));
    setRadialAccel(0);
    setRadialAccelVar(0);
    setSpeed(20);
    setSpeedVar(5);
    _angle = 90;
    _angleVar = 360;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    setPosVar(Vec2::ZERO);
    _life = 1;
    _lifeVar = 0.5f;
    _startSize = 30;
    _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.76f, 0.25f, 0.12f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    return true;
}

bool ParticleGalaxy::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, 0));
    setSpeed(60);
    setSpeedVar(10);
    setRadialAccel(-80);
    setRadialAccelVar(0);
    setTangentialAccel(80);
    setTangentialAccelVar(0);
    _angle = 90;
    _angleVar = 360;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    setPosVar(Vec2::ZERO);
    _life = 4;
    _lifeVar = 1;
    _startSize = 37;
    _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.12f, 0.25f, 0.76f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(true);
    return true;
}

bool ParticleFlower::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, 0));
    setSpeed(80);
    setSpeedVar(10);
    setRadialAccel(-60);
    setRadialAccelVar(0);
    setTangentialAccel(15);
    setTangentialAccelVar(0);
    _angle = 90;
    _angleVar = 360;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    setPosVar(Vec2::ZERO);
    _life = 4;
    _lifeVar = 1;
    _startSize = 30;
    _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.5f);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(true);
    return true;
}

bool ParticleMeteor::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(-200, 200));
    setSpeed(15);
    setSpeedVar(5);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    _angle = 90;
    _angleVar = 360;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    setPosVar(Vec2::ZERO);
    _life = 2;
    _lifeVar = 1;
    _startSize = 60;
    _startSizeVar = 10;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.2f, 0.4f, 0.7f, 1.0f);
    _startColorVar = Color4F(0, 0, 0.2f, 0.1f);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(true);
    return true;
}

bool ParticleSpiral::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, 0));
    setSpeed(150);
    setSpeedVar(0);
    setRadialAccel(-380);
    setRadialAccelVar(0);
    setTangentialAccel(45);
    setTangentialAccelVar(0);
    _angle = 90;
    _angleVar = 0;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    setPosVar(Vec2::ZERO);
    _life = 12;
    _lifeVar = 0;
    _startSize = 20;
    _startSizeVar = 0;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    _endColor = Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    _endColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

bool ParticleExplosion::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = 0.1f;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, 0));
    setSpeed(70);
    setSpeedVar(40);
    setRadialAccel(0);
    setRadialAccelVar(0);
    setTangentialAccel(0);
    setTangentialAccelVar(0);
    _angle = 90;
    _angleVar = 360;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height / 2);
    setPosVar(Vec2::ZERO);
    _life = 5.0f;
    _lifeVar = 2;
    _startSize = 15.0f;
    _startSizeVar = 10.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _duration;
    _startColor = Color4F(0.7f, 0.1f, 0.2f, 1.0f);
    _startColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    _endColor = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    _endColorVar = Color4F(0.5f, 0.5f, 0.5f, 0.0f);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

bool ParticleSmoke::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, 0));
    setRadialAccel(0);
    setRadialAccelVar(0);
    setSpeed(25);
    setSpeedVar(10);
    _angle = 90;
    _angleVar = 5;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, 0);
    setPosVar(Vec2(20, 0));
    _life = 4;
    _lifeVar = 1;
    _startSize = 60.0f;
    _startSizeVar = 10.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    _startColor = Color4F(0.8f, 0.8f, 0.8f, 1.0f);
    _startColorVar = Color4F(0.02f, 0.02f, 0.02f, 0.0f);
    _endColor = Color4F(0, 0, 0, 1);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

bool ParticleSnow::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(0, -1));
    setSpeed(5);
    setSpeedVar(1);
    setRadialAccel(0);
    setRadialAccelVar(1);
    setTangentialAccel(0);
    setTangentialAccelVar(1);
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height + 10);
    setPosVar(Vec2(win.width / 2, 0));
    _angle = -90;
    _angleVar = 5;
    _life = 45;
    _lifeVar = 15;
    _startSize = 10.0f;
    _startSizeVar = 5.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = 10;
    _startColor = Color4F(1.0f, 1.0f, 1.0f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(1.0f, 1.0f, 1.0f, 0.0f);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

bool ParticleRain::initWithTotalParticles(int numberOfParticles)
{
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    _duration = DURATION_INFINITY;
    setEmitterMode(Mode::GRAVITY);
    setGravity(Vec2(10, -10));
    setRadialAccel(0);
    setRadialAccelVar(1);
    setTangentialAccel(0);
    setTangentialAccelVar(1);
    setSpeed(130);
    setSpeedVar(30);
    _angle = -90;
    _angleVar = 5;
    const Size win = particle_examples_detail::winSize();
    setPosition(win.width / 2, win.height);
    setPosVar(Vec2(win.width / 2, 0));
    _life = 4.5f;
    _lifeVar = 0;
    _startSize = 4.0f;
    _startSizeVar = 2.0f;
    _endSize = START_SIZE_EQUAL_TO_END_SIZE;
    _emissionRate = 20;
    _startColor = Color4F(0.7f, 0.8f, 1.0f, 1.0f);
    _startColorVar = Color4F(0, 0, 0, 0);
    _endColor = Color4F(0.7f, 0.8f, 1.0f, 0.5f);
    _endColorVar = Color4F(0, 0, 0, 0);
    if (Texture2D* texture = ParticleExamples::getDefaultTexture()) setTexture(texture);
    setBlendAdditive(false);
    return true;
}

} // namespace vexel
