#pragma once

#include <memory>
#include <string>

#include "vexel/platform/VXGLView.h"

namespace vexel {

class VXEAGLView;

// The GL view over the platform view VXEAGLView: presentation, keyboard and content scale go to
// the platform view.
class GLViewImpl : public GLView {
public:
    // Around a platform view the caller keeps; frame and design size are its size in pixels.
    static GLViewImpl* createWithEAGLView(VXEAGLView* eaglView);
    // Makes and owns a new platform view with the frame (in points) and the surface formats that the
    // context attributes select. The name is not stored. Null when the surface cannot be made.
    static GLViewImpl* create(const std::string& viewName, const Rect& rect);
    // The context attributes to surface formats: RGBA8 or RGB565 colour, 24/8 depth-stencil or no
    // depth; other values leave the formats as they were.
    static void convertAttrs();
    static const std::string& getPixelFormat();
    static unsigned int getDepthFormat();

    ~GLViewImpl() override;

    // Destroys the display-link caller, removes the platform view from its superview and releases
    // this view.
    void end() override;
    bool isOpenGLReady() override { return _eaglView != nullptr; }
    void swapBuffers() override;
    void setIMEKeyboardState(bool open) override;
    bool setContentScaleFactor(float scale) override;
    float getContentScaleFactor() const override;
    bool isRetinaDisplay() const override { return getContentScaleFactor() == 2.0f; }
    void* getEAGLView() const override;

private:
    GLViewImpl() = default;
    bool initWithEAGLView(VXEAGLView* eaglView);

    VXEAGLView* _eaglView = nullptr;
    std::unique_ptr<VXEAGLView> _ownedView;
};

} // namespace vexel
