#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/scene/TransitionTestSupport.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/scene/VXGrid.h"
#include "vexel/scene/VXNodeGrid.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/scene/VXTransitionGrid.h"
#include "vexel/scene/VXTransitionPageTurn.h"
#include "vexel/scene/VXTransitionProgress.h"

using namespace vexel;
using vexel_test::JournalScene;
using vexel_test::DirectorGLTestOf;

namespace {

// Tile and page-turn transitions that tell the grid size their effect installed.
class FadeTRProbe : public TransitionFadeTR {
public:
    static FadeTRProbe* create(Scene* scene)
    {
        return createAutoreleased(new FadeTRProbe(), [&](FadeTRProbe* t) { return t->initWithDuration(1, scene); });
    }
    Size gridSize() const { return _outSceneProxy->getGrid() ? _outSceneProxy->getGrid()->getGridSize() : Size(); }
};

class PageTurnProbe : public TransitionPageTurn {
public:
    static PageTurnProbe* create(Scene* scene)
    {
        return createAutoreleased(new PageTurnProbe(),
                                  [&](PageTurnProbe* t) { return t->initWithDuration(1, scene, false); });
    }
    Size gridSize() const { return _outSceneProxy->getGrid() ? _outSceneProxy->getGrid()->getGridSize() : Size(); }
};

// The grid sizes the fade-tiles and the page turn install, in cells: (width, height) each.
std::vector<float> installedGridSizes(const std::function<void()>& tick)
{
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    tick();
    FadeTRProbe* fade = FadeTRProbe::create(Scene::create());
    director->replaceScene(fade);
    // Entered in the first frame; the sequence starts the effect in the second.
    tick();
    tick();
    const Size tiles = fade->gridSize();
    for (int frame = 0; frame < 70; ++frame) tick(); // to the in scene
    PageTurnProbe* turn = PageTurnProbe::create(Scene::create());
    director->replaceScene(turn);
    tick();
    tick();
    const Size page = turn->gridSize();
    return {tiles.width, tiles.height, page.width, page.height};
}

using MakeTransition = std::function<TransitionScene*(float, Scene*)>;

struct Kind {
    const char* name;
    MakeTransition make;
};

const std::vector<Kind>& allKinds()
{
    static const std::vector<Kind> kinds = {
        {"TurnOffTiles", [](float d, Scene* s) -> TransitionScene* { return TransitionTurnOffTiles::create(d, s); }},
        {"SplitCols", [](float d, Scene* s) -> TransitionScene* { return TransitionSplitCols::create(d, s); }},
        {"SplitRows", [](float d, Scene* s) -> TransitionScene* { return TransitionSplitRows::create(d, s); }},
        {"FadeTR", [](float d, Scene* s) -> TransitionScene* { return TransitionFadeTR::create(d, s); }},
        {"FadeBL", [](float d, Scene* s) -> TransitionScene* { return TransitionFadeBL::create(d, s); }},
        {"FadeUp", [](float d, Scene* s) -> TransitionScene* { return TransitionFadeUp::create(d, s); }},
        {"FadeDown", [](float d, Scene* s) -> TransitionScene* { return TransitionFadeDown::create(d, s); }},
        {"PageTurn", [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s, false); }},
        {"PageTurnBack", [](float d, Scene* s) -> TransitionScene* { return TransitionPageTurn::create(d, s, true); }},
        {"RadialCCW",
         [](float d, Scene* s) -> TransitionScene* { return TransitionProgressRadialCCW::create(d, s); }},
        {"RadialCW", [](float d, Scene* s) -> TransitionScene* { return TransitionProgressRadialCW::create(d, s); }},
        {"Horizontal",
         [](float d, Scene* s) -> TransitionScene* { return TransitionProgressHorizontal::create(d, s); }},
        {"Vertical", [](float d, Scene* s) -> TransitionScene* { return TransitionProgressVertical::create(d, s); }},
        {"InOut", [](float d, Scene* s) -> TransitionScene* { return TransitionProgressInOut::create(d, s); }},
        {"OutIn", [](float d, Scene* s) -> TransitionScene* { return TransitionProgressOutIn::create(d, s); }},
    };
    return kinds;
}

const Kind& kindNamed(const std::string& name)
{
    for (const Kind& kind : allKinds()) {
        if (name == kind.name) return kind;
    }
    ADD_FAILURE() << "no kind " << name;
    return allKinds().front();
}

