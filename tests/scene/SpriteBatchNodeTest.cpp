#include "tests/renderer/LogCapture.h"
#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/DirectorGLTest.h"

#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using vexel::Rect;
using vexel::Sprite;
using vexel::SpriteBatchNode;
using vexel::SpriteFrameCache;
using vexel::Vec2;
using vexel_test::DirectorGLTest;
namespace fx = sprite_fixtures;

namespace {

using RGBA = std::array<uint8_t, 4>;

class SpriteBatchNodeTest : public DirectorGLTest {
protected:
    void SetUp() override
    {
        DirectorGLTest::SetUp();
        const std::string dir = fx::scratchFolder("sprite-batch");
        fx::writeQuadrantSheet(dir + "/quadrants.png");
        fx::writeText(dir + "/quadrants.plist", fx::quadrantSheet("quadrants.png"));
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "/quadrants.plist");
        vexel::SpriteFrame* red = SpriteFrameCache::getInstance()->getSpriteFrameByName("red");
        ASSERT_NE(red, nullptr);
        texture = red->getTexture();
        director->setClearColor(vexel::Color4F(0, 0, 0, 1));
        scene = vexel::Scene::create();
        director->runWithScene(scene);
    }

    static Sprite* frame(const char* name) { return Sprite::createWithSpriteFrameName(name); }

    struct Placed {
        const char* frame;
        Vec2 at;
    };
    // A batch of the sheet's texture in the scene, with a sprite of each frame at its place.
    SpriteBatchNode* batchOf(std::initializer_list<Placed> placed)
    {
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
        scene->addChild(batch);
        for (const Placed& p : placed) {
            Sprite* sprite = frame(p.frame);
            sprite->setPosition(p.at);
            batch->addChild(sprite);
        }
        return batch;
    }

    // The descendants' atlas indices, in descendant order.
    static std::vector<int64_t> indices(SpriteBatchNode* batch)
    {
        std::vector<int64_t> result;
        for (Sprite* s : batch->getDescendants()) result.push_back(s->getAtlasIndex());
        return result;
    }

    vexel::Texture2D* texture = nullptr;
    vexel::Scene* scene = nullptr;
};

} // namespace

TEST_F(SpriteBatchNodeTest, DrawsItsSpritesWithOneCall)
{
    SpriteBatchNode* batch = batchOf({{"red", {48, 16}}, {"green", {16, 16}}, {"blue", {48, 48}}, {"white", {16, 48}}});
    tick(2);
    EXPECT_EQ(pixel(48, 16), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(16, 16), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (RGBA{0, 0, 255, 255}));
    EXPECT_EQ(pixel(16, 48), (RGBA{255, 255, 255, 255}));
    EXPECT_EQ(nodeDrawCalls(), 1u);

    // Moving, tinting, flipping and hiding batched sprites rewrites their quads before the next draw.
    Sprite* red = batch->getDescendants()[0];
    red->setPosition(16, 16);
    red->setZOrder(5);
    batch->getDescendants()[1]->setVisible(false);
    tick();
    EXPECT_EQ(pixel(16, 16), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 16), (RGBA{0, 0, 0, 255}));
    red->setColor(vexel::Color3B(0, 0, 0));
    tick();
    EXPECT_EQ(pixel(16, 16), (RGBA{0, 0, 0, 255}));
}

TEST_F(SpriteBatchNodeTest, ChildSpritesDrawInTreeOrderAtConsecutiveIndices)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    Sprite* parent = frame("white");
    Sprite* behind = frame("red");
    Sprite* level = frame("green");
    Sprite* front = frame("blue");
    parent->addChild(front, 2);
    parent->addChild(level, 0);
    parent->addChild(behind, -1);
    // A sprite that already has children appends its quads with theirs, parent first.
    batch->addChild(parent);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 4);
    EXPECT_EQ(batch->getDescendants().front(), parent);

    tick();
    const std::vector<Sprite*> expected = {behind, parent, level, front};
    EXPECT_EQ(batch->getDescendants(), expected);
    EXPECT_EQ(indices(batch), (std::vector<int64_t>{0, 1, 2, 3}));

    // The atlas follows: quad 0 is the behind sprite's, which covers the centre of the parent.
    parent->setPosition(32, 32);
    behind->setPosition(16, 16); // centred on the parent
    level->setVisible(false);
    front->setVisible(false);
    tick();
    EXPECT_EQ(pixel(32, 32), (RGBA{255, 255, 255, 255})); // the parent over its Z -1 child
    parent->reorderChild(behind, 1);
    tick();
    EXPECT_EQ(pixel(32, 32), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(batch->getDescendants(), (std::vector<Sprite*>{parent, level, behind, front}));
    EXPECT_EQ(indices(batch), (std::vector<int64_t>{0, 1, 2, 3}));
}

