#include "vexel/renderer/VXRenderCommand.h"

#include "vexel/renderer/VXDirectorSeams.h"

namespace vexel {

void RenderCommand::init(float globalZOrder, const Mat4& modelViewTransform, uint32_t flags)
{
    _globalOrder = globalZOrder;
    if (flags & FLAGS_RENDER_AS_3D) {
        float depth = 0.0f;
        if (DirectorSeams::getDepthInVisitingCamera(modelViewTransform, &depth)) _depth = depth;
        _is3D = true;
    } else {
        _is3D = false;
        _depth = 0.0f;
    }
}

} // namespace vexel
