#include <functional>

#include "tests/scene/SpriteSheetFixtures.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/MidRenderNode.h"

#include "vexel/actions/VXAnimation.h"
#include "vexel/actions/VXAnimationCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using vexel::Rect;
using vexel::Size;
using vexel::Sprite;
using vexel::SpriteFrame;
using vexel::SpriteFrameCache;
using vexel::Texture2D;
using vexel::Vec2;
using vexel_test::DirectorGLTest;
namespace fx = sprite_fixtures;

namespace {

using RGBA = std::array<uint8_t, 4>;
constexpr RGBA kRed{255, 0, 0, 255};
constexpr RGBA kGreen{0, 255, 0, 255};
constexpr RGBA kBlue{0, 0, 255, 255};
constexpr RGBA kWhite{255, 255, 255, 255};
constexpr RGBA kBlack{0, 0, 0, 255};

// The quadrant sheet loaded into the frame cache as "red", "green", "blue" and "white".
void loadQuadrantFrames()
{
    const std::string dir = fx::scratchFolder("sprite-sheet");
    fx::writeQuadrantSheet(dir + "/quadrants.png");
    fx::writeText(dir + "/quadrants.plist", fx::quadrantSheet("quadrants.png"));
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "/quadrants.plist");
}

vexel::Scene* blackScene(vexel::Director* director)
{
    director->setClearColor(vexel::Color4F(0, 0, 0, 1));
    vexel::Scene* scene = vexel::Scene::create();
    director->runWithScene(scene);
    return scene;
}

} // namespace

TEST_F(DirectorGLTest, SpritesOfOneSheetDrawTheirFramesInOneCall)
{
    loadQuadrantFrames();
    vexel::Scene* scene = blackScene(director);
    // Each cell goes to the opposite corner of the view.
    const struct {
        const char* frame;
        Vec2 at;
    } placed[] = {{"red", {48, 16}}, {"green", {16, 16}}, {"blue", {48, 48}}, {"white", {16, 48}}};
    for (const auto& p : placed) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(p.frame);
        ASSERT_NE(sprite, nullptr) << p.frame;
        sprite->setPosition(p.at);
        scene->addChild(sprite);
    }
    tick(2);
    EXPECT_EQ(pixel(48, 16), kRed);
    EXPECT_EQ(pixel(16, 16), kGreen);
    EXPECT_EQ(pixel(48, 48), kBlue);
    EXPECT_EQ(pixel(16, 48), kWhite);
    EXPECT_EQ(nodeDrawCalls(), 1u);
}

TEST_F(DirectorGLTest, FlipsMirrorTheTextureInsideTheSprite)
{
    const std::string dir = fx::scratchFolder("sprite-flips");
    fx::writeQuadrantSheet(dir + "/quadrants.png");
    vexel::Scene* scene = blackScene(director);
    const struct {
        bool x, y;
        RGBA topLeft;
    } cases[] = {{false, false, kRed}, {true, false, kGreen}, {false, true, kBlue}, {true, true, kWhite}};
    Sprite* sprite = Sprite::create(dir + "/quadrants.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    for (const auto& c : cases) {
        sprite->setFlippedX(c.x);
        sprite->setFlippedY(c.y);
        tick();
        EXPECT_EQ(pixel(8, 56), c.topLeft) << c.x << c.y;
    }
    // Flipping twice the same way mirrors once; flipping back restores the vertices.
    sprite->setFlippedX(false);
    sprite->setFlippedY(false);
    const vexel::V3F_C4B_T2F_Quad before = sprite->getQuad();
    sprite->setFlippedX(true);
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->getQuad().bl.vertices.x, 64 - before.bl.vertices.x);
    sprite->setFlippedX(false);
    EXPECT_EQ(sprite->getQuad().bl.vertices.x, before.bl.vertices.x);
}

