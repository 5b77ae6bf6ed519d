#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/UITestSupport.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXRadioButton.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXSlider.h"

// Widgets whose own listeners take them, or what they point at, out of the scene: each object lives
// until the code that uses it has finished, and nothing keeps a pointer to an object that is gone.
// The sanitizer build is what sees a freed object read; the checks below see the wrong results.

using namespace vexel;
using namespace vexel::ui;

namespace {

class WidgetLifetimeTest : public vexel_test::UITestOf<100, 100> {
protected:
    // A one-colour PNG in this test's own folder.
    static std::string solidPng(const std::string& name, int width, int height)
    {
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
        auto* image = new Image();
        EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8, false));
        const std::string path = vexel_test::ownFolder("images") + "/" + name;
        EXPECT_TRUE(image->saveToFile(path, false));
        image->release();
        return path;
    }
    // Puts the widget at the middle of the window and lets the first frame drain the pool, so the
    // scene holds the only reference.
    template <typename T>
    T* place(T* widget)
    {
        widget->setPosition(Vec2(50, 50));
        scene->addChild(widget);
        tick();
        return widget;
    }
};

struct RemovalCase {
    const char* name;
    std::function<Widget*(const std::string& image)> make;
    bool fromClick; // removed by the click listener rather than by the touch listener at ENDED
    Vec2 at = Vec2(50, 50); // a point of the widget: layouts have their lower-left corner at (50, 50)
};

} // namespace

TEST_F(WidgetLifetimeTest, AWidgetRemovedByItsOwnListenerFinishesItsTouchAndGoes)
{
    const std::string image = solidPng("lifetime-square.png", 40, 40);
    const std::string ball = solidPng("lifetime-ball.png", 10, 10);
    const std::vector<RemovalCase> cases = {
        {"button", [](const std::string& i) { return Button::create(i); }, false},
        {"check box", [](const std::string& i) { return CheckBox::create(i, i); }, false},
        {"radio button", [](const std::string& i) { return RadioButton::create(i, i); }, true},
        {"slider",
         [&ball](const std::string& i) {
             Slider* slider = Slider::create(i, ball);
             slider->setPercent(50); // the ball in the middle
             return slider;
         },
         false},
        {"scroll view",
         [](const std::string&) {
             ScrollView* view = ScrollView::create();
             view->setContentSize(Size(40, 40));
             view->setInnerContainerSize(Size(40, 80));
             return view;
         },
         false, Vec2(60, 60)},
        {"page view",
         [](const std::string&) {
             PageView* view = PageView::create();
             view->setContentSize(Size(40, 40));
             view->addPage(Layout::create());
             view->addPage(Layout::create());
             return view;
         },
         false, Vec2(60, 60)},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ssize_t children = scene->getChildrenCount();
        Widget* widget = place(c.make(image));
        int removals = 0;
        auto remove = [&removals, widget] {
            ++removals;
            widget->removeFromParent();
        };
        if (c.fromClick) {
            widget->addClickEventListener([remove](Ref*) { remove(); });
        } else {
            widget->addTouchEventListener([remove](Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) remove();
            });
        }
        touch(0, c.at.x, c.at.y);
        touch(2, c.at.x, c.at.y);
        tick(2);
        EXPECT_EQ(removals, 1);
        EXPECT_EQ(scene->getChildrenCount(), children);
    }
}

