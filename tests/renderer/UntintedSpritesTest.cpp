// Sprites whose vertices are all opaque white draw with the texture alone, stand-alone or in a
// sprite batch node: the picture is the one the least GL program draws (the benchmarks' raw
// baseline, read back and compared pixel for pixel), tinted sprites among them keep their tint and
// their one draw call, and a sprite with a program of its own keeps it.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/RawQuadDraw.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kSheetWidth = 128;
constexpr int kSheetHeight = 64;

class UntintedSprites : public vexel_test::DirectorGLTestOf<kWidth, kHeight> {
protected:
    void SetUp() override
    {
        DirectorGLTestOf::SetUp();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        // The orthographic projection of 2D games (the default's perspective rounds differently).
        director->setProjection(vexel::Director::Projection::_2D);
        // A sheet of 8 opaque cells, each with its own colour and a gradient, so that a texel read
        // from the wrong place shows.
        std::vector<uint8_t> pixels(kSheetWidth * kSheetHeight * 4);
        for (int y = 0; y < kSheetHeight; ++y) {
            for (int x = 0; x < kSheetWidth; ++x) {
                uint8_t* p = pixels.data() + 4 * (y * kSheetWidth + x);
                const int cell = x / 32 + 4 * (y / 32);
                p[0] = uint8_t(30 * cell + x % 32);
                p[1] = uint8_t(250 - 25 * cell - y % 32);
                p[2] = uint8_t(60 + 4 * (x % 32));
                p[3] = 255;
            }
        }
        sheet = new vexel::Texture2D;
        ASSERT_TRUE(sheet->initWithData(pixels.data(), pixels.size(), vexel::Texture2D::PixelFormat::RGBA8888, kSheetWidth,
                                        kSheetHeight, vexel::Size(kSheetWidth, kSheetHeight)));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override
    {
        if (sheet) sheet->release();
        DirectorGLTestOf::TearDown();
    }

    // A 26 x 37 sprite of cell i % 4 of the sheet's top row, centred at (x, y), in the scene or in
    // `parent`.
    vexel::Sprite* addSprite(int i, float x, float y, vexel::Node* parent = nullptr)
    {
        vexel::Sprite* sprite = vexel::Sprite::createWithTexture(sheet, vexel::Rect(float(i % 4 * 32), 0, 26, 37));
        sprite->setPosition(vexel::Vec2(x, y));
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }

    // A sprite batch node of the sheet in the scene.
    vexel::SpriteBatchNode* addBatch()
    {
        vexel::SpriteBatchNode* batch = vexel::SpriteBatchNode::createWithTexture(sheet, 16);
        scene->addChild(batch);
        return batch;
    }

    // The sheet's texel under the sprite of cell `cell` at (dx, dy) from its bottom left corner (a
    // sprite centred at a whole x and a y of half a pixel shows its texels whole).
    static std::array<uint8_t, 4> texel(int cell, int dx, int dy)
    {
        const int x = cell * 32 + dx, y = 36 - dy; // the frame's top row is the sheet's row 0
        const int c = x / 32;
        return {uint8_t(30 * c + x % 32), uint8_t(250 - 25 * c - y % 32), uint8_t(60 + 4 * (x % 32)), 255};
    }

    // The frame read back against the raw baseline's drawing of sprites i of cell i % 4 at centres[i].
    void expectPictureOfRaw(const std::vector<vexel::Vec2>& centres);

    vexel::Texture2D* sheet = nullptr;
    vexel::Scene* scene = nullptr;
};

TEST_F(UntintedSprites, DrawTheSamePictureAsTheLeastGLProgram)
{
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "in a batch node" : "stand-alone");
        scene->removeAllChildren();
        vexel::Node* parent = batched ? addBatch() : nullptr;
        // Overlapping sprites at whole and half pixels, as a moving crowd stands.
        std::vector<vexel::Vec2> centres;
        for (int i = 0; i < 60; ++i) centres.emplace_back(float((i * 37) % (kWidth - 20) + 10), float((i * 53) % (kHeight - 20) + 10) + (i % 2) * 0.5f);
        for (size_t i = 0; i < centres.size(); ++i) addSprite(int(i), centres[i].x, centres[i].y, parent);
        tick();
        EXPECT_EQ(nodeDrawCalls(), 1u);
        expectPictureOfRaw(centres);
    }
}

