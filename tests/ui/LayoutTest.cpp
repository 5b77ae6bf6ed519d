#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerFocus.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXScale9Sprite.h"

using namespace vexel;
using vexel::ui::HBox;
using vexel::ui::Layout;
using vexel::ui::LinearLayoutParameter;
using vexel::ui::Margin;
using vexel::ui::RelativeBox;
using vexel::ui::RelativeLayoutParameter;
using vexel::ui::VBox;
using vexel::ui::Widget;
using vexel_test::near;
using vexel_test::Rgba;
using Gravity = LinearLayoutParameter::LinearGravity;
using Align = RelativeLayoutParameter::RelativeAlign;

namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

Widget* child(float w, float h)
{
    Widget* widget = Widget::create();
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(Size(w, h));
    return widget;
}

Layout* panel(float w, float h, Layout::Type type = Layout::Type::ABSOLUTE)
{
    Layout* layout = Layout::create();
    layout->setContentSize(Size(w, h));
    layout->setLayoutType(type);
    return layout;
}

// A solid panel of the colour covering the whole rectangle.
Layout* colourPanel(const Rect& rect, const Color3B& colour)
{
    Layout* layout = panel(rect.size.width, rect.size.height);
    layout->setPosition(rect.origin);
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(colour);
    return layout;
}

class LayoutTest : public vexel_test::UITest {};

