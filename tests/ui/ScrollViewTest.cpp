#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXScrollViewBar.h"

using namespace vexel;
using vexel::ui::Button;
using vexel::ui::Layout;
using vexel::ui::ListView;
using vexel::ui::PageView;
using vexel::ui::ScrollView;
using vexel::ui::ScrollViewBar;
using vexel::ui::Widget;
using ScrollEvent = ScrollView::EventType;

namespace {

class ScrollViewTest : public vexel_test::UITestOf<100, 100> {
protected:
    // A 100 x 100 view over a 100 x 300 container, placed at the window's origin.
    ScrollView* makeView(ScrollView::Direction direction = ScrollView::Direction::VERTICAL)
    {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size(100, 100));
        view->setDirection(direction);
        view->setInnerContainerSize(Size(direction == ScrollView::Direction::VERTICAL ? 100 : 300, 300));
        view->addEventListener([this](Ref*, ScrollEvent type) {
            if (type != ScrollEvent::CONTAINER_MOVED) events.push_back(static_cast<int>(type));
        });
        scene->addChild(view);
        tick();
        return view;
    }
    // A drag in steps of `step` points with a frame between moves. The view takes a flick's speed
    // from the wall clock: a drag it should measure waits `millisPerMove` of real time per move
    // (otherwise a fast machine makes all the moves within one millisecond).
    void drag(Vec2 from, Vec2 step, int moves, bool release = true, int millisPerMove = 0)
    {
        touch(0, from.x, from.y);
        for (int i = 1; i <= moves; ++i) {
            tick();
            if (millisPerMove > 0) std::this_thread::sleep_for(std::chrono::milliseconds(millisPerMove));
            touch(1, from.x + step.x * i, from.y + step.y * i);
        }
        if (release) touch(2, from.x + step.x * moves, from.y + step.y * moves);
    }
    float containerY(ScrollView* view) const { return view->getInnerContainerPosition().y; }
    int count(int event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    std::vector<int> events;
};

TEST_F(ScrollViewTest, ANewViewShowsTheTopOfItsContainer)
{
    ScrollView* view = makeView();
    EXPECT_EQ(view->getDescription(), "ScrollView");
    EXPECT_FLOAT_EQ(containerY(view), -200);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getTopBoundary(), 100);
    // Smaller than the view on an axis: the view's size is used.
    view->setInnerContainerSize(Size(10, 10));
    EXPECT_TRUE(view->getInnerContainerSize().equals(Size(100, 100)));
    Node* child = Node::create();
    view->addChild(child);
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<ScrollView*>(ObjectFactory::getInstance()->createObject("ScrollView")), nullptr);
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEdgeAndReportsIt)
{
    ScrollView* view = makeView();
    view->setInertiaScrollEnabled(false);
    drag(Vec2(50, 20), Vec2(0, 20), 3); // finger up: the container moves up
    EXPECT_NEAR(containerY(view), -140, 0.5);
    EXPECT_EQ(count(static_cast<int>(ScrollEvent::SCROLLING)), 3);

    events.clear();
    drag(Vec2(50, 90), Vec2(0, -20), 4); // back down past the top
    EXPECT_FLOAT_EQ(containerY(view), -200);
    EXPECT_GE(count(static_cast<int>(ScrollEvent::SCROLL_TO_TOP)), 1);

    // Sideways movement is ignored by a vertical view.
    drag(Vec2(20, 50), Vec2(20, 0), 3);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, WithBounceADragPastTheEdgeGoesAtHalfSpeedAndBouncesBackInOneSecond)
{
    ScrollView* view = makeView();
    view->setBounceEnabled(true);
    view->setInertiaScrollEnabled(false);
    drag(Vec2(50, 50), Vec2(0, -10), 2); // down from the top: out of bounds at once
    EXPECT_LT(containerY(view), -200);
    EXPECT_GT(containerY(view), -220); // the second step was halved
    ASSERT_TRUE(view->isAutoScrolling());
    events.clear();
    tick(59);
    EXPECT_TRUE(view->isAutoScrolling());
    tick(2);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(containerY(view), -200);
    EXPECT_GE(count(static_cast<int>(ScrollEvent::BOUNCE_TOP)), 50);
}

