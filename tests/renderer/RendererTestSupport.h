#pragma once

// Shared by the renderer tests: a GL test context with the built-in programs loaded, a director
// without a GL view (so its matrix stacks stay the identity) whose renderer the tests drive,
// solid-colour textures and quads given in clip space.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GLTestContext.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"

namespace vexel_test {

using vexel::Color4B;
using vexel::V3F_C4B_T2F;
using vexel::V3F_C4B_T2F_Quad;

// A quad over the clip-space rectangle (x0, y0)-(x1, y1), in one colour, with the texture's full
// coordinates.
inline V3F_C4B_T2F_Quad clipQuad(float x0, float y0, float x1, float y1, Color4B color = Color4B::WHITE)
{
    V3F_C4B_T2F_Quad quad;
    quad.tl = {{x0, y1, 0}, color, {0, 0}};
    quad.bl = {{x0, y0, 0}, color, {0, 1}};
    quad.tr = {{x1, y1, 0}, color, {1, 0}};
    quad.br = {{x1, y0, 0}, color, {1, 1}};
    return quad;
}

class RendererGLTest : public GLTest {
public:
    // The shared state of the textured program that takes positions as they are.
    static vexel::GLProgramState* texturedState()
    {
        return vexel::GLProgramState::getOrCreateWithGLProgramName(
            vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    }

protected:
    void SetUp() override
    {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        vexel::GLProgramCache::getInstance();
        director = vexel::Director::getInstance();
        // Before the renderer makes its buffers, which take one path for their lifetime.
        vexel::Configuration::getInstance()->setShareableVAODisabled(!useVertexArrayObjects);
        renderer = director->getRenderer();
        renderer->initGLView();
    }

    // False forces the path without vertex-array objects; set before SetUp.
    bool useVertexArrayObjects = true;

    void TearDown() override
    {
        for (vexel::Texture2D* texture : _textures) texture->release();
        _textures.clear();
        // Ending the director frees its renderer and caches; the next test makes a fresh one.
        if (vexel::Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
        director = nullptr;
        renderer = nullptr;
        vexel::GLProgramStateCache::destroyInstance();
        vexel::GLProgramCache::destroyInstance();
        GLTest::TearDown();
    }

    // A 2 x 2 RGBA8888 texture of one colour, owned by the test.
    vexel::Texture2D* solidTexture(Color4B color)
    {
        const uint8_t pixels[16] = {color.r, color.g, color.b, color.a, color.r, color.g, color.b, color.a,
                                    color.r, color.g, color.b, color.a, color.r, color.g, color.b, color.a};
        auto* texture = new vexel::Texture2D;
        EXPECT_TRUE(texture->initWithData(pixels, sizeof(pixels), vexel::Texture2D::PixelFormat::RGBA8888, 2, 2,
                                          vexel::Size(2, 2)));
        _textures.push_back(texture);
        return texture;
    }

    static bool near(const std::array<uint8_t, 4>& actual, Color4B expected, int tolerance = 2)
    {
        const uint8_t want[4] = {expected.r, expected.g, expected.b, expected.a};
        for (int i = 0; i < 4; ++i) {
            if (std::abs(int(actual[i]) - int(want[i])) > tolerance) return false;
        }
        return true;
    }

    vexel::Director* director = nullptr;
    vexel::Renderer* renderer = nullptr;

private:
    std::vector<vexel::Texture2D*> _textures;
};

} // namespace vexel_test
