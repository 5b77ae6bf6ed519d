#include <initializer_list>
#include <utility>
#include <vector>

#include "tests/renderer/LogCapture.h"
#include "tests/scene/DrawTestSupport.h"
#include "vexel/actions/VXActionProgressTimer.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXProgressTimer.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"

using vexel::ProgressFromTo;
using vexel::ProgressTimer;
using vexel::ProgressTo;
using vexel::Vec2;

namespace {

using namespace vexel_test;

// A 64 x 64 timer over the whole view showing a sprite of four coloured quarters: red at the
// bottom-left, green bottom-right, blue top-left, white top-right.
class ProgressTimerTest : public BlackSceneTest {
protected:
    void SetUp() override
    {
        BlackSceneTest::SetUp();
        // Rows top first, as images hold them.
        std::vector<uint8_t> pixels;
        for (int y = 63; y >= 0; --y) {
            for (int x = 0; x < 64; ++x) {
                const Rgba& c = y < 32 ? (x < 32 ? kRed : kGreen) : (x < 32 ? kBlue : kWhite);
                pixels.insert(pixels.end(), c.begin(), c.end());
            }
        }
        texture = new vexel::Texture2D();
        ASSERT_TRUE(texture->initWithData(pixels.data(), pixels.size(), vexel::Texture2D::PixelFormat::RGBA8888, 64,
                                          64, vexel::Size(64, 64)));
        texture->setAliasTexParameters();
        timer = ProgressTimer::create(vexel::Sprite::createWithTexture(texture));
        timer->setPosition(32, 32);
        scene->addChild(timer);
    }

    void TearDown() override
    {
        texture->release();
        BlackSceneTest::TearDown();
    }

    // The colours at the centres of the four quarters: bottom-left, bottom-right, top-left, top-right.
    std::array<Rgba, 4> quarters()
    {
        tick(1);
        return {pixel(16, 16), pixel(48, 16), pixel(16, 48), pixel(48, 48)};
    }

    Vec2 entry(int i) const
    {
        const auto& v = timer->getVertexData()[i].vertices;
        return Vec2(v.x, v.y);
    }

    vexel::Texture2D* texture = nullptr;
    ProgressTimer* timer = nullptr;
};

} // namespace

TEST_F(ProgressTimerTest, RadialSweepUncoversClockwiseFromTwelveOClock)
{
    const struct {
        float percent;
        bool reverse;
        std::array<Rgba, 4> expected;
    } cases[] = {
        {25, false, {kBlack, kBlack, kBlack, kWhite}},
        {50, false, {kBlack, kGreen, kBlack, kWhite}},
        {75, false, {kRed, kGreen, kBlack, kWhite}},
        {25, true, {kBlack, kBlack, kBlue, kBlack}},
        {75, true, {kRed, kGreen, kBlue, kBlack}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << (c.reverse ? " reversed" : ""));
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(0);
        timer->setPercentage(c.percent);
        EXPECT_EQ(quarters(), c.expected);
    }
}

TEST_F(ProgressTimerTest, RadialFanPassesTheCornersItHasSwept)
{
    timer->setPercentage(25);
    ASSERT_EQ(timer->getVertexCount(), 4);
    EXPECT_EQ(entry(0), Vec2(32, 32));
    EXPECT_EQ(entry(1), Vec2(32, 64));
    EXPECT_EQ(entry(2), Vec2(64, 64));
    EXPECT_NEAR(entry(3).x, 64, 1e-3);
    EXPECT_NEAR(entry(3).y, 32, 1e-3);

    timer->setPercentage(100);
    ASSERT_EQ(timer->getVertexCount(), 7);
    EXPECT_EQ(entry(6), Vec2(32, 64));
    timer->setPercentage(0);
    EXPECT_EQ(timer->getVertexCount(), 3);
    EXPECT_EQ(quarters(), (std::array<Rgba, 4>{kBlack, kBlack, kBlack, kBlack}));
}