TEST_F(UntintedSprites, OfABatchNodeKeepTheirTintWhileAnyIsTinted)
{
    // All white, one tinted (also through the batch's atlas directly), then all white again: the
    // picture follows each frame's colours.
    vexel::SpriteBatchNode* batch = addBatch();
    std::vector<vexel::Sprite*> sprites;
    for (int i = 0; i < 4; ++i) sprites.push_back(addSprite(i, 16.0f + 30 * i, 60.5f, batch));
    struct Frame {
        const char* what;
        std::function<void()> change;
        int r, g, b; // sprite 1's tint, out of 255
    };
    const std::vector<Frame> frames = {
        {"white", [] {}, 255, 255, 255},
        {"tinted", [&] { sprites[1]->setColor(vexel::Color3B(255, 128, 0)); }, 255, 128, 0},
        {"white again", [&] { sprites[1]->setColor(vexel::Color3B::WHITE); }, 255, 255, 255},
        {"tinted in the atlas", [&] {
             vexel::V3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[sprites[1]->getAtlasIndex()];
             for (vexel::V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) v->colors = vexel::Color4B(0, 255, 255, 255);
         }, 0, 255, 255},
    };
    for (const Frame& frame : frames) {
        frame.change();
        tick();
        EXPECT_EQ(nodeDrawCalls(), 1u) << frame.what;
        for (int i = 0; i < 4; ++i) {
            const bool tinted = i == 1;
            const auto want = texel(i, 10, 20);
            const auto got = pixel(16 + 30 * i - 13 + 10, 42 + 20);
            EXPECT_NEAR(got[0], want[0] * (tinted ? frame.r : 255) / 255, 1) << frame.what << ", sprite " << i;
            EXPECT_NEAR(got[1], want[1] * (tinted ? frame.g : 255) / 255, 1) << frame.what << ", sprite " << i;
            EXPECT_NEAR(got[2], want[2] * (tinted ? frame.b : 255) / 255, 1) << frame.what << ", sprite " << i;
        }
    }
}

void UntintedSprites::expectPictureOfRaw(const std::vector<vexel::Vec2>& centres)
{
    const std::vector<uint8_t> engine = readAll();

    vexel_bench::RawQuadDraw raw(kWidth, kHeight);
    ASSERT_TRUE(raw.ready());
    std::vector<vexel_bench::RawVertex> vertices;
    for (size_t i = 0; i < centres.size(); ++i) {
        const float x = centres[i].x - 13, y = centres[i].y - 18.5f;
        const float u0 = float(i % 4 * 32) / kSheetWidth, u1 = float(i % 4 * 32 + 26) / kSheetWidth, v1 = 37.0f / kSheetHeight;
        vertices.push_back({x, y + 37, u0, 0});
        vertices.push_back({x, y, u0, v1});
        vertices.push_back({x + 26, y + 37, u1, 0});
        vertices.push_back({x + 26, y, u1, v1});
    }
    raw.draw(vertices, sheet->getName());
    const std::vector<uint8_t> drawn = raw.readPixels();
    ASSERT_EQ(engine.size(), drawn.size());
    size_t unlike = 0, lit = 0;
    for (size_t p = 0; p < engine.size(); p += 4) {
        if (engine[p] || engine[p + 1] || engine[p + 2]) ++lit;
        if (engine[p] != drawn[p] || engine[p + 1] != drawn[p + 1] || engine[p + 2] != drawn[p + 2]) ++unlike;
    }
    EXPECT_GT(lit, engine.size() / 4 / 2) << "the sprites cover most of the frame";
    EXPECT_EQ(unlike, 0u);
}

TEST_F(UntintedSprites, TintedOnesAmongThemKeepTheirColourAndTheOneDrawCall)
{
    // Side by side, all white in the first frame; in the second white and tinted alternate and the
    // last is half transparent.
    std::vector<vexel::Sprite*> sprites;
    for (int i = 0; i < 5; ++i) sprites.push_back(addSprite(i, 16.0f + 30 * i, 60.5f));
    tick();
    EXPECT_EQ(nodeDrawCalls(), 1u);
    for (int i : {1, 3}) sprites[size_t(i)]->setColor(vexel::Color3B(255, 128, 0));
    sprites[2]->setColor(vexel::Color3B(0, 255, 255));
    sprites[4]->setOpacity(128);
    tick();
    EXPECT_EQ(nodeDrawCalls(), 1u);

    struct Case {
        int sprite;
        int r, g, b; // the tint, out of 255
    };
    for (const Case& c : {Case{0, 255, 255, 255}, Case{1, 255, 128, 0}, Case{2, 0, 255, 255}, Case{3, 255, 128, 0}}) {
        const auto want = texel(c.sprite % 4, 10, 20);
        const auto got = pixel(16 + 30 * c.sprite - 13 + 10, 42 + 20);
        EXPECT_NEAR(got[0], want[0] * c.r / 255, 1) << "sprite " << c.sprite;
        EXPECT_NEAR(got[1], want[1] * c.g / 255, 1) << "sprite " << c.sprite;
        EXPECT_NEAR(got[2], want[2] * c.b / 255, 1) << "sprite " << c.sprite;
    }
    // Half opaque over black: half its texel.
    const auto want = texel(0, 10, 20);
    const auto got = pixel(16 + 30 * 4 - 13 + 10, 42 + 20);
    EXPECT_NEAR(got[0], want[0] / 2, 2);
    EXPECT_NEAR(got[1], want[1] / 2, 2);
}