struct Shares {
    int red = 0;  // pixels of the in scene
    int blue = 0; // pixels of the out scene
    int total = 0;
};

// Wider than high, as a game's window is, and large enough for the page turn's fixed cone.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class TransitionEffectTest : public DirectorGLTestOf<kWidth, kHeight> {
protected:
    // Runs the blue "out" scene, then replaces it with a one-second transition to the red "in"
    // scene; the transition is entered and has drawn its first frame, at time 0.
    TransitionScene* startTransition(const MakeTransition& make)
    {
        journal.clear();
        outScene = JournalScene::create("out", &journal, 0);
        if (director->getRunningScene()) director->replaceScene(outScene);
        else director->runWithScene(outScene);
        tick();
        journal.clear();
        // Made after the frame, whose end empties the autorelease pool.
        inScene = JournalScene::create("in", &journal, 1);
        TransitionScene* transition = make(1.0f, inScene);
        EXPECT_TRUE(transition);
        if (!transition) return nullptr;
        director->replaceScene(transition);
        tick();
        return transition;
    }

    // Draws frames until the transition has run for `seconds` of its one second.
    void runTo(float seconds) { tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static Shares shares()
    {
        Shares counted;
        std::vector<uint8_t> rgba = readAll();
        for (size_t i = 0; i < rgba.size(); i += 4) {
            ++counted.total;
            if (rgba[i] > 200 && rgba[i + 2] < 50) ++counted.red;
            if (rgba[i + 2] > 200 && rgba[i] < 50) ++counted.blue;
        }
        return counted;
    }

    static bool isRed(int x, int y)
    {
        auto p = pixel(x, y);
        return p[0] > 200 && p[2] < 50;
    }
    static bool isBlue(int x, int y)
    {
        auto p = pixel(x, y);
        return p[2] > 200 && p[0] < 50;
    }

    std::vector<std::string> journal;
    JournalScene* outScene = nullptr;
    JournalScene* inScene = nullptr;
};

} // namespace

TEST_F(TransitionEffectTest, EveryKindSwitchesToTheInSceneEnteringAndExitingBothInOrder)
{
    for (const Kind& kind : allKinds()) {
        SCOPED_TRACE(kind.name);
        TransitionScene* transition = startTransition(kind.make);
        ASSERT_TRUE(transition);
        transition->retain();
        EXPECT_EQ(journal, (std::vector<std::string>{"exitStart out", "enter in"}));
        runTo(0.5f);
        EXPECT_EQ(director->getRunningScene(), transition) << "still running half way";
        EXPECT_FALSE(director->getEventDispatcher()->isEnabled());

        journal.clear();
        runTo(0.6f);
        EXPECT_EQ(director->getRunningScene(), inScene);
        EXPECT_EQ(journal, (std::vector<std::string>{"exit out", "finish in", "cleanup out"}));
        EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
        Shares end = shares();
        EXPECT_EQ(end.red, end.total) << "only the in scene shows at the end";
        EXPECT_EQ(transition->getChildByTag(0xC001), nullptr) << "the timer goes with the transition's exit";
        transition->release();
    }
}

TEST_F(TransitionEffectTest, ProxiesLetGoOfBothScenesWhenTheTransitionEnds)
{
    for (const char* name : {"FadeTR", "SplitCols", "PageTurn"}) {
        SCOPED_TRACE(name);
        TransitionScene* transition = startTransition(kindNamed(name).make);
        ASSERT_TRUE(transition);
        transition->retain();
        outScene->retain();
        runTo(1.2f);
        ASSERT_EQ(director->getRunningScene(), inScene);
        // Held now only by this test, the director (running it and on its stack) and the finished
        // transition's own fields.
        EXPECT_EQ(outScene->getReferenceCount(), 2u);
        EXPECT_EQ(inScene->getReferenceCount(), 3u);
        transition->release();
        EXPECT_EQ(outScene->getReferenceCount(), 1u);
        outScene->release();
    }
}

