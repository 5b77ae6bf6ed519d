#pragma once

// A headless GL ES 2 context drawing into a kSize-square frame buffer, with the built-in programs
// and the context's GPU information in the configuration, for benchmarks that draw. Everything it
// set up is torn down with it.
#include <GLES2/gl2.h>

#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXConfiguration.h"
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
        if (!_surface.ready()) return;
        vexel::Configuration::getInstance()->gatherGPUInfo();
        vexel::GLStateCache::invalidateStateCache();
        vexel::RenderState::initialize();
        vexel::GLProgramCache::getInstance();
    }

    ~BenchGL()
    {
        if (vexel::AutoreleasePool* pool = vexel::PoolManager::getInstance()->getCurrentPool()) pool->clear();
        vexel::GLProgramStateCache::destroyInstance();
        vexel::GLProgramCache::destroyInstance();
        vexel::RenderState::finalize();
        vexel::Configuration::destroyInstance();
    }

    BenchGL(const BenchGL&) = delete;
    BenchGL& operator=(const BenchGL&) = delete;

    bool ready() const { return _surface.ready(); }

private:
    vexel_test::OffscreenSurface _surface{kSize, kSize};
};

} // namespace vexel_bench
