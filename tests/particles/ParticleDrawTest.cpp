#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/MidRenderNode.h"
#include "vexel/core/VXLog.h"
#include "vexel/particles/VXParticleBatchNode.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSpriteFrame.h"

using vexel::Color4F;
using vexel::ParticleBatchNode;
using vexel::ParticleSystem;
using vexel::ParticleSystemQuad;
using vexel::Texture2D;
using vexel::Vec2;
using vexel_test::DirectorGLTest;

namespace {

class ParticleDrawTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        std::srand(3);
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }

    Texture2D* whiteTexture()
    {
        std::vector<unsigned char> pixels(4 * 4 * 4, 255);
        auto* image = new vexel::Image();
        image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 4, 4, 8);
        Texture2D* texture = director->getTextureCache()->addImage(image, "particle-test-white");
        image->release();
        return texture;
    }

    // A still particle of the given colour, `size` points wide, at the system's origin.
    ParticleSystemQuad* still(int capacity, const Color4F& color, float size)
    {
        ParticleSystemQuad* system = ParticleSystemQuad::createWithTotalParticles(capacity);
        system->setDuration(ParticleSystem::DURATION_INFINITY);
        system->setEmissionRate(1000);
        system->setLife(100);
        system->setStartColor(color);
        system->setEndColor(color);
        system->setStartSize(size);
        system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
        system->setTexture(whiteTexture());
        return system;
    }

    uint64_t drawCalls() const { return nodeDrawCalls(); }

    static bool near(const std::array<uint8_t, 4>& pixel, uint8_t r, uint8_t g, uint8_t b)
    {
        auto close = [](int a, int e) { return a >= e - 8 && a <= e + 8; };
        return close(pixel[0], r) && close(pixel[1], g) && close(pixel[2], b);
    }

    vexel::Scene* scene = nullptr;
};

} // namespace

TEST_F(ParticleDrawTest, QuadSystemDrawsItsParticlesInOneCall)
{
    ParticleSystemQuad* system = still(3, Color4F(1, 0, 0, 1), 16);
    system->setPosition(20, 40);
    scene->addChild(system);
    tick(3);
    EXPECT_EQ(system->getParticleCount(), 3);
    EXPECT_EQ(system->getQuadCount(), 3);
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_TRUE(near(pixel(20, 40), 255, 0, 0));
    EXPECT_TRUE(near(pixel(13, 33), 255, 0, 0));
    EXPECT_TRUE(near(pixel(30, 40), 0, 0, 0));
    EXPECT_TRUE(near(pixel(50, 10), 0, 0, 0));
}

TEST_F(ParticleDrawTest, ASystemWithoutLiveParticlesAddsNoCommand)
{
    ParticleSystemQuad* system = still(3, Color4F(1, 0, 0, 1), 16);
    system->setEmissionRate(0);
    scene->addChild(system);
    tick(2);
    EXPECT_EQ(system->getQuadCount(), 0);
    EXPECT_EQ(drawCalls(), 0u);
}

TEST_F(ParticleDrawTest, QuadsTakeColourSizeAndClockwiseRotation)
{
    ParticleSystemQuad* system = still(1, Color4F(1, 0.5f, 0, 0.5f), 2);
    system->setStartSpin(90);
    system->setEndSpin(90);
    system->setPositionType(ParticleSystem::PositionType::GROUPED);
    system->update(0.01f);
    const vexel::V3F_C4B_T2F_Quad& quad = system->getQuads()[0];
    // Turned clockwise by 90 degrees: the top-left corner lies where the top-right one was.
    EXPECT_NEAR(quad.tl.vertices.x, 1, 1e-5);
    EXPECT_NEAR(quad.tl.vertices.y, 1, 1e-5);
    EXPECT_NEAR(quad.br.vertices.x, -1, 1e-5);
    EXPECT_NEAR(quad.br.vertices.y, -1, 1e-5);
    // A texture without premultiplied alpha keeps straight colours.
    EXPECT_EQ(system->getBlendFunc(), vexel::BlendFunc::STRAIGHT_ALPHA);
    EXPECT_EQ(quad.tl.colors, vexel::Color4B(255, 127, 0, 127));
    EXPECT_EQ(quad.tl.texCoords.v, 0.0f);
    EXPECT_EQ(quad.bl.texCoords.v, 1.0f);

    system->setOpacityModifyRGB(true);
    system->update(0.01f);
    EXPECT_EQ(system->getQuads()[0].tl.colors, vexel::Color4B(127, 63, 0, 127));
}

