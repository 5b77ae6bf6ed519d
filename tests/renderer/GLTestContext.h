#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>

#include "hostkit/eagl/EAGLContext.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"

// A fresh headless ES 2.0 context per test, drawing into a 32 x 32 frame buffer object with a
// colour and a depth renderbuffer; the state cache and the default render-state block start clean.
class GLTest : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        _context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        ASSERT_TRUE(_context);
        ASSERT_TRUE(hostkit::EAGLContext::setCurrentContext(_context.get()));
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        hostkit::EAGLDrawable drawable;
        drawable.width = kSize;
        drawable.height = kSize;
        ASSERT_TRUE(_context->renderbufferStorageFromDrawable(drawable));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kSize, kSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        vexel::GLStateCache::invalidateStateCache();
        vexel::RenderState::initialize();
    }

    void TearDown() override
    {
        vexel::AutoreleasePool* pool = vexel::PoolManager::getInstance()->getCurrentPool();
        if (pool) pool->clear();
        vexel::RenderState::finalize();
        vexel::GLStateCache::invalidateStateCache();
        if (!_context) return;
        glDeleteRenderbuffers(1, &_depth);
        glDeleteRenderbuffers(1, &_color);
        glDeleteFramebuffers(1, &_fbo);
        hostkit::EAGLContext::setCurrentContext(nullptr);
        _context.reset();
    }

    static std::array<uint8_t, 4> pixel(int x, int y)
    {
        std::array<uint8_t, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    static GLint integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    std::unique_ptr<hostkit::EAGLContext> _context;
    GLuint _fbo = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
};
