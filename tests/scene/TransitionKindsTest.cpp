#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXTransitionKinds.h"

using namespace vexel;
using vexel_test::DirectorGLTest;

namespace {

// Records its lifecycle and shows a window-sized colour layer, so the frame shows where a kind
// has moved, turned or scaled it.
class KindsScene : public Scene {
public:
    static KindsScene* create(const std::string& label, std::vector<std::string>* journal, const Color4B& color)
    {
        auto* scene = new KindsScene();
        scene->init();
        scene->addChild(LayerColor::create(color));
        scene->_label = label;
        scene->_journal = journal;
        scene->autorelease();
        return scene;
    }
    void onEnter() override { note("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { note("finish"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exitStart"); Scene::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); Scene::onExit(); }

private:
    void note(const char* what) { _journal->push_back(std::string(what) + " " + _label); }

    std::string _label;
    std::vector<std::string>* _journal = nullptr;
};

using MakeKind = std::function<TransitionScene*(float, Scene*)>;

class TransitionKindsTest : public DirectorGLTest {
protected:
    // Runs a blue "out" scene in a window of the given size, installs a transition of one second to
    // a red "in" scene and steps to the kind's time 0: the frame that enters it and the frame whose
    // first action step counts no time.
    TransitionScene* start(const MakeKind& make, float width = kViewWidth, float height = kViewHeight)
    {
        view->setDesignResolutionSize(width, height, ResolutionPolicy::SHOW_ALL);
        outScene = KindsScene::create("out", &journal, Color4B(0, 0, 255, 255));
        if (director->getRunningScene()) director->replaceScene(outScene);
        else director->runWithScene(outScene);
        tick();
        journal.clear();
        inScene = KindsScene::create("in", &journal, Color4B(255, 0, 0, 255));
        TransitionScene* transition = make(1.0f, inScene);
        EXPECT_TRUE(transition);
        if (!transition) return nullptr;
        director->replaceScene(transition);
        // The out scene leaves with the transition; the tests look at it to the end.
        outScene->retain();
        retainedOut = true;
        tick(2);
        return transition;
    }

    void TearDown() override
    {
        if (retainedOut) outScene->release();
        DirectorGLTest::TearDown();
    }

    // Frames at 1/60 s until the kind's own clock has advanced by the given time.
    void advance(float seconds) { tick(static_cast<int>(std::lround(seconds * 60))); }

    // Runs out the rest of a one-second transition and the frames of the switch.
    void runToEnd() { tick(70); }

    int countPixels(const std::array<uint8_t, 4>& rgba)
    {
        std::vector<uint8_t> all = readAll();
        int count = 0;
        for (size_t i = 0; i < all.size(); i += 4) {
            if (std::abs(all[i] - rgba[0]) < 8 && std::abs(all[i + 1] - rgba[1]) < 8 && std::abs(all[i + 2] - rgba[2]) < 8)
                ++count;
        }
        return count;
    }

    std::vector<std::string> journal;
    KindsScene* outScene = nullptr;
    KindsScene* inScene = nullptr;
    bool retainedOut = false;
};

constexpr std::array<uint8_t, 4> kRed{255, 0, 0, 255};
constexpr std::array<uint8_t, 4> kBlue{0, 0, 255, 255};
constexpr int kAllPixels = 64 * 64; // the fixture's view

// EaseOut of rate 2 at half time.
const float kEasedHalf = std::sqrt(0.5f);

} // namespace

TEST_F(TransitionKindsTest, MoveInLeftEasesTheInSceneAcrossAndLeavesTheOutSceneStill)
{
    start([](float d, Scene* s) -> TransitionScene* { return TransitionMoveInL::create(d, s); }, 960, 640);
    EXPECT_EQ(inScene->getPosition(), Vec2(-960, 0));
    advance(0.5f);
    EXPECT_NEAR(inScene->getPosition().x, -960 * (1 - kEasedHalf), 0.5f);
    EXPECT_EQ(outScene->getPosition(), Vec2::ZERO);
    advance(0.5f);
    EXPECT_NEAR(inScene->getPosition().x, 0, 1e-3f);
    tick(3);
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_EQ(outScene->getPosition(), Vec2::ZERO);
}

#define VX_KIND(Kind) \
    #Kind, [](float d, Scene* s) -> TransitionScene* { return Kind::create(d, s); }

// Where a moving kind has put the scenes half way through, in a 960 x 640 window, and how far the
// out scene stands from the in scene all the way (zero when the out scene stays still).
struct HalfWay {
    const char* name;
    MakeKind make;
    Vec2 in;
    Vec2 out;
    Vec2 gap;
};

class MoveKindsTest : public TransitionKindsTest, public ::testing::WithParamInterface<HalfWay> {};