TEST_F(ScrollViewTest, AQuickFlickGoesOnByInertia)
{
    ScrollView* view = makeView();
    drag(Vec2(50, 10), Vec2(0, 15), 4, true, 2);
    const float released = containerY(view);
    ASSERT_TRUE(view->isInertiaScrolling());
    tick(20);
    EXPECT_GT(containerY(view), released);
    EXPECT_LE(containerY(view), 0); // never past the bottom without bounce
}

TEST_F(ScrollViewTest, JumpAndScrollOperationsPlaceTheContainer)
{
    ScrollView* view = makeView();
    struct Case {
        float percent, y;
    } cases[] = {{0, -200}, {100, 0}, {50, -100}, {-10, -200}, {110, 20}};
    for (const Case& c : cases) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(containerY(view), c.y) << c.percent;
    }
    view->jumpToBottomRight(); // needs both directions
    EXPECT_FLOAT_EQ(containerY(view), 20);

    view->jumpToBottom();
    events.clear();
    int moved = 0;
    view->addEventListener([&moved](Ref*, ScrollEvent type) { moved += type == ScrollEvent::CONTAINER_MOVED; });
    view->scrollToTop(1.0f, true);
    tick(30);
    EXPECT_LT(containerY(view), -150); // eases out: most of the way after half the time
    tick(31);
    EXPECT_FLOAT_EQ(containerY(view), -200);
    EXPECT_GE(moved, 60);

    ScrollView* both = makeView(ScrollView::Direction::BOTH);
    both->jumpToBottomRight();
    EXPECT_EQ(both->getInnerContainerPosition(), Vec2(-200, 0));
    both->jumpToPercentBothDirection(Vec2(0, 0));
    EXPECT_EQ(both->getInnerContainerPosition(), Vec2(0, -200));
}

// A callback that moves the container from its news of a move is told of that move once more when
// it returns, not again and again from inside itself.
TEST_F(ScrollViewTest, ACallbackMovingTheContainerFromItsNewsIsToldOnceMore)
{
    ScrollView* view = makeView();
    int moves = 0;
    view->addEventListener([&moves, view](Ref*, ScrollEvent type) {
        if (type != ScrollEvent::CONTAINER_MOVED) return;
        ++moves;
        view->setInnerContainerPosition(view->getInnerContainerPosition() + Vec2(0, 1));
    });
    view->setInnerContainerPosition(Vec2(0, -150));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -148));
    moves = 0;
    view->jumpToTop();
    EXPECT_EQ(moves, 2);
}

TEST_F(ScrollViewTest, AButtonKeepsAShortTouchAndLosesALongDragToTheView)
{
    ScrollView* view = makeView();
    view->setInertiaScrollEnabled(false);
    Button* button = Button::create(vexel_test::writeSolidPng("sv-button.png", 60, 40, vexel_test::Rgba{255, 0, 0, 255}));
    button->setPosition(Vec2(50, 250)); // shown at y 50 while the top is in view
    view->addChild(button);
    std::string seen;
    button->addTouchEventListener([&seen](Ref*, Widget::TouchEventType t) { seen += "bmec"[static_cast<int>(t)]; });
    tick();

    touch(0, 50, 50);
    touch(1, 50, 53); // 3 points < 7 points at 160 dpi
    touch(2, 50, 53);
    EXPECT_EQ(seen, "bme");
    EXPECT_FLOAT_EQ(containerY(view), -200);

    seen.clear();
    drag(Vec2(50, 50), Vec2(0, 5), 4);
    EXPECT_EQ(seen.back(), 'c');
    EXPECT_GT(containerY(view), -200);
}

TEST_F(ScrollViewTest, BarsTellTheVisiblePartAndFadeAfterScrolling)
{
    ScrollView* view = makeView();
    ScrollViewBar* bar = view->getVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(view->getHorizontalScrollBar(), nullptr);
    view->setInnerContainerSize(Size(100, 200)); // twice the view
    EXPECT_EQ(bar->getDisplayedOpacity(), 102);  // shown by the resize, then faded
    tick(14);
    EXPECT_EQ(bar->getDisplayedOpacity(), 0);
    // The body covers half of the track (the view's height less 40).
    EXPECT_NEAR(bar->getProtectedChildren().at(2)->getScaleY(), 30, 0.01);
    view->setInertiaScrollEnabled(false);
    drag(Vec2(50, 20), Vec2(0, 2), 1, false);
    EXPECT_EQ(bar->getDisplayedOpacity(), 102);
    tick(30);
    EXPECT_EQ(bar->getDisplayedOpacity(), 102); // a finger rests on the view
    touch(2, 50, 22);
    tick(14);
    EXPECT_EQ(bar->getDisplayedOpacity(), 0);

    view->setDirection(ScrollView::Direction::NONE);
    EXPECT_NE(view->getHorizontalScrollBar(), nullptr);
    view->setScrollBarEnabled(false);
    EXPECT_EQ(view->getVerticalScrollBar(), nullptr);
    EXPECT_EQ(view->getScrollBarWidth(), 0);
}

