#include "tests/support/DirectorGLTest.h"

#include "tests/renderer/LogCapture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "vexel/3d/VXAABB.h"
#include "vexel/core/VXLimits.h"
#include "vexel/math/VXVec4.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXScene.h"

using vexel::Camera;
using vexel::Mat4;
using vexel::Scene;
using vexel::Vec2;
using vexel::Vec3;
using vexel::Vec4;

namespace {

// A 96 x 64 window: aspect ratio 1.5.
class CameraTest : public vexel_test::DirectorGLTestOf<96, 64> {
protected:
    static Vec4 clipOf(const Camera* camera, const Vec3& p)
    {
        Vec4 clip;
        camera->getViewProjectionMatrix().transformVector(Vec4(p.x, p.y, p.z, 1), &clip);
        return clip;
    }

    static void expectNear(const Vec3& actual, const Vec3& expected, float tolerance)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

} // namespace

TEST_F(CameraTest, DefaultCameraIn3DLooksAtTheWindowCentreFromTheEyeDistance)
{
    Camera* camera = Scene::create()->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    const float zeye = 64 / 1.1566f;
    EXPECT_EQ(camera->getType(), Camera::Type::PERSPECTIVE);
    EXPECT_EQ(camera->getDepth(), 0);
    EXPECT_EQ(camera->getCameraFlag(), 1);
    EXPECT_FLOAT_EQ(camera->getNearPlane(), 10);
    EXPECT_NEAR(camera->getFarPlane(), zeye + 32, 1e-3);
    const float* p = camera->getProjectionMatrix().m;
    EXPECT_NEAR(p[5] / p[0], 1.5f, 1e-5) << "aspect ratio";
    expectNear(camera->getPosition3D(), Vec3(48, 32, zeye), 1e-3f);
    // The window centre lies straight ahead, zeye away.
    Vec3 inView;
    camera->getViewMatrix().transformPoint(Vec3(48, 32, 0), &inView);
    expectNear(inView, Vec3(0, 0, -zeye), 1e-3f);
    Mat4 atCentre;
    Mat4::createTranslation(48, 32, 0, &atCentre);
    EXPECT_NEAR(camera->getDepthInView(atCentre), zeye, 1e-3);
    // At z = 0 window points project onto themselves, up to the rounding in the eye factor 1.1566
    // (2 tan 30 degrees is 1.1547).
    Vec2 corner = camera->projectGL(Vec3(96, 64, 0));
    EXPECT_NEAR(corner.x, 96, 0.1);
    EXPECT_NEAR(corner.y, 64, 0.1);
}

TEST_F(CameraTest, DefaultCameraIn2DSpansTheWindowWithDepthFromMinus1024To1024)
{
    director->setProjection(vexel::Director::Projection::_2D);
    Camera* camera = Scene::create()->getDefaultCamera();
    EXPECT_EQ(camera->getType(), Camera::Type::ORTHOGRAPHIC);
    Vec4 lowerLeft = clipOf(camera, Vec3(0, 0, 0));
    Vec4 upperRight = clipOf(camera, Vec3(96, 64, 0));
    EXPECT_NEAR(lowerLeft.x, -1, 1e-6);
    EXPECT_NEAR(lowerLeft.y, -1, 1e-6);
    EXPECT_NEAR(upperRight.x, 1, 1e-6);
    EXPECT_NEAR(upperRight.y, 1, 1e-6);
    EXPECT_NEAR(clipOf(camera, Vec3(0, 0, 1024)).z, -1, 1e-6);
    EXPECT_NEAR(clipOf(camera, Vec3(0, 0, -1024)).z, 1, 1e-6);
}

TEST_F(CameraTest, ProjectAndUnprojectAreInverses)
{
    Camera* moved = Camera::createPerspective(50, 1.5f, 1, 1000);
    moved->setPosition3D(Vec3(20, -10, 200));
    moved->lookAt(Vec3(40, 30, 0));
    Camera* cameras[] = {Scene::create()->getDefaultCamera(), moved,
                         Camera::createOrthographic(96, 64, -500, 500)};
    const Vec3 points[] = {Vec3(10, 20, 0), Vec3(48, 32, -50), Vec3(90, 5, 30)};
    for (Camera* camera : cameras) {
        for (const Vec3& point : points) {
            Vec2 down = camera->project(point);
            Vec2 up = camera->projectGL(point);
            EXPECT_FLOAT_EQ(down.x, up.x);
            EXPECT_NEAR(down.y + up.y, 64, 1e-3) << "project and projectGL differ only in the y direction";

            Vec4 clip = clipOf(camera, point);
            float depth = (clip.z / clip.w + 1) / 2;
            expectNear(camera->unproject(Vec3(down.x, down.y, depth)), point, 0.05f);
            expectNear(camera->unprojectGL(Vec3(up.x, up.y, depth)), point, 0.05f);
        }
    }
}

TEST_F(CameraTest, UnprojectOfAPointWithClipWZeroReturnsTheUndividedCoordinates)
{
    // A projection whose inverse gives w = z + 1 in clip space, built from exact small integers.
    Camera* camera = Camera::createOrthographic(2, 2, -1, 1);
    Mat4 withW = Mat4::IDENTITY;
    withW.m[11] = -1;
    camera->setAdditionalProjection(withW * camera->getProjectionMatrix().getInversed());
    // Window depth 0 is clip z -1: w = 0, so nothing is divided.
    expectNear(camera->unprojectGL(vexel::Size(2, 2), Vec3(1, 1, 0)), Vec3(0, 0, -1), 1e-6f);
    // Elsewhere w divides as usual.
    Vec4 clip;
    camera->getViewProjectionMatrix().getInversed().transformVector(Vec4(0, 0, 0, 1), &clip);
    expectNear(camera->unprojectGL(vexel::Size(2, 2), Vec3(1, 1, 0.5f)),
               Vec3(clip.x / clip.w, clip.y / clip.w, clip.z / clip.w), 1e-6f);
}

TEST_F(CameraTest, AdditionalProjectionAppliesAtOnce)
{
    Camera* camera = Camera::createOrthographic(96, 64, -1, 1);
    Vec4 before = clipOf(camera, Vec3(48, 32, 0));
    Mat4 shift;
    Mat4::createTranslation(0.5f, 0, 0, &shift);
    camera->setAdditionalProjection(shift);
    EXPECT_NEAR(clipOf(camera, Vec3(48, 32, 0)).x, before.x + 0.5f, 1e-6);
}

TEST_F(CameraTest, TheViewFollowsTheCamerasWorldTransform)
{
    Camera* camera = Camera::createPerspective(60, 1, 1, 100);
    camera->setPosition3D(Vec3(0, 0, 10));
    Vec3 origin;
    camera->getViewMatrix().transformPoint(Vec3(0, 0, 0), &origin);
    expectNear(origin, Vec3(0, 0, -10), 1e-5f);

    // A camera inside a moved parent sees from the parent's space.
    vexel::Node* rig = vexel::Node::create();
    rig->setPosition3D(Vec3(5, 0, 0));
    rig->addChild(camera);
    camera->getViewMatrix().transformPoint(Vec3(5, 0, 0), &origin);
    expectNear(origin, Vec3(0, 0, -10), 1e-5f);
}

TEST_F(CameraTest, BoxesBehindOrBesideTheViewAreOutsideTheFrustum)
{
    Camera* camera = Camera::createPerspective(60, 1, 1, 100);
    camera->setPosition3D(Vec3(0, 0, 10));
    vexel::AABB ahead(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    vexel::AABB behind(Vec3(-1, -1, 20), Vec3(1, 1, 22));
    vexel::AABB beside(Vec3(100, -1, -1), Vec3(102, 1, 1));
    vexel::AABB beyondFar(Vec3(-1, -1, -200), Vec3(1, 1, -150));
    EXPECT_TRUE(camera->isVisibleInFrustum(&ahead));
    EXPECT_FALSE(camera->isVisibleInFrustum(&behind));
    EXPECT_FALSE(camera->isVisibleInFrustum(&beside));
    EXPECT_FALSE(camera->isVisibleInFrustum(&beyondFar));
    // Moving the camera rebuilds the frustum.
    camera->setPosition3D(Vec3(101, 0, 10));
    EXPECT_TRUE(camera->isVisibleInFrustum(&beside));
    EXPECT_FALSE(camera->isVisibleInFrustum(&ahead));
}

TEST_F(CameraTest, TheRendererCullsOnlyWhileTheRunningScenesDefaultCameraVisits)
{
    vexel::Renderer* renderer = director->getRenderer();
    Mat4 farAway;
    Mat4::createTranslation(5000, 0, 0, &farAway);
    const vexel::Size box(10, 10);
    EXPECT_TRUE(renderer->checkVisibility(farAway, box)) << "no running scene: everything is visible";

    Scene* scene = Scene::create();
    director->runWithScene(scene);
    tick();
    Camera::setVisitingCamera(scene->getDefaultCamera());
    EXPECT_FALSE(renderer->checkVisibility(farAway, box));
    EXPECT_TRUE(renderer->checkVisibility(Mat4::IDENTITY, box));
    Mat4 justOutside;
    Mat4::createTranslation(kViewWidth - 2, 0, 0, &justOutside); // its centre is outside, its left half inside
    EXPECT_TRUE(renderer->checkVisibility(justOutside, box));

    Camera* other = Camera::create();
    Camera::setVisitingCamera(other);
    EXPECT_TRUE(renderer->checkVisibility(farAway, box)) << "another camera culls nothing";
    Camera::setVisitingCamera(nullptr);
}

namespace {

// A node placed by a matrix it follows, never marked dirty: as an attachment follows its bone.
class FollowingNode : public vexel::Node {
public:
    static FollowingNode* create(const Mat4* followed)
    {
        auto* node = new FollowingNode();
        node->_followed = followed;
        node->init();
        node->autorelease();
        return node;
    }
    const Mat4& getNodeToParentTransform() const override { return *_followed; }

private:
    const Mat4* _followed = nullptr;
};

// Small boxes on a grid around the world's origin, each clearly inside or clearly outside
// the volume its projection and current world transform give, worked out afresh.
struct ProbeResult {
    int agreed = 0;
    int disagreed = 0;
    std::vector<bool> visible;
};

ProbeResult probeFrustum(const Camera* camera)
{
    ProbeResult result;
    Mat4 viewProjection = camera->getProjectionMatrix() * camera->getNodeToWorldTransform().getInversed();
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            for (int k = -6; k <= 6; ++k) {
                Vec3 p(i * 7.0f, j * 7.0f, k * 7.0f);
                Vec4 clip;
                viewProjection.transformVector(Vec4(p.x, p.y, p.z, 1), &clip);
                float w = std::fabs(clip.w);
                float reach = std::max({std::fabs(clip.x), std::fabs(clip.y), std::fabs(clip.z)});
                bool inside = clip.w > 0 && reach < 0.9f * w;
                bool outside = clip.w <= 0 || reach > 1.1f * w + 0.5f;
                vexel::AABB box(p - Vec3(0.01f, 0.01f, 0.01f), p + Vec3(0.01f, 0.01f, 0.01f));
                bool culledVisible = camera->isVisibleInFrustum(&box);
                result.visible.push_back(culledVisible);
                if (!inside && !outside) continue;
                (culledVisible == inside ? result.agreed : result.disagreed)++;
            }
        }
    }
    return result;
}

} // namespace

