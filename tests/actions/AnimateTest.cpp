#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/actions/VXAnimate.h"
#include "vexel/actions/VXAnimation.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using namespace vexel;
namespace fx = sprite_fixtures;

namespace {

// A real director with the four quadrant frames "red", "green", "blue" and "white" in the sprite
// frame cache; actions are stepped through the director's manager with chosen frame times.
class AnimateTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        // Tests run in parallel: each writes its own sheet.
        dir = fx::scratchFolder(std::string("animate-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fx::writeQuadrantSheet(dir + "/sheet.png");
        fx::writeText(dir + "/sheet.plist", fx::quadrantSheet("sheet.png"));
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "/sheet.plist");
        for (const char* name : {"red", "green", "blue", "white"}) {
            SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            frames.pushBack(frame);
        }
        sprite = Sprite::createWithSpriteFrame(frames.at(3));
        sprite->retain();
    }
    void TearDown() override
    {
        director->getActionManager()->removeAllActions();
        VX_SAFE_RELEASE(sprite);
        frames.clear();
        vexel_test::DirectorGLTest::TearDown();
    }

    SpriteFrame* frame(int index) const { return frames.at(index); }
    // Frames red, green and blue of 1, 2 and 1 delay units.
    Animation* unevenAnimation(float delayPerUnit, unsigned int loops)
    {
        Vector<AnimationFrame*> list;
        list.pushBack(AnimationFrame::create(frame(0), 1, ValueMap()));
        list.pushBack(AnimationFrame::create(frame(1), 2, ValueMap()));
        list.pushBack(AnimationFrame::create(frame(2), 1, ValueMap()));
        return Animation::create(list, delayPerUnit, loops);
    }
    void run(Action* action) { director->getActionManager()->addAction(action, sprite, false); }
    void step(float dt) { director->getActionManager()->update(dt); }
    bool shows(int index) const { return sprite->getSpriteFrame() == frame(index); }
    bool running() const { return director->getActionManager()->getNumberOfRunningActionsInTarget(sprite) > 0; }

    std::string dir;
    Vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
};

} // namespace

TEST_F(AnimateTest, FramesShowAtTheirShareOfTheLoop)
{
    Animate* animate = Animate::create(unevenAnimation(0.1f, 1));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    run(animate);
    step(0);
    EXPECT_TRUE(shows(0)) << "the first frame at once";
    step(0.09f);
    EXPECT_TRUE(shows(0));
    step(0.03f); // t = 0.3
    EXPECT_TRUE(shows(1));
    EXPECT_EQ(animate->getCurrentFrameIndex(), 1);
    step(0.18f); // t = 0.75
    EXPECT_TRUE(shows(2));
    step(0.1f);
    EXPECT_FALSE(running());
    EXPECT_TRUE(shows(2)) << "without restoring, the last frame stays";
}

TEST_F(AnimateTest, LoopsBeginAgainAtTheFirstFrame)
{
    Animate* animate = Animate::create(unevenAnimation(0.1f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    run(animate);
    step(0);
    step(0.35f);
    EXPECT_TRUE(shows(2));
    step(0.05f); // t = 0.5: the second loop
    EXPECT_TRUE(shows(0));
    step(0.4f);
    EXPECT_TRUE(shows(2));
    EXPECT_FALSE(running());
}

TEST_F(AnimateTest, RestoringPutsTheEarlierFrameBackAlsoWhenStoppedEarly)
{
    Animation* animation = unevenAnimation(0.1f, 1);
    animation->setRestoreOriginalFrame(true);
    run(Animate::create(animation));
    step(0);
    step(0.5f);
    EXPECT_FALSE(running());
    EXPECT_TRUE(shows(3));

    // Stopped by its sequence before its end.
    run(Sequence::create(Spawn::create(Animate::create(animation), DelayTime::create(0.1f), nullptr), nullptr));
    step(0);
    EXPECT_TRUE(shows(0));
    director->getActionManager()->removeAllActionsFromTarget(sprite);
    EXPECT_TRUE(shows(0)) << "removal does not stop an action";
    Animate* early = Animate::create(animation);
    early->startWithTarget(sprite);
    early->step(0);
    early->step(0.2f);
    EXPECT_TRUE(shows(1));
    early->stop();
    EXPECT_TRUE(shows(0)) << "the frame it started from";
}

TEST_F(AnimateTest, FramesWithUserInfoPostTheirEventEachTimeTheyShow)
{
    ValueMap info;
    info["step"] = Value("left foot");
    Vector<AnimationFrame*> list;
    list.pushBack(AnimationFrame::create(frame(0), 1, info));
    list.pushBack(AnimationFrame::create(frame(1), 1, ValueMap()));
    run(Animate::create(Animation::create(list, 0.1f, 2)));

    std::vector<std::string> seen;
    EventListenerCustom* listener = director->getEventDispatcher()->addCustomEventListener(
        "VXAnimationFrameDisplayedNotification", [&](EventCustom* event) {
            auto* shown = static_cast<FrameDisplayedInfo*>(event->getUserData());
            EXPECT_EQ(shown->target, sprite);
            seen.push_back(shown->userInfo->at("step").asString());
        });
    step(0);
    step(0.15f);
    EXPECT_EQ(seen.size(), 1u);
    step(0.1f); // second loop
    step(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"left foot", "left foot"}));
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(AnimateTest, ListenerStoppingTheAnimationEndsItsFrames)
{
    ValueMap info;
    info["stop"] = Value(true);
    Vector<AnimationFrame*> list;
    list.pushBack(AnimationFrame::create(frame(0), 1, ValueMap()));
    list.pushBack(AnimationFrame::create(frame(1), 1, info));
    list.pushBack(AnimationFrame::create(frame(2), 1, ValueMap()));
    Animate* animate = Animate::create(Animation::create(list, 0.1f, 1));
    run(animate);
    step(0);
    EventListenerCustom* listener = director->getEventDispatcher()->addCustomEventListener(
        "VXAnimationFrameDisplayedNotification", [&](EventCustom*) {
            director->getActionManager()->removeAction(animate);
            animate->stop();
            animate->getAnimation()->setFrames(Vector<AnimationFrame*>());
        });
    // The last two frames are both due in this step; the listener ends it at the second.
    step(0.35f);
    EXPECT_TRUE(shows(1));
    EXPECT_FALSE(running());
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(AnimateTest, ReversePlaysCopiesBackwardsAndClonesShareFrames)
{
    Animation* animation = unevenAnimation(0.1f, 1);
    Animation* copy = animation->clone();
    EXPECT_EQ(copy->getFrames().at(0), animation->getFrames().at(0));

    Animate* reversed = Animate::create(animation)->reverse();
    AnimationFrame* first = reversed->getAnimation()->getFrames().at(0);
    EXPECT_NE(first, animation->getFrames().at(2));
    EXPECT_NE(first->getSpriteFrame(), frame(2));
    EXPECT_TRUE(first->getSpriteFrame()->getRect().equals(frame(2)->getRect()));
    run(reversed);
    step(0);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(2)));
    step(0.12f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(1)));
    step(0.2f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(0)));
}