TEST_F(ParticleDrawTest, BatchNodeDrawsAllItsSystemsInOneCall)
{
    Texture2D* texture = whiteTexture();
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture, 4);
    ParticleSystemQuad* green = still(2, Color4F(0, 1, 0, 1), 10);
    ParticleSystemQuad* blue = still(3, Color4F(0, 0, 1, 1), 10);
    green->setPosition(16, 16);
    blue->setPosition(48, 48);
    batch->addChild(green);
    batch->addChild(blue);
    scene->addChild(batch);
    tick(3);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5);
    EXPECT_EQ(drawCalls(), 1u);
    EXPECT_TRUE(near(pixel(16, 16), 0, 255, 0));
    EXPECT_TRUE(near(pixel(48, 48), 0, 0, 255));
    EXPECT_TRUE(near(pixel(32, 32), 0, 0, 0));

    // Taken out of the batch, a system draws itself again.
    blue->retain(); // the batch node held the last reference once the frame's pool drained
    batch->removeChild(blue, true);
    scene->addChild(blue);
    blue->release();
    tick(2);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2);
    EXPECT_EQ(drawCalls(), 2u);
    EXPECT_TRUE(near(pixel(48, 48), 0, 0, 255));
}

TEST_F(ParticleDrawTest, BatchNodeKeepsEachSystemsQuadsInChildOrder)
{
    Texture2D* texture = whiteTexture();
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(texture, 50);
    ParticleSystemQuad* a = still(100, Color4F(1, 1, 1, 1), 1);
    ParticleSystemQuad* b = still(10, Color4F(1, 1, 1, 1), 1);
    ParticleSystemQuad* c = still(20, Color4F(1, 1, 1, 1), 1);
    batch->addChild(a, 0);
    EXPECT_GE(batch->getTextureAtlas()->getCapacity(), 100);
    EXPECT_EQ(a->getQuads(), nullptr); // its quads live in the atlas now
    batch->addChild(b, 0);
    batch->addChild(c, 0); // equal Z: after the earlier ones
    auto order = [batch]() {
        std::string text;
        for (vexel::Node* child : batch->getChildren()) {
            auto* system = static_cast<ParticleSystem*>(child);
            text += std::to_string(system->getTotalParticles()) + "@" + std::to_string(system->getAtlasIndex()) + " ";
        }
        return text;
    };
    EXPECT_EQ(order(), "100@0 10@100 20@110 ");
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 130);

    batch->reorderChild(b, 0); // its own Z: nothing
    EXPECT_EQ(order(), "100@0 10@100 20@110 ");
    batch->reorderChild(c, -1); // moves first
    EXPECT_EQ(order(), "20@0 100@20 10@120 ");
    EXPECT_EQ(c->getLocalZOrder(), -1);
    batch->reorderChild(b, 3); // stays last, only its Z changes
    EXPECT_EQ(order(), "20@0 100@20 10@120 ");
    EXPECT_EQ(b->getLocalZOrder(), 3);

    batch->removeChild(a, true); // the middle one: the last moves down into its place
    EXPECT_EQ(order(), "20@0 10@20 ");
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30);
    ASSERT_NE(a->getQuads(), nullptr); // self-drawing again

    // Systems in a batch write their quads into its atlas; dead ones are made degenerate.
    b->setLife(0.05f);
    b->update(0.01f);
    const vexel::V3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    EXPECT_NE(quads[20].tl.vertices.x, 0.0f);
    b->setEmissionRate(0);
    b->update(0.1f);
    EXPECT_EQ(b->getParticleCount(), 0);
    EXPECT_EQ(quads[20].tl.vertices.x, 0.0f);
    EXPECT_EQ(quads[20].br.vertices.y, 0.0f);

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
    EXPECT_NE(b->getQuads(), nullptr);
}

