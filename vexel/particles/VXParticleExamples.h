#pragma once

#include "vexel/particles/VXParticleSystemQuad.h"

namespace vexel {

// Ready-made emitters. Each writes its own settings into a quad particle system and draws the
// shared default texture: white, 32 x 32, with a soft round alpha spot.
namespace ParticleExamples {

// Kept in the director's texture cache under DEFAULT_TEXTURE_KEY; decoded once. Null when the
// embedded image cannot be decoded.
constexpr const char* DEFAULT_TEXTURE_KEY = "/__firePngData";
Texture2D* getDefaultTexture();

} // namespace ParticleExamples

class ParticleFire : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 250;
    static ParticleFire* create();
    static ParticleFire* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleFireworks : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 1500;
    static ParticleFireworks* create();
    static ParticleFireworks* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleSun : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 350;
    static ParticleSun* create();
    static ParticleSun* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleGalaxy : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 200;
    static ParticleGalaxy* create();
    static ParticleGalaxy* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleFlower : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 250;
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleMeteor : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 150;
    static ParticleMeteor* create();
    static ParticleMeteor* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleSpiral : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 500;
    static ParticleSpiral* create();
    static ParticleSpiral* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleExplosion : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 700;
    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleSmoke : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 200;
    static ParticleSmoke* create();
    static ParticleSmoke* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleSnow : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 700;
    static ParticleSnow* create();
    static ParticleSnow* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

class ParticleRain : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_PARTICLES = 1000;
    static ParticleRain* create();
    static ParticleRain* createWithTotalParticles(int numberOfParticles);
    bool init() override { return initWithTotalParticles(DEFAULT_PARTICLES); }
    bool initWithTotalParticles(int numberOfParticles) override;
};

} // namespace vexel
