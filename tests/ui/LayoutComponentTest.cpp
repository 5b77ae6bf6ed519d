#include <gtest/gtest.h>

#include "tests/ui/UITestSupport.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXLayoutComponent.h"

using namespace vexel;
using vexel::ui::Helper;
using vexel::ui::LayoutComponent;
using HEdge = LayoutComponent::HorizontalEdge;
using VEdge = LayoutComponent::VerticalEdge;

namespace {

class LayoutComponentTest : public vexel_test::UITest {
protected:
    // An owner of `size` with anchor `anchor` under a parent of `parentSize`.
    LayoutComponent* pinned(const Size& parentSize, const Size& size, const Vec2& anchor)
    {
        parent = Node::create();
        parent->setContentSize(parentSize);
        owner = Node::create();
        owner->setContentSize(size);
        owner->setAnchorPoint(anchor);
        parent->addChild(owner);
        return LayoutComponent::bindLayoutComponent(owner);
    }
    Node* parent = nullptr;
    Node* owner = nullptr;
};

TEST_F(LayoutComponentTest, SettingThePositionRecordsPercentagesAndMargins)
{
    LayoutComponent* c = pinned(Size(400, 300), Size(100, 50), Vec2(0.5f, 0.5f));
    EXPECT_EQ(LayoutComponent::bindLayoutComponent(owner), c); // one per node
    c->setPosition(Vec2(150, 100));
    EXPECT_FLOAT_EQ(c->getPositionPercentX(), 0.375f);
    EXPECT_NEAR(c->getPositionPercentY(), 1.0f / 3, 1e-5);
    EXPECT_EQ(c->getLeftMargin(), 100);
    EXPECT_EQ(c->getRightMargin(), 200);
    EXPECT_EQ(c->getBottomMargin(), 75);
    EXPECT_EQ(c->getTopMargin(), 175);

    // Moving the anchor keeps the owner in place on screen.
    c->setAnchorPosition(Vec2(0, 0));
    EXPECT_EQ(owner->getPosition(), Vec2(100, 75));
}

TEST_F(LayoutComponentTest, RefreshPinsTheOwnerToTheChosenEdges)
{
    LayoutComponent* c = pinned(Size(500, 300), Size(100, 50), Vec2(0.5f, 0.5f));
    c->setHorizontalEdge(HEdge::RIGHT);
    c->setRightMargin(20);
    c->setVerticalEdge(VEdge::TOP);
    c->setTopMargin(10);
    c->refreshLayout();
    EXPECT_EQ(owner->getPosition(), Vec2(430, 265));

    // Stretched between margins of 10 and 30.
    LayoutComponent* s = pinned(Size(100, 100), Size(20, 20), Vec2(0, 0));
    s->setHorizontalEdge(HEdge::CENTER);
    s->setStretchWidthEnabled(true);
    s->setLeftMargin(10);
    s->setRightMargin(30);
    s->setVerticalEdge(VEdge::CENTER);
    s->setStretchHeightEnabled(true);
    s->setBottomMargin(5);
    s->setTopMargin(25);
    s->refreshLayout();
    EXPECT_EQ(owner->getContentSize().width, 60);
    EXPECT_EQ(owner->getPositionX(), 10);
    EXPECT_EQ(owner->getContentSize().height, 70);
    EXPECT_EQ(owner->getPositionY(), 5);
    parent->setContentSize(Size(30, 100));
    s->refreshLayout();
    EXPECT_EQ(owner->getContentSize().width, 0);

    // Percent only: the edge pin is ignored.
    s->setHorizontalEdge(HEdge::LEFT);
    s->setPercentOnlyEnabled(true);
    owner->setPositionX(7);
    s->refreshLayout();
    EXPECT_EQ(owner->getPositionX(), 7);
}

TEST_F(LayoutComponentTest, InactiveOrParentlessComponentsAndZeroParentsChangeNothing)
{
    LayoutComponent* c = pinned(Size(0, 100), Size(10, 10), Vec2(0, 0));
    c->setPositionPercentXEnabled(true);
    c->setPosition(Vec2(40, 20));
    EXPECT_EQ(c->getPositionPercentX(), 0);
    EXPECT_EQ(owner->getPositionX(), 0);

    c->setActiveEnabled(false);
    parent->setContentSize(Size(200, 200));
    c->setPercentWidth(0.5f); // a setter still acts
    c->setPositionPercentX(0.9f);
    owner->setPositionX(3);
    c->refreshLayout();
    EXPECT_EQ(owner->getPositionX(), 3);

    Node* lonely = Node::create();
    LayoutComponent* alone = LayoutComponent::bindLayoutComponent(lonely);
    alone->setPercentWidthEnabled(true);
    alone->setPercentWidth(0.5f);
    alone->refreshLayout();
    EXPECT_EQ(lonely->getContentSize().width, 0);
    EXPECT_EQ(LayoutComponent::bindLayoutComponent(nullptr), nullptr);
}

TEST_F(LayoutComponentTest, StretchAndPercentWidthExcludeEachOther)
{
    LayoutComponent* c = pinned(Size(100, 100), Size(10, 10), Vec2(0, 0));
    c->setPercentWidthEnabled(true);
    c->setStretchWidthEnabled(true);
    EXPECT_FALSE(c->isPercentWidthEnabled());
    c->setPercentWidthEnabled(true);
    EXPECT_FALSE(c->isStretchWidthEnabled());
    c->setUsingPercentContentSize(true);
    EXPECT_TRUE(c->getUsingPercentContentSize());
}

TEST_F(LayoutComponentTest, TheLayoutPassWalksDownThroughComponentsAndCanBeSwitchedOff)
{
    LayoutComponent* c = pinned(Size(200, 200), Size(100, 100), Vec2(0, 0));
    Node* grandchild = Node::create();
    grandchild->setContentSize(Size(10, 10));
    owner->addChild(grandchild);
    LayoutComponent* inner = LayoutComponent::bindLayoutComponent(grandchild);
    inner->setPercentWidthEnabled(true);
    inner->setPercentWidth(0.5f);
    EXPECT_EQ(grandchild->getContentSize().width, 50);

    c->setPercentWidthEnabled(true);
    c->setPercentWidth(1.0f); // the owner becomes 200 wide
    Helper::changeLayoutSystemActiveState(false);
    c->refreshLayout();
    EXPECT_EQ(grandchild->getContentSize().width, 50);
    Helper::changeLayoutSystemActiveState(true);
    c->refreshLayout();
    EXPECT_EQ(grandchild->getContentSize().width, 100);
}

} // namespace
