#include <gtest/gtest.h>

#include "ActionTestSupport.h"
#include "vexel/actions/VXActionAppearance.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTransform.h"

using namespace vexel;
using vexel_test::ActionFixture;

namespace {

class TransformActionTest : public ActionFixture {
protected:
    // Runs the action from its start to the given normalised time (duration 1 s).
    template <class A>
    A* runTo(A* action, float t)
    {
        run(action);
        tick(0);
        if (t > 0) tick(t);
        return action;
    }
};

void expectVec2(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

} // namespace

TEST_F(TransformActionTest, RotateToTurnsTheShortWayRound)
{
    struct Case { float from, to, end; };
    for (Case c : {Case{270, 0, 360}, Case{350, 10, 370}, Case{10, 350, -10}, Case{-90, 90, 90}, Case{730, 0, 0}}) {
        node->setRotation(c.from);
        runTo(RotateTo::create(1, c.to), 1);
        EXPECT_FLOAT_EQ(node->getRotation(), c.end) << c.from << " to " << c.to;
    }
    node->setRotation(350);
    runTo(RotateTo::create(1, 10), 0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 360) << "halfway through a +20 turn from 350";
}

TEST_F(TransformActionTest, RotateToDrivesDifferingSkewRotationsApart)
{
    node->setRotationSkewX(10);
    node->setRotationSkewY(20);
    runTo(RotateTo::create(1, 50, 40), 0.5f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 30);

    Vec3 turned(10, 20, 30);
    runTo(RotateTo::create(1, turned), 1);
    EXPECT_EQ(node->getRotation3D(), turned);
}

TEST_F(TransformActionTest, RotateByReversesEveryAxis)
{
    node->setRotation(30);
    RotateBy* by = runTo(RotateBy::create(1, 90), 1);
    EXPECT_FLOAT_EQ(node->getRotation(), 120);
    runTo(by->reverse(), 1);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);

    runTo(RotateBy::create(1, Vec3(10, 20, 30)), 1);
    runTo(RotateBy::create(1, Vec3(10, 20, 30))->reverse(), 1);
    EXPECT_EQ(node->getRotation3D(), Vec3(0, 0, 30));
}

TEST_F(TransformActionTest, MovesAddUpWithEachOtherAndWithOutsideChanges)
{
    node->setPosition(5, 5);
    run(MoveBy::create(1, Vec2(100, 0)));
    run(MoveBy::create(1, Vec2(0, 50)));
    tick(0);
    tick(0.5f);
    expectVec2(node->getPosition(), Vec2(55, 30), "two moves halfway");
    node->setPosition(node->getPosition() + Vec2(0, 10));
    tick(0.5f);
    expectVec2(node->getPosition(), Vec2(105, 65), "and what moved the node in between");

    node->setPosition(0, 0);
    run(MoveTo::create(1, Vec2(200, 100)));
    run(MoveBy::create(1, Vec2(0, 20)));
    tick(0);
    tick(1);
    expectVec2(node->getPosition(), Vec2(200, 120), "a move to its end plus the other move");
}

TEST_F(TransformActionTest, MoveToWorksInThreeDimensions)
{
    node->setPosition3D(Vec3(0, 0, 8));
    runTo(MoveTo::create(1, Vec3(10, 20, 30)), 0.5f);
    EXPECT_EQ(node->getPosition3D(), Vec3(5, 10, 19));
    tick(0.5f);
    EXPECT_EQ(node->getPosition3D(), Vec3(10, 20, 30));
}

TEST_F(TransformActionTest, JumpTracesParabolasOfItsHeight)
{
    node->setPosition(10, 10);
    JumpBy* jump = runTo(JumpBy::create(1, Vec2(100, 0), 50, 2), 0.25f);
    expectVec2(node->getPosition(), Vec2(35, 60), "top of the first jump");
    tick(0.25f);
    expectVec2(node->getPosition(), Vec2(60, 10), "between the jumps");
    tick(0.5f);
    expectVec2(node->getPosition(), Vec2(110, 10), "landed");
    runTo(jump->reverse(), 1);
    expectVec2(node->getPosition(), Vec2(10, 10), "jumped back");

    runTo(JumpTo::create(1, Vec2(0, 100), 20, 1), 0.5f);
    expectVec2(node->getPosition(), Vec2(5, 75), "halfway to the destination, 20 up");
}

