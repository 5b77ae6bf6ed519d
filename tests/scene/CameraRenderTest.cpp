#include "tests/support/DirectorGLTest.h"

#include <array>

#include "tests/scene/ColorQuadNode.h"
#include "vexel/3d/VXCameraBackgroundBrush.h"
#include "vexel/renderer/VXFrameBuffer.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"

using vexel::Camera;
using vexel::Color4F;
using vexel::Mat4;
using vexel::Rect;
using vexel::Scene;
using vexel_test::ColorQuadNode;
using vexel_test::DirectorGLTest;

namespace {

using Pixel = std::array<uint8_t, 4>;
const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kBlack{0, 0, 0, 255};

constexpr unsigned short kUserFlag = 2;

// A running scene with the director's black clear colour; tests add quads and cameras to it.
class CameraRenderTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        director->setClearColor(Color4F(0, 0, 0, 1));
        scene = Scene::create();
    }

    ColorQuadNode* addQuad(const Color4F& color, const Rect& rect, unsigned short mask)
    {
        ColorQuadNode* node = ColorQuadNode::create(color, rect);
        node->setCameraMask(mask);
        scene->addChild(node);
        return node;
    }

    Camera* addUserCamera(Camera* camera)
    {
        camera->setCameraFlag(kUserFlag);
        scene->addChild(camera);
        return camera;
    }

    Scene* scene = nullptr;
};

} // namespace

TEST_F(CameraRenderTest, EachCameraDrawsTheNodesWhoseMaskSharesItsFlag)
{
    ColorQuadNode* left = addQuad(Color4F(1, 0, 0, 1), Rect(0, 0, 32, 64), 1);
    ColorQuadNode* right = addQuad(Color4F(0, 0, 1, 1), Rect(32, 0, 32, 64), kUserFlag);
    ColorQuadNode* both = addQuad(Color4F(0, 1, 0, 1), Rect(0, 0, 0, 0), 1 | kUserFlag);
    Camera* user = addUserCamera(Camera::create());
    director->runWithScene(scene);
    tick();

    EXPECT_EQ(pixel(16, 32), kRed);
    EXPECT_EQ(pixel(48, 32), kBlue);
    EXPECT_EQ(left->draws, 1);
    EXPECT_EQ(right->draws, 1);
    EXPECT_EQ(both->draws, 2) << "a node seen by two cameras draws once per pass";

    // An invisible camera is skipped: no clear, no visit, no draw.
    user->setVisible(false);
    tick();
    EXPECT_EQ(pixel(16, 32), kRed);
    EXPECT_EQ(pixel(48, 32), kBlack);
    EXPECT_EQ(right->draws, 1);
    EXPECT_EQ(both->draws, 3);
}

TEST_F(CameraRenderTest, CamerasDrawInRenderOrderAndEqualOrdersKeepTheirEntryOrder)
{
    addQuad(Color4F(1, 0, 0, 1), Rect(0, 0, 64, 64), 1);
    addQuad(Color4F(0, 1, 0, 1), Rect(0, 0, 64, 64), kUserFlag);
    Camera* user = addUserCamera(Camera::create());
    director->runWithScene(scene);
    tick();
    // Both at 32512: the default camera entered first, the user camera's pass is drawn over it.
    EXPECT_EQ(scene->getCameras().front(), scene->getDefaultCamera());
    EXPECT_EQ(pixel(32, 32), kGreen);

    user->setDepth(-1);
    tick();
    EXPECT_EQ(scene->getCameras().front(), user);
    EXPECT_EQ(pixel(32, 32), kRed);
}

TEST_F(CameraRenderTest, APerspectiveCameraStartsBeforeTheDefaultCamera)
{
    Camera* perspective = Camera::createPerspective(60, 1, 1, 1000);
    EXPECT_EQ(perspective->getDepth(), -1);
    EXPECT_EQ(perspective->getRenderOrder(), 32511);
    EXPECT_EQ(scene->getDefaultCamera()->getRenderOrder(), 32512);
    addUserCamera(perspective);
    director->runWithScene(scene);
    tick();
    ASSERT_EQ(scene->getCameras().size(), 2u);
    EXPECT_EQ(scene->getCameras()[0], perspective);
    EXPECT_EQ(scene->getCameras()[1], scene->getDefaultCamera());
}

