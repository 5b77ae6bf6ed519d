#include <gtest/gtest.h>

#include "tests/3d/Sprite3DTestSupport.h"
#include "tests/renderer/LogCapture.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXEventCustom.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"

using namespace vexel;

namespace {

class Animate3DTest : public vexel_test::Sprite3DSceneTest {
protected:
    void SetUp() override
    {
        vexel_test::Sprite3DSceneTest::SetUp();
        Animate3D::setTransitionTime(0.1f);
        wave = Animation3D::create("skinned-0.7.v3b", "wave");
        lean = Animation3D::create("skinned-0.7.v3b", "lean");
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(lean, nullptr);
    }

    // The skinned column, 16 points a unit, standing on (16, 8).
    Sprite3D* column()
    {
        Sprite3D* sprite = Sprite3D::create("skinned-0.7.v3b");
        if (!sprite) return nullptr;
        sprite->setPosition3D(Vec3(16, 8, 0));
        sprite->setScaleX(16);
        sprite->setScaleY(16);
        scene->addChild(sprite);
        return sprite;
    }

    // Columns of the view where the row y has drawn pixels (the column is white, the view black).
    std::vector<int> litColumns(int y)
    {
        std::vector<int> xs;
        for (int x = 0; x < kViewWidth; ++x) {
            if (pixel(x, y)[0] > 128) xs.push_back(x);
        }
        return xs;
    }

    Animation3D* wave = nullptr;
    Animation3D* lean = nullptr;
};

struct Caught {
    std::vector<int> frames;
    EventListenerCustom* listener = nullptr;
    explicit Caught(EventDispatcher* dispatcher)
    {
        listener = EventListenerCustom::create(Animate3D::kDisplayedNotification, [this](EventCustom* event) {
            auto* info = static_cast<Animate3D::KeyFrameEventInfo*>(event->getUserData());
            frames.push_back(info->frame);
        });
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
    }
};

} // namespace

// Frames read back at chosen times: the top of the column follows the tip bone to x = 2 units at
// half time and back.
TEST_F(Animate3DTest, ASkinnedModelAnimates)
{
    Sprite3D* sprite = column();
    ASSERT_NE(sprite, nullptr);
    Animate3D* animate = Animate3D::create(wave);
    ASSERT_NE(animate, nullptr);
    animate->setQuality(Animate3DQuality::HIGH);
    sprite->runAction(animate);
    tick(); // t = 0
    std::vector<int> top = litColumns(38);
    ASSERT_FALSE(top.empty());
    EXPECT_NEAR(top.front(), 8, 1);
    EXPECT_NEAR(top.back(), 23, 1);
    tick(30); // t = 29/60 s: the tip is 1.93 units (31 points) to the right, row 38 a little less
    top = litColumns(38);
    ASSERT_FALSE(top.empty());
    EXPECT_NEAR(top.front(), 38, 2);
    // The bottom row follows the root, which stays.
    std::vector<int> bottom = litColumns(10);
    ASSERT_FALSE(bottom.empty());
    EXPECT_NEAR(bottom.front(), 8, 2);
    tick(40);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    top = litColumns(38);
    ASSERT_FALSE(top.empty());
    EXPECT_NEAR(top.front(), 8, 1);
}