TEST_F(TransformActionTest, RefusedCountsLeaveTheNodeAlone)
{
    node->setPosition(10, 10);
    run(JumpBy::create(1, Vec2(100, 0), 50, -1));
    run(JumpTo::create(1, Vec2(100, 0), 50, -1));
    ticks(3, 0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));

    Blink* none = Blink::create(1, 0);
    run(none);
    tick(0);
    tick(0.5f);
    EXPECT_FALSE(node->isVisible()) << "no blinks: hidden for the whole duration";
    tick(0.5f);
    EXPECT_TRUE(node->isVisible()) << "and visible again once it stopped";
    EXPECT_NE(Blink::create(1, -1), nullptr);
}

TEST_F(TransformActionTest, BezierByAndItsReverse)
{
    vxBezierConfig config{Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)};
    node->setPosition(10, 10);
    BezierBy* curve = runTo(BezierBy::create(1, config), 0.5f);
    expectVec2(node->getPosition(), Vec2(60, 47.5f), "halfway along the curve");
    tick(0.5f);
    expectVec2(node->getPosition(), Vec2(110, 10), "at its end");
    // The reverse has end (-100, 0) and control points (0, 50) and (-100, 50).
    runTo(curve->reverse(), 0.5f);
    expectVec2(node->getPosition(), Vec2(60, 47.5f), "halfway back");
    tick(0.5f);
    expectVec2(node->getPosition(), Vec2(10, 10), "back at the start");

    node->setPosition(100, 100);
    runTo(BezierTo::create(1, vxBezierConfig{Vec2(0, 0), Vec2(100, 200), Vec2(0, 200)}), 1);
    expectVec2(node->getPosition(), Vec2(0, 0), "absolute end");
}

TEST_F(TransformActionTest, SkewStartsFromItsNormalisedAngle)
{
    node->setSkewX(190);
    runTo(SkewTo::create(1, 0, 0), 0);
    EXPECT_FLOAT_EQ(node->getSkewX(), 10);
    tick(1);
    EXPECT_FLOAT_EQ(node->getSkewX(), 0);

    node->setSkewX(200);
    node->setSkewY(370);
    SkewBy* by = runTo(SkewBy::create(1, 30, -20), 1);
    EXPECT_FLOAT_EQ(node->getSkewX(), 50);
    EXPECT_FLOAT_EQ(node->getSkewY(), -10);
    runTo(by->reverse(), 1);
    EXPECT_FLOAT_EQ(node->getSkewX(), 20);
    EXPECT_FLOAT_EQ(node->getSkewY(), 10);
}

TEST_F(TransformActionTest, ScalesSetAllThreeAxes)
{
    node->setScaleZ(4);
    runTo(ScaleTo::create(1, 2, 3), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 1);

    node->setScale(1.5f);
    node->setScaleZ(1.5f);
    ScaleBy* by = runTo(ScaleBy::create(1, 2), 1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleZ(), 3);
    runTo(by->reverse(), 1);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
}