// A script may initialise a batch again, or give it another atlas, while sprites are in it: they
// drew from, and wrote to, the atlas it let go.
TEST_F(SpriteBatchNodeTest, SpritesMoveToTheAtlasOfABatchInitialisedAgainOrGivenAnother)
{
    SpriteBatchNode* batch = batchOf({{"red", {48, 16}}, {"green", {16, 16}}, {"blue", {48, 48}}});
    tick();
    const std::vector<Sprite*> sprites = batch->getDescendants();

    // Room for one quad only: the atlas grows to hold the three.
    ASSERT_TRUE(batch->initWithTexture(texture, 1));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 3);
    for (Sprite* sprite : sprites) EXPECT_EQ(sprite->getTextureAtlas(), batch->getTextureAtlas());
    batch->reorderChild(sprites[2], -1);
    tick();
    EXPECT_EQ(indices(batch), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(pixel(48, 16), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (RGBA{0, 0, 255, 255}));

    // An atlas of its own, then none: the sprites follow; a frame with none draws nothing.
    auto* atlas = new vexel::TextureAtlas();
    ASSERT_TRUE(atlas->initWithTexture(texture, 2));
    batch->setTextureAtlas(atlas);
    atlas->release();
    EXPECT_EQ(atlas->getTotalQuads(), 3);
    for (Sprite* sprite : sprites) EXPECT_EQ(sprite->getTextureAtlas(), atlas);
    sprites[0]->setPosition(16, 48);
    tick();
    EXPECT_EQ(pixel(16, 48), (RGBA{255, 0, 0, 255}));
    batch->setTextureAtlas(nullptr);
    sprites[1]->setPosition(20, 20);
    batch->reorderChild(sprites[1], 3);
    tick();
    EXPECT_EQ(batch->getDescendants().size(), 0u);
}

// A batched sprite placed while it had no children, then given one: the child is placed from the
// parent's placement as it stands.
TEST_F(SpriteBatchNodeTest, ChildAddedToAPlacedBatchedSpriteFollowsIt)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    Sprite* parent = frame("white");
    parent->setPosition(16, 16);
    batch->addChild(parent);
    tick();
    parent->setPosition(48, 48);
    tick();
    Sprite* child = frame("red");
    child->setPosition(16, 16); // the parent's centre
    parent->addChild(child);
    tick();
    EXPECT_EQ(pixel(48, 48), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(16, 16), (RGBA{0, 0, 0, 255}));
}

TEST_F(SpriteBatchNodeTest, CapacityStartsAt29AndGrowsByAThird)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 0);
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    for (int i = 0; i < 30; ++i) batch->addChild(frame("red"));
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30);
}

TEST_F(SpriteBatchNodeTest, RemovalHandsSpritesBackAndCloses)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    Sprite* first = frame("red");
    batch->addChild(first);
    batch->addChild(frame("green"));
    batch->addChild(frame("blue"));
    first->retain();
    batch->removeChild(first, true);
    EXPECT_EQ(first->getAtlasIndex(), -1);
    EXPECT_EQ(first->getBatchNode(), nullptr);
    EXPECT_EQ(indices(batch), (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2);
    // A removed sprite draws on its own again.
    first->setPosition(32, 32);
    scene->addChild(first);
    first->release();

    std::vector<Sprite*> batched = batch->getDescendants();
    for (Sprite* s : batched) s->retain();
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
    for (Sprite* s : batched) {
        EXPECT_EQ(s->getAtlasIndex(), -1);
        s->release();
    }
    // An empty batch queues nothing: the one call is the stand-alone sprite's.
    tick();
    EXPECT_EQ(nodeDrawCalls(), 1u);
    EXPECT_EQ(pixel(32, 32), (RGBA{255, 0, 0, 255}));
}

TEST_F(SpriteBatchNodeTest, RefusesChildrenItCannotDraw)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    LogCapture log;
    batch->addChild(vexel::Node::create());
    batch->addChild(Sprite::create());
    EXPECT_EQ(batch->getChildrenCount(), 0);
    EXPECT_TRUE(log.contains("SpriteBatchNode: children must be sprites of the batch's texture"));
    Sprite* parent = frame("red");
    batch->addChild(parent);
    parent->addChild(Sprite::create());
    EXPECT_EQ(parent->getChildrenCount(), 0);
    EXPECT_EQ(SpriteBatchNode::create("/no/such/sheet.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
    batch->reorderChild(parent, 0); // the same Z: nothing changes
    EXPECT_EQ(parent->getAtlasIndex(), 0);
}

TEST_F(SpriteBatchNodeTest, StopsAtTheQuadsSixteenBitIndicesAddress)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, SpriteBatchNode::MAX_QUADS);
    for (int i = 0; i < SpriteBatchNode::MAX_QUADS; ++i) batch->addChild(frame("red"));
    LogCapture log;
    Sprite* extra = frame("green");
    batch->addChild(extra);
    EXPECT_TRUE(log.contains("SpriteBatchNode: the atlas is full at 16384 quads"));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), SpriteBatchNode::MAX_QUADS);
    EXPECT_EQ(extra->getBatchNode(), nullptr);
    EXPECT_EQ(extra->getAtlasIndex(), -1);
}