TEST_F(AnimateTest, AnimationsCountTheirDelayUnits)
{
    Animation* animation = unevenAnimation(0.1f, 1);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4);
    Vector<AnimationFrame*> three;
    for (int i = 0; i < 3; ++i) three.pushBack(AnimationFrame::create(frame(i), 1, ValueMap()));
    animation->initWithAnimationFrames(three, 0.1f, 1);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 7) << "the units add up across initialisations";
    EXPECT_EQ(animation->getFrames().size(), 3);

    Animation* fromFrames = Animation::createWithSpriteFrames(frames, 0.5f, 3);
    EXPECT_FLOAT_EQ(fromFrames->getDuration(), 2.0f);
    EXPECT_EQ(fromFrames->getLoops(), 3u);
    EXPECT_EQ(Animation::create()->getLoops(), 1u);
    EXPECT_EQ(Animation().getLoops(), 0u);

    Animation* files = Animation::create();
    files->addSpriteFrameWithFile(dir + "/missing.png");
    EXPECT_TRUE(files->getFrames().empty());
    files->addSpriteFrameWithFile(dir + "/sheet.png");
    ASSERT_EQ(files->getFrames().size(), 1);
    EXPECT_TRUE(files->getFrames().at(0)->getSpriteFrame()->getRect().equals(Rect(0, 0, 64, 64)));
}

TEST_F(AnimateTest, AnimationWithoutTimeShowsNothing)
{
    Animate* empty = Animate::create(Animation::create());
    EXPECT_FLOAT_EQ(empty->getDuration(), FLT_EPSILON);
    run(empty);
    step(0);
    step(0.016f);
    EXPECT_FALSE(running());
    EXPECT_TRUE(shows(3));

    Animation* timeless = unevenAnimation(0, 1);
    run(Animate::create(timeless));
    step(0);
    step(0.016f);
    EXPECT_FALSE(running());
    EXPECT_TRUE(shows(3)) << "split times that are not numbers never come due";
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, FlipsMirrorSpritesAndLeaveOtherNodesAlone)
{
    run(FlipX::create(true));
    run(FlipY::create(true));
    step(0);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    run(FlipX::create(true)->reverse());
    step(0);
    EXPECT_FALSE(sprite->isFlippedX());

    Node* plain = Node::create();
    director->getActionManager()->addAction(FlipX::create(true), plain, false);
    director->getActionManager()->addAction(Animate::create(unevenAnimation(0.1f, 1)), plain, false);
    step(0);
    step(0.5f);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(plain), 0);
}

TEST_F(AnimateTest, RunningSceneDrawsEachFrameInTurn)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    sprite->setPosition(32, 32);
    sprite->setScale(2);
    scene->addChild(sprite);
    Vector<SpriteFrame*> redThenGreen;
    redThenGreen.pushBack(frame(0));
    redThenGreen.pushBack(frame(1));
    // Two frames of a tenth of a second each, at 60 frames a second. The action starts with the
    // scene, on the second frame, and counts time from the third: six more frames would end exactly
    // at the change, where the clock's rounding to microseconds decides; seven are past it.
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(redThenGreen, 0.1f, 1)));
    tick(2);
    EXPECT_EQ(pixel(32, 32), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    tick(7);
    EXPECT_EQ(pixel(32, 32), (std::array<uint8_t, 4>{0, 255, 0, 255}));
}
