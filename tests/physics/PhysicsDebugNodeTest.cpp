#include "tests/support/DirectorGLTest.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include <cstdlib>
#include <vector>

#include "vexel/physics/VXPhysicsDebugNode.h"
#include "vexel/scene/VXScene.h"

using vexel::Color4F;
using vexel::Vec2;
using vexel::extension::PhysicsDebugNode;

namespace {

using Rgba = std::array<uint8_t, 4>;
bool near(const Rgba& p, int r, int g, int b)
{
    return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
}
// The node's colours are half transparent: over black they show at half strength.
bool isRed(const Rgba& p) { return near(p, 127, 0, 0); }
bool isGreen(const Rgba& p) { return p[0] < 8 && p[1] >= 120 && p[2] < 8; }
bool isBlack(const Rgba& p) { return near(p, 0, 0, 0); }

// A running scene on black and a raw Chipmunk space, as scripts build one, freed with all it holds.
class PhysicsDebugNodeTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        director->setClearColor(Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        space = cpSpaceNew();
    }
    void TearDown() override
    {
        vexel_test::DirectorGLTest::TearDown();
        cpSpaceFree(space);
        for (cpConstraint* constraint : constraints) cpConstraintFree(constraint);
        for (cpShape* shape : shapes) cpShapeFree(shape);
        for (cpBody* body : bodies) cpBodyFree(body);
    }
    cpBody* addBody(double x, double y)
    {
        cpBody* body = cpSpaceAddBody(space, cpBodyNew(1.0, 1.0));
        cpBodySetPosition(body, cpv(x, y));
        bodies.push_back(body);
        return body;
    }
    cpShape* addShape(cpShape* shape)
    {
        shapes.push_back(shape);
        return cpSpaceAddShape(space, shape);
    }
    cpShape* addBox(cpBody* body, double size) { return addShape(cpBoxShapeNew(body, size, size, 0)); }
    void addConstraint(cpConstraint* constraint)
    {
        constraints.push_back(constraint);
        cpSpaceAddConstraint(space, constraint);
    }
    PhysicsDebugNode* addNode(cpSpace* nodeSpace)
    {
        PhysicsDebugNode* node = PhysicsDebugNode::create(nodeSpace);
        if (node) scene->addChild(node);
        return node;
    }

    vexel::Scene* scene = nullptr;
    cpSpace* space = nullptr;
    std::vector<cpBody*> bodies;
    std::vector<cpShape*> shapes;
    std::vector<cpConstraint*> constraints;
};

} // namespace

TEST_F(PhysicsDebugNodeTest, WithoutASpaceNothingIsDrawnNotEvenItsOwnGeometry)
{
    addBox(addBody(16, 16), 10);
    PhysicsDebugNode* node = addNode(nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSpace(), nullptr);
    node->drawDot(Vec2(48, 48), 8, Color4F::RED);
    tick();
    EXPECT_EQ(nodeDrawCalls(), 0u);
    EXPECT_TRUE(isBlack(pixel(48, 48)));
    EXPECT_TRUE(isBlack(pixel(16, 16)));

    // Given a space, the node shows the space alone: what was drawn into it by hand is cleared.
    node->setSpace(space);
    tick();
    EXPECT_TRUE(isRed(pixel(16, 16)));
    EXPECT_TRUE(isBlack(pixel(48, 48)));
}