TEST_F(LayoutTest, ANewLayoutKeepsItsSizeAndIsAnchoredAtItsCorner)
{
    Layout* layout = Layout::create();
    EXPECT_TRUE(layout->getContentSize().equals(Size::ZERO));
    EXPECT_EQ(layout->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(layout->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(layout->getLayoutType(), Layout::Type::ABSOLUTE);
    EXPECT_EQ(layout->getDescription(), "Layout");
}

TEST_F(LayoutTest, ChildrenGetTheParameterKindTheLayoutTypeNeeds)
{
    Layout* layout = panel(100, 100, Layout::Type::VERTICAL);
    Widget* a = child(10, 10);
    layout->addChild(a);
    EXPECT_NE(dynamic_cast<LinearLayoutParameter*>(a->getLayoutParameter()), nullptr);
    layout->setLayoutType(Layout::Type::RELATIVE);
    EXPECT_NE(dynamic_cast<RelativeLayoutParameter*>(a->getLayoutParameter()), nullptr);
    layout->addChild(Node::create()); // plain nodes are left alone
}

TEST_F(LayoutTest, LinearManagersStackChildrenWithGravityAndMargins)
{
    struct Case {
        Layout::Type type;
        Gravity secondGravity;
        Margin firstMargin;
        Vec2 first, second;
    } cases[] = {
        {Layout::Type::VERTICAL, Gravity::NONE, Margin(), {25, 280}, {25, 240}},
        {Layout::Type::VERTICAL, Gravity::RIGHT, Margin(), {25, 280}, {75, 240}},
        {Layout::Type::VERTICAL, Gravity::HORIZONTAL_CENTER, Margin(), {25, 280}, {50, 240}},
        {Layout::Type::VERTICAL, Gravity::NONE, Margin(5, 10, 0, 3), {30, 270}, {25, 227}},
        {Layout::Type::HORIZONTAL, Gravity::NONE, Margin(), {25, 80}, {75, 80}},
        {Layout::Type::HORIZONTAL, Gravity::BOTTOM, Margin(), {25, 80}, {75, 20}},
        {Layout::Type::HORIZONTAL, Gravity::VERTICAL_CENTER, Margin(), {25, 80}, {75, 50}},
        {Layout::Type::HORIZONTAL, Gravity::NONE, Margin(5, 10, 7, 0), {30, 70}, {87, 80}},
    };
    for (const Case& c : cases) {
        const bool vertical = c.type == Layout::Type::VERTICAL;
        Layout* layout = vertical ? panel(100, 300, c.type) : panel(300, 100, c.type);
        Widget* a = child(50, 40);
        Widget* b = child(50, 40);
        layout->addChild(a);
        layout->addChild(b);
        a->getLayoutParameter()->setMargin(c.firstMargin);
        static_cast<LinearLayoutParameter*>(b->getLayoutParameter())->setGravity(c.secondGravity);
        layout->forceDoLayout();
        EXPECT_EQ(a->getPosition(), c.first) << int(c.type) << " " << int(c.secondGravity);
        EXPECT_EQ(b->getPosition(), c.second) << int(c.type) << " " << int(c.secondGravity);
    }
}

TEST_F(LayoutTest, LayingOutHappensOnceAtTheNextVisit)
{
    Layout* layout = panel(100, 300, Layout::Type::VERTICAL);
    Widget* a = child(50, 40);
    layout->addChild(a);
    scene->addChild(layout);
    EXPECT_EQ(a->getPosition(), Vec2::ZERO);
    tick();
    EXPECT_EQ(a->getPosition(), Vec2(25, 280));
    layout->setContentSize(Size(100, 200));
    tick();
    EXPECT_EQ(a->getPosition(), Vec2(25, 180));
}

TEST_F(LayoutTest, RelativeManagerResolvesChainsWhateverTheChildOrder)
{
    for (bool siblingFirst : {true, false}) {
        Layout* layout = panel(200, 200, Layout::Type::RELATIVE);
        Widget* a = child(40, 40);
        Widget* b = child(20, 20);
        auto* pa = RelativeLayoutParameter::create();
        pa->setRelativeName("a");
        pa->setAlign(Align::PARENT_CENTER);
        pa->setMargin(Margin(9, 9, 9, 9)); // ignored when centred
        a->setLayoutParameter(pa);
        auto* pb = RelativeLayoutParameter::create();
        pb->setRelativeToWidgetName("a");
        pb->setAlign(Align::BELOW_CENTER);
        pb->setMargin(Margin(0, 5, 0, 0));
        b->setLayoutParameter(pb);
        layout->addChild(siblingFirst ? a : b);
        layout->addChild(siblingFirst ? b : a);
        layout->forceDoLayout();
        EXPECT_EQ(a->getPosition(), Vec2(100, 100));
        EXPECT_EQ(b->getPosition(), Vec2(100, 65)) << siblingFirst; // below a's bottom (80), less 5
    }

    // A missing sibling puts the child at its margins from the origin; a circular one never moves.
    Layout* layout = panel(200, 200, Layout::Type::RELATIVE);
    Widget* lost = child(20, 20);
    auto* pl = RelativeLayoutParameter::create();
    pl->setRelativeToWidgetName("nobody");
    pl->setAlign(Align::RIGHT_OF_TOP);
    pl->setMargin(Margin(3, 4, 0, 0));
    lost->setLayoutParameter(pl);
    Widget* self = child(20, 20);
    self->setPosition(Vec2(7, 7));
    auto* ps = RelativeLayoutParameter::create();
    ps->setRelativeName("self");
    ps->setRelativeToWidgetName("self");
    ps->setAlign(Align::ABOVE_LEFT);
    self->setLayoutParameter(ps);
    layout->addChild(lost);
    layout->addChild(self);
    layout->forceDoLayout();
    EXPECT_EQ(lost->getPosition(), Vec2(3, -4));
    EXPECT_EQ(self->getPosition(), Vec2(7, 7));
}

TEST_F(LayoutTest, BackgroundColourTypesSwapTheirRenderers)
{
    Layout* layout = panel(64, 64);
    layout->setBackGroundColor(Color3B(255, 0, 0));
    layout->setBackGroundColor(Color3B(0, 255, 0), Color3B(0, 0, 255));
    layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    scene->addChild(layout);
    tick();
    EXPECT_TRUE(near(at(32, 32), kRed));
    EXPECT_EQ(layout->getProtectedChildren().size(), 1);

    layout->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
    ASSERT_EQ(layout->getProtectedChildren().size(), 1);
    EXPECT_NE(dynamic_cast<LayerGradient*>(layout->getProtectedChildren().at(0)), nullptr);
    tick();
    EXPECT_TRUE(near(at(32, 62), kGreen, 12)); // the gradient runs down from the start colour
    layout->setBackGroundColorType(Layout::BackGroundColorType::NONE);
    EXPECT_EQ(layout->getProtectedChildren().size(), 0);
    tick();
    EXPECT_TRUE(near(at(32, 32), kBlack));
}

TEST_F(LayoutTest, ABackgroundImageCentresAndStretchesWhenNineSliced)
{
    const std::string file = vexel_test::writeBlockPng("layout-blocks.png", 4);
    Layout* layout = panel(40, 40);
    layout->setPosition(Vec2(12, 12));
    layout->setBackGroundImage(file);
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(Size(12, 12)));
    layout->setBackGroundImage("");
    EXPECT_TRUE(layout->getBackGroundImageTextureSize().equals(Size(12, 12)));
    scene->addChild(layout);
    tick();
    EXPECT_TRUE(near(at(32, 32), vexel_test::kBlockColours[4]));
    EXPECT_TRUE(near(at(14, 14), kBlack)); // unstretched: the corner of the panel stays empty

    layout->setBackGroundImageScale9Enabled(true);
    layout->getBackGroundImage()->getSprite()->getTexture()->setAliasTexParameters();
    tick();
    EXPECT_TRUE(near(at(14, 14), vexel_test::kBlockColours[6]));
    layout->removeBackGroundImage();
    tick();
    EXPECT_TRUE(near(at(32, 32), kBlack));
}

TEST_F(LayoutTest, NestedStencilLayoutsDrawOnlyWhereTheirRectanglesOverlap)
{
    Layout* outer = panel(32, 64);
    outer->setClippingEnabled(true);
    Layout* inner = panel(64, 32);
    inner->setClippingEnabled(true);
    inner->addChild(colourPanel(Rect(0, 0, 64, 64), Color3B(255, 0, 0)));
    outer->addChild(inner);
    scene->addChild(outer);
    tick();
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(50, 10), kBlack)); // outside the outer layout
    EXPECT_TRUE(near(at(10, 50), kBlack)); // outside the inner layout
    EXPECT_EQ(Layout::getCurrentStencilLayer(), -1);

    // Switching to the scissor box drops the stencil node and still clips.
    outer->setClippingType(Layout::ClippingType::SCISSOR);
    inner->setClippingType(Layout::ClippingType::SCISSOR);
    tick();
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(50, 10), kBlack));
    EXPECT_TRUE(near(at(10, 50), kBlack));
    EXPECT_TRUE(inner->getClippingRect().equals(Rect(0, 0, 32, 32)));
}

