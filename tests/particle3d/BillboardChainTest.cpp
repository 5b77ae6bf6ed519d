#include <gtest/gtest.h>

#include <memory>

#include "extensions/particle3d/VXPUBillboardChain.h"
#include "tests/3d/CameraSceneTest.h"
#include "tests/renderer/LogCapture.h"

using namespace vexel;

namespace {

PUChainElement elementAt(float x, float y = 0, float width = 2, float texCoord = 0,
                         const Vec4& colour = Vec4(1, 0, 0, 1))
{
    return PUChainElement(Vec3(x, y, 0), width, texCoord, colour, Quaternion());
}

Mat4 cameraAt(const Vec3& eye)
{
    Mat4 transform;
    Mat4::createTranslation(eye, &transform);
    return transform;
}

// A node that draws one chain, as a chain-based render does.
class ChainNode : public Node {
public:
    static ChainNode* create(PUBillboardChain* chain)
    {
        auto* node = new ChainNode();
        node->chain = chain;
        node->autorelease();
        return node;
    }
    void draw(Renderer* renderer, const Mat4& transform, uint32_t) override { chain->render(renderer, transform, nullptr); }
    PUBillboardChain* chain = nullptr;
};

class BillboardChainTest : public vexel_test::CameraSceneTest {
protected:
    void SetUp() override
    {
        CameraSceneTest::SetUp();
        chain = std::make_unique<PUBillboardChain>("", 3, 1, true, true, true);
    }
    void TearDown() override
    {
        chain.reset(); // its buffers go while the context lives
        CameraSceneTest::TearDown();
    }

    std::unique_ptr<PUBillboardChain> chain;
};

} // namespace

TEST_F(BillboardChainTest, PushesAtTheHeadAndDropsTheOldestWhenFull)
{
    struct Step {
        bool push; // else pop the tail
        size_t head, tail, count;
    };
    const Step steps[] = {
        {true, 2, 2, 1}, {true, 1, 2, 2}, {true, 0, 2, 3},
        {true, 2, 1, 3}, // full: the oldest element gives its place to the new head
        {false, 2, 0, 2}, {false, 2, 2, 1},
        {false, PUBillboardChain::NO_ELEMENT, PUBillboardChain::NO_ELEMENT, 0},
        {false, PUBillboardChain::NO_ELEMENT, PUBillboardChain::NO_ELEMENT, 0}, // popping an empty chain
    };
    float x = 0;
    for (const Step& step : steps) {
        if (step.push)
            chain->pushElement(0, elementAt(x += 1));
        else
            chain->popTailElement(0);
        EXPECT_EQ(chain->getRange(0).head, step.head) << "after x " << x;
        EXPECT_EQ(chain->getRange(0).tail, step.tail) << "after x " << x;
        EXPECT_EQ(chain->getElementCount(0), step.count) << "after x " << x;
    }

    for (float value : {1.0f, 2.0f, 3.0f, 4.0f}) chain->pushElement(0, elementAt(value));
    EXPECT_EQ(chain->getElement(0, 0).position.x, 4); // the head
    EXPECT_EQ(chain->getElement(0, 2).position.x, 2); // the tail; 1 was dropped
    chain->setElement(0, 1, elementAt(7));
    EXPECT_EQ(chain->getElement(0, 1).position.x, 7);
}

TEST_F(BillboardChainTest, BadChainIndicesAndEmptyChainsAreLeftAlone)
{
    chain->pushElement(5, elementAt(1));
    chain->popTailElement(5);
    chain->emptyChain(5);
    chain->setElement(0, 0, elementAt(1)); // the chain is empty
    EXPECT_EQ(chain->getElementCount(0), 0u);
    EXPECT_EQ(chain->getElementCount(5), 0u);
    EXPECT_EQ(chain->getElement(5, 0).width, 0);
    EXPECT_EQ(chain->getElement(0, 0).position, Vec3(0, 0, 0));

    PUBillboardChain none("", 0, 1, true, true, true);
    none.pushElement(0, elementAt(1));
    EXPECT_EQ(none.getElementCount(0), 0u);
    none.rebuildIndices();
    EXPECT_EQ(none.getLiveIndexCount(), 0u);
}