TEST_F(UntintedSprites, ATintedSpriteOpeningTheNextBatchKeepsItsTint)
{
    // A whole batch of white sprites (16-bit indices reach 16384 quads), then a tinted one of the
    // same material in the next batch.
    for (int i = 0; i < 16384; ++i) addSprite(0, 16, 60.5f);
    addSprite(1, 100, 60.5f)->setColor(vexel::Color3B(255, 0, 0));
    tick();
    EXPECT_EQ(nodeDrawCalls(), 2u);
    const auto want = texel(1, 10, 20);
    const auto got = pixel(100 - 13 + 10, 42 + 20);
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(got[1], 0);
    EXPECT_EQ(got[2], 0);
}

TEST_F(UntintedSprites, ASpriteWithAProgramOfItsOwnKeepsIt)
{
    vexel::Sprite* grey = addSprite(1, 40, 60.5f);
    grey->setGLProgramState(vexel::GLProgramState::getOrCreateWithGLProgramName(vexel::GLProgram::SHADER_UI_GRAY_SCALE));
    addSprite(1, 100, 60.5f);
    tick();
    const auto shown = pixel(40 - 13 + 10, 42 + 20);
    EXPECT_NEAR(shown[0], shown[1], 1) << "drawn in grey";
    EXPECT_NEAR(shown[1], shown[2], 1) << "drawn in grey";
    const auto plain = pixel(100 - 13 + 10, 42 + 20);
    const auto want = texel(1, 10, 20);
    EXPECT_EQ(plain[0], want[0]);
    EXPECT_EQ(plain[1], want[1]);
    EXPECT_EQ(plain[2], want[2]);
}

TEST_F(UntintedSprites, DrawWithTheGamesProgramWhereItReplacedTheSpritesOwn)
{
    // A game's program registered under the sprites' key (stand-alone sprites, then a batch node's)
    // draws white sprites made after it, in its own colour, rather than the engine's texture-only
    // variant; the engine's program is registered again afterwards.
    struct Case {
        const char* key;
        const char* position; // the matrix the sprites' vertices need
        bool batched;
    };
    const Case cases[] = {
        {vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, "VX_PMatrix", false},
        {vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, "VX_MVPMatrix", true},
    };
    vexel::GLProgramCache* programs = vexel::GLProgramCache::getInstance();
    for (const Case& c : cases) {
        vexel::GLProgram* engines = programs->getGLProgram(c.key);
        ASSERT_NE(engines, nullptr) << c.key;
        engines->retain();
        const std::string vertex = std::string("attribute vec4 a_position;\nvoid main() { gl_Position = ") + c.position +
                                   " * a_position; }\n";
        vexel::GLProgram* blue = vexel::GLProgram::createWithByteArrays(
            vertex.c_str(), "#ifdef GL_ES\nprecision mediump float;\n#endif\nvoid main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n");
        ASSERT_NE(blue, nullptr) << c.key;
        programs->addGLProgram(blue, c.key);
        EXPECT_EQ(programs->getBuiltInGLProgram(c.key), nullptr) << c.key;
        scene->removeAllChildren();
        addSprite(1, 40, 60.5f, c.batched ? addBatch() : nullptr);
        tick();
        const auto shown = pixel(40 - 13 + 10, 42 + 20);
        EXPECT_EQ(shown[0], 0) << c.key;
        EXPECT_EQ(shown[1], 0) << c.key;
        EXPECT_EQ(shown[2], 255) << c.key;
        scene->removeAllChildren();
        programs->addGLProgram(engines, c.key);
        engines->release();
    }
}

} // namespace