// Each change reaches the camera's placement or projection without the camera being told: the view
// and the frustum used right before it must not be kept.
TEST_F(CameraTest, TheViewAndFrustumFollowEveryChangeAboveTheCameraBetweenTwoCulls)
{
    struct Rig {
        vexel::Node* root;
        vexel::Node* rig;
        vexel::Node* deepTop; // the top of a chain of nine nodes over `deepCamera`
        Camera* camera;
        Camera* deepCamera;
        Mat4 followed;
    };
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
    };
    const std::vector<Case> cases = {
        {"the root moves", [](Rig& r) { r.root->setPosition3D(Vec3(40, 0, 0)); }},
        {"the parent turns", [](Rig& r) { r.rig->setRotation3D(Vec3(0, 90, 0)); }},
        {"the parent scales", [](Rig& r) { r.rig->setScale(0.05f); }},
        {"the camera moves", [](Rig& r) { r.camera->setPosition3D(Vec3(0, 30, 10)); }},
        {"the root's matrix is set", [](Rig& r) {
             Mat4 m;
             Mat4::createTranslation(0, -35, 0, &m);
             r.root->setNodeToParentTransform(m);
         }},
        {"the parent gains an additional transform", [](Rig& r) {
             Mat4 m;
             Mat4::createTranslation(0, 0, 60, &m);
             r.rig->setAdditionalTransform(&m);
         }},
        {"the camera is re-parented", [](Rig& r) {
             vexel::Node* other = vexel::Node::create();
             other->setPosition3D(Vec3(-50, 0, 0));
             r.root->addChild(other);
             r.camera->retain();
             r.camera->removeFromParent();
             other->addChild(r.camera);
             r.camera->release();
         }},
        {"the parent leaves its parent", [](Rig& r) {
             r.rig->retain();
             r.rig->removeFromParent();
         }},
        {"a followed matrix above changes", [](Rig& r) { Mat4::createTranslation(0, 0, -70, &r.followed); }},
        {"the projection narrows", [](Rig& r) { r.camera->initPerspective(10, 1, 1, 100); }},
        {"the projection becomes orthographic", [](Rig& r) { r.camera->initOrthographic(20, 20, 1, 100); }},
        {"an additional projection", [](Rig& r) {
             Mat4 shift;
             Mat4::createTranslation(1.5f, 0, 0, &shift);
             r.camera->setAdditionalProjection(shift);
         }},
        {"the top of a deep chain moves", [](Rig& r) { r.deepTop->setPosition3D(Vec3(0, 0, 55)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        Mat4::createTranslation(0, 0, 0, &r.followed);
        r.root = vexel::Node::create();
        r.root->setPosition3D(Vec3(0, 0, -20));
        FollowingNode* follower = FollowingNode::create(&r.followed);
        r.rig = vexel::Node::create();
        r.root->addChild(follower);
        follower->addChild(r.rig);
        r.camera = Camera::createPerspective(60, 1, 1, 100);
        r.camera->setPosition3D(Vec3(0, 0, 10));
        r.rig->addChild(r.camera);
        r.deepTop = vexel::Node::create();
        vexel::Node* below = r.deepTop;
        for (int i = 0; i < 8; ++i) {
            vexel::Node* next = vexel::Node::create();
            below->addChild(next);
            below = next;
        }
        r.deepCamera = Camera::createPerspective(60, 1, 1, 100);
        below->addChild(r.deepCamera);

        r.root->retain();
        r.deepTop->retain();
        Camera* camera = std::string(c.name).find("deep") != std::string::npos ? r.deepCamera : r.camera;
        camera->retain();
        ProbeResult before = probeFrustum(camera);
        EXPECT_EQ(before.disagreed, 0);
        c.change(r);
        ProbeResult after = probeFrustum(camera);
        EXPECT_EQ(after.disagreed, 0);
        EXPECT_GT(after.agreed, 0);
        EXPECT_NE(before.visible, after.visible) << "the change must move the volume";
        Mat4 expectedView = camera->getNodeToWorldTransform().getInversed();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(camera->getViewMatrix().m[i], expectedView.m[i], 1e-4f);
        camera->release();
        r.deepTop->release();
        r.root->release();
        if (r.rig->getParent() == nullptr) r.rig->release();
    }
}

TEST_F(CameraTest, AScenePastItsLimitOfCamerasRendersThroughNoMoreAndSaysSoOnce)
{
    // Scenes nested in the running scene (transitions under it, say) bring it their default
    // cameras: a chain of thousands drew the chain once a camera.
    LogCapture logs;
    Scene* top = Scene::create();
    Scene* first = nullptr;
    vexel::Node* below = top;
    for (int i = 0; i < vexel::limits::kMaxSceneCameras + 10; ++i) {
        Scene* nested = Scene::create();
        below->addChild(nested);
        below = nested;
        if (!first) first = nested;
    }
    director->runWithScene(top);
    tick(2);
    EXPECT_EQ(static_cast<int>(top->getCameras().size()), vexel::limits::kMaxSceneCameras);
    int lines = 0;
    for (const std::string& line : LogCapture::lines()) {
        if (line.find("cameras of one scene") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 11); // each camera past the limit (the top scene's and the nested ones), once
    // The chain's leaving makes room again.
    first->removeFromParent();
    ASSERT_EQ(top->getCameras().size(), 1u);
    Camera* extra = Camera::create();
    top->addChild(extra);
    EXPECT_EQ(top->getCameras().size(), 2u);
    tick(1);
}
