#include "extensions/particle3d/VXPUPointEmitter.h"

#include "extensions/particle3d/VXPUEmitterKinds.h"

namespace vexel {

PUPointEmitter* PUPointEmitter::create()
{
    return createEmitterOf<PUPointEmitter>();
}

PUEmitter* PUPointEmitter::clone()
{
    return cloneEmitter(this);
}

} // namespace vexel
