#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hostkit/foundation/RunLoop.h"
#include "tests/support/OffscreenSurface.h"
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
        // The viewport starts as the whole frame buffer: cameras set their own, scenes drawn
        // without one see all of it.
        surface = std::make_unique<OffscreenSurface>(kWidth, kHeight, OffscreenSurface::Depth::Depth24Stencil8);
        ASSERT_TRUE(surface->ready());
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
        surface.reset();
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

    // Draw calls and drawn indices of the last frame: the nodes' alone, since the cameras' depth and
    // colour brushes leave the statistics untouched.
    uint64_t nodeDrawCalls() const { return director->getRenderer()->getDrawCallCount(); }
    uint64_t nodeDrawnIndices() const { return director->getRenderer()->getDrawnIndexCount(); }

    static std::vector<uint8_t> readAll()
    {
        std::vector<uint8_t> rgba(4u * kWidth * kHeight);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    std::unique_ptr<OffscreenSurface> surface;
    vexel::Director* director = nullptr;
    OffscreenGLView* view = nullptr;
};

using DirectorGLTest = DirectorGLTestOf<>;

} // namespace vexel_test
