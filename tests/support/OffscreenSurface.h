#pragma once

// A headless ES 2.0 context, current on this thread, drawing into a frame buffer object of its own:
// an RGBA8 colour renderbuffer and, when asked, a depth or a packed depth and stencil renderbuffer.
// Tests and benchmarks that draw start from one; it is torn down with the context.

#include <GLES2/gl2.h>

#include <memory>

#include "hostkit/eagl/EAGLContext.h"
#include "tests/support/DrawableFramebuffer.h"

namespace vexel_test {

class OffscreenSurface {
public:
    enum class Depth { None, Depth16, Depth24Stencil8 };

    OffscreenSurface(int width, int height, Depth depth = Depth::None)
    {
        _context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        if (!_context || !hostkit::EAGLContext::setCurrentContext(_context.get())) {
            _context.reset();
            return;
        }
        _target = std::make_unique<DrawableFramebuffer>(*_context, width, height);
        if (!_target->stored) return;
        if (depth != Depth::None) {
            glGenRenderbuffers(1, &_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, _depth);
            if (depth == Depth::Depth16) {
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
            } else {
                glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* DEPTH24_STENCIL8_OES */, width, height);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
            }
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        }
        glViewport(0, 0, width, height);
        _ready = _target->complete();
    }

    ~OffscreenSurface()
    {
        if (!_context) return;
        hostkit::EAGLContext::setCurrentContext(_context.get());
        if (_depth) glDeleteRenderbuffers(1, &_depth);
        _target.reset();
        hostkit::EAGLContext::setCurrentContext(nullptr);
    }

    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    // The context is current and the frame buffer complete.
    bool ready() const { return _ready; }
    GLuint framebuffer() const { return _target ? _target->fbo : 0; }

private:
    std::unique_ptr<hostkit::EAGLContext> _context;
    std::unique_ptr<DrawableFramebuffer> _target;
    GLuint _depth = 0;
    bool _ready = false;
};

} // namespace vexel_test
