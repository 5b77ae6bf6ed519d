// The edges a draw follows besides the children (a grid's target, a clipping node's stencil, a
// transition's scenes; a render texture's sprite in RenderTextureTest): none closes a loop, and what a frame draws
// through them stays bounded, whether the loop is asked for at once or made later by addChild.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/scene/SceneTestSupport.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/scene/VXNodeGrid.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXTransition.h"

using namespace vexel;

namespace {

// Counts its draws.
class CountingNode : public Node {
public:
    static CountingNode* create()
    {
        auto* node = new CountingNode();
        node->autorelease();
        return node;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { ++draws; }
    int draws = 0;
};

class DrawEdgeTest : public vexel_test::RunningSceneTest {
protected:
    int linesContaining(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : LogCapture::lines()) count += line.find(text) != std::string::npos;
        return count;
    }
};

} // namespace

TEST_F(DrawEdgeTest, AGridNodeRefusesItselfOrAnAncestorAsItsTargetAndALoopMadeLaterDrawsOnce)
{
    LogCapture logs;
    NodeGrid* grid = NodeGrid::create();
    Node* holder = Node::create();
    holder->addChild(grid);
    scene->addChild(holder);
    for (Node* target : {static_cast<Node*>(grid), holder, static_cast<Node*>(scene)}) {
        grid->setTarget(target);
        EXPECT_EQ(grid->getTarget(), nullptr);
    }
    EXPECT_EQ(linesContaining("NodeGrid::setTarget"), 3);

    // A target below the grid, then made its parent: the visit comes back to the grid through it.
    CountingNode* target = CountingNode::create();
    grid->addChild(target);
    grid->setTarget(target);
    ASSERT_EQ(grid->getTarget(), target);
    target->retain();
    grid->removeChild(target);
    holder->removeChild(grid);
    holder->addChild(target);
    target->addChild(grid);
    target->release();
    const size_t before = LogCapture::lines().size();
    tick();
    tick();
    // Each frame: once below its parent, once as the grid's target, which goes no further.
    EXPECT_EQ(target->draws, 4);
    EXPECT_EQ(LogCapture::lines().size(), before + 1);
    EXPECT_EQ(linesContaining("NodeGrid: what it draws leads back to it"), 1);
    // The loop holds itself too: broken here.
    grid->setTarget(nullptr);
}

TEST_F(DrawEdgeTest, AClippingNodeRefusesAnAncestorOrADescendantAsItsStencil)
{
    LogCapture logs;
    ClippingNode* clip = ClippingNode::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    clip->addChild(child);
    child->addChild(grandchild);
    Node* holder = Node::create();
    holder->addChild(clip);
    scene->addChild(holder);
    for (Node* stencil : {holder, child, grandchild}) {
        clip->setStencil(stencil);
        EXPECT_EQ(clip->getStencil(), nullptr);
    }
    EXPECT_EQ(linesContaining("ClippingNode::setStencil"), 3);
    tick();
}

// The chain of the issue: each clipping node's stencil its own child, asked for at once (refused
// at every level), or made later by addChild (each level drawn once a frame, not twice as often as
// the level above).
TEST_F(DrawEdgeTest, AChainOfClippingNodesWhoseStencilsAreTheirChildrenDrawsEachNodeOnce)
{
    constexpr int kLevels = 12;
    for (bool later : {false, true}) {
        SCOPED_TRACE(later ? "made later" : "asked at once");
        LogCapture logs;
        std::vector<ClippingNode*> chain;
        for (int i = 0; i < kLevels; ++i) chain.push_back(ClippingNode::create());
        CountingNode* leaf = CountingNode::create();
        for (int i = 0; i < kLevels; ++i) {
            Node* below = i + 1 < kLevels ? static_cast<Node*>(chain[i + 1]) : leaf;
            if (later) {
                chain[i]->setStencil(below);
                chain[i]->addChild(below);
            } else {
                chain[i]->addChild(below);
                chain[i]->setStencil(below);
            }
        }
        Node* top = Node::create();
        top->addChild(chain[0]);
        scene->addChild(top);
        tick();
        EXPECT_LE(leaf->draws, 2);
        EXPECT_GE(leaf->draws, 1);
        if (!later) EXPECT_EQ(linesContaining("ClippingNode::setStencil"), kLevels);
        top->removeFromParent();
    }
}

TEST_F(DrawEdgeTest, ATransitionRefusesToShowItself)
{
    LogCapture logs;
    Scene* target = Scene::create();
    TransitionScene* first = TransitionScene::create(1.0f, target);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->initWithDuration(1.0f, first));
    // A second transition into the first, then the first re-made into the second: a loop.
    TransitionScene* second = TransitionScene::create(1.0f, first);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->initWithDuration(1.0f, second));
    EXPECT_EQ(linesContaining("a transition cannot switch to or from itself"), 2);
}
