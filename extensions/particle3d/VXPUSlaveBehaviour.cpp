#include "extensions/particle3d/VXPUSlaveBehaviour.h"

#include <new>

#include "extensions/particle3d/VXPUParticle3D.h"

namespace vexel {

PUSlaveBehaviour* PUSlaveBehaviour::create()
{
    auto* behaviour = new (std::nothrow) PUSlaveBehaviour();
    if (behaviour) behaviour->autorelease();
    return behaviour;
}

void PUSlaveBehaviour::updateParticle(PUParticle3D* particle, float)
{
    if (!masterParticle || (masterParticle->eventFlags & EVENT_EXPIRED)) return;
    particle->position = masterParticle->position;
    particle->direction = masterParticle->direction;
}

PUBehaviour* PUSlaveBehaviour::clone()
{
    PUSlaveBehaviour* copy = create();
    if (copy) copyAttributesTo(copy);
    return copy;
}

} // namespace vexel
