// A frame of thousands of sprites has its first batch drawn while the visit goes on, on a driver
// that rasterises on threads of its own (the software rasteriser the tests run on): the picture
// is the one drawn when every batch waits for the render, tinted and untinted sprites alike; a
// command that later joins a group drawn before the sprites (a negative global order) still draws
// beneath them, over the frame's clear or a camera's colour brush, with the same draw statistics;
// a program callback that script may set still runs only at the render.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/3d/VXCameraBackgroundBrush.h"
#include "vexel/renderer/VXBatchBuffers.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

namespace {

constexpr int kAheadWidth = 160;
constexpr int kAheadHeight = 120;
// More than a first batch drawn ahead holds.
constexpr int kAheadSprites = 3000;

// A node queuing a custom command that draws nothing, and marking `drawn` as it does: first in the
// frame, it leaves no sprite batch first in its group, and nothing is drawn ahead.
class DrawsNothing : public vexel::Node {
public:
    static DrawsNothing* create(bool* drawn = nullptr)
    {
        auto* node = new DrawsNothing;
        node->init();
        node->autorelease();
        node->_drawn = drawn;
        return node;
    }
    void draw(vexel::Renderer* renderer, const vexel::Mat4&, uint32_t) override
    {
        if (_drawn) *_drawn = true;
        _command.init(_globalZOrder);
        _command.func = [] {};
        renderer->addCommand(&_command);
    }

private:
    vexel::CustomCommand _command;
    bool* _drawn = nullptr;
};

class DrawAhead : public vexel_test::DirectorGLTestOf<kAheadWidth, kAheadHeight> {
protected:
    void SetUp() override
    {
        DirectorGLTestOf::SetUp();
        if (!vexel::rasterisesOnDriverThreads()) GTEST_SKIP() << "the driver rasterises on the calling thread: nothing is drawn ahead";
        director->setClearColor(vexel::Color4F(0, 0, 0.25f, 1));
        director->setProjection(vexel::Director::Projection::_2D);
        // 4 x 2 cells of 16 pixels, each its own colour with a gradient, the last half transparent.
        std::vector<uint8_t> pixels(64 * 32 * 4);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = pixels.data() + 4 * (y * 64 + x);
                const int cell = x / 16 + 4 * (y / 16);
                p[0] = uint8_t(30 * cell + 8 * (x % 16));
                p[1] = uint8_t(240 - 28 * cell);
                p[2] = uint8_t(40 + 12 * (y % 16));
                p[3] = cell == 7 ? 128 : 255;
            }
        }
        sheet = new vexel::Texture2D;
        ASSERT_TRUE(sheet->initWithData(pixels.data(), pixels.size(), vexel::Texture2D::PixelFormat::RGBA8888, 64, 32,
                                        vexel::Size(64, 32)));
    }

    void TearDown() override
    {
        if (sheet) sheet->release();
        DirectorGLTestOf::TearDown();
    }

    // kAheadSprites overlapping 9 x 7 sprites of the sheet's cells over the frame but for a margin
    // of its background, every fifth
    // tinted and every eleventh half transparent, so that runs of untinted and tinted sprites meet
    // where the first batch ends too; every 500th drawn with `state` when given.
    void addCrowd(vexel::Scene* scene, vexel::GLProgramState* state = nullptr)
    {
        for (int i = 0; i < kAheadSprites; ++i) {
            vexel::Sprite* sprite =
                vexel::Sprite::createWithTexture(sheet, vexel::Rect(float(i % 4 * 16), float(i / 4 % 2 * 16), 9, 7));
            sprite->setPosition(vexel::Vec2(float((i * 37) % (kAheadWidth - 40) + 20), float((i * 53) % (kAheadHeight - 40) + 20)));
            if (i % 5 == 0) sprite->setColor(vexel::Color3B(255, uint8_t(i % 256), 64));
            if (i % 11 == 0) sprite->setOpacity(120);
            if (state && i % 500 == 0) sprite->setGLProgramState(state);
            scene->addChild(sprite);
        }
    }

    // A large sprite beneath every other (global order -1) in the frame's middle.
    vexel::Sprite* addUnderlay(vexel::Scene* scene)
    {
        vexel::Sprite* sprite = vexel::Sprite::createWithTexture(sheet, vexel::Rect(16, 0, 16, 16));
        sprite->setScale(5);
        sprite->setPosition(vexel::Vec2(kAheadWidth / 2.0f, kAheadHeight / 2.0f));
        sprite->setGlobalZOrder(-1);
        scene->addChild(sprite);
        return sprite;
    }

    struct Frame {
        std::vector<uint8_t> pixels;
        uint64_t drawCalls = 0;
        uint64_t indices = 0;
    };

    // The second frame of a scene that `build` fills, after `change` (the first draws without it).
    Frame drawScene(const std::function<void(vexel::Scene*)>& build, const std::function<void()>& change = [] {})
    {
        vexel::Scene* scene = vexel::Scene::create();
        build(scene);
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        tick();
        change();
        tick();
        return {readAll(), nodeDrawCalls(), nodeDrawnIndices()};
    }

    vexel::Texture2D* sheet = nullptr;
};

