#include "vexel/renderer/VXFrameBuffer.h"

#include <algorithm>
#include <new>
#include <set>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXRenderer.h"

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
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    if (_depthStencil) glDeleteRenderbuffers(1, &_depthStencil);
}

FrameBuffer* FrameBuffer::create(int width, int height)
{
    if (width <= 0 || height <= 0) {
        log("FrameBuffer::create: invalid size %d x %d", width, height);
        return nullptr;
    }
    auto* frameBuffer = new (std::nothrow) FrameBuffer;
    if (!frameBuffer) return nullptr;
    frameBuffer->_width = width;
    frameBuffer->_height = height;

    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &frameBuffer->_colorTexture);
    glBindTexture(GL_TEXTURE_2D, frameBuffer->_colorTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Restored directly: the state cache still believes the previous texture is bound.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));

    GLint previousFrameBuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFrameBuffer);
    glGenFramebuffers(1, &frameBuffer->_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameBuffer->_colorTexture, 0);

    // Packed depth and stencil where the driver has it, else depth alone.
    constexpr GLenum kDepth24Stencil8 = 0x88F0;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(1, &frameBuffer->_depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, frameBuffer->_depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, width, height);
    bool packed = glGetError() == GL_NO_ERROR;
    if (!packed) glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, frameBuffer->_depthStencil);
    if (packed) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameBuffer->_depthStencil);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFrameBuffer));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("FrameBuffer::create: incomplete frame buffer 0x%04X", status);
        delete frameBuffer;
        return nullptr;
    }
    frameBuffer->autorelease();
    return frameBuffer;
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
    // it could change. A frame has a few at most, copied without a heap block, every frame.
    const std::set<FrameBuffer*>& registry = frameBufferRegistry();
    constexpr size_t kOnStack = 8;
    if (registry.size() > kOnStack) {
        std::vector<FrameBuffer*> frameBuffers(registry.begin(), registry.end());
        for (FrameBuffer* frameBuffer : frameBuffers) frameBuffer->clearFBO();
        return;
    }
    FrameBuffer* frameBuffers[kOnStack];
    FrameBuffer** end = std::copy(registry.begin(), registry.end(), frameBuffers);
    for (FrameBuffer** it = frameBuffers; it != end; ++it) (*it)->clearFBO();
}

void FrameBuffer::applyFBO()
{
    // Completeness is checked once, when the frame buffer is made; asking again each bind would only
    // stall the driver.
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
}

void FrameBuffer::clearFBO()
{
    applyFBO();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClearDepthf(_clearDepth);
    glClearStencil(_clearStencil);
    glClear(absorbedByHeldClear() ? GL_COLOR_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The default one is bound already: a held clear made on the way binds back what it found.
    if (this != g_defaultFrameBuffer) applyDefaultFBO();
}

bool FrameBuffer::absorbedByHeldClear() const
{
    Director* director = Director::getInstanceIfCreated();
    Renderer* renderer = director ? director->getRenderer() : nullptr;
    if (!renderer) return false;
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLint stencilMask = -1;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    return renderer->absorbsDepthStencilClear(depthWrite == GL_TRUE, _clearDepth, static_cast<unsigned>(stencilMask),
                                              _clearStencil);
}

} // namespace experimental
} // namespace vexel