TEST_F(TransformActionTest, BlinkSlicesItsTimeAndRestoresVisibility)
{
    run(Blink::create(1, 5));
    tick(0);
    tick(0.05f);
    EXPECT_FALSE(node->isVisible());
    tick(0.1f);
    EXPECT_TRUE(node->isVisible());
    tick(0.1f);
    EXPECT_FALSE(node->isVisible());
    tick(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(running());
}

TEST_F(TransformActionTest, FadeAndItsReverseReturnToTheEarlierOpacity)
{
    node->setOpacity(100);
    FadeIn* in = FadeIn::create(1);
    run(Sequence::create(in, in->reverse(), nullptr));
    tick(0);
    tick(0.5f);
    EXPECT_EQ(node->getOpacity(), 177);
    tick(0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    tick(1);
    EXPECT_EQ(node->getOpacity(), 100) << "not 0";

    // A reverse that outlives the fade it came from still reads it.
    FadeOut* out = FadeOut::create(1);
    out->retain();
    FadeTo* back = out->reverse();
    back->retain();
    node->setOpacity(200);
    runTo(out, 1);
    out->release();
    PoolManager::getInstance()->getCurrentPool()->clear();
    runTo(back, 1);
    EXPECT_EQ(node->getOpacity(), 200);
    back->release();

    node->setOpacity(0);
    runTo(FadeTo::create(1, 64), 0.5f);
    EXPECT_EQ(node->getOpacity(), 32);
}

TEST_F(TransformActionTest, TintsTruncateAndWrap)
{
    node->setColor(Color3B(200, 10, 0));
    TintBy* by = runTo(TintBy::create(1, 100, -20, 5), 1);
    EXPECT_EQ(node->getColor(), Color3B(44, 246, 5)) << "300 and -10 wrap";
    runTo(by->reverse(), 1);
    EXPECT_EQ(node->getColor(), Color3B(200, 10, 0));

    node->setColor(Color3B(0, 255, 100));
    runTo(TintTo::create(1, Color3B(255, 0, 100)), 0.5f);
    EXPECT_EQ(node->getColor(), Color3B(127, 127, 100));
}

TEST_F(TransformActionTest, ToActionsHaveNoReverseAndClonesReadTheirOwnStart)
{
    vxBezierConfig config{Vec2(1, 1), Vec2(0, 1), Vec2(1, 0)};
    ActionInterval* toActions[] = {RotateTo::create(1, 0),     MoveTo::create(1, Vec2(0, 0)),
                                   SkewTo::create(1, 0, 0),    JumpTo::create(1, Vec2(0, 0), 1, 1),
                                   BezierTo::create(1, config), ScaleTo::create(1, 1),
                                   FadeTo::create(1, 0),       TintTo::create(1, 0, 0, 0)};
    for (ActionInterval* action : toActions) {
        EXPECT_EQ(action->reverse(), nullptr);
        EXPECT_NE(action->clone(), nullptr);
    }

    MoveTo* move = MoveTo::create(1, Vec2(50, 50));
    node->setPosition(0, 0);
    runTo(move, 0.5f);
    Node* other = Node::create();
    other->setActionManager(manager);
    other->setPosition(100, 100);
    manager->addAction(move->clone(), other, false);
    tick(0);
    tick(0.5f);
    expectVec2(other->getPosition(), Vec2(75, 75), "the clone starts from the other node");
    other->setActionManager(nullptr);
}

// Script constructors make an action with its default constructor and initialise it in a second
// call, so each of those initialisers must leave the action as its factory would.
TEST_F(TransformActionTest, ActionsMadeEmptyThenInitialisedRunAsTheirFactoriesMake)
{
    auto make = [](auto* action) {
        action->autorelease();
        return action;
    };
    RotateBy* rotate = make(new RotateBy());
    EXPECT_EQ(rotate->getDuration(), 0.0f) << "a default-made action runs no init";
    EXPECT_EQ(rotate->getTag(), Action::INVALID_TAG);
    ASSERT_TRUE(rotate->initWithDuration(1, 90));
    runTo(rotate, 1);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 90);
    EXPECT_FLOAT_EQ(node->getRotationSkewY(), 90);

    struct Case { float args[3]; int count; Vec3 end; };
    for (Case c : {Case{{2, 0, 0}, 1, Vec3(2, 2, 2)}, Case{{3, 4, 0}, 2, Vec3(3, 4, 1)}, Case{{5, 6, 7}, 3, Vec3(5, 6, 7)}}) {
        node->setScale(1);
        node->setScaleZ(1);
        ScaleTo* scale = make(new ScaleTo());
        const bool ok = c.count == 1   ? scale->initWithDuration(1, c.args[0])
                        : c.count == 2 ? scale->initWithDuration(1, c.args[0], c.args[1])
                                       : scale->initWithDuration(1, c.args[0], c.args[1], c.args[2]);
        ASSERT_TRUE(ok);
        runTo(scale, 1);
        EXPECT_EQ(Vec3(node->getScaleX(), node->getScaleY(), node->getScaleZ()), c.end) << c.count << " scales";
    }

    Sequence* sequence = make(new Sequence());
    ASSERT_TRUE(sequence->initWithTwoActions(MoveBy::create(1, Vec2(10, 0)), MoveBy::create(1, Vec2(0, 10))));
    node->setPosition(0, 0);
    run(sequence);
    tick(0);
    tick(2);
    expectVec2(node->getPosition(), Vec2(10, 10), "both halves of the sequence ran");
}
