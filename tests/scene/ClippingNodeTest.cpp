#include <functional>

#include "tests/renderer/LogCapture.h"
#include "tests/scene/DrawTestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/scene/VXClippingNode.h"
#include "vexel/scene/VXScene.h"

using vexel::ClippingNode;
using vexel::Node;
using vexel_test::QuadTestNode;

namespace {

using namespace vexel_test;

// Runs a function at its place in the render queue, to look at the GL state there.
class GLStateProbe : public Node {
public:
    static GLStateProbe* create(std::function<void()> probe)
    {
        auto* node = new GLStateProbe();
        node->_probe = std::move(probe);
        node->autorelease();
        return node;
    }
    void draw(vexel::Renderer* renderer, const vexel::Mat4&, uint32_t) override
    {
        _command.init(_globalZOrder);
        _command.func = _probe;
        renderer->addCommand(&_command);
    }

private:
    std::function<void()> _probe;
    vexel::CustomCommand _command;
};

QuadTestNode* quadAt(float x, float y, float w, float h, Rgba colour)
{
    QuadTestNode* quad = QuadTestNode::createSolid(w, h, colour);
    quad->setPosition(x, y);
    return quad;
}

using ClippingNodeTest = BlackSceneTest;

} // namespace

TEST_F(ClippingNodeTest, ChildrenShowOnlyInsideTheStencilOrOutsideItWhenInverted)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        scene->removeAllChildren();
        // The stencil covers the bottom-left quarter; its own colour never reaches the screen.
        ClippingNode* clip = ClippingNode::create(quadAt(0, 0, 32, 32, kGreen));
        clip->setInverted(inverted);
        clip->addChild(quadAt(0, 0, 64, 64, kRed));
        scene->addChild(clip);
        tick(1);
        EXPECT_EQ(pixel(10, 10), inverted ? kBlack : kRed);
        EXPECT_EQ(pixel(50, 50), inverted ? kRed : kBlack);
        EXPECT_EQ(pixel(50, 10), inverted ? kRed : kBlack);
        EXPECT_EQ(ClippingNode::getCurrentStencilLayer(), -1);
    }
}

TEST_F(ClippingNodeTest, StencilIsPositionedRelativeToTheClippingNode)
{
    ClippingNode* clip = ClippingNode::create(quadAt(0, 0, 16, 16, kGreen));
    clip->setPosition(32, 32);
    clip->addChild(quadAt(-32, -32, 64, 64, kRed));
    scene->addChild(clip);
    tick(1);
    EXPECT_EQ(pixel(40, 40), kRed);
    EXPECT_EQ(pixel(10, 10), kBlack);
    EXPECT_EQ(pixel(52, 52), kBlack);
}

TEST_F(ClippingNodeTest, NodeWithoutChildrenDrawsNothingNotEvenItsStencil)
{
    ClippingNode* clip = ClippingNode::create(quadAt(0, 0, 64, 64, kGreen));
    clip->setInverted(true);
    scene->addChild(clip);
    tick(1);
    EXPECT_EQ(pixel(32, 32), kBlack);
    EXPECT_FALSE(clip->hasContent());
}

TEST_F(ClippingNodeTest, EmptyStencilHidesEverythingOrShowsEverythingWhenInverted)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        scene->removeAllChildren();
        ClippingNode* clip = ClippingNode::create(Node::create());
        clip->setInverted(inverted);
        clip->addChild(quadAt(0, 0, 64, 64, kRed));
        scene->addChild(clip);
        tick(1);
        EXPECT_EQ(pixel(5, 5), inverted ? kRed : kBlack);
        EXPECT_EQ(pixel(60, 60), inverted ? kRed : kBlack);
    }
}

