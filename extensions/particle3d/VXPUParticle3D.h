#pragma once

#include <cstdint>
#include <vector>

#include "extensions/particle3d/VXParticle3DPool.h"

namespace vexel {

class PUBehaviour;
class PUEmitter;
class PUParticleSystem3D;
class Ref;

// What a particle of a script-driven technique carries. Only the first three are pooled.
enum ParticleKind : int32_t {
    VISUAL_PARTICLE = 0,
    TECHNIQUE_PARTICLE = 1,
    EMITTER_PARTICLE = 2,
    AFFECTOR_PARTICLE = 3,
    SYSTEM_PARTICLE = 4,
};

enum ParticleEventFlag : uint32_t {
    EVENT_EXPIRED = 1,
    EVENT_EMITTED = 2,
    EVENT_COLLIDED = 4,
};

// The particle of the script-driven system: emission values, life, velocity, events, texture
// animation, rotation and, for emitter and technique particles, the carried object.
class PUParticle3D : public Particle3D {
public:
    static constexpr float DEFAULT_TTL = 10.0f;
    static constexpr float DEFAULT_MASS = 1.0f;

    PUParticle3D() = default;
    ~PUParticle3D() override;
    PUParticle3D(const PUParticle3D&) = delete;
    PUParticle3D& operator=(const PUParticle3D&) = delete;

    // Each non-zero argument replaces that dimension.
    void setOwnDimensions(float newWidth, float newHeight, float newDepth);
    void updateRadius();
    float currentSpeed() const;
    void processBehaviours(float dt);
    void cloneBehaviours(const std::vector<PUBehaviour*>& prototypes);
    // The carried object, by kind: null for particles of other kinds.
    PUParticleSystem3D* carriedTechnique() const;
    PUEmitter* carriedEmitter() const;

    Ref* entity = nullptr; // the carried technique or emitter; its technique holds the reference
    PUEmitter* sourceEmitter = nullptr;
    Ref* renderData = nullptr; // not owned
    ParticleKind kind = VISUAL_PARTICLE;
    Vec3 emissionPosition;
    Vec3 previousPosition;
    Vec3 direction; // unit direction times speed, units per second
    Vec3 emissionDirection;
    float emissionDirectionLength = 0;
    float emissionSpeed = 0;
    float emissionVelocityLength = 0;
    Vec3 rotationAxis = Vec3(0, 0, 1);
    Vec4 emissionColor = Vec4(1, 1, 1, 1);
    float textureRotationSpeed = 0;
    Quaternion emissionOrientation;
    float rotationSpeed = 0;
    float radius = 0.87f;
    std::vector<PUBehaviour*> behaviours; // each retained
    bool hasOwnDimensions = false;
    uint32_t eventFlags = 0;
    bool frozen = false;
    // Placements in the chain that made this particle: 0 for one its emitter made on its own.
    int placementGeneration = 0;
    float timeToLive = DEFAULT_TTL;
    float totalTimeToLive = DEFAULT_TTL;
    float lifeFraction = 0;
    float mass = DEFAULT_MASS;
    float textureAnimationStep = 0.1f;
    float textureAnimationElapsed = 0;
    uint16_t textureCoord = 0;
    bool textureAnimationAscending = true;
    float textureRotation = 0;
};

using PUParticle3DPool = Particle3DPool<PUParticle3D*>;

} // namespace vexel
