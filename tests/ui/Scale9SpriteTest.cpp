#include <gtest/gtest.h>

#include <cmath>

#include "tests/renderer/LogCapture.h"
#include "tests/ui/UITestSupport.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/ui/VXScale9Sprite.h"

using namespace vexel;
using vexel::ui::Scale9Sprite;
using vexel_test::kBlockColours;
using vexel_test::near;
using vexel_test::Rgba;

namespace {

enum Block { TL, T, TR, L, C, R, BL, B, BR };

class Scale9SpriteTest : public vexel_test::UITest {
protected:
    // A 4-pixel block picture stretched to 40 x 40 around the window's centre covers 12..52 on
    // both axes; each probe sits well inside one slice.
    void expectStretchedBlocks()
    {
        EXPECT_TRUE(near(at(13, 50), kBlockColours[TL]));
        EXPECT_TRUE(near(at(32, 50), kBlockColours[T]));
        EXPECT_TRUE(near(at(50, 50), kBlockColours[TR]));
        EXPECT_TRUE(near(at(13, 32), kBlockColours[L]));
        EXPECT_TRUE(near(at(32, 32), kBlockColours[C]));
        EXPECT_TRUE(near(at(50, 32), kBlockColours[R]));
        EXPECT_TRUE(near(at(13, 13), kBlockColours[BL]));
        EXPECT_TRUE(near(at(20, 13), kBlockColours[B]));
        EXPECT_TRUE(near(at(50, 13), kBlockColours[BR]));
        // The corners keep their 4 pixels: just past them the edge slices begin.
        EXPECT_TRUE(near(at(17, 50), kBlockColours[T]));
        EXPECT_TRUE(near(at(50, 17), kBlockColours[R]));
    }

    // Nearest filtering keeps slice edges crisp for the probes.
    Scale9Sprite* show(Scale9Sprite* sprite, const Size& size)
    {
        if (sprite->getSprite()) sprite->getSprite()->getTexture()->setAliasTexParameters();
        sprite->setContentSize(size);
        sprite->setPosition(Vec2(32, 32));
        scene->addChild(sprite);
        tick();
        return sprite;
    }

    // The slice whose protected-child index is `i`; slices are made centre, top, bottom, left,
    // right, then the corners.
    static Node* slice(Scale9Sprite* sprite, ssize_t i) { return sprite->getProtectedChildren().at(i); }
};

TEST_F(Scale9SpriteTest, ZeroInsetsCutThirdsAndStretchTheMiddleToTheContentSize)
{
    Scale9Sprite* sprite = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOriginalSize().width, 12);
    EXPECT_EQ(sprite->getContentSize().width, 12);
    EXPECT_EQ(sprite->getProtectedChildren().size(), 9);
    show(sprite, Size(40, 40));
    expectStretchedBlocks();
    EXPECT_FLOAT_EQ(slice(sprite, 0)->getScaleX(), 8.0f); // (40 - 4 - 4) / 4
    EXPECT_EQ(nodeDrawCalls(), 1u);                       // nine quads of one texture batch
}

