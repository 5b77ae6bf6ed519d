#include <gtest/gtest.h>

#include "vexel/actions/VXActionCatmullRom.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;

namespace {

PointArray* points(std::initializer_list<Vec2> list)
{
    PointArray* array = PointArray::create();
    for (const Vec2& point : list) array->addControlPoint(point);
    return array;
}

void expectPoints(const PointArray* array, std::initializer_list<Vec2> expected)
{
    ASSERT_EQ(array->count(), static_cast<ssize_t>(expected.size()));
    ssize_t i = 0;
    for (const Vec2& point : expected) {
        EXPECT_FLOAT_EQ(array->getControlPointAtIndex(i).x, point.x) << "point " << i;
        EXPECT_FLOAT_EQ(array->getControlPointAtIndex(i).y, point.y) << "point " << i;
        ++i;
    }
}

class SplineActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node = Node::create();
        node->retain();
    }
    void TearDown() override
    {
        node->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    Node* node = nullptr;
};

} // namespace

TEST(CardinalSpline, PointsMatchHandComputedWeights)
{
    struct Case {
        float tension;
        float t;
        Vec2 expected;
    };
    const Vec2 p0(0, 0), p1(10, 0), p2(20, 10), p3(40, 0);
    // s = (1 - tension) / 2; t = 0.5 weighs p1 and p2 by 0.5 + s/8 and the outer points by -s/8.
    for (const Case& c : {Case{0.0f, 0.5f, Vec2(14.375f, 5.625f)}, Case{0.5f, 0.5f, Vec2(14.6875f, 5.3125f)},
                          Case{1.0f, 0.25f, Vec2(11.5625f, 1.5625f)}, Case{0.3f, 0.0f, p1},
                          Case{0.3f, 1.0f, p2}}) {
        Vec2 point = cardinalSplineAt(p0, p1, p2, p3, c.tension, c.t);
        EXPECT_FLOAT_EQ(point.x, c.expected.x) << "tension " << c.tension << " t " << c.t;
        EXPECT_FLOAT_EQ(point.y, c.expected.y) << "tension " << c.tension << " t " << c.t;
    }
}

TEST(PointArrayTest, ReadsClampToTheEndsAndCopiesAreIndependent)
{
    PointArray* array = points({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(array->getControlPointAtIndex(-5), Vec2(1, 1));
    EXPECT_EQ(array->getControlPointAtIndex(array->count() + 3), Vec2(3, 3));

    PointArray* reversed = array->reverse();
    expectPoints(reversed, {{3, 3}, {2, 2}, {1, 1}});
    reversed->removeControlPointAtIndex(0);
    expectPoints(array, {{1, 1}, {2, 2}, {3, 3}});
    PointArray* copy = array->clone();
    copy->insertControlPoint(Vec2(9, 9), 1);
    expectPoints(copy, {{1, 1}, {9, 9}, {2, 2}, {3, 3}});
    expectPoints(array, {{1, 1}, {2, 2}, {3, 3}});

    // Indices outside the array are kept inside it rather than written past its ends.
    copy->insertControlPoint(Vec2(7, 7), 100);
    copy->insertControlPoint(Vec2(0, 0), -4);
    copy->removeControlPointAtIndex(42);
    expectPoints(copy, {{0, 0}, {1, 1}, {9, 9}, {2, 2}, {3, 3}, {7, 7}});
    EXPECT_EQ(PointArray::create()->getControlPointAtIndex(0), Vec2::ZERO);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST_F(SplineActionTest, CardinalSplineToPassesEveryControlPointAtItsShareOfTime)
{
    auto* spline = CardinalSplineTo::create(2, points({{0, 0}, {100, 0}, {100, 100}}), 0.5f);
    spline->startWithTarget(node);
    spline->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    spline->update(0.9999f);
    EXPECT_NEAR(node->getPosition().y, 100, 0.05f);
    spline->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
}

TEST_F(SplineActionTest, TwoPointsGiveAStraightSegmentAtTheSplinesPace)
{
    auto* spline = CatmullRomTo::create(1, points({{0, 0}, {100, 0}}));
    spline->startWithTarget(node);
    spline->update(0.25f);
    // 100 times (b3 + b4) at t = 0.25 with s = 0.25.
    EXPECT_FLOAT_EQ(node->getPosition().x, 17.96875f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 0.0f);
}

TEST_F(SplineActionTest, OtherMovesShiftThePathOnlyInFramesWhereTheyHappen)
{
    auto* spline = CardinalSplineTo::create(2, points({{0, 0}, {100, 0}, {100, 100}}), 0.5f);
    spline->startWithTarget(node);
    spline->update(0.25f);
    node->setPosition(node->getPosition() + Vec2(5, 5));
    spline->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(105, 5));
    node->setPosition(node->getPosition() + Vec2(1, 0));
    spline->update(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(106, 5)) << "the shifts add up";
    spline->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100)) << "a frame without other moves is back on the plain path";
}

TEST_F(SplineActionTest, SplineByRunsRelativeToTheStartAndReversesBackToIt)
{
    node->setPosition(50, 50);
    auto* spline = CardinalSplineBy::create(1, points({{0, 0}, {10, 0}}), 0);
    spline->startWithTarget(node);
    spline->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(60, 50));

    auto* path = CardinalSplineBy::create(1, points({{0, 0}, {10, 0}, {10, 10}}), 0);
    expectPoints(path->reverse()->getPoints(), {{0, 0}, {0, -10}, {-10, -10}});
    expectPoints(path->getPoints(), {{0, 0}, {10, 0}, {10, 10}});
    auto* catmull = CatmullRomBy::create(1, points({{0, 0}, {10, 0}, {10, 10}}));
    expectPoints(catmull->reverse()->getPoints(), {{0, 0}, {0, -10}, {-10, -10}});

    // Walking a relative path and then its reverse ends where the node started.
    node->setPosition(20, 30);
    CardinalSplineBy* forth = path->clone();
    forth->startWithTarget(node);
    forth->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(30, 40));
    CardinalSplineBy* back = path->reverse();
    back->startWithTarget(node);
    back->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(20, 30));
}

TEST_F(SplineActionTest, ClonesAndReversesOwnTheirPoints)
{
    PointArray* source = points({{0, 0}, {10, 0}});
    auto* spline = CatmullRomTo::create(3, source);
    CatmullRomTo* copy = spline->clone();
    EXPECT_NE(copy->getPoints(), source);
    EXPECT_FLOAT_EQ(copy->getDuration(), 3.0f);
    source->addControlPoint(Vec2(50, 50));
    EXPECT_EQ(copy->getPoints()->count(), 2);
    expectPoints(spline->reverse()->getPoints(), {{50, 50}, {10, 0}, {0, 0}});
}

TEST_F(SplineActionTest, ShortArraysHoldOrLeaveTheNode)
{
    node->setPosition(7, 7);
    auto* empty = CardinalSplineTo::create(1, PointArray::create(), 0.5f);
    empty->startWithTarget(node);
    empty->update(0.5f);
    empty->update(1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));

    auto* single = CardinalSplineTo::create(1, points({{3, 4}}), 0.5f);
    single->startWithTarget(node);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        single->update(t);
        EXPECT_NEAR(node->getPosition().x, 3, 1e-5f) << t;
        EXPECT_NEAR(node->getPosition().y, 4, 1e-5f) << t;
    }
    auto* none = CardinalSplineBy::create(1, nullptr, 0.5f);
    none->startWithTarget(node);
    none->update(0.5f);
    EXPECT_EQ(none->reverse()->getPoints(), nullptr);
    EXPECT_NEAR(node->getPosition().y, 4, 1e-5f);
}
