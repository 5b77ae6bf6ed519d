#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RendererTestSupport.h"
#include "vexel/core/VXLimits.h"
#include "vexel/renderer/VXBatchCommand.h"
#include "vexel/renderer/VXTextureAtlas.h"

using namespace vexel;
using vexel_test::clipQuad;

namespace {

// Quads told apart by the x of their top-left corner.
V3F_C4B_T2F_Quad tagged(float tag) { return clipQuad(tag, 0, tag + 1, 1); }

std::string tags(TextureAtlas* atlas)
{
    std::string out;
    for (ssize_t i = 0; i < atlas->getTotalQuads(); ++i) out += char('A' + int(atlas->getQuads()[i].tl.vertices.x));
    return out;
}

class TextureAtlasTest : public vexel_test::RendererGLTest,
                         public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        useVertexArrayObjects = GetParam();
        vexel_test::RendererGLTest::SetUp();
    }
};

TEST_P(TextureAtlasTest, EditsItsQuadsInPlace)
{
    TextureAtlas* empty = TextureAtlas::create(solidTexture(Color4B::RED), 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getCapacity(), 0);

    TextureAtlas* atlas = TextureAtlas::create(solidTexture(Color4B::RED), 8);
    ASSERT_NE(atlas, nullptr);
    V3F_C4B_T2F_Quad q = tagged(5);
    atlas->updateQuad(&q, 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6);

    atlas->removeAllQuads();
    for (int i = 0; i < 5; ++i) {
        q = tagged(float(i));
        atlas->insertQuad(&q, i);
    }
    EXPECT_EQ(tags(atlas), "ABCDE");
    atlas->moveQuadsFromIndex(2, 3, 0);
    EXPECT_EQ(tags(atlas), "CDEAB");
    atlas->moveQuadsFromIndex(0, 2, 3);
    EXPECT_EQ(tags(atlas), "EABCD");
    atlas->removeQuadAtIndex(4);
    EXPECT_EQ(tags(atlas), "EABC");
    atlas->removeQuadsAtIndex(0, 2);
    EXPECT_EQ(tags(atlas), "BC");
    q = tagged(25);
    atlas->insertQuad(&q, 0);
    EXPECT_EQ(tags(atlas), "ZBC");

    atlas->updateQuad(&q, 8); // outside the capacity: refused, nothing written
    EXPECT_EQ(atlas->getTotalQuads(), 3);

    ASSERT_TRUE(atlas->resizeCapacity(2));
    EXPECT_EQ(atlas->getTotalQuads(), 2);
    EXPECT_EQ(tags(atlas), "ZB");
    ASSERT_TRUE(atlas->resizeCapacity(100));
    EXPECT_EQ(atlas->getCapacity(), 100);
    EXPECT_EQ(atlas->getIndices()[6 * 99 + 5], 4 * 99 + 1);
    EXPECT_EQ(atlas->getDescription(), "<TextureAtlas | totalQuads = 2>");

    // A capacity is memory made at once, asked for by scripts and files: past the limit it is
    // refused, and a refused resize leaves the atlas as it was.
    for (long long asked : {limits::kMaxAtlasQuads + 1, 100000000ll}) {
        LogCapture log;
        EXPECT_EQ(TextureAtlas::create(solidTexture(Color4B::RED), asked), nullptr) << asked;
        EXPECT_FALSE(atlas->resizeCapacity(asked)) << asked;
        const std::string line = "TextureAtlas: capacity " + std::to_string(asked) + " is over the limit of 524288\n";
        EXPECT_EQ(LogCapture::lines(), (std::vector<std::string>{line, line}));
    }
    EXPECT_EQ(atlas->getCapacity(), 100);
    EXPECT_EQ(tags(atlas), "ZB");
}

TEST_P(TextureAtlasTest, DrawsAllItsQuadsInOneCall)
{
    Texture2D* green = solidTexture(Color4B::GREEN);
    TextureAtlas* atlas = TextureAtlas::create(green, 4);
    ASSERT_NE(atlas, nullptr);
    for (int i = 0; i < 4; ++i) {
        V3F_C4B_T2F_Quad q = clipQuad(-1 + i * 0.5f, -1, -0.5f + i * 0.5f, 1);
        atlas->updateQuad(&q, i);
    }
    BatchCommand command;
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    command.init(0, program, BlendFunc::NO_BLEND, atlas, Mat4::IDENTITY, 0);
    EXPECT_EQ(command.getTextureID(), green->getName());
    renderer->addCommand(&command);
    renderer->render();
    EXPECT_EQ(renderer->getDrawCallCount(), 1u);
    EXPECT_EQ(renderer->getDrawnIndexCount(), 24u);
    for (int x = 2; x < kSize; x += 8) EXPECT_TRUE(near(pixel(x, kSize / 2), Color4B::GREEN)) << x;

    // Only part of them: 1 quad from start 3 draws the right-most quarter.
    glClear(GL_COLOR_BUFFER_BIT);
    program->use();
    program->setUniformsForBuiltins(Mat4::IDENTITY);
    atlas->drawNumberOfQuads(1, 3);
    EXPECT_TRUE(near(pixel(kSize - 2, kSize / 2), Color4B::GREEN));
    EXPECT_TRUE(near(pixel(2, kSize / 2), Color4B(0, 0, 0, 0)));
}