TEST_F(ProgressTimerTest, RadialSweepTurnsAroundTheMidpoint)
{
    // About (0.25, 0.75) a quarter turn from 12 o'clock ends at 3 o'clock on the right edge: only
    // the part right of and above the midpoint shows.
    timer->setMidpoint(Vec2(0.25f, 0.75f));
    timer->setPercentage(25);
    ASSERT_EQ(timer->getVertexCount(), 4);
    EXPECT_EQ(entry(3), Vec2(64, 48));
    tick(1);
    EXPECT_EQ(pixel(40, 56), kWhite);
    EXPECT_EQ(pixel(20, 56), kBlue);
    EXPECT_EQ(pixel(8, 56), kBlack);
    EXPECT_EQ(pixel(40, 40), kBlack);
    timer->setMidpoint(Vec2(-3, 7));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndOnlyAChangeRebuilds)
{
    timer->setPercentage(150);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setPercentage(25);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(25); // unchanged: nothing is rebuilt, so the bar has no geometry yet
    EXPECT_EQ(timer->getVertexCount(), 0);
    EXPECT_EQ(quarters(), (std::array<Rgba, 4>{kBlack, kBlack, kBlack, kBlack}));
    timer->setPercentage(100);
    EXPECT_EQ(timer->getVertexCount(), 4);
    EXPECT_EQ(quarters(), (std::array<Rgba, 4>{kRed, kGreen, kBlue, kWhite}));
}

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAtItsChangeRate)
{
    timer->setType(ProgressTimer::Type::BAR);

    // Growing leftwards from the right edge only: the right 30 % shows at full height.
    timer->setMidpoint(Vec2(1, 0));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(30);
    EXPECT_NEAR(entry(1).x, 0.7f * 64, 1e-4);
    EXPECT_EQ(entry(1).y, 0);
    EXPECT_EQ(entry(2), Vec2(64, 64));
    tick(1);
    EXPECT_EQ(pixel(60, 4), kGreen);
    EXPECT_EQ(pixel(60, 60), kWhite);
    EXPECT_EQ(pixel(40, 32), kBlack);

    // A half-size bar at the left edge is shifted right, not cut: x 0 to 0.5, y 0.25 to 0.75.
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 1));
    timer->setPercentage(50);
    EXPECT_EQ(entry(1), Vec2(0, 16));
    EXPECT_EQ(entry(2), Vec2(32, 48));
    tick(1);
    EXPECT_EQ(pixel(16, 20), kRed);
    EXPECT_EQ(pixel(16, 44), kBlue);
    EXPECT_EQ(pixel(16, 8), kBlack);
    EXPECT_EQ(pixel(48, 32), kBlack);
}

TEST_F(ProgressTimerTest, ReversedBarLeavesTheBarAsAHole)
{
    timer->setType(ProgressTimer::Type::BAR);
    timer->setReverseDirection(true);
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(50);
    ASSERT_EQ(timer->getVertexCount(), 8);
    tick(1);
    EXPECT_EQ(pixel(32, 32), kBlack);
    EXPECT_EQ(pixel(32, 4), kBlack);
    EXPECT_EQ(pixel(4, 4), kRed);
    EXPECT_EQ(pixel(60, 60), kWhite);
    EXPECT_EQ(nodeDrawCalls(), 2u);
}

TEST_F(ProgressTimerTest, ColourGoesToTheSpriteAndItsVertices)
{
    timer->setPercentage(50);
    timer->setColor(vexel::Color3B(255, 0, 0));
    timer->setOpacity(128);
    EXPECT_EQ(timer->getSprite()->getColor(), vexel::Color3B(255, 0, 0));
    EXPECT_EQ(timer->getOpacity(), 128);
    const vexel::Color4B tl = timer->getSprite()->getQuad().tl.colors;
    for (int i = 0; i < timer->getVertexCount(); ++i) EXPECT_EQ(timer->getVertexData()[i].colors, tl);
    EXPECT_EQ(tl.g, 0);
}

