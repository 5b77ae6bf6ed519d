#include <gtest/gtest.h>

#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXLimits.h"
#include "vexel/scene/VXNode.h"
#include "tests/renderer/LogCapture.h"

using namespace vexel;

namespace {

class NodeDepthTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

// A chain of `count` nodes, each the child of the one before; the first is retained for the caller.
// Built child first (each new node takes the chain so far) or parent first (each new node goes
// under the last).
Node* buildChain(int count, bool parentFirst, Node** deepest = nullptr)
{
    Node* top = Node::create();
    top->retain();
    Node* last = top;
    for (int i = 1; i < count; ++i) {
        Node* node = Node::create();
        if (parentFirst) {
            last->addChild(node);
            last = node;
        } else {
            node->addChild(top);
            top->release();
            top = node;
            top->retain();
        }
    }
    if (deepest) {
        Node* node = top;
        while (!node->getChildren().empty()) node = node->getChildren().at(0);
        *deepest = node;
    }
    return top;
}

} // namespace

TEST_F(NodeDepthTest, ChainsGrowEitherWayUpToTheDepthLimitAndNoFurther)
{
    for (bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst ? "parent first" : "child first");
        Node* deepest = nullptr;
        Node* chain = buildChain(limits::kMaxNodeDepth, parentFirst, &deepest);
        EXPECT_EQ(chain->getSubtreeHeight(), limits::kMaxNodeDepth);
        EXPECT_EQ(deepest->getTreeLevel(), limits::kMaxNodeDepth);
        EXPECT_EQ(deepest->getSubtreeHeight(), 1);
        EXPECT_TRUE(Node::levelsFitUnder(deepest->getParent(), 1));
        EXPECT_FALSE(Node::levelsFitUnder(deepest, 1));

        LogCapture logs;
        Node* extra = Node::create();
        EXPECT_FALSE(Node::subtreeFitsUnder(deepest, extra));
        deepest->addChild(extra);
        EXPECT_EQ(extra->getParent(), nullptr);
        Node* root = Node::create();
        root->addChild(chain);
        EXPECT_EQ(chain->getParent(), nullptr);
        EXPECT_EQ(LogCapture::lines().size(), 2u);
        EXPECT_TRUE(logs.contains("Node::addChild: tree depth " + std::to_string(limits::kMaxNodeDepth + 1) +
                                  " is over the limit of " + std::to_string(limits::kMaxNodeDepth)));

        // Taking the top node off leaves room for one level more below.
        Node* second = chain->getChildren().at(0);
        second->retain();
        chain->removeChild(second);
        EXPECT_EQ(chain->getSubtreeHeight(), 1);
        EXPECT_EQ(second->getSubtreeHeight(), limits::kMaxNodeDepth - 1);
        EXPECT_EQ(deepest->getTreeLevel(), limits::kMaxNodeDepth - 1);
        deepest->addChild(extra);
        EXPECT_EQ(extra->getParent(), deepest);
        EXPECT_EQ(second->getSubtreeHeight(), limits::kMaxNodeDepth);
        chain->release();
        second->release();
    }
}

TEST_F(NodeDepthTest, HeightsAndLevelsFollowMovesAndRemovals)
{
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    a->addChild(b);
    b->addChild(c);
    EXPECT_EQ(a->getSubtreeHeight(), 3);
    EXPECT_EQ(c->getTreeLevel(), 3);
    // A branch of its own under c, then c's subtree moved to the top.
    c->addChild(d);
    EXPECT_EQ(a->getSubtreeHeight(), 4);
    EXPECT_EQ(d->getTreeLevel(), 4);
    c->retain();
    b->removeChild(c);
    a->addChild(c);
    c->release();
    EXPECT_EQ(a->getSubtreeHeight(), 3);
    EXPECT_EQ(b->getSubtreeHeight(), 1);
    EXPECT_EQ(d->getTreeLevel(), 3);
    EXPECT_TRUE(Node::subtreeFitsUnder(nullptr, a));
    EXPECT_FALSE(Node::subtreeFitsUnder(nullptr, nullptr));
    EXPECT_FALSE(Node::levelsFitUnder(nullptr, -1));
}