TEST_F(DirectorGLTest, ColourAndOpacityTintTheVertices)
{
    loadQuadrantFrames();
    vexel::Scene* scene = blackScene(director);
    Sprite* sprite = Sprite::createWithSpriteFrameName("white");
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    sprite->setColor(vexel::Color3B(255, 0, 0));
    tick();
    EXPECT_EQ(pixel(32, 32), kRed);

    // A PNG texture has premultiplied alpha: opacity scales the colour too.
    ASSERT_TRUE(sprite->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
    EXPECT_EQ(sprite->getBlendFunc().src, vexel::BlendFunc::GL_ONE_FACTOR);
    EXPECT_EQ(sprite->getBlendFunc().dst, vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR);
    sprite->setColor(vexel::Color3B(255, 255, 255));
    sprite->setOpacity(128);
    const vexel::Color4B c = sprite->getQuad().tl.colors;
    EXPECT_EQ((std::array<int, 4>{c.r, c.g, c.b, c.a}), (std::array<int, 4>{128, 128, 128, 128}));
    tick();
    const RGBA half = pixel(32, 32);
    EXPECT_NEAR(half[0], 128, 2);
    EXPECT_NEAR(half[1], 128, 2);
}

TEST_F(DirectorGLTest, TrimmedFramesPlaceTheirQuadByOffset)
{
    loadQuadrantFrames();
    Texture2D* texture = SpriteFrameCache::getInstance()->getSpriteFrameByName("red")->getTexture();
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 10), false, Vec2(3, -2), Size(20, 20));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(8, 3));
    EXPECT_TRUE(sprite->getContentSize().equals(Size(20, 20)));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    sprite->setFlippedX(true);
    sprite->setSpriteFrame(frame);
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(2, 3));

    // A rotated rect spans its height across the texture's width.
    SpriteFrame* rotated = SpriteFrame::createWithTexture(texture, Rect(0, 0, 32, 16), true, Vec2(), Size(32, 16));
    Sprite* turned = Sprite::createWithSpriteFrame(rotated);
    const vexel::V3F_C4B_T2F_Quad& q = turned->getQuad();
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 16.0f / 64);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 32.0f / 64);
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, 0);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 0);
}

TEST_F(DirectorGLTest, UntexturedSpritesShareTheWhiteTexture)
{
    Sprite* a = Sprite::create();
    Sprite* b = Sprite::create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->getTexture(), nullptr);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTexture(), director->getTextureCache()->getTextureForKey(Sprite::WHITE_TEXTURE_KEY));
    EXPECT_EQ(a->getTexture()->getPixelsWide(), 2);
    EXPECT_TRUE(a->getTextureRect().equals(Rect::ZERO));
    // A white sprite with a texture rect and a colour is a coloured rectangle.
    vexel::Scene* scene = blackScene(director);
    a->setTextureRect(Rect(0, 0, 10, 10));
    a->setColor(vexel::Color3B(0, 0, 255));
    a->setPosition(32, 32);
    scene->addChild(a);
    tick();
    EXPECT_EQ(pixel(32, 32), kBlue);
    EXPECT_EQ(pixel(20, 32), kBlack);
}

TEST_F(DirectorGLTest, MissingFilesAndFramesGiveNoSprite)
{
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::create("/no/such/file.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    Sprite* sprite = Sprite::create();
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    sprite->setSpriteFrame("no such frame");
    EXPECT_TRUE(sprite->getTextureRect().equals(Rect::ZERO));
    // Without a frame set, the sprite describes itself as one.
    SpriteFrame* described = sprite->getSpriteFrame();
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->getTexture(), sprite->getTexture());
}

TEST_F(DirectorGLTest, DebugDrawOutlinesTheTrianglesOfStandAloneSprites)
{
    vexel::Scene* scene = blackScene(director);
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 40, 40));
    sprite->setColor(vexel::Color3B(0, 0, 0));
    sprite->setPosition(32, 32);
    scene->addChild(sprite);
    sprite->debugDraw(true);
    ASSERT_NE(sprite->getChildByName("debugDraw"), nullptr);
    tick();
    // The quad's diagonal runs from its bottom-right to its top-left corner.
    EXPECT_EQ(pixel(32, 32)[1], 255);
    sprite->debugDraw(false);
    tick();
    EXPECT_EQ(pixel(32, 32), kBlack);
}

