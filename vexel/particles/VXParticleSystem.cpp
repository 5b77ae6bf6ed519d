#include "vexel/particles/VXParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/particles/VXParticleBatchNode.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

namespace particle_system_detail {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// One draw of rand mapped to [-1, 1).
inline float randomMinus1To1()
{
    return static_cast<float>(std::rand()) * 4.656613e-10f * 2.0f - 1.0f;
}

inline float clamp01(float value)
{
    if (value < 0.0f) return 0.0f;
    return std::min(value, 1.0f);
}

Color4F randomColor(const Color4F& base, const Color4F& variance)
{
    Color4F color;
    color.r = clamp01(base.r + variance.r * randomMinus1To1());
    color.g = clamp01(base.g + variance.g * randomMinus1To1());
    color.b = clamp01(base.b + variance.b * randomMinus1To1());
    color.a = clamp01(base.a + variance.a * randomMinus1To1());
    return color;
}

} // namespace particle_system_detail

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithTotalParticles(numberOfParticles)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem()
{
    std::free(_particles);
    _particles = nullptr;
    VX_SAFE_RELEASE(_texture);
}

bool ParticleSystem::init()
{
    return initWithTotalParticles(150);
}

bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    if (numberOfParticles < 0) {
        log("ParticleSystem: refusing a negative particle count %d", numberOfParticles);
        return false;
    }
    if (!limits::withinLimit("ParticleSystem", "particle count", numberOfParticles, limits::kMaxParticles))
        return false;
    _totalParticles = numberOfParticles;
    std::free(_particles);
    // calloc(0) may answer null; one spare record keeps an empty system valid.
    _particles = static_cast<Particle*>(std::calloc(static_cast<size_t>(std::max(numberOfParticles, 1)),
                                                    sizeof(Particle)));
    if (!_particles) {
        log("ParticleSystem: not enough memory for %d particles", numberOfParticles);
        _allocatedParticles = 0;
        _totalParticles = 0;
        return false;
    }
    _allocatedParticles = numberOfParticles;
    _particleCount = 0;
    if (_batchNode) {
        for (int i = 0; i < _totalParticles; ++i) _particles[i].atlasIndex = static_cast<unsigned int>(i);
    }
    _isActive = true;
    _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    _positionType = PositionType::FREE;
    _emitterMode = Mode::GRAVITY;
    _isAutoRemoveOnFinish = false;
    return true;
}

bool ParticleSystem::addParticle()
{
    if (isFull()) return false;
    initParticle(_particles[_particleCount]);
    ++_particleCount;
    return true;
}

