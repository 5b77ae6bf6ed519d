#pragma once

#include <functional>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"

namespace vexel {

class Renderer;
class Scheduler;
class TextureCache;

// What textures, render commands and the renderer ask of the director, its cameras and the
// configuration, none of which exist yet. Each question is answered in exactly one function here;
// the director sets each value when it starts (and clears it when it ends), so wiring it in touches
// only its own start-up code. Main thread only.
namespace DirectorSeams {

// Director::getInstance()->getRenderer(): the renderer group commands take their queue ids from
// and that self-drawing code adds its statistics to. Null until set.
Renderer* getRenderer();
void setRenderer(Renderer* renderer);

// Director::getTextureCache: where material files load their sampler images. Null until set.
TextureCache* getTextureCache();
void setTextureCache(TextureCache* cache);

// Director::getContentScaleFactor (1 until set).
float getContentScaleFactor();
void setContentScaleFactor(float scale);

// Director::getScheduler: where the texture cache schedules its per-frame delivery. Null until set.
Scheduler* getScheduler();
void setScheduler(Scheduler* scheduler);

// The visiting camera's getDepthInView (Camera::getVisitingCamera): answers false when no camera
// is visiting, as before cameras exist.
using DepthInViewFunction = std::function<bool(const Mat4& transform, float* depth)>;
bool getDepthInVisitingCamera(const Mat4& transform, float* depth);
void setDepthInVisitingCamera(DepthInViewFunction function);

// Renderer::checkVisibility's view of the scene: whether a running scene exists and its default
// camera is the one visiting, the director's visible rectangle, and the visiting camera's projectGL.
struct CullingView {
    bool defaultCameraVisiting = false;
    Rect visibleRect;
    std::function<Vec2(const Vec3& world)> projectGL;
};
const CullingView& getCullingView();
void setCullingView(CullingView view);

// Configuration::getMaxTextureSize ("gl.max_texture_size"). Until set, the current context's
// GL_MAX_TEXTURE_SIZE.
int getMaxTextureSize();
void setMaxTextureSize(int size);

} // namespace DirectorSeams

} // namespace vexel
