#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "extensions/particle3d/VXPURibbonTrail.h"
#include "tests/support/DirectorGLTest.h"
#include "vexel/scene/VXNode.h"

using namespace vexel;

namespace {

// Trails that follow nodes of their own; the chains need the director's programs.
class RibbonTrailTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        trail = std::make_unique<PURibbonTrail>("", 10, 1, true, true);
        trail->setTrailLength(100);
    }
    void TearDown() override
    {
        trail.reset();
        nodes.clear();
        vexel_test::DirectorGLTest::TearDown();
    }

    Node* nodeAt(const Vec3& position)
    {
        Node* node = Node::create();
        node->setPosition3D(position);
        nodes.pushBack(node);
        return node;
    }

    std::vector<float> xs(size_t chain = 0) const
    {
        std::vector<float> result;
        for (size_t i = 0; i < trail->getElementCount(chain); ++i) result.push_back(trail->getElement(chain, i).position.x);
        return result;
    }

    std::unique_ptr<PURibbonTrail> trail;
    Vector<Node*> nodes;
};

} // namespace

TEST_F(RibbonTrailTest, LeavesAnElementBehindEveryElementLength)
{
    Node* node = nodeAt(Vec3(0, 0, 0));
    trail->addNode(node);
    EXPECT_EQ(xs(), (std::vector<float>{0, 0}));

    node->setPosition3D(Vec3(3, 0, 0)); // less than one element length: only the head moves
    trail->update(0);
    EXPECT_EQ(xs(), (std::vector<float>{3, 0}));

    node->setPosition3D(Vec3(35, 0, 0));
    trail->update(0);
    const std::vector<float> expected{35, 30, 20, 10, 0};
    ASSERT_EQ(xs().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(xs()[i], expected[i], 1e-4f) << i;
}

TEST_F(RibbonTrailTest, FullTrailKeepsItsLength)
{
    trail->setChainCapacity(4);
    trail->setTrailLength(30); // three segments of 7.5
    Node* node = nodeAt(Vec3(0, 0, 0));
    trail->addNode(node);
    for (int step = 1; step <= 20; ++step) {
        node->setPosition3D(Vec3(step * 4.0f, 0, 0));
        trail->update(0);
    }
    ASSERT_EQ(trail->getElementCount(0), 4u);
    float length = 0;
    for (size_t i = 0; i + 1 < 4; ++i)
        length += (trail->getElement(0, i).position - trail->getElement(0, i + 1).position).length();
    // Whole segments between, and the head and tail segments together one element length.
    EXPECT_NEAR(length, 15, 1e-3f);
    const float headSegment = trail->getElement(0, 0).position.x - trail->getElement(0, 1).position.x;
    EXPECT_GT(headSegment, 0.1f);
    EXPECT_EQ(trail->getElement(0, 0).position.x, 80);
}

TEST_F(RibbonTrailTest, NodesTakeTheLastFreedChain)
{
    trail->setChainCount(3);
    Node* a = nodeAt(Vec3(0, 0, 0));
    Node* b = nodeAt(Vec3(0, 0, 0));
    Node* c = nodeAt(Vec3(0, 0, 0));
    trail->addNode(a);
    trail->addNode(b);
    trail->addNode(c);
    EXPECT_EQ(trail->getChainIndex(a), 0u);
    EXPECT_EQ(trail->getChainIndex(c), 2u);

    Node* d = nodeAt(Vec3(0, 0, 0));
    trail->addNode(d); // no chain is free
    EXPECT_EQ(trail->getChainIndex(d), PURibbonTrail::NO_CHAIN);

    trail->removeNode(a);
    trail->removeNode(b);
    EXPECT_EQ(trail->getElementCount(1), 0u);
    trail->addNode(d);
    EXPECT_EQ(trail->getChainIndex(d), 1u);
    EXPECT_EQ(trail->getElementCount(1), 2u);
    trail->removeNode(nodeAt(Vec3(0, 0, 0))); // not tracked: nothing happens
    EXPECT_EQ(trail->getTrackedNodeCount(), 2u);
}

TEST_F(RibbonTrailTest, OlderElementsFadeOnTheSharedClock)
{
    trail->setColourChange(0, 0.5f, 0.5f, 0.5f, 0.5f);
    trail->setWidthChange(0, 20);
    Node* node = nodeAt(Vec3(0, 0, 0));
    trail->addNode(node);
    for (int step = 0; step < 6; ++step) trail->update(0.1f);
    EXPECT_EQ(trail->getElement(0, 1).colour, Vec4(1, 1, 1, 1)) << "the clock has not passed 0.5 yet";
    trail->update(0.1f);
    const PUChainElement& older = trail->getElement(0, 1);
    EXPECT_NEAR(older.colour.x, 0.95f, 1e-6f); // the change of this call's 0.1 s alone
    EXPECT_NEAR(older.width, 8, 1e-5f);
    EXPECT_EQ(trail->getElement(0, 0).colour, Vec4(1, 1, 1, 1)) << "the head keeps its values";

    trail->setWidthChange(0, 1000);
    for (int step = 0; step < 7; ++step) trail->update(0.1f);
    EXPECT_EQ(trail->getElement(0, 1).width, 0) << "widths stop at 0";
}

// A technique's trail is updated whole for the first two live particles of a pass, and only its
// clock moves on for the others: the ageings those keep, applied at once, are those of a whole
// update for each. (The node's 60 units are six element lengths exactly: the first following ends
// an element length from it, and the second adds the element a whole update would.)
TEST_F(RibbonTrailTest, AgeingsKeptFromTheClockAreThoseOfWholeUpdates)
{
    auto fresh = [this](PURibbonTrail& t) {
        // Past half a second the shared clock starts again from 0, and 0 is added.
        t.update(1);
        t.update(0);
        Node* node = nodeAt(Vec3(0, 0, 0));
        t.addNode(node);
        node->setPosition3D(Vec3(60, 0, 0));
        return node;
    };
    PURibbonTrail whole("", 10, 1, true, true);
    PURibbonTrail kept("", 10, 1, true, true);
    for (PURibbonTrail* t : {&whole, &kept}) {
        t->setTrailLength(100);
        // Some colours run out, one grows into its top, and the widths keep some.
        t->setInitialColour(0, 0.5f, 0.5f, 0.5f, 0.5f);
        t->setColourChange(0, 0.05f, 0.1f, 0.02f, -0.05f);
        t->setWidthChange(0, 0.5f);
    }
    fresh(whole);
    // Passes of 40 live particles at 0.2 s: the clock passes half a second 13 times a pass.
    for (int pass = 0; pass < 3; ++pass)
        for (int particle = 0; particle < 40; ++particle) whole.update(0.2f);
    fresh(kept);
    for (int pass = 0; pass < 3; ++pass) {
        kept.update(0.2f);
        kept.update(0.2f);
        for (int particle = 2; particle < 40; ++particle) kept.advanceFadeClock(0.2f);
    }
    kept.applyPendingFades();
    ASSERT_EQ(kept.getElementCount(0), whole.getElementCount(0));
    ASSERT_GT(whole.getElementCount(0), 2u);
    for (size_t i = 0; i < whole.getElementCount(0); ++i) {
        const PUChainElement& a = whole.getElement(0, i);
        const PUChainElement& b = kept.getElement(0, i);
        EXPECT_EQ(a.position, b.position) << i;
        EXPECT_NEAR(a.width, b.width, 1e-4f) << i;
        for (float Vec4::*c : {&Vec4::x, &Vec4::y, &Vec4::z, &Vec4::w}) EXPECT_NEAR(a.colour.*c, b.colour.*c, 1e-5f) << i;
    }
    EXPECT_GT(whole.getElement(0, 1).width, 0) << "not every width has run out";
    EXPECT_LT(whole.getElement(0, 1).width, 10);
}

TEST_F(RibbonTrailTest, DegenerateLengthsAndPositionsEndTheWalk)
{
    Node* node = nodeAt(Vec3(0, 0, 0));
    trail->addNode(node);
    struct Case {
        float trailLength;
        Vec3 position;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, Vec3(50, 0, 0)},
        {-20, Vec3(90, 0, 0)},
        {100, Vec3(nan, 0, 0)},
        {100, Vec3(1e9f, 0, 0)},
    };
    for (const Case& c : cases) {
        trail->setTrailLength(c.trailLength);
        node->setPosition3D(c.position);
        trail->update(0.1f);
        EXPECT_LE(trail->getElementCount(0), 10u);
        trail->emptyChain(0); // a tracked chain restarts at its node
        EXPECT_EQ(trail->getElementCount(0), 2u);
    }
}
