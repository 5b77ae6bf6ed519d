#include "vexel/renderer/VXRenderCommand.h"

#include "vexel/scene/VXCamera.h"

namespace vexel {

void RenderCommand::initAs3D(const Mat4& modelViewTransform)
{
    // Without a visiting camera the last depth stands.
    if (const Camera* camera = Camera::getVisitingCamera()) _depth = camera->getDepthInView(modelViewTransform);
    _is3D = true;
}

} // namespace vexel