TEST_P(TextureAtlasTest, DrawsQuadsPastOneIndexBlockChangedOrNot)
{
    // 16384 quads over the left half and one more over the right half: changed quads of more than
    // one block are handed to GL a block at a time, and a later unchanged draw needs them all.
    constexpr ssize_t kBlock = 16384;
    TextureAtlas* atlas = TextureAtlas::create(solidTexture(Color4B::WHITE), kBlock + 1);
    ASSERT_NE(atlas, nullptr);
    const V3F_C4B_T2F_Quad left = clipQuad(-1, -1, 0, 1, Color4B::RED);
    for (ssize_t i = 0; i < kBlock; ++i) atlas->updateQuad(&left, i);
    V3F_C4B_T2F_Quad right = clipQuad(0, -1, 1, 1, Color4B::GREEN);
    atlas->updateQuad(&right, kBlock);
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    const auto draw = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        program->use();
        program->setUniformsForBuiltins(Mat4::IDENTITY);
        atlas->drawQuads();
    };
    struct Frame {
        const char* what;
        std::function<void()> change;
        Color4B right;
    };
    const Frame frames[] = {
        {"changed", [] {}, Color4B::GREEN},
        {"unchanged", [] {}, Color4B::GREEN},
        {"the last quad changed", [&] {
             right = clipQuad(0, -1, 1, 1, Color4B::BLUE);
             atlas->updateQuad(&right, kBlock);
         }, Color4B::BLUE},
        {"unchanged again", [] {}, Color4B::BLUE},
    };
    for (const Frame& frame : frames) {
        frame.change();
        draw();
        EXPECT_TRUE(near(pixel(kSize / 4, kSize / 2), Color4B::RED)) << frame.what;
        EXPECT_TRUE(near(pixel(3 * kSize / 4, kSize / 2), frame.right)) << frame.what;
    }
}

TEST_P(TextureAtlasTest, KnowsWhetherEveryDrawnQuadIsOpaqueWhite)
{
    TextureAtlas* atlas = TextureAtlas::create(solidTexture(Color4B::RED), 8);
    ASSERT_NE(atlas, nullptr);
    const V3F_C4B_T2F_Quad white = tagged(0);
    V3F_C4B_T2F_Quad tinted = tagged(1);
    tinted.br.colors = Color4B(255, 255, 255, 254); // one vertex is enough
    struct Step {
        const char* what;
        std::function<void()> edit;
        bool opaqueWhite;
    };
    const std::vector<Step> steps = {
        {"empty", [] {}, true},
        {"white quads", [&] { for (int i = 0; i < 4; ++i) atlas->updateQuad(&white, i); }, true},
        {"one tinted over a white", [&] { atlas->updateQuad(&tinted, 2); }, false},
        {"white over the tinted", [&] { atlas->updateQuad(&white, 2); }, true},
        {"a tinted one inserted", [&] { atlas->insertQuad(&tinted, 1); }, false},
        {"moved among the others", [&] { atlas->moveQuadsFromIndex(1, 1, 3); }, false},
        {"removed", [&] { atlas->removeQuadAtIndex(3); }, true},
        {"written past the end, over empty quads", [&] { atlas->updateQuad(&white, 6); }, false},
        {"the empty ones removed", [&] { atlas->removeQuadsAtIndex(4, 2); }, true},
        {"tinted through a direct write", [&] { atlas->getQuads()[0].tl.colors = Color4B::RED; }, false},
        {"white again through a direct write", [&] { atlas->getQuads()[0].tl.colors = Color4B::WHITE; }, true},
        {"a tinted one cut off by a smaller capacity", [&] {
             atlas->updateQuad(&tinted, 4);
             ASSERT_TRUE(atlas->resizeCapacity(4));
         }, true},
        {"an empty quad counted in", [&] {
             ASSERT_TRUE(atlas->resizeCapacity(8));
             atlas->increaseTotalQuadsWith(1);
         }, false},
        {"all removed", [&] { atlas->removeAllQuads(); }, true},
    };
    for (const Step& step : steps) {
        step.edit();
        EXPECT_EQ(atlas->allQuadsOpaqueWhite(), step.opaqueWhite) << step.what;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutVertexArrays, TextureAtlasTest, ::testing::Bool());

} // namespace
