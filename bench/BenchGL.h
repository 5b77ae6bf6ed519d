#pragma once

// A headless GL ES 2 context drawing into a kSize-square frame buffer, with the built-in programs,
// for benchmarks that draw. Everything it set up is torn down with it.
#include <GLES2/gl2.h>

#include <memory>

#include "hostkit/eagl/EAGLContext.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel_bench {

template <int kSize>
class BenchGL {
public:
    BenchGL()
    {
        _context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        if (!_context || !hostkit::EAGLContext::setCurrentContext(_context.get())) return;
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        hostkit::EAGLDrawable drawable;
        drawable.width = kSize;
        drawable.height = kSize;
        _context->renderbufferStorageFromDrawable(drawable);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glViewport(0, 0, kSize, kSize);
        vexel::GLStateCache::invalidateStateCache();
        vexel::RenderState::initialize();
        vexel::GLProgramCache::getInstance();
        _ready = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    ~BenchGL()
    {
        if (vexel::AutoreleasePool* pool = vexel::PoolManager::getInstance()->getCurrentPool()) pool->clear();
        vexel::GLProgramStateCache::destroyInstance();
        vexel::GLProgramCache::destroyInstance();
        vexel::RenderState::finalize();
        if (!_context) return;
        glDeleteRenderbuffers(1, &_color);
        glDeleteFramebuffers(1, &_fbo);
        hostkit::EAGLContext::setCurrentContext(nullptr);
    }

    BenchGL(const BenchGL&) = delete;
    BenchGL& operator=(const BenchGL&) = delete;

    bool ready() const { return _ready; }

private:
    std::unique_ptr<hostkit::EAGLContext> _context;
    GLuint _fbo = 0;
    GLuint _color = 0;
    bool _ready = false;
};

} // namespace vexel_bench
