#include "vexel/renderer/VXDirectorSeams.h"

#include <GLES2/gl2.h>

#include <utility>

namespace vexel {

namespace {

struct DirectorSeamValues {
    Renderer* renderer = nullptr;
    float contentScaleFactor = 1.0f;
    Scheduler* scheduler = nullptr;
    TextureCache* textureCache = nullptr;
    DirectorSeams::DepthInViewFunction depthInView;
    DirectorSeams::CullingView cullingView;
    int maxTextureSize = 0; // 0: ask GL
};

DirectorSeamValues& directorSeamValues()
{
    static DirectorSeamValues values;
    return values;
}

} // namespace

Renderer* DirectorSeams::getRenderer() { return directorSeamValues().renderer; }
void DirectorSeams::setRenderer(Renderer* renderer) { directorSeamValues().renderer = renderer; }

float DirectorSeams::getContentScaleFactor() { return directorSeamValues().contentScaleFactor; }
void DirectorSeams::setContentScaleFactor(float scale) { directorSeamValues().contentScaleFactor = scale; }

Scheduler* DirectorSeams::getScheduler() { return directorSeamValues().scheduler; }
void DirectorSeams::setScheduler(Scheduler* scheduler) { directorSeamValues().scheduler = scheduler; }

TextureCache* DirectorSeams::getTextureCache() { return directorSeamValues().textureCache; }
void DirectorSeams::setTextureCache(TextureCache* cache) { directorSeamValues().textureCache = cache; }

bool DirectorSeams::getDepthInVisitingCamera(const Mat4& transform, float* depth)
{
    const DepthInViewFunction& function = directorSeamValues().depthInView;
    return function && function(transform, depth);
}

void DirectorSeams::setDepthInVisitingCamera(DepthInViewFunction function)
{
    directorSeamValues().depthInView = std::move(function);
}

const DirectorSeams::CullingView& DirectorSeams::getCullingView() { return directorSeamValues().cullingView; }
void DirectorSeams::setCullingView(CullingView view) { directorSeamValues().cullingView = std::move(view); }

int DirectorSeams::getMaxTextureSize()
{
    int size = directorSeamValues().maxTextureSize;
    if (size > 0) return size;
    GLint queried = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &queried);
    return queried;
}

void DirectorSeams::setMaxTextureSize(int size) { directorSeamValues().maxTextureSize = size; }

} // namespace vexel