TEST_F(CameraRenderTest, ACameraWithAFrameBufferDrawsIntoItsViewportThere)
{
    vexel::experimental::FrameBuffer* target = vexel::experimental::FrameBuffer::create(32, 32);
    ASSERT_NE(target, nullptr);
    target->retain();
    target->setClearColor(Color4F(0, 0, 1, 1));
    addQuad(Color4F(0, 1, 0, 1), Rect(0, 0, 64, 64), kUserFlag);
    addQuad(Color4F(1, 0, 0, 1), Rect(0, 0, 64, 16), 1);
    Camera* user = addUserCamera(Camera::createOrthographic(64, 64, -1024, 1024));
    user->setDepth(0);
    director->runWithScene(scene);
    tick();
    EXPECT_EQ(scene->getCameras().back(), user);

    user->setFrameBufferObject(target);
    user->setViewport(vexel::Viewport(0, 0, 0.5f, 1));
    EXPECT_EQ(user->getRenderOrder(), static_cast<int>((target->getFBO() & 0xFF) << 8));
    tick();
    EXPECT_EQ(scene->getCameras().front(), user) << "the frame buffer re-sorts the cameras";

    // The view shows only what the default camera drew.
    EXPECT_EQ(pixel(32, 8), kRed);
    EXPECT_EQ(pixel(32, 40), kBlack);

    glBindFramebuffer(GL_FRAMEBUFFER, target->getFBO());
    EXPECT_EQ(pixel(8, 16), kGreen);
    EXPECT_EQ(pixel(24, 16), kBlue) << "outside the camera's viewport the buffer keeps its clear colour";
    glBindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer());
    target->release();
}

TEST_F(CameraRenderTest, ProjectionChangesReinitialiseOnlyTheDefaultCamera)
{
    addQuad(Color4F(1, 0, 0, 1), Rect(16, 16, 32, 32), 1);
    Camera* user = addUserCamera(Camera::createPerspective(45, 1, 1, 500));
    director->runWithScene(scene);
    tick();
    EXPECT_EQ(scene->getDefaultCamera()->getType(), Camera::Type::PERSPECTIVE);
    EXPECT_EQ(pixel(32, 32), kRed);
    EXPECT_EQ(pixel(8, 8), kBlack);

    director->setProjection(vexel::Director::Projection::_2D);
    EXPECT_EQ(scene->getDefaultCamera()->getType(), Camera::Type::ORTHOGRAPHIC);
    EXPECT_EQ(user->getType(), Camera::Type::PERSPECTIVE);
    EXPECT_FLOAT_EQ(user->getFarPlane(), 500);
    tick();
    // The 2D camera puts the same window points on the same pixels.
    EXPECT_EQ(pixel(32, 32), kRed);
    EXPECT_EQ(pixel(8, 8), kBlack);
}

TEST_F(CameraRenderTest, RemovingAllChildrenOfASceneKeepsItsDefaultCamera)
{
    addQuad(Color4F(1, 0, 0, 1), Rect(0, 0, 64, 64), 1);
    addUserCamera(Camera::create());
    director->runWithScene(scene);
    tick();
    ASSERT_EQ(scene->getCameras().size(), 2u);

    scene->removeAllChildren();
    ASSERT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getChildren().at(0), scene->getDefaultCamera());
    ASSERT_EQ(scene->getCameras().size(), 1u);
    EXPECT_EQ(scene->getCameras()[0], scene->getDefaultCamera());
    tick();
    EXPECT_EQ(pixel(32, 32), kBlack);
}