// ---- List view

class ListViewTest : public vexel_test::UITestOf<100, 100> {
protected:
    static Widget* item(float w, float h)
    {
        Widget* widget = Widget::create();
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(w, h));
        return widget;
    }
};

TEST_F(ListViewTest, ItemsStackWithMarginsAndTheContainerFitsThem)
{
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 40));
    list->setItemsMargin(5);
    Widget* a = item(50, 10);
    Widget* b = item(50, 20);
    Widget* c = item(50, 30);
    list->pushBackCustomItem(a);
    list->pushBackCustomItem(b);
    list->pushBackCustomItem(c);
    scene->addChild(list);
    tick();
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 70);
    EXPECT_EQ(a->getLayoutParameter()->getMargin().top, 0);
    EXPECT_EQ(b->getLayoutParameter()->getMargin().top, 5);
    EXPECT_FLOAT_EQ(a->getTopBoundary(), 70);
    EXPECT_FLOAT_EQ(b->getTopBoundary(), 55);
    EXPECT_FLOAT_EQ(a->getLeftBoundary(), 0); // gravity 5 changes nothing in a vertical list

    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    tick();
    EXPECT_FLOAT_EQ(a->getLeftBoundary(), 25);

    ListView* empty = ListView::create();
    empty->setContentSize(Size(100, 40));
    empty->setItemsMargin(8);
    empty->refreshView();
    EXPECT_TRUE(empty->getInnerContainerSize().equals(Size(100, 40)));
}

TEST_F(ListViewTest, TheSelectionFollowsInsertionsAndRemovals)
{
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) list->pushBackCustomItem(item(100, 30));
    scene->addChild(list);
    tick();
    std::string events;
    list->addEventListener([&events](Ref*, ListView::EventType t) { events += t == ListView::EventType::ON_SELECTED_ITEM_START ? "s" : "e"; });
    for (Widget* w : list->getItems()) w->setTouchEnabled(true);
    tap(50, 50); // the second item (y 40..70 from the top 100)
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    EXPECT_EQ(events, "se");

    list->insertCustomItem(item(100, 30), 0);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    list->removeItem(0);
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
    list->removeItem(1);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    list->insertCustomItem(item(10, 10), 9); // outside 0 .. count: refused
    EXPECT_EQ(list->getItems().size(), 2);
    list->removeItem(7);
    EXPECT_EQ(list->getItem(5), nullptr);

    list->pushBackDefaultItem(); // no model
    EXPECT_EQ(list->getItems().size(), 2);
    Widget* model = item(100, 10);
    list->setItemModel(model);
    list->pushBackDefaultItem();
    EXPECT_EQ(list->getItems().size(), 3);
    EXPECT_NE(list->getItem(2), model);
}

TEST_F(ListViewTest, ChildrenTheListRefusesAreNotKeptAsItems)
{
    ListView* list = ListView::create();
    list->setContentSize(Size(100, 100));
    Layout* holder = Layout::create();
    holder->addChild(list);
    Widget* owned = item(10, 10);
    Layout::create()->addChild(owned); // a widget with a parent of its own
    Widget* listed = item(10, 10);
    list->pushBackCustomItem(listed);

    list->pushBackCustomItem(list);
    list->pushBackCustomItem(holder);
    list->pushBackCustomItem(owned);
    list->pushBackCustomItem(listed);
    list->insertCustomItem(holder, 0);
    list->insertCustomItem(owned, 1);
    list->addChild(list, 0, "self");
    EXPECT_EQ(list->getItems().size(), 1u);
    EXPECT_EQ(list->getItem(0), listed);
    list->refreshView(); // lays out only the real items
    EXPECT_EQ(owned->getParent()->getParent(), nullptr);
}

// ---- Page view