void ParticleSystem::initParticle(Particle& particle)
{
    using particle_system_detail::randomMinus1To1;

    particle.remainingLife = std::max(0.0f, _life + _lifeVar * randomMinus1To1());

    particle.position.x = _sourcePosition.x + _posVar.x * randomMinus1To1();
    particle.position.y = _sourcePosition.y + _posVar.y * randomMinus1To1();

    Color4F start = particle_system_detail::randomColor(_startColor, _startColorVar);
    Color4F end = particle_system_detail::randomColor(_endColor, _endColorVar);
    const float life = particle.remainingLife;
    particle.color = start;
    particle.colorDelta.r = (end.r - start.r) / life;
    particle.colorDelta.g = (end.g - start.g) / life;
    particle.colorDelta.b = (end.b - start.b) / life;
    particle.colorDelta.a = (end.a - start.a) / life;

    particle.size = std::max(0.0f, _startSize + _startSizeVar * randomMinus1To1());
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE) {
        particle.sizeDelta = 0.0f;
    } else {
        float endSize = std::max(0.0f, _endSize + _endSizeVar * randomMinus1To1());
        particle.sizeDelta = (endSize - particle.size) / life;
    }

    float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    particle.rotation = startSpin;
    particle.rotationDelta = (endSpin - startSpin) / life;

    if (_positionType == PositionType::FREE) {
        particle.startPosition = convertToWorldSpace(Vec2::ZERO);
    } else if (_positionType == PositionType::RELATIVE) {
        particle.startPosition = _position;
    }

    float angle = (_angle + _angleVar * randomMinus1To1()) * particle_system_detail::kDegreesToRadians;

    if (_emitterMode == Mode::RADIUS) {
        float startRadius = _modeB.startRadius + _modeB.startRadiusVar * randomMinus1To1();
        float endRadiusRandom = randomMinus1To1();
        particle.radius = startRadius;
        if (_modeB.endRadius == START_RADIUS_EQUAL_TO_END_RADIUS) {
            particle.radiusDelta = 0.0f;
        } else {
            particle.radiusDelta = (_modeB.endRadius + _modeB.endRadiusVar * endRadiusRandom - startRadius) / life;
        }
        particle.angle = angle;
        particle.angularSpeed = (_modeB.rotatePerSecond + _modeB.rotatePerSecondVar * randomMinus1To1()) *
                                particle_system_detail::kDegreesToRadians;
    } else {
        float speed = _modeA.speed + _modeA.speedVar * randomMinus1To1();
        particle.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        particle.radialAccel = _modeA.radialAccel + _modeA.radialAccelVar * randomMinus1To1();
        particle.tangentialAccel = _modeA.tangentialAccel + _modeA.tangentialAccelVar * randomMinus1To1();
        if (_modeA.rotationIsDir) {
            particle.rotation =
                -std::atan2(particle.velocity.y, particle.velocity.x) * particle_system_detail::kRadiansToDegrees;
        }
    }
}

