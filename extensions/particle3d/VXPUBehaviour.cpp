#include "extensions/particle3d/VXPUBehaviour.h"

#include <new>

namespace vexel {

PUBehaviour* PUBehaviour::create()
{
    auto* behaviour = new (std::nothrow) PUBehaviour();
    if (behaviour) behaviour->autorelease();
    return behaviour;
}

PUBehaviour* PUBehaviour::clone()
{
    PUBehaviour* copy = create();
    if (copy) copyAttributesTo(copy);
    return copy;
}

void PUBehaviour::copyAttributesTo(PUBehaviour* target) const
{
    target->_parentTechnique = _parentTechnique;
    target->_behaviourType = _behaviourType;
    target->_behaviourScale = _behaviourScale;
}

} // namespace vexel
