#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXEventListenerFocus.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXLayoutComponent.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXSlider.h"
#include "vexel/ui/VXWidget.h"

using namespace vexel;
using vexel::ui::Layout;
using vexel::ui::LinearLayoutParameter;
using vexel::ui::RelativeLayoutParameter;
using vexel::ui::Widget;

namespace {

using Type = Widget::TouchEventType;

// Records every touch callback as a letter: b(egan) m(oved) e(nded) c(ancelled), k for click.
struct Recorder {
    std::string events;
    void attach(Widget* widget)
    {
        widget->addTouchEventListener([this](Ref*, Type type) { events += "bmec"[static_cast<int>(type)]; });
        widget->addClickEventListener([this](Ref*) { events += 'k'; });
    }
};

// A container that takes a touch over once the finger moves, as a scroll view does.
class TakeOverPanel : public Widget {
public:
    static TakeOverPanel* create()
    {
        return createAutoreleased(new TakeOverPanel(), [](TakeOverPanel* p) { return p->init(); });
    }
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override
    {
        seen += "bmec"[static_cast<int>(event)];
        if (event == TouchEventType::MOVED) sender->setHighlighted(false);
        Widget::interceptTouchEvent(event, sender, touch);
    }
    std::string seen;
};

class WidgetTest : public vexel_test::UITest {
protected:
    // A touch-enabled 20 x 20 widget centred at (x, y) of the parent.
    static Widget* box(float x, float y, float size = 20)
    {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(size, size));
        widget->setPosition(Vec2(x, y));
        widget->setTouchEnabled(true);
        return widget;
    }
};

TEST_F(WidgetTest, ATapSendsBeganEndedAndClickThroughTheViewsTouchEntry)
{
    Widget* widget = box(32, 32);
    widget->setTouchEnabled(true); // a second enable registers nothing more
    Recorder recorder;
    recorder.attach(widget);
    scene->addChild(widget);
    tick();

    tap(32, 32);
    EXPECT_EQ(recorder.events, "bek");
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(32, 32));
    EXPECT_FALSE(widget->isHighlighted());

    tap(5, 5); // outside
    EXPECT_EQ(recorder.events, "bek");

    widget->setTouchEnabled(false);
    widget->setTouchEnabled(false);
    tap(32, 32);
    EXPECT_EQ(recorder.events, "bek");
}

TEST_F(WidgetTest, TheHighlightFollowsTheFingerAndDecidesBetweenReleaseAndCancel)
{
    Widget* widget = box(32, 32);
    Recorder recorder;
    recorder.attach(widget);
    scene->addChild(widget);
    tick();

    touch(0, 32, 32);
    EXPECT_TRUE(widget->isHighlighted());
    touch(1, 60, 60);
    EXPECT_FALSE(widget->isHighlighted());
    touch(2, 60, 60);
    EXPECT_EQ(recorder.events, "bmc");

    recorder.events.clear();
    touch(0, 32, 32);
    touch(1, 60, 60);
    touch(1, 33, 33);
    touch(2, 33, 33);
    EXPECT_EQ(recorder.events, "bmmek");

    recorder.events.clear();
    touch(0, 32, 32);
    touch(3, 32, 32);
    EXPECT_EQ(recorder.events, "bc");
}

TEST_F(WidgetTest, DisabledOrHiddenAncestorsRefuseTheTouch)
{
    Widget* outer = Widget::create();
    outer->setContentSize(Size(64, 64));
    outer->setAnchorPoint(Vec2::ZERO);
    Node* plain = Node::create();
    outer->addChild(plain);
    Widget* widget = box(32, 32);
    plain->addChild(widget);
    scene->addChild(outer);
    Recorder recorder;
    recorder.attach(widget);
    tick();

    outer->setEnabled(false);
    tap(32, 32);
    EXPECT_EQ(recorder.events, "");
    outer->setEnabled(true);
    plain->setVisible(false);
    tap(32, 32);
    EXPECT_EQ(recorder.events, "");
    plain->setVisible(true);
    tap(32, 32);
    EXPECT_EQ(recorder.events, "bek");
}

TEST_F(WidgetTest, ClippingLayoutsLimitTheTouchAreaAlsoWhenNested)
{
    Layout* outer = Layout::create();
    outer->setContentSize(Size(40, 40));
    outer->setClippingEnabled(true);
    Layout* inner = Layout::create();
    inner->setContentSize(Size(30, 30));
    inner->setClippingEnabled(true);
    outer->addChild(inner);
    // The widget covers 10..40: its upper-right part lies outside the inner layout.
    Widget* widget = box(25, 25, 30);
    inner->addChild(widget);
    scene->addChild(outer);
    Recorder recorder;
    recorder.attach(widget);
    tick();

    tap(15, 15); // inside every rectangle
    EXPECT_EQ(recorder.events, "bek");
    EXPECT_TRUE(widget->isAffectedByClipping());
    tap(35, 35); // inside the widget and the outer layout, outside the inner one
    EXPECT_EQ(recorder.events, "bek");
}

