#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "vexel/actions/VXActionCamera.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/actions/VXActionTween.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/math/VXMat4.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;

namespace {

class TweenedNode : public Node, public ActionTweenDelegate {
public:
    static TweenedNode* create()
    {
        auto* node = new TweenedNode();
        node->autorelease();
        return node;
    }
    void updateTweenAction(float value, const std::string& key) override { calls.emplace_back(key, value); }

    std::vector<std::pair<std::string, float>> calls;
};

void expectMatrixNear(const Mat4& actual, const Mat4& expected)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << "element " << i;
}

Mat4 translation(float x, float y)
{
    Mat4 m;
    Mat4::createTranslation(x, y, 0, &m);
    return m;
}

class CameraActionTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    // A node with its anchor at (50, 50) points, and a twin without any additional transform.
    static Node* anchoredNode()
    {
        Node* node = Node::create();
        node->setContentSize(Size(100, 100));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        return node;
    }
};

} // namespace

TEST(ActionTweenTest, DrivesTheKeyedValueFromStartToExactlyTheEnd)
{
    TweenedNode* node = TweenedNode::create();
    ActionTween* tween = ActionTween::create(1, "zoom", 0, 100);
    tween->startWithTarget(node);
    for (float dt : {0.0f, 0.25f, 0.5f, 0.25f}) tween->step(dt);
    ASSERT_EQ(node->calls.size(), 4u);
    EXPECT_EQ(node->calls[0], (std::pair<std::string, float>("zoom", 0.0f)));
    EXPECT_FLOAT_EQ(node->calls[1].second, 25.0f);
    EXPECT_FLOAT_EQ(node->calls[2].second, 75.0f);
    EXPECT_EQ(node->calls[3].second, 100.0f);
    EXPECT_TRUE(tween->isDone());

    node->calls.clear();
    ActionTween* back = tween->reverse();
    back->startWithTarget(node);
    back->update(0.0f);
    back->update(1.0f);
    ASSERT_EQ(node->calls.size(), 2u);
    EXPECT_EQ(node->calls[0], (std::pair<std::string, float>("zoom", 100.0f)));
    EXPECT_EQ(node->calls[1], (std::pair<std::string, float>("zoom", 0.0f)));

    ActionTween* copy = tween->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 1.0f);
    node->calls.clear();
    copy->startWithTarget(node);
    copy->update(0.5f);
    EXPECT_EQ(node->calls.at(0), (std::pair<std::string, float>("zoom", 50.0f)));
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST(ActionTweenTest, ATargetThatIsNoDelegateIsLoggedAndLeftAlone)
{
    Node* node = Node::create();
    LogCapture log;
    ActionTween* tween = ActionTween::create(1, "zoom", 0, 1);
    tween->startWithTarget(node);
    tween->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(log.contains("ActionTween: the target is not an ActionTweenDelegate; the key \"zoom\" is not tweened"));
    log.lines().clear();
    tween->startWithTarget(TweenedNode::create());
    EXPECT_TRUE(log.lines().empty());
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST_F(CameraActionTest, OrbitTurnsTheEyeHalfwayRoundAboutTheAnchor)
{
    Node* node = anchoredNode();
    Node* twin = anchoredNode();
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, 0, 180, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(0.5f);
    // Half way the eye stands on the x axis, FLT_EPSILON from the centre.
    EXPECT_NEAR(orbit->getEye().x, FLT_EPSILON, 1e-12f);
    EXPECT_NEAR(orbit->getEye().z, 0.0f, 1e-12f);
    orbit->update(1.0f);
    EXPECT_NEAR(orbit->getEye().z, -FLT_EPSILON, 1e-12f);

    Mat4 lookAt;
    const Vec3& eye = orbit->getEye();
    Mat4::createLookAt(eye.x, eye.y, eye.z, 0, 0, 0, 0, 1, 0, &lookAt);
    Mat4 expected = twin->getNodeToParentTransform() * (translation(50, 50) * lookAt * translation(-50, -50));
    expectMatrixNear(node->getNodeToParentTransform(), expected);
}

TEST_F(CameraActionTest, NodeAnchoredAtItsOriginGetsTheBareLookAt)
{
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, 0, 90, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(1.0f);
    Mat4 lookAt;
    const Vec3& eye = orbit->getEye();
    Mat4::createLookAt(eye.x, eye.y, eye.z, 0, 0, 0, 0, 1, 0, &lookAt);
    expectMatrixNear(node->getNodeToParentTransform(), lookAt);
}

TEST_F(CameraActionTest, NotANumberStartsFromWhereTheEyeStands)
{
    Node* node = Node::create();
    OrbitCamera* orbit = OrbitCamera::create(1, NAN, 0, NAN, 0, NAN, 0);
    float radius = 0, zenith = 0, azimuth = 0;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_FLOAT_EQ(radius, 1.0f);
    EXPECT_FLOAT_EQ(zenith, 0.0f);
    EXPECT_FLOAT_EQ(azimuth, 0.0f);
    orbit->startWithTarget(node);
    orbit->update(0.5f);
    EXPECT_NEAR(orbit->getEye().z, FLT_EPSILON, 1e-12f);
    EXPECT_NEAR(orbit->getEye().x, 0.0f, 1e-12f);
}

TEST_F(CameraActionTest, SettingTheEyeOfARunningCameraInstallsATransformAtOnce)
{
    Node* node = Node::create();
    OrbitCamera* orbit = OrbitCamera::create(1, 1, 0, 0, 0, 0, 0);
    orbit->setEye(0, 0, 1);
    expectMatrixNear(node->getNodeToParentTransform(), Mat4::IDENTITY);
    orbit->startWithTarget(node);
    orbit->setEye(1, 0, 0);
    Mat4 lookAt;
    Mat4::createLookAt(1, 0, 0, 0, 0, 0, 0, 1, 0, &lookAt);
    expectMatrixNear(node->getNodeToParentTransform(), lookAt);
}

TEST_F(CameraActionTest, ClonesAndReverses)
{
    OrbitCamera* orbit = OrbitCamera::create(2, 1, 3, 10, 90, 20, 45);
    orbit->setEye(5, 5, 5);
    ActionCamera* bare = static_cast<ActionCamera*>(orbit)->ActionCamera::clone();
    EXPECT_EQ(bare->getEye(), Vec3(0, 0, FLT_EPSILON));
    EXPECT_EQ(bare->getCenter(), Vec3(0, 0, 0));
    EXPECT_EQ(bare->getUp(), Vec3(0, 1, 0));
    EXPECT_EQ(bare->getDuration(), 0.0f);
    Node* node = Node::create();
    bare->startWithTarget(node);
    bare->step(1.0f / 60);
    EXPECT_TRUE(bare->isDone());

    // An orbit's clone orbits the same way.
    OrbitCamera* copy = orbit->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
    Node* a = Node::create();
    Node* b = Node::create();
    orbit->startWithTarget(a);
    copy->startWithTarget(b);
    orbit->update(0.7f);
    copy->update(0.7f);
    EXPECT_EQ(orbit->getEye(), copy->getEye());

    ActionInterval* reversed = orbit->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    Node* c = Node::create();
    reversed->startWithTarget(c);
    reversed->update(0.3f);
    copy->update(0.7f);
    expectMatrixNear(c->getNodeToParentTransform(), b->getNodeToParentTransform());
}