TEST_F(PhysicsDebugNodeTest, ShapesAreDrawnInTheColourOfTheirBody)
{
    cpSpaceSetSleepTimeThreshold(space, 1.0);
    addBox(addBody(10, 10), 10);
    cpBody* sleeper = addBody(32, 10);
    addBox(sleeper, 10);
    cpBodySleep(sleeper);
    cpBody* ground = cpSpaceGetStaticBody(space);
    addShape(cpBoxShapeNew2(ground, cpBBNew(47, 5, 57, 15), 0));
    cpBody* ball = addBody(10, 32);
    addShape(cpCircleShapeNew(ball, 5, cpv(0, 0)));
    cpBody* rod = addBody(40, 32);
    addShape(cpSegmentShapeNew(rod, cpv(-10, 0), cpv(10, 0), 0));
    ASSERT_NE(addNode(space), nullptr);
    tick();

    struct Probe {
        const char* what;
        int x, y;
        int r, g, b;
    };
    const Probe probes[] = {
        {"awake body", 10, 10, 127, 0, 0},
        {"sleeping body", 32, 10, 63, 63, 63},
        {"static body resting past the threshold", 52, 10, 42, 42, 42},
        {"circle", 12, 33, 127, 0, 0},
        {"outside the circle", 10, 38, 0, 0, 0},
        {"segment, at least 2 thick", 45, 33, 127, 0, 0},
        {"past the segment", 45, 35, 0, 0, 0},
        {"between shapes", 22, 22, 0, 0, 0},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        Rgba p = pixel(probe.x, probe.y);
        EXPECT_TRUE(near(p, probe.r, probe.g, probe.b)) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
}

TEST_F(PhysicsDebugNodeTest, PinSlidePivotAndGrooveJointsAreDrawnAndSpringsAreNot)
{
    cpBody* a = addBody(8, 52);
    cpBody* b = addBody(28, 52);
    addConstraint(cpPinJointNew(a, b, cpvzero, cpvzero));
    cpBody* c = addBody(40, 52);
    cpBody* d = addBody(56, 52);
    addConstraint(cpPivotJointNew2(c, d, cpvzero, cpvzero));
    cpBody* e = addBody(8, 30);
    cpBody* f = addBody(28, 30);
    addConstraint(cpDampedSpringNew(e, f, cpvzero, cpvzero, 20, 1, 0));
    cpBody* g = addBody(48, 30);
    cpBody* h = addBody(48, 38);
    addConstraint(cpGrooveJointNew(g, h, cpv(-8, 0), cpv(8, 0), cpvzero));
    cpBody* i = addBody(8, 10);
    cpBody* j = addBody(28, 10);
    addConstraint(cpSlideJointNew(i, j, cpv(2, 0), cpvzero, 5, 30));
    ASSERT_NE(addNode(space), nullptr);
    tick();

    struct Probe {
        const char* what;
        int x, y;
        bool green;
    };
    const Probe probes[] = {
        {"pin anchor A", 8, 52, true},     {"pin anchor B", 28, 52, true},  {"pin line", 18, 52, true},
        {"pivot anchor A", 40, 52, true},  {"pivot anchor B", 56, 52, true}, {"no pivot line", 48, 52, false},
        {"spring anchor", 8, 30, false},   {"no spring line", 18, 30, false},
        {"groove", 42, 30, true},          {"groove end", 55, 30, true},   {"groove anchor on B", 48, 38, true},
        {"slide anchor A, off the body", 10, 10, true}, {"slide line", 18, 10, true},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        Rgba p = pixel(probe.x, probe.y);
        EXPECT_TRUE(probe.green ? isGreen(p) : isBlack(p)) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
}

TEST_F(PhysicsDebugNodeTest, AShapeOfAnUnknownKindIsLeftOut)
{
    cpShape* odd = addShape(cpCircleShapeNew(addBody(16, 16), 6, cpvzero));
    addBox(addBody(48, 48), 10);
    // Chipmunk's own kinds are all it makes; one beyond them stands for a shape the node cannot know.
    cpShapeClass unknownClass = *odd->klass;
    unknownClass.type = CP_NUM_SHAPES;
    const cpShapeClass* circleClass = odd->klass;
    odd->klass = &unknownClass;
    ASSERT_NE(addNode(space), nullptr);
    tick();
    odd->klass = circleClass;
    EXPECT_TRUE(isBlack(pixel(16, 16)));
    EXPECT_TRUE(isRed(pixel(48, 48)));
}
