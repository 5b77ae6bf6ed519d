#pragma once

// A real director drawing headless into a width x height frame with a packed depth and stencil
// buffer, as the client's is, for benchmarks that run whole frames. Everything it set up (the
// director, its view, the run loop's manual mode) is torn down with it.
#include <GLES2/gl2.h>

#include <chrono>

#include <time.h>

#include "hostkit/foundation/RunLoop.h"
#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXGLView.h"

namespace vexel_bench {

// The calling thread's processor time in seconds.
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class DirectorStage {
public:
    DirectorStage(int width, int height)
        : _surface(width, height, vexel_test::OffscreenSurface::Depth::Depth24Stencil8)
    {
        if (!_surface.ready()) return;
        hostkit::RunLoop::main().setManualMode(true);
        director = vexel::Director::getInstance();
        _view = new View();
        _view->setFrameSize(float(width), float(height));
        _view->setDesignResolutionSize(float(width), float(height), vexel::ResolutionPolicy::SHOW_ALL);
        director->setOpenGLView(_view);
        director->setProjection(vexel::Director::Projection::_2D);
    }

    ~DirectorStage()
    {
        if (director) {
            director->end();
            director->mainLoop();
        }
        if (_view) _view->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        if (director) hostkit::RunLoop::main().setManualMode(false);
    }

    DirectorStage(const DirectorStage&) = delete;
    DirectorStage& operator=(const DirectorStage&) = delete;

    // The context is current and the director draws into the frame.
    bool ready() const { return director != nullptr; }

    // One display-link frame, finished on the GPU; answers its wall time in seconds and keeps the
    // part before glFinish (the main thread's own) in submitSeconds, and the main thread's processor
    // time in that part (which a busy machine does not stretch) in submitCpuSeconds.
    double frame()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
        const Clock::time_point submitted = Clock::now();
        submitCpuSeconds = threadCpuSeconds() - cpuStart;
        glFinish();
        const Clock::time_point end = Clock::now();
        submitSeconds = std::chrono::duration<double>(submitted - start).count();
        return std::chrono::duration<double>(end - start).count();
    }

    vexel::Director* director = nullptr;
    double submitSeconds = 0;
    double submitCpuSeconds = 0;

private:
    struct View : vexel::GLView {
        void end() override { release(); }
        bool isOpenGLReady() override { return true; }
        void swapBuffers() override {}
        void setIMEKeyboardState(bool) override {}
    };

    vexel_test::OffscreenSurface _surface;
    View* _view = nullptr;
};

} // namespace vexel_bench
