#include <utility>

#include "tests/support/DirectorGLTest.h"

#include "tests/3d/ThreeDTestSupport.h"
#include "vexel/3d/VXCameraBackgroundBrush.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCube.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

using vexel::Camera;
using vexel::CameraBackgroundBrush;
using vexel::CameraBackgroundSkyBoxBrush;
using vexel::Color4F;
using vexel::Vec3;
using vexel_test::ClipQuadPainter;
using vexel_test::Pixel;
using vexel_test::nearPixel;
using vexel_test::readPixel;

namespace {

const Pixel kGreen{0, 255, 0, 255};
const Pixel kRed{255, 0, 0, 255};
const std::array<float, 4> kWhiteFill{1, 1, 1, 1};

class BackgroundBrushTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        camera = Camera::createPerspective(60, 1, 1, 100);
        painter = std::make_unique<ClipQuadPainter>();
    }

    // Colour green everywhere and depth 0.2 (window space) everywhere: what a frame left.
    static void fillGreenAtDepth(float windowDepth)
    {
        glViewport(0, 0, kViewWidth, kViewHeight);
        glClearColor(0, 1, 0, 1);
        glClearDepthf(windowDepth);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Whether the depth at the pixel lies beyond the window depth a white quad at clip depth z is
    // drawn with (GL_LESS): the quad's colour shows there only then.
    bool depthBeyond(int x, int y, float clipZ)
    {
        const Pixel before = readPixel(x, y);
        painter->fill(-1, -1, 1, 1, clipZ, kWhiteFill);
        const bool passed = readPixel(x, y) == Pixel{255, 255, 255, 255};
        // Put the colour back for the next probe.
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, 1, 1);
        glClearColor(before[0] / 255.0f, before[1] / 255.0f, before[2] / 255.0f, before[3] / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        return passed;
    }

    struct DepthState {
        GLboolean test;
        GLint function;
        GLboolean write;
    };
    static DepthState depthState()
    {
        DepthState state{glIsEnabled(GL_DEPTH_TEST), 0, GL_FALSE};
        glGetIntegerv(GL_DEPTH_FUNC, &state.function);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &state.write);
        return state;
    }

    Camera* camera = nullptr;
    std::unique_ptr<ClipQuadPainter> painter;
};

} // namespace

TEST_F(BackgroundBrushTest, BrushesReportTheirKinds)
{
    EXPECT_EQ(CameraBackgroundBrush::createNoneBrush()->getBrushType(), CameraBackgroundBrush::BrushType::NONE);
    EXPECT_EQ(CameraBackgroundBrush::createDepthBrush(1)->getBrushType(), CameraBackgroundBrush::BrushType::DEPTH);
    EXPECT_EQ(CameraBackgroundBrush::createColorBrush(Color4F(1, 0, 0, 1), 1)->getBrushType(),
              CameraBackgroundBrush::BrushType::COLOR);
    EXPECT_EQ(CameraBackgroundSkyBoxBrush::create()->getBrushType(), CameraBackgroundBrush::BrushType::SKYBOX);
    EXPECT_EQ(static_cast<int>(camera->getBackgroundBrush()->getBrushType()), 1) << "a camera starts with a depth brush";

    auto* one = CameraBackgroundBrush::createDepthBrush(1);
    auto* two = vexel::CameraBackgroundDepthBrush::create(0.5f);
    ASSERT_NE(one->getGLProgramState(), nullptr);
    EXPECT_EQ(one->getGLProgramState(), two->getGLProgramState()) << "depth brushes share one program state";
    EXPECT_FLOAT_EQ(two->getDepth(), 0.5f);
}

