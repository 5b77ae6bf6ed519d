#include "extensions/particle3d/VXPUParticle3D.h"

#include <algorithm>

#include "extensions/particle3d/VXPUBehaviour.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

PUParticle3D::~PUParticle3D()
{
    for (PUBehaviour* behaviour : behaviours) behaviour->release();
}

void PUParticle3D::setOwnDimensions(float newWidth, float newHeight, float newDepth)
{
    hasOwnDimensions = true;
    if (newWidth != 0) width = newWidth;
    if (newHeight != 0) height = newHeight;
    if (newDepth != 0) depth = newDepth;
    updateRadius();
}

void PUParticle3D::updateRadius()
{
    radius = 0.5f * std::max(std::max(width, height), depth);
}

float PUParticle3D::currentSpeed() const
{
    float length = direction.length();
    if (emissionVelocityLength == 0) return emissionSpeed * length;
    return emissionSpeed * (length / emissionVelocityLength);
}

void PUParticle3D::processBehaviours(float dt)
{
    lifeFraction = (totalTimeToLive - timeToLive) / totalTimeToLive;
    for (PUBehaviour* behaviour : behaviours) behaviour->updateParticle(this, dt);
}

void PUParticle3D::cloneBehaviours(const std::vector<PUBehaviour*>& prototypes)
{
    for (PUBehaviour* prototype : prototypes) {
        PUBehaviour* copy = prototype->clone();
        if (!copy) continue;
        copy->retain();
        behaviours.push_back(copy);
    }
}

PUParticleSystem3D* PUParticle3D::carriedTechnique() const
{
    return kind == TECHNIQUE_PARTICLE ? static_cast<PUParticleSystem3D*>(entity) : nullptr;
}

PUEmitter* PUParticle3D::carriedEmitter() const
{
    return kind == EMITTER_PARTICLE ? static_cast<PUEmitter*>(entity) : nullptr;
}

} // namespace vexel