TEST_F(Animate3DTest, ASecondAnimationCrossFadesAndTheFirstLeaves)
{
    Sprite3D* sprite = column();
    ASSERT_NE(sprite, nullptr);
    Animate3D* first = Animate3D::create(wave);
    sprite->runAction(first);
    tick(3);
    EXPECT_EQ(first->getState(), Animate3D::State::RUNNING);
    Animate3D* second = Animate3D::create(lean);
    first->retain();
    sprite->runAction(second);
    tick();
    EXPECT_EQ(second->getState(), Animate3D::State::FADE_IN);
    EXPECT_EQ(first->getState(), Animate3D::State::FADE_OUT);
    EXPECT_EQ(second->getWeight(), 0.0f);
    tick(2);
    EXPECT_GT(second->getWeight(), 0.0f);
    EXPECT_LT(first->getWeight(), 1.0f);
    tick(8);
    EXPECT_EQ(second->getState(), Animate3D::State::RUNNING);
    EXPECT_EQ(second->getWeight(), 1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    EXPECT_EQ(first->getReferenceCount(), 1) << "the fading action removed itself";
    first->release();

    // With no transition time a new action plays at full weight at once, beside the old one.
    Animate3D::setTransitionTime(0);
    Animate3D* third = Animate3D::create(wave);
    sprite->runAction(third);
    tick();
    EXPECT_EQ(third->getState(), Animate3D::State::RUNNING);
    EXPECT_EQ(third->getWeight(), 1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2);
    Animate3D::setTransitionTime(-1);
    EXPECT_EQ(Animate3D::getTransitionTime(), 0.0f);
}

TEST_F(Animate3DTest, KeyFramesPostTheirNotificationInPlayOrder)
{
    Sprite3D* sprite = column();
    Caught caught(director->getEventDispatcher());
    // The whole animation is 30 frames long at the default frame rate.
    Animate3D* forward = Animate3D::create(wave);
    for (int frame : {0, 1, 2, 30}) forward->setKeyFrameUserInfo(frame, ValueMap{{"f", Value(frame)}});
    sprite->runAction(forward);
    tick(); // the first update is at time 0
    EXPECT_TRUE(caught.frames.empty());
    tick(); // frame 0 is passed on the second
    EXPECT_EQ(caught.frames, (std::vector<int>{0}));
    caught.frames.clear();
    director->getScheduler()->update(5.0f / 60.0f); // several frames in one update, ascending
    EXPECT_EQ(caught.frames, (std::vector<int>{1, 2}));
    tick(70);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
    EXPECT_EQ(caught.frames, (std::vector<int>{1, 2})) << "the end of the range never fires forward";

    caught.frames.clear();
    Animate3D* backward = Animate3D::create(wave);
    backward->setSpeed(-1);
    for (int frame : {0, 28, 29, 30}) backward->setKeyFrameUserInfo(frame, ValueMap());
    sprite->runAction(backward);
    tick(2);
    director->getScheduler()->update(3.0f / 60.0f);
    tick(70);
    EXPECT_EQ(caught.frames, (std::vector<int>{29, 28, 0}));
    director->getEventDispatcher()->removeEventListener(caught.listener);
}

TEST_F(Animate3DTest, SettingsRangesAndRefusedAnimations)
{
    Animate3D* animate = Animate3D::create(wave);
    // The default configuration plays with nearest keys.
    EXPECT_EQ(Configuration::getInstance()->getAnimate3DQuality(), 1);
    EXPECT_EQ(animate->getQuality(), Animate3DQuality::LOW);
    animate->setSpeed(-2);
    EXPECT_EQ(animate->getSpeed(), -2.0f);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.5f);
    Animate3D* back = animate->reverse();
    EXPECT_EQ(back->getSpeed(), 2.0f);
    EXPECT_EQ(back->reverse()->getSpeed(), -2.0f);
    animate->setWeight(-3);
    EXPECT_EQ(animate->getWeight(), 3.0f);

    Animate3D* frames = Animate3D::createWithFrames(wave, 10, 20, 30);
    ASSERT_NE(frames, nullptr);
    EXPECT_FLOAT_EQ(frames->getDuration(), 1.0f / 3.0f);
    Animate3D* tail = Animate3D::create(wave, 0.75f, 5.0f); // the range ends with the animation
    EXPECT_FLOAT_EQ(tail->getDuration(), 0.25f);

    LogCapture logs;
    Animation3D* empty = new Animation3D();
    empty->autorelease();
    EXPECT_EQ(Animate3D::create(empty), nullptr);
    EXPECT_EQ(Animate3D::create(empty, 0, 1), nullptr);
    EXPECT_EQ(Animate3D::create(nullptr), nullptr);
    EXPECT_EQ(Animate3D::create(wave, 2.0f, 1.0f), nullptr);
    EXPECT_TRUE(logs.contains("cannot be played"));
}

// On a plain node the animation drives children named like its bones; one that dies while the
// action plays is let go.
TEST_F(Animate3DTest, PlainNodesAreDrivenByNameAndMayDieWhilePlaying)
{
    Node* holder = Node::create();
    Node* tip = Node::create();
    tip->setName("tip");
    holder->addChild(tip);
    scene->addChild(holder);
    Animate3D* animate = Animate3D::create(lean);
    animate->setWeight(0.25f);
    holder->runAction(animate);
    tick(2);
    // The additional transform places the child at (-1, 1): the weight is not applied to nodes.
    EXPECT_NEAR(tip->getNodeToParentTransform().m[12], -1.0f, 1e-5);
    EXPECT_NEAR(tip->getNodeToParentTransform().m[13], 1.0f, 1e-5);
    tip->removeFromParent();
    tick(3);
    EXPECT_EQ(holder->getNumberOfRunningActions(), 1);
}

// A script may let a playing sprite's bones go: the animation looks its bones up again and drives
// none of them, a bone held elsewhere stays where it was, and the sprite keeps drawing.
TEST_F(Animate3DTest, BonesLetGoWhilePlayingAreNoLongerDriven)
{
    Sprite3D* sprite = column();
    ASSERT_NE(sprite, nullptr);
    Skeleton3D* skeleton = sprite->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_GT(skeleton->getBoneCount(), 1);
    Bone3D* tip = skeleton->getBoneByIndex(0);
    tip->retain();
    sprite->runAction(Animate3D::create(wave));
    tick(10);
    skeleton->removeAllBones();
    const Mat4 world = tip->getWorldMatrix();
    tick(10);
    EXPECT_TRUE(tip->getBlendStates().empty());
    for (int m = 0; m < 16; ++m) EXPECT_EQ(tip->getWorldMatrix().m[m], world.m[m]) << m;
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
    tip->release();
}

