#include <gtest/gtest.h>

#include <vector>

#include "extensions/gui/VXScrollView.h"
#include "tests/extensions/ControlTestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/scene/VXLayer.h"

using namespace vexel;
using namespace vexel::extension;
using vexel_test::ControlGLTest;

namespace {

struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

class ExtensionScrollViewTest : public ControlGLTest {
protected:
    // A 100 x 100 view with its lower-left corner at (50, 10) over a container of the given size.
    ScrollView* addView(Size contentSize, Node* parent = nullptr)
    {
        ScrollView* view = ScrollView::create(Size(100, 100));
        view->setPosition(Vec2(50, 10));
        view->setContentSize(contentSize);
        view->setDelegate(&delegate);
        (parent ? parent : scene)->addChild(view);
        tick();
        return view;
    }
    static void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 0.1f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
    }
    CountingDelegate delegate;
};

} // namespace

TEST_F(ExtensionScrollViewTest, LimitsFollowTheContainerAndClampOnlyWithoutBouncing)
{
    ScrollView* view = addView(Size(300, 250));
    EXPECT_TRUE(view->isBounceable());
    EXPECT_TRUE(view->isClippingToBounds());
    EXPECT_EQ(view->getDirection(), ScrollDirection::Both);
    EXPECT_EQ(view->getViewSize().width, 100);
    EXPECT_EQ(view->getContentSize().width, 300);
    EXPECT_EQ(view->getBoundingBox().size.width, 100); // the scroll view's own size is the view
    EXPECT_EQ(view->minContainerOffset(), Vec2(-200, -150));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));

    view->setContentOffset(Vec2(40, -400));
    EXPECT_EQ(view->getContentOffset(), Vec2(40, -400));
    view->setBounceable(false);
    view->setContentOffset(Vec2(40, -400));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -150));
    EXPECT_EQ(delegate.scrolls, 2);
}

TEST_F(ExtensionScrollViewTest, ADragMovesTheContentOnlyPastTheThresholdAndWithoutAJump)
{
    ScrollView* view = addView(Size(300, 300));
    touch(Began, 100, 60);
    EXPECT_TRUE(view->isDragging());
    touch(Moved, 94, 60); // 6 points: under 7/160 inch at 160 dpi
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    touch(Moved, 92, 60); // 8 points from the start: the drag starts, the content stays
    EXPECT_TRUE(view->isTouchMoved());
    expectNear(view->getContentOffset(), Vec2(0, 0));
    touch(Moved, 82, 55);
    expectNear(view->getContentOffset(), Vec2(-10, -5));
    touch(Ended, 82, 55);
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());

    // A short touch neither scrolls nor decelerates.
    const Vec2 before = view->getContentOffset();
    touch(Began, 100, 60);
    touch(Moved, 97, 60);
    touch(Ended, 97, 60);
    tick(10);
    EXPECT_EQ(view->getContentOffset(), before);
}

TEST_F(ExtensionScrollViewTest, AVerticalViewIgnoresSidewaysMotionAndResistsBeyondItsLimits)
{
    ScrollView* view = addView(Size(300, 300));
    view->setDirection(ScrollDirection::Vertical);
    touch(Began, 100, 60);
    touch(Moved, 60, 60);
    EXPECT_FALSE(view->isTouchMoved()); // sideways travel does not count
    touch(Moved, 60, 70);
    touch(Moved, 40, 80); // 10 up: the container goes above its top limit (0)
    expectNear(view->getContentOffset(), Vec2(0, 10));
    touch(Moved, 40, 100); // outside the limits only 35 % of the travel applies
    expectNear(view->getContentOffset(), Vec2(0, 17));
    touch(Ended, 40, 100);
}

TEST_F(ExtensionScrollViewTest, AReleasedDragDeceleratesAndStopsInsideTheInsets)
{
    ScrollView* view = addView(Size(300, 300));
    touch(Began, 100, 60);
    for (float x : {90, 80, 70}) touch(Moved, x, 60);
    touch(Ended, 70, 60);
    const float released = view->getContentOffset().x;
    // Each frame moves by the last move's distance, shrunk by 0.95 after each step.
    tick(3);
    EXPECT_LT(view->getContentOffset().x, released - 9.9f);
    EXPECT_GT(view->getContentOffset().x, released - 10 * (1 + 0.95f + 0.95f * 0.95f) - 0.1f);
    tick(120);
    const Vec2 settled = view->getContentOffset();
    tick(10);
    EXPECT_EQ(view->getContentOffset(), settled);
    EXPECT_LT(settled.x, released - 30);
    EXPECT_GE(settled.x, -200);
}

