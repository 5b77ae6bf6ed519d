#pragma once

#include <functional>
#include <string>

#include "vexel/math/VXGeometry.h"

namespace vexel {

class EventDispatcher;
class GLView;

// What the platform layer needs of the director and the services it owns: the GL view, the main
// loop, the event dispatcher, the projection after a design-resolution change, and the engine-state
// calls of the debug console. The director installs itself here when it is made and clears the link when
// it goes; while no director is installed, the platform layer does nothing where it would call one.
// Operations that not every director needs have do-nothing defaults.
class DirectorBridge {
public:
    virtual ~DirectorBridge() = default;

    static DirectorBridge* getInstance();
    static void setInstance(DirectorBridge* bridge);

    virtual GLView* getOpenGLView() = 0;
    // One display-link tick: the director's main loop.
    virtual void mainLoop() = 0;
    // One extra frame, drawn at once after the surface was resized; no autorelease pool is cleared.
    virtual void drawScene() = 0;
    // Events from the platform (touches, accelerations, the configuration's loaded event) are
    // dispatched synchronously through it; null while there is none.
    virtual EventDispatcher* getEventDispatcher() = 0;
    // After a design-resolution change: the window size in points becomes `designSize`, the
    // statistics labels are rebuilt and the GL defaults (projection) are applied again.
    virtual void designResolutionChanged(const Size& designSize) {}
    // The cameras' shared default viewport, in pixels.
    virtual void setDefaultViewport(const Rect& viewportInPixels) {}

    // The debug console's reach into the engine. `performInEngineThread` is the only one that other
    // threads call.
    virtual void performInEngineThread(const std::function<void()>& function) {}
    virtual void pause() {}
    virtual void resume() {}
    virtual void stopAnimation() {}
    virtual void startAnimation() {}
    virtual void end() {}
    // 0 2D, 1 3D, 2 custom.
    virtual int getProjection() { return 1; }
    virtual void setProjection(int projection) {}
    virtual bool isDisplayStats() { return false; }
    virtual void setDisplayStats(bool on) {}
    virtual Size getWinSize() { return Size::ZERO; }
    virtual float getContentScaleFactor() { return 1.0f; }
    // Calls `visit` for every node of the running scene, depth first, with its depth and
    // description; answers the node count (0 without a running scene).
    virtual int walkSceneGraph(const std::function<void(int depth, const std::string& description)>& visit) { return 0; }
    virtual std::string getCachedTextureInfo() { return {}; }
    virtual void removeAllTextures() {}
    virtual void purgeFileUtilsCache() {}
};

} // namespace vexel
