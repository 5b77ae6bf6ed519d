#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "hostkit/eagl/EAGLContext.h"
#include "vexel/platform/ios/VXESRenderer.h"

namespace vexel {

// Owns the EAGL context and the frame and render buffers behind a GL view's layer: a default frame
// buffer with a colour render buffer whose storage comes from the layer, an optional depth (or
// depth-stencil) buffer and an optional multisample frame buffer resolved at present. A context
// that presents into a window whose buffers have the asked formats draws into the window itself:
// the default frame buffer is then the window's (0), with its own depth and stencil, unless its
// layer turns out not to fill the window.
class VXES2Renderer : public VXESRenderer {
public:
    // Null, with the reason logged, when the context or a GL object cannot be made.
    static std::unique_ptr<VXES2Renderer> create(GLenum depthFormat, GLenum pixelFormat, hostkit::EAGLContext* sharegroup,
                                                 bool multiSampling, unsigned int requestedSamples);
    ~VXES2Renderer() override;

    // Gives the colour buffer storage from the layer, sized after it, and rebuilds the
    // multisample and depth buffers at that size. Answers whether the frame buffer is complete.
    bool resizeFromLayer(const hostkit::EAGLDrawable& layer) override;

    int backingWidth() const { return _backingWidth; }
    int backingHeight() const { return _backingHeight; }
    hostkit::CGSize backingSize() const override
    {
        return hostkit::CGSize{static_cast<double>(_backingWidth), static_cast<double>(_backingHeight)};
    }
    hostkit::EAGLContext* context() const override { return _context.get(); }
    GLuint defaultFrameBuffer() const override { return _defaultFramebuffer; }
    GLuint colorRenderBuffer() const override { return _colorRenderbuffer; }
    GLuint msaaFrameBuffer() const override { return _msaaFramebuffer; }
    GLuint msaaColorBuffer() const override { return _msaaColorbuffer; }
    GLuint depthBuffer() const { return _depthBuffer; }
    bool isMultiSampling() const { return _multiSampling; }
    bool drawsIntoWindow() const { return _drawsIntoWindow; }
    unsigned int samplesToUse() const { return _samplesToUse; }
    GLenum depthFormat() const { return _depthFormat; }
    std::string description() const override;

private:
    VXES2Renderer() = default;
    bool init(GLenum depthFormat, GLenum pixelFormat, hostkit::EAGLContext* sharegroup, bool multiSampling,
              unsigned int requestedSamples);
    // The default frame buffer with its colour render buffer attached, both bound.
    bool createDefaultFramebuffer();

    int _backingWidth = 0;
    int _backingHeight = 0;
    unsigned int _samplesToUse = 0;
    bool _multiSampling = false;
    bool _drawsIntoWindow = false;
    GLenum _depthFormat = 0;
    GLenum _pixelFormat = 0;
    GLuint _defaultFramebuffer = 0;
    GLuint _colorRenderbuffer = 0;
    GLuint _depthBuffer = 0;
    GLuint _msaaFramebuffer = 0;
    GLuint _msaaColorbuffer = 0;
    std::unique_ptr<hostkit::EAGLContext> _context;
};

// Prints a pending GL error as "OpenGL error 0x%04X in %s %d\n".
void VXCheckGLError(const char* function, int line);

} // namespace vexel