TEST_F(BillboardChainTest, StripFacesTheEyeWithTheElementWidth)
{
    chain->setTexCoordDirection(ALONG_V);
    chain->pushElement(0, elementAt(0, 0, 2, 0.25f, Vec4(0, 1, 0, 1)));
    chain->pushElement(0, elementAt(10, 0, 2, 0.75f, Vec4(0, 0, 1, 0.5f)));
    chain->rebuildVertices(cameraAt(Vec3(5, 0, 10)));
    chain->rebuildIndices();

    // Two elements at places 1 (head, x 10) and 2 (tail, x 0) of the one chain of capacity 3.
    const std::vector<PUParticleVertex>& v = chain->getVertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].position, Vec3(0, 0, 0)); // place 0 holds no element
    EXPECT_EQ(v[0].color, Vec4(1, 1, 1, 1));
    struct Expected {
        size_t vertex;
        Vec3 position;
        Vec2 texCoord;
        Vec4 colour;
    };
    const Expected expected[] = {
        {2, Vec3(10, -1, 0), Vec2(0, 0.75f), Vec4(0, 0, 1, 0.5f)},
        {3, Vec3(10, 1, 0), Vec2(1, 0.75f), Vec4(0, 0, 1, 0.5f)},
        {4, Vec3(0, -1, 0), Vec2(0, 0.25f), Vec4(0, 1, 0, 1)},
        {5, Vec3(0, 1, 0), Vec2(1, 0.25f), Vec4(0, 1, 0, 1)},
    };
    for (const Expected& e : expected) {
        EXPECT_NEAR(v[e.vertex].position.x, e.position.x, 1e-5f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].position.y, e.position.y, 1e-5f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].position.z, e.position.z, 1e-5f) << e.vertex;
        EXPECT_EQ(v[e.vertex].texCoord, e.texCoord) << e.vertex;
        EXPECT_EQ(v[e.vertex].color, e.colour) << e.vertex;
    }
    ASSERT_EQ(chain->getLiveIndexCount(), 6u);
    const std::vector<uint16_t> quad(chain->getIndices().begin(), chain->getIndices().begin() + 6);
    EXPECT_EQ(quad, (std::vector<uint16_t>{2, 3, 4, 3, 5, 4}));

    // Along u, and with the colours and coordinates switched off.
    chain->setTexCoordDirection(ALONG_U);
    chain->rebuildVertices(cameraAt(Vec3(5, 0, 10)));
    EXPECT_EQ(chain->getVertices()[3].texCoord, Vec2(0.75f, 1));
    chain->setVertexColoursEnabled(false);
    chain->setTexCoordsEnabled(false);
    chain->rebuildVertices(cameraAt(Vec3(5, 0, 10)));
    EXPECT_EQ(chain->getVertices()[3].color, Vec4(1, 1, 1, 1));
    EXPECT_EQ(chain->getVertices()[3].texCoord, Vec2(0, 0));
}

TEST_F(BillboardChainTest, OnlyChainsOfTwoOrMoreElementsGetSegments)
{
    PUBillboardChain chains("", 4, 3, true, true, true);
    chains.pushElement(0, elementAt(1)); // one element: skipped
    for (int i = 0; i < 4; ++i) chains.pushElement(1, elementAt(float(i)));
    for (int i = 0; i < 2; ++i) chains.pushElement(2, elementAt(float(i)));
    chains.rebuildIndices();
    EXPECT_EQ(chains.getLiveIndexCount(), 6u * (3 + 1));
    EXPECT_EQ(chains.getIndices().size(), 4u * 3 * 6);
    for (uint16_t index : chains.getIndices()) {
        if (index == 0) continue;
        EXPECT_GE(index, 2 * 4) << "chain 0 has no strip";
    }
}

TEST_F(BillboardChainTest, ShrinkingChainLeavesNoStaleIndices)
{
    for (int i = 0; i < 3; ++i) chain->pushElement(0, elementAt(float(i)));
    chain->rebuildIndices();
    EXPECT_EQ(chain->getLiveIndexCount(), 12u);
    chain->emptyChain(0);
    chain->pushElement(0, elementAt(5));
    chain->pushElement(0, elementAt(6));
    chain->rebuildIndices();
    EXPECT_EQ(chain->getLiveIndexCount(), 6u);
    for (size_t i = 6; i < chain->getIndices().size(); ++i) EXPECT_EQ(chain->getIndices()[i], 0) << i;
}

TEST_F(BillboardChainTest, ResizingEmptiesEveryChain)
{
    for (int i = 0; i < 3; ++i) chain->pushElement(0, elementAt(float(i)));
    chain->setChainCapacity(5);
    EXPECT_EQ(chain->getElementCount(0), 0u);
    for (int i = 0; i < 3; ++i) chain->pushElement(0, elementAt(float(i)));
    chain->setChainCount(2);
    EXPECT_EQ(chain->getElementCount(0), 0u);
    EXPECT_EQ(chain->getRange(1).start, 5u);
    chain->rebuildVertices(Mat4::IDENTITY);
    EXPECT_EQ(chain->getVertices().size(), 2u * 5 * 2);
}

TEST_F(BillboardChainTest, ElementsOfAllChainsStayWithinSixteenBitIndices)
{
    LogCapture log;
    chain->setChainCount(1000);
    chain->setChainCapacity(100);
    EXPECT_EQ(chain->getChainCapacity(), 32u);
    EXPECT_TRUE(log.contains("PUBillboardChain"));
    for (int i = 0; i < 40; ++i) chain->pushElement(999, elementAt(float(i)));
    chain->rebuildIndices();
    uint16_t highest = 0;
    for (uint16_t index : chain->getIndices()) highest = std::max(highest, index);
    EXPECT_EQ(highest, 2 * 32000 - 1);
    chain->setChainCount(10);
    EXPECT_EQ(chain->getChainCapacity(), 100u); // the asked capacity returns once it fits
}

TEST_F(BillboardChainTest, DrawsTheStripOnceThroughItsMeshCommand)
{
    camera->setPosition3D(Vec3(0, 0, 100));
    camera->lookAt(Vec3(0, 0, 0));
    chain->setVertexColoursEnabled(true);
    chain->pushElement(0, elementAt(-40, 0, 20, 0, Vec4(1, 0, 0, 1)));
    chain->pushElement(0, elementAt(40, 0, 20, 0, Vec4(1, 0, 0, 1)));
    addSeen(ChainNode::create(chain.get()));
    run();

    EXPECT_EQ(nodeDrawCalls(), 1u);
    EXPECT_EQ(nodeDrawnIndices(), 6u);
    const auto centre = pixel(kViewWidth / 2, kViewHeight / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 50);
    const auto above = pixel(kViewWidth / 2, kViewHeight - 4);
    EXPECT_LT(above[0], 50) << "the strip is 20 units wide";

    // A chain of one element draws nothing.
    chain->popTailElement(0);
    tick();
    EXPECT_EQ(nodeDrawCalls(), 0u);
}
