#pragma once

#include <cstdint>
#include <vector>

#include "extensions/particle3d/VXParticle3DPool.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class Particle3DAffector;
class Particle3DEmitter;
class Particle3DRender;

// The generic 3D particle node: one emitter, a list of affectors, one render and a pool. On its
// own it never fills its pool and so never draws; the script-driven system derives from it.
class ParticleSystem3D : public Node, public BlendProtocol {
public:
    enum State : int32_t { STOPPED = 0, RUNNING = 1, PAUSED = 2 };

    ParticleSystem3D();
    ~ParticleSystem3D() override;

    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    virtual void startParticleSystem();
    virtual void stopParticleSystem();
    virtual void pauseParticleSystem();
    virtual void resumeParticleSystem();
    virtual int getAliveParticleCount() const { return 0; }

    void setEmitter(Particle3DEmitter* emitter);
    Particle3DEmitter* getEmitter() const { return _emitter; }
    void setRender(Particle3DRender* render);
    Particle3DRender* getRender() const { return _render; }
    void addAffector(Particle3DAffector* affector);
    void removeAffector(int index);
    void removeAllAffector();
    Particle3DAffector* getAffector(int index) const;
    const std::vector<Particle3DAffector*>& getAffectors() const { return _affectors; }

    Particle3DPool<Particle3D*>& getParticlePool() { return _particlePool; }

    // Refused past limits::kMaxVisualParticleQuota, as a particle script's quota is kept to it.
    void setParticleQuota(unsigned quota);
    unsigned getParticleQuota() const { return _particleQuota; }
    void setKeepLocal(bool keepLocal) { _keepLocal = keepLocal; }
    bool isKeepLocal() const { return _keepLocal; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    int getState() const { return _state; }

protected:
    State _state = STOPPED;
    Particle3DEmitter* _emitter = nullptr; // retained
    std::vector<Particle3DAffector*> _affectors; // each retained
    Particle3DRender* _render = nullptr; // retained
    Particle3DPool<Particle3D*> _particlePool;
    unsigned _particleQuota = 0;
    BlendFunc _blendFunc = BlendFunc::STRAIGHT_ALPHA;
    bool _keepLocal = false;
    bool _enabled = true;
};

} // namespace vexel
