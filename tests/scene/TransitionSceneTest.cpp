#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scene/TransitionTestSupport.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXTransition.h"
#include "vexel/scene/VXTransitionGrid.h"
#include "vexel/scene/VXTransitionKinds.h"

using namespace vexel;
using vexel_test::JournalScene;
using vexel_test::DirectorGLTest;

namespace {

class OutOnTopTransition : public TransitionScene {
public:
    static OutOnTopTransition* create(float duration, Scene* scene)
    {
        return createAutoreleased(new OutOnTopTransition(),
                                  [&](OutOnTopTransition* t) { return t->initWithDuration(duration, scene); });
    }

protected:
    void sceneOrder() override { _isInSceneOnTop = false; }
};

class TransitionSceneTest : public DirectorGLTest {
protected:
    // Runs "out", then installs a transition to "in" the given way; the transition is entered.
    TransitionScene* startTransition(bool push, TransitionScene* (*make)(float, Scene*) = nullptr)
    {
        outScene = JournalScene::create("out", &journal, 0);
        director->runWithScene(outScene);
        tick();
        journal.clear();
        // Made after the frame, whose end empties the autorelease pool.
        inScene = JournalScene::create("in", &journal, 1);
        TransitionScene* transition = make ? make(1.0f, inScene) : TransitionScene::create(1.0f, inScene);
        EXPECT_TRUE(transition);
        if (push) director->pushScene(transition);
        else director->replaceScene(transition);
        tick();
        return transition;
    }

    std::vector<std::string> journal;
    JournalScene* outScene = nullptr;
    JournalScene* inScene = nullptr;
};

} // namespace

TEST_F(TransitionSceneTest, ReplacingRunsEachSceneThroughItsLifecycleOnceAndCleansTheOutScene)
{
    TransitionScene* transition = startTransition(false);
    outScene->retain(); // the replaced scene goes with the transition
    EXPECT_EQ(director->getRunningScene(), transition);
    EXPECT_EQ(transition->getOutScene(), outScene);
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart out", "enter in"}));
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled()) << "no input while the transition runs";
    EXPECT_EQ(pixel(4, 4)[0], 255) << "the in scene is drawn over the out scene";

    // Whatever the animation left on the in scene is undone by the switch.
    inScene->setPosition(10, 20);
    inScene->setScale(3);
    inScene->setRotation(45);
    inScene->setVisible(false);
    journal.clear();
    transition->finish();
    tick(3);
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit out", "finish in", "cleanup out"}));
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(inScene->getPosition(), Vec2::ZERO);
    EXPECT_EQ(inScene->getScale(), 1.0f);
    EXPECT_EQ(inScene->getRotation(), 0.0f);
    EXPECT_TRUE(inScene->isVisible());
    EXPECT_TRUE(outScene->isVisible()) << "the out scene is visible again after the switch";
    outScene->release();
}

TEST_F(TransitionSceneTest, PushingLeavesTheOutSceneUncleanedForALaterPop)
{
    TransitionScene* transition = startTransition(true);
    journal.clear();
    transition->finish();
    tick(3);
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit out", "finish in"}));
}

TEST_F(TransitionSceneTest, OutSceneOnTopIsDrawnLast)
{
    startTransition(false, [](float d, Scene* s) -> TransitionScene* { return OutOnTopTransition::create(d, s); });
    tick();
    EXPECT_EQ(pixel(4, 4)[0], 0);
    EXPECT_EQ(pixel(4, 4)[2], 255);
}