TEST_F(WidgetTest, AParentThatTakesTheTouchOverTurnsTheReleaseIntoACancel)
{
    TakeOverPanel* panel = TakeOverPanel::create();
    panel->setContentSize(Size(64, 64));
    panel->setAnchorPoint(Vec2::ZERO);
    panel->ignoreContentAdaptWithSize(false);
    Widget* widget = box(32, 32);
    panel->addChild(widget);
    scene->addChild(panel);
    Recorder recorder;
    recorder.attach(widget);
    tick();

    touch(0, 32, 32);
    touch(1, 33, 33);
    touch(2, 33, 33);
    EXPECT_EQ(panel->seen, "bme");
    EXPECT_EQ(recorder.events, "bmc");

    // Without propagation the parent sees nothing.
    widget->setPropagateTouchEvents(false);
    tap(32, 32);
    EXPECT_EQ(panel->seen, "bme");
}

TEST_F(WidgetTest, AListenerMayRemoveTheWidget)
{
    Widget* widget = box(32, 32);
    scene->addChild(widget);
    bool clicked = false;
    widget->addClickEventListener([&](Ref* sender) {
        static_cast<Widget*>(sender)->removeFromParent();
        clicked = true;
    });
    widget->retain();
    tick();
    tap(32, 32);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(widget->getParent(), nullptr);
    widget->release();
}

TEST_F(WidgetTest, FlippingChangesOnlyTheSignOfTheNodeScale)
{
    Widget* widget = Widget::create();
    widget->setScaleX(2);
    widget->setFlippedX(true);
    EXPECT_EQ(widget->getScaleX(), 2);
    EXPECT_EQ(widget->Node::getScaleX(), -2);
    widget->setFlippedX(false);
    EXPECT_EQ(widget->Node::getScaleX(), 2);
    widget->setFlippedY(true);
    widget->setScale(3);
    EXPECT_EQ(widget->getScaleY(), 3);
    EXPECT_EQ(widget->Node::getScaleY(), -3);
}

TEST_F(WidgetTest, PercentSizesAndPositionsFollowTheParent)
{
    Widget* parent = Widget::create();
    parent->setContentSize(Size(200, 100));
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setSizeType(Widget::SizeType::PERCENT);
    child->setSizePercent(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    scene->addChild(parent);
    tick();
    EXPECT_EQ(child->getContentSize().width, 100);
    EXPECT_EQ(child->getContentSize().height, 25);

    child->setPosition(Vec2(50, 20));
    EXPECT_FLOAT_EQ(child->getPositionPercent().x, 0.25f);
    EXPECT_FLOAT_EQ(child->getPositionPercent().y, 0.2f);
    parent->setContentSize(Size(400, 200)); // the child follows the new size
    EXPECT_EQ(child->getContentSize().width, 200);

    child->setPositionType(Widget::PositionType::PERCENT);
    child->setPositionPercent(Vec2(0.5f, 0.5f));
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));

    parent->setContentSize(Size(0, 100));
    child->setPositionType(Widget::PositionType::ABSOLUTE);
    child->setPosition(Vec2(10, 10));
    EXPECT_EQ(child->getPositionPercent(), Vec2::ZERO);
}

TEST_F(WidgetTest, PercentagesGoThroughTheLayoutComponentWhenItIsEnabled)
{
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Widget* child = Widget::create();
    child->ignoreContentAdaptWithSize(false);
    child->setLayoutComponentEnabled(true);
    parent->addChild(child);
    child->setSizePercent(Vec2(0.5f, 0.5f));
    EXPECT_TRUE(child->getContentSize().equals(Size(100, 50)));
    EXPECT_EQ(child->getSizePercent(), Vec2(0.5f, 0.5f));
    child->setPositionPercent(Vec2(0.25f, 1));
    EXPECT_EQ(child->getPosition(), Vec2(50, 100));
    EXPECT_NE(child->getComponent(vexel::ui::LayoutComponent::COMPONENT_NAME), nullptr);
}