TEST_F(LayoutTest, StencilLayoutsBeyondTheStencilBitsClipNoMoreAndLogOnce)
{
    LogCapture log;
    Node* parent = scene;
    for (int i = 0; i < 9; ++i) {
        Layout* level = panel(64, 64);
        level->setClippingEnabled(true);
        parent->addChild(level);
        parent = level;
    }
    parent->addChild(colourPanel(Rect(0, 0, 64, 64), Color3B(255, 0, 0)));
    tick(2);
    EXPECT_TRUE(near(at(32, 32), kRed)); // the eight levels that have bits still let it through
    EXPECT_TRUE(log.contains("exceeds the 8 stencil bits"));
    EXPECT_EQ(Layout::getCurrentStencilLayer(), -1);
}

TEST_F(LayoutTest, ScissorRectanglesAreCutToTheClippingParent)
{
    Layout* parent = panel(80, 200);
    parent->setClippingEnabled(true);
    parent->setClippingType(Layout::ClippingType::SCISSOR);
    Layout* inside = panel(100, 50);
    inside->setPosition(Vec2(10, 20));
    inside->setClippingEnabled(true);
    inside->setClippingType(Layout::ClippingType::SCISSOR);
    Layout* below = panel(20, 50);
    below->setPosition(Vec2(5, -10));
    below->setClippingEnabled(true);
    below->setClippingType(Layout::ClippingType::SCISSOR);
    parent->addChild(inside);
    parent->addChild(below);
    scene->addChild(parent);
    tick();
    EXPECT_TRUE(inside->getClippingRect().equals(Rect(10, 20, 70, 50)));
    EXPECT_TRUE(below->getClippingRect().equals(Rect(5, 0, 20, 40)));

    // The rectangle is cached until a size change marks it dirty.
    inside->setPosition(Vec2(0, 0));
    EXPECT_TRUE(inside->getClippingRect().equals(Rect(10, 20, 70, 50)));
    inside->setContentSize(Size(100, 50));
    EXPECT_TRUE(inside->getClippingRect().equals(Rect(0, 0, 80, 50)));
}