TEST_P(MoveKindsTest, ScenesAreHalfWayAlongAnEaseOutCurveAtHalfTime)
{
    const HalfWay& c = GetParam();
    start(c.make, 960, 640);
    for (int quarter = 1; quarter <= 3; ++quarter) {
        advance(0.25f);
        if (c.gap != Vec2::ZERO) {
            // The slides keep the scenes half a point into each other all the way.
            EXPECT_NEAR(outScene->getPosition().x - inScene->getPosition().x, c.gap.x, 0.01f);
            EXPECT_NEAR(outScene->getPosition().y - inScene->getPosition().y, c.gap.y, 0.01f);
        } else {
            EXPECT_EQ(outScene->getPosition(), Vec2::ZERO) << "the out scene never moves";
        }
        if (quarter != 2) continue;
        EXPECT_NEAR(inScene->getPosition().x, c.in.x, 0.5f);
        EXPECT_NEAR(inScene->getPosition().y, c.in.y, 0.5f);
        EXPECT_NEAR(outScene->getPosition().x, c.out.x, 0.5f);
        EXPECT_NEAR(outScene->getPosition().y, c.out.y, 0.5f);
    }
    runToEnd();
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_EQ(inScene->getPosition(), Vec2::ZERO);
}

const float kW = 960, kH = 640, kSlideW = kW - 0.5f, kSlideH = kH - 0.5f;

INSTANTIATE_TEST_SUITE_P(
    Kinds, MoveKindsTest,
    ::testing::Values(
        HalfWay{VX_KIND(TransitionMoveInR), Vec2(kW * (1 - kEasedHalf), 0), Vec2::ZERO, Vec2::ZERO},
        HalfWay{VX_KIND(TransitionMoveInT), Vec2(0, kH * (1 - kEasedHalf)), Vec2::ZERO, Vec2::ZERO},
        HalfWay{VX_KIND(TransitionMoveInB), Vec2(0, -kH * (1 - kEasedHalf)), Vec2::ZERO, Vec2::ZERO},
        HalfWay{VX_KIND(TransitionSlideInL), Vec2(-kSlideW * (1 - kEasedHalf), 0), Vec2(kSlideW * kEasedHalf, 0),
                Vec2(kSlideW, 0)},
        HalfWay{VX_KIND(TransitionSlideInR), Vec2(kSlideW * (1 - kEasedHalf), 0), Vec2(-kSlideW * kEasedHalf, 0),
                Vec2(-kSlideW, 0)},
        HalfWay{VX_KIND(TransitionSlideInT), Vec2(0, kSlideH * (1 - kEasedHalf)), Vec2(0, -kSlideH * kEasedHalf),
                Vec2(0, -kSlideH)},
        HalfWay{VX_KIND(TransitionSlideInB), Vec2(0, -kSlideH * (1 - kEasedHalf)), Vec2(0, kSlideH * kEasedHalf),
                Vec2(0, kSlideH)}),
    [](const ::testing::TestParamInfo<HalfWay>& info) { return std::string(info.param.name); });

struct Kind {
    const char* name;
    MakeKind make;
    bool inSceneOnTop;
};

class EveryKindTest : public TransitionKindsTest, public ::testing::WithParamInterface<Kind> {};

// Every kind shows something between the two scenes while it runs, enters and exits each scene once,
// keeps input off throughout and ends on the in scene, reset.
TEST_P(EveryKindTest, AnimatesTheSwitchAndEndsOnTheInScene)
{
    TransitionScene* transition = start(GetParam().make);
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->isInSceneOnTop(), GetParam().inSceneOnTop);
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart out", "enter in"}));
    bool between = false;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        advance(0.25f);
        EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
        if (countPixels(kBlue) < kAllPixels && countPixels(kRed) < kAllPixels) between = true;
    }
    EXPECT_TRUE(between) << "no frame showed the switch under way";
    runToEnd();
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart out", "enter in", "exit out", "finish in"}));
    EXPECT_EQ(inScene->getScale(), 1.0f);
    EXPECT_EQ(inScene->getRotation(), 0.0f);
    EXPECT_EQ(inScene->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(inScene->isVisible());
    EXPECT_EQ(countPixels(kRed), kAllPixels);
}