TEST_F(ExtensionScrollViewTest, ContentSmallerThanTheViewSpringsBackToItsTopLeft)
{
    ScrollView* view = addView(Size(60, 40));
    touch(Began, 100, 60);
    touch(Moved, 110, 50);
    touch(Moved, 130, 30);
    touch(Ended, 130, 30);
    tick(30);
    // The left edge at the view's left, the top edge at the view's top.
    expectNear(view->getContentOffset(), Vec2(0, 60));
}

TEST_F(ExtensionScrollViewTest, TracksThreeFingersAndRefusesMoreOrLateOnes)
{
    ScrollView* view = addView(Size(300, 300));
    auto began = [&](float x, intptr_t id) {
        touch(Began, x, 60, id);
    };
    began(60, 1);
    began(80, 2);
    EXPECT_FALSE(view->isDragging()); // two fingers pinch
    began(100, 3);
    began(120, 4);
    touch(Ended, 120, 60, 4);
    // Lifting the three tracked ones ends everything.
    for (intptr_t id : {1, 2, 3}) touch(Ended, 60, 60, id);
    EXPECT_FALSE(view->isDragging());

    // A touch that begins while a drag is moving is refused.
    touch(Began, 100, 60, 1);
    touch(Moved, 80, 60, 1);
    touch(Moved, 70, 60, 1);
    touch(Began, 120, 60, 2);
    touch(Moved, 60, 60, 1);
    EXPECT_TRUE(view->isDragging()); // still one tracked finger
    touch(Ended, 120, 60, 2);
    touch(Ended, 60, 60, 1);
}

TEST_F(ExtensionScrollViewTest, ZoomingClampsAndKeepsTheCentreInPlace)
{
    ScrollView* view = addView(Size(300, 300));
    view->setZoomScale(2.0f);
    EXPECT_EQ(view->getZoomScale(), 1.0f);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(delegate.scrolls, 1);

    view->setMinScale(0.5f);
    view->setMaxScale(2.0f);
    view->setZoomScale(4.0f);
    EXPECT_EQ(view->getZoomScale(), 2.0f);
    // The container point (50, 50) under the view's centre stays under it.
    expectNear(view->getContentOffset(), Vec2(-50, -50));

    view->setZoomScaleInDuration(1.0f, 0);
    EXPECT_EQ(view->getZoomScale(), 1.0f);
    view->setZoomScaleInDuration(0.5f, 0.2f);
    EXPECT_EQ(view->getZoomScale(), 1.0f);
    tick(6);
    EXPECT_LT(view->getZoomScale(), 1.0f);
    EXPECT_GT(view->getZoomScale(), 0.5f);
    tick(10);
    EXPECT_EQ(view->getZoomScale(), 0.5f);
}

TEST_F(ExtensionScrollViewTest, ChildrenGoIntoTheContainerAndOnlyTheViewedOnesAreVisible)
{
    ScrollView* view = addView(Size(300, 300));
    Sprite* near = solidSprite(20, 20);
    near->setPosition(Vec2(50, 50));
    Sprite* far = solidSprite(20, 20);
    far->setPosition(Vec2(250, 250));
    view->addChild(near);
    view->addChild(far, 1, "far");
    EXPECT_EQ(near->getParent(), view->getContainer());
    EXPECT_EQ(far->getParent(), view->getContainer());
    EXPECT_TRUE(view->isNodeVisible(near));
    EXPECT_FALSE(view->isNodeVisible(far));
    view->setContentOffset(Vec2(-200, -200));
    EXPECT_FALSE(view->isNodeVisible(near));
    EXPECT_TRUE(view->isNodeVisible(far));

    // Touching a view that is disabled for touches scrolls nothing.
    view->setTouchEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    touch(Began, 100, 60);
    EXPECT_FALSE(view->isDragging());
    touch(Ended, 100, 60);
}

