#include <cmath>

#include "tests/scene/DrawTestSupport.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXMotionStreak.h"
#include "vexel/scene/VXScene.h"

using vexel::MotionStreak;

namespace {

class MotionStreakTest : public vexel_test::BlackSceneTest {
protected:
    void SetUp() override
    {
        BlackSceneTest::SetUp();
        tick(1); // the scene starts running, so streaks added from now on update from the next frame
        const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
        texture = new vexel::Texture2D();
        ASSERT_TRUE(texture->initWithData(white, sizeof(white), vexel::Texture2D::PixelFormat::RGBA8888, 2, 2,
                                          vexel::Size(2, 2)));
    }

    void TearDown() override
    {
        texture->release();
        BlackSceneTest::TearDown();
    }

    MotionStreak* addStreak(float fade, float minSeg, float stroke, vexel::Color3B colour = vexel::Color3B::WHITE)
    {
        MotionStreak* streak = MotionStreak::create(fade, minSeg, stroke, colour, texture);
        scene->addChild(streak);
        return streak;
    }

    static unsigned alphaOf(MotionStreak* streak, unsigned point, unsigned edge)
    {
        return streak->getStripColors()[point * 8 + edge * 4 + 3];
    }

    vexel::Texture2D* texture = nullptr;
};

} // namespace

TEST_F(MotionStreakTest, CapacityFollowsTheFadeTimeAndTheDefaultSegmentTheStroke)
{
    MotionStreak* streak = addStreak(0.5f, -1, 10);
    EXPECT_EQ(streak->getMaxPoints(), 32u);
    EXPECT_FLOAT_EQ(streak->getMinSegmentSquared(), 4.0f);
    EXPECT_TRUE(streak->isFastMode());
    EXPECT_EQ(streak->getBlendFunc(), vexel::BlendFunc(vexel::BlendFunc::GL_SRC_ALPHA_FACTOR,
                                                       vexel::BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR));
}

TEST_F(MotionStreakTest, FadeTimeThatIsNotPositiveIsRefused)
{
    for (float fade : {0.0f, -1.0f, std::nanf(""), 1e9f}) EXPECT_EQ(MotionStreak::create(fade, -1, 10, vexel::Color3B::WHITE, texture), nullptr) << fade;
}

TEST_F(MotionStreakTest, StreakWithoutAPositionNeverAppendsAPoint)
{
    MotionStreak* streak = addStreak(1, -1, 10);
    tick(10);
    EXPECT_EQ(streak->getPointCount(), 0u);
    EXPECT_FALSE(streak->isStartingPositionInitialized());
}

TEST_F(MotionStreakTest, PositionSettersMoveOnlyTheHead)
{
    MotionStreak* streak = addStreak(1, -1, 10);
    streak->setPosition(12, 34);
    EXPECT_TRUE(streak->isStartingPositionInitialized());
    EXPECT_EQ(streak->getPosition(), vexel::Vec2(12, 34));
    EXPECT_EQ(streak->getPosition3D(), vexel::Vec3(12, 34, 0));
    EXPECT_EQ(streak->getNodeToParentTransform(), vexel::Mat4::IDENTITY);
}

TEST_F(MotionStreakTest, PointsFadeOldestFirstAndNeverExceedTheCapacity)
{
    MotionStreak* streak = addStreak(0.5f, 1, 4);
    for (int frame = 0; frame < 90; ++frame) {
        streak->setPosition(2.0f + static_cast<float>(frame % 30) * 2.0f, 32.0f + static_cast<float>(frame / 30) * 8.0f);
        tick(1);
        ASSERT_LE(streak->getPointCount(), streak->getMaxPoints());
        const unsigned count = streak->getPointCount();
        for (unsigned i = 0; i + 1 < count; ++i) {
            ASSERT_LE(streak->getPointStates()[i], streak->getPointStates()[i + 1]) << "frame " << frame;
            ASSERT_LE(alphaOf(streak, i, 0), alphaOf(streak, i + 1, 0));
            ASSERT_EQ(alphaOf(streak, i, 0), alphaOf(streak, i, 1));
        }
    }
    // Half a second of life at 60 frames a second: the trail holds about 30 points, and the
    // oldest are nearly transparent while the newest are opaque.
    const unsigned count = streak->getPointCount();
    EXPECT_GE(count, 28u);
    EXPECT_LE(count, 32u);
    EXPECT_LT(alphaOf(streak, 0, 0), 20u);
    EXPECT_EQ(alphaOf(streak, count - 1, 0), 255u);
    EXPECT_FLOAT_EQ(streak->getStripTexCoords()[1].u, 1.0f);
    EXPECT_FLOAT_EQ(streak->getStripTexCoords()[(count - 1) * 2].v, static_cast<float>(count - 1) / count);
}

