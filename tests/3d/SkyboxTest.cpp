#include "tests/3d/CameraSceneTest.h"

#include <memory>

#include "tests/3d/ThreeDTestSupport.h"
#include "vexel/3d/VXSkybox.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/math/VXQuaternion.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCube.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

using vexel::Camera;
using vexel::Mat4;
using vexel::Skybox;
using vexel::Vec3;
using vexel_test::Pixel;
using vexel_test::nearPixel;
using vexel_test::readPixel;

namespace {

// A sky box whose draw callback the test can run by hand.
class ProbeSkybox : public Skybox {
public:
    static ProbeSkybox* create(const std::array<std::string, 6>& faces)
    {
        auto* box = new ProbeSkybox();
        if (!box->init(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5])) {
            delete box;
            return nullptr;
        }
        box->autorelease();
        return box;
    }
    using Skybox::onDraw;
};

// An opaque 3D node that paints the left half of the view white at clip depth 0, writing depth:
// geometry the sky must stay behind.
class NearHalfNode : public vexel::Node {
public:
    static NearHalfNode* create(vexel_test::ClipQuadPainter* painter)
    {
        auto* node = new NearHalfNode();
        node->_painter = painter;
        node->autorelease();
        return node;
    }
    void draw(vexel::Renderer* renderer, const Mat4&, uint32_t) override
    {
        _command.init(0);
        _command.set3D(true);
        _command.setTransparent(false);
        _command.func = [this] { _painter->fill(-1, -1, 0, 1, 0, {1, 1, 1, 1}, true); };
        renderer->addCommand(&_command);
    }

private:
    vexel_test::ClipQuadPainter* _painter = nullptr;
    vexel::CustomCommand _command;
};

class SkyboxTest : public vexel_test::CameraSceneTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // Both set-ups of the cube: in a vertex array object, and bound at each draw.
        vexel::Configuration::getInstance()->setShareableVAODisabled(!GetParam());
        vexel_test::CameraSceneTest::SetUp();
        if (HasFatalFailure()) return;
        painter = std::make_unique<vexel_test::ClipQuadPainter>();
    }
    void TearDown() override
    {
        painter.reset();
        vexel_test::CameraSceneTest::TearDown();
        vexel::Configuration::getInstance()->setShareableVAODisabled(false);
    }

    ProbeSkybox* addSkybox(const Pixel (&faces)[6])
    {
        return addSeen(ProbeSkybox::create(vexel_test::writeCubeFaces(faces)));
    }

    std::unique_ptr<vexel_test::ClipQuadPainter> painter;
};

} // namespace

TEST_P(SkyboxTest, FillsWhatNothingNearerCoversAndTurnsOnlyWithTheCamera)
{
    addSeen(NearHalfNode::create(painter.get()));
    ASSERT_NE(addSkybox(vexel_test::kCubeFaces), nullptr);
    run();
    EXPECT_EQ(readPixel(16, 32), (Pixel{255, 255, 255, 255})) << "behind the nearer half";
    EXPECT_EQ(readPixel(48, 32), vexel_test::kCubeFaces[5]) << "looking along -z";

    camera->setPosition3D(Vec3(40, 10, -300));
    tick();
    EXPECT_EQ(readPixel(48, 32), vexel_test::kCubeFaces[5]) << "moving does not change the sky";
    camera->setRotationQuat(vexel::Quaternion(Vec3(0, 1, 0), -vexel_test::kQuarterTurn));
    tick();
    EXPECT_EQ(readPixel(48, 32), vexel_test::kCubeFaces[0]) << "turned a quarter to the right, it looks along +x";
    EXPECT_EQ(readPixel(16, 32), (Pixel{255, 255, 255, 255}));
}

TEST_P(SkyboxTest, TheNodeColourTintsTheSky)
{
    const Pixel white{255, 255, 255, 255};
    const Pixel allWhite[6] = {white, white, white, white, white, white};
    ProbeSkybox* sky = addSkybox(allWhite);
    ASSERT_NE(sky, nullptr);
    sky->setColor(vexel::Color3B(255, 128, 0));
    run();
    EXPECT_TRUE(nearPixel(readPixel(32, 32), Pixel{255, 128, 0, 255}, 1));
}

TEST_P(SkyboxTest, LeavesItsStateInForceAndDrawsAgainAfterAReload)
{
    ProbeSkybox* sky = addSkybox(vexel_test::kCubeFaces);
    ASSERT_NE(sky, nullptr);
    auto* defaults = vexel::RenderState::StateBlock::getDefaultState();
    ASSERT_NE(defaults, nullptr);
    director->getRenderer()->clearDrawStatistics();
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glViewport(0, 0, kViewWidth, kViewHeight);

    // Without a visiting camera the draw does nothing.
    sky->onDraw(Mat4::IDENTITY, 0);
    EXPECT_EQ(director->getRenderer()->getDrawCallCount(), 0u);
    Camera::setVisitingCamera(camera);
    sky->onDraw(Mat4::IDENTITY, 0);
    Camera::setVisitingCamera(nullptr);

    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint function = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &function);
    EXPECT_EQ(function, GL_LEQUAL);
    GLboolean write = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &write);
    EXPECT_FALSE(write) << "the depth write mask is left as it was";
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(defaults->isDepthTest());
    EXPECT_EQ(defaults->getDepthFunction(), static_cast<GLenum>(GL_LEQUAL));
    EXPECT_TRUE(defaults->isCullFace());
    EXPECT_EQ(defaults->getCullFaceSide(), static_cast<GLenum>(GL_BACK));
    EXPECT_FALSE(defaults->isBlend());
    EXPECT_EQ(director->getRenderer()->getDrawCallCount(), 1u);
    EXPECT_EQ(director->getRenderer()->getDrawnIndexCount(), 8u);

    // After a context loss the node builds its GL objects again and draws without a new init.
    sky->reload();
    run();
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]);
}

TEST_P(SkyboxTest, ATextureCanComeLaterAndNullIsIgnored)
{
    Skybox* bare = Skybox::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    bare->setTexture(nullptr);
    EXPECT_EQ(bare->getTexture(), nullptr);
    const auto faces = vexel_test::writeCubeFaces();
    vexel::TextureCube* cube = vexel::TextureCube::create(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
    bare->setTexture(cube);
    addSeen(bare);
    run();
    EXPECT_EQ(readPixel(32, 32), vexel_test::kCubeFaces[5]);
    bare->setTexture(nullptr);
    EXPECT_EQ(bare->getTexture(), cube);
}

INSTANTIATE_TEST_SUITE_P(VertexArrays, SkyboxTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithVAO" : "WithoutVAO"; });
