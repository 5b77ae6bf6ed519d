#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/editor-support/vexelbuilder/VXBWriter.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationActions.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

using namespace vexel;
using namespace vexelbuilder;
using vexel_test::VXBWriter;

namespace {

class Listener : public Ref, public VXBAnimationManagerDelegate {
public:
    void sequenceCompleted(const char* name) override { completed.push_back(name); }
    void onDone() { ++done; }
    std::vector<std::string> completed;
    int done = 0;
};

// A root node 64 x 64 holding one sprite of a red 8 x 8 image, whose position sequence "move" (id 0,
// one second) goes from (0, 32) to (40, 32) with the given easing; sequence "spin" (id 1) turns it.
VXBWriter animatedDocument(int autoPlay, int chainedId, int easing = 1)
{
    VXBWriter w;
    w.uint(2);
    w.sequence(1, "move", 0, chainedId);
    w.sequence(0.5f, "spin", 1, -1);
    w.sint(autoPlay);
    w.node("VXNode");
    w.uint(0);
    w.uint(1);
    w.uint(0);
    w.property(1, "contentSize"); w.real(64); w.real(64); w.uint(0);
    w.uint(1);
    w.node("VXSprite");
    w.uint(2); // two sequences animate the sprite
    w.uint(0);
    w.uint(1);
    w.str("position"); w.uint(0); w.uint(2);
    w.pairKeyframe(0, 0, 32, easing);
    w.pairKeyframe(1, 40, 32);
    w.uint(1);
    w.uint(1);
    w.str("rotation"); w.uint(5); w.uint(2);
    w.real(0); w.uint(1); w.real(350);
    w.real(0.5f); w.uint(1); w.real(10);
    w.uint(2);
    w.uint(0);
    w.property(10, "displayFrame"); w.str(""); w.str("red.png");
    w.property(0, "position"); w.real(10); w.real(10); w.uint(0);
    w.uint(0);
    return w;
}

class VXBAnimationManagerTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        director->setClearColor(Color4F(0, 0, 0, 1));
        const std::string folder = vexel_test::ownFolder("vxb") + "/";
        std::vector<unsigned char> red;
        for (int i = 0; i < 64; ++i) red.insert(red.end(), {255, 0, 0, 255});
        auto* image = new Image();
        ASSERT_TRUE(image->initWithRawData(red.data(), static_cast<ssize_t>(red.size()), 8, 8, 8));
        ASSERT_TRUE(image->saveToFile(folder + "red.png", false));
        image->release();
        reader = new VXBReader(NodeLoaderLibrary::getInstance());
        reader->setVXBRootPath(folder.c_str());
    }
    void TearDown() override
    {
        reader->release();
        vexel_test::DirectorGLTest::TearDown();
    }

    // Reads the document into a running scene; answers the sprite.
    Sprite* load(const VXBWriter& w)
    {
        const VXBWriter::Bytes bytes = w.document();
        auto data = std::make_shared<Data>();
        data->copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
        root = reader->readNodeGraphFromData(data, nullptr, Size(64, 64));
        if (!root) return nullptr;
        Scene* scene = Scene::create();
        scene->addChild(root);
        director->runWithScene(scene);
        manager = reader->getAnimationManager();
        return dynamic_cast<Sprite*>(root->getChildren().at(0));
    }

    VXBReader* reader = nullptr;
    Node* root = nullptr;
    VXBAnimationManager* manager = nullptr;
};

} // namespace

TEST_F(VXBAnimationManagerTest, AutoPlayMovesTheSpriteWhereItIsDrawn)
{
    Sprite* sprite = load(animatedDocument(0, -1));
    ASSERT_NE(sprite, nullptr);
    // Reset to the first keyframe as the sequence starts.
    EXPECT_EQ(sprite->getPosition(), Vec2(0, 32));
    EXPECT_STREQ(manager->getRunningSequenceName(), "move");
    tick(31);
    EXPECT_NEAR(sprite->getPosition().x, 20, 1.5f);
    tick(40);
    EXPECT_EQ(sprite->getPosition(), Vec2(40, 32));
    EXPECT_EQ(pixel(40, 32), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(10, 32), (std::array<uint8_t, 4>{0, 0, 0, 255}));
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "move");
}