TEST_F(ParticleDrawTest, GrowingASystemRestartsItAndABatchedOneCannotGrow)
{
    ParticleSystemQuad* system = still(4, Color4F(1, 1, 1, 1), 1);
    system->setLife(2);
    system->update(0.1f);
    ASSERT_EQ(system->getParticleCount(), 4);
    system->setTotalParticles(10);
    EXPECT_EQ(system->getTotalParticles(), 10);
    EXPECT_EQ(system->getEmissionRate(), 5.0f);
    system->updateWithNoTime();
    EXPECT_EQ(system->getParticleCount(), 0);
    system->update(1.0f);
    EXPECT_EQ(system->getParticleCount(), 5); // 5 a second, with 0.096 s still in the accumulator
    system->setTotalParticles(3); // shrinking keeps the buffers and only restarts
    EXPECT_EQ(system->getTotalParticles(), 3);

    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(whiteTexture(), 10);
    ParticleSystemQuad* batched = still(4, Color4F(1, 1, 1, 1), 1);
    ParticleSystemQuad* next = still(4, Color4F(1, 1, 1, 1), 1);
    batch->addChild(batched);
    batch->addChild(next);
    batched->setTotalParticles(100);
    EXPECT_EQ(batched->getTotalParticles(), 4);
    EXPECT_EQ(next->getAtlasIndex(), 4);
}

// A node drawn before the system runs code in the middle of the render, as a script's GL node
// does, that sets the system up again or grows it: the draw queued with the old quads reads them
// after that (the sanitizer run sees a read of them once freed).
TEST_F(ParticleDrawTest, ASystemSetUpAgainInTheMiddleOfTheRenderKeepsTheQuadsItsDrawWasQueuedWith)
{
    ParticleSystemQuad* system = still(3, Color4F(1, 0, 0, 1), 16);
    system->setPosition(20, 40);
    auto* meddler = vexel_test::MidRenderNode::make();
    scene->addChild(meddler, 0);
    scene->addChild(system, 1);
    tick(2);
    ASSERT_EQ(system->getQuadCount(), 3);
    const std::function<void()> cases[] = {[system] { system->initWithTotalParticles(5); },
                                           [system] { system->setTotalParticles(40); }};
    for (const auto& change : cases) {
        meddler->during = change;
        tick();
        meddler->during = nullptr;
        system->setDuration(ParticleSystem::DURATION_INFINITY);
        system->setEmissionRate(1000);
        system->setLife(100);
        tick(2);
        EXPECT_GT(system->getQuadCount(), 0);
    }
}

TEST_F(ParticleDrawTest, BatchNodeTakesOnlyParticleSystems)
{
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(whiteTexture(), 2);
    batch->addChild(vexel::Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 0);
    EXPECT_EQ(batch->getBlendFunc(), vexel::BlendFunc::PREMULTIPLIED_ALPHA);
    ParticleSystemQuad* system = still(1, Color4F(1, 1, 1, 1), 1);
    batch->addChild(system);
    // The first child gives the batch node its blend function.
    EXPECT_EQ(batch->getBlendFunc(), system->getBlendFunc());
}

TEST_F(ParticleDrawTest, DisplayFrameTakesTheFramesWholeTexture)
{
    ParticleSystemQuad* system = still(1, Color4F(1, 1, 1, 1), 4);
    std::vector<unsigned char> pixels(8 * 8 * 4, 255);
    auto* image = new vexel::Image();
    image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 8, 8, 8);
    Texture2D* sheet = director->getTextureCache()->addImage(image, "particle-test-sheet");
    image->release();
    system->setDisplayFrame(vexel::SpriteFrame::createWithTexture(sheet, vexel::Rect(4, 4, 4, 4)));
    EXPECT_EQ(system->getTexture(), sheet);
    EXPECT_EQ(system->getQuads()[0].br.texCoords.u, 1.0f); // the whole texture
    system->setDisplayFrame(nullptr);
    EXPECT_EQ(system->getTexture(), sheet);
}

