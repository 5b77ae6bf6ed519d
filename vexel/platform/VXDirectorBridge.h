#pragma once

#include "vexel/math/VXGeometry.h"

namespace vexel {

class EventDispatcher;
class GLView;

// The few calls the platform layer (GL view, display link, accelerometer), which sits below the
// director, makes up into it: the GL view, the main loop, the event dispatcher, and the projection
// and default viewport after a resize. The director is the only one; it installs itself here when
// it is made and clears the link when it goes, and while none is installed the platform layer does
// nothing where it would call one. Everything else reaches the director itself.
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
};

} // namespace vexel