TEST_F(LayoutTest, BoxesPresetTheirTypeAndCloneAsLayouts)
{
    HBox* h = HBox::create(Size(30, 20));
    EXPECT_EQ(h->getLayoutType(), Layout::Type::HORIZONTAL);
    EXPECT_TRUE(h->getContentSize().equals(Size(30, 20)));
    EXPECT_EQ(VBox::create()->getLayoutType(), Layout::Type::VERTICAL);
    EXPECT_EQ(RelativeBox::create()->getLayoutType(), Layout::Type::RELATIVE);

    h->setClippingEnabled(true);
    h->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    h->setLoopFocus(true);
    Widget* copy = h->clone();
    auto* layout = dynamic_cast<Layout*>(copy);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(dynamic_cast<HBox*>(copy), nullptr);
    EXPECT_EQ(layout->getLayoutType(), Layout::Type::HORIZONTAL);
    EXPECT_TRUE(layout->isClippingEnabled());
    EXPECT_TRUE(layout->isLoopFocus());
    EXPECT_EQ(layout->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
}

// ---- Focus

class LayoutFocusTest : public vexel_test::UITest {
protected:
    void SetUp() override
    {
        vexel_test::UITest::SetUp();
        listener = EventListenerFocus::create();
        listener->onFocusChanged = [this](Widget*, Widget*) { ++events; };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override
    {
        Widget::enableDpadNavigation(false);
        director->getEventDispatcher()->removeEventListener(listener);
        vexel_test::UITest::TearDown();
    }

    // A row of `count` 10 x 10 widgets in a horizontal layout.
    Layout* row(int count, Widget** widgets)
    {
        Layout* layout = panel(10.0f * count, 10, Layout::Type::HORIZONTAL);
        for (int i = 0; i < count; ++i) {
            widgets[i] = child(10, 10);
            layout->addChild(widgets[i]);
        }
        return layout;
    }

    EventListenerFocus* listener = nullptr;
    int events = 0;
};

TEST_F(LayoutFocusTest, RightStepsThroughARowAndStopsOrWrapsAtTheEnd)
{
    Widget* w[3];
    Layout* layout = row(3, w);
    scene->addChild(layout);
    tick();
    w[0]->requestFocus();
    events = 0;

    EXPECT_EQ(w[0]->findNextFocusedWidget(Widget::FocusDirection::RIGHT, w[0]), w[1]);
    EXPECT_TRUE(w[1]->isFocused());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(w[1]->findNextFocusedWidget(Widget::FocusDirection::RIGHT, w[1]), w[2]);
    EXPECT_EQ(w[2]->findNextFocusedWidget(Widget::FocusDirection::RIGHT, w[2]), w[2]);
    EXPECT_EQ(events, 2);

    layout->setLoopFocus(true);
    EXPECT_EQ(w[2]->findNextFocusedWidget(Widget::FocusDirection::RIGHT, w[2]), w[0]);
    EXPECT_EQ(w[0]->findNextFocusedWidget(Widget::FocusDirection::LEFT, w[0]), w[2]);
    EXPECT_EQ(events, 4);
}

TEST_F(LayoutFocusTest, FocusDisabledChildrenAreSkippedWithoutEvents)
{
    Widget* w[3];
    Layout* layout = row(3, w);
    w[1]->setFocusEnabled(false);
    scene->addChild(layout);
    tick();
    w[0]->requestFocus();
    events = 0;
    EXPECT_EQ(w[0]->findNextFocusedWidget(Widget::FocusDirection::RIGHT, w[0]), w[2]);
    EXPECT_EQ(events, 1);
}

TEST_F(LayoutFocusTest, CrossMovesClimbToTheEnclosingLayoutAndEnterNestedOnesNearestFirst)
{
    // A column: a single widget on top, then a row of two.
    Layout* column = panel(20, 20, Layout::Type::VERTICAL);
    Widget* top = child(10, 10);
    column->addChild(top);
    Widget* w[2];
    Layout* bottomRow = row(2, w);
    column->addChild(bottomRow);
    scene->addChild(column);
    tick();

    w[1]->requestFocus();
    EXPECT_EQ(w[1]->findNextFocusedWidget(Widget::FocusDirection::UP, w[1]), top);
    EXPECT_TRUE(top->isFocused());

    // Back down into the row: the child nearest to the top widget gets the focus.
    Widget* entered = top->findNextFocusedWidget(Widget::FocusDirection::DOWN, top);
    EXPECT_EQ(entered, w[0]);
    EXPECT_TRUE(w[0]->isFocused());
}

TEST_F(LayoutFocusTest, ADeepChainOfNestedLayoutsIsPlacedClippedAndPassesTheFocusThrough)
{
    // A column: a widget on top, then a chain of 64 x 32 scissor-clipping boxes, each the only
    // layout in the one before; the innermost holds a widget and, below it, a red panel twice its
    // height that only its clipping keeps inside it.
    constexpr int kDepth = 3000;
    Layout* column = panel(64, 64, Layout::Type::VERTICAL);
    Widget* outer = child(64, 16);
    column->addChild(outer);
    std::vector<Layout*> chain;
    Layout* last = column;
    for (int i = 0; i < kDepth; ++i) {
        Layout* box = panel(64, 32, Layout::Type::VERTICAL);
        box->setClippingType(Layout::ClippingType::SCISSOR);
        box->setClippingEnabled(true);
        last->addChild(box);
        chain.push_back(box);
        last = box;
    }
    Widget* inner = child(64, 8);
    last->addChild(inner);
    Layout* red = colourPanel(Rect(0, 0, 64, 64), Color3B(255, 0, 0));
    red->setFocusEnabled(false);
    last->addChild(red);
    scene->addChild(column);
    tick();

    EXPECT_TRUE(chain.front()->getPosition().equals(Vec2(0, 16)));
    EXPECT_TRUE(chain[kDepth / 2]->getPosition().equals(Vec2::ZERO));
    EXPECT_TRUE(last->convertToWorldSpace(Vec2::ZERO).equals(Vec2(0, 16)));
    EXPECT_TRUE(inner->convertToWorldSpace(Vec2::ZERO).equals(Vec2(0, 40)));
    EXPECT_TRUE(last->getClippingRect().equals(Rect(0, 16, 64, 32)));
    EXPECT_TRUE(near(at(32, 30), kRed));
    EXPECT_TRUE(near(at(32, 8), kBlack)); // the red panel reaches here, outside its box

    // Down from the top widget through every box to the innermost widget, and up again.
    outer->requestFocus();
    events = 0;
    EXPECT_EQ(outer->findNextFocusedWidget(Widget::FocusDirection::DOWN, outer), inner);
    EXPECT_TRUE(inner->isFocused());
    EXPECT_EQ(inner->findNextFocusedWidget(Widget::FocusDirection::UP, inner), outer);
    EXPECT_TRUE(outer->isFocused());
    EXPECT_FALSE(inner->isFocused());
    EXPECT_EQ(events, 2);
}

TEST_F(LayoutFocusTest, FocusHandedIntoLayoutsWithNothingToFocusStaysWhereItWas)
{
    // Before, the innermost empty layout handed the move back to its parent, which handed it in
    // again, until the stack ran out.
    LogCapture log;
    Layout* column = panel(20, 40, Layout::Type::VERTICAL);
    Widget* top = child(10, 10);
    column->addChild(top);
    Layout* last = column;
    for (int i = 0; i < 3; ++i) {
        Layout* box = panel(20, 10, Layout::Type::VERTICAL);
        last->addChild(box);
        last = box;
    }
    scene->addChild(column);
    tick();
    top->requestFocus();
    events = 0;
    EXPECT_EQ(top->findNextFocusedWidget(Widget::FocusDirection::DOWN, top), top);
    EXPECT_TRUE(top->isFocused());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(log.contains("found no widget to take the focus"));
}

TEST_F(LayoutFocusTest, TheDpadKeysMoveTheFocusOnRelease)
{
    Widget* w[3];
    scene->addChild(row(3, w));
    tick();
    w[0]->requestFocus();
    Widget::enableDpadNavigation(true);
    EventKeyboard other(static_cast<EventKeyboard::KeyCode>(100), false);
    director->getEventDispatcher()->dispatchEvent(&other);
    EXPECT_TRUE(w[0]->isFocused());
    EventKeyboard right(static_cast<EventKeyboard::KeyCode>(160), false);
    director->getEventDispatcher()->dispatchEvent(&right);
    EXPECT_TRUE(w[1]->isFocused());
    EXPECT_EQ(Widget::getFocusNavigationController()->getTrackedWidget(), w[1]);

    // A director's restart drops every listener: the navigation enabled again listens again.
    director->getEventDispatcher()->removeAllEventListeners();
    Widget::enableDpadNavigation(true);
    director->getEventDispatcher()->dispatchEvent(&right);
    EXPECT_TRUE(w[2]->isFocused());
}

} // namespace
