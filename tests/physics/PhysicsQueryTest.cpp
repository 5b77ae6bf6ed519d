#include <gtest/gtest.h>

#include <set>

#include "tests/physics/PhysicsTestSupport.h"

namespace vexel {
namespace {

using PhysicsQueryTest = physics_test::WorldTest;

class PhysicsQueryScene : public PhysicsQueryTest {
protected:
    void SetUp() override
    {
        PhysicsQueryTest::SetUp();
        world->setGravity(Vec2::ZERO);
        near = addBody(PhysicsBody::createCircle(10), Vec2(50, 0));
        far = addBody(PhysicsBody::createBox(Size(20, 20)), Vec2(150, 0));
        frame = addBody(PhysicsBody::createEdgeBox(Size(400, 400)), Vec2(0, 0));
        world->update(0);
    }
    PhysicsBody* near = nullptr;
    PhysicsBody* far = nullptr;
    PhysicsBody* frame = nullptr;
};

TEST_F(PhysicsQueryScene, RayCastReportsEveryShapeOnTheRayWithPointNormalAndFraction)
{
    std::vector<PhysicsRayCastInfo> hits;
    int tag = 42;
    world->rayCast(
        [&](PhysicsWorld& w, const PhysicsRayCastInfo& info, void* data) {
            EXPECT_EQ(&w, world);
            EXPECT_EQ(data, &tag);
            hits.push_back(info);
            return true;
        },
        Vec2(0, 0), Vec2(190, 0), &tag);
    ASSERT_EQ(hits.size(), 2u);
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    EXPECT_EQ(hits[0].shape, near->getFirstShape());
    EXPECT_NEAR(hits[0].contact.x, 40.0f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hits[0].fraction, 40.0f / 190.0f, 1e-4f);
    EXPECT_EQ(hits[1].shape, far->getFirstShape());
    EXPECT_NEAR(hits[1].contact.x, 140.0f, 1e-3f);
}

TEST_F(PhysicsQueryScene, ACallbackAnsweringFalseHearsOfNoFurtherShapes)
{
    int calls = 0;
    world->rayCast([&](PhysicsWorld&, const PhysicsRayCastInfo&, void*) { return ++calls > 5; }, Vec2(0, 0),
                   Vec2(190, 0), nullptr);
    EXPECT_EQ(calls, 1);
    calls = 0;
    world->queryRect([&](PhysicsWorld&, PhysicsShape&, void*) { return ++calls > 5; }, Rect(-300, -300, 600, 600),
                     nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(PhysicsQueryScene, RectQueryReportsEachShapeOnce)
{
    std::vector<PhysicsShape*> found;
    world->queryRect(
        [&](PhysicsWorld&, PhysicsShape& shape, void*) {
            found.push_back(&shape);
            return true;
        },
        Rect(-300, -300, 600, 600), nullptr);
    // The edge box is four Chipmunk segments but one shape.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(std::set<PhysicsShape*>(found.begin(), found.end()).size(), 3u);

    found.clear();
    world->queryRect(
        [&](PhysicsWorld&, PhysicsShape& shape, void*) {
            found.push_back(&shape);
            return true;
        },
        Rect(30, -5, 20, 10), nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], near->getFirstShape());
}

TEST_F(PhysicsQueryScene, PointQueriesFindTheShapesHoldingThePoint)
{
    Vector<PhysicsShape*> inside = world->getShapes(Vec2(52, 3));
    ASSERT_EQ(inside.size(), 1);
    EXPECT_EQ(inside.at(0), near->getFirstShape());
    EXPECT_EQ(world->getShape(Vec2(150, 5)), far->getFirstShape());
    EXPECT_EQ(world->getShape(Vec2(100, 0)), nullptr);
    EXPECT_TRUE(world->getShapes(Vec2(100, 100)).empty());
    EXPECT_TRUE(near->getFirstShape()->containsPoint(Vec2(55, 5)));
    EXPECT_FALSE(near->getFirstShape()->containsPoint(Vec2(65, 5)));
}

TEST_F(PhysicsQueryScene, MovedStaticBodiesAreFoundAtTheirNewPlace)
{
    far->setDynamic(false);
    far->setPosition(Vec2(-150, 0));
    EXPECT_EQ(world->getShape(Vec2(-150, 0)), far->getFirstShape());
    EXPECT_EQ(world->getShape(Vec2(150, 0)), nullptr);
}

} // namespace
} // namespace vexel