TEST_F(WidgetTest, OneLayoutParameterPerKindTheLastSetIsCurrent)
{
    Widget* widget = Widget::create();
    EXPECT_EQ(widget->getLayoutParameter(), nullptr);
    widget->setLayoutParameter(nullptr);

    LinearLayoutParameter* first = LinearLayoutParameter::create();
    first->retain();
    widget->setLayoutParameter(first);
    EXPECT_EQ(first->getReferenceCount(), 3u); // ours, the pool's and the widget's
    LinearLayoutParameter* second = LinearLayoutParameter::create();
    widget->setLayoutParameter(second);
    EXPECT_EQ(first->getReferenceCount(), 2u);
    first->release();

    RelativeLayoutParameter* relative = RelativeLayoutParameter::create();
    widget->setLayoutParameter(relative);
    EXPECT_EQ(widget->getLayoutParameter(), relative);
}

TEST_F(WidgetTest, AClonesCopiesStateCallbacksParametersAndWidgetChildren)
{
    Widget* model = box(10, 20);
    model->setName("model");
    model->setTag(7);
    model->setActionTag(9);
    model->setFlippedX(true);
    model->setColor(Color3B(1, 2, 3));
    auto* parameter = LinearLayoutParameter::create();
    parameter->setGravity(LinearLayoutParameter::LinearGravity::RIGHT);
    model->setLayoutParameter(parameter);
    int clicks = 0;
    model->addClickEventListener([&clicks](Ref*) { ++clicks; });
    model->addChild(Widget::create(), 0, "widget child");
    model->addChild(Node::create(), 0, "plain child");

    Widget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "model");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getActionTag(), 9);
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_TRUE(copy->isFlippedX());
    EXPECT_TRUE(copy->getContentSize().equals(Size(20, 20)));
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getColor(), Color3B(1, 2, 3));
    auto* copiedParameter = dynamic_cast<LinearLayoutParameter*>(copy->getLayoutParameter());
    ASSERT_NE(copiedParameter, nullptr);
    EXPECT_NE(copiedParameter, parameter);
    EXPECT_EQ(copiedParameter->getGravity(), LinearLayoutParameter::LinearGravity::RIGHT);
    EXPECT_EQ(copy->getChildrenCount(), 1);
    EXPECT_NE(copy->getChildByName("widget child"), nullptr);

    copy->setPosition(Vec2(32, 32));
    scene->addChild(copy);
    tick();
    tap(32, 32);
    EXPECT_EQ(clicks, 1);
}

// A new size reaches the widgets below in calls nested a level each: down a chain of layouts as
// deep as a node tree, it goes as far as the native stack holds (one line past that), and the
// levels it reaches follow it.
TEST_F(WidgetTest, ASizeGoesDownAChainOfLayoutsAsFarAsTheStackHolds)
{
    Layout* top = Layout::create();
    std::vector<Layout*> levels{top};
    for (int level = 1; level < limits::kMaxNodeDepth; ++level) {
        Layout* next = Layout::create();
        next->ignoreContentAdaptWithSize(false);
        next->setSizeType(Widget::SizeType::PERCENT);
        next->setSizePercent(Vec2(1, 0.5f));
        levels.back()->addChild(next);
        levels.push_back(next);
    }
    top->setContentSize(Size(64, 1024));
    EXPECT_TRUE(levels[1]->getContentSize().equals(Size(64, 512)));
    EXPECT_TRUE(levels[8]->getContentSize().equals(Size(64, 4)));
}

// A clone copies a tree of widgets of any depth, each parent's widget children in their order (a
// chain as deep as a node tree nested calls a level each, past the sanitizer build's stack).
TEST_F(WidgetTest, AClonedTreeKeepsItsShapeAtAnyDepth)
{
    Widget* model = Widget::create();
    for (const char* name : {"a", "b", "c"}) model->addChild(Widget::create(), 0, name);
    model->getChildByName("b")->addChild(Widget::create(), 0, "b1");
    Widget* tip = static_cast<Widget*>(model->getChildByName("c"));
    for (int level = 2; level < limits::kMaxNodeDepth; ++level) {
        Widget* next = Widget::create();
        tip->addChild(next);
        tip = next;
    }
    tip->setName("tip");
    ASSERT_EQ(model->getSubtreeHeight(), limits::kMaxNodeDepth);

    Widget* copy = model->clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->getChildrenCount(), 3);
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copy->getChildren().at(i)->getName(), names[i]);
    EXPECT_NE(copy->getChildByName("b")->getChildByName("b1"), nullptr);
    EXPECT_EQ(copy->getSubtreeHeight(), limits::kMaxNodeDepth);
    Node* copiedTip = copy->getChildByName("c");
    while (copiedTip->getChildrenCount() > 0) copiedTip = copiedTip->getChildren().at(0);
    EXPECT_EQ(copiedTip->getName(), "tip");
    EXPECT_NE(copiedTip, tip);
}