// A scene change half way through a transition ends it: input comes back, and none of its actions
// is left on either scene to call into it later or keep it alive.
TEST_P(EveryKindTest, InterruptedHalfWayLeavesNoActionBehind)
{
    TransitionScene* transition = start(GetParam().make);
    ASSERT_TRUE(transition);
    inScene->retain();
    advance(0.5f);
    director->replaceScene(Scene::create());
    tick(2);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(inScene->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(outScene->getNumberOfRunningActions(), 0u);
    inScene->release();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryKindTest,
    ::testing::Values(Kind{VX_KIND(TransitionRotoZoom), true}, Kind{VX_KIND(TransitionJumpZoom), true},
                      Kind{VX_KIND(TransitionMoveInL), true}, Kind{VX_KIND(TransitionMoveInR), true},
                      Kind{VX_KIND(TransitionMoveInT), true}, Kind{VX_KIND(TransitionMoveInB), true},
                      Kind{VX_KIND(TransitionSlideInL), false}, Kind{VX_KIND(TransitionSlideInR), true},
                      Kind{VX_KIND(TransitionSlideInT), false}, Kind{VX_KIND(TransitionSlideInB), true},
                      Kind{VX_KIND(TransitionShrinkGrow), true}, Kind{VX_KIND(TransitionFlipX), true},
                      Kind{VX_KIND(TransitionFlipY), true}, Kind{VX_KIND(TransitionFlipAngular), true},
                      Kind{VX_KIND(TransitionZoomFlipX), true}, Kind{VX_KIND(TransitionZoomFlipY), true},
                      Kind{VX_KIND(TransitionZoomFlipAngular), true}, Kind{VX_KIND(TransitionFade), true},
                      Kind{VX_KIND(TransitionCrossFade), true}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST_F(TransitionKindsTest, RotoZoomSpinsTheOutSceneAwayThenTheInSceneBack)
{
    start([](float d, Scene* s) -> TransitionScene* { return TransitionRotoZoom::create(d, s); });
    EXPECT_EQ(inScene->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(inScene->getScale(), 0.001f);
    advance(0.5f);
    EXPECT_NEAR(outScene->getScale(), 0.001f, 1e-5f);
    EXPECT_NEAR(outScene->getRotation(), 720, 1e-2f);
    EXPECT_NEAR(inScene->getScale(), 0.001f, 1e-5f);
    advance(0.25f);
    EXPECT_NEAR(inScene->getScale(), 0.001f + 0.999f / 2, 1e-3f);
    EXPECT_NEAR(inScene->getRotation(), -360, 1e-2f);
}

TEST_F(TransitionKindsTest, JumpZoomShrinksAndJumpsTheOutSceneOffThenTheInSceneOn)
{
    start([](float d, Scene* s) -> TransitionScene* { return TransitionJumpZoom::create(d, s); }, 960, 640);
    EXPECT_EQ(inScene->getPosition(), Vec2(960, 0));
    EXPECT_FLOAT_EQ(inScene->getScale(), 0.5f);
    advance(0.25f);
    EXPECT_NEAR(outScene->getScale(), 0.5f, 1e-4f);
    advance(0.1f);
    EXPECT_NEAR(outScene->getPosition().x, -384, 0.5f);
    advance(0.15f);
    EXPECT_NEAR(outScene->getPosition().x, -960, 0.5f);
    EXPECT_NEAR(outScene->getPosition().y, 0, 0.5f);
    // At the frame where the out scene's jump ends: the clock's time of day is whole microseconds,
    // so the in scene's wait may end a hair before this frame, and its jump begin by as much.
    EXPECT_NEAR(inScene->getPosition().x, 960, 0.5f) << "the in scene waits for the out scene's jump to end";
    EXPECT_NEAR(inScene->getPosition().y, 0, 0.5f);
    advance(0.1f);
    EXPECT_NEAR(inScene->getPosition().x, 576, 0.5f);
    advance(0.15f);
    EXPECT_NEAR(inScene->getPosition().x, 0, 0.5f);
    EXPECT_NEAR(inScene->getScale(), 0.5f, 1e-3f);
    advance(0.25f);
    EXPECT_NEAR(inScene->getScale(), 1.0f, 1e-3f);
}

TEST_F(TransitionKindsTest, ShrinkGrowScalesAboutOppositeThirds)
{
    start([](float d, Scene* s) -> TransitionScene* { return TransitionShrinkGrow::create(d, s); });
    EXPECT_EQ(inScene->getAnchorPoint(), Vec2(2 / 3.0f, 0.5f));
    EXPECT_EQ(outScene->getAnchorPoint(), Vec2(1 / 3.0f, 0.5f));
    advance(0.5f);
    EXPECT_NEAR(inScene->getScale(), 0.001f + 0.999f * kEasedHalf, 1e-3f);
    EXPECT_NEAR(outScene->getScale(), 1 - 0.99f * kEasedHalf, 1e-3f);
}

// The flips show only the out scene in the first half and only the in scene in the second; the zoom
// forms have the out scene at half size when it hides and the in scene at full size at the end.
TEST_F(TransitionKindsTest, FlipsSwapTheScenesAtHalfTimeAndTheZoomFormsScaleThem)
{
    using O = TransitionScene::Orientation;
    EXPECT_EQ(TransitionFlipX::create(1, Scene::create())->getOrientation(), O::RIGHT_SIDE);
    EXPECT_EQ(TransitionFlipY::create(1, Scene::create())->getOrientation(), O::UPPER_SIDE);
    EXPECT_EQ(TransitionFlipAngular::create(1, Scene::create())->getOrientation(), O::RIGHT_SIDE);
    EXPECT_EQ(TransitionZoomFlipX::create(1, Scene::create())->getOrientation(), O::RIGHT_SIDE);
    EXPECT_EQ(TransitionZoomFlipY::create(1, Scene::create())->getOrientation(), O::UPPER_SIDE);
    EXPECT_EQ(TransitionZoomFlipAngular::create(1, Scene::create())->getOrientation(), O::RIGHT_SIDE);
    EXPECT_FALSE(TransitionFlipX::create(1, nullptr));

    start([](float d, Scene* s) -> TransitionScene* { return TransitionZoomFlipAngular::create(d, s, O::LEFT_SIDE); });
    EXPECT_FALSE(inScene->isVisible());
    EXPECT_FLOAT_EQ(inScene->getScale(), 0.5f);
    advance(0.25f);
    EXPECT_EQ(countPixels(kRed), 0);
    EXPECT_GT(countPixels(kBlue), 0);
    EXPECT_LT(countPixels(kBlue), kAllPixels);
    advance(0.5f);
    EXPECT_FALSE(outScene->isVisible());
    EXPECT_NEAR(outScene->getScale(), 0.5f, 1e-3f);
    EXPECT_TRUE(inScene->isVisible());
    EXPECT_EQ(countPixels(kBlue), 0);
    EXPECT_GT(countPixels(kRed), 0);
}

// A colour layer over both scenes fades in over the out scene and out over the in scene.
TEST_F(TransitionKindsTest, FadeGoesThroughItsColourAndRemovesItsLayer)
{
    struct Case {
        MakeKind make;
        std::array<uint8_t, 4> atQuarter;
        std::array<uint8_t, 4> atThreeQuarters;
    };
    const std::vector<Case> cases = {
        {[](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s); }, {0, 0, 128, 255},
         {128, 0, 0, 255}},
        {[](float d, Scene* s) -> TransitionScene* { return TransitionFade::create(d, s, Color3B::WHITE); },
         {128, 128, 255, 255}, {255, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        TransitionScene* transition = start(c.make);
        ASSERT_TRUE(transition);
        transition->retain();
        advance(0.25f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel(32, 32)[i], c.atQuarter[i], 3) << i;
        advance(0.5f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel(32, 32)[i], c.atThreeQuarters[i], 3) << i;
        runToEnd();
        EXPECT_EQ(director->getRunningScene(), inScene);
        EXPECT_FALSE(transition->getChildByTag(TransitionFade::kSceneFadeTag));
        transition->release();
        outScene->release();
        retainedOut = false;
    }
}

TEST_F(TransitionKindsTest, CrossFadeBlendsTheCapturedScenes)
{
    TransitionScene* transition =
        start([](float d, Scene* s) -> TransitionScene* { return TransitionCrossFade::create(d, s); });
    transition->retain();
    ASSERT_TRUE(transition->getChildByTag(TransitionFade::kSceneFadeTag));
    EXPECT_GT(pixel(32, 32)[2], 240) << "the out image covers the in image at first";
    advance(0.5f);
    std::array<uint8_t, 4> mid = pixel(32, 32);
    EXPECT_GT(mid[0], 60);
    EXPECT_GT(mid[2], 60);
    runToEnd();
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_EQ(countPixels(kRed), kAllPixels);
    EXPECT_FALSE(transition->getChildByTag(TransitionFade::kSceneFadeTag));
    transition->release();
}

// Scenes larger than the largest texture cannot be captured: rather than wait for a finish that no
// action would ever call, with input off, the cross fade ends at once on the in scene.
TEST_F(TransitionKindsTest, CrossFadeThatCannotCaptureFinishesAtOnceAndGivesInputBack)
{
    const float tooLarge = static_cast<float>(Configuration::getInstance()->getMaxTextureSize() + 64);
    ASSERT_GT(tooLarge, 64);
    TransitionScene* transition = start(
        [](float d, Scene* s) -> TransitionScene* { return TransitionCrossFade::create(d, s); }, tooLarge, tooLarge);
    ASSERT_TRUE(transition);
    tick(2);
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart out", "enter in", "exit out", "finish in"}));
    EXPECT_EQ(countPixels(kRed), kAllPixels);
}
