#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hostkit/eagl/EAGLContext.h"
#include "hostkit/foundation/RunLoop.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel_test {

// A view that never presents: the director draws into the frame buffer object bound when the view
// is set, and tests read that back.
struct OffscreenGLView : vexel::GLView {
    // Like the platform's view, ending gives up the director's reference.
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++swaps; }
    void setIMEKeyboardState(bool open) override { keyboardOpen = open; }
    int swaps = 0;
    bool keyboardOpen = false;
};

// A real director drawing headless into a kWidth x kHeight RGBA8 frame buffer with a packed depth
// and stencil buffer, the design resolution equal to the frame, the run loop stepped by hand at a
// fixed 1/60 s. Each test ends the director, so the next starts from a fresh one.
template <int kWidth = 64, int kHeight = 64>
class DirectorGLTestOf : public ::testing::Test {
protected:
    static constexpr int kViewWidth = kWidth;
    static constexpr int kViewHeight = kHeight;

    void SetUp() override
    {
        context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
        ASSERT_TRUE(context);
        ASSERT_TRUE(hostkit::EAGLContext::setCurrentContext(context.get()));
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        hostkit::EAGLDrawable drawable;
        drawable.width = kWidth;
        drawable.height = kHeight;
        ASSERT_TRUE(context->renderbufferStorageFromDrawable(drawable));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* DEPTH24_STENCIL8_OES */, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // Cameras set their own viewport; scenes drawn without one see the whole frame buffer.
        glViewport(0, 0, kWidth, kHeight);
        hostkit::RunLoop::main().setManualMode(true);
        // A director left by a test that never ended it holds programs and textures of a context
        // that is gone: end it so that this test starts from a fresh one.
        if (vexel::Director* leftOver = vexel::Director::getInstanceIfCreated()) {
            leftOver->end();
            leftOver->mainLoop();
        }
        director = vexel::Director::getInstance();
        view = new OffscreenGLView();
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, vexel::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(view);
    }

    void TearDown() override
    {
        if (vexel::Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
        if (view) view->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        hostkit::RunLoop::main().setManualMode(false);
        glDeleteRenderbuffers(1, &depthStencil);
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &fbo);
        hostkit::EAGLContext::setCurrentContext(nullptr);
        context.reset();
    }

    // One display-link tick after one refresh of the manual clock: update, visit, draw.
    void tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            hostkit::RunLoop::main().runOnce();
            director->mainLoop();
        }
    }

    // The pixel at (x, y), y counted up from the bottom row as GL does.
    static std::array<uint8_t, 4> pixel(int x, int y)
    {
        std::array<uint8_t, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Draw calls of the last frame less the one of the default camera's depth brush, which clears
    // depth with a full-view quad before the scene's pass.
    uint64_t nodeDrawCalls() const { return director->getRenderer()->getDrawCallCount() - 1; }
    uint64_t nodeDrawnIndices() const { return director->getRenderer()->getDrawnIndexCount() - 4; }

    static std::vector<uint8_t> readAll()
    {
        std::vector<uint8_t> rgba(4u * kWidth * kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    std::unique_ptr<hostkit::EAGLContext> context;
    vexel::Director* director = nullptr;
    OffscreenGLView* view = nullptr;
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depthStencil = 0;
};

using DirectorGLTest = DirectorGLTestOf<>;

} // namespace vexel_test