// A script may give a playing sprite another model (here the same file again, from the cache): the
// animation drives the bones of the new skeleton from its next step, and no longer those of the old.
TEST_F(Animate3DTest, ASpriteGivenAnotherModelWhilePlayingHasItsNewBonesDriven)
{
    Sprite3D* sprite = column();
    ASSERT_NE(sprite, nullptr);
    Skeleton3D* skeleton = sprite->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    const std::string name = skeleton->getBoneByIndex(0)->getName();
    Animation3DData data;
    data.totalTime = 1.0f;
    data.translationKeys[name] = {{0.0f, Vec3(1, 2, 3)}, {1.0f, Vec3(1, 2, 3)}};
    auto* held = new Animation3D();
    ASSERT_TRUE(held->init(data));
    sprite->runAction(RepeatForever::create(Animate3D::create(held)));
    held->release();
    const auto translation = [](Bone3D* bone) {
        const Mat4& local = bone->getLocalMatrix();
        return Vec3(local.m[12], local.m[13], local.m[14]);
    };
    tick(2);
    Bone3D* old = skeleton->getBoneByName(name);
    old->retain();
    EXPECT_EQ(translation(old), Vec3(1, 2, 3));

    ASSERT_TRUE(sprite->initWithFile("skinned-0.7.v3b"));
    ASSERT_NE(sprite->getSkeleton(), skeleton);
    Bone3D* bone = sprite->getSkeleton()->getBoneByName(name);
    ASSERT_NE(bone, nullptr);
    tick(2);
    EXPECT_EQ(translation(bone), Vec3(1, 2, 3)) << "the new model's bone takes the pose";
    EXPECT_TRUE(old->getBlendStates().empty()) << "the old one is no longer given values";
    old->release();
}

// Each animated bone takes its own curve's pose: those of the model, whose state the skeleton's
// arrays hold, and one added later, whose state it holds itself (its pose waits in the bone, as
// the refresh passes bones outside the model's trees by).
TEST_F(Animate3DTest, EachBoneTakesItsOwnCurveInTheSkeletonsArraysOrItsOwnState)
{
    Sprite3D* sprite = column();
    ASSERT_NE(sprite, nullptr);
    Skeleton3D* skeleton = sprite->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_GT(skeleton->getBoneCount(), 1);
    Bone3D* loose = Bone3D::create("loose");
    skeleton->addBone(loose);
    const std::vector<std::pair<Bone3D*, Vec3>> poses = {
        {skeleton->getBoneByIndex(0), Vec3(1, 2, 3)},
        {skeleton->getBoneByIndex(1), Vec3(4, 5, 6)},
        {loose, Vec3(7, 8, 9)},
    };
    Animation3DData data;
    data.totalTime = 1.0f;
    for (const auto& [bone, at] : poses) data.translationKeys[bone->getName()] = {{0.0f, at}, {1.0f, at}};
    auto* held = new Animation3D();
    ASSERT_TRUE(held->init(data));
    sprite->runAction(Animate3D::create(held));
    held->release();
    tick(2);
    for (size_t i = 0; i < 2; ++i) {
        const Mat4& local = poses[i].first->getLocalMatrix();
        EXPECT_EQ(Vec3(local.m[12], local.m[13], local.m[14]), poses[i].second) << poses[i].first->getName();
    }
    ASSERT_EQ(loose->getBlendStates().size(), 1u);
    EXPECT_EQ(loose->getBlendStates()[0].localTranslate, Vec3(7, 8, 9));
}

// A script may initialise a playing animation with other curves, which it then plays from its next
// step, and the action may have held the previous animation's last reference: the curves it held
// went with it.
TEST_F(Animate3DTest, APlayingAnimationInitialisedWithAnotherPlaysTheNewCurves)
{
    Sprite3D* sprite = column();
    ASSERT_NE(sprite, nullptr);
    Skeleton3D* skeleton = sprite->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    Bone3D* bone = skeleton->getBoneByIndex(0);
    ASSERT_NE(bone, nullptr);
    const auto held = [&](const Vec3& at) {
        Animation3DData data;
        data.totalTime = 1.0f;
        data.translationKeys[bone->getName()] = {{0.0f, at}, {1.0f, at}};
        auto* animation = new Animation3D();
        EXPECT_TRUE(animation->init(data));
        return animation;
    };
    const auto translation = [&] {
        const Mat4& local = bone->getLocalMatrix();
        return Vec3(local.m[12], local.m[13], local.m[14]);
    };
    Animation3D* first = held(Vec3(1, 2, 3));
    Animate3D* animate = Animate3D::create(first);
    sprite->runAction(RepeatForever::create(animate));
    first->release();
    tick(2);
    EXPECT_EQ(translation(), Vec3(1, 2, 3));

    Animation3D* second = held(Vec3(4, 5, 6));
    ASSERT_TRUE(animate->init(second));
    second->release();
    tick(2);
    EXPECT_EQ(translation(), Vec3(4, 5, 6));
    // Past the end of the first pass, the repeat starts it again on the same sprite.
    tick(70);
    EXPECT_EQ(translation(), Vec3(4, 5, 6));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
}
