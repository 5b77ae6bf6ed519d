#include "vexel/platform/ios/VXES2Renderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>

#include "vexel/core/VXLog.h"

namespace vexel {

namespace {

// Multisample storage comes from the context's core entry point where it has one (Mesa gives an
// ES 3 context), else from the EXT one; without either, multisampling is off.
using RenderbufferStorageMultisample = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);

RenderbufferStorageMultisample renderbufferStorageMultisample()
{
    void* f = hostkit::EAGLContext::getProcAddress("glRenderbufferStorageMultisample");
    if (!f) f = hostkit::EAGLContext::getProcAddress("glRenderbufferStorageMultisampleEXT");
    return reinterpret_cast<RenderbufferStorageMultisample>(f);
}

constexpr GLenum kMaxSamples = 0x8D57;

// The depth and stencil bits of a depth format (0 for none).
void depthStencilBits(GLenum depthFormat, int* depth, int* stencil)
{
    *depth = depthFormat == GL_DEPTH_COMPONENT16 ? 16 : depthFormat ? 24 : 0;
    *stencil = depthFormat == GL_DEPTH24_STENCIL8_OES ? 8 : 0;
}

} // namespace

void VXCheckGLError(const char* function, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) log("OpenGL error 0x%04X in %s %d", error, function, line);
}

std::unique_ptr<VXES2Renderer> VXES2Renderer::create(GLenum depthFormat, GLenum pixelFormat,
                                                     hostkit::EAGLContext* sharegroup, bool multiSampling,
                                                     unsigned int requestedSamples)
{
    std::unique_ptr<VXES2Renderer> renderer(new VXES2Renderer());
    if (!renderer->init(depthFormat, pixelFormat, sharegroup, multiSampling, requestedSamples)) return nullptr;
    return renderer;
}

bool VXES2Renderer::init(GLenum depthFormat, GLenum pixelFormat, hostkit::EAGLContext* sharegroup, bool multiSampling,
                         unsigned int requestedSamples)
{
    _context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2, sharegroup);
    if (!_context || !hostkit::EAGLContext::setCurrentContext(_context.get())) return false;

    _depthFormat = depthFormat;
    _pixelFormat = pixelFormat;
    _multiSampling = multiSampling && renderbufferStorageMultisample() != nullptr;

    // A window whose buffers are what the view asks for is drawn into as it is: its frame buffer
    // (0) is the view's default frame buffer, and presenting needs no copy.
    int depthBits = 0, stencilBits = 0;
    depthStencilBits(depthFormat, &depthBits, &stencilBits);
    _drawsIntoWindow = !_multiSampling && pixelFormat == GL_RGBA8_OES && _context->windowHasBuffers(depthBits, stencilBits);
    if (_drawsIntoWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        VXCheckGLError(__func__, __LINE__);
        return true;
    }

    if (!createDefaultFramebuffer()) return false;

    if (_multiSampling) {
        GLint maxSamples = 0;
        glGetIntegerv(kMaxSamples, &maxSamples);
        // Drivers without the query leave an error and no value: no samples then.
        while (glGetError() != GL_NO_ERROR) {}
        _samplesToUse = std::min(static_cast<unsigned int>(std::max(maxSamples, 0)), requestedSamples);
        glGenFramebuffers(1, &_msaaFramebuffer);
        if (!_msaaFramebuffer) {
            log("Can't create default MSAA frame buffer");
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    }
    VXCheckGLError(__func__, __LINE__);
    return true;
}

bool VXES2Renderer::createDefaultFramebuffer()
{
    glGenFramebuffers(1, &_defaultFramebuffer);
    if (!_defaultFramebuffer) {
        log("Can't create default frame buffer");
        return false;
    }
    glGenRenderbuffers(1, &_colorRenderbuffer);
    if (!_colorRenderbuffer) {
        log("Can't create default render buffer");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _defaultFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRenderbuffer);
    return true;
}

VXES2Renderer::~VXES2Renderer()
{
    if (!_context) return;
    // GL objects belong to this renderer's context: make it current to delete them.
    hostkit::EAGLContext* previous = hostkit::EAGLContext::currentContext();
    hostkit::EAGLContext::setCurrentContext(_context.get());
    if (_defaultFramebuffer) glDeleteFramebuffers(1, &_defaultFramebuffer);
    if (_colorRenderbuffer) glDeleteRenderbuffers(1, &_colorRenderbuffer);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    if (_msaaColorbuffer) glDeleteRenderbuffers(1, &_msaaColorbuffer);
    if (_msaaFramebuffer) glDeleteFramebuffers(1, &_msaaFramebuffer);
    hostkit::EAGLContext::setCurrentContext(previous == _context.get() ? nullptr : previous);
    _context.reset();
}

bool VXES2Renderer::resizeFromLayer(const hostkit::EAGLDrawable& layer)
{
    if (_drawsIntoWindow) {
        if (_context->windowStorageFromDrawable(layer)) {
            _backingWidth = layer.width;
            _backingHeight = layer.height;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            VXCheckGLError(__func__, __LINE__);
            return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        // A layer that does not fill the window draws into a frame buffer of its own from now on,
        // copied into the window's corner when presented, as any other.
        _drawsIntoWindow = false;
        if (!createDefaultFramebuffer()) return false;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    if (!_context->renderbufferStorageFromDrawable(layer)) log("VXES2Renderer: no storage for a %dx%d layer", layer.width, layer.height);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &_backingWidth);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &_backingHeight);

    if (_multiSampling) {
        if (_msaaColorbuffer) {
            glDeleteRenderbuffers(1, &_msaaColorbuffer);
            _msaaColorbuffer = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
        glGenRenderbuffers(1, &_msaaColorbuffer);
        if (!_msaaColorbuffer) {
            log("Can't create MSAA color buffer");
            return false;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _msaaColorbuffer);
        renderbufferStorageMultisample()(GL_RENDERBUFFER, static_cast<GLsizei>(_samplesToUse), _pixelFormat, _backingWidth,
                                         _backingHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColorbuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    }
    VXCheckGLError(__func__, __LINE__);

    if (_depthFormat) {
        if (!_depthBuffer) {
            glGenRenderbuffers(1, &_depthBuffer);
            if (!_depthBuffer) {
                log("Can't create depth buffer");
                return false;
            }
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        if (_multiSampling) {
            renderbufferStorageMultisample()(GL_RENDERBUFFER, static_cast<GLsizei>(_samplesToUse), _depthFormat, _backingWidth,
                                             _backingHeight);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, _depthFormat, _backingWidth, _backingHeight);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        if (_depthFormat == GL_DEPTH24_STENCIL8_OES) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    }
    VXCheckGLError(__func__, __LINE__);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::string VXES2Renderer::description() const
{
    char text[128];
    std::snprintf(text, sizeof text, "<VXES2Renderer = %p | size = %ix%i>", static_cast<const void*>(this), _backingWidth,
                  _backingHeight);
    return text;
}

} // namespace vexel