TEST_F(WidgetTest, FocusMovesSendOneEventAndTheDpadControllerEndsWithTheFocusedWidget)
{
    Widget* a = Widget::create();
    Widget* b = Widget::create();
    scene->addChild(a);
    scene->addChild(b);
    tick(); // the scene holds the only references from here on
    int events = 0;
    auto* listener = EventListenerFocus::create();
    listener->onFocusChanged = [&events](Widget*, Widget*) { ++events; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    a->requestFocus();
    EXPECT_TRUE(a->isFocused());
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), a);
    EXPECT_EQ(events, 1);
    a->requestFocus();
    EXPECT_EQ(events, 1);
    b->requestFocus();
    EXPECT_FALSE(a->isFocused());
    EXPECT_TRUE(b->isFocused());
    EXPECT_EQ(events, 2);

    Widget::enableDpadNavigation(true);
    ASSERT_NE(Widget::getFocusNavigationController(), nullptr);
    EXPECT_EQ(Widget::getFocusNavigationController()->getTrackedWidget(), b);
    scene->removeChild(b); // destroyed: the controller goes with it
    EXPECT_EQ(Widget::getFocusNavigationController(), nullptr);
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr);
    director->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(WidgetTest, BoundariesAndRegisteredClassNames)
{
    Widget* widget = Widget::create();
    widget->setContentSize(Size(40, 20));
    widget->setPosition(Vec2(100, 50));
    EXPECT_EQ(widget->getLeftBoundary(), 80);
    EXPECT_EQ(widget->getRightBoundary(), 120);
    EXPECT_EQ(widget->getBottomBoundary(), 40);
    EXPECT_EQ(widget->getTopBoundary(), 60);
    EXPECT_EQ(widget->hitTest(Vec2(100, 50), nullptr, nullptr), false);

    for (const char* name : {"Layout", "HBox", "VBox", "RelativeBox"}) {
        Ref* made = ObjectFactory::getInstance()->createObject(name);
        ASSERT_NE(dynamic_cast<Widget*>(made), nullptr) << name;
    }
    EXPECT_EQ(ObjectFactory::getInstance()->createObject("Widget"), nullptr) << "no widget class of that name";
}

TEST_F(WidgetTest, ImageWidgetsLoadFilesOrCachedSpriteFramesAndClonesKeepTheImage)
{
    using Res = Widget::TextureResType;
    const std::string file = vexel_test::writeSolidPng("widget-file.png", 10, 8, {255, 0, 0, 255});
    Texture2D* sheet = director->getTextureCache()->addImage(
        vexel_test::writeSolidPng("widget-sheet.png", 16, 16, {0, 255, 0, 255}));
    ASSERT_NE(sheet, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(sheet, Rect(2, 2, 6, 4)),
                                                    "widget-frame");

    struct Case {
        const char* name;
        std::function<Widget*(const std::string&, Res)> make;
    };
    const std::vector<Case> cases = {
        {"ImageView", [](const std::string& n, Res r) { return ui::ImageView::create(n, r); }},
        {"LoadingBar", [](const std::string& n, Res r) { return ui::LoadingBar::create(n, r); }},
        {"Slider",
         [](const std::string& n, Res r) {
             ui::Slider* slider = ui::Slider::create();
             slider->loadBarTexture(n, r);
             return slider;
         }},
        {"Button", [](const std::string& n, Res r) { return ui::Button::create(n, "", "", r); }},
        {"CheckBox", [](const std::string& n, Res r) { return ui::CheckBox::create(n, "", "", "", "", r); }},
    };
    for (const Case& c : cases) {
        Widget* fromFile = c.make(file, Res::FILE);
        EXPECT_TRUE(fromFile->getVirtualRendererSize().equals(Size(10, 8))) << c.name;
        Widget* fromFrame = c.make("widget-frame", Res::SPRITE_FRAME);
        EXPECT_TRUE(fromFrame->getVirtualRendererSize().equals(Size(6, 4))) << c.name;
        Widget* copy = fromFrame->clone();
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_TRUE(copy->getVirtualRendererSize().equals(Size(6, 4))) << c.name;
    }

    Layout* layout = Layout::create();
    layout->setBackGroundImage("widget-frame", Res::SPRITE_FRAME);
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(Size(6, 4)));
    layout->setBackGroundImage(file, Res::FILE);
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(Size(10, 8)));

    SpriteFrameCache::getInstance()->removeSpriteFrameByName("widget-frame");
}

} // namespace