size_t pixelsUnlike(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t unlike = 0;
    for (size_t p = 0; p + 3 < a.size() && p + 3 < b.size(); p += 4) {
        if (a[p] != b[p] || a[p + 1] != b[p + 1] || a[p + 2] != b[p + 2]) ++unlike;
    }
    return unlike;
}

TEST_F(DrawAhead, DrawsThePictureOfTheRender)
{
    const Frame atRender = drawScene([&](vexel::Scene* scene) {
        scene->addChild(DrawsNothing::create());
        addCrowd(scene);
    });
    const Frame ahead = drawScene([&](vexel::Scene* scene) { addCrowd(scene); });
    EXPECT_EQ(atRender.drawCalls, 1u);
    EXPECT_EQ(ahead.drawCalls, 2u) << "the first batch was drawn ahead";
    EXPECT_EQ(ahead.indices, atRender.indices);
    EXPECT_EQ(pixelsUnlike(ahead.pixels, atRender.pixels), 0u);
}

TEST_F(DrawAhead, IsUndoneForACommandDrawnBeneathThatComesLater)
{
    for (const bool colourBrush : {false, true}) {
        SCOPED_TRACE(colourBrush ? "over a colour brush" : "over the frame's clear");
        const auto brush = [&](vexel::Scene* scene) {
            if (colourBrush) {
                scene->getDefaultCamera()->setBackgroundBrush(
                    vexel::CameraBackgroundBrush::createColorBrush(vexel::Color4F(0.5f, 0, 0, 1), 1));
            }
        };
        // Queued first, the underlay leaves nothing drawn ahead. Queued last, and shown only after
        // a frame without it (which drew its first batch ahead), it undoes the batch drawn ahead.
        const Frame first = drawScene([&](vexel::Scene* scene) {
            addUnderlay(scene);
            addCrowd(scene);
            brush(scene);
        });
        vexel::Sprite* underlay = nullptr;
        const Frame last = drawScene(
            [&](vexel::Scene* scene) {
                addCrowd(scene);
                underlay = addUnderlay(scene);
                underlay->setVisible(false);
                brush(scene);
            },
            [&] { underlay->setVisible(true); });
        EXPECT_EQ(pixelsUnlike(last.pixels, first.pixels), 0u);
        EXPECT_EQ(last.indices, first.indices);
        EXPECT_EQ(last.drawCalls, first.drawCalls);
        EXPECT_NEAR(last.pixels[0], colourBrush ? 128 : 0, 1) << "the background is the brush's or the clear's";
        EXPECT_NEAR(last.pixels[2], colourBrush ? 0 : 64, 1);
    }
}

TEST_F(DrawAhead, LeavesProgramCallbacksToTheRender)
{
    // A uniform callback, as script may set, on the program of a few sprites among the others runs
    // where the render applies that program, never in the middle of the visit, where the last node
    // has not been drawn yet.
    vexel::GLProgramState* state = vexel::GLProgramState::create(
        vexel::GLProgramCache::getInstance()->getGLProgram(vexel::GLProgram::SHADER_NAME_POSITION_U_COLOR));
    ASSERT_TRUE(state);
    bool visited = false;
    int calls = 0, callsInTheVisit = 0;
    state->setUniformCallback("u_color", [&](vexel::GLProgram* program, vexel::Uniform* uniform) {
        ++calls;
        if (!visited) ++callsInTheVisit;
        program->setUniformLocationWith4f(uniform->location, 1, 1, 1, 1);
    });
    drawScene(
        [&](vexel::Scene* scene) {
            addCrowd(scene, state);
            scene->addChild(DrawsNothing::create(&visited));
        },
        [&] { visited = false, calls = 0; });
    EXPECT_GT(calls, 0);
    EXPECT_EQ(callsInTheVisit, 0);
}

} // namespace
