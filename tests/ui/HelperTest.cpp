#include <gtest/gtest.h>

#include <string>

#include "tests/ui/UITestSupport.h"
#include "vexel/core/VXLimits.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXLayoutParameter.h"
#include "vexel/ui/VXWidget.h"

using namespace vexel;
using vexel::ui::Helper;
using vexel::ui::LayoutParameter;
using vexel::ui::LinearLayoutParameter;
using vexel::ui::Margin;
using vexel::ui::RelativeLayoutParameter;
using vexel::ui::Widget;

namespace {

TEST(Helper, CutsUtf8TextByCharacters)
{
    // Characters of 1, 2, 3 and 1 bytes.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC" "b";
    struct Case {
        size_t start, length;
        std::string expected;
    } cases[] = {
        {1, 2, "\xC3\xA9\xE2\x82\xAC"},
        {0, 10, text},
        {0, std::string::npos, text},
        {3, 1, "b"},
        {4, 1, ""},
        {9, 1, ""},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::getSubStringOfUTF8String(text, c.start, c.length), c.expected) << c.start << "+" << c.length;
    }
    EXPECT_EQ(Helper::getSubStringOfUTF8String("ab\x80" "cd", 0, 2), ""); // a stray continuation byte
    EXPECT_EQ(Helper::getSubStringOfUTF8String("", 0, 2), "");
}

TEST(Helper, ClampsCapInsetsToTheTexture)
{
    EXPECT_TRUE(Helper::restrictCapInsetRect(Rect(2, 3, 50, 10), Size(40, 40)).equals(Rect(0, 3, 0, 10)));
    EXPECT_TRUE(Helper::restrictCapInsetRect(Rect(2, 3, 10, 50), Size(40, 40)).equals(Rect(2, 0, 10, 0)));
    EXPECT_TRUE(Helper::restrictCapInsetRect(Rect(2, 3, 10, 10), Size(40, 40)).equals(Rect(2, 3, 10, 10)));
}

class HelperSceneTest : public vexel_test::UITest {};

TEST_F(HelperSceneTest, SeeksWidgetsThroughWidgetChildrenOnly)
{
    Widget* root = Widget::create();
    Widget* child = Widget::create();
    Widget* grandchild = Widget::create();
    grandchild->setName("deep");
    grandchild->setTag(5);
    grandchild->setActionTag(77);
    child->addChild(grandchild);
    root->addChild(child);
    Node* plain = Node::create();
    Widget* hidden = Widget::create();
    hidden->setName("behind a node");
    plain->addChild(hidden);
    root->addChild(plain);

    EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), grandchild);
    EXPECT_EQ(Helper::seekWidgetByTag(root, 5), grandchild);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 77), grandchild);
    EXPECT_EQ(Helper::seekWidgetByName(root, "behind a node"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "deep"), nullptr);
    root->setName("deep");
    EXPECT_EQ(Helper::seekWidgetByName(root, "deep"), root);
}

// Pre-order in child order: a match below an earlier child wins over a later child; and a chain of
// widgets as deep as a node tree may be is searched to its tip.
TEST_F(HelperSceneTest, SeeksDepthFirstInChildOrderDownAChainOfAnyDepth)
{
    Widget* root = Widget::create();
    Widget* first = Widget::create();
    Widget* below = Widget::create();
    Widget* second = Widget::create();
    below->setName("twin");
    second->setName("twin");
    first->addChild(below);
    root->addChild(first);
    root->addChild(second);
    EXPECT_EQ(Helper::seekWidgetByName(root, "twin"), below);

    Widget* top = Widget::create();
    Widget* tip = top;
    for (int level = 1; level < limits::kMaxNodeDepth; ++level) {
        Widget* next = Widget::create();
        tip->addChild(next);
        tip = next;
    }
    ASSERT_EQ(top->getSubtreeHeight(), limits::kMaxNodeDepth);
    tip->setName("tip");
    tip->setTag(9);
    tip->setActionTag(90);
    EXPECT_EQ(Helper::seekWidgetByName(top, "tip"), tip);
    EXPECT_EQ(Helper::seekWidgetByTag(top, 9), tip);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(top, 90), tip);
    EXPECT_EQ(Helper::seekWidgetByName(top, "nowhere"), nullptr);
}

TEST_F(HelperSceneTest, ConvertsABoxToFrameCoordinatesWithYDown)
{
    Node* node = Node::create();
    node->setContentSize(Size(20, 10));
    node->setPosition(Vec2(5, 40));
    scene->addChild(node);
    const Rect box = Helper::convertBoundingBoxToScreen(node);
    EXPECT_TRUE(box.equals(Rect(5, 14, 20, 10))) << box.origin.x << "," << box.origin.y;
}

TEST(LayoutParameter, ClonesKeepTheirKindAndCopyOnlyWhatTheKindsShare)
{
    auto* relative = RelativeLayoutParameter::create();
    relative->setMargin(Margin(1, 2, 3, 4));
    relative->setAlign(RelativeLayoutParameter::RelativeAlign::BELOW_CENTER);
    relative->setRelativeName("a");
    relative->setRelativeToWidgetName("b");
    relative->_put = true;
    auto* copy = dynamic_cast<RelativeLayoutParameter*>(relative->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->getMargin().equals(Margin(1, 2, 3, 4)));
    EXPECT_EQ(copy->getAlign(), RelativeLayoutParameter::RelativeAlign::BELOW_CENTER);
    EXPECT_EQ(copy->getRelativeName(), "a");
    EXPECT_EQ(copy->getRelativeToWidgetName(), "b");
    EXPECT_FALSE(copy->_put);

    auto* linear = LinearLayoutParameter::create();
    EXPECT_TRUE(linear->getMargin().equals(Margin()));
    linear->setGravity(LinearLayoutParameter::LinearGravity::BOTTOM);
    linear->copyProperties(relative);
    EXPECT_TRUE(linear->getMargin().equals(Margin(1, 2, 3, 4)));
    EXPECT_EQ(linear->getGravity(), LinearLayoutParameter::LinearGravity::BOTTOM);
    EXPECT_EQ(LayoutParameter::create()->clone()->getLayoutType(), LayoutParameter::Type::NONE);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace
