#include "vexel/renderer/VXFrameBuffer.h"

#include <new>
#include <set>
#include <vector>

namespace vexel {
namespace experimental {

namespace {

FrameBuffer* g_defaultFrameBuffer = nullptr;

std::set<FrameBuffer*>& frameBufferRegistry()
{
    static std::set<FrameBuffer*> registry;
    return registry;
}

} // namespace

FrameBuffer::FrameBuffer() { frameBufferRegistry().insert(this); }

FrameBuffer::~FrameBuffer()
{
    frameBufferRegistry().erase(this);
    if (_isDefault) {
        if (g_defaultFrameBuffer == this) g_defaultFrameBuffer = nullptr;
    } else if (_fbo) {
        glDeleteFramebuffers(1, &_fbo);
    }
}

FrameBuffer* FrameBuffer::getOrCreateDefaultFBO(GLView* glView)
{
    if (g_defaultFrameBuffer) return g_defaultFrameBuffer;
    if (!glView) return nullptr;
    FrameBuffer* frameBuffer = new (std::nothrow) FrameBuffer;
    if (!frameBuffer) return nullptr;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    frameBuffer->_fbo = static_cast<GLuint>(bound);
    frameBuffer->_isDefault = true;
    frameBuffer->autorelease();
    g_defaultFrameBuffer = frameBuffer;
    return frameBuffer;
}

void FrameBuffer::applyDefaultFBO()
{
    if (g_defaultFrameBuffer) g_defaultFrameBuffer->applyFBO();
}

void FrameBuffer::clearAllFBOs()
{
    // Copied: a clear never creates or destroys one, but the registry must not be walked while
    // it could change.
    std::vector<FrameBuffer*> frameBuffers(frameBufferRegistry().begin(), frameBufferRegistry().end());
    for (FrameBuffer* frameBuffer : frameBuffers) frameBuffer->clearFBO();
}

void FrameBuffer::applyFBO()
{
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

void FrameBuffer::clearFBO()
{
    applyFBO();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClearDepthf(_clearDepth);
    glClearStencil(_clearStencil);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    applyDefaultFBO();
}

} // namespace experimental
} // namespace vexel