TEST_F(BackgroundBrushTest, DepthAndColourBrushesWriteTheirViewportAndPutTheStateBack)
{
    struct Case {
        const char* what;
        CameraBackgroundBrush* brush;
        Pixel left; // what the brush leaves in its viewport's colour
    };
    const Case cases[] = {
        {"depth", CameraBackgroundBrush::createDepthBrush(1.0f), kGreen},
        // Alpha 0.25 in the colour: the brush writes alpha 1.
        {"colour", CameraBackgroundBrush::createColorBrush(Color4F(1, 0, 0, 0.25f), 1.0f), kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillGreenAtDepth(0.2f);
        // State the brush must not keep: its own depth settings and masks.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GEQUAL);
        glDepthMask(GL_FALSE);
        glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
        glStencilMask(0x0F);
        director->getRenderer()->clearDrawStatistics();

        // The camera's viewport is the left half.
        glViewport(0, 0, kViewWidth / 2, kViewHeight);
        c.brush->drawBackground(camera);
        glViewport(0, 0, kViewWidth, kViewHeight);

        const DepthState after = depthState();
        EXPECT_TRUE(after.test);
        EXPECT_EQ(after.function, GL_GEQUAL);
        EXPECT_FALSE(after.write);
        GLboolean colorMask[4] = {};
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        EXPECT_TRUE(colorMask[0] && colorMask[1] && colorMask[2] && colorMask[3]) << "colour writes all on";
        GLint stencilMask = 0;
        glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
        EXPECT_EQ(stencilMask, 0xFFFFF);
        EXPECT_EQ(director->getRenderer()->getDrawCallCount(), 0u) << "brushes draw outside the statistics";

        EXPECT_EQ(readPixel(16, 32), c.left);
        EXPECT_EQ(readPixel(48, 32), kGreen) << "outside the viewport nothing changes";
        glDepthFunc(GL_LESS);
        EXPECT_TRUE(depthBeyond(16, 32, 0.99f)) << "the far value in the viewport";
        EXPECT_FALSE(depthBeyond(48, 32, 0.0f)) << "outside it the old depth stays";
    }
}

// The director's clear before the default camera's brush: colour, depth and the whole stencil (to
// 0, whatever write mask was set), the mask itself left as it was.
TEST_F(BackgroundBrushTest, TheFrameClearResetsTheWholeStencilAndKeepsItsMask)
{
    fillGreenAtDepth(1.0f);
    glStencilMask(0xFF);
    glClearStencil(0x5A);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMask(0x0F);
    director->getRenderer()->setClearColor(Color4F(1, 0, 0, 1));
    director->getRenderer()->clear();

    GLint stencilMask = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    EXPECT_EQ(stencilMask & 0xFF, 0x0F);
    EXPECT_EQ(readPixel(16, 32), kRed);
    // Drawn straight through GL, outside the renderer's commands, the quad first has the renderer
    // make the depth and stencil clear it held back. Drawn only where the stencil is 0, it covers
    // the whole frame.
    director->getRenderer()->applyHeldDepthStencilClear();
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    EXPECT_EQ(stencilMask & 0xFF, 0x0F) << "making the held clear keeps the mask";
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    painter->fill(-1, -1, 1, 1, 0.0f, kWhiteFill);
    glDisable(GL_STENCIL_TEST);
    for (auto [x, y] : {std::pair<int, int>{1, 1}, {kViewWidth / 2, kViewHeight / 2}, {kViewWidth - 2, kViewHeight - 2}}) {
        EXPECT_EQ(readPixel(x, y), (Pixel{255, 255, 255, 255})) << x << ", " << y;
    }
    glStencilMask(0xFFFFF);
}

// Over the frame's held depth and stencil clear (to the far plane), a depth brush that would write
// the far plane too is left to it, and any other writes its own box, after the held clear is made.
// The box is the viewport, inside the scissor box when scissoring is on.
TEST_F(BackgroundBrushTest, OverTheHeldFrameClearTheDepthBrushWritesOnlyWhatDiffers)
{
    struct Case {
        const char* what;
        float depth;                 // the brush's, in clip space
        std::array<GLint, 4> viewport;
        bool scissored;
        std::array<GLint, 4> scissor;
        std::array<GLfloat, 2> range;
        GLboolean depthWrite;        // before the brush
        GLfloat clearDepth;          // set after the frame's clear, before the brush
        bool nearInside;             // the probe inside the box finds the brush's depth, not the far plane
    };
    constexpr int w = kViewWidth, h = kViewHeight;
    const Case cases[] = {
        {"the far plane, left to the held clear", 1.0f, {0, 0, w / 2, h}, false, {0, 0, w, h}, {0, 1}, GL_FALSE, 1.0f, false},
        {"the middle, in the left half", 0.0f, {0, 0, w / 2, h}, false, {0, 0, w, h}, {0, 1}, GL_FALSE, 1.0f, true},
        {"the middle, in the scissor box", 0.0f, {0, 0, w, h}, true, {0, h / 2, w, h / 2}, {0, 1}, GL_FALSE, 1.0f, true},
        {"the middle, in the viewport inside a larger scissor box", 0.0f, {0, 0, w / 2, h}, true, {0, 0, w, h}, {0, 1},
         GL_TRUE, 0.5f, true},
        // The far plane of a nearer depth range is no longer the held clear's.
        {"the far plane of a nearer range", 1.0f, {0, 0, w / 2, h}, false, {0, 0, w, h}, {0, 0.5f}, GL_FALSE, 1.0f, true},
    };
    vexel::Renderer* renderer = director->getRenderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillGreenAtDepth(0.2f);
        glClearDepthf(1.0f);
        renderer->setClearColor(Color4F(0, 1, 0, 1));
        renderer->clear();
        glClearDepthf(c.clearDepth);
        glDepthMask(c.depthWrite);
        glScissor(c.scissor[0], c.scissor[1], c.scissor[2], c.scissor[3]);
        if (c.scissored) glEnable(GL_SCISSOR_TEST);
        glDepthRangef(c.range[0], c.range[1]);
        glViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        CameraBackgroundBrush::createDepthBrush(c.depth)->drawBackground(camera);

        GLboolean depthWrite = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        EXPECT_EQ(depthWrite, c.depthWrite);
        GLfloat clearDepth = 0;
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
        EXPECT_FLOAT_EQ(clearDepth, c.clearDepth);
        EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), c.scissored ? GL_TRUE : GL_FALSE);
        std::array<GLint, 4> scissor{};
        glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
        EXPECT_EQ(scissor, c.scissor);

        glDisable(GL_SCISSOR_TEST);
        glDepthRangef(0, 1);
        glViewport(0, 0, w, h);
        // The probes draw straight through GL: the held clear, if still held, is made for them.
        renderer->applyHeldDepthStencilClear();
        // Inside the box (top left) the brush's window depth (0.5 in every case that writes it);
        // outside it (bottom right) the held clear's far plane.
        EXPECT_EQ(depthBeyond(8, h - 8, 0.0f), !c.nearInside) << "inside";
        EXPECT_TRUE(depthBeyond(8, h - 8, -0.1f)) << "inside";
        EXPECT_TRUE(depthBeyond(w - 8, 8, 0.99f)) << "outside";
    }
}