TEST_F(TransitionEffectTest, TilesOfTheOutSceneVanishOverTheInScene)
{
    startTransition(kindNamed("FadeTR").make);
    runTo(0.5f);
    EXPECT_TRUE(isRed(3, 3)) << "the bottom-left tiles are gone first";
    EXPECT_TRUE(isBlue(kWidth - 4, kHeight - 4)) << "the top-right tiles are still there";

    startTransition(kindNamed("FadeBL").make);
    runTo(0.5f);
    EXPECT_TRUE(isRed(kWidth - 4, kHeight - 4));
    EXPECT_TRUE(isBlue(3, 3));

    startTransition(kindNamed("FadeUp").make);
    runTo(0.5f);
    EXPECT_TRUE(isRed(kWidth / 2, 3));
    EXPECT_TRUE(isBlue(kWidth / 2, kHeight - 4));

    startTransition(kindNamed("FadeDown").make);
    runTo(0.5f);
    EXPECT_TRUE(isRed(kWidth / 2, kHeight - 4));
    EXPECT_TRUE(isBlue(kWidth / 2, 3));

    startTransition(kindNamed("TurnOffTiles").make);
    runTo(0.5f);
    Shares half = shares();
    EXPECT_GT(half.red, half.total / 4);
    EXPECT_GT(half.blue, half.total / 4);
    EXPECT_EQ(half.red + half.blue, half.total) << "each tile shows one scene or the other";
}

TEST_F(TransitionEffectTest, SplitShowsTheOutSceneOpeningThenTheInSceneClosing)
{
    for (const char* name : {"SplitCols", "SplitRows"}) {
        SCOPED_TRACE(name);
        startTransition(kindNamed(name).make);
        runTo(0.4f);
        Shares opening = shares();
        EXPECT_EQ(opening.red, 0);
        EXPECT_GT(opening.blue, opening.total / 5);
        EXPECT_LT(opening.blue, opening.total * 9 / 10) << "the out scene has split apart";

        runTo(0.2f);
        Shares closing = shares();
        EXPECT_EQ(closing.blue, 0);
        EXPECT_GT(closing.red, closing.total / 5);
        EXPECT_LT(closing.red, closing.total * 9 / 10) << "the in scene is closing again";
    }
}

TEST_F(TransitionEffectTest, PageTurnBendsTheOutScenePageAwayOrTheInScenePageBack)
{
    startTransition(kindNamed("PageTurn").make);
    EXPECT_EQ(shares().blue, kWidth * kHeight) << "the flat out scene covers the in scene at the start";
    runTo(0.25f);
    EXPECT_TRUE(isBlue(3, 3)) << "the page is still held at its left";
    EXPECT_TRUE(isRed(kWidth - 4, kHeight - 4)) << "the turned-up corner uncovers the in scene";
    runTo(0.25f);
    EXPECT_EQ(shares().red, kWidth * kHeight) << "half way the page has turned away";

    startTransition(kindNamed("PageTurnBack").make);
    EXPECT_EQ(shares().blue, kWidth * kHeight) << "the in scene's page starts turned away, unseen";
    runTo(0.5f);
    EXPECT_EQ(shares().blue, kWidth * kHeight);
    runTo(0.25f);
    EXPECT_TRUE(isRed(3, 3)) << "the in scene's page comes down over the out scene from the left";
    EXPECT_TRUE(isBlue(kWidth - 4, kHeight - 4));
}

TEST_F(TransitionEffectTest, ProgressKindsRevealTheCapturedSceneByTheirTimer)
{
    struct Probe {
        const char* kind;
        float time;
        float redX, redY;   // shows the live in scene, in fractions of the window
        float blueX, blueY; // shows the captured (or, for in-out, the live) out scene
    };
    const Probe probes[] = {
        {"RadialCCW", 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},   {"RadialCCW", 0.75f, 0.75f, 0.25f, 0.75f, 0.75f},
        {"RadialCW", 0.5f, 0.75f, 0.5f, 0.25f, 0.5f},    {"RadialCW", 0.75f, 0.25f, 0.25f, 0.25f, 0.75f},
        {"Horizontal", 0.5f, 0.25f, 0.5f, 0.75f, 0.5f},  {"Vertical", 0.5f, 0.5f, 0.75f, 0.5f, 0.25f},
        {"OutIn", 0.5f, 0.05f, 0.05f, 0.5f, 0.5f},       {"InOut", 0.5f, 0.5f, 0.5f, 0.05f, 0.05f},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(std::string(probe.kind) + " at " + std::to_string(probe.time));
        startTransition(kindNamed(probe.kind).make);
        runTo(probe.time);
        EXPECT_TRUE(isRed(static_cast<int>(probe.redX * kWidth), static_cast<int>(probe.redY * kHeight)));
        EXPECT_TRUE(isBlue(static_cast<int>(probe.blueX * kWidth), static_cast<int>(probe.blueY * kHeight)));
    }
}