TEST_F(SpriteBatchNodeTest, FlippedSpritesStayFlippedWhenTheirRectangleChanges)
{
    const RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    for (bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "batched" : "stand-alone");
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 64, 32));
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(32, 32);
        SpriteBatchNode* batch = batched ? SpriteBatchNode::createWithTexture(texture) : nullptr;
        if (batch) {
            batch->addChild(sprite);
            scene->addChild(batch);
        } else {
            scene->addChild(sprite);
        }
        tick();
        EXPECT_EQ(pixel(8, 32), red);
        EXPECT_EQ(pixel(56, 32), green);
        sprite->setFlippedX(true);
        tick();
        EXPECT_EQ(pixel(8, 32), green);
        EXPECT_EQ(pixel(56, 32), red);
        sprite->setTextureRect(Rect(0, 32, 64, 32));
        tick();
        EXPECT_EQ(pixel(8, 32), white) << "still flipped with its new rectangle";
        EXPECT_EQ(pixel(56, 32), blue);
        sprite->setFlippedX(false);
        tick();
        EXPECT_EQ(pixel(8, 32), blue);
        EXPECT_EQ(pixel(56, 32), white);
        if (batch) batch->removeFromParent();
        else sprite->removeFromParent();
    }
}

TEST_F(SpriteBatchNodeTest, CapacityPastSixteenBitIndicesDrawsEveryQuadInBlocks)
{
    // 16384 quads fill what 16-bit indices address; the quads after them must draw their own
    // vertices, not wrap back onto the first ones.
    constexpr int kFirstBlock = 16384;
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, kFirstBlock + 8);
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);
    for (int i = 0; i < kFirstBlock; ++i) {
        Sprite* sprite = frame("red");
        sprite->setPosition(16, 16);
        batch->addChild(sprite);
    }
    Sprite* past = frame("green");
    past->setPosition(48, 48);
    batch->addChild(past);
    ASSERT_EQ(batch->getTextureAtlas()->getTotalQuads(), kFirstBlock + 1);
    tick(2);
    EXPECT_EQ(pixel(16, 16), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(nodeDrawCalls(), 2u);

    // Drawing again after the second block starts at its own vertices leaves the first block's pointers
    // where they were: a later move of the first quad shows.
    batch->getDescendants()[0]->setPosition(48, 16);
    tick();
    EXPECT_EQ(pixel(48, 16), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (RGBA{0, 255, 0, 255}));
    // And a frame with nothing changed after one that changed draws the same.
    tick();
    EXPECT_EQ(pixel(48, 16), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(pixel(48, 48), (RGBA{0, 255, 0, 255}));
}

// The batch and its sprites hold no reference to each other: a sprite handed over by hand that dies
// leaves the batch, and a batch that dies leaves the sprites it was given.
TEST_F(SpriteBatchNodeTest, SpritesAndBatchesForgetEachOtherWhenOneDies)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    batch->retain();
    Sprite* handed = frame("red");
    handed->retain();
    Sprite* kept = frame("red");
    kept->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    batch->appendChild(handed);
    ASSERT_EQ(batch->getDescendants().size(), 1u);
    handed->release();
    EXPECT_TRUE(batch->getDescendants().empty());

    kept->setBatchNode(batch);
    batch->release();
    EXPECT_EQ(kept->getBatchNode(), nullptr);
    kept->setPosition(3, 4);
    kept->setColor(vexel::Color3B::RED);
    kept->updateTransform();
    kept->release();
}

// A batch forgets a sprite only through the sprite's link to it, which names one batch: a second
// batch listing it too would read it after it was freed.
TEST_F(SpriteBatchNodeTest, ASpriteBelongsToOneBatch)
{
    SpriteBatchNode* first = batchOf({});
    SpriteBatchNode* second = batchOf({});
    Sprite* handed = frame("red");
    first->appendChild(handed);
    second->appendChild(handed);
    EXPECT_EQ(handed->getBatchNode(), first);
    EXPECT_TRUE(second->getDescendants().empty());

    Sprite* child = frame("red");
    first->addChild(child);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(child->getBatchNode(), first);
    EXPECT_TRUE(second->getDescendants().empty()) << "a child refused takes no quad either";
    EXPECT_EQ(second->getTextureAtlas()->getTotalQuads(), 0);
    // Nor is a listed sprite pointed at another batch (a script can call the setter).
    child->setBatchNode(second);
    EXPECT_EQ(child->getBatchNode(), first);

    // The sprite freed, then the batch: nothing is left to read.
    handed->retain();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    handed->release();
    EXPECT_EQ(indices(first), (std::vector<int64_t>{0}));
    first->removeFromParent();
    second->removeFromParent();
}