TEST_F(BackgroundBrushTest, TheDepthGoesInClipSpace)
{
    // Depth 0 in clip space is the middle of the depth range.
    auto* half = CameraBackgroundBrush::createDepthBrush(0.0f);
    auto* colour = CameraBackgroundBrush::createColorBrush(Color4F(0, 0, 1, 1), 0.0f);
    for (CameraBackgroundBrush* brush : {static_cast<CameraBackgroundBrush*>(half), static_cast<CameraBackgroundBrush*>(colour)}) {
        fillGreenAtDepth(1.0f);
        brush->drawBackground(camera);
        EXPECT_TRUE(depthBeyond(32, 32, -0.1f));
        EXPECT_FALSE(depthBeyond(32, 32, 0.1f));
    }
    // A new colour changes the vertex colours only.
    colour->setColor(Color4F(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(colour->getDepth(), 0.0f);
    fillGreenAtDepth(1.0f);
    colour->drawBackground(camera);
    EXPECT_EQ(readPixel(5, 5), (Pixel{255, 255, 0, 255}));
    // A depth outside the clip range draws nothing, as a clipped quad would.
    half->setDepth(2.0f);
    fillGreenAtDepth(0.3f);
    half->drawBackground(camera);
    EXPECT_FALSE(depthBeyond(32, 32, -0.3f));
}

namespace {

class SkyBoxBrushTest : public BackgroundBrushTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // Both set-ups of the cube: in a vertex array object, and bound at each draw.
        vexel::Configuration::getInstance()->setShareableVAODisabled(!GetParam());
        BackgroundBrushTest::SetUp();
    }
    void TearDown() override
    {
        BackgroundBrushTest::TearDown();
        vexel::Configuration::getInstance()->setShareableVAODisabled(false);
    }
};

} // namespace


