#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "hostkit/uikit/UIScreen.h"
#include "hostkit/uikit/UIView.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/platform/ios/VXEAGLView.h"

using namespace vexel;

namespace {

struct TouchGLView : GLView {
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

struct DispatchingDirector : DirectorBridge {
    GLView* view = nullptr;
    EventDispatcher* dispatcher = nullptr;
    GLView* getOpenGLView() override { return view; }
    void mainLoop() override {}
    void drawScene() override {}
    EventDispatcher* getEventDispatcher() override { return dispatcher; }
};

// One delivered touch event: its phase and, per touch, id and location in design points.
struct Delivered {
    std::string phase;
    std::vector<int> ids;
    std::vector<Vec2> points;
};

struct GLViewTouchTest : ::testing::Test {
    TouchGLView view;
    DispatchingDirector director;
    EventDispatcher* dispatcher = nullptr;
    std::vector<Delivered> delivered;
    std::set<intptr_t> sentIds;

    void SetUp() override
    {
        dispatcher = new EventDispatcher();
        dispatcher->setEnabled(true);
        director.view = &view;
        director.dispatcher = dispatcher;
        DirectorBridge::setInstance(&director);
        view.setFrameSize(200, 100);
        view.setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL); // scale 1, viewport x 50

        auto* listener = EventListenerTouchAllAtOnce::create();
        auto record = [this](const char* phase) {
            return [this, phase](const std::vector<Touch*>& touches, Event*) {
                Delivered d{phase, {}, {}};
                for (Touch* t : touches) {
                    d.ids.push_back(t->getID());
                    d.points.push_back(t->getLocationInView());
                }
                delivered.push_back(d);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override
    {
        // Lift every finger still down so the process-wide slots are free for the next test.
        std::vector<intptr_t> ids(sentIds.begin(), sentIds.end());
        std::vector<float> zeros(ids.size(), 0);
        view.handleTouchesCancel(static_cast<int>(ids.size()), ids.data(), zeros.data(), zeros.data());
        DirectorBridge::setInstance(nullptr);
        dispatcher->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }

    void send(const char* phase, std::vector<intptr_t> ids, float x = 60, float y = 10)
    {
        sentIds.insert(ids.begin(), ids.end());
        std::vector<float> xs(ids.size(), x), ys(ids.size(), y);
        const int n = static_cast<int>(ids.size());
        const std::string p = phase;
        if (p == "began") view.handleTouchesBegin(n, ids.data(), xs.data(), ys.data());
        else if (p == "moved") view.handleTouchesMove(n, ids.data(), xs.data(), ys.data());
        else if (p == "ended") view.handleTouchesEnd(n, ids.data(), xs.data(), ys.data());
        else view.handleTouchesCancel(n, ids.data(), xs.data(), ys.data());
    }
};

} // namespace

TEST_F(GLViewTouchTest, TouchesTakeTheLowestFreeSlot)
{
    send("began", {1001, 1002});
    send("ended", {1001});
    send("began", {1003});
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(delivered[1].ids, (std::vector<int>{0}));
    EXPECT_EQ(delivered[2].ids, (std::vector<int>{0})); // the third finger gets slot 0 again
    EXPECT_EQ(view.getAllTouches().size(), 2u);
}

TEST_F(GLViewTouchTest, PositionsAreDesignPointsAndMovesKeepTheTouch)
{
    view.setDesignResolutionSize(50, 50, ResolutionPolicy::SHOW_ALL); // scale 2, viewport x 50
    send("began", {7}, 60, 10);
    send("moved", {7}, 70, 30);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_FLOAT_EQ(delivered[0].points[0].x, 5);
    EXPECT_FLOAT_EQ(delivered[0].points[0].y, 5);
    EXPECT_EQ(delivered[1].phase, "moved");
    EXPECT_FLOAT_EQ(delivered[1].points[0].x, 10);
    EXPECT_FLOAT_EQ(delivered[1].points[0].y, 15);
    const std::vector<Touch*> down = view.getAllTouches();
    ASSERT_EQ(down.size(), 1u);
    EXPECT_FLOAT_EQ(down[0]->getPreviousLocationInView().x, 5);
    EXPECT_FLOAT_EQ(down[0]->getStartLocationInView().x, 5);
}

TEST_F(GLViewTouchTest, RepeatedUnknownAndSurplusTouchesAreIgnored)
{
    send("began", {5});
    send("began", {5}); // already down: no second touch, no event
    send("moved", {99});
    send("ended", {99});
    EXPECT_EQ(delivered.size(), 1u);

    std::vector<intptr_t> many;
    for (intptr_t id = 10; id < 26; ++id) many.push_back(id); // 16 more, 14 slots left
    send("began", many);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].ids.size(), 14u);
    EXPECT_EQ(view.getAllTouches().size(), 15u);
    send("began", {40});
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(GLViewTouchTest, EndingDeliversALiveTouchThenFreesItsSlot)
{
    Touch* kept = nullptr;
    auto* keeper = EventListenerTouchAllAtOnce::create();
    keeper->onTouchesCancelled = [&](const std::vector<Touch*>& touches, Event*) {
        kept = touches[0];
        kept->retain(); // a listener that keeps the touch keeps it alive
    };
    dispatcher->addEventListenerWithFixedPriority(keeper, 2);

    send("began", {3});
    send("cancelled", {3});
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].phase, "cancelled");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_TRUE(view.getAllTouches().empty());
    kept->release();
    dispatcher->removeEventListener(keeper);

    send("began", {4});
    EXPECT_EQ(delivered.back().ids, (std::vector<int>{0}));
}

// The whole road: an injected platform touch through the window, the platform view and the GL
// view to a touch listener.
TEST_F(GLViewTouchTest, PlatformTouchesBecomeTouchEvents)
{
    hostkit::UIScreen::mainScreen().setScale(2);
    hostkit::UIWindow window(hostkit::CGRectMake(0, 0, 100, 50));
    auto platformView = VXEAGLView::viewWithFrame(hostkit::CGRectMake(0, 0, 100, 50));
    ASSERT_TRUE(platformView);
    window.addSubview(platformView.get());
    window.sendTouches(hostkit::UITouchPhase::Began, {{1, 30, 5}, {2, 40, 6}});
    window.sendTouches(hostkit::UITouchPhase::Ended, {{1, 31, 5}});
    window.sendTouches(hostkit::UITouchPhase::Cancelled, {{2, 40, 6}});
    hostkit::UIScreen::mainScreen().setScale(1);

    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].ids, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(delivered[0].points[0].x, 30 * 2 - 50); // pixels minus the viewport's x
    EXPECT_FLOAT_EQ(delivered[0].points[0].y, 10);
    EXPECT_EQ(delivered[1].phase, "ended");
    EXPECT_FLOAT_EQ(delivered[1].points[0].x, 12);
    EXPECT_EQ(delivered[2].phase, "cancelled");
    EXPECT_TRUE(view.getAllTouches().empty());
}