TEST_F(ProgressTimerTest, RotatedTextureRectSwapsTextureCoordinatesOnly)
{
    vexel::Sprite* rotated = vexel::Sprite::createWithTexture(texture, vexel::Rect(0, 0, 32, 64), true);
    ProgressTimer* turned = ProgressTimer::create(rotated);
    turned->setPercentage(25);
    const vexel::V3F_C4B_T2F_Quad& quad = rotated->getQuad();
    const auto& top = turned->getVertexData()[1];
    // Alpha point (0.5, 1): the position uses it as given, the texture coordinates as (1, 0.5).
    EXPECT_FLOAT_EQ(top.vertices.x, quad.bl.vertices.x + 0.5f * (quad.tr.vertices.x - quad.bl.vertices.x));
    EXPECT_FLOAT_EQ(top.vertices.y, quad.tr.vertices.y);
    EXPECT_FLOAT_EQ(top.texCoords.u, quad.tr.texCoords.u);
    EXPECT_FLOAT_EQ(top.texCoords.v, quad.bl.texCoords.v + 0.5f * (quad.tr.texCoords.v - quad.bl.texCoords.v));
}

TEST_F(ProgressTimerTest, NullSpriteClearsTheSpriteAndDrawsNothing)
{
    timer->setPercentage(50);
    timer->setSprite(nullptr);
    EXPECT_EQ(timer->getSprite(), nullptr);
    EXPECT_TRUE(timer->getContentSize().equals(vexel::Size::ZERO));
    timer->setColor(vexel::Color3B(1, 2, 3));
    timer->setOpacity(7);
    EXPECT_EQ(timer->getColor(), vexel::Color3B(1, 2, 3));
    timer->setPercentage(80);
    EXPECT_EQ(quarters(), (std::array<Rgba, 4>{kBlack, kBlack, kBlack, kBlack}));
}

// ---- Progress actions

TEST_F(ProgressTimerTest, ProgressToStartsWhereTheTimerStands)
{
    ProgressTo* action = ProgressTo::create(1, 100);
    timer->setPercentage(40);
    action->startWithTarget(timer);
    for (auto [t, expected] : std::initializer_list<std::pair<float, float>>{{0.0f, 40.0f}, {0.5f, 70.0f}, {1.0f, 100.0f}}) {
        action->update(t);
        EXPECT_FLOAT_EQ(timer->getPercentage(), expected) << t;
    }
    timer->setPercentage(0);
    action->startWithTarget(timer);
    action->update(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);

    EXPECT_EQ(action->reverse(), nullptr);
    ProgressTo* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 1.0f);

    ProgressTo* beyond = ProgressTo::create(1, 150);
    beyond->startWithTarget(timer);
    beyond->update(1);
    EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, ProgressFromToReversedRunsBack)
{
    ProgressFromTo* action = ProgressFromTo::create(1, 20, 80);
    timer->setPercentage(55);
    action->startWithTarget(timer);
    action->update(0);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
    ProgressFromTo* back = action->reverse();
    back->startWithTarget(timer);
    back->update(0);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
    back->update(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
    ProgressFromTo* copy = action->clone();
    copy->startWithTarget(timer);
    copy->update(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
}

TEST_F(ProgressTimerTest, ProgressActionRunsOnTheTimerOverFrames)
{
    tick(1); // the scene is running from here on
    timer->runAction(ProgressTo::create(0.5f, 75));
    tick(40);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 75);
    EXPECT_EQ(quarters(), (std::array<Rgba, 4>{kRed, kGreen, kBlack, kWhite}));
}

TEST_F(ProgressTimerTest, ProgressActionLeavesOtherTargetsAlone)
{
    LogCapture logs;
    vexel::Node* node = vexel::Node::create();
    ProgressTo* to = ProgressTo::create(1, 50);
    to->startWithTarget(node);
    to->update(0.5f);
    ProgressFromTo* fromTo = ProgressFromTo::create(1, 0, 50);
    fromTo->startWithTarget(node);
    fromTo->update(0.5f);
    EXPECT_TRUE(logs.contains("ProgressTo: the target is not a progress timer"));
    EXPECT_TRUE(logs.contains("ProgressFromTo: the target is not a progress timer"));
}