void ParticleSystem::stopSystem()
{
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::resetSystem()
{
    _isActive = true;
    _elapsed = 0.0f;
    for (int i = 0; i < _particleCount; ++i) _particles[i].remainingLife = 0.0f;
}

void ParticleSystem::update(float dt)
{
    if (_isActive && _emissionRate != 0.0f) {
        const float rate = 1.0f / _emissionRate;
        if (_particleCount < _totalParticles) {
            _emitCounter += dt;
            while (_particleCount < _totalParticles && _emitCounter > rate) {
                addParticle();
                _emitCounter -= rate;
            }
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }

    _particleIdx = 0;
    Vec2 currentPosition = Vec2::ZERO;
    if (_positionType == PositionType::FREE) {
        currentPosition = convertToWorldSpace(Vec2::ZERO);
    } else if (_positionType == PositionType::RELATIVE) {
        currentPosition = _position;
    }
    const Mat4 worldToNode = getWorldToNodeTransform();

    while (_particleIdx < _particleCount) {
        Particle* p = &_particles[_particleIdx];
        p->remainingLife -= dt;

        if (p->remainingLife > 0.0f) {
            if (_emitterMode == Mode::GRAVITY) {
                Vec2 radial = Vec2::ZERO;
                if (p->position.x != 0.0f || p->position.y != 0.0f) radial = p->position.getNormalized();
                Vec2 tangential(-radial.y, radial.x);
                radial *= p->radialAccel;
                tangential *= p->tangentialAccel;
                Vec2 acceleration = radial + tangential + _modeA.gravity;
                p->velocity += acceleration * dt;
                Vec2 step = p->velocity * dt * static_cast<float>(_yCoordFlipped);
                p->position += step;
            } else {
                p->angle += p->angularSpeed * dt;
                p->radius += p->radiusDelta * dt;
                p->position.x = -std::cos(p->angle) * p->radius;
                p->position.y = -std::sin(p->angle) * p->radius * static_cast<float>(_yCoordFlipped);
            }

            p->color.r += p->colorDelta.r * dt;
            p->color.g += p->colorDelta.g * dt;
            p->color.b += p->colorDelta.b * dt;
            p->color.a += p->colorDelta.a * dt;
            p->size = std::max(0.0f, p->size + p->sizeDelta * dt);
            p->rotation += p->rotationDelta * dt;

            Vec2 drawPosition = p->position;
            if (_positionType == PositionType::FREE) {
                Vec3 current(currentPosition.x, currentPosition.y, 0.0f);
                Vec3 start(p->startPosition.x, p->startPosition.y, 0.0f);
                worldToNode.transformPoint(&current);
                worldToNode.transformPoint(&start);
                drawPosition = p->position - Vec2(current.x - start.x, current.y - start.y);
            } else if (_positionType == PositionType::RELATIVE) {
                drawPosition = p->position - (currentPosition - p->startPosition);
            }
            if (_batchNode) drawPosition += _position;

            updateQuadWithParticle(p, drawPosition);
            ++_particleIdx;
            continue;
        }

        const unsigned int deadAtlasIndex = p->atlasIndex;
        if (_particleIdx != _particleCount - 1) _particles[_particleIdx] = _particles[_particleCount - 1];
        if (_batchNode) {
            _batchNode->disableParticle(_atlasIndex + static_cast<int>(deadAtlasIndex));
            // The record leaving the live range takes the freed quad, so the next particle born
            // there reuses it.
            _particles[_particleCount - 1].atlasIndex = deadAtlasIndex;
        }
        --_particleCount;

        if (_particleCount == 0 && _isAutoRemoveOnFinish) {
            unscheduleUpdate();
            if (_parent) {
                // Keeps this system alive until the frame's pool drains: the parent may hold the
                // last reference, and the scheduler is still inside this call.
                retain();
                autorelease();
                removeFromParentAndCleanup(true);
            }
            return;
        }
    }

    if (_visible && !_batchNode) postStep();
}

void ParticleSystem::updateQuadWithParticle(Particle* particle, const Vec2& newPosition)
{
    (void)particle;
    (void)newPosition;
}

void ParticleSystem::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    unscheduleUpdate();
    Node::onExit();
}

bool ParticleSystem::isBlendAdditive() const
{
    return _blendFunc == BlendFunc::ADDITIVE;
}

void ParticleSystem::setBlendAdditive(bool additive)
{
    if (additive) {
        _blendFunc = BlendFunc::ADDITIVE;
    } else if (_texture && !_texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::STRAIGHT_ALPHA;
    } else {
        _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    }
}

void ParticleSystem::setBatchNode(ParticleBatchNode* batchNode)
{
    if (_batchNode == batchNode) return;
    _batchNodeLink.set(batchNode);
    if (batchNode) {
        for (int i = 0; i < _totalParticles; ++i) _particles[i].atlasIndex = static_cast<unsigned int>(i);
    }
}

void ParticleSystem::setTotalParticles(int totalParticles)
{
    if (!limits::withinLimit("ParticleSystem", "particle count", totalParticles, limits::kMaxParticles)) return;
    if (totalParticles > _allocatedParticles) {
        log("ParticleSystem: %d particles asked for, %d allocated; keeping %d", totalParticles,
            _allocatedParticles, _allocatedParticles);
        totalParticles = _allocatedParticles;
    }
    _totalParticles = std::max(totalParticles, 0);
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    if (_texture == texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
    updateBlendFunc();
}

void ParticleSystem::setBlendFunc(const BlendFunc& blendFunc)
{
    if (_blendFunc == blendFunc) return;
    _blendFunc = blendFunc;
    updateBlendFunc();
}

void ParticleSystem::updateBlendFunc()
{
    if (!_texture) return;
    const bool premultiplied = _texture->hasPremultipliedAlpha();
    _opacityModifyRGB = false;
    if (_blendFunc == BlendFunc::PREMULTIPLIED_ALPHA) {
        if (premultiplied) {
            _opacityModifyRGB = true;
        } else {
            _blendFunc = BlendFunc::STRAIGHT_ALPHA;
        }
    }
}

} // namespace vexel
