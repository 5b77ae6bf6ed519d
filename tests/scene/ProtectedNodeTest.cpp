#include "tests/support/DirectorGLTest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/scene/ColorQuadNode.h"
#include "tests/scene/SceneTestSupport.h"
#include "vexel/scene/VXProtectedNode.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;
using vexel_test::ColorQuadNode;
using vexel_test::JournalNode;

namespace {

class ProtectedNodeTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        if (HasFatalFailure()) return;
        scene = Scene::create();
        director->runWithScene(scene);
        tick();
    }

    // The nodes that drew in one frame, in order.
    std::vector<std::string> drawOrder()
    {
        order.clear();
        tick();
        std::vector<std::string> drawn;
        for (const std::string& entry : order) {
            if (entry.rfind("draw ", 0) == 0) drawn.push_back(entry.substr(5));
        }
        return drawn;
    }

    int count(const std::string& entry) const { return static_cast<int>(std::count(order.begin(), order.end(), entry)); }

    Scene* scene = nullptr;
    std::vector<std::string> order;
};

} // namespace

TEST_F(ProtectedNodeTest, ProtectedChildrenInterleaveWithOrdinaryChildrenByZOrder)
{
    ProtectedNode* widget = ProtectedNode::create();
    scene->addChild(widget);
    widget->addChild(JournalNode::create("ordinary-1", &order), -1);
    widget->addProtectedChild(JournalNode::create("protected-5", &order), -5);
    widget->addChild(JournalNode::create("ordinary0", &order), 0);
    widget->addProtectedChild(JournalNode::create("protected0", &order), 0);
    widget->addProtectedChild(JournalNode::create("protected2", &order), 2);
    widget->addChild(JournalNode::create("ordinary1", &order), 1);
    // Negative: ordinary before protected; non-negative: protected before ordinary.
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"ordinary-1", "protected-5", "protected0", "protected2",
                                                      "ordinary0", "ordinary1"}));

    widget->reorderProtectedChild(widget->getProtectedChildren().at(2), -2);
    EXPECT_EQ(drawOrder(), (std::vector<std::string>{"ordinary-1", "protected-5", "protected2", "protected0",
                                                      "ordinary0", "ordinary1"}));
}

TEST_F(ProtectedNodeTest, AProtectedChildAtZeroIsCoveredByAnOrdinaryChildAtZero)
{
    ProtectedNode* widget = ProtectedNode::create();
    scene->addChild(widget);
    widget->addChild(ColorQuadNode::create(Color4F(0, 1, 0, 1), Rect(0, 0, 64, 32)));
    widget->addProtectedChild(ColorQuadNode::create(Color4F(1, 0, 0, 1), Rect(0, 0, 64, 64)));
    tick();
    EXPECT_EQ(pixel(32, 16), (std::array<uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(32, 48), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

TEST_F(ProtectedNodeTest, OrdinaryChildOperationsDoNotSeeProtectedChildren)
{
    ProtectedNode* widget = ProtectedNode::create();
    JournalNode* background = JournalNode::create("background", &order);
    widget->addProtectedChild(background, 0, 7);
    widget->addChild(Node::create());
    EXPECT_EQ(widget->getChildrenCount(), 1);
    EXPECT_EQ(widget->getChildByName("background"), nullptr);
    EXPECT_EQ(widget->getProtectedChildByTag(7), background);
    EXPECT_EQ(background->getParent(), widget);
    EXPECT_EQ(count("enter background"), 0);

    scene->addChild(widget);
    EXPECT_EQ(count("enter background"), 1) << "protected children enter with their parent";
    widget->removeAllChildren();
    EXPECT_EQ(widget->getProtectedChildByTag(7), background);
    EXPECT_EQ(background->getScene(), scene);

    // Added to a running node: entered at once.
    JournalNode* label = JournalNode::create("label", &order);
    widget->addProtectedChild(label);
    EXPECT_EQ(count("enter label"), 1);
    EXPECT_TRUE(label->isRunning());

    label->retain();
    widget->removeProtectedChildByTag(label->getTag());
    EXPECT_FALSE(label->isRunning());
    EXPECT_EQ(label->getParent(), nullptr);
    label->release();
    widget->removeAllProtectedChildren();
    EXPECT_TRUE(widget->getProtectedChildren().empty());
}

TEST_F(ProtectedNodeTest, ProtectedChildrenTakeOpacityColourAndCameraMaskWithoutCascading)
{
    ProtectedNode* widget = ProtectedNode::create();
    Node* protectedChild = Node::create();
    Node* ordinary = Node::create();
    widget->addProtectedChild(protectedChild);
    widget->addChild(ordinary);
    widget->setOpacity(128);
    widget->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(protectedChild->getDisplayedOpacity(), 128);
    EXPECT_EQ(protectedChild->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255) << "the node does not cascade to ordinary children";

    widget->setCameraMask(4);
    EXPECT_EQ(protectedChild->getCameraMask(), 4);
    widget->setCameraMask(8, false);
    EXPECT_EQ(protectedChild->getCameraMask(), 4);
}
