#include <gtest/gtest.h>

#include <cmath>

#include "tests/scene/SceneTestSupport.h"
#include "vexel/scene/VXLight.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

// Lights draw nothing: a running scene without a GL view is enough.
class LightTest : public vexel_test::RunningSceneTest {
protected:
    static void expectNear(const Vec3& actual, const Vec3& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5);
        EXPECT_NEAR(actual.y, expected.y, 1e-5);
        EXPECT_NEAR(actual.z, expected.z, 1e-5);
    }
};

} // namespace

TEST_F(LightTest, DirectionsTurnIntoRotationsAndBack)
{
    struct Case {
        Vec3 direction;
        Vec3 rotation;
    };
    const float s = 1 / std::sqrt(2.0f);
    const Case cases[] = {
        {Vec3(0, 0, -1), Vec3(0, 0, 0)},
        {Vec3(1, 0, 0), Vec3(0, -90, 0)},
        {Vec3(-1, 0, 0), Vec3(0, 90, 0)},
        {Vec3(0, -s, -s), Vec3(-45, 0, 0)},
    };
    for (const Case& c : cases) {
        DirectionLight* light = DirectionLight::create(c.direction, Color3B::WHITE);
        expectNear(light->getRotation3D(), c.rotation);
        expectNear(light->getDirection(), c.direction);
        EXPECT_EQ(light->getLightType(), LightType::DIRECTIONAL);
    }
}

TEST_F(LightTest, DirectionInWorldFollowsTheParents)
{
    Node* parent = Node::create();
    parent->setRotation3D(Vec3(0, 90, 0));
    SpotLight* spot = SpotLight::create(Vec3(0, 0, -1), Vec3(1, 2, 3), Color3B::RED, 0.25f, 0.5f, 40);
    parent->addChild(spot);
    expectNear(spot->getDirection(), Vec3(0, 0, -1));
    expectNear(spot->getDirectionInWorld(), Vec3(-1, 0, 0));
    expectNear(spot->getPosition3D(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(spot->getCosInnerAngle(), std::cos(0.25f));
    EXPECT_FLOAT_EQ(spot->getCosOuterAngle(), std::cos(0.5f));
    spot->setInnerAngle(0);
    EXPECT_FLOAT_EQ(spot->getCosInnerAngle(), 1);
    EXPECT_EQ(spot->getDisplayedColor(), Color3B::RED);
    EXPECT_FLOAT_EQ(spot->getRange(), 40);
}

TEST_F(LightTest, LightsAreInTheirScenesListWhileTheyAreInTheScene)
{
    PointLight* point = PointLight::create(Vec3(0, 10, 0), Color3B::GREEN, 100);
    AmbientLight* ambient = AmbientLight::create(Color3B::BLUE);
    Node* group = Node::create();
    group->addChild(point);
    EXPECT_TRUE(scene->getLights().empty()) << "a light outside any scene is in no list";

    scene->addChild(group);
    scene->addChild(ambient);
    EXPECT_EQ(scene->getLights(), (std::vector<BaseLight*>{point, ambient}));
    EXPECT_EQ(point->getLightType(), LightType::POINT);
    EXPECT_EQ(ambient->getLightType(), LightType::AMBIENT);

    // Removed and added again: still one entry.
    point->retain();
    point->removeFromParentAndCleanup(false);
    EXPECT_EQ(scene->getLights(), (std::vector<BaseLight*>{ambient}));
    group->addChild(point);
    point->release();
    EXPECT_EQ(scene->getLights(), (std::vector<BaseLight*>{ambient, point}));

    group->removeFromParent();
    EXPECT_EQ(scene->getLights(), (std::vector<BaseLight*>{ambient}));
}
