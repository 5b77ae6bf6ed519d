#include "extensions/particle3d/VXPURender.h"

namespace vexel {

void PURender::copyAttributesTo(PURender* target) const
{
    Particle3DRender::copyAttributesTo(target);
    target->_rendererType = _rendererType;
}

} // namespace vexel