class PageViewTest : public vexel_test::UITestOf<100, 100> {
protected:
    PageView* makePages(int count)
    {
        PageView* view = PageView::create();
        view->setContentSize(Size(100, 100));
        for (int i = 0; i < count; ++i) view->addPage(Layout::create());
        view->addEventListener([this](Ref*, PageView::EventType) { ++turned; });
        scene->addChild(view);
        tick();
        return view;
    }
    int turned = 0;
};

TEST_F(PageViewTest, PagesSitSideBySideAndASwipeTurnsInAFifthOfASecond)
{
    PageView* view = makePages(3);
    view->setCurPageIndex(1);
    tick();
    EXPECT_FLOAT_EQ(view->getPage(0)->getPositionX(), -100);
    EXPECT_FLOAT_EQ(view->getPage(2)->getPositionX(), 100);
    EXPECT_EQ(turned, 0);

    touch(0, 80, 50);
    touch(1, 29, 50); // 51 points to the left: past half the page
    touch(2, 29, 50);
    tick(13); // 0.2 s is 12 frames
    EXPECT_EQ(view->getCurPageIndex(), 2);
    EXPECT_NEAR(view->getPage(2)->getPositionX(), 0, 1e-3);
    EXPECT_EQ(turned, 1);
    EXPECT_FLOAT_EQ(view->getCustomScrollThreshold(), 50);

    touch(0, 20, 50);
    touch(1, 69, 50); // 49 points: back to the same page
    touch(2, 69, 50);
    tick(13);
    EXPECT_EQ(view->getCurPageIndex(), 2); // not far enough: back to the same page
    EXPECT_EQ(turned, 2);
}

TEST_F(PageViewTest, TheFirstPageDoesNotMovePastItsEdgeAndRemovalsKeepTheIndexValid)
{
    PageView* view = makePages(2);
    touch(0, 20, 50);
    touch(1, 60, 50);
    EXPECT_FLOAT_EQ(view->getPage(0)->getPositionX(), 0);
    touch(2, 60, 50);

    view->setCurPageIndex(1);
    view->setCurPageIndex(7);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    view->removePageAtIndex(1);
    EXPECT_EQ(view->getCurPageIndex(), 0);
    view->removePageAtIndex(0);
    EXPECT_EQ(view->getCurPageIndex(), -1);
    view->removePageAtIndex(3);
}

TEST_F(PageViewTest, ADragThatBeganOnAButtonTurnsThePageOnceAndThenTheViewTakesItsOwnTouches)
{
    PageView* view = makePages(2);
    Button* button = Button::create(vexel_test::writeSolidPng("pv-button.png", 40, 40, vexel_test::Rgba{255, 0, 0, 255}));
    button->setPosition(Vec2(60, 50));
    view->getPage(0)->addChild(button);
    std::string seen;
    button->addTouchEventListener([&seen](Ref*, Widget::TouchEventType t) { seen += "bmec"[static_cast<int>(t)]; });
    tick();

    touch(0, 70, 50);
    touch(1, 10, 50); // 60 points: past the take-over distance and past half the page
    EXPECT_NEAR(view->getPage(0)->getPositionX(), -60, 0.5);
    touch(2, 10, 50);
    tick(13);
    EXPECT_EQ(seen.back(), 'c');
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_EQ(turned, 1);

    // The take-over ended with the touch: the view's own drag turns back.
    touch(0, 20, 50);
    touch(1, 80, 50);
    touch(2, 80, 50);
    tick(13);
    EXPECT_EQ(view->getCurPageIndex(), 0);
    EXPECT_EQ(turned, 2);
}

TEST_F(PageViewTest, PagesTheViewRefusesAreNotKept)
{
    PageView* view = makePages(1);
    Layout* owned = Layout::create();
    Layout::create()->addChild(owned);
    view->addPage(owned);
    view->insertPage(owned, 0);
    Layout* parentOfView = Layout::create();
    parentOfView->retain();
    view->retain();
    scene->removeChild(view, false);
    parentOfView->addChild(view);
    view->release();
    view->addPage(view);
    view->addPage(parentOfView);
    view->insertPage(parentOfView, 0);
    EXPECT_EQ(view->getPages().size(), 1u);
    EXPECT_EQ(view->getCurPageIndex(), 0);
    view->setCurPageIndex(0);
    parentOfView->release();
}

} // namespace