TEST_F(MotionStreakTest, RibbonIsDrawnBrightAtTheHeadAndFadingTowardsTheTail)
{
    MotionStreak* streak = addStreak(0.5f, 1, 8, vexel::Color3B::RED);
    for (int frame = 0; frame < 28; ++frame) {
        streak->setPosition(4.0f + static_cast<float>(frame) * 2.0f, 32.0f);
        tick(1);
    }
    // The head ended at x = 58: the newest part is nearly full red, older parts dimmer, and
    // nothing is drawn off the ribbon.
    const auto head = pixel(55, 32);
    const auto middle = pixel(30, 32);
    const auto tail = pixel(8, 32);
    EXPECT_GT(head[0], 200);
    EXPECT_LT(middle[0], head[0]);
    EXPECT_GT(middle[0], tail[0]);
    EXPECT_EQ(head[1], 0);
    EXPECT_EQ(pixel(30, 50), vexel_test::kBlack);
}

TEST_F(MotionStreakTest, SinglePointDrawsNothingAndResetStartsANewTrail)
{
    MotionStreak* streak = addStreak(1, 1, 8, vexel::Color3B::RED);
    streak->setPosition(20, 32);
    tick(1);
    EXPECT_EQ(streak->getPointCount(), 1u);
    EXPECT_EQ(nodeDrawCalls(), 0u);
    streak->setPosition(40, 32);
    tick(1);
    EXPECT_EQ(streak->getPointCount(), 2u);
    EXPECT_EQ(nodeDrawCalls(), 1u);
    EXPECT_EQ(nodeDrawnIndices(), 4u);

    streak->reset();
    EXPECT_EQ(streak->getPointCount(), 0u);
    tick(1);
    EXPECT_EQ(streak->getPointCount(), 1u);
    EXPECT_EQ(streak->getStripColors()[0], 255);
}

TEST_F(MotionStreakTest, TintRecoloursTheTrailButKeepsItsFadingAlphas)
{
    MotionStreak* streak = addStreak(1, 1, 8, vexel::Color3B::RED);
    for (int frame = 0; frame < 5; ++frame) {
        streak->setPosition(10.0f + frame * 4.0f, 32.0f);
        tick(1);
    }
    const unsigned oldestAlpha = alphaOf(streak, 0, 0);
    ASSERT_LT(oldestAlpha, 255u);
    streak->tintWithColor(vexel::Color3B::BLUE);
    const uint8_t* colours = streak->getStripColors();
    EXPECT_EQ(colours[0], 0);
    EXPECT_EQ(colours[2], 255);
    EXPECT_EQ(alphaOf(streak, 0, 0), oldestAlpha);
    streak->setPosition(50, 32);
    tick(1);
    const unsigned newest = streak->getPointCount() - 1;
    EXPECT_EQ(colours[newest * 8 + 2], 255); // new points take the node's colour
}

// An image that does not load fails the initialisation; a streak given no texture draws nothing.
TEST_F(MotionStreakTest, StreakWithoutATextureDrawsNothing)
{
    EXPECT_EQ(MotionStreak::create(1, 1, 8, vexel::Color3B::RED, "no-such-streak-image.png"), nullptr);
    MotionStreak* streak = MotionStreak::create(1, 1, 8, vexel::Color3B::RED, static_cast<vexel::Texture2D*>(nullptr));
    ASSERT_NE(streak, nullptr);
    EXPECT_EQ(streak->getTexture(), nullptr);
    scene->addChild(streak);
    for (int frame = 0; frame < 4; ++frame) {
        streak->setPosition(10.0f + frame * 10.0f, 32.0f);
        tick(1);
    }
    EXPECT_EQ(streak->getPointCount(), 4u);
    EXPECT_EQ(nodeDrawCalls(), 0u);
}