TEST_F(ParticleDrawTest, AnAutoRemovingSystemOwnedOnlyByTheSceneLeavesItSafely)
{
    // After the first frame the scene holds the only reference, and the system removes itself from
    // inside its own scheduled update.
    for (bool batched : {false, true}) {
        ParticleSystemQuad* system = still(2, Color4F(1, 1, 1, 1), 4);
        system->setLife(0.05f);
        system->setDuration(0.02f);
        system->setAutoRemoveOnFinish(true);
        vexel::Node* holder = scene;
        if (batched) {
            holder = ParticleBatchNode::createWithTexture(system->getTexture(), 2);
            scene->addChild(holder);
        }
        const ssize_t before = holder->getChildrenCount(); // a scene holds its default camera
        holder->addChild(system);
        tick(12);
        EXPECT_EQ(holder->getChildrenCount(), before) << batched;
        tick(2);
    }
}

// Quads go only where the atlas has them in use, the atlas is never given up, and a batch needs a
// texture to draw its systems with.
TEST_F(ParticleDrawTest, BatchNodeRefusesMisplacedQuadsAndKeepsAnAtlas)
{
    EXPECT_EQ(ParticleBatchNode::createWithTexture(nullptr, 4), nullptr);
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(whiteTexture(), 4);
    ParticleSystemQuad* first = still(2, Color4F(1, 1, 1, 1), 4);
    batch->addChild(first);
    scene->addChild(batch);
    vexel::TextureAtlas* atlas = batch->getTextureAtlas();
    ASSERT_EQ(atlas->getTotalQuads(), 2);

    ParticleSystemQuad* loose = still(3, Color4F(1, 1, 1, 1), 4);
    for (int index : {-1, 3, 1 << 30}) batch->insertChild(loose, index);
    batch->insertChild(nullptr, 0);
    EXPECT_EQ(atlas->getTotalQuads(), 2) << "nothing was moved or added";
    batch->removeChildAtIndex(5, true);
    batch->disableParticle(1 << 30);
    EXPECT_EQ(batch->getChildrenCount(), 1);

    batch->setTextureAtlas(nullptr);
    EXPECT_EQ(batch->getTextureAtlas(), atlas);
    auto* replacement = new vexel::TextureAtlas();
    ASSERT_TRUE(replacement->initWithTexture(whiteTexture(), 8));
    batch->setTextureAtlas(replacement);
    EXPECT_EQ(replacement->getReferenceCount(), 2u) << "the batch holds its atlas";
    replacement->release();
    tick(2);
    EXPECT_EQ(batch->getTextureAtlas(), replacement);
}

// A batch node set by hand holds no reference: a system whose batch died forgets it and draws
// nothing rather than write into the freed atlas.
TEST_F(ParticleDrawTest, ASystemForgetsABatchNodeThatDies)
{
    ParticleSystemQuad* system = still(4, Color4F(1, 1, 1, 1), 1);
    system->retain();
    ParticleBatchNode* batch = ParticleBatchNode::createWithTexture(whiteTexture(), 10);
    batch->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    system->setBatchNode(batch);
    batch->release();
    EXPECT_EQ(system->getBatchNode(), nullptr);
    system->update(0.5f);
    system->setBatchNode(nullptr);
    system->update(0.5f);
    EXPECT_GT(system->getParticleCount(), 0) << "quads of its own again";
    system->release();
}

namespace {
std::vector<std::string> g_drawLogLines;
void keepDrawLogLine(const char* line)
{
    g_drawLogLines.emplace_back(line);
}
} // namespace

// A batch node made without an atlas (never initialised) has nowhere for a system's quads: the
// system refuses it with a line and goes on drawing its own.
TEST_F(ParticleDrawTest, ASystemRefusesABatchNodeWithoutAnAtlas)
{
    ParticleSystemQuad* system = still(3, Color4F(1, 0, 0, 1), 16);
    system->setPosition(20, 40);
    scene->addChild(system);
    auto* empty = new ParticleBatchNode();
    ASSERT_EQ(empty->getTextureAtlas(), nullptr);
    g_drawLogLines.clear();
    vexel::setLogSink(keepDrawLogLine);
    system->setBatchNode(empty);
    vexel::setLogSink(nullptr);
    EXPECT_EQ(g_drawLogLines.size(), 1u);
    EXPECT_EQ(system->getBatchNode(), nullptr);
    tick(3);
    EXPECT_EQ(system->getQuadCount(), 3);
    EXPECT_TRUE(near(pixel(20, 40), 255, 0, 0));
    empty->release();
}
