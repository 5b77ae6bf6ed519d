#pragma once

#include <array>
#include <cstdint>
#include <new>
#include <vector>

#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTrianglesCommand.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

using Rgba = std::array<uint8_t, 4>;
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

// A headless director whose running scene clears to opaque black.
class BlackSceneTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }

    vexel::Scene* scene = nullptr;
};

// A textured quad over the node's content rectangle drawn the way sprites draw: a triangles
// command in node space with the node's program state. The texture is made from RGBA pixels given
// row by row from the bottom, with nearest filtering, so pixel probes see exact texels.
class QuadTestNode : public vexel::Node {
public:
    static QuadTestNode* create(float width, float height, int texelsWide, int texelsHigh,
                                const std::vector<uint8_t>& rgba)
    {
        auto* node = new (std::nothrow) QuadTestNode();
        if (!node || !node->initWithPixels(width, height, texelsWide, texelsHigh, rgba)) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }

    // One opaque colour all over.
    static QuadTestNode* createSolid(float width, float height, std::array<uint8_t, 4> colour)
    {
        return create(width, height, 1, 1, std::vector<uint8_t>(colour.begin(), colour.end()));
    }

    ~QuadTestNode() override
    {
        if (_texture) _texture->release();
    }

    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override
    {
        vexel::TrianglesCommand::Triangles triangles;
        triangles.verts = _verts;
        triangles.indices = _indices;
        triangles.vertCount = 4;
        triangles.indexCount = 6;
        _command.init(_globalZOrder, _texture->getName(), getGLProgramState(),
                      vexel::BlendFunc(vexel::BlendFunc::GL_SRC_ALPHA_FACTOR,
                                       vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR),
                      triangles, transform, flags);
        renderer->addCommand(&_command);
    }

    vexel::Texture2D* getTexture() const { return _texture; }

private:
    bool initWithPixels(float width, float height, int texelsWide, int texelsHigh, const std::vector<uint8_t>& rgba)
    {
        _texture = new (std::nothrow) vexel::Texture2D();
        if (!_texture || !_texture->initWithData(rgba.data(), rgba.size(), vexel::Texture2D::PixelFormat::RGBA8888,
                                                 texelsWide, texelsHigh,
                                                 vexel::Size(static_cast<float>(texelsWide),
                                                             static_cast<float>(texelsHigh)))) {
            return false;
        }
        _texture->setAliasTexParameters();
        setContentSize(vexel::Size(width, height));
        setGLProgramState(vexel::GLProgramState::getOrCreateWithGLProgramName(
            vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
        const float xs[4] = {0, 0, width, width};
        const float ys[4] = {height, 0, height, 0};
        const float us[4] = {0, 0, 1, 1};
        const float vs[4] = {1, 0, 1, 0};
        for (int i = 0; i < 4; ++i) {
            _verts[i].vertices = vexel::Vec3(xs[i], ys[i], 0);
            _verts[i].colors = vexel::Color4B(255, 255, 255, 255);
            _verts[i].texCoords.u = us[i];
            _verts[i].texCoords.v = vs[i];
        }
        return true;
    }

    vexel::Texture2D* _texture = nullptr;
    vexel::V3F_C4B_T2F _verts[4];
    unsigned short _indices[6] = {0, 1, 2, 3, 2, 1};
    vexel::TrianglesCommand _command;
};

} // namespace vexel_test