TEST_F(DirectorGLTest, SpritesOffScreenAreCulledUntilTheyOrTheCameraMove)
{
    vexel::Scene* scene = blackScene(director);
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 8, 8));
    sprite->setPosition(200, 32);
    scene->addChild(sprite);
    tick(2);
    EXPECT_FALSE(sprite->isInsideBounds());
    EXPECT_EQ(nodeDrawCalls(), 0u);

    // The default camera moves over the sprite, whose own transform stays as it was.
    vexel::Camera* camera = scene->getDefaultCamera();
    ASSERT_TRUE(camera);
    camera->setPosition(camera->getPosition().x + 168, camera->getPosition().y);
    tick();
    EXPECT_TRUE(sprite->isInsideBounds());
    EXPECT_EQ(nodeDrawCalls(), 1u);
    EXPECT_EQ(pixel(32, 32), kWhite);

    // Neither moves: last frame's answer stands. Then the sprite moves off screen again.
    tick();
    EXPECT_TRUE(sprite->isInsideBounds());
    sprite->setPosition(400, 32);
    tick();
    EXPECT_FALSE(sprite->isInsideBounds());
}


TEST_F(DirectorGLTest, SpritesShowAFrameOfACachedAnimation)
{
    loadQuadrantFrames();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    vexel::Vector<SpriteFrame*> list;
    list.pushBack(frames->getSpriteFrameByName("red"));
    list.pushBack(frames->getSpriteFrameByName("blue"));
    vexel::AnimationCache::getInstance()->addAnimation(vexel::Animation::createWithSpriteFrames(list, 0.1f), "walk");
    Sprite* sprite = Sprite::createWithSpriteFrameName("green");
    sprite->setDisplayFrameWithAnimationName("walk", 1);
    EXPECT_EQ(sprite->getSpriteFrame(), frames->getSpriteFrameByName("blue"));
    sprite->setDisplayFrameWithAnimationName("walk", 2);
    sprite->setDisplayFrameWithAnimationName("run", 0);
    EXPECT_EQ(sprite->getSpriteFrame(), frames->getSpriteFrameByName("blue"));
}

// A node drawn before the sprite runs code in the middle of the render, as a script's GL node does,
// that gives the sprite other geometry: the draw queued with its old triangles reads them after
// that (the sanitizer run sees a read of them once freed).
TEST_F(DirectorGLTest, ASpriteGivenOtherGeometryInTheMiddleOfTheRenderKeepsTheTrianglesItsDrawWasQueuedWith)
{
    loadQuadrantFrames();
    vexel::Scene* scene = blackScene(director);
    auto* meddler = vexel_test::MidRenderNode::make();
    scene->addChild(meddler, 0);
    Sprite* sprite = Sprite::createWithSpriteFrameName("red");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(48, 16);
    // Drawn after the other sprites, so that its triangles are read when the frame draws, not
    // copied as the draw is queued.
    sprite->setGlobalZOrder(1);
    scene->addChild(sprite, 1);
    // A polygon of its own: the quad's corners copied into arrays the sprite owns.
    const vexel::PolygonInfo polygon = sprite->getPolygonInfo();
    const Rect rect = sprite->getTextureRect();
    const std::function<void()> cases[] = {[sprite, &polygon] { sprite->setPolygonInfo(polygon); },
                                           [sprite, rect] { sprite->setTextureRect(rect); }};
    for (const auto& change : cases) {
        sprite->setPolygonInfo(polygon);
        tick();
        ASSERT_TRUE(sprite->getPolygonInfo().isVertsOwner());
        meddler->during = change;
        tick();
        meddler->during = nullptr;
        EXPECT_EQ(pixel(48, 16), kRed);
        tick();
        EXPECT_EQ(pixel(48, 16), kRed);
    }
}