TEST_F(ClippingNodeTest, AlphaThresholdKeepsTransparentStencilPixelsOutOfTheMask)
{
    // Left texel opaque, right texel fully transparent, stretched over the whole view.
    const std::vector<uint8_t> halfTransparent = {255, 255, 255, 255, 255, 255, 255, 0};
    for (float threshold : {1.0f, 0.5f}) {
        SCOPED_TRACE(threshold);
        scene->removeAllChildren();
        QuadTestNode* stencil = QuadTestNode::create(64, 64, 2, 1, halfTransparent);
        ClippingNode* clip = ClippingNode::create(stencil);
        EXPECT_EQ(clip->getAlphaThreshold(), 1.0f);
        clip->setAlphaThreshold(threshold);
        clip->addChild(quadAt(0, 0, 64, 64, kRed));
        scene->addChild(clip);
        tick(1);
        EXPECT_EQ(pixel(16, 32), kRed);
        EXPECT_EQ(pixel(48, 32), threshold < 1.0f ? kBlack : kRed);
        if (threshold < 1.0f) {
            // The stencil keeps the alpha-test program afterwards.
            EXPECT_EQ(stencil->getGLProgram(), vexel::GLProgramCache::getInstance()->getGLProgram(
                                                   vexel::GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST_NO_MV));
        }
    }
}

TEST_F(ClippingNodeTest, NestedNodesClipToTheIntersectionAndRestoreTheStateBeforeThem)
{
    GLboolean depthWritesUnderStencil = GL_TRUE;
    GLboolean depthWritesUnderChildren = GL_FALSE;
    GLboolean stencilTestAfter = GL_TRUE;
    director->setDepthTest(true); // so that 2D drawing writes depth

    ClippingNode* outer = ClippingNode::create(quadAt(0, 0, 32, 64, kGreen)); // left half
    Node* innerStencil = quadAt(0, 0, 64, 32, kGreen); // bottom half
    innerStencil->addChild(GLStateProbe::create([&] { glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWritesUnderStencil); }));
    ClippingNode* inner = ClippingNode::create(innerStencil);
    inner->addChild(quadAt(0, 0, 64, 64, kRed));
    inner->addChild(GLStateProbe::create([&] { glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWritesUnderChildren); }));
    outer->addChild(quadAt(0, 0, 64, 64, kBlue), -1);
    outer->addChild(inner);
    scene->addChild(outer);
    scene->addChild(GLStateProbe::create([&] { glGetBooleanv(GL_STENCIL_TEST, &stencilTestAfter); }));
    tick(1);

    EXPECT_EQ(pixel(16, 16), kRed); // inside both
    EXPECT_EQ(pixel(16, 48), kBlue); // inside the outer only
    EXPECT_EQ(pixel(48, 16), kBlack); // inside the inner only
    EXPECT_EQ(pixel(48, 48), kBlack);
    EXPECT_EQ(depthWritesUnderStencil, GL_FALSE);
    EXPECT_EQ(depthWritesUnderChildren, GL_TRUE);
    EXPECT_EQ(stencilTestAfter, GL_FALSE);
    EXPECT_EQ(ClippingNode::getCurrentStencilLayer(), -1);
}

TEST_F(ClippingNodeTest, NodeWithoutStencilDrawsItsChildrenUnclipped)
{
    ClippingNode* clip = ClippingNode::create();
    clip->addChild(quadAt(0, 0, 64, 64, kRed));
    scene->addChild(clip);
    tick(1);
    EXPECT_EQ(pixel(5, 5), kRed);
    EXPECT_EQ(pixel(60, 60), kRed);
}

TEST_F(ClippingNodeTest, NestingBeyondTheStencilBitsClipsByTheEnclosingLevelsAndLogsOnce)
{
    ClippingNode::create(); // reads the bit count on the first initialisation
    const int levels = ClippingNode::getStencilBits();
    ASSERT_GT(levels, 0);

    // The outermost level clips to the left half, the levels up to the bit count cover everything,
    // the one beyond them would clip to the bottom half.
    Node* parent = scene;
    for (int level = 0; level < levels; ++level) {
        ClippingNode* clip = ClippingNode::create(level == 0 ? quadAt(0, 0, 32, 64, kGreen) : quadAt(0, 0, 64, 64, kGreen));
        parent->addChild(clip);
        parent = clip;
    }
    ClippingNode* tooDeep = ClippingNode::create(quadAt(0, 0, 64, 32, kGreen));
    tooDeep->addChild(quadAt(0, 0, 64, 64, kRed));
    parent->addChild(tooDeep);

    LogCapture logs;
    tick(2);
    EXPECT_EQ(pixel(16, 16), kRed);
    EXPECT_EQ(pixel(16, 48), kRed);
    EXPECT_EQ(pixel(48, 16), kBlack);
    EXPECT_EQ(pixel(48, 48), kBlack);
    EXPECT_EQ(ClippingNode::getCurrentStencilLayer(), -1);
    int refusals = 0;
    for (const std::string& line : LogCapture::lines()) {
        if (line.find("exceeds the") != std::string::npos) ++refusals;
    }
    EXPECT_EQ(refusals, 1);
}

