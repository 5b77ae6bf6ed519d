#include "extensions/particle3d/VXPURender.h"

#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

void PURender::copyAttributesTo(PURender* target) const
{
    if (!target || target == this) return;
    Particle3DRender::copyAttributesTo(target);
    target->_rendererType = _rendererType;
}

PUParticleSystem3D* PURender::getTechnique() const
{
    return dynamic_cast<PUParticleSystem3D*>(_particleSystem);
}

void PURender::forgetParticleRenderData() const
{
    PUParticleSystem3D* technique = getTechnique();
    if (!technique) return;
    auto forget = [](PUParticle3DPool& pool) {
        for (PUParticle3D* particle : pool.getActiveParticles()) particle->renderData = nullptr;
        for (PUParticle3D* particle : pool.getFreeParticles()) particle->renderData = nullptr;
    };
    forget(technique->getPUParticlePool());
    for (auto& entry : technique->getEmittedEmitterPools()) forget(entry.second);
    for (auto& entry : technique->getEmittedSystemPools()) forget(entry.second);
}

} // namespace vexel
