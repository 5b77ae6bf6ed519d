#include "tests/support/DirectorGLTest.h"

#include "vexel/core/VXCArray.h"
#include "vexel/scene/VXParallaxNode.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

using vexel::Node;
using vexel::ParallaxNode;
using vexel::Vec2;
using vexel_test::DirectorGLTest;

TEST_F(DirectorGLTest, ParallaxChildrenMoveByTheirRatios)
{
    vexel::Scene* scene = vexel::Scene::create();
    director->runWithScene(scene);
    ParallaxNode* parallax = ParallaxNode::create();
    scene->addChild(parallax);
    parallax->setPosition(100, 0);
    Node* half = Node::create();
    Node* fixed = Node::create();
    parallax->addChild(half, 0, Vec2(0.5f, 1), Vec2(10, 0));
    parallax->addChild(fixed, 1, Vec2(1, 1), Vec2(3, 4));
    EXPECT_EQ(half->getPosition(), Vec2(-40, 0));
    tick();
    parallax->setPosition(200, 0);
    tick();
    EXPECT_EQ(half->getPosition(), Vec2(-90, 0));
    EXPECT_EQ(fixed->getPosition(), Vec2(3, 4));
    // An ancestor's move counts as well.
    scene->setPosition(0, 20);
    tick();
    EXPECT_EQ(half->getPosition(), Vec2(-90, 0));
    EXPECT_EQ(fixed->getPosition(), Vec2(3, 4));
    scene->setPosition(0, 0);

    // Children without a ratio are not added; removal drops the child's ratio.
    parallax->addChild(Node::create(), 0, 7);
    parallax->Node::addChild(Node::create(), 0, std::string("plain")); // the base form, past the parallax
    EXPECT_EQ(parallax->getChildrenCount(), 3);
    parallax->removeChild(half, true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 1);
    parallax->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(parallax->getParallaxArray()->count, 0);
    EXPECT_EQ(parallax->getChildrenCount(), 0);
}

TEST_F(DirectorGLTest, FirstParallaxVisitPlacesChildrenAddedBeforeTheNodeMoved)
{
    vexel::Scene* scene = vexel::Scene::create();
    director->runWithScene(scene);
    ParallaxNode* parallax = ParallaxNode::create();
    scene->addChild(parallax);
    Node* child = Node::create();
    parallax->addChild(child, 0, Vec2(2, 2), Vec2(0, 0));
    child->setPosition(5, 5); // moved by hand; the first visit places it again
    tick();
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    child->setPosition(5, 5);
    tick(); // the position did not change: the child stays where it was put
    EXPECT_EQ(child->getPosition(), Vec2(5, 5));
}