TEST_F(ExtensionScrollViewTest, ClipsToTheViewAndInsideAClippedParentToBothRectangles)
{
    // The outer view covers x 50..150, y 10..110; the inner one, at (30, 30) inside it, covers
    // x 80..180, y 40..140 unclipped.
    ScrollView* outer = addView(Size(100, 100));
    ScrollView* inner = ScrollView::create(Size(100, 100));
    inner->setPosition(Vec2(30, 30));
    outer->addChild(inner);
    Sprite* red = solidSprite(300, 300, 255, 0, 0);
    red->setAnchorPoint(Vec2::ZERO);
    inner->addChild(red);
    // Drawn after the inner view, inside the outer one only.
    Sprite* green = solidSprite(300, 20, 0, 255, 0);
    green->setAnchorPoint(Vec2::ZERO);
    green->setPosition(Vec2(-100, 0));
    outer->addChild(green, 1);
    tick();

    EXPECT_EQ(pixel(100, 60)[0], 255);  // inside both
    EXPECT_EQ(pixel(160, 60)[0], 0);    // inside the inner view only
    EXPECT_EQ(pixel(100, 115)[0], 0);   // above the outer view
    EXPECT_EQ(pixel(60, 20)[1], 255);   // the outer view's own child, its scissor restored
    EXPECT_EQ(pixel(40, 20)[1], 0);     // and clipped to the outer view
    EXPECT_EQ(pixel(170, 20)[1], 0);
}

TEST_F(ExtensionScrollViewTest, ATouchThatEndsWhileTheViewIsOutOfTheSceneIsForgotten)
{
    ScrollView* view = addView(Size(300, 300));
    touch(Began, 100, 60, 1);
    touch(Began, 110, 60, 2);
    view->retain();
    view->removeFromParentAndCleanup(false); // the listener is paused while the view is away
    touch(Ended, 100, 60, 1);                 // and the GL view deletes the touch
    scene->addChild(view);
    view->release();
    tick();

    // The finger that stayed down moves alone: a drag, not a pinch with the forgotten touch.
    touch(Moved, 110, 60, 2);
    EXPECT_EQ(view->getZoomScale(), 1);
    touch(Ended, 110, 60, 2);

    touch(Began, 100, 60, 3);
    EXPECT_TRUE(view->isDragging());
    touch(Moved, 92, 60, 3);
    touch(Moved, 82, 55, 3);
    expectNear(view->getContentOffset(), Vec2(-10, -5));
    touch(Ended, 82, 55, 3);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ExtensionScrollViewTest, AViewHeldOnlyThroughItsOldContainerTakesANewOne)
{
    // A node inside the container keeps the view as its user object, which is all that holds it:
    // taking a new container lets the old one go, and the view with it, after the call.
    ScrollView* view = ScrollView::create(Size(100, 100));
    Node* keeper = Node::create();
    view->addChild(keeper);
    keeper->setUserObject(view);
    Node* next = Node::create();
    next->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    ASSERT_EQ(view->getReferenceCount(), 1u);
    view->setContainer(next); // the sanitizer build reports the view written after it was freed without the hold
    EXPECT_EQ(next->getReferenceCount(), 1u);
    next->release();
}

// A delegate that moves the view from its news of a move is told of that move once more when it
// returns, not again and again from inside itself.
TEST_F(ExtensionScrollViewTest, ADelegateMovingTheViewFromItsNewsIsToldOnceMore)
{
    struct Mover : ScrollViewDelegate {
        void scrollViewDidScroll(ScrollView* view) override
        {
            ++scrolls;
            view->setContentOffset(view->getContentOffset() + Vec2(0, 1));
        }
        void scrollViewDidZoom(ScrollView* view) override
        {
            ++zooms;
            view->setZoomScale(view->getZoomScale() * 1.01f);
        }
        int scrolls = 0;
        int zooms = 0;
    } mover;
    ScrollView* view = addView(Size(300, 250));
    view->setMaxScale(1000);
    view->setDelegate(&mover);
    view->setContentOffset(Vec2(0, -100));
    EXPECT_EQ(mover.scrolls, 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -98));
    mover.scrolls = 0;
    view->setZoomScale(2);
    EXPECT_EQ(mover.zooms, 2);
    // The news of the delegate's own zooms and moves, once more, and the zoom's move, told twice.
    EXPECT_EQ(mover.scrolls, 3);
}