TEST_F(VXBAnimationManagerTest, ASequenceChainedToItselfLoopsThenTellsTheDelegateAndTheCallback)
{
    Sprite* sprite = load(animatedDocument(-1, 0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 10));
    auto* listener = new Listener();
    manager->setDelegate(listener);
    manager->setCompletedAnimationCallback(listener, static_cast<SEL_CallFunc>(&Listener::onDone));
    manager->runAnimationsForSequenceNamed("move");
    tick(66);
    EXPECT_EQ(listener->completed, std::vector<std::string>{"move"});
    EXPECT_EQ(listener->done, 1);
    // Restarted at completion: back near the start of the track.
    EXPECT_LT(sprite->getPosition().x, 10);
    EXPECT_STREQ(manager->getRunningSequenceName(), "move");
    listener->release();
}

TEST_F(VXBAnimationManagerTest, UnknownSequencesChangeNothingAndReportNoIdOrDuration)
{
    Sprite* sprite = load(animatedDocument(0, -1));
    ASSERT_NE(sprite, nullptr);
    tick(10);
    const Vec2 before = sprite->getPosition();
    manager->runAnimationsForSequenceNamed("typo");
    tick(10);
    EXPECT_GT(sprite->getPosition().x, before.x);
    EXPECT_EQ(manager->getSequenceId("typo"), -1);
    EXPECT_EQ(manager->getSequenceDuration("typo"), 0);
    EXPECT_EQ(manager->getSequenceDuration("spin"), 0.5f);
}

TEST_F(VXBAnimationManagerTest, AnotherSequenceResetsUnanimatedPropertiesToTheirDocumentValues)
{
    Sprite* sprite = load(animatedDocument(0, -1));
    ASSERT_NE(sprite, nullptr);
    tick(20);
    manager->runAnimationsForSequenceNamed("spin");
    // "spin" does not animate the position: it goes back to the document's (10, 10).
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 10));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 350);
    tick(15);
    // Unnormalised: from 350 down through 180 to 10.
    EXPECT_LT(sprite->getRotation(), 350);
    EXPECT_GT(sprite->getRotation(), 10);
    tick(30);
    EXPECT_FLOAT_EQ(sprite->getRotation(), 10);
}

TEST_F(VXBAnimationManagerTest, TweenedStartsWaitAndInstantEasingJumps)
{
    Sprite* sprite = load(animatedDocument(-1, -1, 0));
    ASSERT_NE(sprite, nullptr);
    manager->runAnimationsForSequenceIdTweenDuration(0, 0.5f);
    // Within the tween the sprite heads linearly for the first keyframe.
    tick(15);
    EXPECT_NEAR(sprite->getPosition().x, 5, 1.0f);
    EXPECT_NEAR(sprite->getPosition().y, 21, 1.5f);
    // Past the tween the instant segment is at its end at once.
    tick(20);
    EXPECT_EQ(sprite->getPosition(), Vec2(40, 32));
    // Completion comes after duration + tween.
    EXPECT_STREQ(manager->getRunningSequenceName(), "move");
    tick(60);
    EXPECT_EQ(manager->getRunningSequenceName(), nullptr);
}

TEST(VXBSequenceTest, ChannelsAreAbsentUntilSetAndObjectsAreReleasedOnce)
{
    auto* keyframe = new VXBKeyframe();
    Node* first = Node::create();
    Node* second = Node::create();
    first->retain();
    second->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    keyframe->setObject(first);
    keyframe->setObject(second);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    keyframe->release();
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
    auto* sequence = new VXBSequence();
    EXPECT_EQ(sequence->getCallbackChannel(), nullptr);
    EXPECT_EQ(sequence->getSoundChannel(), nullptr);
    sequence->release();
}

TEST(VXBAnimationActionsTest, RotationsRunWithoutNormalising)
{
    Node* node = Node::create();
    node->setRotation(350);
    VXBRotateTo* rotate = VXBRotateTo::create(1, 10);
    ASSERT_NE(rotate, nullptr);
    rotate->startWithTarget(node);
    rotate->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), 180);
    node->setRotationSkewX(0);
    VXBRotateXTo* rotateX = VXBRotateXTo::create(1, 40);
    rotateX->startWithTarget(node);
    rotateX->update(0.25f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 10);
    PoolManager::getInstance()->getCurrentPool()->clear();
}

TEST_F(VXBAnimationManagerTest, AnAnimatedNodeThatDiesLeavesTheManagersTables)
{
    Sprite* sprite = load(animatedDocument(0, -1));
    ASSERT_NE(sprite, nullptr);
    sprite->removeFromParent();
    PoolManager::getInstance()->getCurrentPool()->clear();
    manager->runAnimationsForSequenceNamed("spin");
    tick(5);
    EXPECT_STREQ(manager->getRunningSequenceName(), "spin");
}