TEST_F(TransitionSceneTest, WithNothingRunningItGoesFromAnEmptySceneAndNeedsAnInScene)
{
    JournalScene* in = JournalScene::create("in", &journal, 1);
    TransitionScene* transition = TransitionScene::create(0.5f, in);
    ASSERT_TRUE(transition);
    ASSERT_TRUE(transition->getOutScene());
    EXPECT_NE(transition->getOutScene(), in);
    director->runWithScene(transition);
    tick();
    transition->finish();
    tick(3);
    EXPECT_EQ(director->getRunningScene(), in);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter in", "finish in"}));

    EXPECT_FALSE(TransitionScene::create(1, nullptr));
    EXPECT_FALSE(TransitionSceneOriented::create(1, nullptr, TransitionScene::Orientation::RIGHT_SIDE));
    TransitionSceneOriented* oriented =
        TransitionSceneOriented::create(1, Scene::create(), TransitionScene::Orientation::LOWER_SIDE);
    ASSERT_TRUE(oriented);
    EXPECT_EQ(oriented->getOrientation(), TransitionScene::Orientation::LOWER_SIDE);
}

namespace {

// What a script's new makes: a transition of a kind without its scenes.
template <class Kind>
class BareTransition : public Kind {
public:
    BareTransition() = default;
};

} // namespace

// Every step of a transition goes through its scenes: one without them refuses the calls that
// need them, and run, it switches between two empty scenes.
TEST_F(TransitionSceneTest, ATransitionWithoutScenesRefusesItsStepsAndRunsBetweenEmptyScenes)
{
    director->runWithScene(Scene::create());
    tick();
    auto* bare = new BareTransition<TransitionScene>();
    bare->finish();
    bare->hideOutShowIn();
    EXPECT_EQ(bare->getInScene(), nullptr);
    bare->release();

    auto* zoom = new BareTransition<TransitionRotoZoom>();
    director->replaceScene(zoom);
    zoom->release();
    tick(5);
    auto* fade = new BareTransition<TransitionFade>();
    director->replaceScene(fade);
    fade->release();
    tick(5);
    EXPECT_NE(director->getRunningScene(), nullptr);
}

// A grid kind draws its in scene itself and its out scene through a proxy: visited before it has
// scenes, it draws neither.
TEST_F(TransitionSceneTest, AGridTransitionWithoutScenesVisitedDrawsNothingOfThem)
{
    director->runWithScene(Scene::create());
    tick();
    std::vector<TransitionScene*> bare{new BareTransition<TransitionFadeBL>(), new BareTransition<TransitionTurnOffTiles>(),
                                       new BareTransition<TransitionSplitCols>()};
    for (TransitionScene* transition : bare) {
        transition->visit(director->getRenderer(), Mat4::IDENTITY, 0);
        EXPECT_EQ(transition->getInScene(), nullptr);
        transition->release();
    }
    tick();
}

// Transitions made while a scene runs take it as the scene they leave; added under that scene
// (one inside the other), each would walk the running scene's exit from inside its own child, and
// through every transition below again. They leave an empty scene instead.
TEST_F(TransitionSceneTest, TransitionsUnderTheSceneTheyLeaveDoNotWalkItsLifecycle)
{
    JournalScene* running = JournalScene::create("running", &journal, 0);
    director->runWithScene(running);
    tick();
    TransitionScene* outer = TransitionFade::create(1, JournalScene::create("in1", &journal, 1));
    TransitionScene* inner = TransitionFade::create(1, JournalScene::create("in2", &journal, 1));
    ASSERT_TRUE(outer && inner);
    EXPECT_EQ(outer->getOutScene(), running);
    outer->addChild(inner);
    journal.clear();
    running->addChild(outer);
    tick();
    EXPECT_NE(outer->getOutScene(), running);
    EXPECT_NE(inner->getOutScene(), running);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter in2", "enter in1"}));

    journal.clear();
    outer->removeFromParent();
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"finish in2", "finish in1"}));
    EXPECT_TRUE(running->isRunning());
    EXPECT_EQ(director->getRunningScene(), running);

    // Nor a transition under the scene it goes to.
    TransitionScene* back = TransitionFade::create(1, running);
    ASSERT_TRUE(back);
    back->retain();
    journal.clear();
    running->addChild(back);
    tick();
    back->removeFromParent();
    tick();
    EXPECT_NE(back->getInScene(), running);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(running->isRunning());
    back->release();
}