// The camera a touch began through is freed before the touch goes on (a script removed it from
// the scene): the widget then hits nothing through it, and the touch ends as cancelled.
TEST_F(WidgetLifetimeTest, ATouchGoesOnAfterTheCameraItBeganThroughIsFreed)
{
    const std::string image = solidPng("lifetime-camera.png", 40, 40);
    // Above the scene's default camera, so that the touch is dispatched through it first.
    Camera* camera = Camera::createOrthographic(100, 100, -1024, 1024);
    camera->setDepth(1);
    scene->addChild(camera);
    Button* button = place(Button::create(image));
    std::vector<Widget::TouchEventType> events;
    button->addTouchEventListener([&events](Ref*, Widget::TouchEventType type) { events.push_back(type); });

    touch(0, 50, 50);
    ASSERT_EQ(events, std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN});
    EXPECT_TRUE(button->isHighlighted());
    camera->removeFromParent();
    tick(); // the scene held the only reference but for the frame's own
    touch(1, 52, 50);
    EXPECT_FALSE(button->isHighlighted());
    touch(2, 52, 50);
    const std::vector<Widget::TouchEventType> expected = {Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                                                          Widget::TouchEventType::CANCELLED};
    EXPECT_EQ(events, expected);
}

TEST_F(WidgetLifetimeTest, ARadioButtonCloneIsNoMemberOfTheModelsGroup)
{
    const std::string image = solidPng("lifetime-radio.png", 20, 20);
    RadioButtonGroup* group = RadioButtonGroup::create();
    RadioButton* model = RadioButton::create(image, image);
    group->addRadioButton(model);
    scene->addChild(group);
    scene->addChild(model);
    auto* clone = static_cast<RadioButton*>(model->clone());
    clone->setPosition(Vec2(50, 50));
    scene->addChild(clone);
    tick();
    EXPECT_EQ(model->getGroup(), group);
    EXPECT_EQ(clone->getGroup(), nullptr);

    group->removeFromParent(); // the group goes
    tick();
    EXPECT_EQ(model->getGroup(), nullptr);
    tap(50, 50);
    tick();
    EXPECT_TRUE(clone->isSelected());
}

TEST_F(WidgetLifetimeTest, APageRemovedDuringATurnLeavesTheTurnOnTheRemainingPages)
{
    PageView* view = PageView::create();
    view->setContentSize(Size(100, 100));
    for (int i = 0; i < 3; ++i) view->addPage(Layout::create());
    scene->addChild(view);
    tick();

    touch(0, 80, 50);
    touch(1, 29, 50); // past half the page: a turn to page 1
    touch(2, 29, 50);
    tick(2);
    view->removePageAtIndex(2); // the last page, the turn's right boundary, is destroyed
    tick(13);
    EXPECT_EQ(view->getPages().size(), 2);
    EXPECT_EQ(view->getCurPageIndex(), 1);
    EXPECT_NEAR(view->getPage(1)->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(view->getPage(0)->getPositionX(), -100, 1e-3);

    // Removing every page mid-turn leaves nothing to drag.
    touch(0, 20, 50);
    touch(1, 71, 50);
    touch(2, 71, 50);
    tick(2);
    view->removeAllPages();
    tick(13);
    EXPECT_TRUE(view->getPages().empty());
}

TEST_F(WidgetLifetimeTest, AClippingLayoutMovedToAnotherParentClipsToItsNewAncestorsOnly)
{
    auto clipping = [](float width, float height) {
        Layout* layout = Layout::create();
        layout->setContentSize(Size(width, height));
        layout->setClippingEnabled(true);
        layout->setClippingType(Layout::ClippingType::SCISSOR);
        return layout;
    };
    Layout* oldParent = clipping(30, 30);
    Layout* moved = clipping(60, 60);
    oldParent->addChild(moved);
    scene->addChild(oldParent);
    tick();
    EXPECT_TRUE(moved->getClippingRect().equals(Rect(0, 0, 30, 30)));

    moved->retain();
    moved->removeFromParent();
    scene->addChild(moved);
    moved->release();
    tick();
    EXPECT_TRUE(moved->getClippingRect().equals(Rect(0, 0, 60, 60)));

    // The old parent goes; the moved layout's rectangle is rebuilt without it.
    oldParent->removeFromParent();
    moved->setContentSize(Size(50, 50));
    tick();
    EXPECT_TRUE(moved->getClippingRect().equals(Rect(0, 0, 50, 50)));
}
