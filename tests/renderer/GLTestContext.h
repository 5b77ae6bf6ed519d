#pragma once

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>

#include "tests/support/OffscreenSurface.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderState.h"

// A fresh headless ES 2.0 context per test, drawing into a 32 x 32 frame buffer object with a
// colour and a depth renderbuffer; the state cache and the default render-state block start clean,
// and a fresh configuration holds this context's GPU information (its light counts are 1, 1, 1).
// While no director exists the built-in matrices are the identity and the animation time is 0.
class GLTest : public ::testing::Test {
protected:
    static constexpr int kSize = 32;

    void SetUp() override
    {
        using vexel_test::OffscreenSurface;
        _surface = std::make_unique<OffscreenSurface>(kSize, kSize, OffscreenSurface::Depth::Depth16);
        ASSERT_TRUE(_surface->ready());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        vexel::GLStateCache::invalidateStateCache();
        vexel::RenderState::initialize();
        vexel::Configuration::destroyInstance();
        vexel::Configuration::getInstance()->gatherGPUInfo();
    }

    void TearDown() override
    {
        vexel::AutoreleasePool* pool = vexel::PoolManager::getInstance()->getCurrentPool();
        if (pool) pool->clear();
        vexel::GLProgramStateCache::destroyInstance();
        vexel::GLProgramCache::destroyInstance();
        vexel::RenderState::finalize();
        vexel::GLStateCache::invalidateStateCache();
        // The configuration points at the extension text of the context that goes now.
        vexel::Configuration::destroyInstance();
        _surface.reset();
    }

    static std::array<uint8_t, 4> pixel(int x, int y)
    {
        std::array<uint8_t, 4> rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Draws the quad (-1, -1) to (1, 1) from client memory: positions at location 0, and when asked
    // one colour (location 1) and texture coordinates 0 to 1 (location 2) at every corner.
    static void drawQuad(const float* rgba = nullptr, bool texCoords = false)
    {
        static const float positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        static const float coords[] = {0, 0, 1, 0, 0, 1, 1, 1};
        float colors[16];
        uint32_t flags = vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POSITION;
        if (rgba) flags |= vexel::GLStateCache::VERTEX_ATTRIB_FLAG_COLOR;
        if (texCoords) flags |= vexel::GLStateCache::VERTEX_ATTRIB_FLAG_TEX_COORD;
        vexel::GLStateCache::enableVertexAttribs(flags);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
        if (rgba) {
            for (int i = 0; i < 16; ++i) colors[i] = rgba[i % 4];
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
        }
        if (texCoords) glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, coords);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    // A 2 x 1 RGBA texture, nearest filtering: left texel `left`, right texel `right`.
    static GLuint makeTexture(const std::array<uint8_t, 4>& left, const std::array<uint8_t, 4>& right)
    {
        const uint8_t texels[] = {left[0], left[1], left[2], left[3], right[0], right[1], right[2], right[3]};
        GLuint texture = 0;
        glGenTextures(1, &texture);
        vexel::GLStateCache::bindTexture2DN(0, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return texture;
    }

    static void expectPixelNear(int x, int y, std::array<int, 4> expected, int tolerance = 2)
    {
        const std::array<uint8_t, 4> actual = pixel(x, y);
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c << " at (" << x << ", " << y << ")";
        }
    }

    static GLint integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    std::unique_ptr<vexel_test::OffscreenSurface> _surface;
};