namespace {

// Asks, while it is drawn, what the renderer's culling and the render commands see of the camera.
class ProbeNode : public vexel::Node {
public:
    static ProbeNode* create()
    {
        auto* node = new ProbeNode();
        node->setContentSize(vexel::Size(4, 4));
        node->autorelease();
        return node;
    }
    void draw(vexel::Renderer* renderer, const Mat4& transform, uint32_t) override
    {
        visible.push_back(renderer->checkVisibility(transform, _contentSize));
        _command.init(0, transform, vexel::FLAGS_RENDER_AS_3D);
        depths.push_back(_command.getDepth());
        cameras.push_back(Camera::getVisitingCamera());
    }

    std::vector<bool> visible;
    std::vector<float> depths;
    std::vector<Camera*> cameras;

private:
    vexel::CustomCommand _command;
};

} // namespace

TEST_F(CameraRenderTest, OnlyTheDefaultCameraCullsAndCommandsTakeTheirDepthFromTheVisitingCamera)
{
    ProbeNode* inside = ProbeNode::create();
    inside->setPosition(30, 30);
    ProbeNode* outside = ProbeNode::create();
    outside->setPosition(500, 30);
    for (ProbeNode* probe : {inside, outside}) {
        probe->setCameraMask(1 | kUserFlag);
        scene->addChild(probe);
    }
    Camera* user = addUserCamera(Camera::createOrthographic(64, 64, -1024, 1024));
    user->setPosition3D(vexel::Vec3(0, 0, 100));
    user->setDepth(1);
    director->runWithScene(scene);
    tick();

    ASSERT_EQ(inside->cameras, (std::vector<Camera*>{scene->getDefaultCamera(), user}));
    EXPECT_EQ(inside->visible, (std::vector<bool>{true, true}));
    EXPECT_EQ(outside->visible, (std::vector<bool>{false, true})) << "a user camera never culls";
    EXPECT_NEAR(inside->depths[0], scene->getDefaultCamera()->getDepthInView(inside->getModelViewMatrix()), 1e-3);
    EXPECT_NEAR(inside->depths[1], 100, 1e-3);
    EXPECT_EQ(Camera::getVisitingCamera(), nullptr) << "no camera visits outside the scene's render";
}

TEST_F(CameraRenderTest, EachCameraStartsItsPassWithTheDepthItsBrushClearsTo)
{
    director->setDepthTest(true);
    ColorQuadNode* front = addQuad(Color4F(1, 0, 0, 1), Rect(0, 0, 64, 64), 1);
    front->setPositionZ(20);
    addQuad(Color4F(0, 1, 0, 1), Rect(0, 0, 64, 64), kUserFlag);
    Camera* user = addUserCamera(Camera::create());
    director->runWithScene(scene);
    tick();
    EXPECT_EQ(pixel(32, 32), kGreen) << "the user camera's depth brush cleared what the default camera wrote";

    user->setBackgroundBrush(vexel::CameraBackgroundBrush::createNoneBrush());
    tick();
    EXPECT_EQ(pixel(32, 32), kRed) << "without a clear the farther quad fails the depth test";
    director->setDepthTest(false);
}

TEST_F(CameraRenderTest, SceneMadeWithASizeKeepsIt)
{
    Scene* sized = Scene::createWithSize(vexel::Size(10, 20));
    ASSERT_NE(sized, nullptr);
    EXPECT_TRUE(sized->getContentSize().equals(vexel::Size(10, 20)));
    EXPECT_TRUE(scene->getContentSize().equals(vexel::Size(64, 64))) << "a plain scene takes the window's size";
    EXPECT_EQ(sized->getDescription(), "<Scene | tag = -1>");
    ASSERT_NE(sized->getDefaultCamera(), nullptr);
    EXPECT_EQ(sized->getDefaultCamera()->getParent(), sized);
}

TEST_F(CameraRenderTest, ASceneOutlivesRemovingItsDefaultCameraFromItsChildren)
{
    director->runWithScene(scene);
    tick();
    Camera* camera = scene->getDefaultCamera();
    scene->removeChild(camera);
    EXPECT_TRUE(scene->getCameras().empty());
    tick();
    // The scene still holds its camera: the projection listener and removeAllChildren reach it safely.
    director->setProjection(vexel::Director::Projection::_2D);
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(scene->getCameras(), (std::vector<Camera*>{camera}));
}