TEST_F(TransitionEffectTest, ProgressWithoutARenderTextureOrATimerSwitchesAtOnce)
{
    // A window wider than the largest texture: the capture cannot be made.
    const int maxSize = Configuration::getInstance()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    view->setDesignResolutionSize(static_cast<float>(maxSize + 64), kHeight, ResolutionPolicy::SHOW_ALL);
    ASSERT_GT(director->getWinSize().width, static_cast<float>(maxSize));
    for (const char* name : {"RadialCCW", "InOut"}) {
        SCOPED_TRACE(name);
        TransitionScene* transition = startTransition(kindNamed(name).make);
        ASSERT_TRUE(transition);
        EXPECT_TRUE(inScene->isVisible());
        tick(2);
        EXPECT_EQ(director->getRunningScene(), inScene);
        EXPECT_EQ(journal, (std::vector<std::string>{"exitStart out", "enter in", "exit out", "finish in",
                                                     "cleanup out"}));
        EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    }

    // The base kind has no timer to show.
    view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
    startTransition([](float d, Scene* s) -> TransitionScene* { return TransitionProgress::create(d, s); });
    tick(2);
    EXPECT_EQ(director->getRunningScene(), inScene);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_EQ(shares().red, kWidth * kHeight);
}

// A transition entered and let go of without being exited (a script's scene set as another node's
// stencil, then replaced) dies while its effect still runs on a proxy or a timer that outlives it:
// the effect's steps no longer call into it, and the running scene stays.
TEST_F(TransitionEffectTest, AnEffectOutlivingItsTransitionCallsNothing)
{
    for (const char* name : {"TurnOffTiles", "SplitCols", "FadeTR", "PageTurn", "RadialCCW"}) {
        SCOPED_TRACE(name);
        outScene = JournalScene::create("out", &journal, 0);
        if (director->getRunningScene()) director->replaceScene(outScene);
        else director->runWithScene(outScene);
        tick();
        TransitionScene* transition = kindNamed(name).make(1.0f, JournalScene::create("in", &journal, 1));
        ASSERT_TRUE(transition);
        transition->retain();
        transition->onEnter();
        tick(2);
        transition->release();
        tick(80);
        EXPECT_EQ(director->getRunningScene(), outScene);
        director->getEventDispatcher()->setEnabled(true);
    }
}

using SquareWindowTransitionTest = DirectorGLTestOf<64, 64>;

TEST_F(TransitionEffectTest, TileGridsAreTwelveHighAndAsWideAsTheWindowAllows)
{
    EXPECT_EQ(installedGridSizes([this] { tick(); }), (std::vector<float>{16, 12, 16, 12}));
}

TEST_F(SquareWindowTransitionTest, TileGridsAreSquareAndThePageIsUpright)
{
    EXPECT_EQ(installedGridSizes([this] { tick(); }), (std::vector<float>{12, 12, 12, 16}));
}

TEST_F(TransitionEffectTest, CreationNeedsAnInSceneAndSetsWhichSceneLiesOnTop)
{
    EXPECT_FALSE(TransitionTurnOffTiles::create(1, nullptr));
    EXPECT_FALSE(TransitionSplitRows::create(1, nullptr));
    EXPECT_FALSE(TransitionFadeUp::create(1, nullptr));
    EXPECT_FALSE(TransitionPageTurn::create(1, nullptr, true));
    EXPECT_FALSE(TransitionProgressOutIn::create(1, nullptr));

    TransitionPageTurn* back = TransitionPageTurn::create(1, Scene::create(), true);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isInSceneOnTop());
    TransitionPageTurn* forward = TransitionPageTurn::create(1, Scene::create(), false);
    ASSERT_TRUE(forward);
    EXPECT_FALSE(forward->isInSceneOnTop());
    EXPECT_FALSE(TransitionFadeBL::create(1, Scene::create())->isInSceneOnTop());
    EXPECT_FALSE(TransitionProgressInOut::create(1, Scene::create())->isInSceneOnTop());
}

