#include "extensions/particle3d/VXParticleSystem3D.h"

#include <algorithm>

#include "extensions/particle3d/VXParticle3DAffector.h"
#include "extensions/particle3d/VXParticle3DEmitter.h"
#include "extensions/particle3d/VXParticle3DRender.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

ParticleSystem3D::ParticleSystem3D() = default;

void ParticleSystem3D::setParticleQuota(unsigned quota)
{
    // The pool is made whole, a record for each, when the system first starts.
    if (!limits::withinLimit("ParticleSystem3D", "particle quota", quota, limits::kMaxVisualParticleQuota)) return;
    _particleQuota = quota;
}

ParticleSystem3D::~ParticleSystem3D()
{
    removeAllAffector();
    if (_emitter) _emitter->release();
    if (_render) _render->release();
    // The particles belong to the derived system, which destroys them itself.
    _particlePool.forgetAllParticles();
}

void ParticleSystem3D::startParticleSystem()
{
    if (_state == RUNNING) return;
    if (_render) _render->handleSystemStart();
    scheduleUpdate();
    _state = RUNNING;
}

void ParticleSystem3D::stopParticleSystem()
{
    if (_state == STOPPED) return;
    if (_render) _render->handleSystemStop();
    unscheduleUpdate();
    _state = STOPPED;
}

void ParticleSystem3D::pauseParticleSystem()
{
    if (_state == RUNNING) _state = PAUSED;
}

void ParticleSystem3D::resumeParticleSystem()
{
    if (_state == PAUSED) _state = RUNNING;
}

void ParticleSystem3D::update(float dt)
{
    if (_state != RUNNING) return;
    for (Particle3D* particle = _particlePool.first(); particle; particle = _particlePool.next()) {
        if (_emitter) _emitter->updateEmitter(particle, dt);
        for (Particle3DAffector* affector : _affectors) affector->updateAffector(particle, dt);
    }
}

void ParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (getAliveParticleCount() != 0 && _render) _render->render(renderer, transform, this);
}

void ParticleSystem3D::setEmitter(Particle3DEmitter* emitter)
{
    if (emitter == _emitter) return;
    if (emitter) {
        emitter->retain();
        emitter->setParticleSystem(this);
    }
    if (_emitter) _emitter->release();
    _emitter = emitter;
}

void ParticleSystem3D::setRender(Particle3DRender* render)
{
    if (render == _render) return;
    if (render) {
        render->retain();
        render->setParticleSystem(this);
    }
    if (_render) _render->release();
    _render = render;
}

void ParticleSystem3D::addAffector(Particle3DAffector* affector)
{
    if (!affector || std::find(_affectors.begin(), _affectors.end(), affector) != _affectors.end()) return;
    affector->setParticleSystem(this);
    affector->retain();
    _affectors.push_back(affector);
}

void ParticleSystem3D::removeAffector(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= _affectors.size()) return;
    _affectors[index]->release();
    _affectors.erase(_affectors.begin() + index);
}

void ParticleSystem3D::removeAllAffector()
{
    for (Particle3DAffector* affector : _affectors) affector->release();
    _affectors.clear();
}

Particle3DAffector* ParticleSystem3D::getAffector(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= _affectors.size()) return nullptr;
    return _affectors[index];
}

} // namespace vexel