TEST_F(Scale9SpriteTest, ScalesFollowTheContentSizeWithoutClamping)
{
    Scale9Sprite* sprite = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    show(sprite, Size(12, 12));
    EXPECT_EQ(slice(sprite, 0)->getScaleX(), 1.0f);
    EXPECT_EQ(slice(sprite, 0)->getScaleY(), 1.0f);
    EXPECT_TRUE(near(at(32, 32), kBlockColours[C]));

    // Smaller than the two corners together: the middle is mirrored and the corners overlap.
    sprite->setContentSize(Size(6, 20));
    tick();
    EXPECT_FLOAT_EQ(slice(sprite, 0)->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(slice(sprite, 0)->getScaleY(), 3.0f);
}

TEST_F(Scale9SpriteTest, CapInsetsSetTheCornersAndKeepTheContentSize)
{
    Scale9Sprite* sprite = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    show(sprite, Size(40, 40));
    sprite->setCapInsets(Rect(4, 4, 4, 4));
    EXPECT_EQ(sprite->getContentSize().width, 40);
    EXPECT_EQ(sprite->getInsetLeft(), 4);
    EXPECT_EQ(sprite->getInsetRight(), 4);
    EXPECT_EQ(sprite->getInsetBottom(), 4);
    tick();
    expectStretchedBlocks();

    // Insets given from the edges rebuild the cap-inset rect: a left column of 8 pixels.
    sprite->setInsetLeft(8);
    EXPECT_TRUE(sprite->getCapInsets().equals(Rect(8, 4, 0, 4)));
    tick();
    EXPECT_TRUE(near(at(19, 32), kBlockColours[C])); // the left slice now holds yellow and white
    EXPECT_TRUE(near(at(13, 32), kBlockColours[L]));
    // A centre of zero width cannot stretch: nothing turns non-finite, the corners meet.
    for (Node* child : sprite->getProtectedChildren()) {
        EXPECT_TRUE(std::isfinite(child->getPositionX()));
        EXPECT_TRUE(std::isfinite(child->getScaleX()));
    }
}

TEST_F(Scale9SpriteTest, ATrimmedFrameClipsTheCellsToItsVisiblePixels)
{
    const std::string file = vexel_test::writeBlockPng("blocks4.png", 4);
    Texture2D* texture = director->getTextureCache()->addImage(file);
    ASSERT_NE(texture, nullptr);
    // The left column was trimmed away: 8 x 12 visible pixels, 2 points right of the centre.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(4, 0, 8, 12), false, Vec2(2, 0), Size(12, 12));
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getProtectedChildren().size(), 6); // no cell of the left column has pixels
    EXPECT_EQ(sprite->getContentSize().width, 12);
    show(sprite, Size(12, 12));
    const Rgba background{0, 0, 0, 255};
    EXPECT_TRUE(near(at(27, 32), background));
    EXPECT_TRUE(near(at(32, 32), kBlockColours[C]));
    EXPECT_TRUE(near(at(36, 36), kBlockColours[TR]));
}

TEST_F(Scale9SpriteTest, ARotatedFrameShowsWhatAPlainSpriteOfItShows)
{
    const std::string file = vexel_test::writeBlockPng("blocks4.png", 4);
    Texture2D* texture = director->getTextureCache()->addImage(file);
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(0, 0, 12, 12), true, Vec2::ZERO, Size(12, 12));
    Sprite* plain = Sprite::createWithSpriteFrame(frame);
    plain->setPosition(Vec2(16, 32));
    scene->addChild(plain);
    Scale9Sprite* sliced = Scale9Sprite::createWithSpriteFrame(frame);
    sliced->setPosition(Vec2(48, 32));
    scene->addChild(sliced);
    tick();
    for (int dy : {-4, 0, 4}) {
        for (int dx : {-4, 0, 4}) {
            EXPECT_EQ(at(16 + dx, 32 + dy), at(48 + dx, 32 + dy)) << dx << "," << dy;
        }
    }
}

TEST_F(Scale9SpriteTest, ANinePatchImageTakesItsInsetsAndLosesItsBorder)
{
    // A 14 x 14 picture: a one-pixel border whose markers cover pixels 5..8 of the top row and
    // the left column, round the 4-pixel block picture.
    const Rgba marker{255, 0, 128, 255};
    const std::string file = vexel_test::writePng("blocks.9.png", 14, 14, [&](int x, int y) -> Rgba {
        if (y == 0) return x >= 5 && x <= 8 ? marker : Rgba{0, 0, 0, 0};
        if (x == 0) return y >= 5 && y <= 8 ? marker : Rgba{0, 0, 0, 0};
        if (x == 13 || y == 13) return Rgba{0, 0, 0, 0};
        return kBlockColours[static_cast<size_t>(((y - 1) / 4) * 3 + (x - 1) / 4)];
    });
    Scale9Sprite* sprite = Scale9Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 12);
    EXPECT_EQ(sprite->getContentSize().height, 12);
    show(sprite, Size(40, 40));
    expectStretchedBlocks();
    const std::vector<uint8_t> frame = readAll();
    for (size_t i = 0; i < frame.size(); i += 4) {
        ASSERT_FALSE(frame[i] == 255 && frame[i + 1] == 0 && frame[i + 2] == 128) << "border pixel drawn";
    }

    // Insets given by the caller win over the recorded ones.
    Scale9Sprite* explicitInsets = Scale9Sprite::create(Rect(3, 3, 8, 8), file);
    EXPECT_TRUE(explicitInsets->getCapInsets().equals(Rect(3, 3, 8, 8)));
}