TEST_P(SkyBoxBrushTest, PaintsTheFaceTheCameraLooksAtAndTurnsOnlyWithIt)
{
    const auto faces = vexel_test::writeCubeFaces();
    auto* brush = CameraBackgroundBrush::createSkyboxBrush(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
    ASSERT_NE(brush, nullptr);
    vexel::Scene* scene = vexel::Scene::create();
    camera->setCameraFlag(2);
    camera->setDepth(1);
    camera->setBackgroundBrush(brush);
    scene->addChild(camera);
    director->runWithScene(scene);
    tick();
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]) << "looking along -z";
    EXPECT_EQ(readPixel(10, 54), vexel_test::kCubeFaces[5]) << "one face fills the view";

    camera->setPosition3D(Vec3(50, -20, 300));
    tick();
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]) << "moving does not change the sky";
    camera->setRotationQuat(vexel::Quaternion(Vec3(0, 1, 0), vexel_test::kQuarterTurn));
    tick();
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[1]) << "turned a quarter to the left, it looks along -x";
    camera->setRotationQuat(vexel::Quaternion(Vec3(1, 0, 0), vexel_test::kQuarterTurn));
    tick();
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[2]) << "looking up";
}

TEST_P(SkyBoxBrushTest, LeavesItsStateInForceAndCountsItsDraw)
{
    const auto faces = vexel_test::writeCubeFaces();
    auto* brush = CameraBackgroundSkyBoxBrush::create(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
    ASSERT_NE(brush, nullptr);
    auto* defaults = vexel::RenderState::StateBlock::getDefaultState();
    ASSERT_NE(defaults, nullptr);
    fillGreenAtDepth(0.1f);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    director->getRenderer()->clearDrawStatistics();
    brush->drawBackground(camera);

    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]) << "drawn over the nearer depth";
    const DepthState after = depthState();
    EXPECT_TRUE(after.test);
    EXPECT_EQ(after.function, GL_ALWAYS);
    EXPECT_TRUE(after.write);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint cullFace = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullFace);
    EXPECT_EQ(cullFace, GL_BACK);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(defaults->isDepthTest());
    EXPECT_EQ(defaults->getDepthFunction(), static_cast<GLenum>(GL_ALWAYS));
    EXPECT_TRUE(defaults->isDepthWrite());
    EXPECT_TRUE(defaults->isCullFace());
    EXPECT_EQ(defaults->getCullFaceSide(), static_cast<GLenum>(GL_BACK));
    EXPECT_FALSE(defaults->isBlend());
    EXPECT_EQ(director->getRenderer()->getDrawCallCount(), 1u);
    EXPECT_EQ(director->getRenderer()->getDrawnIndexCount(), 8u);
    glDepthFunc(GL_LESS);
    EXPECT_TRUE(depthBeyond(32, 32, 0.99f)) << "the sky pushed the depth to the far plane";

    // Without a texture it still draws (black) and resets the depth.
    auto* bare = CameraBackgroundSkyBoxBrush::create();
    EXPECT_EQ(bare->getTexture(), nullptr);
    fillGreenAtDepth(0.1f);
    bare->drawBackground(camera);
    EXPECT_EQ(readPixel(32, 32), (Pixel{0, 0, 0, 255}));
    bare->setTexture(brush->getTexture());
    EXPECT_EQ(brush->getTexture()->getReferenceCount(), 3u) << "held by the brushes and the pool";
    bare->drawBackground(camera);
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]);
    bare->setTexture(nullptr);
    EXPECT_EQ(brush->getTexture()->getReferenceCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(VertexArrays, SkyBoxBrushTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithVAO" : "WithoutVAO"; });
