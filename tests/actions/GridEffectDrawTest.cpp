#include "tests/support/QuadrantGridTest.h"

#include <functional>
#include <string>
#include <vector>

#include "vexel/actions/VXActionGrid.h"
#include "vexel/actions/VXActionGrid3D.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/actions/VXActionPageTurn3D.h"
#include "vexel/actions/VXActionTiledGrid.h"
#include "vexel/scene/VXNodeGrid.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;

namespace {

using vexel_test::quadrants::kBackground;
using vexel_test::quadrants::kBlue;
using vexel_test::quadrants::kRed;
using vexel_test::quadrants::kWhite;
using vexel_test::quadrants::kYellow;
using vexel_test::quadrants::Pixel;

class GridEffectDrawTest : public vexel_test::QuadrantGridTest {
protected:
    // Starts the effect through the node's action manager, then holds it at the normalised time
    // and draws one frame.
    void showAt(ActionInterval* effect, float time)
    {
        nodeGrid->runAction(effect);
        tick();
        director->getActionManager()->pauseTarget(nodeGrid);
        effect->update(time);
        tick();
    }

    int pixelsChangedFromRest()
    {
        std::vector<uint8_t> now = readAll();
        int changed = 0;
        for (size_t i = 0; i < now.size(); i += 4) {
            if (now[i] != restPicture[i] || now[i + 1] != restPicture[i + 1] || now[i + 2] != restPicture[i + 2]) {
                ++changed;
            }
        }
        return changed;
    }
};

} // namespace

TEST_F(GridEffectDrawTest, EveryEffectDeformsThePictureOverTime)
{
    const Size grid(8, 8);
    const Vec2 middle(32, 32);
    const std::vector<std::pair<std::string, std::function<ActionInterval*()>>> effects = {
        {"Waves3D", [&] { return Waves3D::create(1, grid, 1, 12); }},
        {"FlipX3D", [&] { return FlipX3D::create(1); }},
        {"FlipY3D", [&] { return FlipY3D::create(1); }},
        {"Lens3D", [&] { return Lens3D::create(1, grid, middle, 30); }},
        {"Ripple3D", [&] { return Ripple3D::create(1, grid, middle, 40, 2, 12); }},
        {"Shaky3D", [&] { return Shaky3D::create(1, grid, 4, false); }},
        {"Liquid", [&] { return Liquid::create(1, grid, 2, 6); }},
        {"Waves", [&] { return Waves::create(1, grid, 2, 6, true, true); }},
        {"Twirl", [&] { return Twirl::create(1, grid, middle, 1, 2); }},
        {"PageTurn3D", [&] { return PageTurn3D::create(1, grid); }},
        {"ShakyTiles3D", [&] { return ShakyTiles3D::create(1, grid, 4, false); }},
        {"ShatteredTiles3D", [&] { return ShatteredTiles3D::create(1, grid, 6, false); }},
        {"ShuffleTiles", [&] { return ShuffleTiles::create(1, grid, 3); }},
        {"FadeOutTRTiles", [&] { return FadeOutTRTiles::create(1, grid); }},
        {"FadeOutBLTiles", [&] { return FadeOutBLTiles::create(1, grid); }},
        {"FadeOutUpTiles", [&] { return FadeOutUpTiles::create(1, grid); }},
        {"FadeOutDownTiles", [&] { return FadeOutDownTiles::create(1, grid); }},
        {"TurnOffTiles", [&] { return TurnOffTiles::create(1, grid, 9); }},
        {"WavesTiles3D", [&] { return WavesTiles3D::create(1, grid, 1, 12); }},
        {"JumpTiles3D", [&] { return JumpTiles3D::create(1, grid, 1, 12); }},
        {"SplitRows", [&] { return SplitRows::create(1, 4); }},
        {"SplitCols", [&] { return SplitCols::create(1, 4); }},
    };
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.first);
        nodeGrid->stopAllActions();
        if (nodeGrid->getGrid()) nodeGrid->getGrid()->setActive(false);
        nodeGrid->runAction(effect.second());
        // A quarter of a second in, whatever the effect does shows in the picture.
        tick(16);
        EXPECT_GT(pixelsChangedFromRest(), 40);
        EXPECT_TRUE(nodeGrid->getGrid() && nodeGrid->getGrid()->isActive());
    }
}

TEST_F(GridEffectDrawTest, FlipsMirrorThePictureByTheirEnd)
{
    showAt(FlipX3D::create(1), 1);
    expectQuadrants(kBlue, kRed, kWhite, kYellow);
    showAt(FlipY3D::create(1), 1);
    expectQuadrants(kYellow, kWhite, kRed, kBlue);
}

TEST_F(GridEffectDrawTest, TilesSlideAndSwitchOff)
{
    // Column 0 slides down and column 1 up, each by half the window height.
    showAt(SplitCols::create(1, 2), 0.5f);
    expectQuadrants(kYellow, kBackground, kBackground, kBlue);
    showAt(SplitRows::create(1, 2), 0.5f);
    expectQuadrants(kBlue, kBackground, kBackground, kYellow);
    showAt(TurnOffTiles::create(1, Size(2, 2)), 1);
    expectQuadrants(kBackground, kBackground, kBackground, kBackground);
    showAt(FadeOutUpTiles::create(1, Size(2, 2)), 0.5f);
    expectQuadrants(kBackground, kBackground, kYellow, kWhite);
    showAt(FadeOutBLTiles::create(1, Size(2, 2)), 1);
    expectQuadrants(kRed, kBackground, kBackground, kBackground);
}

TEST_F(GridEffectDrawTest, ShuffledTilesShowTheirCellsElsewhere)
{
    auto* shuffle = ShuffleTiles::create(1, Size(2, 2), 5);
    showAt(shuffle, 1);
    const Pixel colours[2][2] = {{kRed, kYellow}, {kBlue, kWhite}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            Size delta = shuffle->getDelta(Size(static_cast<float>(i), static_cast<float>(j)));
            int x = i + static_cast<int>(delta.width);
            int y = j + static_cast<int>(delta.height);
            EXPECT_EQ(pixel(16 + 32 * x, 16 + 32 * y), colours[i][j]) << "tile " << i << ", " << j;
        }
    }
}

TEST_F(GridEffectDrawTest, ReusedGridContinuesAndStopGridRestoresThePicture)
{
    // Slide the one column out of the window and keep that as the rest: the next effect of the
    // same grid size starts from the moved tile.
    auto* chain = Sequence::create(SplitCols::create(0.05f, 1), ReuseGrid::create(1), nullptr);
    nodeGrid->runAction(chain);
    tick(6);
    EXPECT_EQ(pixel(16, 16), kBackground) << "column 0 has left through the bottom";
    EXPECT_EQ(pixel(16, 48), kBackground);
    showAt(SplitRows::create(1, 1), 0.0f);
    EXPECT_EQ(pixel(16, 16), kBackground) << "the reused grid keeps the moved column";
    director->getActionManager()->resumeTarget(nodeGrid);
    nodeGrid->stopAllActions();
    nodeGrid->runAction(StopGrid::create());
    tick(2);
    expectQuadrants(kRed, kBlue, kYellow, kWhite);
}