TEST_F(Scale9SpriteTest, WithSlicingOffTheSourceSpriteIsDrawnUnstretched)
{
    Scale9Sprite* sprite = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    show(sprite, Size(40, 40));
    sprite->setScale9Enabled(false);
    EXPECT_EQ(sprite->getProtectedChildren().size(), 0);
    tick();
    // The 12 x 12 source sprite sits at the middle of the 40 x 40 content.
    EXPECT_TRUE(near(at(27, 37), kBlockColours[TL]));
    EXPECT_TRUE(near(at(32, 32), kBlockColours[C]));
    EXPECT_TRUE(near(at(13, 13), Rgba{0, 0, 0, 255}));

    // Enabling again rebuilds the slices from the sprite, which resets the content size.
    sprite->setScale9Enabled(true);
    EXPECT_EQ(sprite->getProtectedChildren().size(), 9);
    EXPECT_EQ(sprite->getContentSize().width, 12);
    sprite->setContentSize(Size(40, 40));
    tick();
    expectStretchedBlocks();
}

TEST_F(Scale9SpriteTest, GreyStateAndColourReachTheSlices)
{
    Scale9Sprite* sprite = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    show(sprite, Size(40, 40));
    sprite->setState(Scale9Sprite::State::GRAY);
    tick();
    const Rgba grey = at(13, 50); // red in grey
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
    EXPECT_GT(grey[0], 0);

    sprite->setState(Scale9Sprite::State::NORMAL);
    sprite->setColor(Color3B(255, 0, 0));
    tick();
    EXPECT_TRUE(near(at(32, 32), Rgba{255, 0, 0, 255})); // white centre tinted red
    // A new sprite applied later shows the node's colour too.
    sprite->setCapInsets(Rect(4, 4, 4, 4));
    tick();
    EXPECT_TRUE(near(at(32, 32), Rgba{255, 0, 0, 255}));
}

TEST_F(Scale9SpriteTest, FlippingNegatesTheNodeScaleOnce)
{
    Scale9Sprite* sprite = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    sprite->setScaleX(2);
    sprite->setFlippedX(true);
    sprite->setFlippedX(true);
    EXPECT_EQ(sprite->getScaleX(), 2);
    EXPECT_EQ(sprite->Node::getScaleX(), -2);
    sprite->setFlippedX(false);
    EXPECT_EQ(sprite->Node::getScaleX(), 2);
    show(sprite, Size(20, 20));
    sprite->setScale(1);
    sprite->setFlippedX(true);
    tick();
    EXPECT_TRUE(near(at(24, 40), kBlockColours[TR])); // the top-right block now shows on the left
}

TEST_F(Scale9SpriteTest, CreatorsFailCleanly)
{
    LogCapture log;
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_TRUE(log.contains("Could not allocate Scale9Sprite()"));
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);

    // A file that cannot be loaded gives an empty node, not null; applying nothing fails.
    Scale9Sprite* empty = Scale9Sprite::create("no-such-file.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSprite(), nullptr);
    EXPECT_FALSE(empty->updateWithSprite(nullptr, Rect::ZERO, false, Rect::ZERO));
    empty->setCapInsets(Rect(1, 1, 1, 1));
    empty->setSpriteFrame(nullptr);
    EXPECT_EQ(empty->getProtectedChildren().size(), 0);

    Scale9Sprite* source = Scale9Sprite::create(vexel_test::writeBlockPng("blocks4.png", 4));
    Scale9Sprite* copy = source->resizableSpriteWithCapInsets(Rect(2, 2, 8, 8));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getSprite(), source->getSprite());
    EXPECT_TRUE(copy->getCapInsets().equals(Rect(2, 2, 8, 8)));
}

} // namespace