TEST_F(ClippingNodeTest, StencilEntersAndLeavesWithTheNodeAndFollowsItsCameraMask)
{
    Node* stencil = Node::create();
    stencil->retain();
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    tick(1);
    EXPECT_TRUE(stencil->isRunning());
    clip->setCameraMask(4);
    EXPECT_EQ(stencil->getCameraMask(), 4);
    clip->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_EQ(stencil->getParent(), nullptr);
    stencil->release();
}

TEST_F(ClippingNodeTest, AStencilSetWhileTheNodeRunsEntersAndTheOneItReplacesLeaves)
{
    Node* first = Node::create();
    first->retain();
    ClippingNode* clip = ClippingNode::create(first);
    scene->addChild(clip);
    tick(1);
    ASSERT_TRUE(first->isRunning());

    Node* second = Node::create();
    second->retain();
    clip->setStencil(second);
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());

    // A stencil that runs as a child elsewhere in the scene stays running when it is let go of.
    Node* shown = Node::create();
    scene->addChild(shown);
    clip->setStencil(shown);
    EXPECT_FALSE(second->isRunning());
    clip->setStencil(nullptr);
    EXPECT_TRUE(shown->isRunning());
    first->release();
    second->release();
}


TEST_F(ClippingNodeTest, AStencilThatLeadsBackToTheNodeIsWalkedOnceAndLoggedOnce)
{
    LogCapture logs;
    // A node cannot be its own stencil.
    ClippingNode* lone = ClippingNode::create();
    lone->setStencil(lone);
    EXPECT_EQ(lone->getStencil(), nullptr);
    EXPECT_TRUE(logs.contains("cannot be its own stencil"));

    // Three clipping nodes, each the stencil of the one before, in a ring: every walk through them
    // (visit, enter and exit, camera mask) comes back to where it started, and ends there.
    ClippingNode* outer = ClippingNode::create(quadAt(0, 0, 32, 64, kGreen));
    outer->addChild(quadAt(0, 0, 64, 64, kRed));
    ClippingNode* inner = ClippingNode::create(outer);
    inner->addChild(quadAt(0, 0, 64, 64, kBlue));
    ClippingNode* ring = ClippingNode::create(inner);
    ring->addChild(quadAt(0, 0, 8, 8, kRed));
    outer->setStencil(ring);
    Node* holder = Node::create();
    holder->addChild(inner);
    scene->addChild(holder);
    tick(2);
    holder->setCameraMask(2);
    holder->setCameraMask(1);
    tick(1);
    holder->removeFromParent();
    int cycles = 0;
    for (const std::string& line : LogCapture::lines()) {
        if (line.find("leads back to the clipping node") != std::string::npos) ++cycles;
    }
    // Once for the node that the walks came back to.
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(ClippingNode::getCurrentStencilLayer(), -1);
    // The ring of stencils holds itself: broken here, each node is freed (the last inside the call).
    outer->setStencil(nullptr);
}

TEST_F(ClippingNodeTest, LettingGoOfTheStencilThatHeldTheNodeFreesItAfterTheCall)
{
    // The clipping node lives only as a child of its own stencil (made its parent after it was set,
    // which setStencil would refuse): letting the stencil go frees both.
    ClippingNode* clip = ClippingNode::create();
    Node* stencil = Node::create();
    clip->setStencil(stencil);
    stencil->addChild(clip);
    clip->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    clip->release();
    ASSERT_EQ(clip->getReferenceCount(), 1u);
    ASSERT_EQ(stencil->getReferenceCount(), 1u);
    clip->setStencil(nullptr); // the sanitizer build reports a write to the freed node without the fix
}
