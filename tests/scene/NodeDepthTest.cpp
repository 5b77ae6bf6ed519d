#include <gtest/gtest.h>

#include <vector>

#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXLimits.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtectedNode.h"
#include "tests/renderer/LogCapture.h"
#include "tests/scene/SceneTestSupport.h"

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

namespace {

class NodeWalkTest : public vexel_test::RunningSceneTest {
protected:
    void TearDown() override
    {
        vexel::setLogSink(nullptr);
        RunningSceneTest::TearDown();
    }

    // A plain node that notes its enter and exit callbacks (which run before its children's).
    Node* plain(const std::string& label)
    {
        Node* node = Node::create();
        node->setOnEnterCallback([this, label] { journal.push_back("pre " + label); });
        node->setOnExitCallback([this, label] { journal.push_back("pre-exit " + label); });
        return node;
    }

    std::vector<std::string> journal;
};

uintptr_t frameAddress()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

} // namespace

// Nodes that run Node's own code are walked in a loop, the others through their own calls: the
// order of every callback and draw is the nested one, whatever the mix.
TEST_F(NodeWalkTest, MixedTreesAreEnteredDrawnAndLeftInTheNestedOrder)
{
    using vexel_test::JournalNode;
    Node* root = plain("root");
    JournalNode* a = JournalNode::create("a", &journal);
    Node* a1 = plain("a1");
    JournalNode* a11 = JournalNode::create("a11", &journal);
    ProtectedNode* p = ProtectedNode::create();
    p->setOnEnterCallback([this] { journal.push_back("pre p"); });
    p->setOnExitCallback([this] { journal.push_back("pre-exit p"); });
    Node* p1 = plain("p1");
    JournalNode* pp = JournalNode::create("pp", &journal);
    JournalNode* behind = JournalNode::create("behind", &journal);
    Node* b = plain("b");
    JournalNode* b1 = JournalNode::create("b1", &journal);
    root->addChild(a);
    a->addChild(a1);
    a1->addChild(a11);
    root->addChild(p);
    p->addChild(p1);
    p->addProtectedChild(pp);
    root->addChild(b);
    b->addChild(b1);
    b->addChild(behind, -1);

    scene->addChild(root);
    // Entered in list order (Z sorts only for drawing), then told the scene's transition is over.
    EXPECT_EQ(journal, (std::vector<std::string>{"pre root", "pre a1", "enter a11", "enter a", "pre p", "pre p1",
                                                 "enter pp", "pre b", "enter b1", "enter behind", "finish a11",
                                                 "finish a", "finish pp", "finish b1", "finish behind"}));
    journal.clear();
    tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw a", "draw a11", "draw pp", "draw behind", "draw b1"}));
    journal.clear();
    root->retain();
    scene->removeChild(root);
    EXPECT_EQ(journal, (std::vector<std::string>{"exitStart a11", "exitStart a", "exitStart pp", "exitStart behind",
                                                 "exitStart b1", "pre-exit root", "pre-exit a1", "exit a11", "exit a",
                                                 "pre-exit p", "pre-exit p1", "exit pp", "pre-exit b", "exit behind",
                                                 "exit b1", "cleanup a11", "cleanup a", "cleanup pp",
                                                 "cleanup behind", "cleanup b1"}));
    root->release();
}

// As deep as the limit: entering, drawing, leaving and letting go of a chain of plain nodes, or of
// protected nodes each the protected child of the one above, take no more of the native stack at
// the bottom than at the top, and a callback at the bottom runs.
TEST_F(NodeWalkTest, ChainsAsDeepAsTheLimitAreWalkedInLoops)
{
    for (bool protectedChain : {false, true}) {
        SCOPED_TRACE(protectedChain ? "protected nodes" : "plain nodes");
        journal.clear();
        Node* top = protectedChain ? static_cast<Node*>(ProtectedNode::create()) : Node::create();
        top->retain();
        Node* last = top;
        for (int level = 3; level < limits::kMaxNodeDepth; ++level) {
            Node* node = protectedChain ? static_cast<Node*>(ProtectedNode::create()) : Node::create();
            if (protectedChain) {
                static_cast<ProtectedNode*>(last)->addProtectedChild(node);
            } else {
                last->addChild(node);
            }
            last = node;
        }
        auto* leaf = vexel_test::JournalNode::create("leaf", &journal);
        uintptr_t entered = 0;
        leaf->setOnEnterCallback([&entered] { entered = frameAddress(); });
        last->addChild(leaf);
        EXPECT_EQ(leaf->getTreeLevel(), limits::kMaxNodeDepth - 1);

        const uintptr_t here = frameAddress();
        scene->addChild(top);
        ASSERT_NE(entered, 0u);
        EXPECT_LT(here - entered, 64u * 1024) << "the walk to the bottom nested calls once a level";
        EXPECT_EQ(leaf->getTreeLevel(), limits::kMaxNodeDepth);
        tick();
        scene->removeChild(top);
        EXPECT_EQ(journal, (std::vector<std::string>{"enter leaf", "finish leaf", "draw leaf", "exitStart leaf",
                                                     "exit leaf", "cleanup leaf"}));
        top->release();
    }
}

// Classes with walks of their own nest a call a level; deeper than the stack holds them, the walk
// leaves out what lies below rather than overflow it. Nodes holding nodes (a clipping node's
// stencil, the next one's stencil and so on) are let go of in a loop however long the chain.
TEST_F(NodeWalkTest, ChainsOfNodesWithWalksOfTheirOwnEndWithinTheStack)
{
    Node* top = vexel_test::JournalNode::create("top", &journal);
    top->retain();
    Node* last = top;
    for (int level = 3; level <= limits::kMaxNodeDepth; ++level) {
        Node* node = vexel_test::JournalNode::create("n", &journal);
        last->addChild(node);
        last = node;
    }
    scene->addChild(top);
    tick();
    scene->removeChild(top);
    top->release();

    ClippingNode* first = ClippingNode::create();
    first->retain();
    ClippingNode* link = first;
    for (int i = 0; i < 20000; ++i) {
        ClippingNode* next = ClippingNode::create();
        next->addChild(Node::create());
        link->setStencil(next);
        link = next;
    }
    first->addChild(Node::create());
    scene->addChild(first);
    tick();
    scene->removeChild(first);
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    first->release();
}
